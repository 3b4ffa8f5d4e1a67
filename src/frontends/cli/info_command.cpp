#include "frontends/cli/info_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "base/descriptor.h"
#include "base/failure.h"
#include "base/plain_number.h"
#include "base/scratch_file.h"
#include "base/write_all.h"
#include "frontends/cli/file_survey.h"
#include "frontends/cli/json_text.h"
#include "frontends/cli/step_numbers.h"
#include "frontends/exit_status.h"

namespace korva::cli {

namespace {

// A long list of steps on a terminal: the first and the last few.
constexpr std::size_t kShortListHead = 10;
constexpr std::size_t kShortListTail = 5;

// Text is gathered up to this much before it is written: few system calls,
// and memory that stays flat however many steps the file holds.
constexpr std::size_t kChunk = std::size_t{64} << 10;

// ---- Where the text goes ----------------------------------------------------

// Standard output, written a chunk at a time.
class Output {
public:
    void add(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= kChunk) flush();
    }
    void flush() {
        if (const int error = write_all(1, buffer_); error != 0) {
            throw Failure("error during write", "standard output", std::strerror(error));
        }
        buffer_.clear();
    }

private:
    std::string buffer_;
};

// Text that must wait until the whole file is read: the first chunk in
// memory, the rest in a temporary file.
class Spool {
public:
    Spool() = default;
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void add(std::string_view text) {
        held_ += text;
        if (held_.size() >= kChunk) spill();
    }
    void copy_to(Output& out);

private:
    void spill();

    Descriptor fd_;
    std::string held_;
};

void Spool::spill() {
    if (!fd_.is_open()) fd_ = open_scratch_file(temporary_folder());
    if (const int error = write_all(fd_.get(), held_); error != 0) {
        throw Failure("error during write", "temporary file", std::strerror(error));
    }
    held_.clear();
}

void Spool::copy_to(Output& out) {
    if (fd_.is_open()) {
        const auto chunk = std::make_unique<char[]>(kChunk);
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd_.get(), chunk.get(), kChunk, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw Failure("error during read", "temporary file", std::strerror(errno));
            if (n == 0) break;
            out.add({chunk.get(), static_cast<std::size_t>(n)});
            at += n;
        }
    }
    out.add(held_);
}

// ---- The text form ----------------------------------------------------------

std::string join(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (const std::int32_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::string range_text(const Range& r) {
    return r.empty() ? "none" : "min " + plain_number(r.min) + ", max " + plain_number(r.max);
}

std::string step_line(const StepEntry& s) {
    return "  step " + std::to_string(s.ISTEP) + "  TIME " + plain_number(s.TIME) + "\n";
}

// The lines of the steps, gathered while the file is read and written after
// the summary line, which needs the count and the last step.
class StepLines : public StepVisitor {
public:
    virtual void write_to(Output& out) = 0;

protected:
    ~StepLines() = default;
};

// Every line, spooled.
class FullList final : public StepLines {
public:
    void visit(const StepEntry& step) override { spool_.add(step_line(step)); }
    void write_to(Output& out) override { spool_.copy_to(out); }

private:
    Spool spool_;
};

// The first steps, and the last ones in a ring. The ring holds one more than
// the tail: a list of exactly head + tail + 1 steps is shown whole, since a
// "1 more" line would save nothing.
class ShortList final : public StepLines {
public:
    void visit(const StepEntry& step) override;
    void write_to(Output& out) override;

private:
    std::array<StepEntry, kShortListHead> head_{};
    std::array<StepEntry, kShortListTail + 1> ring_{};
    std::size_t count_ = 0;
};

void ShortList::visit(const StepEntry& step) {
    const std::size_t k = count_++;
    if (k < head_.size()) {
        head_[k] = step;
    } else {
        ring_[(k - head_.size()) % ring_.size()] = step;
    }
}

void ShortList::write_to(Output& out) {
    for (std::size_t k = 0; k < std::min(count_, head_.size()); ++k) out.add(step_line(head_[k]));
    std::size_t from = head_.size();
    if (count_ > head_.size() + ring_.size()) {
        out.add("  ... " + std::to_string(count_ - kShortListHead - kShortListTail) + " more ...\n");
        from = count_ - kShortListTail;
    }
    for (std::size_t k = from; k < count_; ++k) out.add(step_line(ring_[(k - head_.size()) % ring_.size()]));
}

std::string counted(std::int64_t n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string extent_text(const Extent& e) {
    if (e.empty()) return "none";
    return "x " + plain_number(e.low.x) + " to " + plain_number(e.high.x) + ", y " + plain_number(e.low.y) + " to " +
           plain_number(e.high.y);
}

// Where to place --at points and --line sections, in the file's lengths.
std::string extents_text(const FileSurvey& s) {
    std::string text = "node extent    " + extent_text(s.nodes) + " (lengths in the analysis' own units)\n";
    if (s.nodes_not_finite > 0) {
        text += "               " + counted(s.nodes_not_finite, "node") + " with a non-finite coordinate left out\n";
    }
    text += "flow region    " + extent_text(s.flow_region) + "\n";
    if (s.active_not_finite > 0) {
        text += "               " + std::to_string(s.active_not_finite) +
                " active with a corner at a non-finite coordinate (not part of the flow region)\n";
    }
    return text;
}

std::string mesh_text(const FileSurvey& s) {
    const std::int32_t elements = s.NUMEL > 0 ? s.NUMEL : 0;
    std::string text = "title          " + shown(s.title) + "\n";
    text += "nodes          " + std::to_string(s.NUMNP) + "\n";
    text += "elements       " + std::to_string(s.NUMEL) + " (" + std::to_string(s.active) + " active, " +
            std::to_string(elements - s.active) + " inactive; " + counted(s.triangles, "triangle") + ", " +
            counted(elements - s.triangles, "quadrilateral") + ")\n";
    if (s.off_mesh > 0) {
        text += "               " + std::to_string(s.off_mesh) +
                " active with a corner outside the mesh (left out of the VTK grid)\n";
    }
    text += "materials      " + join(s.materials) + "\n";
    return text + extents_text(s);
}

std::string summary_line(const FileSurvey& s) {
    std::string text = "step groups    " + std::to_string(s.step_groups);
    if (s.step_groups > 0) {
        text += ": steps " + std::to_string(s.first_step.ISTEP) + " to " + std::to_string(s.last_step.ISTEP) +
                ", " + time_span(s.first_step.TIME, s.last_step.TIME);
    }
    return text + "\n";
}

std::string end_text(const FileSurvey& s) {
    std::string text = "end            " + (s.complete ? std::string("complete") : *s.problem) + "\n";
    text += "pressure head  " + range_text(s.pressure_head) + "\n";
    return text + "total head     " + range_text(s.total_head) + "\n";
}

void write_text(Surveyor& surveyor, StepLines& lines, Output& out) {
    surveyor.read_steps(lines);
    const FileSurvey& s = surveyor.survey();
    out.add(mesh_text(s));
    out.add(summary_line(s));
    lines.write_to(out);
    out.add(end_text(s));
}

// ---- The JSON form ----------------------------------------------------------

// Each step written as it is read: the JSON object names the steps before
// anything that needs the whole file.
class JsonSteps final : public StepVisitor {
public:
    explicit JsonSteps(Output& out) : out_(out) {}
    void visit(const StepEntry& step) override {
        out_.add(first_ ? "" : ", ");
        out_.add("{\"step\": " + std::to_string(step.ISTEP) + ", \"time\": " + json_number(step.TIME) + "}");
        first_ = false;
    }

private:
    Output& out_;
    bool first_ = true;
};

std::string json_range(const Range& r) {
    if (r.empty()) return "null";
    return "{\"min\": " + json_number(r.min) + ", \"max\": " + json_number(r.max) + "}";
}

std::string json_extent(const Extent& e) {
    if (e.empty()) return "null";
    return "{\"x\": " + json_range(e.x()) + ", \"y\": " + json_range(e.y()) + "}";
}

std::string json_head(const FileSurvey& s) {
    std::string text = "{\"title\": " + json_string(s.title);
    text += ", \"nodes\": " + std::to_string(s.NUMNP);
    text += ", \"elements\": " + std::to_string(s.NUMEL);
    text += ", \"active_elements\": " + std::to_string(s.active);
    text += ", \"active_elements_outside_mesh\": " + std::to_string(s.off_mesh);
    text += ", \"triangles\": " + std::to_string(s.triangles);
    text += ", \"materials\": [" + join(s.materials) + "]";
    text += ", \"node_extent\": " + json_extent(s.nodes);
    text += ", \"nodes_not_finite\": " + std::to_string(s.nodes_not_finite);
    text += ", \"flow_region_extent\": " + json_extent(s.flow_region);
    text += ", \"active_elements_not_finite\": " + std::to_string(s.active_not_finite);
    return text + ", \"steps\": [";
}

std::string json_tail(const FileSurvey& s) {
    std::string text = "], \"complete\": " + std::string(s.complete ? "true" : "false");
    text += ", \"problem\": " + (s.problem ? json_string(*s.problem) : std::string("null"));
    text += ", \"pressure_head\": " + json_range(s.pressure_head);
    text += ", \"total_head\": " + json_range(s.total_head);
    return text + "}\n";
}

void write_json(Surveyor& surveyor, Output& out) {
    out.add(json_head(surveyor.survey()));
    JsonSteps steps(out);
    surveyor.read_steps(steps);
    out.add(json_tail(surveyor.survey()));
}

void write_info(Surveyor& surveyor, bool json, Output& out) {
    if (json) return write_json(surveyor, out);
    if (::isatty(1) == 1) {
        ShortList lines;
        return write_text(surveyor, lines, out);
    }
    FullList lines;
    write_text(surveyor, lines, out);
}

}  // namespace

int run_info(const std::string& result, bool json) {
    // The mesh part is read before a byte is written: a file that fails there
    // leaves standard output empty.
    Surveyor surveyor(result);
    Output out;
    write_info(surveyor, json, out);
    out.flush();
    return surveyor.survey().complete ? kSuccess : kCutResultFile;
}

}  // namespace korva::cli
