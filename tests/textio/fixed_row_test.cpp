// Rows with a compile-time layout must write exactly what the general format
// walk (and, for G fields, the list-directed record) writes for the same
// layout and values: on edge values of every class and on random values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "textio/fixed_row.h"
#include "textio/format.h"
#include "textio/list_directed.h"
#include "textio/record_test_util.h"

namespace {

using korva::Format;
using korva::RowLayout;
using korva::write_formatted;
using korva::write_list;
using korva::write_row;
using korva::testing::capture;
using korva::testing::crlf;

constexpr RowLayout node_row{"(1P,E12.4,6(',',1P,E12.4))"};
constexpr RowLayout restart_row{"(I5,',',I5,4(',',1P,E12.4))"};
constexpr RowLayout element_row{"(I5,3(',',I5))"};
constexpr RowLayout atlas_node{"(I6,3E12.6)"};
constexpr RowLayout atlas_values{"(6(E12.6,1X))"};
constexpr RowLayout atlas_number{"(I8)"};
constexpr RowLayout quad_row{"(8I6)"};
constexpr RowLayout float_row{"(I12,' ,',1P,G15.7E2)"};
constexpr RowLayout double_row{"(I12,' ,',1P,G24.15E3)"};
constexpr RowLayout quoted{"('it''s',2X,I3,'|')"};

// The layout is unrolled at compile time; a call with fewer values stops at
// the first data item without one and leaves out the trailing X blanks.
static_assert(node_row.field_count == 13 && node_row.data_count == 7 && node_row.span(7).length == 90);
static_assert(node_row.fields[12].column == 78 && node_row.fields[12].scale == 1);
static_assert(atlas_values.span(1).length == 12 && atlas_values.span(2).length == 25 && atlas_values.span(6).length == 77);
static_assert(element_row.span(4).length == 23 && element_row.span(1).length == 6);
static_assert(quoted.span(1).length == 10 && quoted.span(0).length == 4);

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ties at five and seven significant digits, carries into a new digit, powers
// of ten and their neighbours, exponents of two and three digits, the
// extremes, zeros of both signs, NaN and infinities.
std::vector<double> edge_values() {
    std::vector<double> v = {0.0,      -0.0,      1.0,       -1.0,       1.5,        123455.0,   123445.0,
                             1.03125,  1.09375,   9.99995,   9.99994999, 99999.5,    9.9999999,  0.099995,
                             0.0999,   0.09995,   0.1,       0.0999999,  999999.5,   9999999.5,  99999995.0,
                             1.0e-5,   1.0e5,     1.0e22,    1.0e-99,    9.99995e-100, 1.0e-100, 1.0e99,
                             9.99995e99, 1.0e100, 1.0e300,   1.0e-300,   1.0e-310,   5.0e-324,
                             std::numeric_limits<double>::max(),         std::numeric_limits<double>::min(),
                             1.0e16,   1.0e17,    123456789012345678.0,  0.1 + 0.2,  1.0 / 3.0,  2.0 / 3.0,
                             kInf,     -kInf,     kNaN,      -kNaN,      3600.0,     86400.0,    1.0e-4};
    for (int p = -30; p <= 30; ++p) {
        const double t = std::pow(10.0, p);
        v.insert(v.end(), {t, -t, std::nextafter(t, 0.0), std::nextafter(t, kInf)});
    }
    return v;
}

// Random values in the ranges the products see, log-uniform over a wide
// range, and random bit patterns.
std::vector<double> random_values(std::size_t n) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> linear(-1.0e4, 1.0e4);
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    std::vector<double> v;
    while (v.size() < n) {
        v.push_back(linear(rng));
        v.push_back((rng() & 1 ? -1.0 : 1.0) * std::pow(10.0, exponent(rng)));
        v.push_back(std::bit_cast<double>(rng()));
        v.push_back(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(rng()))));
    }
    return v;
}

std::vector<double> all_values() {
    std::vector<double> v = edge_values();
    const std::vector<double> r = random_values(40000);
    v.insert(v.end(), r.begin(), r.end());
    return v;
}

std::int32_t integer_at(const std::vector<double>& v, std::size_t k) {
    static constexpr std::int32_t edges[] = {0, 1, -1, 9, 10, 99, 100, 9999, 10000, 99999, 100000, -9999, -10000,
                                             999999, 1000000, -99999, 12345678, 123456789, -2147483647 - 1, 2147483647};
    if (k % 3 == 0) return edges[(k / 3) % std::size(edges)];
    // Scaled before the finiteness test: the largest doubles overflow here.
    const double scaled = std::fabs(v[k]) * 1000.0;
    return static_cast<std::int32_t>(std::fmod(std::isfinite(scaled) ? scaled : 7.0, 3.0e6)) - 1000000;
}

TEST(FixedRow, RealRowsMatchTheGeneralWalk) {
    const std::vector<double> v = all_values();
    const std::size_t n = v.size() - 7;
    {
        const Format general{"(1P,E12.4,6(',',1P,E12.4))"};
        const auto walk = capture([&](auto& out) {
            for (std::size_t k = 0; k < n; ++k)
                write_formatted(out, general, v[k], v[k + 1], v[k + 2], v[k + 3], v[k + 4], v[k + 5], v[k + 6]);
        });
        const auto rows = capture([&](auto& out) {
            for (std::size_t k = 0; k < n; ++k)
                write_row<node_row>(out, v[k], v[k + 1], v[k + 2], v[k + 3], v[k + 4], v[k + 5], v[k + 6]);
        });
        EXPECT_EQ(rows, walk);
    }
    {
        const Format general{"(6(E12.6,1X))"};
        const auto walk = capture([&](auto& out) {
            for (std::size_t k = 0; k < n; ++k) {
                write_formatted(out, general, v[k]);
                write_formatted(out, general, v[k], v[k + 1]);
            }
        });
        const auto rows = capture([&](auto& out) {
            for (std::size_t k = 0; k < n; ++k) {
                write_row<atlas_values>(out, v[k]);
                write_row<atlas_values>(out, v[k], v[k + 1]);
            }
        });
        EXPECT_EQ(rows, walk);
    }
}

TEST(FixedRow, MixedRowsMatchTheGeneralWalk) {
    const std::vector<double> v = all_values();
    const std::size_t n = v.size() - 8;
    const Format restart{"(I5,',',I5,4(',',1P,E12.4))"};
    const Format node{"(I6,3E12.6)"};
    const Format elements{"(I5,3(',',I5))"};
    const Format quad{"(8I6)"};
    const Format number{"(I8)"};
    const auto walk = capture([&](auto& out) {
        for (std::size_t k = 0; k < n; ++k) {
            const auto i = [&](std::size_t j) { return integer_at(v, k + j); };
            write_formatted(out, restart, i(0), i(1), v[k], v[k + 1], v[k + 2], v[k + 3]);
            write_formatted(out, node, i(2), v[k + 4], v[k + 5], static_cast<float>(v[k + 6]));
            write_formatted(out, elements, i(3), i(4), i(5), i(6));
            write_formatted(out, quad, i(0), i(1), i(2), i(3), i(4), i(5), i(6), i(7));
            write_formatted(out, number, i(7));
        }
    });
    const auto rows = capture([&](auto& out) {
        for (std::size_t k = 0; k < n; ++k) {
            const auto i = [&](std::size_t j) { return integer_at(v, k + j); };
            write_row<restart_row>(out, i(0), i(1), v[k], v[k + 1], v[k + 2], v[k + 3]);
            write_row<atlas_node>(out, i(2), v[k + 4], v[k + 5], static_cast<float>(v[k + 6]));
            write_row<element_row>(out, i(3), i(4), i(5), i(6));
            write_row<quad_row>(out, i(0), i(1), i(2), i(3), i(4), i(5), i(6), i(7));
            write_row<atlas_number>(out, i(7));
        }
    });
    EXPECT_EQ(rows, walk);
}

TEST(FixedRow, GeneralFieldsMatchTheListDirectedRecord) {
    const std::vector<double> v = all_values();
    const auto list = capture([&](auto& out) {
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::int32_t j = integer_at(v, k);
            write_list(out, j, ",", static_cast<float>(v[k]));
            write_list(out, j, ",", v[k]);
        }
    });
    const auto rows = capture([&](auto& out) {
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::int32_t j = integer_at(v, k);
            write_row<float_row>(out, j, static_cast<float>(v[k]));
            write_row<double_row>(out, j, v[k]);
        }
    });
    EXPECT_EQ(rows, list);
}

TEST(FixedRow, WorkedRows) {
    EXPECT_EQ(capture([](auto& out) { write_row<node_row>(out, 1.5, -1.5, 0.0, 123456.0, 0.001, 1.0E-101, 9.99999999); }),
              crlf("  1.5000E+00, -1.5000E+00,  0.0000E+00,  1.2346E+05,  1.0000E-03,  1.0000-101,  1.0000E+01\n"));
    EXPECT_EQ(capture([](auto& out) { write_row<atlas_values>(out, -0.0015, 2.0E-7); }),
              crlf("-.150000E-02 0.200000E-06\n"));
    EXPECT_EQ(capture([](auto& out) { write_row<float_row>(out, 1, 3600.0f); }), crlf("           1 ,   3600.000    \n"));
    EXPECT_EQ(capture([](auto& out) { write_row<double_row>(out, -1, 0.0); }),
              crlf("          -1 ,  0.000000000000000E+000\n"));
    EXPECT_EQ(capture([](auto& out) { write_row<quoted>(out, 42); }), crlf("it's   42|\n"));
    EXPECT_EQ(capture([](auto& out) { write_row<element_row>(out, 100000, -1, 7, 0); }),
              crlf("*****,   -1,    7,    0\n"));
}

}  // namespace
