// Places the analyses are asked about, as the command line and the users'
// tables name them: points `NAME=X,Y` and polylines `NAME=X1,Y1:X2,Y2:...`,
// or rows `name,x,y` of a CSV file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

struct Vertex {
    double x = 0.0;
    double y = 0.0;
};

struct NamedPoint {
    std::string name;
    Vertex at;
};

struct NamedPolyline {
    std::string name;
    std::vector<Vertex> vertices;  // two at least
};

// A finite decimal number, blanks around it allowed; nullopt otherwise.
std::optional<double> parse_number(std::string_view text);

// `NAME=X,Y`, or `X,Y` named by its text; throws Failure naming `option`.
NamedPoint parse_point(std::string_view text, std::string_view option);
// `NAME=X1,Y1:X2,Y2[:...]`; throws Failure naming `option`.
NamedPolyline parse_polyline(std::string_view text, std::string_view option);

// Rows `name,x,y`; a first row whose x and y are no numbers is a header.
// Throws Failure naming the file and the line of a bad row.
std::vector<NamedPoint> read_points_file(const std::string& path);
// The same rows, each a vertex: consecutive rows of one name make one
// polyline, in their order.
std::vector<NamedPolyline> read_polylines_file(const std::string& path);

}  // namespace korva
