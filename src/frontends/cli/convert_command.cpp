/*
 * Settles which product a conversion writes and with which head style, then hands both to
 * run_product. The product comes first because it decides whether a head style is allowed.
 */
#include "frontends/cli/convert_command.h"

#include <cstdint>
#include <optional>
#include <string>

#include "base/failure.h"
#include "conversion/product_registry.h"
#include "frontends/cli/product_words.h"

namespace korva::cli {

namespace {

// An explicit --to wins over the output name. The reference returned is to a descriptor of the
// registry, not to a copy.
const ProductDescriptor& product_of(const ConvertOptions& options) {
    if (!options.to.empty()) {
        if (const ProductDescriptor* product = product_named(options.to)) return *product;
        throw Failure("unknown product", options.to, product_names(", ", " or "));
    }
    const std::string& output = options.run.output;
    if (const ProductDescriptor* product = product_for_output(output)) return *product;
    // Standard output has no extension to go by, so the advice then lists just the products that
    // can be written there.
    const std::string words = names_standard_output(output) ? products_to_standard_output("|") : product_names("|", "|");
    throw Failure("cannot tell the product from the output name", output, "use --to " + words);
}

// The head style asked for; a product without one refuses --head, so that
// the option is never silently ignored.
std::optional<HeadStyle> head_style(const std::string& head, const ProductDescriptor& product) {
    // Not given stays distinct from "pressure": it passes for a product without a head style,
    // where even the default word would be refused.
    if (head.empty()) return std::nullopt;
    if (!product.takes_head_style) {
        throw Failure("--head applies to " + products_with_head_style() + " only", head);
    }
    if (head == "pressure") return HeadStyle(product, 0);
    if (head == "total") return HeadStyle(product, 1);
    throw Failure("unknown head style", head, "pressure or total");
}

}  // namespace

int run_convert(const ConvertOptions& options) {
    const ProductDescriptor& product = product_of(options);
    const std::optional<HeadStyle> head = head_style(options.head, product);
    // run_product receives a null pointer when no style was given; otherwise the pointer is to the
    // local optional, which lives until the call returns.
    return run_product(options.run, product, head ? &*head : nullptr);
}

}  // namespace korva::cli
