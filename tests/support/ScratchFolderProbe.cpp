// Tests that pass or fail on purpose, each with scratch folders: run one at
// a time by tests/engine/ScratchFolderTest.cpp, which looks at what each
// leaves in its temporary folder. Not a test program of the suite.
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::ScratchFolder;
using testing_support::TempDir;

void WriteShot(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "prefs");
    std::ofstream(dir / "prefs" / "prefs.json") << "{}";
    std::ofstream(dir / "shot.png") << "picture";
}

TEST(Probe, TempDirInAPassingTest) {
    const auto dir = TempDir("probe");
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    WriteShot(dir);
}

TEST(Probe, TempDirInAFailingTest) {
    WriteShot(TempDir("probe"));
    ADD_FAILURE() << "failed on purpose";
}

TEST(Probe, AFolderMadeAfterTheFailure) {
    ADD_FAILURE() << "failed on purpose";
    WriteShot(TempDir("probe"));
}

TEST(Probe, ScratchFolderInAPassingTest) {
    ScratchFolder dir("probe");
    ASSERT_TRUE(std::filesystem::is_directory(dir.path()));
    WriteShot(dir);
}

TEST(Probe, ScratchFolderInAFailingTest) {
    ScratchFolder dir("probe");
    WriteShot(dir);
    ADD_FAILURE() << "failed on purpose";
}

// Gone at the end of its scope, while the test still runs.
TEST(Probe, ScratchFolderGoesWithItsScope) {
    std::filesystem::path was;
    {
        ScratchFolder dir("probe");
        was = dir.path();
        WriteShot(dir);
    }
    EXPECT_FALSE(std::filesystem::exists(was));
}

TEST(Probe, SeveralFoldersInAPassingTest) {
    for (int i = 0; i < 3; ++i) WriteShot(TempDir("probe"));
    ScratchFolder one("probe"), two("probe");
    WriteShot(one);
    two = ScratchFolder("probe");
    WriteShot(two);
}

class SuiteProbe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { suiteDir = TempDir("probe-suite"); }
    static inline std::filesystem::path suiteDir;
};

TEST_F(SuiteProbe, FirstTestWritesInTheSuitesFolder) {
    ASSERT_TRUE(std::filesystem::is_directory(suiteDir));
    WriteShot(suiteDir);
}

TEST_F(SuiteProbe, SecondTestStillHasIt) { EXPECT_TRUE(std::filesystem::exists(suiteDir / "shot.png")); }

}  // namespace
