// The --script format: good lines, refused lines with their number, and what
// the input layer sees frame by frame.
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// Checks the script format in two stages. ParseScript is first called on its own, with texts that
// must be refused or taken. The later tests parse a good script, give its events to a
// ScriptPlayer, and add a feeder to Input that calls the player's Feed while the World runs frames
// of 1/60 s. They then read Input after each frame, as a game would. Script times are seconds and
// positions are fractions of the screen, so a test that checks pixels sets world.screen() before
// its first frame.
struct BadLine { const char* text; int line; };

TEST(Script, RefusesABadLineWithItsNumber) {
    const BadLine cases[] = {
        {"at 1 tap 0.5\n", 1},
        {"at 0 tap 0.5 0.5\nat x tap 0.1 0.1\n", 2},
        {"# comment\n\nat 1 fly 0 0\n", 3},
        {"at 1 tap 1.5 0.5\n", 1},
        {"at 1 key sideways A\n", 1},
        {"at 1 drag 0 0 1 1\n", 1},
        {"at -1 back\n", 1},
        {"tap 0.5 0.5\n", 1},
        {"at 1 focus away\n", 1},
        // A number that is not finite never fires: refused like any other.
        {"at nan back\n", 1},
        {"at 0 back\nat inf back\n", 2},
        {"at 1 tap nan 0.5\n", 1},
        {"at 1 down 0.5 -nan\n", 1},
        {"at 1 tilt nan\n", 1},
        {"at 1 tilt infinity\n", 1},
        {"at 1 drag 0 0 1 1 nan\n", 1},
        {"at 1 drag 0 0 1 1 inf\n", 1},
        {"at 1 move nan 0.5 1\n", 1},
        // A key no keyboard has, or a touch id no screen gives, would never act.
        {"at 0 key down Left\nat 1 key down Lfet\n", 2},
        {"at 1 key up Left Shfit\n", 1},
        {"at 1 key down F25\n", 1},
        {"at 1 down 0.5 0.5 11\n", 1},
        {"at 1 move 0.5 0.5 -1\n", 1},
        {"at 0 down 0.5 0.5 3\nat 1 up 99\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = engine::ParseScript(c.text);
        EXPECT_FALSE(r.ok());
        // rfind from position 0 can match only at the very start, so this is a prefix test. The
        // colon keeps an expected 1 from matching a reported 12.
        EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << r.error;
    }
}

TEST(Script, KeyNamesAndTouchIdsTheGameHasAreTaken) {
    // Key names are taken in any of these cases and may hold a space; touch ids are taken at both
    // ends of their range, 0 and 10.
    for (const char* text : {"at 1 key down left shift\n", "at 1 key down Keypad Enter\n", "at 1 key up X\n",
                             "at 1 key down F12\n", "at 1 key down Space\n", "at 1 key down /\n",
                             "at 1 down 0.5 0.5 0\n", "at 1 down 0.5 0.5 10\n", "at 1 up 10\n"}) {
        SCOPED_TRACE(text);
        auto r = engine::ParseScript(text);
        EXPECT_TRUE(r.ok()) << r.error;
    }
    EXPECT_EQ(engine::ParseScript("at 1 key down Lfet\n").error, "line 1: unknown key name \"Lfet\"");
    EXPECT_EQ(engine::ParseScript("at 1 up 11\n").error, "line 1: touch id 11 is outside 0..10");
}

TEST(Script, TapIsADownThenAnUpOnTheNextFrame) {
    auto parsed = engine::ParseScript("at 0.05 tap 0.25 0.5\nat 0.2 key down Left\nat 0.3 key up Left\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    engine::World world;
    world.screen() = {800, 600};
    auto* input = world.AddSubsystem<engine::Input>();
    auto* player = world.AddSubsystem<engine::ScriptPlayer>(parsed.events);
    input->AddFeeder([player](engine::Input& in, engine::World& w) { player->Feed(in, w); });
    // -1 stands for "never seen", so a press or release that does not come fails the frame checks
    // below.
    int downFrame = -1, upFrame = -1;
    float axisAt = 0;
    // Frame f starts at (f - 1) / 60 s. Frame 30 starts at about 0.48 s, well after the last event
    // at 0.3 s.
    for (int f = 1; f <= 30; ++f) {
        world.RunFrame(1.0 / 60);
        if (input->GetMouseButtonDown(0)) {
            downFrame = f;
            EXPECT_EQ(input->mousePosition(), (engine::Vec2{200, 300}));
        }
        if (input->GetMouseButtonUp(0)) upFrame = f;
        // Frame 15 starts at about 0.23 s, between the key's down at 0.2 s and its up at 0.3 s.
        if (f == 15) axisAt = input->GetAxis("Horizontal");
    }
    // The frame starting at or after 0.05 s is frame 4 (starts at 3/60 = 0.05).
    EXPECT_EQ(downFrame, 4);
    EXPECT_EQ(upFrame, 5);
    EXPECT_EQ(axisAt, -1.0f);
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(player->finished());
}

TEST(Script, AKeyNameMayHoldSpaces) {
    auto parsed = engine::ParseScript("at 0.1 key down Left Shift\nat 0.3 key up Left Shift\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    engine::World world;
    auto* input = world.AddSubsystem<engine::Input>();
    auto* player = world.AddSubsystem<engine::ScriptPlayer>(parsed.events);
    input->AddFeeder([player](engine::Input& in, engine::World& w) { player->Feed(in, w); });
    int downs = 0, ups = 0;
    bool heldAtMiddle = false;
    for (int f = 1; f <= 30; ++f) {
        world.RunFrame(1.0 / 60);
        // Counting over all frames shows that the edge lasts one frame only: the key is held for
        // about 12 frames, yet downs must end at 1.
        downs += input->GetKeyDown("Left Shift") ? 1 : 0;
        ups += input->GetKeyUp("Left Shift") ? 1 : 0;
        if (f == 12) heldAtMiddle = input->GetKey("Left Shift");
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(heldAtMiddle);
}

TEST(Script, DragMovesTheTouchAcrossFrames) {
    // From the left edge to the right at half height, in 0.5 s: about 30 of the 40 frames run
    // below.
    auto parsed = engine::ParseScript("at 0 drag 0 0.5 1 0.5 0.5\n");
    ASSERT_TRUE(parsed.ok());
    engine::World world;
    world.screen() = {1000, 100};
    auto* input = world.AddSubsystem<engine::Input>();
    auto* player = world.AddSubsystem<engine::ScriptPlayer>(parsed.events);
    input->AddFeeder([player](engine::Input& in, engine::World& w) { player->Feed(in, w); });
    std::vector<float> xs;
    for (int f = 0; f < 40; ++f) {
        world.RunFrame(1.0 / 60);
        // Frames in which touch 0 does not exist add nothing, so xs holds only the drag itself.
        if (auto* t = input->FindTouch(0)) xs.push_back(t->position.x);
    }
    ASSERT_GT(xs.size(), 20u);
    // Both ends must be exact: the touch starts on the first point before it moves, and its last
    // position is the end point, not a step short of it.
    EXPECT_EQ(xs.front(), 0.0f);
    EXPECT_EQ(xs.back(), 1000.0f);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
}

}  // namespace
