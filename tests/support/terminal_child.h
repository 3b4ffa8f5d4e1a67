// korvaconv with standard error on a terminal the test reads as it is
// written (the progress line), standard output into the folder's .stdout:
// a test waits for what the run says, never for a time.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace korva::testing {

// korvaconv with standard error on a terminal the test reads, standard
// output into the folder's .stdout.
class TerminalChild {
public:
    TerminalChild(const std::filesystem::path& dir, const std::vector<std::string>& args, bool timed_looks) {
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

}  // namespace korva::testing
