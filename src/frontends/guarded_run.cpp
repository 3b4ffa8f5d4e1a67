#include "frontends/guarded_run.h"

#include <exception>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "base/program.h"
#include "base/write_all.h"
#include "frontends/exit_status.h"
#include "textio/text_stream.h"

namespace korva {

namespace {

// The output streams of the run are already destroyed, and flushed; what the
// console holds goes out before the report.
int report(std::string line, int error_fd) {
    try {
        console().flush();
    } catch (const std::exception&) {
    }
    line += '\n';
    write_all(error_fd, line);
    return kFailed;
}

}  // namespace

int run_guarded(const std::function<int()>& front_end, int error_fd) {
    try {
        return front_end();
    } catch (const Failure& failure) {
        return report(failure.what(), error_fd);
    } catch (const std::exception& error) {
        return report(program_line(std::string("internal error: ") + error.what()), error_fd);
    } catch (...) {
        return report(program_line("internal error"), error_fd);
    }
}

}  // namespace korva
