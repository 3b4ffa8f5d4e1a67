// korvaconv: converts the binary result file of the seepage analysis into
// restart data, a Tecplot file, the ATLAS pair, a neutral file or a VTK time
// series. Without arguments it is the console dialogue; with arguments, the
// command line (`korvaconv convert`, `korvaconv info`).
//
// Exit status: 0 success; 2 after a failure report, which is one line
// "korvaconv: <failure>: <file> (<detail>)" on standard error, or a usage
// error; 3 no step matched (command line); 4 the result file ends inside a
// step group (command line); 1111 when the data check is refused (a POSIX
// shell sees 1111 mod 256 = 87).
#include <unistd.h>

#include <csignal>
#include <exception>
#include <string>
#include <string_view>

#include "frontends/cli/command_line.h"
#include "frontends/exit_status.h"
#include "frontends/dialogue/line_reader.h"
#include "frontends/dialogue/run.h"
#include "textio/failure.h"
#include "textio/text_stream.h"

namespace {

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
    return korva::kFailed;
}

int dialogue() {
    korva::LineReader input(0, "standard input");
    korva::DialogueAnswers answers;
    return korva::run(answers, input, korva::console());
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard output becomes a write failure, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return argc > 1 ? korva::cli::run_command_line(argc, argv) : dialogue();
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
