// The console answers of the dialogue route, from the two choice bytes after
// the route:
//   detail  transfer type 1 + detail % 5 (5: an unknown type, nothing
//           converted), head style (detail / 5) % 2
//   steps   ISEL: steps % 3 picks every step (-1 - steps/3), the final
//           step (0) or one step number (1 + (steps/3) % 8)
#pragma once

#include <cstdint>
#include <string>

namespace korva::fuzz {

struct DialogueChoices {
    std::int32_t type = 2;
    std::int32_t head = 0;
    std::int32_t isel = -1;
};

inline DialogueChoices decode_dialogue(std::uint8_t detail, std::uint8_t steps) {
    DialogueChoices c;
    c.type = 1 + detail % 5;
    c.head = (detail / 5) % 2;
    const int pick = steps % 3, rest = steps / 3;
    c.isel = pick == 0 ? -1 - rest : pick == 1 ? 0 : 1 + rest % 8;
    return c;
}

// Banner 0, typed file name, data check 0, the transfer type, the head
// style (restart only), the output name (not for ATLAS), ISEL.
inline std::string answers_for(const DialogueChoices& c, const char* result_name, const char* output_name) {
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
