// The command line's words for the registered products.
#include "frontends/cli/product_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/product_registry.h"

namespace korva::cli {
namespace {

// Lines are filled greedily: "one two" is 3 + 1 + 3 = 7 characters, so it fits a width of 7 but is
// split at 6. A word longer than the width is kept whole on its own line, runs of blanks shrink to
// one, and empty text still gives one line break.
TEST(ProductWords, Wrapped) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* lines;
    };
    const Case cases[] = {
        {"one two three", 7, "one two\nthree\n"},
        {"one two three", 6, "one\ntwo\nthree\n"},
        {"one two three", 13, "one two three\n"},
        {"a longword b", 4, "a\nlongword\nb\n"},
        {"  blanks   between ", 20, "blanks between\n"},
        {"", 10, "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST(ProductWords, NameLists) {
    EXPECT_EQ(product_names(), (std::vector<std::string>{"restart", "tecplot", "atlas", "neutral", "vtu", "picture"}));
    // The second separator stands only before the last name; with no arguments the names come back
    // as a vector in the same order.
    EXPECT_EQ(product_names(", ", " or "), "restart, tecplot, atlas, neutral, vtu or picture");
    EXPECT_EQ(product_names("|", "|"), "restart|tecplot|atlas|neutral|vtu|picture");
    EXPECT_EQ(head_style_help(), "Head style of restart data");
}

// Every product is named in the help, and no line outgrows it.
TEST(ProductWords, HelpTextsNameEveryProduct) {
    const std::string description = conversion_sentence();
    EXPECT_EQ(description,
              "Converts a result file of the KORVA seepage analysis into restart data, a\n"
              "Tecplot file, the ATLAS pair, a neutral file, VTK files (a series or one\n"
              "grid) or pictures of the seepage field.\n");
    std::string flat = description;  // a description may break inside a product's words
    std::ranges::replace(flat, '\n', ' ');
    const std::string output = output_help();
    for (const ProductDescriptor* product : registered_products()) {
        SCOPED_TRACE(std::string(product->name));
        // Such a product must be missing from both the sentence and the name list, so the checks
        // below do not apply to it.
        if (product->needs_settings) {  // probe, flux: written by their own commands
            EXPECT_EQ(flat.find(product->described_as), std::string::npos);
            const std::vector<std::string> names = product_names();
            EXPECT_EQ(std::ranges::find(names, std::string(product->name)), names.end());
            continue;
        }
        // Searched in the flattened copy, because "VTK files (a series or one grid)" is broken
        // after "one" in the wrapped text.
        EXPECT_NE(flat.find(product->described_as), std::string::npos);
        for (const std::string_view extension : product->extensions) {
            EXPECT_NE(output.find(extension), std::string::npos) << extension;
        }
        // An entry stands whole on one line.
        EXPECT_NE(output.find(product->output_help), std::string::npos);
    }
    std::istringstream lines(output);
    // The limit is on the characters of a line without its line break, which getline removes.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 76u) << line;
    // Unlike the conversion sentence, which ends in a line break, this text leaves the last one to
    // its caller.
    EXPECT_NE(output.back(), '\n');
}

}  // namespace
}  // namespace korva::cli
