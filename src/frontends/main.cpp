// korvaconv: converts the binary result file of the seepage analysis into
// restart data, a Tecplot file, the ATLAS pair, a neutral file or a VTK time
// series. Without arguments it is the console dialogue; with arguments, the
// command line (`korvaconv convert`, `korvaconv info`).
//
// Exit status: 0 success; 2 after a failure report, which is one line
// "korvaconv: <failure>: <file> (<detail>)" on standard error, or a usage
// error; 3 no step matched (command line); 4 the result file ends inside a
// step group (command line); 130 or 143 when SIGINT or SIGTERM stopped a
// command-line conversion at a step boundary; 1111 when the data check is refused (a POSIX
// shell sees 1111 mod 256 = 87).
#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "frontends/cli/command_line.h"
#include "frontends/dialogue/line_reader.h"
#include "frontends/dialogue/run.h"
#include "frontends/exit_status.h"
#include "frontends/guarded_run.h"
#include "textio/text_stream.h"

namespace {

// A closed standard descriptor would be taken by the first output opened,
// and the console text or a failure report would land in the product.
void keep_standard_descriptors_open() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) std::_Exit(korva::kFailed);
    }
}

int dialogue() {
    korva::LineReader input(0, "standard input");
    korva::DialogueAnswers answers;
    return korva::run(answers, input, korva::console());
}

}  // namespace

int main(int argc, char** argv) {
    keep_standard_descriptors_open();
    // A closed standard output becomes a write failure, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    return korva::run_guarded([&] { return argc > 1 ? korva::cli::run_command_line(argc, argv) : dialogue(); });
}
