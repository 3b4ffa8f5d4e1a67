// The picture product through the registered interface, in process, on the
// tiny model (tests/support/tiny_model.h): the size of what it draws, and
// that a following run, told so by its request, draws each time the run has
// caught up rather than at the end.
#include "analyses/picture/picture_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "analyses/picture/picture_settings.h"
#include "conversion/conversion.h"
#include "model/file_growth.h"
#include "support/product_run.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const Size&) const = default;
};

// A PNG's size, from its header chunk (bytes 16 to 23, big-endian); none
// for anything else.
Size png_size(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {};
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One step: one picture under the name given.
TEST(PictureSink, DrawsThePictureAtTheSizeAsked) {
    PictureSettings settings;
    settings.width = 300;
    settings.height = 200;
    const testing::ProductRun run =
        testing::run_product_in_process(testing::tiny_file("DRAWN", 1), picture_product, settings, "out.png");
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(png_size(run.output), (Size{300, 200}));
}

// Looks at the picture each time the run waits for the file to grow, and
// lets the file idle at once.
class LookingAtThePicture final : public FollowSource {
public:
    explicit LookingAtThePicture(std::filesystem::path png) : png_(std::move(png)) {}
    std::chrono::steady_clock::time_point now() const override { return now_; }
    void watch(const std::string&, Watch) override {}
    void wait(std::chrono::milliseconds) override {
        if (!looked_) seen_ = png_size(read_file(png_));
        looked_ = true;
        now_ += std::chrono::hours(1);
    }
    Size seen() const { return seen_; }

private:
    std::filesystem::path png_;
    std::chrono::steady_clock::time_point now_{};
    bool looked_ = false;
    Size seen_;
};

TEST(PictureSink, AFollowingRunDrawsOnceCaughtUp) {
    const testing::ScratchDir dir;
    dir.write("r.res", testing::tiny_file("DRAWN", 2));
    LookingAtThePicture look(dir.path() / "out.png");
    PictureSettings settings;
    settings.width = 400;
    settings.height = 300;
    Conversion conversion((dir.path() / "r.res").string());
    conversion.follow(std::chrono::seconds(1), &look);
    conversion.read_mesh();
    OutputRequest request;
    request.files = {(dir.path() / "out.png").string()};
    conversion.open_outputs(picture_product, request, &settings);
    conversion.write_mesh_parts();
    const ConversionResult result = conversion.convert_steps(StepSelection::every_group());
    EXPECT_EQ(result.steps_written, 2);
    EXPECT_EQ(look.seen(), (Size{400, 300})) << "not drawn before the wait";
    conversion.finish();
    EXPECT_EQ(png_size(dir.read("out.png")), (Size{400, 300}));
}

}  // namespace
}  // namespace korva
