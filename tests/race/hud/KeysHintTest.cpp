// The HUD's line on the keys says what they do: the arrows turn the truck
// (not in the tilt scheme), down brakes, up is not offered (the throttle is
// the truck's own), shift is the turbo, space fires, escape pauses.
#include "engine/ui/widgets/Text.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

namespace {

using race_test::RaceWorld;

std::vector<std::string> Hints(engine::World& world, const std::string& key) {
    std::vector<std::string> out;
    for (auto* t : world.FindObjectsOfType<engine::Text>(true))
        if (t->localizationKey == key) out.push_back(t->displayedText());
    return out;
}

TEST(KeysHint, TheHintSaysWhatEachKeyDoes) {
    RaceWorld w;
    const auto keys = Hints(w.world, "KeysHint"), tilt = Hints(w.world, "KeysHintTilt");
    ASSERT_EQ(keys.size(), 3u) << "the left-handed, right-handed and extra layouts";
    ASSERT_EQ(tilt.size(), 1u);
    for (const auto& hint : keys) {
        SCOPED_TRACE(hint);
        for (const char* told : {"\xE2\x86\x90 \xE2\x86\x92 rotate", "\xE2\x86\x93 brake", "Shift turbo", "Space fire",
                                 "Esc pause"})
            EXPECT_NE(hint.find(told), std::string::npos) << told;
        EXPECT_EQ(hint.find("\xE2\x86\x91"), std::string::npos) << "up does nothing";
        EXPECT_EQ(hint.find("push"), std::string::npos);
    }
    EXPECT_EQ(tilt[0].find("\xE2\x86\x90"), std::string::npos) << "the tilt scheme turns by the tilt";
    EXPECT_NE(tilt[0].find("\xE2\x86\x93 brake"), std::string::npos);
}

}  // namespace
