// The names the products give the files they make: the limit of one name in
// a folder, a name shortened to fit it, and what a symbolic link standing at
// an output's name leads to.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace korva {

// The longest name of one entry in a folder, in bytes (NAME_MAX of the file
// systems in use): every name a product makes fits it, whatever the output's.
inline constexpr std::size_t kNameMax = 255;

// A temporary file is named by a prefix that tells whose it is, then the six
// letters or digits mkostemp puts in place of kUniqueTail.
inline constexpr std::string_view kUniqueTail = "XXXXXX";
// Whether `name` is `prefix` and a unique tail: a temporary file of the
// output or folder the prefix belongs to, and nothing else.
bool is_temporary_name(std::string_view name, std::string_view prefix);

// At most `limit` bytes of `text`, never ending inside a UTF-8 sequence.
std::string shortened_name(std::string text, std::size_t limit);

// The file an output named `output` is written to: a symbolic link there is
// followed (the file it names is replaced and the link stays), also one to a
// file not yet there; a loop of links stops the search at a link.
std::filesystem::path link_target(std::string_view output);

// Calls `visit` with the name of every entry of the open folder `folder`;
// a folder that cannot be listed is "cannot open file", naming `shown`.
void for_each_name(int folder, const std::string& shown, const std::function<void(const char* name)>& visit);

}  // namespace korva
