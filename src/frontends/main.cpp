// korvaconv: converts the binary result file of the seepage analysis into
// restart data, a Tecplot file, the ATLAS pair or a neutral file, led by a
// console dialogue.
//
// Exit status: 0 after the normal end; 1111 when the data check is refused
// (a POSIX shell sees 1111 mod 256 = 87); 2 after a failure report, which is
// one line "korvaconv: <failure>: <file> (<detail>)" on standard error.
#include <unistd.h>

#include <csignal>
#include <exception>
#include <cstring>
#include <string>
#include <string_view>

#include "frontends/dialogue/line_reader.h"
#include "frontends/dialogue/run.h"
#include "textio/failure.h"
#include "textio/text_stream.h"

namespace {

constexpr int kFailed = 2;

constexpr std::string_view kUsage =
    "usage: korvaconv\n"
    "  Converts a result file of the KORVA seepage analysis into restart data,\n"
    "  a Tecplot file, the ATLAS pair (atlas.msh, atlas.pst) or a neutral file.\n"
    "  Takes no arguments: every choice is asked at the console, and answers\n"
    "  can be piped in (korvaconv < answers.txt). The result file is typed or\n"
    "  taken from the 4th line of WORK.LST in the current directory.\n"
    "  Exit status: 0 normal end, 2 after a failure report,\n"
    "  1111 (seen as 87) when the data check is refused.\n"
    "  korvaconv --help     this text\n"
    "  korvaconv --version  the version\n";

constexpr std::string_view kVersion = "korvaconv 1.0.0\n";

void write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The output streams of the run are already destroyed, and flushed.
int report(std::string line) {
    try {
        korva::console().flush();
    } catch (const std::exception&) {
    }
    line += '\n';
    write_all(2, line);
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view arg = argv[1];
        if (argc == 2 && arg == "--help") return write_all(1, kUsage), 0;
        if (argc == 2 && arg == "--version") return write_all(1, kVersion), 0;
        write_all(2, kUsage);
        return kFailed;
    }
    // A closed standard output becomes a write failure, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        korva::LineReader input(0, "standard input");
        korva::DialogueAnswers answers;
        return korva::run(answers, input, korva::console());
    } catch (const korva::Failure& failure) {
        return report(failure.what());
    } catch (const std::exception& error) {
        // Not a failure of the input or the files: a fault of the program or
        // of the machine (memory). Reported the same way, never a silent end.
        return report(std::string("korvaconv: internal error: ") + error.what());
    } catch (...) {
        return report("korvaconv: internal error");
    }
}
