// `korvaconv convert` and `korvaconv info`, run through the real binary:
// the command line writes the same bytes as the dialogue for every product
// and selection, and ends with the status its outcome calls for (0 success,
// 2 failure or usage error, 3 no step matched, 4 the result file ends inside
// a step group).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/tiny_model.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;
using fixture::Model;
using fixture::Step;

// ---- Fixtures ---------------------------------------------------------------

Model tiny_model() { return testing::tiny_model("CLI TEST"); }
using testing::tiny_step;

// Encodes one step group for each number, in the order given and with repeats kept. An empty list
// gives a file with the mesh part alone, which the test of a file without step groups relies on.
std::string tiny_file(const std::vector<int>& steps) {
    std::vector<Step> list;
    for (const int k : steps) list.push_back(tiny_step(k));
    return fixture::encode(tiny_model(), list);
}

// A realistic mesh whose step 2 was written twice (a restarted analysis).
std::string grid_file() {
    const Model model = fixture::make_grid(12, 8);
    std::vector<Step> list;
    const int steps[] = {1, 2, 2, 3};
    // The last argument grows with the position, not the step number: the two groups numbered 2
    // get 7200 and 10800. A conversion that wrote one of them twice would therefore not be built
    // from the same input as one that wrote both.
    for (int k = 0; k < 4; ++k) list.push_back(fixture::make_step(model, steps[k], 3600.0 * (k + 1)));
    return fixture::encode(model, list);
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches would count
    // separately; the words counted in these tests, such as "TITTLE" and "GRID", cannot overlap
    // themselves.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The first line of a usage error, and the line naming it.
void expect_usage_error(const RunResult& r, const std::string& named) {
    // A usage error leaves standard output empty and puts the usage text first on standard error,
    // followed by a line that starts with the program's name and says what was wrong.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("usage: korvaconv", 0), 0u) << r.err;
    const std::size_t line = r.err.find("\nkorvaconv: ");
    // This assertion leaves the helper, not the calling test, so a loop over cases goes on with
    // the next one. It also keeps npos from being used as a start position below.
    ASSERT_NE(line, std::string::npos) << r.err;
    // The search starts at the error line, so a word that also occurs in the usage text above it,
    // such as an option name, does not satisfy the check.
    EXPECT_NE(r.err.find(named, line), std::string::npos) << r.err;
}

// ---- The same bytes as the dialogue -----------------------------------------

struct Product {
    const char* name;
    int type;              // transfer type at the console
    const char* ihead;     // head style answer (restart data only)
    const char* output;    // output name: typed at the console, OUTPUT of convert
    Args options;          // convert options that pick the same product
    // The files both runs must produce, compared one by one; the ATLAS product has two.
    std::vector<std::string> files;
};

// Restart data appears twice to tie both head style answers to the command line: answer 0 equals
// giving no --head, and answer 1 equals --head total. The ATLAS output has to be atlas.msh,
// because the dialogue asks for no name there and uses its fixed pair, and convert must arrive at
// the same two names.
const Product kProducts[] = {
    {"restart, pressure head", 1, "0", "out.rst", {}, {"out.rst"}},
    {"restart, total head", 1, "1", "out.rst", {"--head", "total"}, {"out.rst"}},
    {"tecplot", 2, nullptr, "out.plt", {}, {"out.plt"}},
    {"atlas", 3, nullptr, "atlas.msh", {}, {"atlas.msh", "atlas.pst"}},
    {"neutral", 4, nullptr, "out.neu", {}, {"out.neu"}},
};

struct Selection {
    // The step answer at the console: -1 selects all groups, 0 the last one, and a positive number
    // the groups that carry it.
    const char* ISEL;
    Args steps;
    std::size_t groups;  // groups of grid_file() it selects
};

// Both spellings of "everything" are paired with answer -1, so leaving out --steps must give the
// same bytes as --steps all. The groups of the grid file are numbered 1, 2, 2, 3, which is why
// number 2 counts two.
const Selection kSelections[] = {
    {"-1", {}, 4},
    {"-1", {"--steps", "all"}, 4},
    {"2", {"--steps", "2"}, 2},  // both groups numbered 2
    {"0", {"--steps", "last"}, 1},
};

// Builds the input in the order the console asks for it, so a missing or surplus line would shift
// the answers after it. For tecplot with step 2 the lines are 0, 1, r.res, 0, 2, out.plt, 2;
// restart data has the head style before the output name, and type 3 has no output name at all.
std::string dialogue_answers(const Product& p, const std::string& ISEL) {
    std::string a = "0\n1\nr.res\n0\n" + std::to_string(p.type) + "\n";
    if (p.ihead != nullptr) a += std::string(p.ihead) + "\n";
    if (p.type != 3) a += std::string(p.output) + "\n";
    return a + ISEL + "\n";
}

TEST(ConvertCommand, WritesTheBytesOfTheDialogue) {
    const std::string file = grid_file();
    for (const Product& p : kProducts) {
        for (const Selection& s : kSelections) {
            SCOPED_TRACE(std::string(p.name) + ", ISEL " + s.ISEL);
            // Both runs write files of the same names, so they need separate folders; otherwise
            // the second would overwrite the bytes the first is compared with.
            ScratchDir asked;
            ScratchDir given;
            asked.write("r.res", file);
            given.write("r.res", file);
            const RunResult dialogue = asked.run(dialogue_answers(p, s.ISEL));
            ASSERT_EQ(dialogue.status, 0) << dialogue.err;
            // The -q is what allows standard error to be compared with the empty string below;
            // without it the summary line would be there.
            Args args = {"convert", "r.res", p.output, "-q"};
            args.insert(args.end(), p.options.begin(), p.options.end());
            args.insert(args.end(), s.steps.begin(), s.steps.end());
            const RunResult command = given.run_args(args);
            ASSERT_EQ(command.status, 0) << command.err;
            EXPECT_EQ(command.out, "");
            EXPECT_EQ(command.err, "");
            for (const std::string& f : p.files) {
                const std::string bytes = asked.read(f);
                // Two empty files would compare equal, so the reference must be shown to hold
                // something before the comparison means anything.
                EXPECT_FALSE(bytes.empty()) << f;
                EXPECT_TRUE(given.read(f) == bytes) << f << " differs";
            }
            if (p.type == 2) {
                // Equal bytes alone would not show that the right groups were selected, since both
                // runs could be wrong alike. The tecplot file has one "TITTLE", spelled this way
                // in the output, for each group, so the count settles it.
                EXPECT_EQ(count_of(given.read("out.plt"), "TITTLE"), s.groups);
            }
        }
    }
}

TEST(ConvertCommand, ProductFromTheExtensionOrFromTo) {
    ScratchDir dir;
    dir.write("r.res", grid_file());
    // The dialogue supplies the reference bytes, type 2 here and type 4 below, and the command
    // line runs are then measured against them.
    ASSERT_EQ(dir.run("0\n1\nr.res\n0\n2\nout.plt\n-1\n").status, 0);
    const std::string tecplot = dir.read("out.plt");
    ASSERT_EQ(dir.run("0\n1\nr.res\n0\n4\nout.neu\n-1\n").status, 0);
    const std::string neutral = dir.read("out.neu");
    struct Case {
        Args args;
        const char* output;
        // A reference, so the table holds no copies; the strings it is bound to have to outlive
        // the table.
        const std::string& expected;
    };
    // Covers the extension in either case, --to for an unknown or absent extension, and both ways
    // of writing its value. In the d.plt row the two disagree and --to wins: the file holds
    // neutral data despite its name.
    const Case cases[] = {
        {{"convert", "r.res", "a.dat"}, "a.dat", tecplot},
        {{"convert", "r.res", "b.PLT"}, "b.PLT", tecplot},
        {{"convert", "r.res", "c.txt", "--to", "tecplot"}, "c.txt", tecplot},
        {{"convert", "r.res", "d.plt", "--to", "neutral"}, "d.plt", neutral},
        {{"convert", "r.res", "noext", "--to=neutral"}, "noext", neutral},
    };
    for (const Case& c : cases) {
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 0) << c.output << ": " << r.err;
        EXPECT_TRUE(dir.read(c.output) == c.expected) << c.output;
    }
}

// ---- Success: 0 -------------------------------------------------------------

TEST(ConvertCommand, SummaryLineUnlessQuiet) {
    ScratchDir dir;
    dir.write("r.res", tiny_file({1, 2, 3}));
    const RunResult loud = dir.run_args({"convert", "r.res", "out.plt"});
    EXPECT_EQ(loud.status, 0);
    EXPECT_EQ(loud.out, "");
    // 1000 bytes and more in kB.
    char size[32];
    // The size is divided by 1000, not 1024, and shown with one decimal, so 2345 bytes would read
    // "2.3 kB". The expected text is right as long as three tiny steps give at least 1000 bytes of
    // output.
    std::snprintf(size, sizeof size, "%.1f kB",
                  static_cast<double>(std::filesystem::file_size(dir.path() / "out.plt")) / 1e3);
    // The elapsed time differs from run to run, so the line is checked up to "in " and then for
    // its ending. The tiny steps lie 60 apart in TIME, which gives 60 to 180 for steps 1 to 3.
    const std::string start =
        "korvaconv: wrote 3 steps (1-3; TIME 60 to 180) of r.res to out.plt (" + std::string(size) + ") in ";
    EXPECT_EQ(loud.err.rfind(start, 0), 0u) << loud.err;
    // The first line break being the last character proves that the summary is a single line.
    EXPECT_EQ(loud.err.find('\n'), loud.err.size() - 1) << loud.err;
    EXPECT_EQ(loud.err.substr(loud.err.size() - 3), " s\n");
    const std::string written = dir.read("out.plt");
    EXPECT_EQ(count_of(written, "TITTLE"), 3u);

    for (const char* quiet : {"-q", "--quiet"}) {
        // Without the removal, the file of the previous run would still be there and could satisfy
        // the comparison at the end of the loop.
        std::filesystem::remove(dir.path() / "out.plt");
        const RunResult r = dir.run_args({"convert", quiet, "r.res", "out.plt"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "") << quiet;
        EXPECT_TRUE(dir.read("out.plt") == written);
    }

    const RunResult atlas = dir.run_args({"convert", "r.res", "atlas.msh", "--steps", "2"});
    EXPECT_EQ(atlas.status, 0);
    // The sizes are read when the expected text is built, after the run has written both files.
    // They are expected in plain bytes, so this check needs both files to stay under 1000 bytes; a
    // single step also gets "step" in the singular and one TIME instead of a range.
    const auto bytes = [&](const char* name) { return std::to_string(std::filesystem::file_size(dir.path() / name)); };
    EXPECT_EQ(atlas.err.rfind("korvaconv: wrote 1 step (2; TIME 120) of r.res to atlas.msh (" + bytes("atlas.msh") +
                                  " bytes) and atlas.pst (" + bytes("atlas.pst") + " bytes) in ",
                              0),
              0u)
        << atlas.err;
}

TEST(ConvertCommand, EveryKeepsTheFirstAndEveryKthAfterIt) {
    ScratchDir dir;
    dir.write("r.res", tiny_file({1, 2, 3, 4, 5}));
    // This file holds just the steps that --every 2 should keep out of 1 to 5, so converting it
    // whole gives the expected bytes without using --every.
    dir.write("odd.res", tiny_file({1, 3, 5}));
    ASSERT_EQ(dir.run_args({"convert", "odd.res", "odd.plt", "-q"}).status, 0);
    const RunResult r = dir.run_args({"convert", "r.res", "out.plt", "--every", "2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("korvaconv: wrote 3 steps (1, 3, 5; TIME 60 to 300) of r.res to out.plt", 0), 0u) << r.err;
    const std::string out = dir.read("out.plt");
    EXPECT_EQ(count_of(out, "TITTLE"), 3u);
    EXPECT_TRUE(out == dir.read("odd.plt"));

    // Counted over the selected steps.
    ASSERT_EQ(dir.run_args({"convert", "r.res", "two.plt", "--steps", "2-5", "--every", "3", "-q"}).status, 0);
    const std::string two = dir.read("two.plt");
    // Counting starts at the first selected step: from 2, 3, 4, 5 a stride of 3 keeps steps 2 and
    // 5. Their TIME values are 120 and 300, as looked for below; counting from step 1 of the file
    // would have picked step 4.
    EXPECT_EQ(count_of(two, "TITTLE"), 2u);
    EXPECT_NE(two.find("TIME=  1.2000E+02"), std::string::npos);
    EXPECT_NE(two.find("TIME=  3.0000E+02"), std::string::npos);
}

// ---- Failures and usage errors: 2 -------------------------------------------

TEST(ConvertCommand, FailuresAreOneLineAndStatus2) {
    ScratchDir dir;
    dir.write("r.res", tiny_file({1, 2}));
    dir.write("x.pst", tiny_file({1, 2}));
    // A FIFO exists by name but is not a regular file. Opening one for reading blocks until a
    // writer appears, so the program has to refuse it by its type or this test would hang.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.res").c_str(), 0600), 0);
    struct Case {
        Args args;
        std::string line;
    };
    // The output must not be the input, even when it is spelled differently, as in ./r.res, or is
    // derived rather than typed: x.msh brings x.pst with it, and that is the result file here.
    const Case cases[] = {
        {{"convert", "missing.res", "out.plt"}, "korvaconv: file not found: missing.res"},
        {{"convert", "fifo.res", "out.plt"}, "korvaconv: not a regular file: fifo.res"},
        {{"convert", "r.res", "nowhere/out.plt"}, "korvaconv: output folder not found: nowhere"},
        {{"convert", "r.res", "r.res", "--to", "restart"}, "korvaconv: output file is the result file: r.res"},
        {{"convert", "r.res", "./r.res", "--to", "tecplot"}, "korvaconv: output file is the result file: ./r.res"},
        {{"convert", "x.pst", "x.msh"}, "korvaconv: output file is the result file: x.pst"},
        {{"convert", "r.res", "out.plt", "--steps", "5-3"},
         "korvaconv: bad step list: 5-3 (a range that runs backwards: 5-3)"},
        {{"convert", "r.res", "out.plt", "--steps", "1,,2"}, "korvaconv: bad step list: 1,,2 (an empty item)"},
        {{"convert", "r.res", "out.plt", "--steps", "all,1"},
         "korvaconv: bad step list: all,1 (not a step number or range: all)"},
        {{"convert", "r.res", "out.txt"},
         "korvaconv: cannot tell the product from the output name: out.txt (use --to "
         "restart|tecplot|atlas|neutral|vtu|picture)"},
    };
    for (const Case& c : cases) {
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.out, "");
        // Comparing the whole of standard error, not just its start, shows that one line was
        // written and no usage text with it.
        EXPECT_EQ(r.err, c.line + "\n");
    }
    // Nothing was written in place of the result files, nor anything else.
    EXPECT_TRUE(dir.read("r.res") == tiny_file({1, 2}));
    EXPECT_TRUE(dir.read("x.pst") == tiny_file({1, 2}));
    // Bad step lists are refused before the output is opened, so no empty out.plt is left behind.
    // A valid list that matches no step differs: there the file does exist afterwards.
    EXPECT_FALSE(dir.exists("out.plt"));
    EXPECT_FALSE(dir.exists("out.txt"));
}

TEST(ConvertCommand, UsageErrorsAreStatus2) {
    ScratchDir dir;
    dir.write("r.res", tiny_file({1, 2}));
    struct Case {
        Args args;
        const char* named;
    };
    // The second column is the word the error line must contain: the offending argument, the
    // option whose value is bad, or the name of the missing operand. The first row lacks the
    // command word, so the file name itself is what gets reported.
    const Case cases[] = {
        {{"r.res"}, "r.res"},
        {{"convert", "r.res", "out.plt", "--to", "excel"}, "excel"},
        {{"convert", "r.res", "out.plt", "--head", "piezometric"}, "piezometric"},
        {{"convert", "r.res", "out.plt", "--frobnicate"}, "--frobnicate"},
        {{"convert", "r.res", "out.plt", "--every", "0"}, "--every"},
        {{"convert", "r.res", "out.plt", "--every", "two"}, "--every"},
        {{"convert", "r.res"}, "OUTPUT"},
        {{"convert"}, "RESULT"},
        {{"info"}, "RESULT"},
        {{"info", "r.res", "--xml"}, "--xml"},
        {{"convert", "r.res", "out.plt", "extra"}, "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        expect_usage_error(dir.run_args(c.args), c.named);
    }
    // A usage error stops the program before it creates the output, although several rows name a
    // valid result file and out.plt.
    EXPECT_FALSE(dir.exists("out.plt"));
}

TEST(CommandLineHelp, HelpTextsStartWithUsage) {
    ScratchDir dir;
    const Args cases[] = {{"--help"}, {"-h"}, {"convert", "--help"}, {"info", "--help"}};
    for (const Args& args : cases) {
        // Help that was asked for goes to standard output with status 0, while the same opening
        // words after a usage error go to standard error with status 2.
        const RunResult r = dir.run_args(args);
        EXPECT_EQ(r.status, 0) << args.front();
        EXPECT_EQ(r.out.rfind("usage: korvaconv", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
    const RunResult convert = dir.run_args({"convert", "--help"});
    for (const char* option : {"RESULT", "OUTPUT", "--to", "--steps", "--every", "--head", "--quiet"}) {
        EXPECT_NE(convert.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(dir.run_args({"info", "--help"}).out.find("--json"), std::string::npos);
}

// ---- No step matched: 3 -----------------------------------------------------

TEST(ConvertCommand, NoStepMatchedListsTheStepsHeld) {
    ScratchDir dir;
    dir.write("r.res", tiny_file({1, 2, 3, 7}));
    // One number past the end, one range inside the gap between 3 and 7, and 0, which is an
    // ordinary step number in --steps and does not mean the last step as it does in the dialogue.
    for (const char* steps : {"99", "4-6", "0"}) {
        // The output is removed before each round so that its presence afterwards comes from this
        // run and not from the one before.
        std::filesystem::remove(dir.path() / "out.plt");
        const RunResult r = dir.run_args({"convert", "r.res", "out.plt", "--steps", steps});
        EXPECT_EQ(r.status, 3) << steps;
        // Runs of consecutive steps are folded in the message, so 1, 2, 3, 7 reads "1-3, 7".
        EXPECT_EQ(r.err, "korvaconv: no step matched the selection: r.res holds 4 step groups, steps 1-3, 7\n");
        // The output was opened, and holds no step.
        ASSERT_TRUE(dir.exists("out.plt"));
        EXPECT_EQ(dir.read("out.plt"), "");
    }
    // -q leaves the reason on standard error all the same.
    EXPECT_EQ(dir.run_args({"convert", "r.res", "out.rst", "--steps", "99", "-q"}).err,
              "korvaconv: no step matched the selection: r.res holds 4 step groups, steps 1-3, 7\n");

    // The mesh-only part of the ATLAS pair is written all the same.
    dir.write("m.res", tiny_file({}));
    // No --steps is given: a file without step groups ends with status 3 even when everything is
    // selected, and the message then has no step numbers to list.
    const RunResult none = dir.run_args({"convert", "m.res", "atlas.msh"});
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.err, "korvaconv: no step matched the selection: m.res holds no step group\n");
    EXPECT_EQ(count_of(dir.read("atlas.msh"), "GRID"), 1u);
}

// ---- The result file ends inside a step group: 4 ----------------------------

TEST(ConvertCommand, CutFileConvertsTheCompleteGroupsAndEndsWith4) {
    // Group 3 starts at 436, its nodal record at 456: the length word and 10
    // of its 60 bytes are there.
    const std::string cut = tiny_file({1, 2, 3}).substr(0, 456 + 4 + 10);
    // The reference is a file that ends cleanly after group 2. The cut file has the same two
    // groups followed by 34 bytes of the third, 436 to 470, and must convert to the same output.
    const std::string two = tiny_file({1, 2});
    for (const Product& p : kProducts) {
        SCOPED_TRACE(p.name);
        ScratchDir whole;
        ScratchDir cut_dir;
        whole.write("r.res", two);
        cut_dir.write("r.res", cut);
        // The reference comes from the dialogue on the complete file, so this also ties the cut
        // conversion to the dialogue's bytes, for both head styles and both ATLAS files.
        ASSERT_EQ(whole.run(dialogue_answers(p, "-1")).status, 0);
        Args args = {"convert", "r.res", p.output, "-q"};
        args.insert(args.end(), p.options.begin(), p.options.end());
        const RunResult r = cut_dir.run_args(args);
        EXPECT_EQ(r.status, 4);
        // The warning appears in spite of -q. Its offset is where the incomplete record starts,
        // 456, not where the bytes run out at 470, and the group count covers the complete ones.
        EXPECT_EQ(r.err,
                  "korvaconv: warning: error during read: r.res (record 2 of step group 3 (nodal results), byte "
                  "offset 456); 2 complete step groups before it\n");
        // Equal files show that the part of group 3 that could be read left no trace in the
        // output.
        for (const std::string& f : p.files) EXPECT_TRUE(cut_dir.read(f) == whole.read(f)) << f << " differs";
    }
}

// A run the analysis is still writing: `last` is the last group that is
// complete, the one before the cut.
TEST(ConvertCommand, LastOfACutFileIsTheGroupBeforeTheCut) {
    const std::string cut = tiny_file({1, 2, 3}).substr(0, 456 + 4 + 10);
    ScratchDir dir;
    dir.write("cut.res", cut);
    dir.write("two.res", tiny_file({1, 2}));
    // The reference picks group 2 by its number from a complete file, so it does not depend on how
    // `last` is worked out.
    ASSERT_EQ(dir.run_args({"convert", "two.res", "two.plt", "--steps", "2", "-q"}).status, 0);
    const RunResult r = dir.run_args({"convert", "cut.res", "last.plt", "--steps", "last", "-q"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(count_of(dir.read("last.plt"), "TITTLE"), 1u);
    EXPECT_TRUE(dir.read("last.plt") == dir.read("two.plt"));
}

TEST(ConvertCommand, CutFileWithASummary) {
    // Here -q is left out, to see how the warning and the summary share standard error.
    ScratchDir dir;
    // Cut inside the header of group 4 (starts at 548).
    dir.write("r.res", tiny_file({1, 2, 3, 4}).substr(0, 548 + 9));
    const RunResult r = dir.run_args({"convert", "r.res", "out.plt"});
    EXPECT_EQ(r.status, 4);
    const std::string warning =
        "korvaconv: warning: error during read: r.res (record 1 of step group 4 (step header), byte offset 548); 3 "
        "complete step groups before it\n";
    EXPECT_EQ(r.err.rfind(warning, 0), 0u) << r.err;
    // Searching from the end of the warning and finding the summary at that very position proves
    // the order, warning first, with nothing between them. The summary counts the three complete
    // groups and leaves the cut one out.
    EXPECT_EQ(r.err.find("korvaconv: wrote 3 steps (1-3; TIME 60 to 180) of r.res to out.plt", warning.size()),
              warning.size())
        << r.err;
    EXPECT_EQ(count_of(dir.read("out.plt"), "TITTLE"), 3u);
}

TEST(ConvertCommand, StrayBytesEndWith4AndLastIsTheLastCompleteGroup) {
    const std::string three = tiny_file({1, 2, 3});
    // Pins the offset that the expected warnings name; if the tiny model changed size, this would
    // fail first and point to the cause.
    ASSERT_EQ(three.size(), 548u);
    ScratchDir clean;
    clean.write("r.res", three);
    ASSERT_EQ(clean.run_args({"convert", "r.res", "all.plt", "-q"}).status, 0);
    // The reference selects group 3 by number, because `last` is what the runs below are testing.
    ASSERT_EQ(clean.run_args({"convert", "r.res", "last.plt", "--steps", "3", "-q"}).status, 0);
    // One to three bytes are fewer than the four-byte length word that starts a record, so they
    // cannot begin a further group and are reported as stray instead of as a cut record.
    for (const int stray : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(stray) + " stray bytes");
        ScratchDir dir;
        dir.write("r.res", three + std::string(static_cast<std::size_t>(stray), '\x07'));
        // The same words as `info` uses for such a file.
        const std::string warning = "korvaconv: warning: stray bytes after the last step group: r.res (" +
                                    std::to_string(stray) + " bytes at byte offset 548); 3 complete step groups "
                                    "before it\n";
        const RunResult last = dir.run_args({"convert", "r.res", "last.plt", "--steps", "last", "-q"});
        // Status 4 does not mean that output is missing: all three groups are complete and
        // converted, and the status tells of the bytes after them.
        EXPECT_EQ(last.status, 4);
        EXPECT_EQ(last.err, warning);
        EXPECT_TRUE(dir.read("last.plt") == clean.read("last.plt"));
        const RunResult all = dir.run_args({"convert", "r.res", "all.plt", "-q"});
        EXPECT_EQ(all.status, 4);
        EXPECT_EQ(all.err, warning);
        EXPECT_TRUE(dir.read("all.plt") == clean.read("all.plt"));
    }
}

// ---- info -------------------------------------------------------------------

// Four nodes; a triangle (MAT 2), an inactive triangle (MAT -1) and a quad
// (MAT 2). Steps 1, 2 and 5 at TIME 0.1, 3600.5 and 7200 with
// P(i) = ISTEP*i - 3, so the pressure head runs from -2 (step 1, node 1) to 17
// (step 5, node 4) and the total head P + Y from -2 to 18.
// Mesh part 300 bytes, each group 164: groups at 300, 464 and 628, the end at
// 792; the nodal record of group 3 at 648.
std::string info_file() {
    Model m;
    m.title = "DAM \"A\" \\ \x83_";
    // The quotation marks and the backslash have to be escaped in JSON but appear as they are in
    // the text form.
    m.coords = {{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}};
    // A fourth corner equal to the third makes a triangle, so the first two are triangles and the
    // last a quadrilateral.
    m.elements = {{1, 2, 3, 3, 2}, {1, 3, 4, 4, -1}, {1, 2, 3, 4, 2}};
    std::vector<Step> steps;
    // The numbers skip 3 and 4 on purpose for the reader of the output: group 3 carries step
    // number 5, so a message about "group 3" and a listing of "step 5" concern the same group.
    const std::pair<int, double> known[] = {{1, 0.1}, {2, 3600.5}, {5, 7200.0}};
    for (const auto& [istep, time] : known) {
        Step s;
        s.istep = istep;
        s.time = time;
        // Step 2 runs from 2*1-3 = -1 to 2*4-3 = 5. The overall minimum, -2, comes from step 1 and
        // the maximum, 17, from step 5, so leaving out the last group changes the maximum alone.
        for (int i = 1; i <= 4; ++i) s.nodes.push_back({0, static_cast<double>(istep * i - 3), 0.0});
        s.velocity = {{1.0, 0.0}, {0.0, 0.0}, {0.5, 0.5}};
        steps.push_back(s);
    }
    return fixture::encode(m, steps);
}

// The part of the JSON that depends on the mesh alone, shared by the complete, cut and stray cases
// because their differences lie after the mesh. The triangle count includes the inactive one, the
// materials are distinct and in ascending order, and the title comes out as UTF-8.
const std::string kInfoHead =
    "{\"title\": \"DAM \\\"A\\\" \\\\ \xe3\x83\x80\", "  // "\x83_" is katakana DA in code page 932
    R"j("nodes": 4, "elements": 3, "active_elements": 2, "active_elements_outside_mesh": 0, "triangles": 2, )j"
    R"j("materials": [-1, 2], )j"
    R"j("node_extent": {"x": {"min": 0, "max": 2}, "y": {"min": 0, "max": 1}}, "nodes_not_finite": 0, )j"
    R"j("flow_region_extent": {"x": {"min": 0, "max": 2}, "y": {"min": 0, "max": 1}}, )j"
    R"j("active_elements_not_finite": 0, )j";

TEST(InfoCommand, JsonOfACompleteFile) {
    ScratchDir dir;
    const std::string file = info_file();
    // The cuts and offsets in the tests below are counted from this layout, so a change of size
    // has to show here first.
    ASSERT_EQ(file.size(), 792u);
    dir.write("run.res", file);
    const RunResult r = dir.run_args({"info", "run.res", "--json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kInfoHead +
                         R"j("steps": [{"step": 1, "time": 0.1}, {"step": 2, "time": 3600.5}, {"step": 5, "time": 7200}], )j"
                         R"j("complete": true, "problem": null, )j"
                         R"j("pressure_head": {"min": -2, "max": 17}, "total_head": {"min": -2, "max": 18}})j"
                         "\n");
}

TEST(InfoCommand, JsonOfACutFileAndOfStrayBytes) {
    ScratchDir dir;
    // Leaves the length word and 10 bytes of the nodal record of group 3, after that group's
    // header is complete.
    dir.write("cut.res", info_file().substr(0, 648 + 4 + 10));
    const RunResult cut = dir.run_args({"info", "--json", "cut.res"});
    EXPECT_EQ(cut.status, 4);
    // With --json the problem is part of the object, so standard error stays empty although the
    // status is 4; convert writes the same words there as a warning.
    EXPECT_EQ(cut.err, "");
    // Group 3 has a readable header, yet it is not listed, and the extremes cover the complete
    // groups alone: the maximum is 5 from step 2 at node 4, or 6 with that node's Y of 1 added.
    EXPECT_EQ(cut.out, kInfoHead +
                           R"j("steps": [{"step": 1, "time": 0.1}, {"step": 2, "time": 3600.5}], "complete": false, )j"
                           R"j("problem": "error during read: cut.res (record 2 of step group 3 (nodal results), )j"
                           R"j(byte offset 648)", )j"
                           R"j("pressure_head": {"min": -2, "max": 5}, "total_head": {"min": -2, "max": 6}})j"
                           "\n");

    dir.write("stray.res", info_file() + "\x01\x02\x03");
    const RunResult stray = dir.run_args({"info", "--json", "stray.res"});
    EXPECT_EQ(stray.status, 4);
    // The steps and extremes are those of the complete file; what differs is "complete", the
    // problem text and the status.
    EXPECT_EQ(stray.out, kInfoHead +
                             R"j("steps": [{"step": 1, "time": 0.1}, {"step": 2, "time": 3600.5}, )j"
                             R"j({"step": 5, "time": 7200}], "complete": false, )j"
                             R"j("problem": "stray bytes after the last step group: stray.res (3 bytes at byte )j"
                             R"j(offset 792)", )j"
                             R"j("pressure_head": {"min": -2, "max": 17}, "total_head": {"min": -2, "max": 18}})j"
                             "\n");
}

TEST(InfoCommand, TextNamesTheCounts) {
    ScratchDir dir;
    dir.write("run.res", info_file());
    const RunResult r = dir.run_args({"info", "run.res"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The step line gives the number of groups and then the first and last step, so "3: steps 1 to
    // 5" is no contradiction: steps 3 and 4 are not in the file, as the list under it shows.
    EXPECT_EQ(r.out,
              "title          DAM \"A\" \\ \xe3\x83\x80\n"
              "nodes          4\n"
              "elements       3 (2 active, 1 inactive; 2 triangles, 1 quadrilateral)\n"
              "materials      -1, 2\n"
              "node extent    x 0 to 2, y 0 to 1 (lengths in the analysis' own units)\n"
              "flow region    x 0 to 2, y 0 to 1\n"
              "step groups    3: steps 1 to 5, TIME 0.1 to 7200\n"
              "  step 1  TIME 0.1\n"
              "  step 2  TIME 3600.5\n"
              "  step 5  TIME 7200\n"
              "end            complete\n"
              "pressure head  min -2, max 17\n"
              "total head     min -2, max 18\n");
}

TEST(InfoCommand, MeshFailuresAreStatus2) {
    ScratchDir dir;
    // Cut inside the element record (mesh record 5 starts at 184).
    dir.write("mesh.res", info_file().substr(0, 200));
    struct Case {
        const char* file;
        std::string line;
    };
    // A cut inside the mesh ends with status 2, not 4, because there is no complete mesh to report
    // on. The offset is again the start of the broken record, 184, although the file goes on to
    // 200.
    const Case cases[] = {
        {"missing.res", "korvaconv: file not found: missing.res"},
        {"mesh.res", "korvaconv: error during read: mesh.res (mesh record 5 (elements), byte offset 184)"},
    };
    for (const Case& c : cases) {
        for (const bool json : {false, true}) {
            // Both forms must fail alike: with --json, too, the reason goes to standard error and
            // no partial object reaches standard output.
            const RunResult r = json ? dir.run_args({"info", "--json", c.file}) : dir.run_args({"info", c.file});
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.line + "\n");
        }
    }
}

}  // namespace
}  // namespace korva::testing
