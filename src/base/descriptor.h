// An open file descriptor closed by its holder on every way out of a scope,
// a thrown failure included.
//
// For descriptors whose close reports nothing worth knowing (files read, a
// scratch file, a lock's folder). An output whose close can lose a write
// closes it itself and checks the result.
#pragma once

#include <utility>

namespace korva {

class Descriptor {
public:
    Descriptor() = default;
    // Takes `fd` over; a negative one is held as none.
    explicit Descriptor(int fd) noexcept : fd_(fd < 0 ? -1 : fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const noexcept { return fd_; }
    bool is_open() const noexcept { return fd_ >= 0; }

    // Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Closes the descriptor held, if any, and holds `fd` instead.
    void reset(int fd = -1) noexcept;

private:
    int fd_ = -1;
};

}  // namespace korva
