// Which race scenes are in the build: every layout file named
// "<pack>_<base level>.xml" in the data folder's race/, and nothing else there.
#include "engine/scene/World.h"
#include "race/scenes/RaceScenes.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceScenes, OnlyLayoutFilesNamedLikeARaceSceneAreInTheBuild) {
    testing_support::DataSandbox sandbox;
    for (const char* file : {"race/1_1.xml", "race/2_12.xml", "race/notes.xml", "race/1_1.xml.bak", "race/x_1.xml",
                             "race/12_1.xml", "race/3_.xml", "race/4_2.txt"})
        sandbox.Write(file, "<raceLayout/>");
    EXPECT_EQ(grumbold::RaceSceneNames(), (std::vector<std::string>{"1_1", "2_12"}));
    engine::World world;
    grumbold::RegisterRaceScenes(world);
    EXPECT_TRUE(world.scenes().IsInBuild("2_12"));
    EXPECT_FALSE(world.scenes().IsInBuild("notes"));
    EXPECT_FALSE(world.scenes().IsInBuild("12_1"));
}

TEST(RaceScenes, NoRaceFolderMeansNoRaceScenes) {
    testing_support::DataSandbox sandbox;
    EXPECT_TRUE(grumbold::RaceSceneNames().empty());
}

}  // namespace
