// Places the analyses are asked about, as the command line and the users'
// tables name them: points `NAME=X,Y` and polylines `NAME=X1,Y1:X2,Y2:...`,
// or rows `name,x,y` of a CSV file.
//
// A name is never empty (nor blanks only), on the command line and in a
// table alike. A place given without a name (`X,Y`, `X1,Y1:X2,Y2`) is named
// after where it lies, in letters, digits and `-._` only, so that the
// column headers need no quotes: the point 120,5 is `x120_y5`, a line from
// 0,-2 to 30,8 (whatever lies between) `x0_y-2_to_x30_y8`. Two places of
// one name, whether given or made, are refused where they are gathered.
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

// The names of places given without one.
std::string point_name(Vertex at);
std::string polyline_name(const std::vector<Vertex>& vertices);

// `NAME=X,Y`, or `X,Y` named by point_name; throws Failure naming `option`.
NamedPoint parse_point(std::string_view text, std::string_view option);
// `NAME=X1,Y1:X2,Y2[:...]`, or the vertices alone named by polyline_name;
// throws Failure naming `option`.
NamedPolyline parse_polyline(std::string_view text, std::string_view option);

// Rows `name,x,y` (read_table_file's bounds). A first row is a header when
// neither its x nor its y is a number; any other row needs both. Throws
// Failure naming the file and the line of a bad row.
std::vector<NamedPoint> read_points_file(const std::string& path);
// The same rows, each a vertex: consecutive rows of one name make one
// polyline, in their order.
std::vector<NamedPolyline> read_polylines_file(const std::string& path);

}  // namespace korva
