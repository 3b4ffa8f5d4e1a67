// The JSON pieces of `info --json`: strings stay valid JSON whatever bytes a
// title holds, numbers read back to the same double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "frontends/cli/json_text.h"

namespace korva::cli {
namespace {

TEST(JsonString, Escapes) {
    struct Case {
        std::string raw;
        std::string json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"DAM 1", R"("DAM 1")"},
        {"a\"b", R"("a\"b")"},
        {"a\\b", R"("a\\b")"},
        {"/", R"("/")"},
        {"\t\r\n", R"("\u0009\u000d\u000a")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"\x1f\x7f", R"("\u001f\u007f")"},
        {"\x80\xff", R"("\u0080\u00ff")"},
        {"\x83\x5f\x83\x80", R"("\u0083_\u0083\u0080")"},  // no UTF-8: byte by byte
        {"\xe3\x83\x80\xe3\x83\xa0", "\"\xe3\x83\x80\xe3\x83\xa0\""},  // UTF-8 stays
        {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},
        {"\xc2\x9b", R"("\u009b")"},  // a control character in UTF-8
        {"\xe3\x83", R"("\u00e3\u0083")"},  // a sequence cut short
        {" ~", R"(" ~")"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_string(c.raw), c.json) << c.json;
}

TEST(JsonNumber, ShortestPlainTextThatReadsBack) {
    struct Case {
        double value;
        const char* json;
    };
    const Case cases[] = {
        {0.1, "0.1"},   {3600.0, "3600"},  {3600.5, "3600.5"}, {0.0, "0"},       {-0.0, "-0"},
        {-2.25, "-2.25"}, {1.0 / 3.0, "0.3333333333333333"}, {1e300, "1e+300"}, {1e-7, "0.0000001"},
        {5e-324, "5e-324"}, {896400.0, "896400"}, {900000.0, "900000"}, {1e20, "100000000000000000000"},
        {1e21, "1e+21"}, {9.9e-8, "9.9e-08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_number(c.value), c.json);
        EXPECT_EQ(std::strtod(c.json, nullptr), c.value) << c.json;
    }
}

TEST(JsonNumber, NoNumberIsNull) {
    EXPECT_EQ(json_number(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(json_number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json_number(-std::numeric_limits<double>::infinity()), "null");
}

}  // namespace
}  // namespace korva::cli
