#pragma once
// A virtual display (Xvfb) of a test's own, the game started on it in a real
// window, and real X events sent to that window: keys, and clicks where the
// pointer is first moved. Neither the server nor the game outlives the test.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>

// Last: Xlib's macros (None, Bool ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace testing_support {

inline bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

class VirtualDisplay {
public:
    /// `screen`: the display's size, as Xvfb takes it (WxHxDEPTH).
    explicit VirtualDisplay(const std::string& tag, const std::string& screen = "1280x800x24") : dir_(TempDir(tag)) {
        const std::string q = ShellQuote(dir_.string());
        const auto said = dir_ / "display.pipe";
        if (::mkfifo(said.c_str(), 0600) != 0) return;
        std::system(("Xvfb -displayfd 3 -nolisten tcp -screen 0 " + screen + " 3>" + q +
                     "/display.pipe >/dev/null 2>&1 & echo $! >" + q + "/server")
                        .c_str());
        // Xvfb writes its display's number once it takes clients; a server
        // that ends before that closes the pipe with nothing said.
        std::ifstream(said) >> name_;
        if (!name_.empty()) name_ = ":" + name_;
    }
    ~VirtualDisplay() {
        if (x_) XCloseDisplay(x_);
        const std::string q = ShellQuote(dir_.string());
        std::system(("kill $(cat " + q + "/game 2>/dev/null) $(cat " + q + "/wm 2>/dev/null) $(cat " + q +
                     "/server) 2>/dev/null").c_str());
        // A stopped game still saves its store on the way out: wait for it (and
        // the server) to be gone before the folder goes with the test (TempDir),
        // or the removal races the files still being written.
        std::system(("for i in $(seq 50); do kill -0 $(cat " + q + "/game 2>/dev/null) 2>/dev/null || kill -0 $(cat " +
                     q + "/server 2>/dev/null) 2>/dev/null || break; sleep 0.1; done")
                        .c_str());
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name_.empty(); }
    /// The display's name, ":N".
    const std::string& name() const { return name_; }
    const std::filesystem::path& dir() const { return dir_; }
    /// The game's stdout and stderr, as far as they have been written.
    std::string Out() const { return ReadFile(dir_ / "out"); }
    std::string Err() const { return ReadFile(dir_ / "err"); }

    /// Starts the game on the display (in the background) with these flags;
    /// `environment` (NAME=VALUE words, already quoted) comes after the
    /// display's own, so it may name another sound driver.
    void StartGame(const std::string& flags, const std::string& environment = "") {
        const std::string q = ShellQuote(dir_.string());
        std::system(("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + name_ + " " + environment + " " +
                     ShellQuote(GRUMBOLD_BINARY) + " " + flags + " >" + q + "/out 2>" + q + "/err & echo $! >" + q +
                     "/game")
                        .c_str());
    }
    bool GameRunning() const {
        const std::string pid = ReadFile(dir_ / "game");
        return !pid.empty() && ::kill(std::stoi(pid), 0) == 0;
    }
    void WaitForGame() const {
        std::system(("while kill -0 $(cat " + ShellQuote(dir_.string()) + "/game) 2>/dev/null; do sleep 0.1; done")
                        .c_str());
    }
    void StopGame() const { std::system(("kill $(cat " + ShellQuote(dir_.string()) + "/game) 2>/dev/null").c_str()); }

    /// Waits until the game's output holds `text`, or the game has ended (or
    /// three minutes have gone by);
    /// whether it came (perhaps only with what the game wrote as it ended).
    bool WaitForOut(const std::string& text) const {
        // A game stuck before its first frame (in the window system's hands)
        // fails its test in the end rather than holding up the whole run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        for (;;) {
            if (Out().find(text) != std::string::npos) return true;
            if (!GameRunning() || std::chrono::steady_clock::now() > giveUp) return Out().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// The game's window once the game has made it and its renderer (its
    /// trace's first scene, so the game must run with --trace); 0 when the
    /// game ended first, or that line came only as it ended (the window is
    /// gone by then).
    Window GameWindow() {
        if (!x_) {
            x_ = XOpenDisplay(name_.c_str());
            if (!x_) return 0;
            XSetErrorHandler(CountXError);
        }
        if (!WaitForOut("trace 0 scene ")) return 0;
        return FindByName(DefaultRootWindow(x_), "Grumbold");
    }

    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Where the window lies on the display once it is shown (waited for up
    /// to ten seconds; nothing when it never is).
    Box Placed(Window w) {
        XWindowAttributes a{};
        for (int i = 0; i < 100; ++i) {
            if (XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable) break;
            a.map_state = IsUnmapped;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (a.map_state != IsViewable) return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
        return {x, y, a.width, a.height};
    }

    /// Starts a window manager (openbox) on the display and waits until it
    /// has taken the display; false when none is installed or it ended first.
    bool StartWindowManager() {
        if (std::system("command -v openbox >/dev/null 2>&1") != 0) return false;
        const std::string q = ShellQuote(dir_.string());
        std::system(("DISPLAY=" + name_ + " openbox --sm-disable >" + q + "/wm.log 2>&1 & echo $! >" + q + "/wm").c_str());
        if (!x_) {
            x_ = XOpenDisplay(name_.c_str());
            if (!x_) return false;
            XSetErrorHandler(CountXError);
        }
        // It says so on the root window, as every window manager of today does.
        const Atom check = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", False);
        const std::string pid = ReadFile(dir_ / "wm");
        for (;;) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, left = 0;
            unsigned char* data = nullptr;
            const bool said = XGetWindowProperty(x_, DefaultRootWindow(x_), check, 0, 1, False, AnyPropertyType, &type,
                                                 &format, &count, &left, &data) == Success &&
                              count > 0;
            if (data) XFree(data);
            if (said) break;
            if (pid.empty() || ::kill(std::stoi(pid), 0) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ManagesNewWindows(pid);
    }

    /// Whether the window manager frames a window mapped now. Openbox says
    /// it has the display before it has finished starting, and a window
    /// mapped in between can stay unmapped for good (its map request is
    /// lost): SDL then waits for ever to see the game's window mapped. So a
    /// window of our own is mapped, again every 200 ms, until it is framed.
    bool ManagesNewWindows(const std::string& pid) {
        const Window probe = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
        bool framed = false;
        for (int tries = 0; tries < 150 && !framed; ++tries) {
            if (pid.empty() || ::kill(std::stoi(pid), 0) != 0) break;
            XMapWindow(x_, probe);
            XSync(x_, False);
            for (int i = 0; i < 10 && !framed; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                Window root = 0, parent = 0, *children = nullptr;
                unsigned count = 0;
                if (XQueryTree(x_, probe, &root, &parent, &children, &count)) framed = parent != root;
                if (children) XFree(children);
            }
        }
        XDestroyWindow(x_, probe);
        XSync(x_, False);
        return framed;
    }

    /// The window manager's frame round a window, as it says it
    /// (_NET_FRAME_EXTENTS); not known while it says nothing.
    struct Frame {
        int left = 0, right = 0, top = 0, bottom = 0;
        bool known = false;
    };
    Frame FrameOf(Window w) {
        Frame f;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const Atom extents = XInternAtom(x_, "_NET_FRAME_EXTENTS", False);
        if (XGetWindowProperty(x_, w, extents, 0, 4, False, AnyPropertyType, &type, &format, &count, &left, &data) ==
                Success &&
            count == 4 && format == 32) {
            const long* v = reinterpret_cast<const long*>(data);
            f = {int(v[0]), int(v[1]), int(v[2]), int(v[3]), true};
        }
        if (data) XFree(data);
        return f;
    }

    /// Presses or lets go a key, by its X name ("Right", "Shift_L", "space");
    /// whether the game traced it.
    bool Key(Window w, const char* keysym, bool down) {
        const unsigned code = XKeysymToKeycode(x_, XStringToKeysym(keysym));
        return Send(w, down ? KeyPress : KeyRelease, code);
    }
    /// A click at a point of the window, in pixels from its top-left corner:
    /// the release is sent once the game has traced the press. Whether the
    /// game traced both.
    bool Click(Window w, int x, int y) {
        // SDL places a click where the pointer last moved: move it there first.
        // The server queues the motion to the game ahead of the press.
        XWarpPointer(x_, None, w, 0, 0, 0, 0, x, y);
        return Send(w, ButtonPress, Button1, x, y) && Send(w, ButtonRelease, Button1, x, y);
    }
    /// Destroys a window from this client, as a tool or a window manager may.
    void DestroyWindow(Window w) {
        XDestroyWindow(x_, w);
        XSync(x_, False);
    }
    /// Asks the window to close, as a window manager's close button does
    /// (the game sees SDL_QUIT).
    void Close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &e);
        XSync(x_, False);
    }
    /// X errors since the last call (the window went while it was sent to).
    int TakeErrors() {
        const int n = errors();
        errors() = 0;
        return n;
    }

private:
    static int& errors() {
        static int n = 0;
        return n;
    }
    // The game's window can go while it is walked or sent to (the window system
    // may replace the first one under load): Xlib's default handler would end the
    // whole test process, leaving the server behind, so errors are counted.
    static int CountXError(Display*, XErrorEvent*) {
        ++errors();
        return 0;
    }

    Window FindByName(Window w, const char* name) {
        char* title = nullptr;
        if (XFetchName(x_, w, &title) && title) {
            const bool match = std::string(title) == name;
            XFree(title);
            if (match) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x_, w, &root, &parent, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) found = FindByName(children[i], name);
        if (children) XFree(children);
        return found;
    }

    // The trace's input lines ("trace FRAME input ..."), not a log line's words.
    int InputLines() const {
        const std::string out = Out();
        int n = 0;
        for (std::size_t at = out.find(" input "); at != std::string::npos; at = out.find(" input ", at + 1))
            n += at > 0 && std::isdigit(static_cast<unsigned char>(out[at - 1]));
        return n;
    }

    // Sends the event and waits for the game's trace to show it (an input
    // line more); false when the game ended, or none came in ten seconds
    // (an event the window did not take: the caller may send it again).
    bool Send(Window w, int type, unsigned detail, int x = 0, int y = 0) {
        const int before = InputLines();
        XEvent e{};
        if (type == KeyPress || type == KeyRelease) {
            e.xkey = {type, 0, True, x_, w, DefaultRootWindow(x_), None, CurrentTime, x, y, x, y, 0, detail, True};
        } else {
            e.xbutton = {type, 0, True, x_, w, DefaultRootWindow(x_), None, CurrentTime, x, y, x, y, 0, detail, True};
        }
        XSendEvent(x_, w, True,
                   type == KeyPress || type == KeyRelease ? KeyPressMask | KeyReleaseMask
                                                          : ButtonPressMask | ButtonReleaseMask,
                   &e);
        XSync(x_, False);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (InputLines() <= before) {
            if (!GameRunning() || std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::filesystem::path dir_;
    std::string name_;
    Display* x_ = nullptr;
};

}  // namespace testing_support
