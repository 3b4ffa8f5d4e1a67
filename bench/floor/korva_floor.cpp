// korva_floor: the floor an every-step conversion is measured against: the
// bare std::to_chars cost of the numbers one product formats, plus writing
// the same number of bytes through a 256 KiB buffer.
//   korva_floor TYPE RESULT_FILE PRODUCT_BYTES OUT_FILE
// TYPE: 1 restart, 2 Tecplot, 3 ATLAS, 4 neutral file. Prints the best of
// five runs in milliseconds for all steps (the steps are read beforehand).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/result_reader.h"
#include "model/mesh.h"
#include "model/step.h"

namespace {

// Measures the least time a conversion could take: it reads the mesh and all steps into memory,
// then formats the numbers of the chosen product through Sink and pads the output to the product's
// size. Reading is finished before the clock starts, so only number conversion, buffering and file
// writes are timed. The mesh stays in the global store, which step_numbers() reads beside the
// values kept for each step. The whole output is written five times and the shortest time is
// printed.
struct StepValues {
    std::int32_t istep;
    double time;
    std::vector<std::int32_t> ncode;
    std::vector<double> p, q, vxe, vye;
};

// Owns the descriptor and the buffer. The unique_ptr member and the declared destructor leave it
// neither copyable nor movable, so the descriptor is closed once.
class Sink {
public:
    explicit Sink(const char* path) : fd_(::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)), buf_(new char[kSize]) {}
    ~Sink() {
        flush();
        ::close(fd_);
    }
    // Guarantees 64 free bytes at the returned address, the limit the formatters give
    // std::to_chars. With 262,080 bytes used the last 64 still fit; one byte more flushes first.
    char* room() {
        if (used_ + 64 > kSize) flush();
        return buf_.get() + used_;
    }
    // Expects an end pointer into the space of the latest room() call, with no flush between,
    // because the length is measured from used_.
    void advance(char* end) {
        const auto n = static_cast<std::size_t>(end - (buf_.get() + used_));
        used_ += n;
        total_ += n;
    }
    // Works in pieces of at most 64 because room() promises no more: from 1000 to 1100 bytes it
    // adds 64, then 36 blanks. Output already at or past the target is left as it is.
    void pad_to(std::uint64_t bytes) {
        while (total_ < bytes) {
            char* at = room();
            const std::uint64_t n = std::min<std::uint64_t>(64, bytes - total_);
            std::fill(at, at + n, ' ');
            advance(at + n);
        }
    }
    void flush() {
        if (used_ > 0 && ::write(fd_, buf_.get(), used_) < 0) std::perror("write");
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = 256 * 1024;
    int fd_;
    std::unique_ptr<char[]> buf_;
    std::size_t used_ = 0;
    // Counts across flushes, unlike used_, so pad_to() can compare it with the size of the whole
    // product.
    std::uint64_t total_ = 0;
};

korva::Mesh store;
korva::Step step_read;

void sci(Sink& s, double v, int precision) {
    char* at = s.room();
    s.advance(std::to_chars(at, at + 64, v, std::chars_format::scientific, precision).ptr);
}
// Keeps single-precision values in the float conversion of std::to_chars instead of widening them
// to double.
void sci(Sink& s, float v, int precision) {
    char* at = s.room();
    s.advance(std::to_chars(at, at + 64, v, std::chars_format::scientific, precision).ptr);
}
void fix(Sink& s, double v) {
    char* at = s.room();
    s.advance(std::to_chars(at, at + 64, v, std::chars_format::fixed, 0).ptr);
}
void num(Sink& s, std::int32_t v) {
    char* at = s.room();
    s.advance(std::to_chars(at, at + 64, v).ptr);
}

// The numbers each product formats for one step, with the digit counts of
// their fields (E12.4: 5, E12.6: 6, G15.7: 7 or 8, G24.15: 15 or 16).
void step_numbers(Sink& s, int type, const StepValues& st, std::int32_t step_no) {
    const std::int32_t nn = store.NUMNP, ne = store.NUMEL;
    const auto& cells = store.elements.cells;
    // The precision counts digits after the point, one less than the significant digits: 4 turns
    // 12.5 into 1.2500e+01, five digits.
    switch (type) {
        case 1:
            num(s, st.istep);
            sci(s, st.time, 14);
            for (std::int32_t i = 0; i < nn; ++i) {
                num(s, i + 1);
                num(s, st.ncode[i]);
                sci(s, store.X[i], 4);
                sci(s, store.Y[i], 4);
                sci(s, st.p[i], 4);
                sci(s, st.q[i], 4);
            }
            break;
        case 2:
            sci(s, st.time, 4);
            num(s, nn);
            num(s, ne);
            // The remainder keeps the element index in range when there are more nodes than
            // elements: with 4000 elements, node index 4500 reads element 500. Without elements
            // both velocities are 0.
            for (std::int32_t i = 0; i < nn; ++i) {
                // Nodal velocities are of the size of the element velocities.
                const double vx = ne > 0 ? st.vxe[i % ne] : 0.0, vy = ne > 0 ? st.vye[i % ne] : 0.0;
                for (double v : {store.X[i], store.Y[i], st.p[i], st.p[i] + store.Y[i], vx, vy, vx + vy}) sci(s, v, 4);
            }
            // The table is stored by columns, MAXNODE apart, with the material in column 4;
            // elements whose material is not positive give no row.
            for (std::int32_t e = 0; e < ne; ++e)
                if (cells[4 * korva::MAXNODE + e] > 0)
                    for (int j = 0; j < 4; ++j) num(s, cells[j * korva::MAXNODE + e]);
            break;
        case 3:
            num(s, step_no);
            fix(s, st.time);
            for (std::int32_t i = 0; i < nn; ++i) {
                num(s, i + 1);
                sci(s, st.p[i], 5);
            }
            for (std::int32_t e = 0; e < ne; ++e) {
                num(s, e + 1);
                sci(s, st.vxe[e], 5);
                sci(s, st.vye[e], 5);
            }
            break;
        // Takes type 4 and also any other number, including the 0 that atoi returns for text.
        default:
            num(s, step_no);
            sci(s, static_cast<float>(st.time), 4);
            sci(s, static_cast<float>(st.time), 6);
            for (int vector = 0; vector < 9; ++vector) {
                num(s, step_no);
                for (int k = 0; k < 3; ++k) sci(s, 1.0f, 6);
                num(s, 1);
                num(s, 1);
                const bool nodal = vector < 6;
                const std::int32_t n = nodal ? nn : ne;
                for (std::int32_t j = 0; j < n; ++j) {
                    num(s, j + 1);
                    // Vectors 0 to 2 are nodal floats, 3 to 5 nodal doubles with 15 digits, and 6
                    // to 8 element floats.
                    if (vector >= 3 && vector < 6) {
                        sci(s, st.p[j] * 1e-3, 14);
                    } else {
                        sci(s, static_cast<float>(nodal ? st.p[j] : st.vxe[j]), 6);
                    }
                }
                num(s, -1);
            }
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: korva_floor TYPE RESULT_FILE PRODUCT_BYTES OUT_FILE\n");
        return 2;
    }
    const int type = std::atoi(argv[1]);
    const std::uint64_t bytes = std::strtoull(argv[3], nullptr, 10);
    korva::ResultReader reader(argv[2]);
    // The mesh has to come first: its node and element counts set how much of each step is copied
    // below.
    reader.read_mesh(store);
    std::vector<StepValues> steps;
    while (reader.read_group(step_read)) {
        const auto n = static_cast<std::size_t>(store.NUMNP), m = static_cast<std::size_t>(store.NUMEL);
        const korva::Step& g = step_read;
        steps.push_back({g.ISTEP, g.TIME, {g.NCODE.begin(), g.NCODE.begin() + n}, {g.P.begin(), g.P.begin() + n},
                         {g.Q.begin(), g.Q.begin() + n}, {g.VXE.begin(), g.VXE.begin() + m},
                         {g.VYE.begin(), g.VYE.begin() + m}});
    }
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        {
            // The sink lives in its own block so that its last flush and the close happen before
            // the elapsed time is taken.
            Sink sink(argv[4]);
            std::int32_t step_no = 0;
            for (const StepValues& st : steps) step_numbers(sink, type, st, ++step_no);
            sink.pad_to(bytes);
        }
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
        best = std::min(best, ms.count());
    }
    std::printf("%.3f\n", best);
    return 0;
}
