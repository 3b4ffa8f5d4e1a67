// The phreatic line of each step as coordinates, the product `korvaconv
// phreatic` writes (analyses/phreatic/phreatic_lines.h): by the output's
// extension, a CSV table of rows step,time,piece,x,y (pieces counted from 1
// in each step; a step without a line has no row), or a GeoJSON
// FeatureCollection of one Feature a step, its geometry a MultiLineString
// (empty for a step without a line), its properties step, time and title.
//
// The GeoJSON file is written under a temporary name and put in place
// whole when the run ends (a ReplacedFile): a run stopped there keeps the
// steps written so far, and no reader ever sees half a document.
#pragma once

#include <cstdint>
#include <string>

#include "products/product.h"

namespace korva {

extern const ProductDescriptor phreatic_product;

enum class PhreaticFormat : std::uint8_t { Csv, GeoJson };

// The format an output of that name is written in (standard output: CSV).
// Throws Failure naming the file for any other extension.
PhreaticFormat phreatic_format_of(const std::string& output, bool standard_output);

}  // namespace korva
