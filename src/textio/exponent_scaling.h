// The multipliers and exponent texts of the quick E fields, by binary exponent.
//
// A magnitude x with biased binary exponent b lies in [2^(b-1023), 2^(b-1022));
// its decimal exponent D = floor(log10 x) is one of two values, told apart by
// one comparison with the nearest double to the power between them. For each
// b and each of the two, x's significand times one tabulated 64-bit
// multiplier puts x times 10^(S-1-D) into the 128-bit product with its point
// a fixed number of bits into the high word, the same for every entry: the
// digits come from constant shifts, with no index arithmetic on the way.
#pragma once

#include <bit>
#include <cstdint>

#include "textio/decimal_powers.h"
#include "textio/digits.h"

namespace korva::digits_detail {

template <int Significant, int Scale>
class ExponentScaling {
    // Declared first: the constants below are worked out with them.
    static constexpr const DecimalPower& power(int b, int above) {
        return kDecimalPowers[Significant - 1 - (estimated_decimal_exponent(b) + above) - kLowestPower];
    }
    // The product of a significand with the power itself has
    // 1075 - b - exponent fraction bits, 64 of them in the low word.
    static constexpr int shift(int b, int above) { return 1011 - b - power(b, above).exponent; }

public:
    // Biased exponents of 2^-265 (above 1e-80) .. 2^266 (below 1e81): every
    // exponent these fields print keeps two digits.
    static constexpr int kFirst = 1023 - 265;
    static constexpr int kLast = 1023 + 265;

    struct Entry {
        std::uint64_t threshold;           // the bits of the nearest double to 10^(D+1)
        std::uint64_t multiplier[2];       // for D and for D + 1
        char exponent_text[2][4];          // "E+dd" of the field with scale factor Scale, for D and D + 1
    };

    // Fraction bits in the high word of every product.
    static constexpr int kPoint = [] {
        int fewest = 64;
        for (int b = kFirst; b <= kLast; ++b) {
            for (int above = 0; above < 2; ++above) {
                const int s = shift(b, above);
                fewest = s < fewest ? s : fewest;
            }
        }
        return fewest;
    }();

    // Units of 2^-64 by which the product's fraction may miss the exact one:
    // the multiplier is within one unit of its exact value (its rounding and
    // that of the power it comes from) and the significand is below 2^53.
    static constexpr std::uint64_t kFractionError = (std::uint64_t{1} << (54 - kPoint)) + 4;

    Entry entries[kLast - kFirst + 1];

    constexpr ExponentScaling() : entries() {
        for (int b = kFirst; b <= kLast; ++b) {
            Entry& entry = entries[b - kFirst];
            const int estimate = estimated_decimal_exponent(b);
            entry.threshold = std::bit_cast<std::uint64_t>(kDecimalPowerDoubles[estimate + 1 - kLowestPower]);
            for (int above = 0; above < 2; ++above) {
                const std::uint64_t significand = power(b, above).significand;
                const int dropped = shift(b, above) - kPoint;
                entry.multiplier[above] = dropped == 0 ? significand
                                                       : (significand >> dropped) + ((significand >> (dropped - 1)) & 1);
                write_exponent_text(entry.exponent_text[above], estimate + above + 1 - Scale);
            }
        }
    }

private:
    static constexpr void write_exponent_text(char* text, int x) {
        const int magnitude = x < 0 ? -x : x;
        text[0] = 'E';
        text[1] = x < 0 ? '-' : '+';
        text[2] = static_cast<char>('0' + magnitude / 10);
        text[3] = static_cast<char>('0' + magnitude % 10);
    }

    static_assert(Significant >= 3 && Significant <= 8 && (Scale == 0 || Scale == 1));
};

template <int Significant, int Scale>
inline constexpr ExponentScaling<Significant, Scale> kExponentScaling{};

}  // namespace korva::digits_detail
