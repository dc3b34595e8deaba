// A store the game cannot write (a read-only folder, a file-size limit):
// the game goes on, tells the player once that the progress cannot be
// saved, and ends with 1 because the session's progress was lost.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct StoreRun {
    int exitCode = -1;  ///< -1: ended by a signal
    int signal = 0;
    std::string output;  ///< stdout and stderr together
};

/// The game headless on the "EngineCheck" scene (it saves about once a
/// simulated second) over `prefs`, stdout and stderr into one pipe. With a
/// `fileLimit` the child sets RLIMIT_FSIZE before it starts the game and
/// leaves SIGXFSZ as a shell would: at its default, which ends the process.
/// `dataHome`: no --prefs; the store goes to the user data folder under it.
StoreRun RunGameOn(const fs::path& prefs, rlim_t fileLimit = RLIM_INFINITY, const fs::path& dataHome = {}) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::vector<std::string> args{GRUMBOLD_BINARY, "--headless", "--scene", "EngineCheck", "--seconds", "8",
                                  "--trace"};
    if (dataHome.empty()) {
        args.push_back("--prefs");
        args.push_back(prefs.string());
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[1]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!dataHome.empty()) {
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            setenv("HOME", dataHome.c_str(), 1);
        }
        std::signal(SIGXFSZ, SIG_DFL);
        if (fileLimit != RLIM_INFINITY) {
            rlimit limit{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    StoreRun run;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void ExpectToldOnceAndFailed(const StoreRun& run) {
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(Count(run.output, " window SaveFailed open"), 1) << "told once\n" << run.output;
    EXPECT_EQ(Count(run.output, " window SaveFailed close"), 1) << run.output;
    EXPECT_GT(Count(run.output, "preferences store: write failed"), 1) << "every save fails\n" << run.output;
    EXPECT_NE(run.output.find("the progress of this session could not be saved"), std::string::npos) << run.output;
}

TEST(UnwritableStore, AFileSizeLimitFailsTheSavesInsteadOfKillingTheGame) {
    const fs::path dir = testing_support::TempDir("fsize");
    // Smaller than any store: every write of it fails.
    const StoreRun run = RunGameOn(dir / "prefs", 64);
    ExpectToldOnceAndFailed(run);
    fs::remove_all(dir);
}

// --prefs refuses a folder it cannot write in; the user data folder is used
// as it is, and may be read-only.
TEST(UnwritableStore, AReadOnlyUserDataFolderIsToldToThePlayer) {
    const fs::path dir = testing_support::TempDir("readonly");
    const fs::path home = dir / "data";
    fs::create_directories(home);
    bool mounted = false;
    if (geteuid() == 0) {
        // Permissions do not stop root: a file system mounted read-only does.
        if (mount("tmpfs", home.c_str(), "tmpfs", 0, "size=64k") != 0) {
            fs::remove_all(dir);
            GTEST_SKIP() << "root, and no small file system can be mounted here";
        }
        mounted = true;
    }
    fs::create_directories(home / "Ornis" / "Grumbold");
    if (mounted) {
        ASSERT_EQ(mount("tmpfs", home.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    } else {
        fs::permissions(home / "Ornis" / "Grumbold", fs::perms::owner_read | fs::perms::owner_exec);
    }
    const StoreRun run = RunGameOn({}, RLIM_INFINITY, home);
    if (mounted) umount2(home.c_str(), MNT_DETACH);
    else fs::permissions(home / "Ornis" / "Grumbold", fs::perms::owner_all);
    ExpectToldOnceAndFailed(run);
    fs::remove_all(dir);
}

TEST(UnwritableStore, AWritableStoreSaysNothingAndEndsWell) {
    const fs::path dir = testing_support::TempDir("writable");
    const StoreRun run = RunGameOn(dir / "prefs");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "SaveFailed"), 0) << run.output;
    EXPECT_GT(Count(run.output, " flush"), 1) << "the scene saves";
    fs::remove_all(dir);
}

}  // namespace
