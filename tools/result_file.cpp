/*
 * Builds a grid model with smooth computed results and encodes it as binary records, each framed
 * by its length before and after. Values collect in the writer's payload until a record call
 * frames them and moves them to the finished bytes. The mesh is encoded first and the steps follow
 * in order; step records carry no counts, so their sizes must match the mesh. A caller can encode
 * everything into one string or give each step its own writer to save memory.
 */
#include "result_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace korva::fixture {

namespace {

// Shifting puts the low byte first on any machine: 300 in 4 bytes becomes 2C 01 00 00.
void append_le(std::string& out, std::uint64_t bits, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
}

}  // namespace

RecordWriter& RecordWriter::i32(std::int32_t v) {
    append_le(payload_, static_cast<std::uint32_t>(v), 4);
    return *this;
}

RecordWriter& RecordWriter::f64(double v) {
    append_le(payload_, std::bit_cast<std::uint64_t>(v), 8);
    return *this;
}

RecordWriter& RecordWriter::text(std::string_view s) {
    payload_.append(s);
    return *this;
}

// The length covers the payload only, not the 8 bytes of the two lengths, and must fit 32 signed
// bits.
void RecordWriter::record() {
    const auto n = static_cast<std::int32_t>(payload_.size());
    record_with_lengths(n, n);
}

// The lengths are written as given and not checked against the payload, so a caller can build a
// record whose frame does not match. Clearing the payload starts the next record empty.
void RecordWriter::record_with_lengths(std::int32_t leading, std::int32_t trailing) {
    raw_i32(leading);
    bytes_ += payload_;
    raw_i32(trailing);
    payload_.clear();
}

// Goes straight to the finished bytes, ahead of any values still waiting for their record call.
void RecordWriter::raw(std::string_view bytes) { bytes_.append(bytes); }

void RecordWriter::raw_i32(std::int32_t v) { append_le(bytes_, static_cast<std::uint32_t>(v), 4); }

void encode_mesh(RecordWriter& w, const Model& model) {
    std::string title = model.title;
    // Pads a short title with blanks and cuts a long one, so the first record is 80 bytes either
    // way.
    title.resize(80, ' ');
    w.text(title).record();
    w.i32(static_cast<std::int32_t>(model.coords.size())).record();
    for (const auto& [x, y] : model.coords) w.f64(x).f64(y);
    w.record();
    w.i32(static_cast<std::int32_t>(model.elements.size())).record();
    // Each element takes 36 bytes, five integers and two doubles. Without elements the record is
    // still written, as two zero lengths.
    for (const Element& e : model.elements) w.i32(e.n1).i32(e.n2).i32(e.n3).i32(e.n4).i32(e.mat).f64(e.extra1).f64(e.extra2);
    w.record();
}

// Three records: 12 bytes for number and time, then 20 for each node, then 16 for each velocity.
void encode_step(RecordWriter& w, const Step& step) {
    w.i32(step.istep).f64(step.time).record();
    for (const NodalResult& n : step.nodes) w.i32(n.ncode).f64(n.p).f64(n.q);
    w.record();
    for (const auto& [vx, vy] : step.velocity) w.f64(vx).f64(vy);
    w.record();
}

std::string encode(const Model& model, const std::vector<Step>& steps) {
    RecordWriter w;
    encode_mesh(w, model);
    for (const Step& s : steps) encode_step(w, s);
    return w.take();
}

void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

Model make_grid(int nodes, int elements) {
    Model m;
    m.title = "SEEPAGE THROUGH A RECTANGULAR GRID  (generated)";
    nodes = std::max(nodes, 4);
    // Twice as wide as high: columns nx, full rows, last row possibly partial.
    const int nx = std::max(2, static_cast<int>(std::lround(std::sqrt(2.0 * nodes))));
    // Nodes run along each row from the bottom. 300 nodes give nx = 24, so k = 24 starts the
    // second row at (0, 0.25).
    for (int k = 0; k < nodes; ++k) {
        const int col = k % nx, row = k / nx;
        m.coords.emplace_back(0.5 * col, 0.25 * row);
    }
    // Rounded up to count a partial row: 300 nodes in 24 columns give 13 rows, the last with 12
    // nodes.
    const int rows = (nodes + nx - 1) / nx;
    // Quads whose four corners exist, row by row.
    std::vector<Element> quads;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int col = 0; col + 1 < nx; ++col) {
            // Node numbers start at 1 and go round the cell; with 24 columns the first quad is 1,
            // 2, 26, 25.
            const int a = row * nx + col + 1, b = a + 1, c = b + nx, d = a + nx;
            // c is the highest of the four numbers, so this one test covers all corners.
            if (c > nodes) continue;
            // The material rises from 1 to 3 with height: of 12 rows of cells, each four share
            // one.
            quads.push_back({a, b, c, d, 1 + row * 3 / std::max(1, rows - 1)});
        }
    }
    // Split the first quads into two triangles until the element count is met.
    const int quad_count = static_cast<int>(quads.size());
    // Each split adds one element. 300 nodes give 264 quads, so 280 elements need 16 splits: 32
    // triangles and 248 quads.
    const int splits = std::clamp(elements - quad_count, 0, quad_count);
    for (int q = 0; q < quad_count && static_cast<int>(m.elements.size()) < elements; ++q) {
        const Element& e = quads[static_cast<std::size_t>(q)];
        if (q < splits) {
            // A triangle repeats its third node as the fourth; the two halves share the diagonal
            // from n1 to n3.
            m.elements.push_back({e.n1, e.n2, e.n3, e.n3, e.mat});
            if (static_cast<int>(m.elements.size()) < elements) m.elements.push_back({e.n1, e.n3, e.n4, e.n4, e.mat});
        } else {
            m.elements.push_back(e);
        }
    }
    // A few inactive elements, excavated (0) or not yet built (-1).
    for (std::size_t k = 0; k < m.elements.size(); ++k) {
        if (k % 17 == 5) m.elements[k].mat = 0;
        // Comes second, so -1 wins where both patterns meet, first at k = 379.
        if (k % 23 == 11) m.elements[k].mat = -1;
        m.elements[k].extra1 = 1.0e-6 * static_cast<double>(k);
        m.elements[k].extra2 = 0.3;
    }
    return m;
}

Step make_step(const Model& model, std::int32_t istep, double time) {
    Step s;
    s.istep = istep;
    s.time = time;
    const double phase = 0.05 * istep;
    for (const auto& [x, y] : model.coords) {
        const double head = 12.0 - 0.4 * x + 0.8 * std::sin(0.3 * x + phase);
        // Rows are 0.25 apart, so y < 0.1 picks out the bottom row alone.
        s.nodes.push_back({y < 0.1 ? 1 : 0, head - y, 1.0e-4 * std::cos(0.2 * x - phase) * (1.0 + y)});
    }
    for (std::size_t e = 0; e < model.elements.size(); ++e) {
        const double t = static_cast<double>(e) / static_cast<double>(std::max<std::size_t>(1, model.elements.size()));
        // Inactive elements get a velocity too, which keeps one pair for each element of the mesh.
        s.velocity.emplace_back(1.0e-5 * (1.0 + std::sin(6.0 * t + phase)), -2.5e-6 * std::cos(4.0 * t - phase));
    }
    return s;
}

}  // namespace korva::fixture
