/*
 * Opens the outputs a ProductTarget names and wraps them in a sink that forwards each call to the
 * writer routines of its format. open_product chooses the sink by kind; its caller then writes the
 * mesh part once, writes the steps one by one and calls finish last, which closes the streams or
 * completes the series. State that must last from one step to the next, such as the row splitter,
 * the nodal velocities and the neutral counters, lives in the sink.
 */
#include "conversion/product_sink.h"

#include <optional>

#include "base/failure.h"
#include "model/averaging.h"
#include "products/atlas/atlas_writer.h"
#include "products/neutral/neutral_writer.h"
#include "products/restart/restart_writer.h"
#include "products/tecplot/tecplot_writer.h"
#include "products/vtu/vtu_series.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

namespace {

// Opened first and compared by descriptor, so that no rename between a check
// and the open can make the output the result file. Opening does not change
// an existing file; only the first record cuts it.
TextStream open_text_output(const std::string& path, const ProductTarget& target, const ResultReader& source) {
    TextStream out = open_output(path, target.rules);
    // Device and inode identify the file itself, so a link or another spelling of its path is
    // caught as well.
    if (out.refers_to(source.device(), source.inode())) throw Failure("output file is the result file", out.name());
    return out;
}

class RestartSink final : public ProductSink {
public:
    RestartSink(TextStream out, std::int32_t IHEAD) : out_(std::move(out)), IHEAD_(IHEAD) {
        // Attached to the member once the stream has been moved into place. The sink is held
        // through a unique_ptr, so the address of rows_ does not change afterwards.
        out_.format_rows_with(rows_);
    }
    // Nothing is written ahead of the steps; the step writer is given the mesh on each call.
    void write_mesh_part(const Mesh&) override {}
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        write_restart_step(out_, mesh, step, IHEAD_);
    }
    void finish() override { out_.close(); }

private:
    RowSplitter rows_;  // outlives the stream that points to it
    TextStream out_;
    std::int32_t IHEAD_;
};

class TecplotSink final : public ProductSink {
public:
    // The NodalVelocities object is allocated once here and lent to the writer at each step,
    // instead of being made anew for every one.
    explicit TecplotSink(TextStream out) : out_(std::move(out)), nodal_(std::make_unique<NodalVelocities>()) {
        out_.format_rows_with(rows_);
    }
    void write_mesh_part(const Mesh&) override {}
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        write_tecplot_step(out_, mesh, step, *nodal_);
    }
    void finish() override { out_.close(); }

private:
    RowSplitter rows_;
    TextStream out_;
    std::unique_ptr<NodalVelocities> nodal_;
};

// Splits its output over two files: the mesh goes to one before the steps, and each step goes to
// the other.
class AtlasSink final : public ProductSink {
public:
    AtlasSink(TextStream mesh_file, TextStream results_file)
        : mesh_file_(std::move(mesh_file)), results_file_(std::move(results_file)) {
        mesh_file_.format_rows_with(rows_);
        results_file_.format_rows_with(rows_);
    }
    void write_mesh_part(const Mesh& mesh) override { ATLMSH(mesh_file_, mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t NSTEP) override {
        // NSTEP counts groups in the result file, not steps written: if only groups 3 and 7 are
        // selected, ATLPST gets 3 and 7, not 1 and 2.
        ATLPST(results_file_, mesh, step, NSTEP);
    }
    void finish() override {
        mesh_file_.close();
        results_file_.close();
    }

private:
    // Shared by both streams, and declared before them so that it is destroyed after both.
    RowSplitter rows_;
    TextStream mesh_file_;
    TextStream results_file_;
};

class NeutralSink final : public ProductSink {
public:
    explicit NeutralSink(TextStream out) : out_(std::move(out)), nodal_(std::make_unique<NodalVelocities>()) {
        out_.format_rows_with(rows_);
    }
    void write_mesh_part(const Mesh& mesh) override {
        NEUMODEL(out_, mesh);
        NEUGROUP(out_, mesh, counters_);
    }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        NEUSTEP(out_, mesh, step, *nodal_, counters_);
    }
    void finish() override { out_.close(); }

private:
    RowSplitter rows_;
    TextStream out_;
    std::unique_ptr<NodalVelocities> nodal_;
    // Passed to NEUGROUP and then to every NEUSTEP, so its values carry over from the mesh part
    // into the steps. Each output needs its own.
    NeutralCounters counters_;
};

class VtuSink final : public ProductSink {
public:
    // The series takes a path rather than an open stream, so open_text_output is not used here;
    // the result file's device and inode are passed along instead.
    VtuSink(const std::string& pvd_path, const ResultReader& source)
        : series_(pvd_path, SourceIdentity{source.device(), source.inode()}),
          nodal_(std::make_unique<NodalVelocities>()) {}
    void write_mesh_part(const Mesh& mesh) override { series_.begin(mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        series_.write_step(mesh, step, *nodal_);
    }
    void finish() override { series_.finish(); }
    std::int64_t elements_left_out() const override { return series_.elements_left_out(); }
    std::string step_folder() const override { return series_.step_folder(); }

private:
    VtuSeries series_;
    std::unique_ptr<NodalVelocities> nodal_;
};

class NoProduct final : public ProductSink {
public:
    explicit NoProduct(TextStream out) : out_(std::move(out)) {}
    void write_mesh_part(const Mesh&) override {}
    void write_step(const Mesh&, const Step&, std::int32_t) override {}
    void finish() override { out_.close(); }

private:
    TextStream out_;
};

}  // namespace

std::unique_ptr<ProductSink> open_product(const ProductTarget& target, const ResultReader& source) {
    switch (target.kind) {
        case ProductKind::Restart:
            return std::make_unique<RestartSink>(open_text_output(target.path, target, source), target.IHEAD);
        case ProductKind::Tecplot:
            return std::make_unique<TecplotSink>(open_text_output(target.path, target, source));
        case ProductKind::Atlas: {
            // Both checked before either is opened: a refused results file
            // must not leave a new, empty mesh file behind.
            check_output_target(target.results_path, target.rules);
            // Opened in a statement of its own because the order in which function arguments are
            // evaluated is unspecified; this way the mesh file is opened before the results file.
            TextStream mesh_file = open_text_output(target.path, target, source);
            return std::make_unique<AtlasSink>(std::move(mesh_file),
                                               open_text_output(target.results_path, target, source));
        }
        case ProductKind::Neutral:
            return std::make_unique<NeutralSink>(open_text_output(target.path, target, source));
        case ProductKind::Vtu:
            return std::make_unique<VtuSink>(target.path, source);
        case ProductKind::None:
            break;
    }
    // Reached for None, and also for a kind outside the listed values, since the switch has no
    // default.
    return std::make_unique<NoProduct>(open_text_output(target.path, target, source));
}

}  // namespace korva
