#include "products/text_output.h"

#include "base/failure.h"

namespace korva {

TextStream open_text_output(const std::string& path, const OutputRequest& request) {
    if (request.standard_output && path == request.files.front()) return open_standard_output();
    TextStream out = open_output(path, request.rules);
    if (out.identity() == request.source) {
        throw Failure("output file is the result file", out.name());
    }
    // A step is written while the next is formatted.
    out.send_behind();
    return out;
}

}  // namespace korva
