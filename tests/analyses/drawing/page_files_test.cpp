// Where the pages go (PageFiles), in process: one file or a step folder
// by format and page count, each file whole under its name once its page
// ends; a write failing part way, a page abandoned and a killed run's
// temporary file leave the outputs as they were.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "analyses/drawing/page_files.h"
#include "base/failure.h"
#include "support/file_size_limit.h"
#include "support/output_checks.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using Names = std::set<std::string>;

const SourceIdentity kNoSource{};
constexpr std::int32_t kWidth = 40;
constexpr std::int32_t kHeight = 30;

// Draws `pages` pages, each one colour.
void draw(PageFiles& files, std::int64_t pages) {
    files.begin(pages, kWidth, kHeight);
    for (std::int64_t k = 0; k < pages; ++k) {
        cairo_t* cr = files.page();
        cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
        cairo_paint(cr);
        files.end_page();
    }
    files.finish();
}

// The size of the PNG picture at `path`, {0, 0} when it is none.
std::pair<int, int> png_size(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    std::pair<int, int> size{0, 0};
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        size = {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    }
    cairo_surface_destroy(surface);
    return size;
}

TEST(PageFiles, OneFileOrAStepFolderByFormatAndPages) {
    struct Case {
        const char* output;
        PageFormat format;
        std::int64_t pages;
        Names names;
    };
    const Case cases[] = {
        {"p.png", PageFormat::Png, 1, {"p.png"}},
        {"p.png", PageFormat::Png, 3, {"p", "p/p_000001.png", "p/p_000002.png", "p/p_000003.png"}},
        {"p.svg", PageFormat::Svg, 2, {"p", "p/p_000001.svg", "p/p_000002.svg"}},
        {"p.pdf", PageFormat::Pdf, 3, {"p.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + ", " + std::to_string(c.pages) + " pages");
        ScratchDir dir;
        {
            PageFiles files((dir.path() / c.output).string(), c.format, kNoSource);
            draw(files, c.pages);
        }
        EXPECT_EQ(folder_tree(dir.path()), c.names);
        for (const std::string& name : c.names) {
            SCOPED_TRACE(name);
            if (name.ends_with(".png")) {
                EXPECT_EQ(png_size(dir.path() / name), std::make_pair(kWidth, kHeight));
            } else if (name.ends_with(".pdf")) {
                EXPECT_TRUE(dir.read(name).starts_with("%PDF-"));
            } else if (name.ends_with(".svg")) {
                EXPECT_NE(dir.read(name).find("<svg"), std::string::npos);
            }
        }
    }
}

TEST(PageFiles, AWriteFailingPartWayLeavesThePictureAsItWas) {
    ScratchDir dir;
    dir.write("p.png", "earlier");
    {
        PageFiles files((dir.path() / "p.png").string(), PageFormat::Png, kNoSource);
        const FileSizeLimit limit(16);
        try {
            draw(files, 1);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.text(), "error during write");
        }
    }
    EXPECT_EQ(dir.read("p.png"), "earlier");
    EXPECT_EQ(folder_tree(dir.path()), Names({"p.png"}));
}

// A stop while an SVG page is drawn: its file is given up, the picture in
// place stays.
TEST(PageFiles, APageAbandonedLeavesThePictureAsItWas) {
    ScratchDir dir;
    dir.write("p.svg", "earlier");
    PageFiles files((dir.path() / "p.svg").string(), PageFormat::Svg, kNoSource);
    files.begin(1, kWidth, kHeight);
    cairo_paint(files.page());
    files.abandon();
    EXPECT_EQ(dir.read("p.svg"), "earlier");
    EXPECT_EQ(folder_tree(dir.path()), Names({"p.svg"}));
}

TEST(PageFiles, TheNextRunRemovesWhatAKilledOneLeft) {
    ScratchDir dir;
    dir.write("p.png", "earlier");
    dir.write(".p.png.korvaconv-Ab12Cd", "left by a killed run");
    PageFiles files((dir.path() / "p.png").string(), PageFormat::Png, kNoSource);
    EXPECT_EQ(folder_tree(dir.path()).count(".p.png.korvaconv-Ab12Cd"), 0u);
    EXPECT_EQ(dir.read("p.png"), "earlier");
}

}  // namespace
}  // namespace korva::testing
