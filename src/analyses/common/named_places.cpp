#include "analyses/common/named_places.h"

#include <charconv>
#include <cmath>

#include "analyses/common/csv_input.h"
#include "base/failure.h"

namespace korva {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<Vertex> parse_vertex(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = parse_number(text.substr(0, comma));
    const auto y = parse_number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vertex{*x, *y};
}

// "NAME=REST" splits at the first '='; without one, the whole text is REST.
std::pair<std::string, std::string_view> split_name(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {std::string(text), text};
    return {std::string(text.substr(0, equals)), text.substr(equals + 1)};
}

// The rows of a places table: name, x, y each.
std::vector<NamedPoint> read_vertex_rows(const std::string& path) {
    std::vector<NamedPoint> rows;
    bool first = true;
    for (const CsvRow& row : read_csv_file(path)) {
        const bool numbers = row.fields.size() == 3 && parse_number(row.fields[1]) && parse_number(row.fields[2]);
        if (!numbers && first && row.fields.size() == 3) {
            first = false;
            continue;  // the header
        }
        first = false;
        if (!numbers) {
            throw Failure("bad row of places", path, "line " + std::to_string(row.line) + ": name,x,y expected");
        }
        rows.push_back({row.fields[0], {*parse_number(row.fields[1]), *parse_number(row.fields[2])}});
    }
    return rows;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

NamedPoint parse_point(std::string_view text, std::string_view option) {
    auto [name, rest] = split_name(text);
    const auto at = parse_vertex(rest);
    if (!at || name.empty()) throw Failure("bad point", text, std::string(option) + " NAME=X,Y or X,Y");
    return {std::move(name), *at};
}

NamedPolyline parse_polyline(std::string_view text, std::string_view option) {
    const std::size_t equals = text.find('=');
    NamedPolyline line;
    bool complete = false;
    if (equals != std::string_view::npos && equals > 0) {
        line.name = std::string(text.substr(0, equals));
        for (std::string_view rest = text.substr(equals + 1);;) {
            const std::size_t colon = rest.find(':');
            const auto vertex = parse_vertex(rest.substr(0, colon));
            if (!vertex) break;
            complete = colon == std::string_view::npos;
            line.vertices.push_back(*vertex);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    if (complete && line.vertices.size() >= 2) return line;
    throw Failure("bad line", text, std::string(option) + " NAME=X1,Y1:X2,Y2[:X3,Y3...]");
}

std::vector<NamedPoint> read_points_file(const std::string& path) { return read_vertex_rows(path); }

std::vector<NamedPolyline> read_polylines_file(const std::string& path) {
    std::vector<NamedPolyline> lines;
    for (NamedPoint& row : read_vertex_rows(path)) {
        if (lines.empty() || lines.back().name != row.name) lines.push_back({std::move(row.name), {}});
        lines.back().vertices.push_back(row.at);
    }
    for (const NamedPolyline& line : lines) {
        if (line.vertices.size() < 2) throw Failure("line with one vertex", path, line.name);
    }
    return lines;
}

}  // namespace korva
