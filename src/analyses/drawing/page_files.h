// Where the pages go. A PDF takes every page in one file; a PNG or SVG
// picture is one page, so several steps become one file per step in a
// folder named after OUTPUT's stem beside it (run.png: run/run_000001.png,
// numbered in drawing order, like the VTK series). Every file is a
// ReplacedFile: written under a temporary name in its own folder and renamed
// when complete, so no half-written picture ever stands under an output's
// name. OUTPUT is locked from the start of the run, the step folder once it
// is drawn.
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analyses/drawing/page_format.h"
#include "base/failure.h"
#include "products/output_file.h"
#include "products/replaced_file.h"
#include "products/source_identity.h"
#include "products/step_folder.h"

namespace korva {

class PageFiles {
public:
    // Checks what stands at `output` (a folder or a special file is refused,
    // as is the result file; a link is followed) and locks it.
    PageFiles(const std::string& output, PageFormat format, SourceIdentity source);
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;
    ~PageFiles();

    // `pages` of `width` x `height`: one file, or the step folder. May be
    // called again once finished: the files are drawn anew.
    void begin(std::int64_t pages, std::int32_t width, std::int32_t height);
    // The context to draw the next page on.
    cairo_t* page();
    // The page drawn reaches its file.
    void end_page();
    void finish();
    // The file being written is given up (a stop): its temporary name is
    // removed; the files completed before it stay.
    void abandon();

    // PNG and SVG: a file holds one page.
    bool one_file_per_page() const { return format_ != PageFormat::Pdf; }
    std::string step_folder() const { return folder_ ? folder_->path() : std::string(); }
    // The folder the outputs go to ("" for the current one).
    std::string outputs_folder() const;

private:
    void open_file();
    void close_surface();
    void close_file();
    void check(cairo_status_t status) const;
    static cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length);

    ReplacedFile output_;
    PageFormat format_;
    SourceIdentity source_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int64_t written_ = 0;
    std::optional<StepFolder> folder_;
    std::optional<ReplacedFile> step_file_;  // in the folder
    ReplacedFile* target_ = &output_;        // the file being drawn
    OutputFile* file_ = nullptr;             // its version being written
    std::vector<unsigned char> png_row_;
    std::optional<Failure> write_failure_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace korva
