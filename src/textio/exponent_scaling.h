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
#include "textio/decimal_powers_wide.h"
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

    // Fraction bits in the high word of every product: at most its low
    // half, so that with few digits the rounding takes 32-bit operations
    // and constants. Each multiplier drops the bits beyond that point,
    // rounded.
    static constexpr int kPoint = [] {
        int fewest = 32;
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

// The same for the list-directed doubles, 1PG24.15E3: 15 significant digits
// in its fixed form, 16 in its E form, beyond what a 64-bit multiplier keeps
// exact, so each entry holds two 128-bit multipliers, the powers of
// decimal_powers_wide.h shifted so that every product has its point kPoint
// bits into the 128-bit sum m x high + (m x low) / 2^64, with the exponent
// texts "E+0dd".
//
// Why a fraction within kFractionError of one half is enough margin: the
// scaled value X lies below 10^16 < 2^54; the shifted multiplier is within
// half a unit of its exact value, a relative error below 2^-94 (it keeps
// at least 95 bits) besides the power's own 2^-128; the sum drops less than
// one unit of 2^-kPoint, and the fraction word keeps the first 64 of the
// kPoint fraction bits. So that word is off by less than
// 2^(54 - 94 + 64) + 2^(64 - kPoint) + 1 units, below 2^25. A whole part off
// by one from that error means a fraction near 0 or 1, which rounds to the
// same integer either way.
template <int Significant>
class WideExponentScaling {
    static constexpr const WideDecimalPower& power(int b, int above) {
        return kWideDecimalPowers[Significant - 1 - (estimated_decimal_exponent(b) + above) - kLowestWidePower];
    }
    // Fraction bits of the sum with the power itself.
    static constexpr int shift(int b, int above) { return 1075 - b - power(b, above).exponent - 64; }

public:
    static constexpr int kFirst = 1023 - 265;
    static constexpr int kLast = 1023 + 265;

    struct Entry {
        std::uint64_t threshold;  // the bits of the nearest double to 10^(D+1)
        std::uint64_t high[2];    // for D and for D + 1
        std::uint64_t low[2];
        char exponent_text[2][5];  // "E+0dd" of the field with scale factor 1, for D and D + 1
    };

    static constexpr int kPoint = [] {
        int fewest = 128;
        for (int b = kFirst; b <= kLast; ++b) {
            for (int above = 0; above < 2; ++above) fewest = shift(b, above) < fewest ? shift(b, above) : fewest;
        }
        return fewest;
    }();
    static constexpr int kMostDropped = [] {
        int most = 0;
        for (int b = kFirst; b <= kLast; ++b) {
            for (int above = 0; above < 2; ++above) most = shift(b, above) - kPoint > most ? shift(b, above) - kPoint : most;
        }
        return most;
    }();
    static constexpr std::uint64_t kFractionError = std::uint64_t{1} << 25;

    Entry entries[kLast - kFirst + 1];

    constexpr WideExponentScaling() : entries() {
        for (int b = kFirst; b <= kLast; ++b) {
            Entry& entry = entries[b - kFirst];
            const int estimate = estimated_decimal_exponent(b);
            entry.threshold = std::bit_cast<std::uint64_t>(kDecimalPowerDoubles[estimate + 1 - kLowestPower]);
            for (int above = 0; above < 2; ++above) {
                const WideDecimalPower& p = power(b, above);
                const Wide full = (static_cast<Wide>(p.high) << 64) | p.low;
                const int dropped = shift(b, above) - kPoint;
                const Wide m = dropped == 0 ? full : (full >> dropped) + ((full >> (dropped - 1)) & 1);
                entry.high[above] = static_cast<std::uint64_t>(m >> 64);
                entry.low[above] = static_cast<std::uint64_t>(m);
                write_exponent_text(entry.exponent_text[above], estimate + above);
            }
        }
    }

private:
    static constexpr void write_exponent_text(char* text, int x) {
        const int magnitude = x < 0 ? -x : x;
        text[0] = 'E';
        text[1] = x < 0 ? '-' : '+';
        text[2] = '0';
        text[3] = static_cast<char>('0' + magnitude / 10);
        text[4] = static_cast<char>('0' + magnitude % 10);
    }

    static_assert(Significant >= 9 && Significant <= 16);
    static_assert(kPoint >= 58 && kPoint <= 74, "the whole part fits 64 bits, the product 128");
    static_assert(kMostDropped <= 33, "every multiplier keeps at least 95 bits");
};

template <int Significant>
inline constexpr WideExponentScaling<Significant> kWideExponentScaling{};

}  // namespace korva::digits_detail
