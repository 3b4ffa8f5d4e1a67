// Lines written outside a stream arrive whole, and a write that fails is
// reported by its errno rather than lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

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

// Three pieces (one empty) of different letters, about 3 MB in all.
struct Pieces {
    std::string first = std::string(1'000'003, 'a');
    std::string second = std::string(1'500'007, 'b');
    std::string third = std::string(700'001, 'c');
    std::vector<iovec> list() {
        return {{first.data(), first.size()}, {nullptr, 0}, {second.data(), second.size()}, {third.data(), third.size()}};
    }
    std::string joined() const { return first + second + third; }
};

std::atomic<int> signals_seen{0};
void count_signal(int) { signals_seen.fetch_add(1, std::memory_order_relaxed); }

// A pipe written while signals keep arriving (without SA_RESTART) returns
// short counts in the middle of pieces: every byte still arrives, in order.
TEST(WriteAllPieces, ShortWritesResumeWhereTheyStopped) {
    struct sigaction action {};
    struct sigaction before {};
    action.sa_handler = count_signal;
    ::sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const Descriptor read_end(ends[0]);
    const int write_end = ends[1];  // closed below, so that the reader sees the end
    Pieces pieces;
    std::string got;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        char chunk[4096];
        for (ssize_t n; (n = ::read(read_end.get(), chunk, sizeof chunk)) != 0;) {
            if (n > 0) got.append(chunk, static_cast<std::size_t>(n));
        }
    });
    const pthread_t writer = ::pthread_self();
    std::thread interrupter([&] {
        while (!done.load()) {
            ::pthread_kill(writer, SIGUSR1);
            std::this_thread::yield();
        }
    });
    // The write begins once the signals do: on a loaded machine the
    // interrupter may otherwise start only after the write has ended.
    while (signals_seen.load() == 0) std::this_thread::yield();
    std::vector<iovec> list = pieces.list();
    const int error = write_all(write_end, std::span(list));
    done = true;
    interrupter.join();
    ::close(write_end);
    reader.join();
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_GT(signals_seen.load(), 0);
    ASSERT_EQ(got.size(), pieces.joined().size());
    EXPECT_TRUE(got == pieces.joined()) << "the bytes arrived out of order or twice";
}

// A file size limit cuts a gathered write short inside its second piece;
// the next write fails: the failure is reported, and the file holds exactly
// the bytes before the limit, in order. (In a child: the limit is the process's.)
TEST(WriteAllPieces, AShortWriteThenAFailureIsTheFailure) {
    char name[] = "/tmp/korva-write-all-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    constexpr rlim_t kLimit = 1'200'000;
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Pieces pieces;
        std::vector<iovec> list = pieces.list();
        ::_exit(write_all(fd, std::span(list)) == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure was not reported";
    std::string got(kLimit + 10, '\0');
    const ssize_t n = ::pread(fd, got.data(), got.size(), 0);
    ::close(fd);
    ::unlink(name);
    ASSERT_EQ(n, static_cast<ssize_t>(kLimit));
    got.resize(kLimit);
    EXPECT_TRUE(got == Pieces{}.joined().substr(0, kLimit));
}

}  // namespace
