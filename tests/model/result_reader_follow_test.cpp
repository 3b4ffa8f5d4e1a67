// The reader following a file that is still written: what it does at once,
// without waiting (the waits themselves are tested through the binary in
// tests/e2e/follow_e2e_test.cpp).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/failure.h"
#include "model/result_reader.h"
#include "result_file.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

using testing::ScratchDir;

std::string file_with(int groups, std::string tail = {}) {
    fixture::RecordWriter w;
    fixture::encode_mesh(w, testing::tiny_model("FOLLOW"));
    for (int k = 1; k <= groups; ++k) fixture::encode_step(w, testing::tiny_step(k));
    return w.take() + tail;
}

std::string part_of_group(std::size_t bytes) {
    fixture::RecordWriter w;
    fixture::encode_step(w, testing::tiny_step(9));
    return w.take().substr(0, bytes);
}

struct Followed {
    std::unique_ptr<ResultReader> reader;
    std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
    std::unique_ptr<Step> step = std::make_unique<Step>();
};

// The stop flag is set from the start: every wait ends at once.
volatile std::sig_atomic_t stop_now = 1;

Followed follow(const ScratchDir& dir) {
    Followed f;
    f.reader = std::make_unique<ResultReader>((dir.path() / "r.res").string());
    f.reader->read_mesh(*f.mesh);
    f.reader->follow(FollowRules{.idle = std::chrono::seconds(60), .stop = &stop_now});
    return f;
}

// The complete groups are read; a part group is neither read nor reported.
TEST(ResultReaderFollow, ReadsCompleteGroupsAndLeavesAPartOneUnread) {
    for (const std::size_t part : {std::size_t{0}, std::size_t{2}, std::size_t{30}, std::size_t{100}}) {
        SCOPED_TRACE("part of " + std::to_string(part) + " bytes");
        ScratchDir dir;
        dir.write("r.res", file_with(2, part_of_group(part)));
        Followed f = follow(dir);
        EXPECT_TRUE(f.reader->read_group(*f.step));
        EXPECT_TRUE(f.reader->read_group(*f.step));
        EXPECT_EQ(f.step->ISTEP, 2);
        EXPECT_FALSE(f.reader->read_group(*f.step));
        EXPECT_EQ(f.reader->groups_read(), 2);
    }
}

// A new analysis under the name: never read on as if it were the same run.
TEST(ResultReaderFollow, CutShorterOrReplacedIsAFailure) {
    ScratchDir dir;
    dir.write("r.res", file_with(2));
    Followed cut = follow(dir);
    ASSERT_TRUE(cut.reader->read_group(*cut.step));
    ASSERT_TRUE(cut.reader->read_group(*cut.step));
    std::filesystem::resize_file(dir.path() / "r.res", 300);
    try {
        cut.reader->read_group(*cut.step);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.text(), "result file cut shorter while following");
    }

    dir.write("r.res", file_with(1));
    Followed replaced = follow(dir);
    ASSERT_TRUE(replaced.reader->read_group(*replaced.step));
    dir.write("fresh.res", file_with(3));
    std::filesystem::rename(dir.path() / "fresh.res", dir.path() / "r.res");
    try {
        replaced.reader->read_group(*replaced.step);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.text(), "result file replaced while following");
    }
}

// Before the mesh part: with the stop flag set, a wait ends at once, so
// whether the reader would wait shows in the result. A mesh part still being
// written is waited for; a whole one, or a file that does not start with the
// 80-byte title record, is read on at once (the reading says what is wrong).
TEST(ResultReaderFollow, WaitsForAMeshPartBeingWritten) {
    const std::string mesh = file_with(0);
    struct Case {
        const char* name;
        std::string bytes;
        bool read_on;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"two bytes", mesh.substr(0, 2), false},
        {"the title record begun", mesh.substr(0, 50), false},
        {"the title record whole", mesh.substr(0, 88), false},
        {"all but the last byte", mesh.substr(0, mesh.size() - 1), false},
        {"whole", mesh, true},
        {"whole, a group begun", mesh + part_of_group(30), true},
        {"a text", "hello, world\n", true},
        {"a first record of 4 bytes", std::string("\x04\x00\x00\x00", 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.write("r.res", c.bytes);
        ResultReader reader((dir.path() / "r.res").string());
        reader.follow(FollowRules{.idle = std::chrono::seconds(60), .stop = &stop_now});
        EXPECT_EQ(reader.wait_for_mesh(), c.read_on);
    }
}

// A clock that moves on by each wait's slice, and waits that end at once:
// the idle time passes without sleeping.
class PassingTime final : public FollowSource {
public:
    std::chrono::steady_clock::time_point now() const override { return now_; }
    void watch(const std::string&, Watch what) override { watched_ = what; }
    void wait(std::chrono::milliseconds slice) override { now_ += slice; }
    Watch watched() const { return watched_; }

private:
    std::chrono::steady_clock::time_point now_{};
    Watch watched_ = Watch::Growth;
};

// A name that names no file yet: a stop ends the wait, the idle time passed
// without it is "file not found" (its arrival in the folder watched
// meanwhile); a file there is found at once.
TEST(ResultReaderFollow, AwaitsAFileThatDoesNotExistYet) {
    ScratchDir dir;
    const std::string name = (dir.path() / "later.res").string();
    EXPECT_FALSE(await_file(name, FollowRules{.idle = std::chrono::seconds(60), .stop = &stop_now}));
    PassingTime time;
    try {
        await_file(name, FollowRules{.idle = std::chrono::seconds(1), .source = &time});
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.report(), "file not found: " + name + " (none appeared within the idle time of 1 s)");
    }
    EXPECT_EQ(time.watched(), FollowSource::Watch::Arrival);
    dir.write("later.res", "");
    EXPECT_TRUE(await_file(name, FollowRules{.idle = std::chrono::seconds(60), .stop = &stop_now}));
}

}  // namespace
}  // namespace korva
