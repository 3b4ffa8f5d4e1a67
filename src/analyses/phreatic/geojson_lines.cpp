/*
 * Writes the document in three stages to a file the caller passes in: begin opens the feature
 * array, each call of feature adds one object, and end closes the array. The calls must come in
 * that order, since nothing here checks it. Whether a comma is due is remembered between calls and
 * never reset, so one object serves one document.
 */
#include "analyses/phreatic/geojson_lines.h"

#include <charconv>
#include <cmath>

#include "base/plain_number.h"

namespace korva {

void append_json_string(std::string& into, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    into += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            into += '\\';
            into += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            into += "\\u00";
            into += hex[byte >> 4];
            into += hex[byte & 0xF];
        } else {
            into += c;
        }
    }
    into += '"';
}

GeoJsonLines::GeoJsonLines(std::string_view title) { append_json_string(title_, title); }

// JSON has no NaN nor infinity: such a value is null.
void GeoJsonLines::number(double value) {
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char digits[kPlainNumberRoom];
    text_.append(digits, write_plain_number(digits, value));
}

void GeoJsonLines::begin(const OutputFile& out) { out.write("{\"type\":\"FeatureCollection\",\"features\":[\n"); }

void GeoJsonLines::feature(const OutputFile& out, std::int32_t step, double time, const PhreaticLines& lines) {
    text_.clear();
    // The comma goes before every feature but the first, so none trails and the last step need not
    // be known in advance.
    if (!first_) text_ += ",\n";
    first_ = false;
    text_ += "{\"type\":\"Feature\",\"properties\":{\"step\":";
    // Room for any 32-bit integer, at most 11 characters with its sign, so the conversion cannot
    // run out of space.
    char digits[16];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, step).ptr);
    text_ += ",\"time\":";
    number(time);
    text_ += ",\"title\":";
    text_ += title_;
    text_ += "},\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[";
    for (std::size_t k = 0; k < lines.pieces(); ++k) {
        if (k > 0) text_ += ',';
        text_ += '[';
        bool first_point = true;
        for (const Point& p : lines.piece(k)) {
            if (!first_point) text_ += ',';
            first_point = false;
            text_ += '[';
            number(p.x);
            text_ += ',';
            number(p.y);
            text_ += ']';
        }
        text_ += ']';
    }
    text_ += "]}}";
    out.write(text_);
}

void GeoJsonLines::end(const OutputFile& out) { out.write("\n]}\n"); }

}  // namespace korva
