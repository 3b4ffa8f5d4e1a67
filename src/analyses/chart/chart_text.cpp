/*
 * Turns text of any bytes into text Cairo can draw: it walks the input one character at a time,
 * copies well-formed sequences whole and replaces a bad byte singly, so that reading resumes at
 * the very next byte.
 */
#include "analyses/chart/chart_text.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// The length of the well-formed UTF-8 sequence at `at` (no overlong form,
// no surrogate, nothing past U+10FFFF), or 0.
std::size_t sequence_at(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // Such a lead passed the test for three bytes above and is turned back here.
    if (lead >= 0xF5) length = 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    // The second byte alone settles the special cases: E0 80 would be overlong, ED A0 a surrogate.
    const unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second >= 0xA0) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second >= 0x90) return 0;
    return length;
}

}  // namespace

std::string printable_text(std::string_view text, std::size_t most) {
    std::string out;
    std::vector<std::size_t> starts;  // of each character in `out`
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(out.size());
        const char c = text[i];
        const std::size_t length = static_cast<unsigned char>(c) >= 0x80 ? sequence_at(text, i) : 1;
        if (length > 1) out.append(text.substr(i, length));
        else out += c >= 0x20 && c < 0x7F ? c : c == '\0' ? ' ' : '?';
        i += std::max<std::size_t>(length, 1);
    }
    // For text all of blanks the search gives npos, and npos + 1 is 0, so everything is erased.
    out.erase(out.find_last_not_of(' ') + 1);
    while (!starts.empty() && starts.back() >= out.size()) starts.pop_back();
    // Cuts where a character starts, never inside one: of more than 200, the first 197 stay before
    // the dots.
    if (starts.size() > most && most >= 3) out = out.substr(0, starts[most - 3]) + "...";
    return out;
}

}  // namespace korva
