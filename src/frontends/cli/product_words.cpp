/*
 * Makes the command line's product lists and help texts from the registry, so that they follow it
 * without a change here. converted_products picks the products, each public function takes the
 * words or flags it needs from them, listed joins these into a phrase, and wrapped breaks the
 * longer texts into lines.
 */
#include "frontends/cli/product_words.h"

#include <algorithm>

#include "conversion/product_registry.h"

namespace korva::cli {

namespace {

// The width of the help's own paragraphs.
constexpr std::size_t kHelpWidth = 76;

// Puts `last` before the final item and `separator` before the others: a, b, c with ", " and " or
// " give "a, b or c". Two items use only `last`, one item uses neither, and no items give an empty
// text.
std::string listed(const std::vector<std::string>& items, std::string_view separator, std::string_view last) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) text += k + 1 == items.size() ? last : separator;
        text += items[k];
    }
    return text;
}

// The products `convert` offers, in the registry's order.
std::vector<const ProductDescriptor*> converted_products() {
    std::vector<const ProductDescriptor*> products;
    for (const ProductDescriptor* product : registered_products()) {
        // A product that cannot do without settings of its own stays out of all the lists made
        // here.
        if (!product->needs_settings) products.push_back(product);
    }
    return products;
}

// Joined without blanks, so that the extensions stay one word when the text is wrapped.
std::string extensions_of(const ProductDescriptor& product) {
    std::string text;
    for (const std::string_view extension : product.extensions) {
        if (!text.empty()) text += '/';
        text += extension;
    }
    return text;
}

}  // namespace

std::vector<std::string> product_names() {
    std::vector<std::string> names;
    for (const ProductDescriptor* product : converted_products()) names.emplace_back(product->name);
    return names;
}

std::string product_names(std::string_view separator, std::string_view last_separator) {
    return listed(product_names(), separator, last_separator);
}

std::string conversion_sentence() {
    std::vector<std::string> products;
    for (const ProductDescriptor* product : converted_products()) products.emplace_back(product->described_as);
    return wrapped("Converts a result file of the KORVA seepage analysis into " + listed(products, ", ", " or ") + ".",
                   kHelpWidth);
}

// A product's entry is never broken across lines: its blanks are held as
// kKeptBlank until the lines are made.
std::string output_help() {
    constexpr char kKeptBlank = '\x1f';
    std::vector<std::string> products;
    for (const ProductDescriptor* product : converted_products()) {
        std::string entry = extensions_of(*product) + " " + std::string(product->output_help);
        // Done before the entries are joined, so the blanks in the ", " between entries stay
        // ordinary and are the places where a line may break.
        std::ranges::replace(entry, ' ', kKeptBlank);
        products.push_back(std::move(entry));
    }
    std::string text = wrapped("The product: " + listed(products, ", ", ", "), kHelpWidth);
    std::ranges::replace(text, kKeptBlank, ' ');
    // There is always a character to take off, as wrapped ends even an empty text with "\n".
    text.pop_back();  // the help ends the line itself
    return text;
}

std::string products_to_standard_output(std::string_view separator) {
    std::vector<std::string> names;
    for (const ProductDescriptor* product : converted_products()) {
        if (product->to_standard_output) names.emplace_back(product->name);
    }
    return listed(names, separator, separator);
}

std::string products_with_head_style() {
    std::vector<std::string> products;
    for (const ProductDescriptor* product : converted_products()) {
        if (product->takes_head_style) products.emplace_back(product->described_as);
    }
    return listed(products, ", ", " and ");
}

std::string head_style_help() { return "Head style of " + products_with_head_style(); }

// Fills each line word by word. With width 10, "aa bbb cccc" becomes "aa bbb" and "cccc", since 6
// + 1 + 4 is 11. Only blanks separate words; a line break already in the text counts as part of a
// word.
std::string wrapped(std::string_view text, std::size_t width) {
    std::string lines;
    std::size_t line_length = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        // The last word needs its own case: npos + 1 is 0, which would remove nothing and loop
        // forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blanks in a row give empty words, so they shrink to one.
        if (word.empty()) continue;
        // The test for a line already begun keeps a word longer than the width from leaving an
        // empty line before it.
        if (line_length > 0 && line_length + 1 + word.size() > width) {
            lines += '\n';
            line_length = 0;
        }
        if (line_length > 0) {
            lines += ' ';
            ++line_length;
        }
        lines += word;
        line_length += word.size();
    }
    return lines + "\n";
}

}  // namespace korva::cli
