// The lock that keeps two game instances off one preferences folder.
#include "engine/prefs/FolderLock.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(FolderLock, OneHolderAtATimeAndFreedWithIt) {
    auto dir = testing_support::TempDir("lock");
    {
        engine::FolderLock first(dir);
        ASSERT_TRUE(first.Held());
        // Both locks live in one process here, so the refusal has to work between objects, not
        // just between processes.
        engine::FolderLock second(dir);
        EXPECT_FALSE(second.Held());
        engine::FolderLock other(testing_support::TempDir("lock-other"));
        EXPECT_TRUE(other.Held());
    }
    engine::FolderLock after(dir);
    EXPECT_TRUE(after.Held());
}

// A holder killed outright frees the folder for the next run.
TEST(FolderLock, DiesWithItsProcess) {
    auto dir = testing_support::TempDir("lock-killed");
    // The child writes to the pipe only after trying the lock, so the parent cannot test the
    // folder too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::FolderLock held(dir);
        char c = held.Held() ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // SIGKILL runs no destructor, so the lock held here can only be freed by the end of the
        // process.
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_FALSE(engine::FolderLock(dir).Held());
    kill(child, SIGKILL);
    // kill returns before the child is gone; without this wait the next check could still find the
    // folder locked.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(engine::FolderLock(dir).Held());
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
