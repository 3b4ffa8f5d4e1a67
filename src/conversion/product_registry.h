// Every product the program writes. A product is its folder under
// src/products/ (or src/analyses/) and one line in product_registry.cpp; the conversion core,
// the command line (the help, --to, the guess from the output's extension,
// the summary) and the dialogue (the transfer menu) read it from here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "products/product.h"

namespace korva {

// In the order the help lists them.
std::span<const ProductDescriptor* const> registered_products();

// The product `convert` writes when asked for by `name`, or nullptr (a
// product that needs settings is written by its own command only).
const ProductDescriptor* product_named(std::string_view name);

// The product `convert` writes for the extension of `output`, in any case,
// or nullptr.
const ProductDescriptor* product_for_output(std::string_view output);

// The product of the dialogue's transfer type. Any other type is the empty
// product: its file is opened and nothing is written to it.
const ProductDescriptor& product_for_transfer_type(std::int32_t ITYPE);

}  // namespace korva
