// The whole conversion of an arbitrary result file, in process: the choice
// bytes pick the transfer type, head style and ISEL (convert_input.h), the
// rest is the result file. Any crash, leak, hang or undefined behaviour is a
// finding; a korva::Failure is the expected end of a damaged file. Every
// run works in a private folder below /tmp, removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "convert_input.h"
#include "driver/line_reader.h"
#include "driver/run.h"
#include "driver/store.h"
#include "memory_file.h"
#include "textio/failure.h"
#include "textio/text_stream.h"

namespace {

constexpr const char* kResult = "r.res";
constexpr const char* kOutput = "out";
constexpr const char* kProducts[] = {kOutput, "atlas.msh", "atlas.pst"};

// About 1 MB: static, as in the program.
korva::Store store;
static_assert(std::is_trivially_copyable_v<korva::Store>);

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
    const InScratch in_scratch;
    write_file(kResult, data + korva::fuzz::kChoiceBytes, size - korva::fuzz::kChoiceBytes);
    for (const char* p : kProducts) ::unlink(p);

    const std::string answers = korva::fuzz::answers_for(choices, kResult, kOutput);
    korva::fuzz::refill(answers_fd, answers.data(), answers.size());

    std::memset(static_cast<void*>(&store), 0, sizeof store);
    korva::LineReader input(answers_fd, "answers");
    try {
        const int status = korva::run(store, input, *console);
        // The answers always accept the data check.
        if (status != 0) std::abort();
    } catch (const korva::Failure&) {
        // A damaged result file ends in a failure report: expected.
    }
    return 0;
}
