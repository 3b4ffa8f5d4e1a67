/*
 * Turns drawn pages into PDF, SVG or PNG output by handing out a Cairo context and storing what
 * was drawn on it. A caller runs begin, then page and end_page in turn, then finish. A PDF is one
 * surface and one file from begin to finish, an SVG gets a new surface and file in page, and a PNG
 * reuses one image surface that end_page encodes. Cairo's bytes pass through write_to into a
 * temporary file, which close_file renames to its final name; abandon removes one left incomplete.
 */
#include "analyses/picture/picture_files.h"

#include <cairo/cairo-pdf.h>
#include <cairo/cairo-svg.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "analyses/picture/png_encoding.h"
#include "textio/output_target.h"

namespace korva {

namespace fs = std::filesystem;

namespace {

// A link at the output's name is followed: the picture replaces what it
// names, and the link stays.
std::string followed(const std::string& output) {
    std::error_code error;
    if (!fs::is_symlink(output, error)) return output;
    // The rename in close_file would replace the link itself, so the path behind it is worked out
    // here.
    const fs::path target = fs::weakly_canonical(output, error);
    if (error) throw Failure("cannot open file", output, error.message());
    return target.string();
}

std::string_view extension_of(PictureFormat format) {
    return format == PictureFormat::Png ? ".png" : format == PictureFormat::Svg ? ".svg" : ".pdf";
}

// A bare name such as "a.png" has an empty parent; without the "." its temporary file would be put
// in the root folder.
std::string parent_of(const std::string& path) {
    const std::string parent = fs::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

}  // namespace

PictureFiles::PictureFiles(const std::string& output, PictureFormat format, SourceIdentity source)
    : output_(followed(output)), format_(format), source_(source) {
    // Both checks see the path after the link is followed, so a link that leads to the result file
    // is refused too.
    check_output_target(output_, OutputRules{.regular_files_only = true});
    if (is_source(output_, source_)) throw Failure("output file is the result file", output_);
}

PictureFiles::~PictureFiles() { abandon(); }

// Destroying a surface can still send bytes to write_to, so this comes before the unlink. Each
// exchange empties its member, which makes a second call harmless; a finished file has no
// temporary name left and stays.
void PictureFiles::abandon() {
    if (cr_ != nullptr) cairo_destroy(std::exchange(cr_, nullptr));
    if (surface_ != nullptr) cairo_surface_destroy(std::exchange(surface_, nullptr));
    if (!temporary_.empty()) ::unlink(std::exchange(temporary_, std::string()).c_str());
}

std::string PictureFiles::outputs_folder() const { return fs::path(output_).parent_path().string(); }

void PictureFiles::begin(std::int64_t pages, std::int32_t width, std::int32_t height) {
    // Begun again (a followed run draws after every step): the last
    // drawing's surface is done with.
    if (cr_ != nullptr) cairo_destroy(std::exchange(cr_, nullptr));
    if (surface_ != nullptr) cairo_surface_destroy(std::exchange(surface_, nullptr));
    written_ = 0;
    width_ = width;
    height_ = height;
    // The PDF's file is opened before its surface, which writes into it. An SVG gets no surface
    // here, hence the null test below.
    if (format_ == PictureFormat::Pdf) {
        open_file(output_);
        surface_ = cairo_pdf_surface_create_for_stream(write_to, this, width, height);
    } else if (format_ == PictureFormat::Png) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    if (surface_ != nullptr) {
        cr_ = cairo_create(surface_);
        check(cairo_status(cr_));
    }
    // Several pages as PNG or SVG go into a folder named after the output: "out/run.png" gives the
    // folder "out/run" and step names that start with "run_". Step files already there are removed
    // first.
    if (pages > 1 && format_ != PictureFormat::Pdf) {
        const fs::path path(output_);
        const std::string stem = path.stem().string();
        const std::string folder = (path.parent_path() / stem).string();
        folder_.emplace(folder, StepFolder::StepFiles{stem + "_", extension_of(format_)}, output_, source_);
        folder_->remove_step_files();
    }
}

cairo_t* PictureFiles::page() {
    if (format_ == PictureFormat::Svg) {
        ++written_;
        std::string path = output_;
        if (folder_) folder_->name_step_file(written_, path);
        open_file(path);
        surface_ = cairo_svg_surface_create_for_stream(write_to, this, width_, height_);
        cr_ = cairo_create(surface_);
        check(cairo_status(cr_));
        return cr_;
    }
    // The count names the step file, and for a PNG that happens in end_page.
    if (format_ == PictureFormat::Png) ++written_;
    return cr_;
}

void PictureFiles::end_page() {
    // A Cairo context keeps its first error, so one test here covers all the drawing on the page.
    check(cairo_status(cr_));
    if (format_ == PictureFormat::Pdf) {
        cairo_show_page(cr_);
        check(cairo_status(cr_));
        return;
    }
    if (format_ == PictureFormat::Svg) {
        close_surface();
        return;
    }
    std::string path = output_;
    if (folder_) folder_->name_step_file(written_, path);
    open_file(path);
    // If a write failed, check throws the failure kept by write_to; the status passed here serves
    // when none was kept.
    if (!encode_png(surface_, write_to, this, png_row_)) check(CAIRO_STATUS_WRITE_ERROR);
    close_file();
}

void PictureFiles::finish() {
    if (format_ == PictureFormat::Pdf && surface_ != nullptr) close_surface();
}

// A vector surface writes its last bytes when finished; then its file is
// complete.
void PictureFiles::close_surface() {
    cairo_destroy(std::exchange(cr_, nullptr));
    cairo_surface_finish(surface_);
    // The status must be read after the finish, which writes the last bytes, and before the
    // destroy, which ends the surface's life. It is checked once both members are null, so a throw
    // leaves nothing for abandon to destroy twice.
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(std::exchange(surface_, nullptr));
    check(status);
    close_file();
}

// The file takes a temporary name beside `final_path` until it is complete.
void PictureFiles::open_file(const std::string& final_path) {
    final_path_ = final_path;
    // "out/run.png" is written as "out/.run.png-XXXXXX": in the same folder, so that the rename
    // stays within one file system.
    temporary_ = parent_of(final_path) + "/." + fs::path(final_path).filename().string() + "-XXXXXX";
    file_ = OutputFile::create_temporary(temporary_, final_path_);
}

void PictureFiles::close_file() {
    file_.close();
    // If the rename fails, temporary_ keeps its name and abandon can still remove the file.
    if (::rename(temporary_.c_str(), final_path_.c_str()) != 0) {
        throw Failure("cannot open file", final_path_, std::strerror(errno));
    }
    temporary_.clear();
}

void PictureFiles::check(cairo_status_t status) const {
    // The kept failure goes first, as Cairo's status would say no more than that a write failed.
    if (write_failure_) throw *write_failure_;
    if (status != CAIRO_STATUS_SUCCESS) throw Failure("cannot draw the picture", final_path_, cairo_status_to_string(status));
}

// Cairo's stream: a failed write is kept and thrown once Cairo returns.
cairo_status_t PictureFiles::write_to(void* closure, const unsigned char* data, unsigned int length) {
    auto* files = static_cast<PictureFiles*>(closure);
    try {
        files->file_.write(reinterpret_cast<const char*>(data), length);
    } catch (const Failure& failure) {
        // An exception must not unwind through Cairo's C code.
        files->write_failure_ = failure;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace korva
