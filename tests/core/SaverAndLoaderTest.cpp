// One record of a container as XML text and back.
#include "core/progress/CloudProgress.h"
#include "core/xml/SaverAndLoader.h"

#include <gtest/gtest.h>

namespace {

// Carries one record between two containers as XML text, chosen by its type alone, and checks what
// stays untouched.
TEST(SaverAndLoader, SavesAndLoadsTheFirstFieldOfTheType) {
    CloudProgress source;
    source.game.currency = 4321;
    // Set in the source only: the target keeping its 1 shows that nothing but the Game record
    // travelled.
    source.levels.activePack = 3;
    std::string text = SaverAndLoader::Save<progress::Game>(source);
    EXPECT_NE(text.find("<currency>4321</currency>"), std::string::npos);

    CloudProgress target;
    SaverAndLoader::Load<progress::Game>(target, text);
    EXPECT_EQ(target.game.currency, 4321);
    EXPECT_EQ(target.levels.activePack, 1) << "other fields are untouched";

    SaverAndLoader::Load<progress::Game>(target, "");
    SaverAndLoader::Load<progress::Game>(target, "<Levels/>");
    EXPECT_EQ(target.game.currency, 4321) << "empty or foreign text changes nothing";
    EXPECT_EQ(SaverAndLoader::Save<progress::Statistics>(source), "") << "no field of that type";
}

}  // namespace
