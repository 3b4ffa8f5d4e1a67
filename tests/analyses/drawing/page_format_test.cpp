// The format of a page by its output's extension.
#include "analyses/drawing/page_format.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace korva {
namespace {

TEST(PageFormat, FromTheExtension) {
    struct Case {
        const char* output;
        std::optional<PageFormat> format;
    };
    // Letter case is ignored and only the last extension counts, so d.pdf.bak has no format. A
    // leading dot starts a name, not an extension, and a dot in a folder's name is not looked at.
    const Case cases[] = {
        {"a.png", PageFormat::Png}, {"dir/b.SVG", PageFormat::Svg}, {"c.Pdf", PageFormat::Pdf},
        {"d.pdf.bak", std::nullopt},   {".png", std::nullopt},           {"dir.png/out", std::nullopt},
        {"noext", std::nullopt},       {"e.pvd", std::nullopt},          {"f.jpg", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(page_format(c.output), c.format) << c.output;
    // Where page_format returns nothing, page_format_of throws.
    EXPECT_THROW(page_format_of("f.jpg"), Failure);
}

}  // namespace
}  // namespace korva
