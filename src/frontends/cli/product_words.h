// The command line's words for the registered products: the help texts and
// the lists in its messages, all made from the registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korva::cli {

// The --to names, in the registry's order.
std::vector<std::string> product_names();
// "restart, tecplot, atlas, neutral or vtu" with ", " and " or ";
// "restart|tecplot|atlas|neutral|vtu" with "|" and "|".
std::string product_names(std::string_view separator, std::string_view last_separator);

// The first paragraph of the program's description, naming every product.
std::string conversion_sentence();
// OUTPUT's help: every product's extensions.
std::string output_help();
// "restart data": the products that take a head style.
// The `--to` words of the products that can go to standard output.
std::string products_to_standard_output(std::string_view separator);

std::string products_with_head_style();
// --head's help: the products that take a head style.
std::string head_style_help();

// `text` broken at blanks into lines of at most `width` characters (a
// longer word stands alone), each line ended by "\n".
std::string wrapped(std::string_view text, std::size_t width);

}  // namespace korva::cli
