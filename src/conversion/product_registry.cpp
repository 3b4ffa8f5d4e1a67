/*
 * Keeps the table of products and searches it by name, by output extension or by transfer type.
 * The first match wins, so the table's order settles ties as well as the order of the help. The
 * name and extension searches pass over products that need settings and may return null; the
 * transfer type search considers them too and always returns a product.
 */
#include "conversion/product_registry.h"

#include <string>

#include "analyses/flux/flux_sink.h"
#include "analyses/phreatic/phreatic_sink.h"
#include "analyses/picture/picture_product.h"
#include "analyses/probe/probe_sink.h"
#include "analyses/profile/profile_sink.h"
#include "conversion/empty_product.h"
#include "products/atlas/atlas_product.h"
#include "products/neutral/neutral_product.h"
#include "products/restart/restart_product.h"
#include "products/tecplot/tecplot_product.h"
#include "products/vtu/vtu_product.h"

namespace korva {

namespace {

constexpr const ProductDescriptor* kProducts[] = {
    &restart_product,
    &tecplot_product,
    &atlas_product,
    &neutral_product,
    &vtu_product,
    &picture_product,
    &probe_product,
    &flux_product,
    &profile_product,
    &phreatic_product,
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ProductDescriptor* const> registered_products() { return kProducts; }

const ProductDescriptor* product_named(std::string_view name) {
    for (const ProductDescriptor* product : kProducts) {
        if (!product->needs_settings && product->name == name) return product;
    }
    return nullptr;
}

const ProductDescriptor* product_for_output(std::string_view output) {
    const std::string extension = extension_of(std::string(output));
    for (const ProductDescriptor* product : kProducts) {
        if (product->needs_settings) continue;
        for (const std::string_view known : product->extensions) {
            if (known == extension) return product;
        }
    }
    return nullptr;
}

const ProductDescriptor& product_for_transfer_type(std::int32_t ITYPE) {
    for (const ProductDescriptor* product : kProducts) {
        // Type 0 matches nothing, even a product whose own transfer_type is 0, and so ends at
        // empty_product.
        if (ITYPE != 0 && product->dialogue.transfer_type == ITYPE) return *product;
    }
    return empty_product;
}

}  // namespace korva
