#include "analyses/drawing/png_encoding.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace korva {

namespace {

struct Stream {
    cairo_write_func_t write;
    void* closure;
};

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
    if (stream->write(stream->closure, data, static_cast<unsigned int>(length)) != CAIRO_STATUS_SUCCESS) {
        png_error(png, "write failed");
    }
}

void flush_nothing(png_structp) {}

// libpng's own handlers print their message: the caller reports the
// failure in one line of its own, so these say nothing.
[[noreturn]] void fail_quietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void warn_quietly(png_structp, png_const_charp) {}

// Cairo's RGB24 pixel is a native 32-bit word 0x00RRGGBB.
void to_rgb(const unsigned char* pixels, int width, unsigned char* rgb) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t word;
        std::memcpy(&word, pixels + 4 * x, sizeof word);
        rgb[3 * x] = static_cast<unsigned char>(word >> 16);
        rgb[3 * x + 1] = static_cast<unsigned char>(word >> 8);
        rgb[3 * x + 2] = static_cast<unsigned char>(word);
    }
}

// libpng reports failures by longjmp: nothing here has a destructor to skip.
bool write_rows(png_structp png, png_infop info, cairo_surface_t* surface, unsigned char* row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 1 with the Sub filter: smooth fills and flat areas pack well
    // at a fraction of the default's time.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        to_rgb(data + static_cast<std::ptrdiff_t>(y) * stride, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool encode_png(cairo_surface_t* surface, cairo_write_func_t write, void* closure, std::vector<unsigned char>& row) {
    cairo_surface_flush(surface);
    row.resize(static_cast<std::size_t>(cairo_image_surface_get_width(surface)) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail_quietly, warn_quietly);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    Stream stream{write, closure};
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &stream, write_bytes, flush_nothing);
        written = write_rows(png, info, surface, row.data());
    }
    png_destroy_write_struct(&png, &info);
    return written;
}

}  // namespace korva
