// The window's events as the game sees them: focus and minimising pause and
// resume the application once each; the mouse and fingers become touches;
// keys keep SDL's names; closing asks to quit.
#include "engine/app/SdlEvents.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Passes hand-made SDL events to HandleSdlEvent and checks what becomes of them in Input, World
// and WindowState. Pause and focus calls, the screen's size and a close request show as soon as
// the call returns; touches and keys are read after a RunFrame. One WindowState serves a whole
// sequence of events, since what an event does can depend on those before it. The last test reads
// the trace lines instead, through a sink set on Trace, whose state is shared by the whole
// program.
class AppEventLog : public engine::Component {
public:
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    std::vector<std::string> log;
};

// A window event's type says only SDL_WINDOWEVENT; what happened to the window is in window.event.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct FocusCase {
    const char* name;
    std::vector<Uint8> events;
    std::vector<std::string> expected;
    // Checked apart from the calls, so that the world's own flag and what its components were told
    // cannot drift apart.
    bool pausedAtEnd;
};

// Two things pause the application, lost focus and being minimised, and it resumes only when
// neither holds. Minimised, focus lost, focus gained gives "pause", "blur", "focus": the second
// cause brings no second pause, and the focus coming back brings no resume. The order is checked
// too: "blur" comes before "pause", and "resume" before "focus".
const FocusCase kFocus[] = {
    {"focus lost pauses, focus back resumes", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
     {"blur", "pause", "resume", "focus"}, false},
    {"a repeated focus loss is told once", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {"blur", "pause"}, true},
    {"minimised pauses, restored resumes", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"pause", "resume"}, false},
    {"focus back while still minimised stays paused",
     {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
     {"pause", "blur", "focus"}, true},
    {"restored without focus stays paused",
     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"blur", "pause"}, true},
};

TEST(SdlEvents, FocusAndMinimisePauseAndResume) {
    for (const auto& c : kFocus) {
        SCOPED_TRACE(c.name);
        // A new world and state for each case: a focus loss left over from the last one would make
        // the next look like a repeat.
        engine::World world;
        auto* input = world.AddSubsystem<engine::Input>();
        // The component gets its calls without a frame being run, so the log can be read straight
        // after the events.
        auto* log = world.CreateObject("log")->AddComponent<AppEventLog>();
        engine::WindowState state;
        for (Uint8 ev : c.events) engine::HandleSdlEvent(Window(ev), *input, world, state);
        EXPECT_EQ(log->log, c.expected);
        EXPECT_EQ(world.applicationPaused(), c.pausedAtEnd);
    }
}

TEST(SdlEvents, MouseAndFingersAreTouchesWithTheirOwnIds) {
    engine::World world;
    world.screen() = {1000, 500};
    auto* input = world.AddSubsystem<engine::Input>();
    engine::WindowState state;
    auto send = [&](SDL_Event e) { engine::HandleSdlEvent(e, *input, world, state); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // Mouse positions are pixels and are kept as they are, while finger positions are fractions
    // scaled by the screen: 0.5, 0.5 on 1000 x 500 becomes 500, 250.
    down.button.x = 100;
    down.button.y = 50;
    send(down);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger id can be any number. The game sees this finger as touch 1, since touch 0 is
    // the mouse.
    finger.tfinger.fingerId = 777;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    send(finger);
    SDL_Event synthetic = down;  // SDL's mouse copy of a finger is not a second touch
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    send(synthetic);
    world.RunFrame(1.0 / 60);
    ASSERT_EQ(input->touchCount(), 2);
    ASSERT_NE(input->FindTouch(0), nullptr);
    EXPECT_EQ(input->FindTouch(0)->position, engine::Vec2(100, 50));
    ASSERT_NE(input->FindTouch(1), nullptr);
    EXPECT_EQ(input->FindTouch(1)->position, engine::Vec2(500, 250));

    SDL_Event move{};
    move.type = SDL_FINGERMOTION;
    move.tfinger.fingerId = 777;
    move.tfinger.x = 0.6f;
    move.tfinger.y = 0.5f;
    send(move);
    // Copied from the move, so it has the same finger id and lifts where the finger last was.
    SDL_Event up = move;
    up.type = SDL_FINGERUP;
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(input->FindTouch(1)->phase, engine::TouchPhase::Moved);
    // Sent only after the frame that showed Moved, so that each phase is read in a frame of its
    // own.
    send(up);
    world.RunFrame(1.0 / 60);
    // A touch that ended can still be found in the frame of its end; that is where a game reads
    // Ended.
    EXPECT_EQ(input->FindTouch(1)->phase, engine::TouchPhase::Ended);
}

TEST(SdlEvents, KeysBackAndClose) {
    engine::World world;
    auto* input = world.AddSubsystem<engine::Input>();
    engine::WindowState state;
    // A repeat other than 0 marks a key-down that the keyboard sent because the key is still held.
    auto key = [&](SDL_Keycode k, bool down, int repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        engine::HandleSdlEvent(e, *input, world, state);
    };
    key(SDLK_LEFT, true);
    key(SDLK_AC_BACK, true);
    key(SDLK_e, true);
    world.RunFrame(1.0 / 60);
    // All three keys went down before one frame, and each shows its own effect in it.
    EXPECT_EQ(input->GetAxis("Horizontal"), -1);
    EXPECT_TRUE(input->backPressed());
    EXPECT_EQ(input->acceleration().x, 1);  // E tilts right on a desktop
    key(SDLK_e, false);
    key(SDLK_LEFT, true, 1);  // a repeat changes nothing
    world.RunFrame(1.0 / 60);
    // Left is still held from the frame before, so a repeat taken for a press would make this
    // true.
    EXPECT_FALSE(input->GetKeyDown("Left"));
    EXPECT_EQ(input->acceleration().x, 0);

    // Checked before the event as well, so that the flag is known to come from the close and not
    // from the keys above. Closing sets only this flag; no frame is needed to see it.
    EXPECT_FALSE(state.closeRequested);
    engine::HandleSdlEvent(Window(SDL_WINDOWEVENT_CLOSE), *input, world, state);
    EXPECT_TRUE(state.closeRequested);
}

// A key keeps the time SDL took it in, so that a key read late (after a
// long frame) is known to be older than the frame shown meanwhile.
TEST(SdlEvents, AKeyKeepsTheTimeSdlTookItIn) {
    engine::World world;
    auto* input = world.AddSubsystem<engine::Input>();
    engine::WindowState state;
    // Escape and the back key of a phone both count as back, and both must carry their time.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        // SDL's timestamps are milliseconds and the stamp is seconds: 12345 becomes 12.345.
        e.key.timestamp = 12345;
        engine::HandleSdlEvent(e, *input, world, state);
        world.RunFrame(1.0 / 60);
        EXPECT_DOUBLE_EQ(input->backPressedStamp(), 12.345);
        // Releasing the key and running a frame also leaves nothing pressed when the second key
        // has its turn.
        e.type = SDL_KEYUP;
        engine::HandleSdlEvent(e, *input, world, state);
        world.RunFrame(1.0 / 60);
        EXPECT_LT(input->backPressedStamp(), 0) << "not pressed this frame";
    }
}

TEST(SdlEvents, AResizeChangesTheScreen) {
    engine::World world;
    auto* input = world.AddSubsystem<engine::Input>();
    engine::WindowState state;
    // SDL puts the new width in data1 and the new height in data2.
    SDL_Event e = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    e.window.data1 = 720;
    e.window.data2 = 1280;
    engine::HandleSdlEvent(e, *input, world, state);
    EXPECT_EQ(world.screen().width, 720);
    EXPECT_EQ(world.screen().height, 1280);
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL_Event is a union, and a motion is read through its motion member, so the position is set
    // there as well.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL gives them for a touch, not pixels as in
// Mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

struct TracedCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> lines;  ///< the `input` lines, in the words of a script line
};

// The screen is 1000 x 500, so a click at 500, 125 is traced as 0.5 0.25, followed by touch id 0.
// Mouse moves give a line only between the button's down and up. SDL's finger 42 is traced as
// touch 1, the id the game sees.
const TracedCase kTraced[] = {
    {"a click is a touch down and up at screen fractions",
     {Mouse(SDL_MOUSEBUTTONDOWN, 500, 125), Mouse(SDL_MOUSEBUTTONUP, 500, 125)},
     {"down 0.5 0.25 0", "up 0"}},
    {"a drag traces its moves, a hover does not",
     {Mouse(SDL_MOUSEMOTION, 10, 10), Mouse(SDL_MOUSEBUTTONDOWN, 100, 250), Mouse(SDL_MOUSEMOTION, 200, 250),
      Mouse(SDL_MOUSEBUTTONUP, 200, 250), Mouse(SDL_MOUSEMOTION, 300, 300)},
     {"down 0.1 0.5 0", "move 0.2 0.5 0", "up 0"}},
    {"fingers are touches from 1", {Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f), Finger(SDL_FINGERMOTION, 42, 0.5f, 0.75f),
                                    Finger(SDL_FINGERUP, 42, 0.5f, 0.75f)},
     {"down 0.25 0.75 1", "move 0.5 0.75 1", "up 1"}},
    {"keys by name, a repeat is no new press, back is Escape",
     {Key(SDL_KEYDOWN, SDLK_RIGHT), Key(SDL_KEYDOWN, SDLK_RIGHT, 1), Key(SDL_KEYUP, SDLK_RIGHT),
      Key(SDL_KEYDOWN, SDLK_AC_BACK)},
     {"key down Right", "key up Right", "key down Escape"}},
    {"focus changes once each",
     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {"focus lost", "focus back"}},
};

TEST(SdlEvents, EveryInputAndFocusEventIsTraced) {
    for (const auto& c : kTraced) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        engine::Trace::SetEnabled(true);
        engine::Trace::SetFrame(0);
        // Set before the world is made, so a line traced while it is set up would be caught too
        // and fail the comparison.
        engine::Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
        engine::World world;
        world.screen() = {1000, 500};
        auto* input = world.AddSubsystem<engine::Input>();
        engine::WindowState state;
        for (const auto& e : c.events) engine::HandleSdlEvent(e, *input, world, state);
        // The sink holds a reference to this pass's lines, so it has to go before they do. Tracing
        // is then turned off, so that later tests run without it.
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        std::vector<std::string> expected;
        // With the frame set to 0 above, a case's "up 0" is expected as "trace 0 input up 0".
        for (auto& l : c.lines) expected.push_back("trace 0 input " + l);
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
