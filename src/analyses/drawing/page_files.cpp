/*
 * Draws pages with Cairo and streams their bytes into replaced files. The order of calls is begin,
 * then page and end_page for each page, then finish. A PDF keeps one surface and one open file
 * from begin to finish; PNG keeps one image surface but opens a file in end_page for each page;
 * SVG makes both anew for each page. Bytes pass through write_to, which stores a failure that
 * check throws later.
 */
#include "analyses/drawing/page_files.h"

#include <cairo/cairo-pdf.h>
#include <cairo/cairo-svg.h>

#include <filesystem>
#include <utility>

#include "analyses/drawing/png_encoding.h"

namespace korva {

namespace fs = std::filesystem;

namespace {

std::string_view extension_of(PageFormat format) {
    return format == PageFormat::Png ? ".png" : format == PageFormat::Svg ? ".svg" : ".pdf";
}

}  // namespace

PageFiles::PageFiles(const std::string& output, PageFormat format, SourceIdentity source)
    : output_(output, source), format_(format), source_(source) {}

PageFiles::~PageFiles() { abandon(); }

void PageFiles::abandon() {
    // The context goes first, as it holds a reference to the surface. Destroying an unfinished PDF
    // or SVG surface finishes it, which can still call write_to, so file_ and the step file are
    // let go only afterwards.
    if (cr_ != nullptr) cairo_destroy(std::exchange(cr_, nullptr));
    if (surface_ != nullptr) cairo_surface_destroy(std::exchange(surface_, nullptr));
    file_ = nullptr;
    step_file_.reset();
    output_.discard();
}

std::string PageFiles::outputs_folder() const { return fs::path(output_.path()).parent_path().string(); }

void PageFiles::begin(std::int64_t pages, std::int32_t width, std::int32_t height) {
    // Begun again (a followed run draws after every step): the last
    // drawing's surface is done with.
    if (cr_ != nullptr) cairo_destroy(std::exchange(cr_, nullptr));
    if (surface_ != nullptr) cairo_surface_destroy(std::exchange(surface_, nullptr));
    written_ = 0;
    width_ = width;
    height_ = height;
    if (pages > 1 && format_ != PageFormat::Pdf) {
        const fs::path path(output_.path());
        const std::string stem = path.stem().string();
        const std::string folder = (path.parent_path() / stem).string();
        const std::string_view extension = extension_of(format_);
        folder_.emplace(folder, StepFolder::StepFiles{StepFolder::file_prefix(stem, extension), extension},
                        output_.path(), source_);
        folder_->remove_step_files();
    }
    if (format_ == PageFormat::Pdf) {
        open_file();
        surface_ = cairo_pdf_surface_create_for_stream(write_to, this, width, height);
    } else if (format_ == PageFormat::Png) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    // An SVG has no surface yet at this point: page makes one for each picture.
    if (surface_ != nullptr) {
        cr_ = cairo_create(surface_);
        check(cairo_status(cr_));
    }
}

cairo_t* PageFiles::page() {
    if (format_ == PageFormat::Pdf) return cr_;
    // Counted before open_file, which names the step file by this number, so the first page is 1.
    // A PDF returned above and never counts.
    ++written_;
    if (format_ == PageFormat::Svg) {
        open_file();
        surface_ = cairo_svg_surface_create_for_stream(write_to, this, width_, height_);
        cr_ = cairo_create(surface_);
        check(cairo_status(cr_));
    }
    // A PNG page is handed over as the previous one left it, pixels and context settings alike, so
    // the caller has to paint the whole page.
    return cr_;
}

void PageFiles::end_page() {
    check(cairo_status(cr_));
    if (format_ == PageFormat::Pdf) {
        cairo_show_page(cr_);
        check(cairo_status(cr_));
        return;
    }
    if (format_ == PageFormat::Svg) {
        close_surface();
        return;
    }
    open_file();
    // If write_to stored a failure, check throws that one with its cause; the status given here
    // serves only when the encoder failed without one.
    if (!encode_png(surface_, write_to, this, png_row_)) check(CAIRO_STATUS_WRITE_ERROR);
    close_file();
}

void PageFiles::finish() {
    // PNG and SVG files were completed in end_page. A second call finds no surface and does
    // nothing.
    if (format_ == PageFormat::Pdf && surface_ != nullptr) close_surface();
}

// A vector surface writes its last bytes when finished; then its file is
// complete.
void PageFiles::close_surface() {
    cairo_destroy(std::exchange(cr_, nullptr));
    cairo_surface_finish(surface_);
    // Read after finish, which writes the trailing bytes, and before destroy, which may free the
    // surface. The check comes once both handles are released, so a throw leaks neither, and
    // before close_file, so a failed drawing is not committed.
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(std::exchange(surface_, nullptr));
    check(status);
    close_file();
}

// A new version of OUTPUT, or of the step folder's file for the page drawn.
void PageFiles::open_file() {
    if (folder_) {
        std::string path;
        folder_->name_step_file(written_, path);
        target_ = &step_file_.emplace(std::move(path), folder_->temporary_template());
    } else {
        target_ = &output_;
    }
    file_ = &target_->begin();
}

void PageFiles::close_file() {
    file_ = nullptr;
    // In a step folder target_ points into step_file_, so the commit must come before the reset.
    target_->commit();
    step_file_.reset();
}

void PageFiles::check(cairo_status_t status) const {
    // The stored failure goes first because it knows the cause, where Cairo reports only a write
    // error.
    if (write_failure_) throw *write_failure_;
    if (status != CAIRO_STATUS_SUCCESS) {
        throw Failure("cannot draw the picture", target_->path(), cairo_status_to_string(status));
    }
}

// Cairo's stream: a failed write is kept and thrown once Cairo returns.
cairo_status_t PageFiles::write_to(void* closure, const unsigned char* data, unsigned int length) {
    auto* files = static_cast<PageFiles*>(closure);
    // Cairo is a C library: an exception must not unwind through its frames, so a Failure becomes
    // a status here.
    try {
        if (files->file_ == nullptr) throw Failure("error during write", files->target_->path(), "no file open");
        files->file_->write(reinterpret_cast<const char*>(data), length);
    } catch (const Failure& failure) {
        files->write_failure_ = failure;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace korva
