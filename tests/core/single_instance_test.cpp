/*
 * Tests that SingleInstanceAcquire gives a non-negative handle to one holder of a name at a time,
 * and that releasing it or the holder's death frees the name. The fixture points XDG_RUNTIME_DIR
 * at a fresh temporary directory, where the lock file is expected, and removes that directory
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SingleInstance.h"

namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/qorx-lock-XXXXXX";
        dir_ = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

}  // namespace

TEST_F(SingleInstance, SecondCopyIsRefusedUntilTheFirstLetsGo)
{
    const int first = SingleInstanceAcquire("TulmSoftOnlyOneInstance");
    ASSERT_GE(first, 0);
    EXPECT_EQ(SingleInstanceLockPath("TulmSoftOnlyOneInstance"), dir_ + "/TulmSoftOnlyOneInstance.lock");
    EXPECT_LT(SingleInstanceAcquire("TulmSoftOnlyOneInstance"), 0);
    SingleInstanceRelease(first);
    const int again = SingleInstanceAcquire("TulmSoftOnlyOneInstance");
    EXPECT_GE(again, 0);
    SingleInstanceRelease(again);
}

TEST_F(SingleInstance, ACrashedCopyNeverBlocksTheNext)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceAcquire("TulmSoftOnlyOneInstance");
        // abort ends the child by a signal with no release call, so only the process's death can
        // free the lock; WIFSIGNALED in the parent confirms it ended that way.
        abort();
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const int next = SingleInstanceAcquire("TulmSoftOnlyOneInstance");
    EXPECT_GE(next, 0);
    SingleInstanceRelease(next);
}
