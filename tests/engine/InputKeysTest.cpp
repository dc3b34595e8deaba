// Keys: named as SDL names them, in any case; a press and a release made in
// one frame are seen over two frames.
#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Keys {
    engine::World world;
    engine::Input* input = world.AddSubsystem<engine::Input>();
    void Frame() { world.RunFrame(1.0 / 60); }
};

struct KeyName {
    const char* pushed;
    const char* asked;
};
const KeyName kNames[] = {
    {"Left Shift", "left shift"},
    {"left shift", "LEFT SHIFT"},
    {"Keypad Enter", "Keypad Enter"},
    {"X", "x"},
    // Longer than any name SDL gives, still found in any case.
    {"A Key Whose Name Runs On Past Thirty-Two Letters", "a key whose name runs on past thirty-two LETTERS"},
};

TEST(InputKeys, ANameIsTheSameKeyInAnyCase) {
    for (const auto& n : kNames) {
        SCOPED_TRACE(n.pushed);
        Keys k;
        k.input->PushKey(n.pushed, true);
        k.Frame();
        EXPECT_TRUE(k.input->GetKeyDown(n.asked));
        EXPECT_TRUE(k.input->GetKey(std::string(n.asked)));
        EXPECT_FALSE(k.input->GetKeyDown("Right"));
        k.Frame();
        EXPECT_FALSE(k.input->GetKeyDown(n.asked)) << "down for one frame";
        EXPECT_TRUE(k.input->GetKey(n.asked));
        k.input->PushKey(n.asked, false);
        k.Frame();
        EXPECT_TRUE(k.input->GetKeyUp(n.pushed));
        EXPECT_FALSE(k.input->GetKey(n.pushed));
    }
}

TEST(InputKeys, APressAndReleaseInOneFrameAreSeenOverTwo) {
    Keys k;
    k.Frame();
    k.input->PushKey("Space", true);
    k.input->PushKey("Space", false);
    k.Frame();
    EXPECT_TRUE(k.input->GetKeyDown("Space"));
    EXPECT_FALSE(k.input->GetKeyUp("Space"));
    k.Frame();
    EXPECT_TRUE(k.input->GetKeyUp("Space"));
    EXPECT_FALSE(k.input->GetKey("Space"));
    k.Frame();
    EXPECT_FALSE(k.input->GetKeyUp("Space")) << "nothing left waiting";
}

}  // namespace
