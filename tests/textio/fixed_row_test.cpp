// Every product layout written with its layout known at compile time (the
// field writers specialised for its widths and digit counts, at constant
// columns) must write exactly what the walk over the same layout parsed at
// run time writes, for every number of values the row takes: on edge values
// of every class and on random values. The G fields must also write what the
// list-directed record writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "products/atlas/atlas_layouts.h"
#include "products/neutral/neutral_layouts.h"
#include "products/node_places.h"
#include "products/restart/restart_layouts.h"
#include "products/tecplot/tecplot_layouts.h"
#include "support/run_program.h"
#include "textio/list_directed.h"
#include "textio/record.h"
#include "textio/record_test_util.h"

namespace {

using korva::Field;
using korva::FieldKind;
using korva::layout;
using korva::row_bytes;
using korva::write_list;
using korva::write_record;
using korva::testing::capture;
using korva::testing::crlf;
using korva::testing::Format;
using korva::testing::write_formatted;

constexpr const auto& quoted = layout<"('it''s',2X,I3,'|')">;

// The record lengths worked out at compile time; a call with fewer values
// stops at the first data item without one and leaves out trailing X blanks.
constexpr const auto& seven_reals = layout<"(1P,E12.4,6(',',1P,E12.4))">;
static_assert(row_bytes<seven_reals, 7> == 90 && row_bytes<seven_reals, 2> == 26);
static_assert(seven_reals.run[19].kind == FieldKind::E && seven_reals.run[19].scale == 1);
static_assert(row_bytes<korva::node_place, 2> == 26 && row_bytes<korva::tecplot::node_row, 6> == 90);
static_assert(row_bytes<korva::atlas::nodal_values, 1> == 12 && row_bytes<korva::atlas::nodal_values, 2> == 25 &&
              row_bytes<korva::atlas::nodal_values, 6> == 77);
static_assert(row_bytes<korva::tecplot::element_row, 4> == 23 && row_bytes<korva::tecplot::element_row, 1> == 6);
static_assert(row_bytes<quoted, 1> == 10 && row_bytes<quoted, 0> == 4);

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

// The kinds of a layout's data fields, in order.
template <const auto& L>
constexpr auto data_kinds() {
    std::array<FieldKind, L.run.size()> kinds{};
    int n = 0;
    for (const Field& f : L.run)
        if (f.data()) kinds[static_cast<std::size_t>(n++)] = f.kind;
    return std::pair{kinds, n};
}

template <const auto& L>
constexpr int data_count = data_kinds<L>().second;

constexpr std::string_view kTexts[] = {"", "a", "-1", "GVAL", "VERSION", ",0,0,1,46,0,0,0,0,0,0,", "(I6,3E12.0)"};

// Value j of sample k for a data field of that kind; Real for E, F and G.
template <FieldKind Kind, class Real>
auto value_for(const std::vector<double>& v, std::size_t k) {
    if constexpr (Kind == FieldKind::I) {
        return integer_at(v, k);
    } else if constexpr (Kind == FieldKind::A) {
        return kTexts[k % std::size(kTexts)];
    } else {
        return static_cast<Real>(v[k]);
    }
}

// A call of the layout with the first M values, compile-time layout against
// the walk over the layout parsed at run time.
template <const auto& L, class Real, int... J>
void expect_same_rows(const std::vector<double>& v, std::integer_sequence<int, J...>) {
    constexpr auto kinds = data_kinds<L>().first;
    const Format walked{L.text.view()};
    const std::size_t n = v.size() - sizeof...(J);
    const auto values = [&](std::size_t k) {
        return std::make_tuple(value_for<kinds[static_cast<std::size_t>(J)], Real>(v, k + J)...);
    };
    const auto rows = capture([&](auto& out) {
        for (std::size_t k = 0; k < n; ++k)
            std::apply([&](const auto&... x) { write_record<L>(out, x...); }, values(k));
    });
    const auto walk = capture([&](auto& out) {
        for (std::size_t k = 0; k < n; ++k)
            std::apply([&](const auto&... x) { write_formatted(out, walked, x...); }, values(k));
    });
    EXPECT_EQ(rows, walk) << L.text.view() << " with " << sizeof...(J) << " values";
}

// Every number of values from 1 to the layout's data items (the shorter
// calls on the edge values and the first random ones), doubles and floats.
template <const auto& L, int... M>
void expect_same_rows_for_every_count(const std::vector<double>& v, std::integer_sequence<int, M...>) {
    const std::vector<double> some(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(v.size(), 3000)));
    constexpr int all = static_cast<int>(sizeof...(M));
    (expect_same_rows<L, double>(M + 1 == all ? v : some, std::make_integer_sequence<int, M + 1>{}), ...);
    (expect_same_rows<L, float>(M + 1 == all ? v : some, std::make_integer_sequence<int, M + 1>{}), ...);
}

template <const auto&... L>
void expect_same_rows_for(const std::vector<double>& v) {
    (expect_same_rows_for_every_count<L>(v, std::make_integer_sequence<int, data_count<L>>{}), ...);
}

TEST(FixedRow, ProductRowsMatchTheWalk) {
    const std::vector<double> v = all_values();
    namespace tecplot = korva::tecplot;
    namespace restart = korva::restart;
    namespace atlas = korva::atlas;
    namespace neutral = korva::neutral;
    expect_same_rows_for<seven_reals, korva::node_place, tecplot::node_row, tecplot::element_row,
                         restart::node_row>(v);
    expect_same_rows_for<atlas::node_row, atlas::quad_row, atlas::triangle_row, atlas::entity_number,
                         atlas::nodal_values, atlas::element_values, atlas::nodal_end, atlas::version_number,
                         atlas::size_row, atlas::step_row, atlas::title_text, atlas::grid_header,
                         atlas::analysis_name>(v);
    expect_same_rows_for<neutral::node_row, neutral::corner_row, neutral::property_head, neutral::block_marker,
                         neutral::block_id, neutral::set_title, neutral::float_row, neutral::double_row>(v);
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
            write_record<korva::neutral::float_row>(out, j, static_cast<float>(v[k]));
            write_record<korva::neutral::double_row>(out, j, v[k]);
        }
    });
    EXPECT_EQ(rows, list);
}

// A Tecplot node row written from its place, formatted once, and the
// step's values is the row of all seven values.
TEST(FixedRow, NodeRowFromItsPlace) {
    const std::vector<double> v = all_values();
    const auto whole = capture([&](auto& out) {
        for (std::size_t k = 0; k + 7 <= v.size(); k += 7)
            write_record<seven_reals>(out, v[k], v[k + 1], v[k + 2], v[k + 3], v[k + 4], v[k + 5], v[k + 6]);
    });
    const auto placed = capture([&](auto& out) {
        char place[26];
        for (std::size_t k = 0; k + 7 <= v.size(); k += 7) {
            korva::format_row<korva::node_place>(place, v[k], v[k + 1]);
            write_record<korva::tecplot::node_row>(out, std::string_view(place, sizeof place), v[k + 2], v[k + 3],
                                                   v[k + 4], v[k + 5], v[k + 6]);
        }
    });
    EXPECT_EQ(placed, whole);
}

TEST(FixedRow, WorkedRows) {
    EXPECT_EQ(capture([](auto& out) { write_record<seven_reals>(out, 1.5, -1.5, 0.0, 123456.0, 0.001, 1.0E-101, 9.99999999); }),
              crlf("  1.5000E+00, -1.5000E+00,  0.0000E+00,  1.2346E+05,  1.0000E-03,  1.0000-101,  1.0000E+01\n"));
    EXPECT_EQ(capture([](auto& out) { write_record<korva::atlas::nodal_values>(out, -0.0015, 2.0E-7); }),
              crlf("-.150000E-02 0.200000E-06\n"));
    EXPECT_EQ(capture([](auto& out) { write_record<korva::neutral::float_row>(out, 1, 3600.0f); }), crlf("           1 ,   3600.000    \n"));
    EXPECT_EQ(capture([](auto& out) { write_record<korva::neutral::double_row>(out, -1, 0.0); }),
              crlf("          -1 ,  0.000000000000000E+000\n"));
    EXPECT_EQ(capture([](auto& out) { write_record<quoted>(out, 42); }), crlf("it's   42|\n"));
    EXPECT_EQ(capture([](auto& out) { write_record<korva::tecplot::element_row>(out, 100000, -1, 7, 0); }),
              crlf("*****,   -1,    7,    0\n"));
}

}  // namespace
