// Lines written outside a stream arrive whole, and a write that fails is
// reported by its errno rather than lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/descriptor.h"
#include "base/write_all.h"

namespace {

using korva::Descriptor;
using korva::write_all;

TEST(WriteAll, EveryByteReachesThePipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const Descriptor read_end(ends[0]);
    const Descriptor write_end(ends[1]);
    // More than a pipe's buffer takes at once would stall: stay below it.
    const std::string text(40000, 'k');
    ASSERT_EQ(write_all(write_end.get(), text), 0);
    std::string got(text.size(), '\0');
    std::size_t have = 0;
    while (have < got.size()) {
        const ssize_t n = ::read(read_end.get(), got.data() + have, got.size() - have);
        ASSERT_GT(n, 0);
        have += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, text);
}

TEST(WriteAll, NothingToWriteIsNoWrite) { EXPECT_EQ(write_all(-1, ""), 0); }

TEST(WriteAll, AFullDeviceIsItsErrno) {
    const Descriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.is_open());
    EXPECT_EQ(write_all(full.get(), "lost\n"), ENOSPC);
}

TEST(WriteAll, AClosedDescriptorIsItsErrno) { EXPECT_EQ(write_all(-1, "x"), EBADF); }

}  // namespace
