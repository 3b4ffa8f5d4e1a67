// What a new user meets first on the command line, through the real binary:
// the words of usage errors and failures, times as people write them, one
// step as one VTK grid, text products on standard output, a title in code
// page 932, and elements whose corners lie outside the mesh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"
#include "support/terminal_run.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;
using fixture::Model;
using fixture::Step;

// Steps 1, 2, 2, 3 (step 2 written twice, as by a restarted analysis) at
// TIME 900000, 896400, 0.25 and 36000.
std::string restarted_file(const std::string& title = "FIRST USE") {
    std::vector<Step> steps;
    const std::pair<int, double> known[] = {{1, 900000.0}, {2, 896400.0}, {2, 0.25}, {3, 36000.0}};
    for (const auto& [istep, time] : known) {
        // tiny_step(istep) supplies the results and only the time is replaced, so the two groups
        // of step 2 can be told apart by TIME alone. The times run against the step order on
        // purpose of the checks below: 0.25 is the smallest but belongs to the third group.
        Step s = tiny_step(istep);
        s.time = time;
        steps.push_back(s);
    }
    // The mesh part takes 212 bytes and a group 112 (records of 12, 60 and 16 bytes, with 8 bytes
    // of length words around each payload), so the four groups end at 212 + 4 * 112 = 660. The
    // byte offsets and the 66% expected further down depend on this layout.
    return fixture::encode(tiny_model(title), steps);
}

// Gives the exact byte count, which fits the summary's "(... bytes)" form. It suits files below
// 1000 bytes; for larger ones the summary switches units and kilobytes() is the match.
std::string size_of(const ScratchDir& dir, const std::string& name) {
    return std::to_string(std::filesystem::file_size(dir.path() / name));
}

// "2.0 kB" for a file of 1000 bytes or more.
std::string kilobytes(const ScratchDir& dir, const std::string& name) {
    char text[32];
    const auto bytes = static_cast<double>(std::filesystem::file_size(dir.path() / name));
    // Units are decimal: 2048 bytes give "2.0 kB", because the divisor is 1000 and not 1024.
    std::snprintf(text, sizeof text, "%.1f kB", bytes / 1e3);
    return text;
}

// The files in the folder, but for those the test harness keeps there.
std::vector<std::string> names_in(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != ".answers" && name != ".stdout" && name != ".stderr") names.push_back(name);
    }
    // A directory iterator returns entries in no specified order, so the names are sorted before
    // they are compared. Expected lists must therefore be written in byte order. Folders and links
    // count as entries too, which lets a test notice a leftover of any kind.
    std::sort(names.begin(), names.end());
    return names;
}

// The line after the usage: the one that names what is wrong.
std::string reason_of(const RunResult& r) {
    // The leading newline in the pattern keeps the "usage: korvaconv" line from matching, and line
    // + 1 then drops that newline. The result runs to the end of the text, so an extra line after
    // the reason breaks an exact comparison. Without a match the whole text comes back and shows
    // up in the failed expectation.
    const std::size_t line = r.err.find("\nkorvaconv: ");
    return line == std::string::npos ? r.err : r.err.substr(line + 1);
}

// ---- Usage errors -------------------------------------------------------------

TEST(FirstUse, UsageErrorsNameWhatIsWrong) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    struct Case {
        Args args;
        std::string reason;
    };
    // The bad --every values cover zero, a negative number, a word, a fraction and 9999999999,
    // which does not fit in 32 bits and has to be refused rather than wrapped to some other
    // interval. The value is quoted back as typed.
    const Case cases[] = {
        {{"convert", "r.res", "o.plt", "--every", "0"}, "korvaconv: --every: a positive whole number, got 0\n"},
        {{"convert", "r.res", "o.plt", "--every", "-2"}, "korvaconv: --every: a positive whole number, got -2\n"},
        {{"convert", "r.res", "o.plt", "--every", "abc"}, "korvaconv: --every: a positive whole number, got abc\n"},
        {{"convert", "r.res", "o.plt", "--every", "1.5"}, "korvaconv: --every: a positive whole number, got 1.5\n"},
        {{"convert", "r.res", "o.plt", "--every=9999999999"},
         "korvaconv: --every: a positive whole number, got 9999999999\n"},
        // One check and one message for every command that reads steps.
        {{"probe", "r.res", "--node", "1", "--every", "0"}, "korvaconv: --every: a positive whole number, got 0\n"},
        {{"flux", "r.res", "--line", "a=0,0:1,1", "--every", "1.5"},
         "korvaconv: --every: a positive whole number, got 1.5\n"},
        {{"plot", "r.res", "o.png", "--every", "-2"}, "korvaconv: --every: a positive whole number, got -2\n"},
        {{"-x"}, "korvaconv: The following argument was not expected: -x\n"},
        {{"-x", "convert", "r.res", "o.plt"}, "korvaconv: The following argument was not expected: -x\n"},
        {{"help", "frobnicate"}, "korvaconv: The following argument was not expected: frobnicate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 2);
        // The usage text goes to standard error even though it is long, so a script that captures
        // standard output gets nothing on a mistake.
        EXPECT_EQ(r.out, "");
        // rfind with position 0 can match only at the start, so this is a "starts with" test; the
        // same idiom is used throughout for text whose tail varies.
        EXPECT_EQ(r.err.rfind("usage: korvaconv", 0), 0u) << r.err;
        EXPECT_EQ(reason_of(r), c.reason);
    }
    // Checked once after the loop: had one of the refused commands opened its output before
    // checking the arguments, the file would still be here.
    EXPECT_FALSE(dir.exists("o.plt"));
    EXPECT_FALSE(dir.exists("o.png"));
}

TEST(FirstUse, HelpIsTheHelpOptionOfWhatItNames) {
    ScratchDir dir;
    const std::pair<Args, Args> cases[] = {
        {{"help"}, {"--help"}},
        {{"help", "convert"}, {"convert", "--help"}},
        {{"help", "info"}, {"info", "--help"}},
    };
    for (const auto& [asked, option] : cases) {
        const RunResult by_word = dir.run_args(asked);
        const RunResult by_option = dir.run_args(option);
        EXPECT_EQ(by_word.status, 0);
        EXPECT_EQ(by_word.err, "");
        // Comparing the two texts alone would also pass if both were empty or both were wrong in
        // the same way, so the start is pinned as well.
        EXPECT_EQ(by_word.out.rfind("usage: korvaconv", 0), 0u);
        EXPECT_EQ(by_word.out, by_option.out);
    }
    // The newline and the two blanks on the left match an entry in the command list, not the word
    // "help" somewhere in a sentence.
    EXPECT_NE(dir.run_args({"help"}).out.find("\n  help "), std::string::npos) << "listed with the commands";
}

// ---- Failures: one line, status 2 ---------------------------------------------

TEST(FirstUse, FailuresSayWhatToDo) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    // The length 16 is needed because the bytes contain zeros: built from the literal alone, the
    // string would stop after the first 8 bytes.
    dir.write("pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    dir.write("notes.txt", "hello world, these are notes\n");
    // The number is the first four bytes read as a little-endian length word: 89 50 4E 47 is
    // 0x474E5089 = 1196314761. Changing the start of pic.png changes this line.
    const std::string png =
        "korvaconv: not a KORVA result file: pic.png (first record is 1196314761 bytes, a result file starts "
        "with an 80-byte title record)\n";
    // Same reading for plain text: "hell" is 68 65 6C 6C, or 0x6C6C6568 = 1819043176.
    const std::string text =
        "korvaconv: not a KORVA result file: notes.txt (first record is 1819043176 bytes, a result file starts "
        "with an 80-byte title record)\n";
    // Shared by two cases, so that a .vtu output recognised by its name and one requested with
    // --to vtu have to give the same words.
    const std::string one_grid_all =
        "korvaconv: a .vtu output holds one step: a.vtu (--steps all selects more; a .pvd output holds a series)\n";
    struct Case {
        Args args;
        std::string line;
    };
    // The three --steps forms for .vtu (all, a range, a list) are refused from the way the option
    // is written. A single step number that turns out to match two groups gets a different
    // message, tested in VtuOutputRefusesASecondGroupAndKeepsTheOldFile.
    const Case cases[] = {
        {{"convert", "pic.png", "o.plt"}, png},
        {{"info", "pic.png"}, png},
        {{"info", "--json", "pic.png"}, png},
        {{"info", "notes.txt"}, text},
        {{"convert", "r.res", "o.pvd", "--head", "total"}, "korvaconv: --head applies to restart data only: total\n"},
        {{"convert", "r.res", "o.plt", "--head", "pressure"},
         "korvaconv: --head applies to restart data only: pressure\n"},
        {{"convert", "r.res", "-", "--to", "atlas"},
         "korvaconv: cannot write the ATLAS pair to standard output: - (it needs a file name)\n"},
        {{"convert", "r.res", "-", "--to", "vtu"},
         "korvaconv: cannot write VTK files (a series or one grid) to standard output: - (it needs a file name)\n"},
        {{"convert", "r.res", "-"},
         "korvaconv: cannot tell the product from the output name: - (use --to restart|tecplot|neutral)\n"},
        {{"convert", "r.res", "a.vtu", "--steps", "all"}, one_grid_all},
        {{"convert", "r.res", "a.vtu", "--steps", "1-3"},
         "korvaconv: a .vtu output holds one step: a.vtu (--steps 1-3 selects more; a .pvd output holds a series)\n"},
        {{"convert", "r.res", "a.vtu", "--steps", "1,last"},
         "korvaconv: a .vtu output holds one step: a.vtu (--steps 1,last selects more; a .pvd output holds a "
         "series)\n"},
        {{"convert", "r.res", "a.vtu", "--to", "vtu", "--steps", "all"}, one_grid_all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.line);
    }
    // Comparing the whole folder catches more than a check for o.plt would: a stray a.vtu, a
    // series folder or a temporary file also fails here, and so does a lost input.
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"notes.txt", "pic.png", "r.res"}));
}

// ---- Numbers and words in the summary and in info -----------------------------

TEST(FirstUse, TimesInPlainDecimalsAndOneTimeForOneStep) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    const RunResult all = dir.run_args({"convert", "r.res", "all.plt"});
    EXPECT_EQ(all.status, 0);
    // The range names the times of the first and last group written, not the smallest and largest:
    // 0.25 lies outside "900000 to 36000". The comparison stops at ") in " because the elapsed
    // time after it differs from run to run.
    EXPECT_EQ(all.err.rfind("korvaconv: wrote 4 steps (1, 2, 2, 3; TIME 900000 to 36000) of r.res to all.plt (" +
                                kilobytes(dir, "all.plt") + ") in ",
                            0),
              0u)
        << all.err;
    // One group gives the singular "step" and a single TIME without "to". This file stays below
    // 1000 bytes, hence size_of and the word "bytes".
    const RunResult one = dir.run_args({"convert", "r.res", "one.plt", "--steps", "1"});
    EXPECT_EQ(one.err.rfind("korvaconv: wrote 1 step (1; TIME 900000) of r.res to one.plt (" +
                                size_of(dir, "one.plt") + " bytes) in ",
                            0),
              0u)
        << one.err;

    const RunResult info = dir.run_args({"info", "r.res"});
    EXPECT_EQ(info.status, 0);
    // The listing keeps file order and repeats step 2 with its two times, so a restarted analysis
    // can be recognised from it. The ranges in the heading line follow the same groups.
    EXPECT_NE(info.out.find("step groups    4: steps 1 to 3, TIME 900000 to 36000\n"
                            "  step 1  TIME 900000\n"
                            "  step 2  TIME 896400\n"
                            "  step 2  TIME 0.25\n"
                            "  step 3  TIME 36000\n"),
              std::string::npos)
        << info.out;
    EXPECT_NE(dir.run_args({"info", "r.res", "--json"})
                  .out.find(R"j("steps": [{"step": 1, "time": 900000}, {"step": 2, "time": 896400}, )j"
                            R"j({"step": 2, "time": 0.25}, {"step": 3, "time": 36000}])j"),
              std::string::npos);

    ASSERT_EQ(dir.run_args({"convert", "r.res", "s.pvd", "-q"}).status, 0);
    // The series takes its timestep values from TIME in the same plain decimals, without an
    // exponent, and keeps the order of the groups although the times fall.
    EXPECT_NE(dir.read("s.pvd").find("timestep=\"900000\" part=\"0\" file=\"s/s_000001.vtu\""), std::string::npos);
    EXPECT_NE(dir.read("s.pvd").find("timestep=\"896400\" part=\"0\" file=\"s/s_000002.vtu\""), std::string::npos);
}

TEST(FirstUse, OneCompleteGroupInTheSingular) {
    // Group 2 starts at 212 + 112 = 324, its nodal record at 344: cut 10
    // bytes into it.
    ScratchDir dir;
    // The cut at 358 leaves the 4-byte length word and 10 of the 60 payload bytes. With fewer than
    // 4 bytes left the record would count as end-of-file, and the message would be another one.
    dir.write("r.res", restarted_file().substr(0, 344 + 4 + 10));
    const RunResult r = dir.run_args({"convert", "r.res", "o.plt"});
    // The convert command treats damage after a complete group as a warning: group 1 is written,
    // the summary follows, and status 4 tells this partial result from a full one (0) and from a
    // failure (2).
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err.rfind("korvaconv: warning: error during read: r.res (record 2 of step group 2 (nodal results), "
                          "byte offset 344); 1 complete step group before it\n"
                          "korvaconv: wrote 1 step (1; TIME 900000) of r.res to o.plt (",
                          0),
              0u)
        << r.err;
}

TEST(FirstUse, SizesInBytesKilobytesOrMegabytes) {
    // The grid has to be large enough for one step to fall in the kB range and for thirty to reach
    // MB, since the cases below fix the unit. Shrinking the grid or the step count can move a file
    // into another unit and break the test.
    const Model model = fixture::make_grid(2000, 1900);
    std::vector<Step> steps;
    for (int k = 1; k <= 30; ++k) steps.push_back(fixture::make_step(model, k, 60.0 * k));
    ScratchDir dir;
    dir.write("big.res", fixture::encode(model, steps));
    struct Case {
        Args args;
        const char* output;
        double unit;
        const char* name;
    };
    const Case cases[] = {
        {{"convert", "big.res", "a.plt", "--steps", "1"}, "a.plt", 1e3, " kB"},
        {{"convert", "big.res", "b.plt"}, "b.plt", 1e6, " MB"},
    };
    for (const Case& c : cases) {
        const RunResult r = dir.run_args(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        char size[32];
        // The expected figure is computed from the file on disk, so a change in the product's
        // format does not need a new number here, while the unit and the one decimal stay fixed.
        std::snprintf(size, sizeof size, "%.1f%s",
                      static_cast<double>(std::filesystem::file_size(dir.path() / c.output)) / c.unit, c.name);
        EXPECT_NE(r.err.find(std::string(" to ") + c.output + " (" + size + ") in "), std::string::npos) << r.err;
    }
}

// ---- The progress line -------------------------------------------------------

// The first group read is shown at once; the reader is one group ahead, so
// after group 1 of the 660-byte file it stands at 212 + 2 * 112 = 436 bytes:
// 66%. No estimate that early. The line is cleared before the summary.
TEST(FirstUse, ProgressLineShowsTheShareReadOnATerminal) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    // Standard error is put on a terminal here; the tests that use run_args expect the summary or
    // a message at the very start of that stream, with no progress text before it.
    const RunResult r = run_on_terminal(dir, {"convert", "r.res", "o.plt"}, OnTerminal::Error);
    EXPECT_EQ(r.status, 0);
    // The carriage return goes back to the first column and ESC [K erases from the end of the new
    // text to the end of the line, so a shorter update leaves no remains of a longer one.
    EXPECT_EQ(r.err.rfind("\r66%  group 1  step 1  TIME 900000  written 1\x1b[K", 0), 0u) << r.err;
    const std::size_t summary = r.err.find("korvaconv: wrote 4 steps");
    ASSERT_NE(summary, std::string::npos) << r.err;
    // The clearing sequence is four characters long (carriage return, ESC, "[" and "K") and must
    // stand directly before the summary, or the summary would be printed over the last progress
    // line.
    EXPECT_EQ(r.err.substr(summary - 4, 4), "\r\x1b[K");

    const RunResult quiet = run_on_terminal(dir, {"convert", "r.res", "o.plt", "-q"}, OnTerminal::Error);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "") << "-q hides the progress line too";
}

// ---- One step as one VTK grid -------------------------------------------------

TEST(FirstUse, VtuOutputIsOneGridOfOneStep) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    // The same step written as the only file of a series.
    ASSERT_EQ(dir.run_args({"convert", "r.res", "last.pvd", "--steps", "last", "-q"}).status, 0);
    // These two series are the reference grids. The series files are numbered by their place in
    // the output, not by step: last.pvd holds step 3 alone, yet its file is last_000001.vtu.
    ASSERT_EQ(dir.run_args({"convert", "r.res", "one.pvd", "--steps", "1", "-q"}).status, 0);
    struct Case {
        Args args;
        const char* output;
        const char* same_as;
    };
    // Without --steps a .vtu output takes the last group, the first case being equal to an
    // explicit "last". The second shows that the extension is recognised in capitals, the third
    // that --to vtu agrees with the name.
    const Case cases[] = {
        {{"convert", "r.res", "a.vtu"}, "a.vtu", "last/last_000001.vtu"},
        {{"convert", "r.res", "b.VTU", "--steps", "last"}, "b.VTU", "last/last_000001.vtu"},
        {{"convert", "r.res", "c.vtu", "--to", "vtu", "--steps", "1"}, "c.vtu", "one/one_000001.vtu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        // The contents are compared inside EXPECT_TRUE, so a mismatch reports false instead of
        // printing two whole grids.
        EXPECT_TRUE(dir.read(c.output) == dir.read(c.same_as));
        // A series puts its grids in a folder named after the output's stem, as in last/ for
        // last.pvd; a lone grid must not create "a", "b" or "c".
        EXPECT_FALSE(dir.exists(std::filesystem::path(c.output).stem().string())) << "no step folder";
    }
    // This converts to a.vtu a second time, so it also shows that an existing grid is replaced
    // without complaint.
    const RunResult summary = dir.run_args({"convert", "r.res", "a.vtu"});
    EXPECT_EQ(summary.err.rfind("korvaconv: wrote 1 step (3; TIME 36000) of r.res to a.vtu (" +
                                    kilobytes(dir, "a.vtu") + ") in ",
                                0),
              0u)
        << summary.err;
}

TEST(FirstUse, VtuOutputRefusesASecondGroupAndKeepsTheOldFile) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    dir.write("a.vtu", "an earlier grid");
    // One step number selects two groups here, because step 2 occurs twice. The option itself does
    // not reveal this; it shows up only when the second matching group is read, so the first grid
    // must not have replaced the old file by then.
    const RunResult r = dir.run_args({"convert", "r.res", "a.vtu", "--steps", "2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "korvaconv: a .vtu output holds one step: a.vtu (more than one group selected; a .pvd output holds a "
              "series)\n");
    EXPECT_EQ(dir.read("a.vtu"), "an earlier grid");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.vtu", "r.res"})) << "no temporary file is left";

    // No step matched: the earlier file stays as it was.
    const RunResult none = dir.run_args({"convert", "r.res", "a.vtu", "--steps", "7"});
    // Status 3 stands for a selection that matches nothing, separate from 2 for a refused or
    // failed run.
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(dir.read("a.vtu"), "an earlier grid");
}

TEST(FirstUse, VtuOutputFollowsALinkAndRefusesSpecialFiles) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    ASSERT_EQ(dir.run_args({"convert", "r.res", "plain.vtu", "-q"}).status, 0);
    // target.vtu does not exist yet, so the link dangles and the converter has to create the file
    // behind it. The relative target is resolved from the folder that holds the link.
    std::filesystem::create_symlink("target.vtu", dir.path() / "link.vtu");
    ASSERT_EQ(dir.run_args({"convert", "r.res", "link.vtu", "-q"}).status, 0);
    // Renaming a finished temporary file onto the link's own name would replace the link with a
    // regular file; the output has to go to the name the link points to.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.vtu")) << "the link stays";
    EXPECT_TRUE(dir.read("target.vtu") == dir.read("plain.vtu"));

    // Opening a FIFO for writing normally blocks until something opens it for reading, and nothing
    // does here. The refusal therefore has to come before such an open, or the run would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.vtu").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.vtu");
    const std::pair<const char*, std::string> cases[] = {
        {"fifo.vtu", "korvaconv: not a regular file: fifo.vtu\n"},
        {"folder.vtu", "korvaconv: cannot open file: folder.vtu (Is a directory)\n"},
    };
    for (const auto& [output, line] : cases) {
        const RunResult r = dir.run_args({"convert", "r.res", output});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, line);
    }
    // The refused outputs are still in place and no temporary file was left beside them or beside
    // the link.
    EXPECT_EQ(names_in(dir),
              (std::vector<std::string>{"fifo.vtu", "folder.vtu", "link.vtu", "plain.vtu", "r.res", "target.vtu"}));
}

// ---- Standard output ----------------------------------------------------------

TEST(FirstUse, TextProductsGoToStandardOutput) {
    ScratchDir dir;
    dir.write("r.res", restarted_file());
    struct Case {
        const char* product;
        Args options;
        const char* file;
    };
    // The range 2-3 selects three groups, both of step 2 and the one of step 3, so the piped text
    // is compared over several groups and not just one.
    const Case cases[] = {
        {"restart", {}, "o.rst"},
        {"restart", {"--head", "total"}, "t.rst"},
        {"tecplot", {"--steps", "2-3"}, "o.plt"},
        {"neutral", {}, "o.neu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Args to_file = {"convert", "r.res", c.file, "--to", c.product, "-q"};
        // This run is not quiet: its summary must appear on standard error while standard output
        // carries the product alone. A summary line mixed into the product would make the
        // comparison with the file fail.
        Args to_pipe = {"convert", "r.res", "-", "--to", c.product};
        to_file.insert(to_file.end(), c.options.begin(), c.options.end());
        to_pipe.insert(to_pipe.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(dir.run_args(to_file).status, 0);
        const RunResult r = dir.run_args(to_pipe);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(r.out.empty());
        EXPECT_TRUE(r.out == dir.read(c.file));
        EXPECT_NE(r.err.find(" of r.res to standard output in "), std::string::npos) << r.err;
    }
    // "-" has to be taken as standard output and not as the name of a file to create.
    EXPECT_FALSE(dir.exists("-"));
}

// ---- The title ----------------------------------------------------------------

// "ダム" in code page 932 (83 5F 83 80), then a bell and a byte that starts
// no character.
const std::string kRawTitle = "\x83\x5f\x83\x80 A-1\x07\xff";
// Each of the two bad bytes becomes its own U+FFFD, the bell because it is a control character and
// FF because it starts no character. In UTF-8 the title has 3 + 3 + 4 + 3 + 3 = 16 bytes.
const std::string kTitleUtf8 = "\xe3\x83\x80\xe3\x83\xa0 A-1\xef\xbf\xbd\xef\xbf\xbd";  // "ダム A-1" and two U+FFFD

TEST(FirstUse, TitleDecodedForPeopleAndVtkRawInTheTextProducts) {
    ScratchDir dir;
    dir.write("r.res", restarted_file(kRawTitle));
    const RunResult info = dir.run_args({"info", "r.res"});
    // The line ends right after the decoded title, so the blanks that fill the 80-byte record are
    // not shown.
    EXPECT_EQ(info.out.rfind("title          " + kTitleUtf8 + "\n", 0), 0u) << info.out;
    const RunResult json = dir.run_args({"info", "r.res", "--json"});
    EXPECT_EQ(json.out.rfind("{\"title\": \"" + kTitleUtf8 + "\", ", 0), 0u) << json.out;

    ASSERT_EQ(dir.run_args({"convert", "r.res", "o.plt", "-q"}).status, 0);
    // The Tecplot file keeps the original bytes: 10 of title and 70 blanks up to the closing
    // quote. Decoding here would change the field's width as well as its content.
    EXPECT_NE(dir.read("o.plt").find(kRawTitle + std::string(80 - kRawTitle.size(), ' ') + "\""), std::string::npos);

    ASSERT_EQ(dir.run_args({"convert", "r.res", "a.vtu", "-q"}).status, 0);
    ASSERT_EQ(dir.run_args({"convert", "r.res", "s.pvd", "--steps", "1", "-q"}).status, 0);
    for (const char* grid : {"a.vtu", "s/s_000001.vtu"}) {
        const std::string vtu = dir.read(grid);
        // The 16 is the byte length of kTitleUtf8, not its number of characters, so another test
        // title needs another number here.
        EXPECT_NE(vtu.find("<DataArray type=\"UInt8\" Name=\"TITLE\" NumberOfTuples=\"16\""), std::string::npos)
            << grid;
        EXPECT_NE(vtu.find(kTitleUtf8), std::string::npos) << grid;
    }
}

// ---- Elements outside the mesh ------------------------------------------------

TEST(FirstUse, InfoCountsActiveElementsWithACornerOutsideTheMesh) {
    Model model = tiny_model("OUTSIDE");
    // The mesh has nodes 1 to 3, so elements 2 and 3 point outside it with nodes 9 and 7. The last
    // value is the material: -1 makes element 3 inactive, which leaves element 2 as the one to be
    // counted. A repeated third corner marks a triangle.
    model.elements = {{1, 2, 3, 3, 1}, {1, 2, 9, 9, 2}, {1, 2, 7, 7, -1}, {1, 2, 3, 3, 1}};
    Step step = tiny_step(1);
    // tiny_step brings the velocity of a single element; the model now has four, and the velocity
    // record needs one pair for each of them.
    step.velocity.assign(4, {1.0, 0.0});
    ScratchDir dir;
    dir.write("r.res", fixture::encode(model, {step}));
    const RunResult info = dir.run_args({"info", "r.res"});
    // The triangle count still includes the elements with outside corners and the inactive one;
    // the extra line concerns active elements alone, as those are what the grid would otherwise
    // contain.
    EXPECT_NE(info.out.find("elements       4 (3 active, 1 inactive; 4 triangles, 0 quadrilaterals)\n"
                            "               1 active with a corner outside the mesh (left out of the VTK grid)\n"
                            "materials"),
              std::string::npos)
        << info.out;
    EXPECT_NE(dir.run_args({"info", "r.res", "--json"})
                  .out.find(R"j("active_elements": 3, "active_elements_outside_mesh": 1, "triangles": 4, )j"),
              std::string::npos);
    const RunResult grid = dir.run_args({"convert", "r.res", "a.vtu"});
    // The warning comes first on standard error, ahead of the summary, and uses the singular for
    // one element.
    EXPECT_EQ(grid.err.rfind("korvaconv: warning: 1 active element names a node outside the mesh and is left out "
                             "of the grid\n",
                             0),
              0u)
        << grid.err;
}

}  // namespace
}  // namespace korva::testing
