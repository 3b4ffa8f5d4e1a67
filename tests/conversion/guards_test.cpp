// Faults the conversion core and the front ends guard against: inputs that
// could hang or destroy data, and failures that could end in silence or in a
// reported success.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "base/failure.h"
#include "conversion/conversion.h"
#include "conversion/product_registry.h"
#include "frontends/guarded_run.h"
#include "result_file.h"
#include "support/run_program.h"

namespace korva {
namespace {

using testing::ScratchDir;

// Serves both as the input to convert and as the bytes the input must still hold afterwards.
std::string small_result_file() {
    const fixture::Model model = fixture::make_grid(12, 6);
    return fixture::encode(model, {fixture::make_step(model, 1, 3600.0), fixture::make_step(model, 2, 7200.0)});
}

// A whole conversion to `output`; the failure line, or "" when it succeeded.
std::string failure_of_conversion(const std::string& result, const std::string& output) {
    // Only Failure becomes a line; another exception escapes and fails the test by itself.
    try {
        Conversion conversion(result);
        conversion.read_mesh();
        OutputRequest request;
        request.files = {output};
        conversion.open_outputs(*product_named("tecplot"), request);
        conversion.write_mesh_parts();
        conversion.convert_steps(StepSelection::every_group());
        // Kept inside the try, so that an error which shows only when the output is ended still
        // comes back as the failure line.
        conversion.finish();
        return "";
    } catch (const Failure& failure) {
        return failure.what();
    }
}

struct InputCase {
    const char* name;
    // Called once r.res stands in the folder, so a case may link to it, return it or ignore it.
    std::function<std::string(const ScratchDir&)> result_path;  // prepares the input
    std::string output;
    std::string expected;  // the failure line, "" for none; "<dir>" stands for the folder
};

TEST(Guards, InputsThatCouldHangOrDestroyData) {
    // /dev/full can be opened but refuses written bytes for lack of space, so the last case fails
    // during the write and not at the open.
    const InputCase cases[] = {
        {"a FIFO as the result file is refused before a byte is read",
         [](const ScratchDir& d) {
             // Opening a FIFO for reading blocks until a writer comes, and none does here: a
             // conversion that simply opened it would hang the test.
             const std::string path = (d.path() / "fifo.res").string();
             ::mkfifo(path.c_str(), 0600);
             return path;
         },
         "out.plt", "korvaconv: not a regular file: <dir>/fifo.res"},
        {"a device that never ends is refused", [](const ScratchDir&) { return std::string("/dev/zero"); }, "out.plt",
         "korvaconv: not a regular file: /dev/zero"},
        {"an output that is a hard link to the result file is refused",
         [](const ScratchDir& d) {
             // Both names lead to the same file, though their texts differ, so comparing paths
             // would not reveal it. Truncating link.plt for output would empty r.res.
             std::filesystem::create_hard_link(d.path() / "r.res", d.path() / "link.plt");
             return (d.path() / "r.res").string();
         },
         "link.plt", "korvaconv: output file is the result file: <dir>/link.plt"},
        {"a write that is lost ends in a failure, not a success",
         [](const ScratchDir& d) { return (d.path() / "r.res").string(); }, "/dev/full",
         "korvaconv: error during write: /dev/full (No space left on device)"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string bytes = small_result_file();
        dir.write("r.res", bytes);
        const std::string result = c.result_path(dir);
        // "link.plt" becomes a path in the scratch folder, while "/dev/full" is used as it stands.
        const std::string output = c.output.starts_with("/") ? c.output : (dir.path() / c.output).string();
        std::string expected = c.expected;
        // Replaces one mark, which is enough as no expected line holds two; 5 is the length of
        // "<dir>".
        if (const auto at = expected.find("<dir>"); at != std::string::npos) {
            expected.replace(at, 5, dir.path().string());
        }
        EXPECT_EQ(failure_of_conversion(result, output), expected);
        // Checked in each case, but it matters most for the hard link, where output written to the
        // other name would land in r.res.
        EXPECT_EQ(dir.read("r.res"), bytes) << "the result file is unchanged";
    }
}

// What run_guarded writes for a front end that throws; its exit status.
std::pair<std::string, int> guarded(const std::function<int()>& front_end) {
    ScratchDir dir;
    const std::string path = (dir.path() / "err").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The report goes to a descriptor on a plain file, so that the test can compare its exact
    // bytes, the newline included.
    const int status = run_guarded(front_end, fd);
    ::close(fd);
    return {dir.read("err"), status};
}

TEST(Guards, EveryExceptionIsReportedAsOneLine) {
    struct Case {
        const char* name;
        std::function<int()> front_end;
        std::string line;
        int status;
    };
    // The lambdas that only throw need the "-> int": their return type would otherwise be void,
    // which does not fit the function type. The thrown 7 is no std::exception and has no text to
    // add. The normal end returns 3, a value unlike 0 or 2, to show that the front end's own
    // status is passed through.
    const Case cases[] = {
        {"a failure", [] () -> int { throw Failure("error during read", "r.res", "mesh record 2"); },
         "korvaconv: error during read: r.res (mesh record 2)\n", 2},
        {"memory exhausted", [] () -> int { throw std::bad_alloc(); }, "korvaconv: internal error: std::bad_alloc\n", 2},
        {"a logic error", [] () -> int { throw std::logic_error("walk past the layout"); },
         "korvaconv: internal error: walk past the layout\n", 2},
        {"something else", [] () -> int { throw 7; }, "korvaconv: internal error\n", 2},
        {"a normal end", [] { return 3; }, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [line, status] = guarded(c.front_end);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(status, c.status);
    }
}

TEST(Guards, ControlCharactersOfNamesAndAnswersAreShownEscaped) {
    struct Case {
        std::string file, detail, line;
    };
    // Control bytes become \x and two uppercase hex digits: a carriage return is shown as \x0D,
    // and DEL as \x7F. Left raw, the escape sequence in the second name would colour a terminal's
    // text. Bytes from 0x80 up pass unchanged, which keeps multi-byte names whole. An empty detail
    // leaves out the parentheses.
    const Case cases[] = {
        {"plain.res", "", "korvaconv: file not found: plain.res"},
        {"\x1b[31mred.res", "", "korvaconv: file not found: \\x1B[31mred.res"},
        {"a\rb\n\x7f", "answer \"\x07\t2\"", "korvaconv: file not found: a\\x0Db\\x0A\\x7F (answer \"\\x07\\x092\")"},
        {"\x83\x66\x81\x7C.res", "", "korvaconv: file not found: \x83\x66\x81\x7C.res"},  // Shift-JIS stays as it is
    };
    // what() is compared within the same expression because the Failure is a temporary.
    for (const Case& c : cases) EXPECT_EQ(Failure("file not found", c.file, c.detail).what(), c.line);
}

}  // namespace
}  // namespace korva
