#include "base/descriptor.h"

#include <unistd.h>

namespace korva {

void Descriptor::reset(int fd) noexcept {
    // Retrying a close after EINTR could close a descriptor another thread
    // has just been given: Linux has released it whatever close returns.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd < 0 ? -1 : fd;
}

}  // namespace korva
