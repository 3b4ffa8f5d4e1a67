// The analysis title as text for people and for the files other programs
// read (info, JSON, the VTK files). The analysis' users write their titles
// in code page 932 (Shift-JIS with the Windows additions); the four text
// products keep the title's raw bytes, as the analysis' own readers expect.
#pragma once

#include <string>
#include <string_view>

namespace korva {

// `TITLE` decoded from code page 932 to UTF-8, trailing blanks and NULs
// removed. A byte that starts no character, and any control character
// (which a terminal would act on), becomes U+FFFD.
std::string title_utf8(std::string_view TITLE);

}  // namespace korva
