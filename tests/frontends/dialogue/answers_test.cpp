// Console answers and file-name lines, read through the real line reader
// from a pipe holding the typed text.
#include "frontends/dialogue/answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "frontends/dialogue/line_reader.h"

namespace {

using korva::LineReader;

// A pipe that holds `typed` and then reports the end of input.
class TypedInput {
public:
    // All the text is written before anyone reads, so it has to fit in the pipe's buffer; a longer
    // text would block here for good.
    explicit TypedInput(const std::string& typed) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        read_end_ = fds[0];
        // A short write counts as a failure too, since a test would otherwise run on cut-off
        // input.
        if (::write(fds[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
            throw std::runtime_error("write");
        }
        ::close(fds[1]);
    }
    // The tests declare this object before the LineReader that uses its descriptor, so the reader
    // is destroyed first and never outlives the open end.
    ~TypedInput() { ::close(read_end_); }
    int fd() const { return read_end_; }

private:
    int read_end_ = -1;
};

// The answer read with 42 as the previous value, or the failure text.
std::string answer_to(const std::string& typed) {
    TypedInput input(typed);
    LineReader lines(input.fd(), "standard input");
    try {
        // 42 shows up in a result only when the answer left the value unset, which tells a kept
        // value from one that was typed.
        return std::to_string(korva::read_answer(lines, 42, "the question"));
    } catch (const korva::Failure& f) {
        return f.text();
    }
}

TEST(Answers, TableOfTypedLines) {
    struct Case {
        std::string typed;
        std::string expected;
    };
    const std::string syntax = "list-directed I/O syntax error";
    const std::string eof = "end-of-file during read";
    // Blank lines are skipped until an answer or the end of input. A leading comma or slash keeps
    // the previous value, so ",5" gives 42 and the 5 is not read. Reals are truncated toward zero:
    // "25q-1" is 2.5 and gives 2, "-0.5" gives 0. A blank, tab, comma or slash ends the number, so
    // "7/8" gives 7, while "1x" is refused. Both ends of the 32-bit range are accepted and
    // 2147483648 is not.
    const std::vector<Case> cases = {
        {"1,2\n", "1"},          {"  3\n", "3"},           {"\n7\n", "7"},
        {"2.9\n", "2"},          {"-2.7\n", "-2"},         {"-0.5\n", "0"},
        {",5\n", "42"},          {"/\n", "42"},            {"  ,\n", "42"},
        {"abc\n", syntax},       {"+-1\n", syntax},        {"99999999999\n", syntax},
        {"2147483648\n", syntax}, {"2147483647\n", "2147483647"}, {"-2147483648\n", "-2147483648"},
        {"4\r\n", "4"},          {"\t \t\n5\n", "5"},      {" \r\n\r\n6\r\n", "6"},
        {"", eof},               {"\n \n\t\n", eof},       {"8", "8"},
        {"1E2\n", "100"},        {"1.5D1\n", "15"},        {"25q-1\n", "2"},
        {"-1.9e0\n", "-1"},      {"1E\n", syntax},         {".\n", syntax},
        {"5.\n", "5"},           {".9\n", "0"},            {"3 4\n", "3"},
        {"3\tx\n", "3"},         {"7/8\n", "7"},           {"+6\n", "6"},
        {"1x\n", syntax},        {"1E99\n", syntax},       {"0000000000000000012\n", "12"},
    };
    for (const Case& c : cases) EXPECT_EQ(answer_to(c.typed), c.expected) << '"' << c.typed << '"';
}

TEST(Answers, EachAnswerStartsOnANewLine) {
    // The first answer takes 1 and drops ",2" with its line. The second passes over the empty
    // line, takes 3 and drops the 9. The third finds only a comma and keeps its previous value 5.
    TypedInput input("1,2\n\n 3 9\n,\n");
    LineReader lines(input.fd(), "standard input");
    EXPECT_EQ(korva::read_answer(lines, 0, "first"), 1);
    EXPECT_EQ(korva::read_answer(lines, 0, "second"), 3);
    EXPECT_EQ(korva::read_answer(lines, 5, "third"), 5);
}

TEST(Answers, FailureNamesTheQuestionAndTheText) {
    TypedInput input("abc\n");
    LineReader lines(input.fd(), "standard input");
    try {
        korva::read_answer(lines, 0, "the data check");
        // Reached only if no exception was thrown; without it a missing failure would pass
        // unnoticed.
        FAIL();
    } catch (const korva::Failure& f) {
        // what() carries the program name, the input's name, the question and the typed text,
        // whereas text(), used in answer_to, is the bare error.
        EXPECT_STREQ(f.what(),
                     "korvaconv: list-directed I/O syntax error: standard input (answer to the data check: \"abc\")");
    }
}

TEST(FileNames, TableOfLines) {
    struct Case {
        std::string typed;
        std::string padded;   // the 20 characters kept
        std::string opened;   // without the blanks around it
    };
    // The cut to 20 characters comes before trimming, so leading blanks use up room: 18 blanks and
    // "ab.res" keep only "ab". Shorter names are filled with blanks, and the carriage return of a
    // CRLF ending is not part of the name. An empty line is a valid, all-blank name.
    const std::vector<Case> cases = {
        {"embankment.res\n", "embankment.res      ", "embankment.res"},
        {"abcdefghijklmnopqrstuvwxyz\n", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"  run 7.res  \r\n", "  run 7.res         ", "run 7.res"},
        {"last line", "last line           ", "last line"},
        {"crlf.res\r\nnext\n", "crlf.res            ", "crlf.res"},
        {"\n", std::string(20, ' '), ""},
        {"                  ab.res\n", "                  ab", "ab"},
    };
    for (const Case& c : cases) {
        TypedInput input(c.typed);
        LineReader lines(input.fd(), "standard input");
        const korva::FileName name = korva::read_file_name(lines, "result file name");
        EXPECT_EQ(std::string(name.data(), name.size()), c.padded) << c.typed;
        EXPECT_EQ(korva::trimmed(name), c.opened) << c.typed;
    }
}

// No line at all is a failure, in contrast to an empty line, which gives a blank name.
TEST(FileNames, EndOfInput) {
    TypedInput input("");
    LineReader lines(input.fd(), "standard input");
    EXPECT_THROW(korva::read_file_name(lines, "output file name"), korva::Failure);
}

TEST(LineReader, OverlongLineKeepsItsHeadAndTheNextLineFollows) {
    const std::string head(LineReader::kLineMax, 'a');
    // The 5000 extra characters must be dropped up to the line break, or they would come back as
    // the second line. "third" has no line break and still counts as a line.
    TypedInput input(head + std::string(5000, 'b') + "\r\nsecond\r\nthird");
    LineReader lines(input.fd(), "input");
    EXPECT_EQ(lines.next_line().value(), head);
    EXPECT_EQ(lines.next_line().value(), "second");
    EXPECT_EQ(lines.next_line().value(), "third");
    EXPECT_FALSE(lines.next_line().has_value());
    // Asked a second time to show that the end of input is lasting.
    EXPECT_FALSE(lines.next_line().has_value());
}

}  // namespace
