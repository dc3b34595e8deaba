// The installed game: `cmake --install` into a temporary prefix, then the
// installed program run headless from elsewhere, with its data and fonts
// found without the source tree.
#include "tests/support/BuildPaths.h"
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::ShellQuote;
using testing_support::TempDir;

TEST(Install, TheInstalledGameRunsHeadlessAndDrawsLikeTheBuiltOne) {
    auto dir = TempDir("install");
    auto prefix = dir / "prefix";
    // Both output streams go to a log, which the check below prints if the install fails. Every
    // path is quoted, so a space in one cannot split the command.
    std::string install = "cmake --install " + ShellQuote(GRUMBOLD_BUILD_DIR) + " --prefix " +
                          ShellQuote(prefix.string()) + " >" + ShellQuote((dir / "install.log").string()) + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << testing_support::ReadFile(dir / "install.log");

    const auto program = prefix / "bin" / "grumbold";
    // Fatal, unlike the file checks after it, because the rest of the test runs this program.
    ASSERT_TRUE(fs::is_regular_file(program));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "grumbold" / "data" / "languages.xml"));
    EXPECT_TRUE(fs::is_directory(prefix / "share" / "grumbold" / "data" / "sprites"));
    auto desktop = testing_support::ReadFile(prefix / "share" / "applications" / "grumbold.desktop");
    EXPECT_NE(desktop.find("Exec=grumbold\n"), std::string::npos) << desktop;

    // Run from another folder, so nothing is found by the working directory.
    auto shot = dir / "shot.png";
    // The dummy drivers let SDL start without a display or sound device. Standard error goes to a
    // file because its content is checked below.
    std::string run = "cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + ShellQuote(program.string()) +
                      " --headless --scene RenderCheck --size 640x360 --screenshot 30:" + ShellQuote(shot.string()) +
                      " --prefs " + ShellQuote((dir / "prefs").string()) + " >/dev/null 2>" +
                      ShellQuote((dir / "err").string());
    int status = std::system(run.c_str());
    auto err = testing_support::ReadFile(dir / "err");
    // std::system returns a wait status, not an exit code. WEXITSTATUS means something only after
    // WIFEXITED holds, so a run ended by a signal fails here as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_EQ(err, "") << "no warning: every data file and font was found";
    testing_support::Picture got, want;
    ASSERT_TRUE(testing_support::LoadPng(shot.string(), got));
    ASSERT_TRUE(testing_support::LoadPng(std::string(GRUMBOLD_FIXTURES) + "/render/RenderCheck.png", want));
    EXPECT_LT(testing_support::DifferingShare(got, want, 24), 0.005);
    // A failed ASSERT returns before this line, so the log and the error text then stay in the
    // folder.
    fs::remove_all(dir);
}

TEST(Install, AProgramWithoutItsDataSaysSoAndFails) {
    auto dir = TempDir("lonely");
    // The binary is copied alone into a new folder, so there is no data folder beside it, and no
    // --data option is passed to name another.
    fs::copy_file(GRUMBOLD_BINARY, dir / "grumbold");
    // Adding keeps the permissions already there; the default option would replace them all.
    fs::permissions(dir / "grumbold", fs::perms::owner_exec, fs::perm_options::add);
    std::string cmd = "cd / && SDL_VIDEODRIVER=dummy " + ShellQuote((dir / "grumbold").string()) +
                      " --headless --frames 1 --prefs " + ShellQuote((dir / "p").string()) + " >/dev/null 2>" +
                      ShellQuote((dir / "err").string());
    int status = std::system(cmd.c_str());
    // Exactly 1 is asked for, which tells the program's own refusal from a crash or from the
    // shell's 126 and 127 for a command it cannot run or find.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    // The whole error text is compared, so the message must name the folder it looked for and no
    // other line may appear.
    EXPECT_EQ(testing_support::ReadFile(dir / "err"),
              "grumbold: no game data beside the program or in its share folder: \"" + (dir / "data").string() +
                  "\" does not exist\n");
    fs::remove_all(dir);
}

}  // namespace
