// The whole conversion of an arbitrary result file, in process: the choice
// bytes pick the transfer type, head style and ISEL (convert_input.h), the
// rest is the result file. Any crash, leak, hang or undefined behaviour is a
// finding; a korva::Failure is the expected end of a damaged file. Every
// run works in a private folder below /tmp, removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "convert_input.h"
#include "frontends/dialogue/line_reader.h"
#include "frontends/dialogue/run.h"
#include "memory_file.h"
#include "textio/failure.h"
#include "textio/text_stream.h"

namespace {

constexpr const char* kResult = "r.res";
constexpr const char* kOutput = "out";
constexpr const char* kProducts[] = {kOutput, "atlas.msh", "atlas.pst"};
constexpr std::int64_t kLargestFuzzedMaterial = 1000;


std::optional<korva::TextStream> console;
int answers_fd = -1;
std::string scratch;
int scratch_fd = -1;  // the private folder
int home_fd = -1;     // where libFuzzer keeps its corpus and findings

void remove_scratch() {
    if (scratch.empty()) return;
    for (const char* p : {kResult, kProducts[0], kProducts[1], kProducts[2]}) ::unlinkat(scratch_fd, p, 0);
    ::rmdir(scratch.c_str());
}

// Each run works in the private folder, so that its products land there;
// libFuzzer's own relative paths stay valid between runs.
struct InScratch {
    InScratch() {
        if (::fchdir(scratch_fd) != 0) std::abort();
    }
    ~InScratch() {
        if (::fchdir(home_fd) != 0) std::abort();
    }
};

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    korva::fuzz::write_whole(fd, data, size);
    ::close(fd);
}

// The largest MAT of the element record, read by the record framing; 0 when
// the file ends before it.
std::int64_t largest_material(const std::uint8_t* file, std::size_t size) {
    auto int_at = [&](std::size_t at) {
        std::uint32_t bits = 0;
        for (int k = 3; k >= 0; --k) bits = (bits << 8) | file[at + static_cast<std::size_t>(k)];
        return static_cast<std::int32_t>(bits);
    };
    std::size_t at = 0;
    std::int32_t numel = 0;
    for (int record = 1; record <= 5; ++record) {
        if (size - at < 4) return 0;
        const std::int32_t length = int_at(at);
        if (length < 0 || static_cast<std::size_t>(length) + 8 > size - at) return 0;
        const std::size_t payload = at + 4;
        if (record == 4 && length >= 4) numel = int_at(payload);
        if (record == 5) {
            const std::size_t stored = static_cast<std::size_t>(length) / 36;  // NODE(e,1..4), MAT, 2 doubles
            std::int64_t largest = 0;
            for (std::size_t e = 0; e < stored && static_cast<std::int64_t>(e) < numel; ++e) {
                largest = std::max<std::int64_t>(largest, int_at(payload + 36 * e + 16));
            }
            return largest;
        }
        at = payload + static_cast<std::size_t>(length) + 4;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/korva-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    scratch = folder;
    scratch_fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    home_fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scratch_fd < 0 || home_fd < 0) std::abort();
    std::atexit(remove_scratch);
    answers_fd = korva::fuzz::make_memory_file("answers");
    console.emplace(korva::open_output("/dev/null"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < korva::fuzz::kChoiceBytes) return -1;  // not worth keeping
    const korva::fuzz::Choices choices = korva::fuzz::decode_choices(data);
    // The neutral file writes 30 records per property 1..largest MAT: a MAT
    // in the thousands only repeats them, at a cost that would stall the
    // search. The limit itself (99999) is covered by the tests.
    if (choices.type == 4 &&
        largest_material(data + korva::fuzz::kChoiceBytes, size - korva::fuzz::kChoiceBytes) > kLargestFuzzedMaterial) {
        return -1;
    }
    const InScratch in_scratch;
    write_file(kResult, data + korva::fuzz::kChoiceBytes, size - korva::fuzz::kChoiceBytes);
    for (const char* p : kProducts) ::unlink(p);

    const std::string answers = korva::fuzz::answers_for(choices, kResult, kOutput);
    korva::fuzz::refill(answers_fd, answers.data(), answers.size());

    korva::LineReader input(answers_fd, "answers");
    korva::DialogueAnswers answers_record;
    try {
        const int status = korva::run(answers_record, input, *console);
        // The answers always accept the data check.
        if (status != 0) std::abort();
    } catch (const korva::Failure&) {
        // A damaged result file ends in a failure report: expected.
    }
    return 0;
}
