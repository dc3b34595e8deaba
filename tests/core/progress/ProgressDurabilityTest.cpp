// The progress on disk survives a process killed while saving, a damaged
// store file and a full disk: what was flushed before is never lost.
#include "tests/core/progress/FullProfile.h"
#include "tests/core/progress/ProgressFixture.h"
#include "tests/support/BuildPaths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using progress_test::FillProfile;
using progress_test::kProgressKeys;
using progress_test::ProgressTest;

/// The eight progress entries of the full profile of number n. Made in a
/// store of its own; the store installed before is installed again.
const std::map<std::string, std::string>& ProfileEntries(int n) {
    static std::map<int, std::map<std::string, std::string>> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    engine::PrefsStore* previous = &engine::Prefs::Current();
    engine::PrefsStore memory;
    engine::Prefs::Install(&memory);
    FillProfile(ProgressManager::instance(), n);
    for (const auto& f : ProgressManager::PersistedFields()) f.Save(ProgressManager::instance());
    auto& entries = made[n];
    for (const char* key : kProgressKeys) entries[key] = memory.GetString(key);
    engine::Prefs::Install(previous);
    return entries;
}

std::map<std::string, std::string> ProgressOf(const engine::PrefsStore& s) {
    std::map<std::string, std::string> entries;
    for (const char* key : kProgressKeys) entries[key] = s.GetString(key);
    return entries;
}

/// The profile number a store holds, or -1 when its progress is not exactly
/// one of the full profiles.
int ProfileNumber(const engine::PrefsStore& s, int candidate1, int candidate2) {
    auto have = ProgressOf(s);
    for (int n : {candidate1, candidate2})
        if (have == ProfileEntries(n)) return n;
    return -1;
}

bool AnythingSetAside(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".unreadable") != std::string::npos) return true;
    return false;
}

void SaveProfile(ProgressManager& pm, int n) {
    FillProfile(pm, n);
    ProgressManager::SaveAll();
}

/// A positive whole number from the environment, or the default.
int FromEnvironment(const char* name, int defaultValue) {
    const char* text = std::getenv(name);
    if (!text || !*text) return defaultValue;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v <= 0 || v > 1000000000) {
        ADD_FAILURE() << name << "=\"" << text << "\" is not a positive whole number";
        return defaultValue;
    }
    return static_cast<int>(v);
}

// GRUMBOLD_KILLS sets the number of kills and GRUMBOLD_KILL_WINDOW_US the
// window they fall in, in microseconds after the child's first save (a sanitizer
// build saves several times slower).
TEST_F(ProgressTest, KilledWhileSavingLeavesTheOldOrTheNewProgress) {
    SaveProfile(pm(), 0);
    engine::Prefs::Install(nullptr);
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMicros(0, FromEnvironment("GRUMBOLD_KILL_WINDOW_US", 8000));
    int last = 0;
    int reloadsOfNew = 0;
    int unreported = 0;  // the save was on disk, its report not yet sent: killed inside it
    const int kKills = FromEnvironment("GRUMBOLD_KILLS", 300);
    for (int k = 0; k < kKills; ++k) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves profile n+1, n+2, ... until killed, reporting each save
            // that has returned.
            close(fds[0]);
            engine::PrefsStore s(dir);
            s.Load();
            engine::Prefs::Install(&s);
            ProgressManager& p = ProgressManager::instance();
            for (int n = p.game().currency - 1000 + 1;; ++n) {
                SaveProfile(p, n);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(3);
            }
        }
        close(fds[1]);
        // The window opens at the child's first finished save, not at the
        // fork: on a loaded machine a child may not run at all for several
        // milliseconds, and a kill before its first save tests nothing.
        int reported = last;
        for (int n; reported == last && read(fds[0], &n, sizeof n) == sizeof n;) reported = n;
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        for (int n; read(fds[0], &n, sizeof n) == sizeof n;) reported = n;
        close(fds[0]);

        engine::PrefsStore reloaded(dir);
        ASSERT_TRUE(reloaded.Load()) << "kill " << k;
        ASSERT_FALSE(AnythingSetAside(dir)) << "kill " << k;
        int found = ProfileNumber(reloaded, reported, reported + 1);
        ASSERT_NE(found, -1) << "kill " << k << ": neither profile " << reported << " nor " << reported + 1;
        if (found != last) ++reloadsOfNew;
        if (found == reported + 1) ++unreported;
        last = found;
    }
    // The kills fell both between saves and inside them.
    EXPECT_GT(reloadsOfNew, 10);
    std::printf("%d kills: %d reloads found a newer save, %d killed between the rename and the report\n", kKills,
                reloadsOfNew, unreported);
}

// A store file damaged after it was written (cut short by a broken copy,
// edited by hand): a damaged store falls back to the save before it, the
// backup; a damaged backup loses nothing.
TEST_F(ProgressTest, DamagedStoreFileFallsBackToThePreviousSave) {
    struct Case {
        const char* fixture;
        const char* damagedFile;
    };
    const Case cases[] = {
        {"prefs-cut-short.json", engine::PrefsStore::kFileName},
        {"prefs-edited.json", engine::PrefsStore::kFileName},
        {"prefs-cut-short.json", engine::PrefsStore::kBackupName},
        {"prefs-empty.json", engine::PrefsStore::kFileName},
    };
    int n = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " as " + c.damagedFile);
        n += 2;
        SaveProfile(pm(), n - 1);
        SaveProfile(pm(), n);
        fs::copy_file(fs::path(GRUMBOLD_FIXTURES) / "progress" / c.fixture, dir / c.damagedFile,
                      fs::copy_options::overwrite_existing);
        logLines.clear();
        Restart();
        const bool storeDamaged = std::string(c.damagedFile) == engine::PrefsStore::kFileName;
        const int expected = storeDamaged ? n - 1 : n;
        EXPECT_EQ(ProfileNumber(*store, expected, expected), expected);
        EXPECT_EQ(Logged("cannot be read (it is not a whole, intact store); kept aside"), storeDamaged);
        EXPECT_EQ(Logged("restored from its backup"), storeDamaged);
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable") != std::string::npos) fs::remove(e.path());
    }
}

TEST_F(ProgressTest, BothCopiesDamagedStartsFromDefaultsAndKeepsThemAside) {
    SaveProfile(pm(), 5);
    const auto fixture = fs::path(GRUMBOLD_FIXTURES) / "progress" / "prefs-cut-short.json";
    fs::copy_file(fixture, dir / engine::PrefsStore::kFileName, fs::copy_options::overwrite_existing);
    fs::copy_file(fixture, dir / engine::PrefsStore::kBackupName, fs::copy_options::overwrite_existing);
    Restart();
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_TRUE(Logged("no readable copy left, starting from defaults"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.unreadable-1"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.bak.unreadable-1"));
}

// RLIMIT_FSIZE makes every write past a few bytes fail with EFBIG, as a full
// disk would; it is set in a child so the test process keeps its limits.
TEST_F(ProgressTest, FailedWriteKeepsTheLastGoodStore) {
    SaveProfile(pm(), 1);
    const auto before = testing_support::ReadFile(dir / engine::PrefsStore::kFileName);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::PrefsStore s(dir);
        s.Load();
        engine::Prefs::Install(&s);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveProfile(ProgressManager::instance(), 2);
        // The failed save keeps the changes pending and leaves no stray file.
        bool stray = false;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".tmp") != std::string::npos) stray = true;
        _exit(s.Dirty() && !stray ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testing_support::ReadFile(dir / engine::PrefsStore::kFileName), before);
    Restart();
    EXPECT_EQ(ProfileNumber(*store, 1, 1), 1);
}

// A real full file system where one can be mounted (root with a tmpfs).
TEST_F(ProgressTest, FullDiskKeepsTheLastGoodStoreUntilThereIsRoom) {
    const fs::path mountPoint = dir / "small";
    fs::create_directories(mountPoint);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    const fs::path prefs = mountPoint / "prefs";
    engine::PrefsStore small(prefs);
    small.Load();
    engine::Prefs::Install(&small);
    SaveProfile(ProgressManager::instance(), 1);
    ASSERT_FALSE(small.Dirty());
    {  // fill the disk
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    logLines.clear();
    SaveProfile(ProgressManager::instance(), 2);
    EXPECT_TRUE(small.Dirty());
    EXPECT_TRUE(Logged("preferences store: write failed"));
    {
        engine::PrefsStore reread(prefs);
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(ProfileNumber(reread, 1, 1), 1);
    }
    fs::remove(mountPoint / "filler");
    ProgressManager::SaveAll();
    EXPECT_FALSE(small.Dirty());
    engine::PrefsStore reread(prefs);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(ProfileNumber(reread, 2, 2), 2);
    engine::Prefs::Install(nullptr);
}

}  // namespace
