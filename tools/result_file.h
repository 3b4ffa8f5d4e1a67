// Writes result files of the analysis: length-framed little-endian records,
// the mesh part, then one group of three records per time step.
//
// Tests build small fixtures with Model/Step and encode(); hostile files are
// built record by record with RecordWriter. make_grid()/make_step() give the
// realistic meshes of the generator, the example and the benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korva::fixture {

struct Element {
    std::int32_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    std::int32_t mat = 1;
    double extra1 = 0.0, extra2 = 0.0;  // the two doubles the converter skips
};

struct NodalResult {
    std::int32_t ncode = 0;
    double p = 0.0;
    double q = 0.0;
};

struct Model {
    std::string title;  // padded with blanks (or cut) to 80 bytes
    std::vector<std::pair<double, double>> coords;
    std::vector<Element> elements;
};

struct Step {
    std::int32_t istep = 0;
    double time = 0.0;
    std::vector<NodalResult> nodes;                   // one per node
    std::vector<std::pair<double, double>> velocity;  // VXE, VYE per element
};

// Builds payloads value by value and frames them as records.
class RecordWriter {
public:
    RecordWriter& i32(std::int32_t v);
    RecordWriter& f64(double v);
    RecordWriter& text(std::string_view s);  // bytes as given
    // Frames the payload built so far: length, payload, length.
    void record();
    // Frames with explicit length words (hostile files).
    void record_with_lengths(std::int32_t leading, std::int32_t trailing);
    // Bytes outside any framing (stray bytes, cut records).
    void raw(std::string_view bytes);
    void raw_i32(std::int32_t v);

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string payload_;
    std::string bytes_;
};

void encode_mesh(RecordWriter& w, const Model& model);
void encode_step(RecordWriter& w, const Step& step);
std::string encode(const Model& model, const std::vector<Step>& steps);

// The file as given; throws std::runtime_error when it cannot be written.
void write_file(const std::string& path, std::string_view bytes);

// A structured grid of about `nodes` nodes and exactly `elements` elements
// (quads, and triangles stored with the fourth corner equal to the third;
// a few inactive elements with MAT 0 or -1; materials 1 to 3).
Model make_grid(int nodes, int elements);
// Smooth head and velocity fields that change with the step number.
Step make_step(const Model& model, std::int32_t istep, double time);

}  // namespace korva::fixture
