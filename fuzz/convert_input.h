// The input of the conversion fuzz target: three choice bytes, then the
// result file. Shared by the target and the seed writer so that both agree.
//   byte 0  transfer type: 1 + byte % 5 (1 restart .. 4 neutral, 5 none)
//   byte 1  head style: the byte as a signed 8-bit number
//   byte 2  ISEL: byte % 3 picks every step (-1 - byte/3), the final step (0)
//           or one step number (1 + (byte/3) % 8)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korva::fuzz {

inline constexpr std::size_t kChoiceBytes = 3;

struct Choices {
    std::int32_t type = 2;
    std::int32_t head = 0;
    std::int32_t isel = -1;
};

inline Choices decode_choices(const std::uint8_t* data) {
    Choices c;
    c.type = 1 + data[0] % 5;
    c.head = static_cast<std::int8_t>(data[1]);
    const int pick = data[2] % 3, rest = data[2] / 3;
    c.isel = pick == 0 ? -1 - rest : pick == 1 ? 0 : 1 + rest % 8;
    return c;
}

// The three bytes that decode to these choices (type 1..5, head -128..127,
// isel -1..-86, 0 or 1..8).
inline std::string encode_choices(const Choices& c) {
    std::string bytes(kChoiceBytes, '\0');
    bytes[0] = static_cast<char>(c.type - 1);
    bytes[1] = static_cast<char>(static_cast<std::int8_t>(c.head));
    const int isel_byte = c.isel < 0 ? 3 * (-1 - c.isel) : c.isel == 0 ? 1 : 3 * (c.isel - 1) + 2;
    bytes[2] = static_cast<char>(isel_byte);
    return bytes;
}

// The console answers of one run: banner 0, typed file name, data check 0,
// the transfer type, the head style (restart only), the output name, ISEL.
inline std::string answers_for(const Choices& c, const char* result_name, const char* output_name) {
    std::string a = "0\n1\n";
    a += result_name;
    a += "\n0\n" + std::to_string(c.type) + "\n";
    if (c.type == 1) a += std::to_string(c.head) + "\n";
    if (c.type != 3) {
        a += output_name;
        a += "\n";
    }
    a += std::to_string(c.isel) + "\n";
    return a;
}

}  // namespace korva::fuzz
