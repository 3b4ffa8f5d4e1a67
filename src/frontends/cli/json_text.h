// The few JSON pieces `info --json` needs: strings and numbers that read back
// exactly.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace korva::cli {

// Bytes outside printable ASCII become \u00XX: the title may hold Shift-JIS
// bytes, which are no UTF-8, and the output must stay valid JSON.
inline std::string json_string(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out + '"';
}

// The shortest text that reads back to the same double.
inline std::string shortest(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// As shortest(); JSON has no NaN or infinity, so those are null.
inline std::string json_number(double value) { return std::isfinite(value) ? shortest(value) : "null"; }

}  // namespace korva::cli
