// A link in the data folder that points at itself: the folder walks that
// find the race scenes and the sprites skip it with a line, and the run
// goes on to draw its frames.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;
using testing_support::TempDir;

TEST(DataLinkLoop, ALinkThatLoopsIsSkippedWithALineAndTheRunDraws) {
    // Where the loop sits, and a run that reads that folder.
    struct Case {
        const char* folder;
        std::vector<std::string> args;
    } cases[] = {
        {"race", {"--scene", "EngineCheck"}},  // every start lists the race scenes
        {"sprites", {"--scene", "RenderCheck"}},  // the first drawing reads the sprites
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto dir = TempDir("linkloop");
        fs::copy(GRUMBOLD_DATA, dir / "data", fs::copy_options::recursive);
        const auto loop = dir / "data" / c.folder / "loop.xml";
        fs::create_symlink(loop.filename(), loop);
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data", (dir / "data").string(),
                                         "--prefs", (dir / "prefs").string(), "--screenshot",
                                         "3:" + (dir / "shot.png").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = RunGame(args, {60, 0});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(loop.string() + ": Too many levels of symbolic links; skipped"), std::string::npos)
            << run.err;
        EXPECT_TRUE(fs::exists(dir / "shot.png"));
        fs::remove_all(dir);
    }
}

}  // namespace
