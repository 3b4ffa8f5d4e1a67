/*
 * Keeps steps as records of one fixed size in a scratch file, so that record i starts at i times
 * that size and can be read back in any order. Storing and loading share one list of parts, which
 * keeps the layout the same both ways. The node and element counts given at construction fix the
 * size for good; the file itself does not hold them.
 */
#include "analyses/picture/step_stash.h"

#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "base/failure.h"
#include "base/scratch_file.h"

namespace korva {

namespace {

constexpr std::size_t kHeader = sizeof(std::int32_t) + sizeof(double);  // ISTEP, TIME

// The record: ISTEP, TIME, the field's values, P over the nodes, VXE and
// VYE over the elements. iovec takes no const: a stored step is only read.
std::array<iovec, 6> record_parts(const StepValues& step, std::size_t field_values, std::size_t nodes, std::size_t elements) {
    auto part = [](const void* at, std::size_t size) { return iovec{const_cast<void*>(at), size}; };
    // Loading writes through these same pointers, which is allowed because its target is not
    // const.
    return {part(&step.ISTEP, sizeof step.ISTEP),         part(&step.TIME, sizeof step.TIME),
            part(step.field.data(), field_values * sizeof(double)), part(step.P.data(), nodes * sizeof(double)),
            part(step.VXE.data(), elements * sizeof(double)), part(step.VYE.data(), elements * sizeof(double))};
}

void transfer(bool writing, int fd, std::array<iovec, 6>& parts, std::size_t size, off_t offset) {
    const int count = static_cast<int>(parts.size());
    const ssize_t done = writing ? ::pwritev(fd, parts.data(), count, offset) : ::preadv(fd, parts.data(), count, offset);
    // Whole records or a failure: the file is ours alone.
    if (done != static_cast<ssize_t>(size)) {
        throw Failure("error during write", "the steps kept for drawing", done < 0 ? std::strerror(errno) : "short transfer");
    }
}

}  // namespace

StepStash::StepStash(const std::string& folder, std::int32_t nodes, std::int32_t elements, bool field_per_element)
    : fd_(open_scratch_file(folder)),
      nodes_(static_cast<std::size_t>(entity_count(nodes))),
      elements_(static_cast<std::size_t>(entity_count(elements))),
      field_values_(field_per_element ? elements_ : nodes_) {}

// Must equal the sum of the parts' sizes, or every transfer fails. With 3 nodes, 1 element and a
// field per node: 12 + 8 * (3 + 3 + 2) = 76 bytes, so record 2 starts at 152.
std::size_t StepStash::record_size() const { return kHeader + sizeof(double) * (field_values_ + nodes_ + 2 * elements_); }

void StepStash::store(const StepValues& step) {
    std::array<iovec, 6> parts = record_parts(step, field_values_, nodes_, elements_);
    transfer(true, fd_.get(), parts, record_size(), static_cast<off_t>(record_size() * static_cast<std::size_t>(count_)));
    // Counted only once written whole: after a failure the count still covers complete records
    // alone.
    ++count_;
}

// An index at or past the count finds no whole record and throws. Array entries beyond the mesh's
// counts keep what they held.
void StepStash::load(std::int64_t index, StepValues& into) const {
    std::array<iovec, 6> parts = record_parts(into, field_values_, nodes_, elements_);
    transfer(false, fd_.get(), parts, record_size(), static_cast<off_t>(record_size() * static_cast<std::size_t>(index)));
}

}  // namespace korva
