// The tests' scratch folders: a passing test leaves nothing in the
// temporary folder, a failed one keeps its folders and names them. The
// probe program's tests pass or fail on purpose; each run here has a
// temporary folder of its own.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

struct ProbeRun {
    int exitCode = -1;
    std::string out;
    std::vector<fs::path> left;  ///< what is in the temporary folder after it
};

ProbeRun RunProbe(const std::string& filter, const fs::path& tmp) {
    const std::string probe = std::string(GRUMBOLD_BUILD_DIR) + "/tests/scratch_folder_probe";
    const std::string cmd = "TMPDIR=" + testing_support::ShellQuote(tmp.string()) + " " +
                            testing_support::ShellQuote(probe) + " --gtest_filter=" +
                            testing_support::ShellQuote(filter) + " 2>&1";
    ProbeRun run;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
        const int status = pclose(p);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    for (const auto& e : fs::directory_iterator(tmp)) run.left.push_back(e.path());
    return run;
}

struct Case {
    const char* filter;
    bool passes;
    int kept;  ///< folders left, each with what the test wrote in it
};

const Case kCases[] = {
    {"Probe.TempDirInAPassingTest", true, 0},
    {"Probe.ScratchFolderInAPassingTest", true, 0},
    {"Probe.ScratchFolderGoesWithItsScope", true, 0},
    {"Probe.SeveralFoldersInAPassingTest", true, 0},
    {"SuiteProbe.*", true, 0},
    {"Probe.TempDirInAFailingTest", false, 1},
    {"Probe.ScratchFolderInAFailingTest", false, 1},
    {"Probe.AFolderMadeAfterTheFailure", false, 1},
    // A test that passes after one that failed still cleans up.
    {"Probe.TempDirInAFailingTest:Probe.TempDirInAPassingTest:Probe.ScratchFolderInAPassingTest", false, 1},
};

TEST(ScratchFolder, APassingTestLeavesNothingAFailedOneKeepsItsFoldersAndNamesThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filter);
        ScratchFolder tmp("probe-tmpdir");
        const ProbeRun run = RunProbe(c.filter, tmp);
        ASSERT_NE(run.out.find("[ RUN      ]"), std::string::npos) << "the probe ran no test:\n" << run.out;
        EXPECT_EQ(run.exitCode, c.passes ? 0 : 1) << run.out;
        ASSERT_EQ(static_cast<int>(run.left.size()), c.kept) << run.out;
        for (const auto& folder : run.left) {
            EXPECT_TRUE(fs::exists(folder / "shot.png")) << folder << " holds what the test wrote";
            EXPECT_NE(run.out.find("[   KEPT   ] " + folder.string()), std::string::npos)
                << "the output names " << folder << ":\n"
                << run.out;
            fs::remove_all(folder);
        }
    }
}

}  // namespace
