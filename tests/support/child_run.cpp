/*
 * Starts the converter with fork and execve and lets a test signal it, wait for it and read its
 * outputs, which go to files in a scratch folder of the ChildRun. finish() reaps the process,
 * reads those files and may be called once. WriteHold and with_fault_shim just make environment
 * entries, which take effect when passed to a ChildRun. Test and child then talk through two
 * marker files: holding() looks for "held", and release() writes "released".
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

extern char** environ;

namespace korva::testing {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPoll = std::chrono::milliseconds(2);
constexpr auto kLongestWait = std::chrono::seconds(30);
constexpr auto kLongestRun = std::chrono::seconds(60);

std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The test's environment with `extra` added; an entry of `extra` replaces
// the one of the same name.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        // Whole names are compared, so an entry for PATH leaves one for PATHS alone.
        for (const std::string& e : extra) replaced = replaced || name_of(e) == name_of(text);
        if (!replaced) merged.push_back(text);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers lead into the strings themselves, so texts must outlive them and stay unchanged;
// execve needs the null at the end.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::vector<std::string> with_fault_shim(std::vector<std::string> settings) {
    // A sanitizer runtime insists on being loaded first; the shim is.
    std::string asan = "verify_asan_link_order=0";
    // The entry made here replaces the test's own ASAN_OPTIONS in merged_environment, so options
    // already set are carried over: detect_leaks=0 becomes
    // detect_leaks=0:verify_asan_link_order=0.
    if (const char* given = std::getenv("ASAN_OPTIONS"); given != nullptr && *given != '\0') {
        asan = std::string(given) + ":" + asan;
    }
    settings.push_back("LD_PRELOAD=" KORVA_IO_FAULT_SHIM);
    settings.push_back("ASAN_OPTIONS=" + asan);
    return settings;
}

WriteHold::WriteHold(std::string pattern, int free_writes) : pattern_(std::move(pattern)), free_writes_(free_writes) {}

WriteHold::~WriteHold() { release(); }

std::vector<std::string> WriteHold::environment() const {
    return {"KORVA_TEST_HOLD_WRITE=" + pattern_, "KORVA_TEST_HOLD_AFTER=" + std::to_string(free_writes_),
            "KORVA_TEST_RELEASE=" + (gate_.path() / "released").string(),
            "KORVA_TEST_HELD=" + (gate_.path() / "held").string()};
}

bool WriteHold::holding() const { return gate_.exists("held"); }

void WriteHold::release() const {
    if (!gate_.exists("released")) gate_.write("released", "");
}

ChildRun::ChildRun(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment) {
    // Everything the child needs is made before fork: after it, only calls
    // that are safe in a copy of a process.
    std::vector<std::string> argv_texts = {KORVACONV_PATH};
    argv_texts.insert(argv_texts.end(), args.begin(), args.end());
    std::vector<std::string> env_texts = merged_environment(environment);
    std::vector<char*> argv = pointers_to(argv_texts);
    std::vector<char*> envp = pointers_to(env_texts);
    const std::string folder = dir.string();
    const std::string out = (logs_.path() / "out").string();
    const std::string err = (logs_.path() / "err").string();

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Ignored signals and the signal mask survive execve, so without this reset the child
        // would inherit them from the test process.
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        for (const int s : {SIGINT, SIGTERM, SIGPIPE}) ::sigaction(s, &plain, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int in_fd = ::open("/dev/null", O_RDONLY);
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 125 tells of a failed setup and 126 of a failed execve; finish() reports either as the
        // exit status. _exit skips the exit handlers and the stdio buffers copied from the test.
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::chdir(folder.c_str()) != 0) ::_exit(125);
        ::dup2(in_fd, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(126);
    }
}

ChildRun::~ChildRun() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
}

void ChildRun::send(int signal) const {
    // After finish() pid_ is -1, and kill with -1 would signal every process the user may reach.
    if (pid_ > 0) ::kill(pid_, signal);
}

RunResult ChildRun::finish() {
    RunResult r;
    if (pid_ <= 0) throw std::logic_error("ChildRun::finish called twice");
    int raw = 0;
    const auto deadline = Clock::now() + kLongestRun;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &raw, WNOHANG)) == 0 && Clock::now() < deadline) std::this_thread::sleep_for(kPoll);
    // waitpid with WNOHANG gives 0 while the child still runs, so 0 here means that the minute is
    // over.
    if (ended == 0) {
        ADD_FAILURE() << "korvaconv did not end within a minute; killed";
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &raw, 0);
    }
    // Once waited for, the number may go to another process; -1 keeps send() and the destructor
    // from touching it.
    pid_ = -1;
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) ended_by_signal_ = WTERMSIG(raw);
    r.out = logs_.read("out");
    r.err = logs_.read("err");
    return r;
}

RunResult run_child(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment) {
    ChildRun run(dir, args, environment);
    return run.finish();
}

bool eventually(const std::function<bool()>& holds) {
    const auto deadline = Clock::now() + kLongestWait;
    // The condition is tested before the clock, so it is called at least once, and one that
    // already holds returns without a sleep.
    while (!holds()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

}  // namespace korva::testing
