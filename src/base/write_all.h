// Bytes written outside a text stream: failure reports, progress lines,
// spooled text.
#pragma once

#include <string_view>

namespace korva {

// All of `bytes` to the descriptor, resumed after a signal: 0, or the errno
// of the write that failed. A short write is not an error; it is resumed.
int write_all(int fd, std::string_view bytes);

}  // namespace korva
