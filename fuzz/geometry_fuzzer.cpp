// The geometry of the analyses on arbitrary coordinates: a small mesh whose
// node coordinates are raw doubles from the input (NaN, infinities, huge,
// subnormal, all allowed), the element locator and the shape functions on
// points of the input, and the cutting of a line of the input.
//
// Input: byte 0 the node count (3..12), byte 1 the element count (1..8),
// then per element four node bytes and a material byte, then doubles (8
// bytes each, little-endian): the nodes' x and y, the points' x and y, the
// line's vertices. Missing bytes are zero.
//
// Findings: a crash, undefined behaviour (the sanitizer build includes
// float-cast-overflow), an exception other than korva::Failure, or a broken
// invariant: weights of a point found that are not finite or do not sum to
// one, a point found outside every element's box, a piece of a line or a
// discharge that is not finite for finite input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "analyses/flux/sections.h"
#include "analyses/probe/element_locator.h"
#include "analyses/probe/shape_functions.h"
#include "base/failure.h"
#include "model/element_shape.h"
#include "model/local_frame.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    double number() {
        std::uint8_t raw[8]{};
        for (std::uint8_t& b : raw) b = byte();
        double d;
        std::memcpy(&d, raw, sizeof d);
        return d;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "geometry_fuzzer: %s\n", what);
    std::abort();
}

bool finite(const korva::Mesh& mesh) {
    for (std::int32_t n = 0; n < mesh.NUMNP; ++n) {
        if (!std::isfinite(mesh.X[n]) || !std::isfinite(mesh.Y[n])) return false;
    }
    return true;
}

void read_mesh(Bytes& in, korva::Mesh& mesh) {
    mesh = {};
    mesh.NUMNP = 3 + in.byte() % 10;
    mesh.NUMEL = 1 + in.byte() % 8;
    for (std::int32_t e = 1; e <= mesh.NUMEL; ++e) {
        for (std::int32_t j = 1; j <= 4; ++j) {
            mesh.elements.cells[korva::ElementTable::at(e, j)] = 1 + in.byte() % mesh.NUMNP;
        }
        mesh.elements.cells[korva::ElementTable::at(e, 5)] = in.byte() % 4;  // MAT 0: inactive
    }
    for (std::int32_t n = 0; n < mesh.NUMNP; ++n) {
        mesh.X[n] = in.number();
        mesh.Y[n] = in.number();
    }
}

void check_point(const korva::ElementLocator& locator, double x, double y) {
    const auto found = locator.locate(x, y);
    (void)locator.nearest(x, y);
    if (!found) return;
    const korva::ElementShape& s = *found->element;
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.corners); ++i) {
        if (!std::isfinite(found->weights[i])) broken("a weight that is not finite");
        sum += found->weights[i];
    }
    if (std::abs(sum - 1.0) > 1e-6) broken("weights that do not sum to one");
    double x0 = s.x[0], x1 = s.x[0];
    for (std::size_t i = 1; i < static_cast<std::size_t>(s.corners); ++i) {
        x0 = std::min(x0, s.x[i]);
        x1 = std::max(x1, s.x[i]);
    }
    // The tolerance is relative to the element's size, its larger extent.
    const double reach = 1e-3 * korva::LocalFrame(s).half_size();
    if (x < x0 - reach || x > x1 + reach) broken("a point found outside its element's box");
}

void check_line(const korva::Mesh& mesh, const korva::Step& step, Bytes& in) {
    korva::NamedPolyline line{"fuzz", {}};
    for (int k = 0; k < 3; ++k) line.vertices.push_back({in.number(), in.number()});
    bool line_finite = true;
    for (const korva::Vertex& v : line.vertices) line_finite = line_finite && std::isfinite(v.x) && std::isfinite(v.y);
    if (!line_finite) return;  // the command line and the tables refuse them
    try {
        const std::vector<korva::Section> sections = korva::cut_sections(mesh, {line});
        for (const korva::SectionPiece& p : sections[0].pieces) {
            if (!std::isfinite(p.ax) || !std::isfinite(p.ay)) broken("a piece that is not finite");
        }
        const korva::Discharge d = korva::discharge(sections[0], step);
        if (std::isnan(d.signed_total) || std::isnan(d.absolute_total)) broken("a discharge that is not a number");
        if (!std::isfinite(sections[0].length) || std::isnan(sections[0].outside)) broken("a length that is not finite");
    } catch (const korva::Failure&) {
        // A line too long for a double: refused, as expected.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto mesh = std::make_unique<korva::Mesh>();
    static const auto step = std::make_unique<korva::Step>();
    Bytes in(data, size);
    read_mesh(in, *mesh);
    for (std::int32_t e = 0; e < mesh->NUMEL; ++e) {
        step->VXE[e] = 1.0 + e;
        step->VYE[e] = -2.0;
    }
    const korva::ElementLocator locator(*mesh);
    for (int k = 0; k < 4; ++k) {
        const double x = in.number(), y = in.number();
        check_point(locator, x, y);
        for (const korva::ElementShape& s : korva::flow_region(*mesh)) {
            if (const auto w = korva::shape_weights(s, x, y, korva::kRelativeTolerance)) {
                for (const double weight : *w) {
                    if (!std::isfinite(weight)) broken("shape weights that are not finite");
                }
            }
        }
    }
    // Elements with a corner not finite are no part of the flow region.
    if (!finite(*mesh) && korva::elements_not_finite(*mesh) == 0 && korva::flow_region(*mesh).size() > 0) {
        for (const korva::ElementShape& s : korva::flow_region(*mesh)) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(s.corners); ++i) {
                if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) broken("a corner not finite in the flow region");
            }
        }
    }
    check_line(*mesh, *step, in);
    return 0;
}
