/*
 * Reads tables of comma-separated text under fixed bounds on bytes, rows and fields, and reports
 * what breaks them as a Failure naming the table. `read_table_file` brings in the whole text;
 * CsvReader then walks it with one position, `at_`, and one line count, both of which its helpers
 * move on. Each helper stops at the separator or line end without taking it, so that `next` can
 * decide whether the row goes on. `refuse_output_over_tables` is for use before the output is
 * written.
 */
#include "analyses/common/csv_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/descriptor.h"
#include "base/failure.h"
#include "base/file_identity.h"
#include "base/input_file.h"

namespace korva {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

Failure too_large(const std::string& path, std::int64_t bound, const char* unit) {
    return Failure("table too large", path, "more than " + std::to_string(bound) + " " + unit);
}

}  // namespace

CsvReader::CsvReader(std::string_view text, const std::string& name) : text_(text), name_(name) {
    // Saved by a spreadsheet as "UTF-8": not a part of the first field.
    if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
}

// Gives the next row that is not blank, or false at the end of the text. Blank rows do not count
// towards the bound on rows, but their lines are counted, so that messages name the right line.
bool CsvReader::next(CsvRow& row) {
    while (at_ < text_.size()) {
        // The line the row starts on, even if a quoted field carries it over several.
        row.line = line_;
        row.fields.clear();
        bool quoted_any = false;
        for (;;) {
            if (row.fields.size() == kRowFields) {
                const std::string where = "line " + std::to_string(row.line);
                throw Failure("row too long", name_, where + ": more than " + std::to_string(kRowFields) + " fields");
            }
            // After a comma a field is added even at the end of the text: "a,b," has three fields,
            // the last one empty.
            std::string& field = row.fields.emplace_back();
            const bool quoted = at_ < text_.size() && text_[at_] == '"';
            quoted_any = quoted_any || quoted;
            if (quoted) read_quoted(field);
            else read_plain(field);
            if (at_ >= text_.size() || text_[at_] != ',') break;
            ++at_;
        }
        end_line();
        // A row holding just a pair of quotes is an empty field given on purpose, not a blank row.
        const bool blank = row.fields.size() == 1 && !quoted_any &&
                           row.fields[0].find_first_not_of(" \t") == std::string::npos;
        if (blank) continue;
        if (++rows_ > kTableRows) throw too_large(name_, kTableRows, "rows");
        return true;
    }
    return false;
}

void CsvReader::read_plain(std::string& field) {
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_[at_] != '\r') field += text_[at_++];
}

// Expects `at_` on the opening quote. Commas and line ends inside are kept as text, and a doubled
// quote stands for one: "a""b" gives a"b.
void CsvReader::read_quoted(std::string& field) {
    // Kept for the message, as an open quote is noticed only at the end of the text, perhaps many
    // lines below.
    const std::int64_t opened = line_;
    ++at_;
    for (;;) {
        if (at_ >= text_.size()) throw Failure("quote left open", name_, "line " + std::to_string(opened));
        const char c = text_[at_++];
        if (c == '"') {
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
                continue;
            }
            break;
        }
        if (c == '\n') ++line_;
        field += c;
    }
    // Text between the closing quote and the separator belongs to the field.
    read_plain(field);
}

// Takes CR LF, CR alone or LF alone as one line end; at the end of the text there is nothing to
// take.
void CsvReader::end_line() {
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    ++line_;
}

std::vector<CsvRow> parse_csv(std::string_view text, const std::string& name) {
    CsvReader reader(text, name);
    std::vector<CsvRow> rows;
    for (CsvRow row; reader.next(row);) rows.push_back(row);
    return rows;
}

std::string read_table_file(const std::string& path) {
    const InputFile file = open_input_file(path, "cannot open file");
    const Descriptor& fd = file.fd;
    const struct stat& info = file.info;
    // Checked before the buffer is made, so that a huge file costs no memory.
    if (info.st_size > kTableBytes) throw too_large(path, kTableBytes, "bytes");
    // One byte more than its size is asked for: a file that grows meanwhile
    // is read on, but never past the bound.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        // A signal broke in before anything was read, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Failure("error during read", path, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > static_cast<std::size_t>(kTableBytes)) throw too_large(path, kTableBytes, "bytes");
        // A file of 100 bytes gets a buffer of 101; should that fill up, it grows to 202. The
        // buffer stops at one byte past the bound, and filling that byte throws above, so a full
        // buffer that gets here can still grow.
        if (got == text.size()) text.resize(std::min(text.size() * 2, static_cast<std::size_t>(kTableBytes) + 1));
    }
    text.resize(got);
    return text;
}

// Compares the files' identities, not the text of their paths, so that another spelling of the
// same path is caught. An output without an identity matches no table and passes.
void refuse_output_over_tables(const std::string& output, const std::vector<std::string>& inputs) {
    const auto target = identity_of_path(output);
    if (!target) return;
    for (const std::string& input : inputs) {
        if (identity_of_path(input) == target) {
            throw Failure("output file is a table of places", output, "read from " + input);
        }
    }
}

}  // namespace korva
