/*
 * Turns option texts and table rows into named points and polylines. An option's text is split at
 * its '=' and then read as vertices, and a name is made from the coordinates only when there was
 * no '='. Both kinds of table go through read_vertex_rows, so they share one rule for headers,
 * names and numbers; polylines are then gathered from its points. The inner parsers answer nullopt
 * for bad text, and their callers turn that into a Failure that names the option.
 */
#include "analyses/common/named_places.h"


#include "analyses/common/csv_input.h"
#include "base/failure.h"
#include "base/number_text.h"
#include "base/plain_number.h"

namespace korva {

namespace {

bool is_blank(std::string_view name) { return without_blanks(name).empty(); }

std::optional<Vertex> parse_vertex(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = read_real_number(text.substr(0, comma));
    const auto y = read_real_number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vertex{*x, *y};
}

// "NAME=REST" splits at the first '='; without one there is no name.
std::pair<std::optional<std::string>, std::string_view> split_name(std::string_view text) {
    // Later '=' stay in the rest: "a=b=1,2" gives the name "a" and "b=1,2", which then fails as a
    // vertex. "=1,2" gives an empty name, not a missing one, so the callers refuse it instead of
    // making one up.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {std::nullopt, text};
    return {std::string(text.substr(0, equals)), text.substr(equals + 1)};
}

// `X1,Y1:X2,Y2[:...]`, two vertices at least; nullopt otherwise.
std::optional<std::vector<Vertex>> parse_vertices(std::string_view text) {
    std::vector<Vertex> vertices;
    for (;;) {
        const std::size_t colon = text.find(':');
        // Without a further colon, substr(0, npos) takes all that is left, so the last vertex is
        // read here too, before the break. A trailing colon, as in "0,0:1,1:", leaves an empty
        // text, which has no comma and fails.
        const auto vertex = parse_vertex(text.substr(0, colon));
        if (!vertex) return std::nullopt;
        vertices.push_back(*vertex);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (vertices.size() < 2) return std::nullopt;
    return vertices;
}

Failure bad_row(const std::string& path, const CsvRow& row, const std::string& why) {
    return Failure("bad row of places", path, "line " + std::to_string(row.line) + ": " + why);
}

double coordinate(const std::string& path, const CsvRow& row, std::size_t field) {
    const auto value = read_real_number(row.fields[field]);
    if (!value) {
        throw bad_row(path, row, std::string(field == 1 ? "x" : "y") + " is not a number: " + row.fields[field]);
    }
    return *value;
}

// The rows of a places table: name, x, y each.
std::vector<NamedPoint> read_vertex_rows(const std::string& path) {
    const std::string text = read_table_file(path);
    CsvReader reader(text, path);
    std::vector<NamedPoint> rows;
    bool first = true;
    // The step clause also runs after `continue`, so only the first row that is not blank can pass
    // as a header; a second header row is an error.
    for (CsvRow row; reader.next(row); first = false) {
        // The count is checked first because the lines below index fields 0 to 2 without looking.
        if (row.fields.size() != 3) throw bad_row(path, row, "name,x,y expected");
        // A header names its columns: a number in either is a row with a typo.
        if (first && !read_real_number(row.fields[1]) && !read_real_number(row.fields[2])) continue;
        if (is_blank(row.fields[0])) throw bad_row(path, row, "the name is empty");
        rows.push_back({row.fields[0], {coordinate(path, row, 1), coordinate(path, row, 2)}});
    }
    return rows;
}

}  // namespace

std::string point_name(Vertex at) {
    std::string name = "x";
    name.append(plain_number(at.x)).append("_y").append(plain_number(at.y));
    return name;
}

std::string polyline_name(const std::vector<Vertex>& vertices) {
    // Needs at least one vertex; parse_polyline passes two or more.
    return point_name(vertices.front()).append("_to_").append(point_name(vertices.back()));
}

NamedPoint parse_point(std::string_view text, std::string_view option) {
    const auto [name, rest] = split_name(text);
    const auto at = parse_vertex(rest);
    if (!at) throw Failure("bad point", text, std::string(option) + " NAME=X,Y or X,Y");
    if (name && is_blank(*name)) throw Failure("bad point", text, "the name is empty");
    return {name ? *name : point_name(*at), *at};
}

NamedPolyline parse_polyline(std::string_view text, std::string_view option) {
    const auto [name, rest] = split_name(text);
    auto vertices = parse_vertices(rest);
    if (!vertices) throw Failure("bad line", text, std::string(option) + " [NAME=]X1,Y1:X2,Y2[:X3,Y3...]");
    if (name && is_blank(*name)) throw Failure("bad line", text, "the name is empty");
    // Braced initializers run left to right, so the name is made from the vertices before they are
    // moved out.
    return {name ? *name : polyline_name(*vertices), std::move(*vertices)};
}

std::vector<NamedPoint> read_points_file(const std::string& path) { return read_vertex_rows(path); }

std::vector<NamedPolyline> read_polylines_file(const std::string& path) {
    std::vector<NamedPolyline> lines;
    for (NamedPoint& row : read_vertex_rows(path)) {
        // Only the last line is compared: rows named a, a, b, b, a, a make three polylines, two of
        // them called a. The name is moved out after the comparison, and row.at stays usable.
        if (lines.empty() || lines.back().name != row.name) lines.push_back({std::move(row.name), {}});
        lines.back().vertices.push_back(row.at);
    }
    // A line's vertex count is known only once all rows are gathered, so this check waits until
    // then.
    for (const NamedPolyline& line : lines) {
        if (line.vertices.size() < 2) throw Failure("line with one vertex", path, line.name);
    }
    return lines;
}

}  // namespace korva
