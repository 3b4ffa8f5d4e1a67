// `--follow` started before the analysis: the result file does not exist
// yet, or its mesh part is not complete. The run waits for both within
// --idle, says so on the terminal, and converts the steps as they come; a
// file that appears and is no result file is still refused.
//
// The run's standard error is a terminal the test reads as it is written:
// each step of the test waits for what the progress line says (the wait
// begun), never for a time.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

std::string mesh_bytes() {
    fixture::RecordWriter w;
    fixture::encode_mesh(w, tiny_model("EARLY"));
    return w.take();
}

std::string group_bytes(int k) {
    fixture::RecordWriter w;
    fixture::encode_step(w, tiny_step(k));
    return w.take();
}

void append(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.flush().good());
}

// korvaconv with standard error on a terminal the test reads, standard
// output into the folder's .stdout.
class TerminalChild {
public:
    TerminalChild(const fs::path& dir, const Args& args, bool timed_looks) {
        if (::openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) return;
        termios mode{};
        ::tcgetattr(terminal_, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(terminal_, TCSANOW, &mode);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        std::vector<std::string> words{KORVACONV_PATH};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const std::string folder = dir.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open((folder + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::chdir(folder.c_str()) != 0 || out < 0 || ::dup2(out, 1) < 0 || ::dup2(terminal_, 2) < 0) ::_exit(127);
            if (timed_looks) ::setenv("KORVACONV_FOLLOW_TIMED", "1", 1);
            else ::unsetenv("KORVACONV_FOLLOW_TIMED");
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(terminal_);
    }
    ~TerminalChild() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            finish();
        }
        if (master_ >= 0) ::close(master_);
    }
    TerminalChild(const TerminalChild&) = delete;
    TerminalChild& operator=(const TerminalChild&) = delete;

    // Reads the terminal until `text` has appeared (at most 30 s).
    bool shows(const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (shown_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until || !read_some(100)) return false;
        }
        return true;
    }
    void send(int signal) const { ::kill(pid_, signal); }
    // The exit status (-1 for a signal); the terminal's bytes in err.
    RunResult finish() {
        while (read_some(30000)) {
        }
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = shown_;
        return r;
    }

private:
    // False once the run has closed the terminal.
    bool read_some(int timeout_ms) {
        pollfd look{master_, POLLIN, 0};
        const int ready = ::poll(&look, 1, timeout_ms);
        if (ready < 0) return errno == EINTR;
        if (ready == 0) return true;
        char chunk[4096];
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;
        shown_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    int terminal_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string shown_;
};

constexpr const char* kAwaitFile = "waiting for the result file to appear since ";
constexpr const char* kAwaitMesh = "waiting for the mesh part since ";
constexpr const char* kAwaitGroup = "waiting since ";

// The file written as an analysis started later writes it: created, the
// mesh part in two pieces, then a step. Each piece once the run shows that
// it waits for it.
TEST(FollowStart, WaitsForTheFileAndItsMeshPart) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    const std::string mesh = mesh_bytes();
    const std::string step = group_bytes(1);
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed looks" : "inotify");
        ScratchDir dir;
        const fs::path result = dir.path() / "x.res";
        TerminalChild run(dir.path(), {"convert", "x.res", "out.plt", "--follow", "--idle", "60"}, timed);
        ASSERT_TRUE(run.shows(kAwaitFile));
        append(result, mesh.substr(0, 100));
        ASSERT_TRUE(run.shows(kAwaitMesh));
        append(result, mesh.substr(100));
        append(result, step);
        ASSERT_TRUE(run.shows(std::string("written 1  step 1  TIME 60  ") + kAwaitGroup));
        run.send(SIGTERM);
        const RunResult end = run.finish();
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_NE(end.err.find("wrote 1 step (1; TIME 60) of x.res to out.plt"), std::string::npos) << end.err;
        ScratchDir plain;
        plain.write("x.res", mesh + step);
        ASSERT_EQ(plain.run_args({"convert", "x.res", "out.plt", "-q"}).status, 0);
        EXPECT_TRUE(dir.read("out.plt") == plain.read("out.plt"));
    }
}

// A file that appears and does not start as a result file is refused at
// once, as without --follow; one that never appears ends with the idle time.
TEST(FollowStart, RefusesWhatIsNoResultFile) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string line;
    };
    const Case cases[] = {
        {"a text", "hello, world\n",
         "korvaconv: not a KORVA result file: x.res (first record is 1819043176 bytes, a result file starts with "
         "an 80-byte title record)\n"},
        {"a first record shorter than a title",
         std::string("\x04\x00\x00\x00", 4) + "abcd" + std::string("\x04\x00\x00\x00", 4),
         "korvaconv: input statement requires too much data: x.res (mesh record 1 (title), byte offset 0)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        TerminalChild run(dir.path(), {"convert", "x.res", "out.plt", "--follow", "--idle", "60"}, false);
        ASSERT_TRUE(run.shows(kAwaitFile));
        dir.write("x.res", c.bytes);
        const RunResult end = run.finish();
        EXPECT_EQ(end.status, 2);
        // After the progress line, taken off the terminal.
        ASSERT_GE(end.err.size(), c.line.size());
        EXPECT_EQ(end.err.substr(end.err.size() - c.line.size()), c.line) << end.err;
        EXPECT_FALSE(dir.exists("out.plt"));
    }
}

// Waiting ends with the idle time, or with a stop, the normal end of a
// following: nothing was written then (status 3) and no output is made.
TEST(FollowStart, AWaitThatEndsBeforeTheMeshPart) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    {
        ScratchDir dir;
        const RunResult r = dir.run_args({"convert", "x.res", "out.plt", "--follow", "--idle", "1"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "korvaconv: file not found: x.res (none appeared within the idle time of 1 s)\n");
    }
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file ? "the mesh part awaited" : "the file awaited");
        ScratchDir dir;
        TerminalChild run(dir.path(), {"convert", "x.res", "out.plt", "--follow"}, false);
        ASSERT_TRUE(run.shows(kAwaitFile));
        if (file) {
            append(dir.path() / "x.res", mesh_bytes().substr(0, 50));
            ASSERT_TRUE(run.shows(kAwaitMesh));
        }
        run.send(SIGINT);
        const RunResult end = run.finish();
        EXPECT_EQ(end.status, 3);
        const std::string line = "korvaconv: nothing written: following ended by SIGINT before x.res held its mesh part\n";
        ASSERT_GE(end.err.size(), line.size());
        EXPECT_EQ(end.err.substr(end.err.size() - line.size()), line) << end.err;
        EXPECT_FALSE(dir.exists("out.plt"));
    }
}

}  // namespace
}  // namespace korva::testing
