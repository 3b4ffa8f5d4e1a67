// The texts the analyses take from their users: CSV tables of points and
// polylines (as files), points and polylines on the command line, probe
// field lists and plain numbers. The first byte picks the parser, the rest
// is its text. Every parser either refuses the text with a Failure or gives
// what its rules promise: finite coordinates, polylines of two vertices at
// least, rows in the order of their lines.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analyses/common/csv_input.h"
#include "analyses/common/named_places.h"
#include "analyses/probe/probe_fields.h"
#include "base/failure.h"
#include "memory_file.h"

namespace {

int table_fd = -1;

void check(bool ok) {
    if (!ok) std::abort();
}

void check_vertex(const korva::Vertex& v) { check(std::isfinite(v.x) && std::isfinite(v.y)); }

void check_polyline(const korva::NamedPolyline& line) {
    check(line.vertices.size() >= 2);
    for (const korva::Vertex& v : line.vertices) check_vertex(v);
}

void check_rows(std::string_view text) {
    std::int64_t line = 0;
    for (const korva::CsvRow& row : korva::parse_csv(text, "fuzz.csv")) {
        check(row.line > line);
        line = row.line;
    }
}

void check_table_files(std::string_view text) {
    korva::fuzz::refill(table_fd, text.data(), text.size());
    const std::string path = "/proc/self/fd/" + std::to_string(table_fd);
    try {
        for (const korva::NamedPoint& p : korva::read_points_file(path)) check_vertex(p.at);
    } catch (const korva::Failure&) {
    }
    for (const korva::NamedPolyline& line : korva::read_polylines_file(path)) check_polyline(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (table_fd < 0) table_fd = korva::fuzz::make_memory_file("places");
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 6) {
            case 0: check_rows(text); break;
            case 1: check_table_files(text); break;
            case 2: check_vertex(korva::parse_point(text, "--at").at); break;
            case 3: check_polyline(korva::parse_polyline(text, "--line")); break;
            case 4: check(!korva::parse_probe_fields(text).empty()); break;
            default:
                if (const auto number = korva::parse_number(text)) check(std::isfinite(*number));
                break;
        }
    } catch (const korva::Failure&) {
        // Refused, as bad input should be.
    }
    return 0;
}
