// Bytes written outside a text stream: failure reports, progress lines,
// spooled text; and a text stream's pieces, gathered into one call.
#pragma once

#include <sys/uio.h>

#include <span>
#include <string_view>

namespace korva {

// All of `bytes` to the descriptor, resumed after a signal: 0, or the errno
// of the write that failed. A short write is not an error; it is resumed.
int write_all(int fd, std::string_view bytes);

// All of `pieces`, in order, with as few writev calls as the descriptor
// takes: after a short write the rest is sent from where it stopped. The
// same result as write_all; `pieces` is used up (its entries are changed).
int write_all(int fd, std::span<iovec> pieces);

}  // namespace korva
