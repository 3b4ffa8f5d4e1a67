// The command line's words for the registered products: the lists in its
// messages, made from the registry.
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

}  // namespace korva::cli
