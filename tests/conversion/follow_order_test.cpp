// A conversion following a file, in process and without sleeping: a follow
// source of the test's own plays the analysis (each wait appends the next
// piece of the file and moves the clock on by the wait's slice), and a
// product of the test's own writes down what it is told, in order.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "model/file_growth.h"
#include "result_file.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

using Log = std::vector<std::string>;

// ---- a product that writes down its calls -----------------------------------

extern const ProductDescriptor logged_product;

struct LogSettings final : ProductSettings {
    const ProductDescriptor& product() const override { return logged_product; }
    Log* log = nullptr;
};

class LoggedSink final : public ProductSink {
public:
    explicit LoggedSink(Log& log) : log_(log) {}
    void write_mesh_part(const Mesh&) override { log_.push_back("mesh"); }
    void write_step(const Mesh&, const Step& step, std::int32_t) override {
        log_.push_back("step " + std::to_string(step.ISTEP));
    }
    void finish() override { log_.push_back("finish"); }
    void end_step() override { log_.push_back("end_step"); }
    void caught_up() override { log_.push_back("caught_up"); }

private:
    Log& log_;
};

std::unique_ptr<ProductSink> open_logged(const OutputRequest& request, const ProductSettings* settings) {
    Log& log = *static_cast<const LogSettings*>(settings)->log;
    log.push_back(request.following ? "open following" : "open");
    return std::make_unique<LoggedSink>(log);
}

constinit const ProductDescriptor logged_product{.name = "logged", .open = open_logged};

// The observer's side of the same waits.
class LoggedObserver final : public StepObserver {
public:
    explicit LoggedObserver(Log& log) : log_(log) {}
    void group_read(const Step&, std::int32_t, bool) override {}
    void caught_up(Awaited what) override { log_.push_back(what == Awaited::Group ? "told: group" : "told: other"); }

private:
    Log& log_;
};

// ---- the analysis, played by the follow source ------------------------------

class PlayedAnalysis final : public FollowSource {
public:
    PlayedAnalysis(std::string path, std::vector<std::string> pieces) : path_(std::move(path)), pieces_(std::move(pieces)) {}

    std::chrono::steady_clock::time_point now() const override { return now_; }
    void watch(const std::string&, Watch) override {}
    void wait(std::chrono::milliseconds slice) override {
        now_ += slice;
        ++waits_;
        if (next_ == pieces_.size()) return;
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out << pieces_[next_++];
    }
    int waits() const { return waits_; }

private:
    std::string path_;
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point now_{};
    int waits_ = 0;
};

std::string mesh_bytes() { return testing::tiny_mesh_bytes("FOLLOWED"); }
std::string group_bytes(int k) { return testing::tiny_group_bytes(k); }

struct Followed {
    Log log;
    ConversionResult result;
    int waits = 0;
};

// Follows a file that holds `start`, the analysis appending `pieces` one
// a wait, with an idle time of `idle`.
Followed follow(const std::string& start, std::vector<std::string> pieces, std::chrono::seconds idle) {
    const testing::ScratchDir dir;
    dir.write("r.res", start);
    const std::string path = (dir.path() / "r.res").string();
    PlayedAnalysis analysis(path, std::move(pieces));
    Followed run;
    LogSettings settings;
    settings.log = &run.log;
    LoggedObserver observer(run.log);
    Conversion conversion(path);
    conversion.follow(idle, &analysis);
    EXPECT_TRUE(conversion.wait_for_mesh(&observer));
    conversion.read_mesh();
    conversion.open_outputs(logged_product, {}, &settings);
    conversion.write_mesh_parts();
    run.result = conversion.convert_steps(StepSelection::every_group(), &observer);
    conversion.finish();
    run.waits = analysis.waits();
    return run;
}

// Each step reaches the files (end_step) before the next is awaited; the
// product and the observer are told once per wait, when every complete
// group is read, and the product once more at the end; a group written in
// pieces is looked at after each and converted once, when complete; the
// idle time ends the following, counted on the follow source's clock.
TEST(FollowOrder, EachStepEndsBeforeTheWaitAndTheIdleTimeEndsIt) {
    const std::string group3 = group_bytes(3);
    // Cut inside a length word, inside the nodal payload, and inside the
    // velocities (the header takes 20 bytes, the nodal record 68).
    const std::vector<std::string> pieces = {group3.substr(0, 2), group3.substr(2, 28), group3.substr(30, 62),
                                             group3.substr(92)};
    const Followed run = follow(mesh_bytes() + group_bytes(1) + group_bytes(2), pieces, std::chrono::seconds(3));
    const Log want = {"open following", "mesh",
                      "step 1", "end_step",
                      "step 2", "end_step",
                      "caught_up", "told: group",  // one wait for group 3, in four pieces
                      "step 3", "end_step",
                      "caught_up", "told: group",  // the idle wait
                      "caught_up", "finish"};
    EXPECT_EQ(run.log, want);
    EXPECT_EQ(run.result.steps_written, 3);
    EXPECT_FALSE(run.result.cut);
    EXPECT_EQ(run.result.stopped_by, 0);
    // Four waits bring the pieces; then 3 s of 500 ms looks without growth.
    EXPECT_EQ(run.waits, 4 + 6);
}

// A mesh part still being written is waited for, the observer told; a group
// left half written when the file idles is then read as in a file that
// ends: a cut file, every complete step before it written.
TEST(FollowOrder, AGroupLeftHalfWrittenIsACutFileOnceIdle) {
    const std::string mesh = mesh_bytes();
    const Followed run = follow(mesh.substr(0, 100), {mesh.substr(100), group_bytes(1), group_bytes(2).substr(0, 50)},
                                std::chrono::seconds(1));
    const Log want = {"told: other",  // the mesh part
                      "open following", "mesh",
                      "caught_up", "told: group",  // group 1 awaited
                      "step 1", "end_step",
                      "caught_up", "told: group",  // group 2 begun, never ended
                      "caught_up", "finish"};
    EXPECT_EQ(run.log, want);
    EXPECT_EQ(run.result.steps_written, 1);
    EXPECT_TRUE(run.result.cut);
}

}  // namespace
}  // namespace korva
