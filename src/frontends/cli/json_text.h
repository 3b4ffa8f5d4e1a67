// The few JSON pieces `info --json` needs: strings that stay valid JSON
// whatever bytes they hold, and numbers that read back exactly.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/plain_number.h"
#include "base/utf8.h"

namespace korva::cli {

// Well-formed UTF-8 (the decoded title) stays as it is; control characters
// and bytes that are no UTF-8 (a file name's) become \u00XX.
inline std::string json_string(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    while (!text.empty()) {
        std::uint32_t c = 0;
        std::size_t length = utf8_sequence(text, c);
        const bool no_utf8 = length == 0;
        if (no_utf8) {
            c = static_cast<unsigned char>(text.front());  // read as Latin-1
            length = 1;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (!no_utf8 && c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0)) {
            out.append(text.substr(0, length));
        } else {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
        text.remove_prefix(length);
    }
    return out + '"';
}

// JSON has no NaN or infinity, so those are null.
inline std::string json_number(double value) { return std::isfinite(value) ? plain_number(value) : "null"; }

}  // namespace korva::cli
