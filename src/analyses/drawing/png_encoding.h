// PNG files of the image pages, written with libpng at a fast compression
// level: Cairo's own writer takes libpng's default, which spends several
// times as long for a file a fifth smaller.
#pragma once

#include <cairo/cairo.h>

#include <string>
#include <vector>

namespace korva {

// Sends the RGB24 image `surface` as PNG bytes to `write` (Cairo's stream
// signature); `row` is work space kept from page to page. Returns false
// when libpng or `write` failed.
bool encode_png(cairo_surface_t* surface, cairo_write_func_t write, void* closure, std::vector<unsigned char>& row);

}  // namespace korva
