// The opening shared by the products written through a TextStream.
#pragma once

#include <string>

#include "products/product.h"
#include "textio/text_stream.h"

namespace korva {

// Opens `path` under the request's rules. It is compared with the result
// file by descriptor once open, so that no rename between a check and the
// open can make the output the result file. Opening does not change an
// existing file; only the first record cuts it. A disk file's flushes are
// sent behind (TextStream::send_behind): a product settles it where the file
// must hold every step so far. The request's first output may be standard
// output instead.
TextStream open_text_output(const std::string& path, const OutputRequest& request);

}  // namespace korva
