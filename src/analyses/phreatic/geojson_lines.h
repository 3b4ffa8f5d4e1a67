// A GeoJSON FeatureCollection (RFC 7946, as JSON of RFC 8259) of polylines,
// one Feature a step, written as the steps come: the text of each step is
// formatted in a buffer that is reused, and written at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/phreatic/phreatic_lines.h"
#include "products/output_file.h"

namespace korva {

// `text` as a JSON string, quotes included: bytes beyond ASCII are taken as
// Latin-1 (a title is not known to be UTF-8), control characters escaped.
void append_json_string(std::string& into, std::string_view text);

class GeoJsonLines {
public:
    // `title`: a property of every feature.
    explicit GeoJsonLines(std::string_view title);

    void begin(const OutputFile& out);
    void feature(const OutputFile& out, std::int32_t step, double time, const PhreaticLines& lines);
    void end(const OutputFile& out);

private:
    void number(double value);

    std::string title_;  // as JSON
    std::string text_;   // a step's, reused
    bool first_ = true;
};

}  // namespace korva
