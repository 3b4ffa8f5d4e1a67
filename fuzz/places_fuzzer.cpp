// The texts the analyses take from their users: CSV tables of points and
// polylines (as files), points and polylines on the command line, probe
// field lists and plain numbers. The first byte picks the parser, the rest
// is its text. Every parser either refuses the text with a Failure or gives
// what its rules promise: finite coordinates, polylines of two vertices at
// least, rows in the order of their lines, names never blank, and the names
// it makes for places given without one free of commas, quotes and blanks.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analyses/common/csv_input.h"
#include "analyses/common/named_places.h"
#include "analyses/probe/probe_fields.h"
#include "base/failure.h"
#include "base/number_text.h"
#include "memory_file.h"

namespace {

int table_fd = -1;

void check(bool ok) {
    if (!ok) std::abort();
}

void check_vertex(const korva::Vertex& v) { check(std::isfinite(v.x) && std::isfinite(v.y)); }

void check_name(const std::string& name) { check(name.find_first_not_of(" \t") != std::string::npos); }

// Given without `NAME=`: a made name, which a CSV header takes unquoted.
void check_made_name(std::string_view text, const std::string& name) {
    if (text.find('=') == std::string_view::npos) check(name.find_first_of(",\" \t\r\n") == std::string::npos);
}

void check_point(std::string_view text, const korva::NamedPoint& point) {
    check_vertex(point.at);
    check_name(point.name);
    check_made_name(text, point.name);
}

void check_polyline(const korva::NamedPolyline& line) {
    check(line.vertices.size() >= 2);
    check_name(line.name);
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
        for (const korva::NamedPoint& p : korva::read_points_file(path)) {
            check_vertex(p.at);
            check_name(p.name);
        }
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
            case 2: check_point(text, korva::parse_point(text, "--at")); break;
            case 3: {
                const korva::NamedPolyline line = korva::parse_polyline(text, "--line");
                check_polyline(line);
                check_made_name(text, line.name);
                break;
            }
            case 4: check(!korva::parse_probe_fields(text).empty()); break;
            default:
                if (const auto number = korva::read_real_number(text)) check(std::isfinite(*number));
                break;
        }
    } catch (const korva::Failure&) {
        // Refused, as bad input should be.
    }
    return 0;
}
