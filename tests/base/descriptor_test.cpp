// A held descriptor is closed exactly once, by whoever holds it last: a leak
// would keep a result file open, a double close could close a descriptor a
// later open was given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/descriptor.h"

namespace {

using korva::Descriptor;

bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int open_null() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(Descriptor, ClosesWhatItHoldsWhenItGoes) {
    int fd = -1;
    {
        const Descriptor held(open_null());
        fd = held.get();
        ASSERT_TRUE(held.is_open());
        EXPECT_TRUE(is_open(fd));
    }
    EXPECT_FALSE(is_open(fd));
    EXPECT_EQ(errno, EBADF);
}

TEST(Descriptor, ClosesWhenAFailureLeavesTheScope) {
    int fd = -1;
    try {
        const Descriptor held(open_null());
        fd = held.get();
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(is_open(fd));
}

TEST(Descriptor, AFailedOpenHoldsNothing) {
    const Descriptor held(::open("/nonexistent/korva", O_RDONLY));
    EXPECT_FALSE(held.is_open());
    EXPECT_EQ(held.get(), -1);
}

TEST(Descriptor, AMoveHandsItOverAndTheOldHolderClosesNothing) {
    Descriptor first(open_null());
    const int fd = first.get();
    {
        const Descriptor second(std::move(first));
        EXPECT_FALSE(first.is_open());
        EXPECT_EQ(second.get(), fd);
        first = Descriptor();
        EXPECT_TRUE(is_open(fd));
    }
    EXPECT_FALSE(is_open(fd));
}

TEST(Descriptor, AssigningClosesTheOneHeldBefore) {
    Descriptor held(open_null());
    const int before = held.get();
    held = Descriptor(open_null());  // opened while `before` is still open: a new number
    ASSERT_NE(held.get(), before);
    EXPECT_FALSE(is_open(before));
    EXPECT_TRUE(is_open(held.get()));
}

TEST(Descriptor, ReleaseGivesItUpOpen) {
    Descriptor held(open_null());
    const int fd = held.release();
    EXPECT_FALSE(held.is_open());
    held.reset();
    EXPECT_TRUE(is_open(fd));
    ::close(fd);
}

}  // namespace
