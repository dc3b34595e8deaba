// Reading a whole file: only a regular file is read, never a FIFO (which would
// wait for a writer) or a device (which never ends), and never past its cap.
#include "engine/resources/RegularFile.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::ReadRegularFile;
using testing_support::RunBounded;

struct RefusedFile {
    const char* name;
    fs::path path;
    const char* why;
};

TEST(RegularFile, AFifoADeviceOrAFolderIsRefusedAtOnceWithWhatItIs) {
    const auto dir = testing_support::TempDir("regular-refused");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero-link");
    fs::create_symlink(dir / "fifo", dir / "fifo-link");
    fs::create_symlink(dir / "loop", dir / "loop");
    std::ofstream(dir / "plain") << "a file, not a folder\n";
    // Each reason reads after "it" in the lines that tell of it: "... cannot
    // be read (it cannot be opened: Not a directory)".
    const RefusedFile cases[] = {
        {"a FIFO no one writes to", dir / "fifo", "is a FIFO, not a regular file"},
        {"a link to that FIFO", dir / "fifo-link", "is a FIFO, not a regular file"},
        {"a link to /dev/zero", dir / "zero-link", "is a character device, not a regular file"},
        {"/dev/urandom", "/dev/urandom", "is a character device, not a regular file"},
        {"a folder", dir, "is a folder, not a regular file"},
        {"a name that is not there", dir / "missing", "does not exist"},
        {"a name under a file", dir / "plain" / "below", "cannot be opened: Not a directory"},
        {"a link to itself", dir / "loop", "cannot be opened: Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In a child first: a read that waits or grows fails here, bounded.
        const auto child = RunBounded(
            [&] {
                auto read = ReadRegularFile(c.path, engine::FileCaps::kData);
                return !read && read.why == c.why ? 0 : 1;
            },
            10, 256);
        ASSERT_TRUE(child.finished) << "the read waited";
        EXPECT_EQ(child.signal, 0) << "the read ran out of memory";
        EXPECT_EQ(child.exitCode, 0);
        auto read = ReadRegularFile(c.path, engine::FileCaps::kData);
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.why, c.why);
        EXPECT_EQ(read.missing, std::string(c.why) == "does not exist");
        EXPECT_EQ(engine::RegularFileProblem(c.path), c.why);
    }
    fs::remove_all(dir);
}

TEST(RegularFile, ARegularFileIsReadWholeUpToItsCap) {
    const auto dir = testing_support::TempDir("regular-read");
    const std::size_t cap = 10000;
    std::ofstream(dir / "at-cap", std::ios::binary) << std::string(cap, 'a');
    std::ofstream(dir / "past-cap", std::ios::binary) << std::string(cap + 1, 'b');
    std::ofstream(dir / "empty", std::ios::binary);
    fs::create_symlink(dir / "at-cap", dir / "link");

    EXPECT_EQ(ReadRegularFile(dir / "at-cap", cap).text.value_or("?"), std::string(cap, 'a'));
    EXPECT_EQ(ReadRegularFile(dir / "link", cap).text.value_or("?"), std::string(cap, 'a')) << "a link to a file is read";
    EXPECT_EQ(ReadRegularFile(dir / "empty", cap).text.value_or("?"), "");
    auto past = ReadRegularFile(dir / "past-cap", cap);
    EXPECT_FALSE(past.text);
    EXPECT_EQ(past.why, "is larger than 10000 bytes");
    EXPECT_EQ(ReadRegularFile(dir / "past-cap", 2 * engine::FileCaps::kMiB).text->size(), cap + 1);
    EXPECT_EQ(ReadRegularFile(dir / "past-cap", std::size_t{1}).why, "is larger than 1 bytes");
    EXPECT_EQ(engine::RegularFileProblem(dir / "past-cap"), "") << "the size is the reader's business";
    fs::remove_all(dir);
}

TEST(RegularFile, AFileThatGivesNoSizeIsStillReadToItsEndWithinTheCap) {
    // Files under /proc say they are empty and hold text.
    auto status = ReadRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.text) << status.why;
    EXPECT_NE(status.text->find("Name:"), std::string::npos);
    EXPECT_FALSE(ReadRegularFile("/proc/self/status", 16).text) << "read to the end, the cap still holds";
}

}  // namespace
