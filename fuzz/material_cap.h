// The neutral file writes 30 records per property 1..largest MAT: a MAT in
// the thousands only repeats them, at a cost that would stall the search.
// The limit itself (99999) is covered by the tests, so the fuzzer skips
// neutral inputs above a small cap, found by reading the record framing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace korva::fuzz {

inline constexpr std::int64_t kLargestFuzzedMaterial = 1000;

// The largest MAT of the element record; 0 when the file ends before it.
inline std::int64_t largest_material(const std::uint8_t* file, std::size_t size) {
    auto int_at = [&](std::size_t at) {
        std::uint32_t bits = 0;
        for (int k = 3; k >= 0; --k) bits = (bits << 8) | file[at + static_cast<std::size_t>(k)];
        return static_cast<std::int32_t>(bits);
    };
    std::size_t at = 0;
    std::int32_t numel = 0;
    for (int record = 1; record <= 5; ++record) {
        if (size - at < 4) return 0;
        const std::int32_t length = int_at(at);
        if (length < 0 || static_cast<std::size_t>(length) + 8 > size - at) return 0;
        const std::size_t payload = at + 4;
        if (record == 4 && length >= 4) numel = int_at(payload);
        if (record == 5) {
            const std::size_t stored = static_cast<std::size_t>(length) / 36;  // NODE(e,1..4), MAT, 2 doubles
            std::int64_t largest = 0;
            for (std::size_t e = 0; e < stored && static_cast<std::int64_t>(e) < numel; ++e) {
                largest = std::max<std::int64_t>(largest, int_at(payload + 36 * e + 16));
            }
            return largest;
        }
        at = payload + static_cast<std::size_t>(length) + 4;
    }
    return 0;
}

}  // namespace korva::fuzz
