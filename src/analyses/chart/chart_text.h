// Text a chart shows that comes from a file or a user (a title, a place's
// name): Cairo's text takes well-formed UTF-8 only, and a control
// character has no place on a page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korva {

// Control characters and bytes not of a well-formed UTF-8 character
// become '?', NULs blanks; trailing blanks are cut. More than `most`
// characters: cut, ending in "...".
std::string printable_text(std::string_view text, std::size_t most = 200);

}  // namespace korva
