#include "model/title_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "base/utf8.h"

namespace korva {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The C library's converter, closed on destruction.
class Cp932Decoder {
public:
    Cp932Decoder() : cd_(::iconv_open("UTF-8", "CP932")) {}
    ~Cp932Decoder() {
        if (usable()) ::iconv_close(cd_);
    }
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Decodes what it can of `in` into `out`; stops at a byte that starts
    // no character (left at the front of `in`) or at the end.
    void decode(std::string_view& in, std::string& out) {
        char room[64];
        char* from = const_cast<char*>(in.data());  // iconv's type; it only reads
        std::size_t left = in.size();
        for (;;) {
            char* to = room;
            std::size_t space = sizeof room;
            const std::size_t result = ::iconv(cd_, &from, &left, &to, &space);
            out.append(room, static_cast<std::size_t>(to - room));
            if (result != static_cast<std::size_t>(-1) || errno != E2BIG) break;
        }
        in.remove_prefix(in.size() - left);
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }

private:
    iconv_t cd_;
};

// Without the converter (a C library built without it) only ASCII is known.
void decode_ascii(std::string_view& in, std::string& out) {
    while (!in.empty() && static_cast<unsigned char>(in.front()) < 0x80) {
        out += in.front();
        in.remove_prefix(1);
    }
}

std::string_view trimmed(std::string_view title) {
    while (!title.empty() && (title.back() == ' ' || title.back() == '\0')) title.remove_suffix(1);
    return title;
}

bool control(std::uint32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::string without_controls(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        std::uint32_t c = 0;
        const std::size_t length = utf8_sequence(text, c);
        if (length == 0 || control(c)) {
            append_utf8(out, kReplacement);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

}  // namespace

std::string title_utf8(std::string_view TITLE) {
    std::string_view in = trimmed(TITLE);
    std::string decoded;
    Cp932Decoder decoder;
    while (!in.empty()) {
        if (decoder.usable()) {
            decoder.decode(in, decoded);
        } else {
            decode_ascii(in, decoded);
        }
        if (in.empty()) break;
        append_utf8(decoded, kReplacement);
        in.remove_prefix(1);
    }
    return without_controls(decoded);
}

}  // namespace korva
