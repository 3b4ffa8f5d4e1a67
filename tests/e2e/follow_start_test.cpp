// `--follow` started before the analysis: the result file does not exist
// yet, or its mesh part is not complete. The run waits for both within
// --idle, says so on the terminal, and converts the steps as they come; a
// file that appears and is no result file is still refused.
//
// The run's standard error is a terminal the test reads as it is written:
// each step of the test waits for what the progress line says (the wait
// begun), never for a time.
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
#include "support/terminal_child.h"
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

// A stop, the normal end of a following, before the mesh part: nothing was
// written then (status 3) and no output is made. (The idle time ending the
// wait: tests/model/result_reader_follow_test.cpp.)
TEST(FollowStart, AWaitThatEndsBeforeTheMeshPart) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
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
