// CSV as users write it and as the analyses write it: quoted fields with
// commas, quotes and line ends; blank rows; LF or CR LF; a field written
// and read back is the same text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/common/csv_input.h"
#include "analyses/common/csv_output.h"
#include "base/failure.h"

namespace korva {
namespace {

using Fields = std::vector<std::string>;

std::vector<Fields> fields_of(const std::string& text) {
    std::vector<Fields> rows;
    for (const CsvRow& row : parse_csv(text, "t.csv")) rows.push_back(row.fields);
    return rows;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Fields> rows;
};

const ParseCase kParses[] = {
    {"plain", "a,1,2\nb,3,4\n", {{"a", "1", "2"}, {"b", "3", "4"}}},
    {"crlf_and_no_final_end", "a,1,2\r\nb,3,4", {{"a", "1", "2"}, {"b", "3", "4"}}},
    {"blank_rows", "\n a,1,2\n\n   \r\nb,3,4\n\n", {{" a", "1", "2"}, {"b", "3", "4"}}},
    {"quoted_comma_and_quote", "\"P3, \"\"left\"\"\",1,2\n", {{"P3, \"left\"", "1", "2"}}},
    {"quoted_line_end", "\"two\nlines\",1,2\nc,5,6\n", {{"two\nlines", "1", "2"}, {"c", "5", "6"}}},
    {"empty_fields", ",,\n\"\"\n", {{"", "", ""}, {""}}},
    // A spreadsheet's "UTF-8" starts with a byte order mark; inside a
    // table the same bytes are text.
    {"byte_order_mark", "\xEF\xBB\xBFname,x,y\n\xEF\xBB\xBF,1,2\n", {{"name", "x", "y"}, {"\xEF\xBB\xBF", "1", "2"}}},
    {"byte_order_mark_then_quote", "\xEF\xBB\xBF\"a,b\",1,2\n", {{"a,b", "1", "2"}}},
};

TEST(CsvInput, ReadsTheRowsUsersWrite) {
    for (const ParseCase& c : kParses) EXPECT_EQ(fields_of(c.text), c.rows) << c.name;
}

TEST(CsvInput, NumbersRowsByTheLineTheyStartOn) {
    const std::vector<CsvRow> rows = parse_csv("\n\"a\nb\",1\n\nc,2\n", "t.csv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[1].line, 5);
}

TEST(CsvInput, RefusesAQuoteLeftOpen) {
    try {
        parse_csv("a,1,2\n\"b,3,4\n", "t.csv");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "korvaconv: quote left open: t.csv (line 2)");
    }
}

std::string failure_of(const std::string& text) {
    try {
        parse_csv(text, "t.csv");
    } catch (const Failure& f) {
        return f.what();
    }
    return "no failure";
}

// The bounds are the first count refused; one less passes.
TEST(CsvInput, BoundsTheRowsAndTheFieldsOfARow) {
    std::string rows;
    for (std::int64_t k = 0; k < kTableRows; ++k) rows += "P,1,2\n\n";
    EXPECT_EQ(parse_csv(rows, "t.csv").size(), static_cast<std::size_t>(kTableRows));
    EXPECT_EQ(failure_of(rows + "P,1,2"),
              "korvaconv: table too large: t.csv (more than " + std::to_string(kTableRows) + " rows)");
    const std::string wide(kRowFields - 1, ',');
    EXPECT_EQ(parse_csv("a\n" + wide + "\n", "t.csv").at(1).fields.size(), kRowFields);
    EXPECT_EQ(failure_of("a\n" + wide + ",\n"),
              "korvaconv: row too long: t.csv (line 2: more than " + std::to_string(kRowFields) + " fields)");
}

TEST(CsvOutput, QuotesOnlyWhatNeedsIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"P3.total_head", "P3.total_head"}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string row;
        append_csv_field(row, text);
        EXPECT_EQ(row, expected);
        EXPECT_EQ(fields_of(row + "\n"), std::vector<Fields>{{text}}) << expected;
    }
}

}  // namespace
}  // namespace korva
