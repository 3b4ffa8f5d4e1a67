// The real korvaconv with answers piped in: the console dialogue byte for
// byte, the file choice, the stops and failures, and which outputs a run
// opens. The products are written by their own writers and tested there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"

namespace {

using korva::fixture::Model;
using korva::fixture::Step;
using korva::testing::crlf;
using korva::testing::RunResult;
using korva::testing::ScratchDir;

// Two nodes, one element, steps numbered 1..steps.
Model tiny_model() {
    // mesh_shown repeats this model: the 15-character title gets 65 blanks to fill 80 columns, and
    // the counts 2 and 1 come from the nodes and elements here. Change both together.
    Model m;
    m.title = "EMBANKMENT TEST";
    m.coords = {{0.0, 0.0}, {1.0, 0.5}};
    m.elements = {{1, 2, 2, 2, 1}};
    return m;
}

std::string tiny_file(int steps) {
    const Model m = tiny_model();
    std::vector<Step> list;
    // Step k has number k and TIME 60k, so step 3 is at 180. The two nodal entries and the single
    // element entry must match the mesh of tiny_model.
    for (int k = 1; k <= steps; ++k) list.push_back({k, 60.0 * k, {{0, 1.0, 0.1}, {1, 2.0, 0.2}}, {{1e-5, -2e-6}}});
    return korva::fixture::encode(m, list);
}

// ---- Expected console text, line by line as the dialogue shows it. ----

const std::string prompt = crlf("   INPUT No. ? =\n");

// The menus and questions leave out the "INPUT No." prompt, so a test can count how often it
// appears. The strings are initialized in order of definition; up_to_data_check is joined from
// several of them and has to stay below them.
const std::string banner = crlf(
    " \n"
    " \n"
    "    **********************************************\n"
    "    * This program is for PC-KORVA.              *\n"
    "    *  It uses the 4th file in WORK.LST          *\n"
    "    *                               by Q.Vantorn *\n"
    "    *   NUMNP= upto 5000                         *\n"
    "    *   NUMEL= upto 5000                         *\n"
    "    *--------------------------------------------*\n"
    "    *                               Yes/0  No/1  *\n"
    "    **********************************************\n"
    " \n");

const std::string file_menu = crlf(
    " \n"
    " \n"
    "    +--------------------------------------------+\n"
    "    | You can choose the file to transform.      |\n"
    "    |   Which is your choice?                    |\n"
    "    |                                            |\n"
    "    |   0:  the 4th file in WORK.LST             |\n"
    "    |   1:  input the file-name.                 |\n"
    "    +--------------------------------------------+\n"
    " \n");

// A typed file name is read straight after this line, without the "INPUT No." prompt that goes
// with the numeric answers. Choice 0 in file_menu skips this question entirely.
const std::string name_prompt = crlf("   INPUT the File Name. \n");

// Title padded to 80, the count line (48 bytes: Shift-JIS labels, I12
// counts), an empty line, the data-check question, an empty line.
const std::string mesh_shown =
    "EMBANKMENT TEST" + std::string(65, ' ') + "\r\n" +
    " \x90\xDF\x93\x5F\x91\x8D\x90\x94\x81\x40" "           2" " " "  \x97\x76\x91\x66\x91\x8D\x90\x94\x81\x40"
    "           1\r\n" +
    " \r\n" +
    " " + std::string(15, ' ') +
    "\x83\x66\x81\x7C\x83\x5E\x81\x7C\x82\x6E\x82\x6A\x81\x48\x81\x40\x82\x78\x81\x5E\x82\x4F\x81\x40\x82\x6D"
    "\x81\x5E\x82\x50\r\n" +
    " \r\n";

const std::string transfer_menu = crlf(
    "   Select data-Transfer type\n"
    "          KORVA-ReStart------- 1\n"
    "          TECPLOT DATA ------- 2\n"
    "          ATLAS   DATA ------- 3\n"
    "          FEMAP   DATA ------- 4\n");

const std::string head_style = crlf("   Set Head-style  pres./0 total/1\n");
const std::string output_prompt = crlf("   INPUT Output File Name\n");
// Shown for type 3 in place of output_prompt. The two names are fixed, so no answer is read here
// and the step question follows at once.
const std::string atlas_lines = crlf(
    "   \n"
    "          Mesh Data          -> atlas.msh\n"
    "   Velocity and Pressre Data -> atlas.pst\n"
    "   \n");
// The tab before "No." and the spelling are part of the byte comparison; tidying them up breaks
// each test that compares the whole console text.
const std::string step_question = crlf(
    "  Input your interest\tNo. OF TIME STEP\n"
    "    If input (<0) No., All time step avairable \n"
    "    If input (0) No., Final time step avairable \n");
const std::string normal_end = crlf(
    "\n"
    "\n"
    "   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \n"
    "  \n");

// Everything up to and including the data-check prompt, result file typed.
const std::string up_to_data_check = banner + prompt + file_menu + prompt + name_prompt + mesh_shown + prompt;

// For runs that must stop with status 2 and exactly one line on stderr, ended by a bare LF, unlike
// the CRLF console text. Of stdout it checks only that the normal end was not reached, so a test
// that cares how far the dialogue went must compare that itself.
void expect_failure(const RunResult& r, const std::string& line) {
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, line + "\n");
    EXPECT_EQ(r.out.find("NORMAL TERMINATION"), std::string::npos);
}

TEST(Dialogue, NormalRunShowsEveryLine) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(3));
    // The answers in order: banner 0, file choice 1, result file, data check 0, transfer type 2,
    // output file, and -1 for all steps. The other tests vary this sequence.
    const RunResult r = dir.run("0\n1\nr.res\n0\n2\nout.plt\n-1\n");
    EXPECT_EQ(r.out, up_to_data_check + transfer_menu + prompt + output_prompt + step_question + prompt + normal_end);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(dir.exists("out.plt"));
}

TEST(Dialogue, HeadStyleIsAskedForRestartDataOnly) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(1));
    // Type 1 takes one more answer than type 2: the second 1 is the head style, and it comes
    // before the output name. The final 0 selects the last step.
    const RunResult r = dir.run("0\n1\nr.res\n0\n1\n1\nrestart.dat\n0\n");
    EXPECT_EQ(r.out, up_to_data_check + transfer_menu + prompt + head_style + prompt + output_prompt + step_question +
                         prompt + normal_end);
    EXPECT_EQ(r.status, 0);
}

TEST(Dialogue, OutOfRangeAnswersAreAskedAgain) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(1));
    // Banner: 5, -1, 0. File choice: 2, then a blank line, then 1.
    const RunResult r = dir.run("5\n-1\n0\n2\n\n1\nr.res\n0\n2\nout\n0\n");
    // Each refused number brings the prompt again but not the menu: 5 and -1 give the banner three
    // prompts in all. The blank line is skipped without a new prompt, so the file choice shows
    // two, one for 2 and one for 1.
    EXPECT_EQ(r.out, banner + prompt + prompt + prompt + file_menu + prompt + prompt + name_prompt + mesh_shown +
                         prompt + transfer_menu + prompt + output_prompt + step_question + prompt + normal_end);
    EXPECT_EQ(r.status, 0);
}

TEST(Dialogue, RefusedDataCheckStopsWith1111) {
    // Unlike the banner and the file choice, the data check does not ask again: anything but 0
    // tried here ends the run, even 2 and -1, which are outside Yes/0 No/1.
    for (const char* refusal : {"1", "2", "-1"}) {
        ScratchDir dir;
        dir.write("r.res", tiny_file(1));
        // Valid answers follow the refusal, so a run that wrongly went on would show the transfer
        // menu and create "out" instead of failing for lack of input.
        const RunResult r = dir.run(std::string("0\n1\nr.res\n") + refusal + "\n2\nout\n0\n");
        EXPECT_EQ(r.out, up_to_data_check) << refusal;
        EXPECT_EQ(r.err, "1111\n");
        // The system keeps only the low eight bits of an exit status, so the full code can be seen
        // on stderr alone.
        EXPECT_EQ(r.status, 1111 % 256);  // 87
        EXPECT_FALSE(dir.exists("out"));
    }
}

TEST(Dialogue, ResultFileFromTheFourthLineOfTheJobList) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(2));
    // The blanks around the name and the CR of the line end must both be dropped for r.res to be
    // found. The fifth line shows that the name is taken by position, not as the last line.
    dir.write("WORK.LST", "one\r\ntwo\r\nthree\r\n  r.res  \r\nfive\r\n");
    const RunResult r = dir.run("0\n0\n0\n2\nout\n-1\n");
    EXPECT_EQ(r.out, banner + prompt + file_menu + prompt + mesh_shown + prompt + transfer_menu + prompt +
                         output_prompt + step_question + prompt + normal_end);
    EXPECT_EQ(r.status, 0);
}

TEST(Dialogue, JobListFailures) {
    struct Case {
        const char* name;
        const char* work_lst;  // nullptr: missing
        std::string error;
    };
    const Case cases[] = {
        {"missing", nullptr, "korvaconv: file not found: WORK.LST"},
        {"three lines", "a\nb\nr.res\n",
         "korvaconv: end-of-file during read: WORK.LST (it holds 3 lines; the 4th names the result file)"},
        {"blank fourth line", "a\nb\nc\n   \nr.res\n",
         "korvaconv: file name missing or blank (result file name, line 4 of WORK.LST)"},
        {"fourth line without line end names a missing file", "a\nb\nc\nnone.res",
         "korvaconv: file not found: none.res"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("r.res", tiny_file(1));
        // A null pointer leaves WORK.LST out altogether, which is a different failure from a list
        // that is too short.
        if (c.work_lst != nullptr) dir.write("WORK.LST", c.work_lst);
        expect_failure(dir.run("0\n0\n0\n2\nout\n0\n"), c.error);
    }
}

TEST(Dialogue, JobListThatIsAFolderFailsCleanly) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "WORK.LST");
    const RunResult r = dir.run("0\n0\n");
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 matches only at the start, so this is a prefix test; whatever follows
    // the file name in the message is left open.
    EXPECT_EQ(r.err.rfind("korvaconv: error during read: WORK.LST", 0), 0u) << r.err;
}

TEST(Dialogue, FileNamesKeepTwentyCharactersWithoutSurroundingBlanks) {
    ScratchDir dir;
    dir.write("abcdefghijklmnopqrst", tiny_file(1));
    // Of the 26 letters typed only the first 20, a to t, are kept, and that is the name of the
    // file written above. In the output name the outer blanks go but the inner one stays.
    const RunResult r = dir.run("0\n1\nabcdefghijklmnopqrstuvwxyz\n0\n2\n   out file.plt   \n0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(dir.exists("out file.plt"));

    ScratchDir padded;
    padded.write("r.res", tiny_file(1));
    // The typed name ends in CR, which has to go along with the leading blanks. The 23 digits of
    // the output name are cut to 20.
    EXPECT_EQ(padded.run("0\n1\n   r.res\r\n0\n2\n12345678901234567890123\n0\n").status, 0);
    EXPECT_TRUE(padded.exists("12345678901234567890"));
}

TEST(Dialogue, InputFailures) {
    struct Case {
        const char* name;
        std::string answers;
        std::string error;
    };
    // A blank line is skipped at a numeric question, so the step question runs on into the end of
    // input, but at a file name it is an error of its own. A word such as "yes" stops the run,
    // where a number out of range is asked again.
    const Case cases[] = {
        {"end of input at the file choice", "0\n",
         "korvaconv: end-of-file during read: standard input (answer to the file choice)"},
        {"end of input at the file name", "0\n1\n", "korvaconv: end-of-file during read: standard input (result file name)"},
        {"end of input at the step question", "0\n1\nr.res\n0\n2\nout\n\n",
         "korvaconv: end-of-file during read: standard input (answer to the time-step question)"},
        {"a word", "yes\n",
         "korvaconv: list-directed I/O syntax error: standard input (answer to the banner question: \"yes\")"},
        {"blank result file name", "0\n1\n\n",
         "korvaconv: file name missing or blank (result file name typed at the console)"},
        {"blank output file name", "0\n1\nr.res\n0\n2\n    \n",
         "korvaconv: file name missing or blank (output file name typed at the console)"},
        {"missing result file", "0\n1\nnone.res\n", "korvaconv: file not found: none.res"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("r.res", tiny_file(1));
        expect_failure(dir.run(c.answers), c.error);
    }
}

TEST(Dialogue, EveryGroupIsReadWhateverIsSelected) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(5));
    // One stray byte after the last group is too little for another group, and the run must still
    // end normally.
    dir.write("stray.res", tiny_file(2) + std::string(1, '\0'));
    // Step 7 is not among the five in the file; selecting it is no error.
    EXPECT_EQ(dir.run("0\n1\nr.res\n0\n2\nout\n7\n").status, 0);
    EXPECT_EQ(dir.run("0\n1\nstray.res\n0\n2\nout\n0\n").status, 0);
    const RunResult r = dir.run("0\n1\nr.res\n0\n4\nout\n3\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.ends_with(normal_end));
}

TEST(Dialogue, ReadFailureAfterEarlierGroups) {
    ScratchDir dir;
    const std::string whole = tiny_file(2);
    // Mesh 196 bytes, groups of 92: group 2 starts at 288, its nodal record at 308.
    dir.write("cut.res", whole.substr(0, 308 + 10));
    // The file ends at byte 318, ten bytes into the nodal record. The message gives the offset
    // where that record starts, 308, not the place where the data ran out.
    expect_failure(dir.run("0\n1\ncut.res\n0\n2\nout\n-1\n"),
                   "korvaconv: error during read: cut.res (record 2 of step group 2 (nodal results), byte offset 308)");
    // The output is opened before the steps are read, so it is there even though the run failed.
    EXPECT_TRUE(dir.exists("out"));
}

TEST(Dialogue, OutputsOpenedForEachTransferType) {
    // 5 and 0 are not on the menu, yet they are accepted and ask for an output name like the
    // others. Type 3 is tested apart because it asks for none.
    for (const int type : {1, 2, 4, 5, 0}) {
        ScratchDir dir;
        dir.write("r.res", tiny_file(2));
        // Without this extra answer, type 1 would take "product" as the head style and stop on a
        // syntax error.
        const std::string head = type == 1 ? "0\n" : "";
        const RunResult r = dir.run("0\n1\nr.res\n0\n" + std::to_string(type) + "\n" + head + "product\n-1\n");
        EXPECT_EQ(r.status, 0) << type << r.err;
        EXPECT_NE(r.out.find(output_prompt), std::string::npos) << type;
        EXPECT_TRUE(dir.exists("product")) << type;
        EXPECT_FALSE(dir.exists("atlas.msh")) << type;
        EXPECT_FALSE(dir.exists("atlas.pst")) << type;
    }
    ScratchDir dir;
    dir.write("r.res", tiny_file(2));
    const RunResult r = dir.run("0\n1\nr.res\n0\n3\n-1\n");
    EXPECT_EQ(r.out, up_to_data_check + transfer_menu + prompt + atlas_lines + step_question + prompt + normal_end);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(dir.exists("atlas.msh"));
    EXPECT_TRUE(dir.exists("atlas.pst"));
}

TEST(Dialogue, OutputNamedLikeTheResultFileIsRefused) {
    ScratchDir dir;
    const std::string bytes = tiny_file(2);
    dir.write("r.res", bytes);
    // The typed name has leading blanks, so it must be trimmed before it is compared with the
    // result file. Unchanged bytes afterwards show that the refusal came before the file was
    // opened for writing, which would have emptied it.
    expect_failure(dir.run("0\n1\nr.res\n0\n1\n0\n  r.res\n-1\n"), "korvaconv: output file is the result file: r.res");
    EXPECT_EQ(dir.read("r.res"), bytes);

    ScratchDir atlas;
    atlas.write("atlas.pst", bytes);
    // Here the clash comes from a fixed output name, with no name typed, so type 3 needs the same
    // check.
    expect_failure(atlas.run("0\n1\natlas.pst\n0\n3\n-1\n"), "korvaconv: output file is the result file: atlas.pst");
    EXPECT_EQ(atlas.read("atlas.pst"), bytes);
}

TEST(CommandLine, HelpVersionAndOtherArguments) {
    ScratchDir dir;
    // run() quotes the program path: close and reopen the quotes to pass an argument.
    const std::string program = KORVACONV_PATH;
    const RunResult help = dir.run("", program + "' '--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: korvaconv", 0), 0u);
    const RunResult version = dir.run("", program + "' '--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "korvaconv 1.0.0\n");
    // Help goes to stdout with status 0; an argument that is not an option gives the usage on
    // stderr with status 2, and the dialogue never starts.
    const RunResult other = dir.run("", program + "' 'r.res");
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.out, "");
    EXPECT_EQ(other.err.rfind("usage: korvaconv", 0), 0u);
}

}  // namespace
