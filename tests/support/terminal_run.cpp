/*
 * Forks korvaconv with its output streams directed where the test wants them. Both entry points
 * share start; start_with_output returns while the child runs, so its caller must hand the pid to
 * wait_for, whereas run_on_terminal drains a pseudo-terminal and then waits itself.
 */
#include "support/terminal_run.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace korva::testing {

namespace {

// The child's standard output and error on `out_fd` and `err_fd`; -1: into
// the file of that name in the run's folder.
pid_t start(const ScratchDir& dir, const std::vector<std::string>& args, int out_fd, int err_fd,
            const char* tmpdir) {
    std::vector<std::string> words{KORVACONV_PATH};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of `words`, which must stay unchanged until execv; the
    // list is built before the fork, leaving less to do in the child.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string folder = dir.path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Comes before the opens, whose names are relative. _exit skips the exit handlers and
        // stdio buffers inherited from the test process.
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        if (out_fd < 0) out_fd = ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err_fd < 0) err_fd = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Copies made by dup2 lack the close-on-exec flag, so streams 1 and 2 survive execv even
        // when the original descriptor is closed by it.
        if (out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0) ::_exit(127);
        if (tmpdir != nullptr) ::setenv("TMPDIR", tmpdir, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

}  // namespace

pid_t start_with_output(const ScratchDir& dir, const std::vector<std::string>& args, int out_fd,
                        const char* tmpdir) {
    return start(dir, args, out_fd, -1, tmpdir);
}

int wait_for(pid_t pid) {
    int raw = 0;
    // A signal may interrupt the wait without the child having ended, so it is repeated.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

RunResult run_on_terminal(const ScratchDir& dir, const std::vector<std::string>& args, OnTerminal which) {
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return {};
    termios mode{};
    ::tcgetattr(terminal, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(terminal, TCSANOW, &mode);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
    const bool output = which == OnTerminal::Output;
    // The parent closes its own copy of the terminal right after this; while that stayed open, the
    // read loop would never see the end.
    const pid_t pid = start(dir, args, output ? terminal : -1, output ? -1 : terminal, nullptr);
    ::close(terminal);
    std::string shown;
    char chunk[4096];
    // Read while the run writes; EIO once it has closed the terminal.
    for (;;) {
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        shown.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(master);
    RunResult r;
    // Waiting comes after draining: a child blocked on a full terminal buffer would never exit.
    // The other stream's file is read once the child has ended, when it is complete.
    r.status = wait_for(pid);
    r.out = output ? shown : dir.read(".stdout");
    r.err = output ? dir.read(".stderr") : shown;
    return r;
}

}  // namespace korva::testing
