// The title as UTF-8: code page 932 decoded, trailing blanks gone, and
// nothing a terminal would act on.
#include <gtest/gtest.h>

#include <string>

#include "model/title_text.h"

namespace korva {
namespace {

TEST(TitleUtf8, DecodesCodePage932) {
    struct Case {
        std::string raw;
        std::string utf8;
    };
    const Case cases[] = {
        {"DAM 1" + std::string(75, ' '), "DAM 1"},
        {std::string("DAM\0\0", 5), "DAM"},
        {std::string(80, ' '), ""},
        {"\x83\x5f\x83\x80", "\xe3\x83\x80\xe3\x83\xa0"},      // katakana DA MU
        {"a\\b", "a\\b"},                                       // 5C stays a backslash
        {"\xb1", "\xef\xbd\xb1"},                               // half-width katakana A
        {"\x87\x40", "\xe2\x91\xa0"},                           // circled one, a Windows addition
        {"x\xff", "x\xef\xbf\xbd"},                             // starts no character
        {"x\x83", "x\xef\xbf\xbd"},                             // a lead byte at the end
        {"\x80\xa0", "\xef\xbf\xbd\xef\xbf\xbd"},               // not in the code page
        {"\x07\x1b[31m", "\xef\xbf\xbd\xef\xbf\xbd[31m"},       // controls
        {"\x7f", "\xef\xbf\xbd"},
        {"\x9b\x5b", "\xe5\xaa\xbc"},                           // a character, not the 8-bit CSI
    };
    for (const Case& c : cases) EXPECT_EQ(title_utf8(c.raw), c.utf8) << c.raw;
}

}  // namespace
}  // namespace korva
