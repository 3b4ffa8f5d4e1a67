// The outputs replaced whole, through the real binary: a lone picture
// (.png, .svg, .pdf), a .vtu grid and the picture step folders. A second run
// on one being written is refused at once, every legal name is taken, and
// the temporary files a killed run left are removed by the next run over the
// same output, never one a live run holds, never any other name.
//
// A run is known to be writing by what the system shows: its temporary
// file, locked (as /proc/locks lists it), or its output in place while it
// follows; its write is held by the fault shim until the test releases it.
// Nothing here depends on how fast anything runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/child_run.h"
#include "support/output_checks.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Names = std::set<std::string>;

// ---- Fixtures ---------------------------------------------------------------

std::string tiny_file(int steps) { return korva::testing::tiny_file("REPLACED", steps); }

bool ends_with(const std::string& text, std::string_view tail) { return text.ends_with(tail); }

// The run that writes `output` from r.res: a grid by convert, a picture by plot.
Args run_of(const std::string& output, const Args& options = {"-q"}) {
    Args args = {ends_with(output, ".png") || ends_with(output, ".svg") || ends_with(output, ".pdf") ? "plot" : "convert",
                 "r.res", output};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

// Every name a run of `args` alone leaves in a folder holding r.res.
Names left_by_lone_run(const std::string& result, const Args& args) {
    ScratchDir dir;
    dir.write("r.res", result);
    EXPECT_EQ(run_child(dir.path(), args).status, 0);
    return folder_tree(dir.path());
}

// The names below `dir` that are temporary files of this program.
Names temporaries(const fs::path& dir) {
    Names found;
    if (!fs::exists(dir)) return found;
    for (const std::string& name : folder_tree(dir)) {
        if (name.find(".korvaconv-") != std::string::npos) found.insert(name);
    }
    return found;
}

// Whether some process holds an flock on the file at `path`, as /proc/locks
// lists it: seen without touching the lock.
bool locked_by_a_run(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    std::string inode(1, ':');
    inode += std::to_string(info.st_ino);
    inode += ' ';
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    }
    return false;
}

// A temporary file of `output` locked by a run: the run is past its checks.
bool writing(const ScratchDir& dir) {
    for (const std::string& name : temporaries(dir.path())) {
        if (locked_by_a_run(dir.path() / name)) return true;
    }
    return false;
}

// Whether the process `pid` has a handler for `signal` (/proc's SigCgt): a
// run's first SIGINT takes its handler away, the second ends it at once.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
    }
    return false;
}

// 0 while the file is missing.
std::uintmax_t size_of(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// The lock a run holds on a file it writes, taken by the test.
class TestLock {
public:
    explicit TestLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        taken_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~TestLock() { release(); }
    TestLock(const TestLock&) = delete;
    TestLock& operator=(const TestLock&) = delete;
    bool taken() const { return taken_; }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool taken_ = false;
};

std::string refusal(const std::string& output) {
    return "korvaconv: output is being written by another run: " + output + "\n";
}

const char* const kLoneOutputs[] = {"c.png", "c.svg", "c.pdf", "c.vtu"};

// ---- Two runs on one output -----------------------------------------------------

TEST(ReplacedOutputs, SecondRunOnALoneOutputBeingWrittenIsRefusedAtOnce) {
    const std::string result = tiny_file(2);
    for (const std::string output : kLoneOutputs) {
        SCOPED_TRACE(output);
        ScratchDir dir;
        dir.write("r.res", result);
        dir.write(output, "an earlier run's");
        WriteHold hold("*/." + output + ".korvaconv-*", 0);
        ChildRun first(dir.path(), run_of(output), with_fault_shim(hold.environment()));
        ASSERT_TRUE(eventually([&] { return writing(dir); })) << "the first run never locked its temporary file";

        const Names during = folder_tree(dir.path());
        const RunResult second = run_child(dir.path(), run_of(output));
        EXPECT_EQ(second.status, 2);
        EXPECT_EQ(second.err, refusal(output));
        EXPECT_EQ(folder_tree(dir.path()), during);
        EXPECT_TRUE(dir.read(output) == "an earlier run's");

        hold.release();
        const RunResult r = first.finish();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(folder_tree(dir.path()), Names({"r.res", output}));
        EXPECT_TRUE(dir.read(output) != "an earlier run's");
    }
}

// A run that put its version in place keeps it locked (a followed picture
// between steps): the test holds that lock as such a run would.
TEST(ReplacedOutputs, OutputInPlaceLockedByAnotherRunIsRefused) {
    const std::string result = tiny_file(2);
    for (const std::string output : kLoneOutputs) {
        SCOPED_TRACE(output);
        ScratchDir dir;
        dir.write("r.res", result);
        dir.write(output, "a live run's");
        TestLock lock(dir.path() / output);
        ASSERT_TRUE(lock.taken());
        const Names before = folder_tree(dir.path());
        const RunResult r = run_child(dir.path(), run_of(output));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, refusal(output));
        EXPECT_EQ(folder_tree(dir.path()), before);
        EXPECT_TRUE(dir.read(output) == "a live run's");

        lock.release();
        EXPECT_EQ(run_child(dir.path(), run_of(output)).status, 0);
        EXPECT_TRUE(dir.read(output) != "a live run's");
    }
}

TEST(ReplacedOutputs, TwoFollowedPicturesOfOneOutputNeverTakeTurns) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points, which a follow waiting for growth may not reach.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    for (const std::string output : {"live.png", "live.svg", "live.pdf"}) {
        SCOPED_TRACE(output);
        ScratchDir dir;
        dir.write("r.res", tiny_file(2));
        ChildRun first(dir.path(), run_of(output, {"--follow", "--idle", "120", "-q"}));
        // In place means locked: the lock is taken before the rename.
        ASSERT_TRUE(eventually([&] { return dir.exists(output); }));
        const std::string shown = dir.read(output);

        const RunResult second = run_child(dir.path(), run_of(output, {"--follow", "--idle", "1", "--field", "pressure_head", "-q"}));
        EXPECT_EQ(second.status, 2);
        EXPECT_EQ(second.err, refusal(output));
        EXPECT_TRUE(dir.read(output) == shown) << "the second run replaced the first one's picture";

        first.send(SIGINT);
        const RunResult r = first.finish();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(folder_tree(dir.path()), Names({"r.res", output}));
    }
}

// ---- Every legal name -------------------------------------------------------------

bool is_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(ReplacedOutputs, EveryProductTakesANameOf255Bytes) {
    std::string e_acute_251 = "x";
    for (int k = 0; k < 125; ++k) e_acute_251 += "\xc3\xa9";
    const std::string x_251(251, 'x');
    struct Case {
        std::string output;  // 255 bytes
        Args options;
        const char* step_files;  // their extension in the folder named after the stem, or ""
    };
    const Case cases[] = {
        {x_251 + ".png", {}, ""},
        {x_251 + ".svg", {}, ""},
        {x_251 + ".pdf", {}, ""},
        {x_251 + ".vtu", {}, ""},
        {x_251 + ".plt", {}, ""},
        {x_251 + ".pvd", {}, ".vtu"},
        {x_251 + ".png", {"--steps", "all"}, ".png"},
        {x_251 + ".svg", {"--steps", "all"}, ".svg"},
        {e_acute_251 + ".png", {"--steps", "all"}, ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.substr(251) + " " + ::testing::PrintToString(c.options));
        ASSERT_EQ(c.output.size(), 255u);
        ScratchDir dir;
        dir.write("r.res", tiny_file(2));
        Args options = c.options;
        options.push_back("-q");
        const RunResult r = run_child(dir.path(), run_of(c.output, options));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Several pictures go to the step folder alone.
        const bool folder = *c.step_files != '\0';
        Names expected = {"r.res"};
        if (!folder || ends_with(c.output, ".pvd")) expected.insert(c.output);
        const std::string stem = c.output.substr(0, 251);
        if (folder) {
            expected.insert(stem);
            std::size_t files = 0;
            for (const auto& entry : fs::directory_iterator(dir.path() / stem)) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(entry.is_regular_file()) << name;
                EXPECT_LE(name.size(), 255u);
                EXPECT_TRUE(is_utf8(name)) << name;
                EXPECT_TRUE(name.ends_with(c.step_files)) << name;
                expected.insert(stem + "/" + name);
                ++files;
            }
            EXPECT_EQ(files, 2u);
        }
        EXPECT_EQ(folder_tree(dir.path()), expected);
    }
}

// ---- What a killed run left -------------------------------------------------------

TEST(ReplacedOutputs, TemporaryFilesOfAKilledRunAreRemovedByTheNextRun) {
    const std::string long_png = std::string(251, 'k') + ".png";
    struct Case {
        std::string output;
        Args options;
        std::string held;  // the temporary files whose writes wait
        bool ctrl_c_twice;  // else SIGKILL
    };
    const Case cases[] = {
        {"c.png", {}, "*/.c.png.korvaconv-*", false},
        {"c.pdf", {}, "*/.c.pdf.korvaconv-*", false},
        {"c.vtu", {}, "*/.c.vtu.korvaconv-*", false},
        {long_png, {}, "*/.k*korvaconv-*", false},
        {"v.svg", {"--steps", "all"}, "*/v/.korvaconv-*", false},
        {"v.svg", {"--steps", "all"}, "*/v/.korvaconv-*", true},
    };
    const std::string result = tiny_file(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.substr(0, 8) + " " + ::testing::PrintToString(c.options) +
                     (c.ctrl_c_twice ? " Ctrl-C twice" : " SIGKILL"));
        ScratchDir dir;
        dir.write("r.res", result);
        Args options = c.options;
        options.push_back("-q");
        {
            // Ctrl-C: the first write of an SVG passes, so that the run is
            // known to be inside Cairo's writing of the file, past any
            // check of the first signal, when the second comes.
            WriteHold hold(c.held, c.ctrl_c_twice ? 1 : 0);
            ChildRun run(dir.path(), run_of(c.output, options), with_fault_shim(hold.environment()));
            // A step folder's files are the folder's own, not locked one by one.
            const bool folder = !c.options.empty();
            ASSERT_TRUE(eventually([&] {
                if (!folder) return writing(dir);
                for (const std::string& name : temporaries(dir.path() / "v")) {
                    if (!c.ctrl_c_twice || size_of(dir.path() / "v" / name) > 0) return true;
                }
                return false;
            }));
            if (c.ctrl_c_twice) {
                run.send(SIGINT);
                ASSERT_TRUE(eventually([&] { return !catches(run.pid(), SIGINT); }));
                run.send(SIGINT);
            } else {
                run.send(SIGKILL);
            }
            run.finish();
            EXPECT_EQ(run.ended_by_signal(), c.ctrl_c_twice ? SIGINT : SIGKILL);
        }
        ASSERT_FALSE(temporaries(dir.path()).empty()) << "the killed run left nothing to clean";
        const RunResult r = run_child(dir.path(), run_of(c.output, options));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(temporaries(dir.path()), Names());
        EXPECT_EQ(folder_tree(dir.path()), left_by_lone_run(result, run_of(c.output, options)));
    }
}

// Beside c.png and in the step folder v/: what is removed is exactly the
// temporary files of that output no run holds.
TEST(ReplacedOutputs, OnlyUnheldTemporaryFilesOfTheOutputAreRemoved) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(2));
    const Names removed = {".c.png.korvaconv-A1b2C3", ".v.png.korvaconv-zzzzzz", "v/.korvaconv-Q9q9Q9"};
    const Names decoys = {
        ".c.png.korvaconv-A1b2C",    // five letters: mkostemp makes six
        ".c.png.korvaconv-A1b2C3d",  // seven
        ".c.png.korvaconv-A1b-C3",   // not a letter or digit
        ".d.png.korvaconv-A1b2C3",   // another output's
        "c.png.korvaconv-A1b2C3",    // not hidden
        ".c.png-A1b2C3",             // another program's way
        "v/.korvaconv-Q9q9",
        "v/notes.txt",
    };
    fs::create_directory(dir.path() / "v");
    for (const std::string& name : removed) dir.write(name, "left by a killed run");
    for (const std::string& name : decoys) dir.write(name, "the user's");
    fs::create_symlink("victim", dir.path() / ".c.png.korvaconv-L1nk00");
    fs::create_directory(dir.path() / ".c.png.korvaconv-F0lder");
    const Names kept_too = {".c.png.korvaconv-L1nk00", ".c.png.korvaconv-F0lder"};

    // A live run's temporary file: the run is refused and nothing goes.
    dir.write(".c.png.korvaconv-L1ve00", "a live run's");
    {
        TestLock live(dir.path() / ".c.png.korvaconv-L1ve00");
        ASSERT_TRUE(live.taken());
        const Names before = folder_tree(dir.path());
        const RunResult r = run_child(dir.path(), run_of("c.png"));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, refusal("c.png"));
        EXPECT_EQ(folder_tree(dir.path()), before);
    }
    // Once that run is gone, its file is one more left behind.
    const RunResult lone = run_child(dir.path(), run_of("c.png"));
    EXPECT_EQ(lone.status, 0) << lone.err;
    const RunResult folder = run_child(dir.path(), run_of("v.png", {"--steps", "all", "-q"}));
    EXPECT_EQ(folder.status, 0) << folder.err;
    const Names expected = with(with(decoys, kept_too), {"r.res", "c.png", "v", "v/v_000001.png", "v/v_000002.png"});
    EXPECT_EQ(folder_tree(dir.path()), expected);
    for (const std::string& name : decoys) EXPECT_EQ(dir.read(name), "the user's") << name;
    EXPECT_FALSE(fs::exists(dir.path() / "victim"));
}

}  // namespace
}  // namespace korva::testing
