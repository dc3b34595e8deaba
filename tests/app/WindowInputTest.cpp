// Keys and clicks made in a real window (under a virtual display, sent as
// X events) reach the trace as input lines, as a script's would.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

// Last: Xlib's macros (None, Bool ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using testing_support::ShellQuote;
using testing_support::TempDir;

Window FindByName(Display* d, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        bool match = std::string(title) == name;
        XFree(title);
        if (match) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindByName(d, children[i], name);
    if (children) XFree(children);
    return found;
}

// The game's window can go while it is walked or sent to (the window system
// may replace the first one under load): Xlib's default handler would end the
// whole test process, leaving the server behind, so errors are counted.
int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
    ++xErrors;
    return 0;
}

void Send(Display* d, Window w, int type, unsigned detail, int x = 0, int y = 0) {
    XEvent e{};
    if (type == KeyPress || type == KeyRelease) {
        e.xkey = {type, 0, True, d, w, DefaultRootWindow(d), None, CurrentTime, x, y, x, y, 0, detail, True};
    } else {
        e.xbutton = {type, 0, True, d, w, DefaultRootWindow(d), None, CurrentTime, x, y, x, y, 0, detail, True};
    }
    XSendEvent(d, w, True, type == KeyPress || type == KeyRelease ? KeyPressMask | KeyReleaseMask
                                                                  : ButtonPressMask | ButtonReleaseMask,
               &e);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST(WindowInput, KeysAndClicksInTheWindowAreTraced) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    auto dir = TempDir("windowinput");
    const std::string q = ShellQuote(dir.string());
    std::system(("Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>" + q + "/display >/dev/null 2>&1 & echo $! >" +
                 q + "/server")
                    .c_str());
    // Whatever fails below, neither the server nor the game outlives the test.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            const std::string q = ShellQuote(dir.string());
            std::system(("kill $(cat " + q + "/game 2>/dev/null) $(cat " + q + "/server) 2>/dev/null").c_str());
            std::filesystem::remove_all(dir);
        }
    } cleanup{dir};
    std::string display;
    for (int i = 0; i < 100 && display.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = testing_support::ReadFile(dir / "display");
    }
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    display = ":" + display.substr(0, display.find('\n'));
    std::system(("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + display + " " + ShellQuote(GRUMBOLD_BINARY) +
                 " --seconds 4 --trace --scene EngineCheck --size 1280x720 --prefs " + q + "/prefs >" + q + "/out 2>" +
                 q + "/err & echo $! >" + q + "/game")
                    .c_str());
    Display* d = XOpenDisplay(display.c_str());
    ASSERT_NE(d, nullptr);
    XSetErrorHandler(CountXError);
    bool sent = false;
    for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
        Window w = 0;
        for (int i = 0; i < 100 && !w; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            w = FindByName(d, DefaultRootWindow(d), "Grumbold");
        }
        ASSERT_NE(w, 0u) << testing_support::ReadFile(dir / "err");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xErrors = 0;
        const unsigned right = XKeysymToKeycode(d, XK_Right);
        Send(d, w, KeyPress, right);
        Send(d, w, KeyRelease, right);
        // SDL places a click where the pointer last moved: move it there first.
        XWarpPointer(d, None, w, 0, 0, 0, 0, 640, 180);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Send(d, w, ButtonPress, Button1, 640, 180);
        Send(d, w, ButtonRelease, Button1, 640, 180);
        sent = xErrors == 0;
    }
    ASSERT_TRUE(sent) << "the game's window kept going away";
    XCloseDisplay(d);
    std::system(("while kill -0 $(cat " + q + "/game) 2>/dev/null; do sleep 0.1; done").c_str());

    auto out = testing_support::ReadFile(dir / "out");
    for (const char* line : {" input key down Right\n", " input key up Right\n", " input down 0.5 0.25 0\n", " input up 0\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace
