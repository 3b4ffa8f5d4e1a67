#include "frontends/cli/product_words.h"

#include "conversion/product_registry.h"

namespace korva::cli {

namespace {

std::string listed(const std::vector<std::string>& items, std::string_view separator, std::string_view last) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) text += k + 1 == items.size() ? last : separator;
        text += items[k];
    }
    return text;
}

}  // namespace

std::vector<std::string> product_names() {
    std::vector<std::string> names;
    for (const ProductDescriptor* product : registered_products()) names.emplace_back(product->name);
    return names;
}

std::string product_names(std::string_view separator, std::string_view last_separator) {
    return listed(product_names(), separator, last_separator);
}

}  // namespace korva::cli
