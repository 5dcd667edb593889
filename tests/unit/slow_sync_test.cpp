// A watched sync gives its caller the disk's own answer: the errno of a
// refused sync survives the timer calls and locks around it.
#include "files/slow_sync.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_io.h"

namespace {

void no_sign(void*, bool) {}

}  // namespace

TEST(SlowSync, AWatchedSyncKeepsTheDisksAnswer) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "unwatched");
        sign_slow_syncs(watched ? SlowSyncSign{no_sign, nullptr} : SlowSyncSign{});
        errno = 0;
        EXPECT_FALSE(sync_file(pipe_ends[0]));  // a pipe cannot be synced
        EXPECT_EQ(errno, EINVAL);
        errno = 0;
        EXPECT_FALSE(sync_all(pipe_ends[0]));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_TRUE(sync_file(fileno(file)));
    }
    sign_slow_syncs({});
    fclose(file);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}
