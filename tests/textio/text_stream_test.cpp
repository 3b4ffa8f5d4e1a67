// Output files: opened unchanged, cut at the first record, CR LF framing,
// clean failures for targets that cannot be opened or written.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "support/run_program.h"
#include "textio/record_test_util.h"
#include "textio/text_stream.h"

namespace {

using korva::Failure;
using korva::open_output;
using korva::TextStream;
using korva::testing::crlf;
using korva::testing::ScratchDir;

// The old file holds 5012 bytes and the new run only 7, so anything but a cut at the first record
// would leave old text behind the new.
TEST(TextStreamFile, ShortRunOverALongerOldFileLeavesNoTrace) {
    ScratchDir dir;
    dir.write("out.txt", std::string(5000, 'o') + "\r\nold tail\r\n");
    {
        TextStream out = open_output((dir.path() / "out.txt").string());
        out.write_record("new");
        // An empty record is still a record: it adds a bare CR LF, the last two bytes expected
        // below.
        out.write_record("");
    }
    // Read only after the stream has gone out of scope, since nothing here flushes it and the last
    // records may still be in its buffer.
    EXPECT_EQ(dir.read("out.txt"), "new\r\n\r\n");
}

TEST(TextStreamFile, AStreamThatReceivesNothingLeavesTheOldFileUntouched) {
    ScratchDir dir;
    dir.write("keep.txt", "old contents\n");
    { TextStream out = open_output((dir.path() / "keep.txt").string()); }
    // Opening alone must not cut the file, so a run that stops before its first record keeps the
    // earlier result.
    EXPECT_EQ(dir.read("keep.txt"), "old contents\n");
}

// 100000 records of 10 bytes make 1,000,000 bytes, so the 256 KiB buffer runs over three times
// before the stream ends.
TEST(TextStreamFile, ManyRecordsPassThroughTheBufferInOrder) {
    ScratchDir dir;
    std::string expected;
    {
        TextStream out = open_output((dir.path() / "big.txt").string());
        // Parsed once for all the records. Format keeps a view of its text, which a string literal
        // outlives.
        const korva::testing::Format row{"(I8)"};
        for (std::int32_t i = 0; i < 100000; ++i) {
            korva::testing::write_formatted(out, row, i);
            const std::string digits = std::to_string(i);
            // I8 sets the number to the right in 8 columns, so 42 becomes six blanks and 42. The
            // longest number, 99999, has 5 digits, so the subtraction cannot wrap.
            expected += std::string(8 - digits.size(), ' ') + digits + "\r\n";
        }
    }
    const std::string got = dir.read("big.txt");
    // Fatal on a wrong size, because the substr calls below count on a file of at least 20 bytes.
    ASSERT_EQ(got.size(), 100000u * 10);
    EXPECT_EQ(got.substr(0, 20), "       0\r\n       1\r\n");
    EXPECT_EQ(got.substr(got.size() - 10), "   99999\r\n");
    EXPECT_TRUE(got == expected) << "the 1 MB of records differ from the expected text";
}

// Records longer than the 256 KiB buffer, written whole and built field by
// field, between short ones.
TEST(TextStreamFile, RecordsLongerThanTheBuffer) {
    ScratchDir dir;
    std::string long_text(300 * 1024, ' ');
    // The alphabet repeats every 26 characters, which does not divide 262144, so a piece swapped
    // or repeated at a buffer boundary shows up as a break in the sequence.
    for (std::size_t k = 0; k < long_text.size(); ++k) long_text[k] = static_cast<char>('a' + k % 26);
    // 4000 fields of 70 columns make 280000 characters, so this record too outgrows the buffer
    // while it is built.
    const korva::testing::Format fields{"(4000(I70))"};
    std::vector<korva::Value> numbers;
    std::string fields_record;
    for (std::int32_t i = 0; i < 4000; ++i) {
        // The largest value is 3999 * 7919 = 31668081, well within 32 bits.
        numbers.emplace_back(i * 7919);
        const std::string digits = std::to_string(i * 7919);
        fields_record += std::string(70 - digits.size(), ' ') + digits;
    }
    {
        TextStream out = open_output((dir.path() / "long.txt").string());
        out.write_record("first");
        out.write_record(long_text);
        out.write_record("between");
        korva::testing::write_formatted_values(out, fields, numbers);
        // A without a width takes the whole text, so the record must equal the one written
        // directly above.
        korva::testing::write_formatted(out, korva::testing::Format{"(A)"}, std::string_view(long_text));
        out.write_record("last");
        out.flush();
    }
    const std::string expected =
        "first\r\n" + long_text + "\r\nbetween\r\n" + fields_record + "\r\n" + long_text + "\r\nlast\r\n";
    const std::string got = dir.read("long.txt");
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the long records differ from the expected text";
}

TEST(TextStreamFile, FailuresNameTheFile) {
    ScratchDir dir;
    try {
        open_output(dir.path().string());  // a folder
        FAIL() << "opening a folder must fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.file(), dir.path().string());
        EXPECT_NE(std::string(f.what()).find("korvaconv: cannot open file: "), std::string::npos) << f.what();
    }
    // Missing parent folders are not created.
    EXPECT_THROW(open_output((dir.path() / "no/such/folder/x").string()), Failure);
    // A name of nothing but blanks is refused.
    EXPECT_THROW(open_output("    "), Failure);

    // /dev/full opens normally and refuses every write. The short record waits in the buffer, so
    // the error appears at the flush and not before.
    TextStream full = open_output("/dev/full");
    full.write_record("anything");
    try {
        full.flush();
        FAIL() << "writing to /dev/full must fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), "error during write");
        EXPECT_EQ(f.file(), "/dev/full");
    }
}

// A lost write can never end in a reported success: once a write failed,
// every later flush fails too, with or without new records, and the
// destructor (which cannot report) does not throw.
TEST(TextStreamFile, AStreamThatFailedOnceStaysFailed) {
    {
        TextStream full = open_output("/dev/full");
        full.write_record("anything");
        EXPECT_THROW(full.flush(), Failure);
        EXPECT_THROW(full.flush(), Failure) << "nothing new buffered";
        // A record that fits the buffer is still accepted without an exception on a failed stream;
        // the next flush reports the failure.
        full.write_record("more");
        EXPECT_THROW(full.flush(), Failure) << "after a new record";
    }
    {
        // A failure while the buffer runs over inside a long record.
        TextStream full = open_output("/dev/full");
        full.write_record("short");
        // 300 KiB do not fit the buffer, so write_record has to send part of it and throws itself,
        // without waiting for a flush.
        EXPECT_THROW(full.write_record(std::string(300 * 1024, 'x')), Failure);
        EXPECT_THROW(full.flush(), Failure);
    }
}

}  // namespace
