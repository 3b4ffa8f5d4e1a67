/*
 * Drives one conversion as a fixed sequence of console questions, with the answers and the model
 * data kept in the Store. The result file is named and its mesh read first, then the transfer type
 * decides which product streams are opened and which headers are written. After that the loop
 * reads one step group at a time into the same Store arrays and hands the selected ones to the
 * writer of that type. Problems found on the way are thrown as Failure, which leaves the streams
 * to their destructors.
 */
#include "driver/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "driver/answers.h"
#include "driver/dialogue.h"
#include "driver/result_reader.h"
#include "textio/failure.h"
#include "writers/atlas/atlas_writer.h"
#include "writers/neutral/neutral_writer.h"
#include "writers/restart/restart_writer.h"
#include "writers/tecplot/tecplot_writer.h"

namespace korva {

namespace {

constexpr const char* kJobList = "WORK.LST";

enum TransferType : std::int32_t { Restart = 1, Tecplot = 2, Atlas = 3, Neutral = 4 };

bool outside_zero_one(std::int32_t answer) { return answer < 0 || answer > 1; }

// The fourth line of WORK.LST names the result file; each line read replaces
// the one before, so a blank fourth line means a blank name.
FileName result_name_from_job_list() {
    const int fd = ::open(kJobList, O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure("file not found", kJobList);
    // Closes the descriptor on the normal return and on each throw below. It is declared before
    // the LineReader, so it is destroyed after it and the reader never outlives its descriptor.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    LineReader lines(fd, kJobList);
    FileName name{};
    for (int line = 1; line <= 4; ++line) {
        const std::optional<std::string_view> text = lines.next_line();
        if (!text) {
            throw Failure("end-of-file during read", kJobList,
                          "it holds " + std::to_string(line - 1) + " lines; the 4th names the result file");
        }
        name = file_name_from_line(*text);
    }
    return name;
}

// A name of blanks counts as missing. The text in asked tells the user which question or file the
// name should have come from.
void require_name(const FileName& name, const char* asked) {
    if (trimmed(name).empty()) throw Failure("file name missing or blank", "", asked);
}

// Writing to the result file itself would cut it at the first record.
TextStream open_product(std::string_view name, const ResultReader& result) {
    struct stat info {};
    const std::string path(name);
    // Comparing device and inode catches the same file under another spelling or through a link,
    // which comparing names would miss. When stat fails, for instance because the output does not
    // exist yet, the name goes straight to open_output.
    if (::stat(path.c_str(), &info) == 0 && info.st_dev == result.device() && info.st_ino == result.inode()) {
        throw Failure("output file is the result file", path);
    }
    return open_output(name);
}

}  // namespace

// The sign of ISEL picks the rule: 5 takes groups whose ISTEP is 5, -1 takes each group, and 0
// depends on at_end alone, whatever the step number.
bool selected(std::int32_t ISEL, std::int32_t ISTEP, bool at_end) {
    if (ISEL > 0) return ISTEP == ISEL;
    if (ISEL < 0) return true;
    return at_end;
}

int run(Store& s, LineReader& input, TextStream& console) {
    s.IOFEM = 8;
    s.NSET = 0;
    s.NGROUP = 20000;
    Dialogue dialogue(console, input);

    dialogue.show_banner();
    do {
        s.banner_answer = dialogue.ask_number(s.banner_answer, "the banner question");
    } while (outside_zero_one(s.banner_answer));

    dialogue.show_file_menu();
    const char* name_source = "";
    // The name is fetched inside the loop, as soon as the choice is 0 or 1. Another number repeats
    // the question and leaves the name and its source as they were.
    do {
        s.file_choice = dialogue.ask_number(s.file_choice, "the file choice");
        if (s.file_choice == 0) {
            s.result_file_name = result_name_from_job_list();
            name_source = "result file name, line 4 of WORK.LST";
        } else if (s.file_choice == 1) {
            s.result_file_name = dialogue.ask_result_file_name();
            name_source = "result file name typed at the console";
        }
    } while (outside_zero_one(s.file_choice));

    // The check comes before the reader is built, so a blank name is reported with its source and
    // not as a file that cannot be opened.
    require_name(s.result_file_name, name_source);
    ResultReader reader(trimmed(s.result_file_name));
    reader.read_mesh(s);
    dialogue.show_mesh(s);

    s.data_check = dialogue.ask_number(s.data_check, "the data check");
    if (s.data_check != 0) {
        // The stop code goes directly to descriptor 2, past the console stream, so pending console
        // text is flushed first to keep it ahead of the code.
        console.flush();
        static constexpr char stop_code[] = "1111\n";
        // Subtracting 1 leaves out the terminating null, so five bytes are written: four digits
        // and the newline.
        [[maybe_unused]] const ssize_t ignored = ::write(2, stop_code, sizeof stop_code - 1);
        // As a POSIX exit status only the low eight bits survive: 1111 - 4 * 256 = 87.
        return kDataRefused;
    }

    dialogue.show_transfer_menu();
    s.ITYPE = dialogue.ask_number(s.ITYPE, "the transfer type");
    if (s.ITYPE == Restart) {
        dialogue.show_head_style();
        s.IHEAD = dialogue.ask_number(s.IHEAD, "the head style");
    }

    // Streams live to the end of the run; on a failure their destructors
    // flush what was written.
    std::optional<TextStream> output, atlas_mesh, atlas_results;
    // Atlas uses two streams with fixed names and asks for none; the other types share the single
    // output stream. The reader already exists here because open_product needs its device and
    // inode for the comparison.
    if (s.ITYPE == Atlas) {
        atlas_mesh.emplace(open_product("atlas.msh", reader));
        atlas_results.emplace(open_product("atlas.pst", reader));
        dialogue.show_atlas_outputs();
        ATLMSH(*atlas_mesh, s.TITLE, s.NUMNP, s.X, s.Y, s.NUMEL, s.elements, MAXNODE);
    } else {
        dialogue.show_output_name_prompt();
        s.output_file_name = dialogue.read_output_file_name();
        require_name(s.output_file_name, "output file name typed at the console");
        output.emplace(open_product(trimmed(s.output_file_name), reader));
        // The neutral file gets its model and group parts once, before the step loop appends to
        // the same stream.
        if (s.ITYPE == Neutral) {
            NEUMODEL(*output, s.X, s.Y, s.elements, s.NUMNP, s.NUMEL, MAXNODE);
            NEUGROUP(*output, s.elements, s.NUMEL, MAXNODE, s.NGROUP);
        }
    }

    dialogue.show_step_question();
    s.ISEL = dialogue.ask_number(s.ISEL, "the time-step question");

    while (reader.read_group(s)) {
        // Groups are counted before the selection, so NSTEP is the position in the file: if only
        // the third group is selected, ATLPST receives 3, not 1.
        ++s.NSTEP;
        if (!selected(s.ISEL, s.ISTEP, reader.at_end())) continue;
        switch (s.ITYPE) {
            case Restart:
                write_restart(*output, s.NCODE, s.X, s.Y, s.P, s.Q, s.NUMNP, s.ISTEP, s.TIME, s.IHEAD, MAXNODE);
                break;
            case Tecplot:
                write_tecplot(*output, s.TITLE, s.X, s.Y, s.P, s.VXE, s.VYE, s.elements, s.VX, s.VY, s.NCNT, s.NUMNP,
                              s.NUMEL, MAXNODE, s.TIME);
                break;
            case Atlas:
                ATLPST(*atlas_results, s.NSTEP, s.P, s.VXE, s.VYE, s.NUMNP, s.NUMEL, s.TIME, MAXNODE);
                break;
            case Neutral:
                NEUSTEP(*output, s.P, s.Y, s.VX, s.VY, s.VXE, s.VYE, s.Q, s.NCNT, s.elements, s.NUMNP, s.NUMEL,
                        MAXNODE, s.TIME, s.NSET);
                break;
            default:
                break;  // an unknown type converts nothing
        }
    }

    // A full disk must end in a failure report, never in a reported success.
    for (std::optional<TextStream>* stream : {&output, &atlas_mesh, &atlas_results}) {
        // Streams that were not opened for this type are empty optionals and are passed over. The
        // flush must precede the normal-end message, so that a Failure thrown here prevents it.
        if (*stream) (*stream)->flush();
    }
    dialogue.show_normal_end();
    console.flush();
    return 0;
}

}  // namespace korva
