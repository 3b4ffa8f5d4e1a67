/*
 * Gathers each row in one string and hands it to a text stream as one record when the row ends.
 * Every field goes through separate, which puts the comma before it, so end_row must follow a
 * row's last field or the next row's fields join it. Flushing and closing act on the stream alone:
 * a row not yet ended stays in the string.
 */
#include "analyses/common/csv_output.h"

#include <charconv>

#include "base/plain_number.h"
#include "products/text_output.h"

namespace korva {

void append_csv_field(std::string& row, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += text;
        return;
    }
    row += '"';
    for (const char c : text) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

CsvOutput::CsvOutput(const OutputRequest& request) {
    if (request.standard_output) {
        out_ = &console();
    } else {
        file_.emplace(open_text_output(request.files.at(0), request));
        out_ = &*file_;
    }
}

void CsvOutput::separate() {
    // A flag rather than row_.empty(): an empty first field leaves the string empty, yet the
    // second field still needs its comma.
    if (row_started_) row_ += ',';
    row_started_ = true;
}

void CsvOutput::text(std::string_view field) {
    separate();
    append_csv_field(row_, field);
}

void CsvOutput::number(double value) {
    separate();
    char digits[kPlainNumberRoom];
    row_.append(digits, write_plain_number(digits, value));
}

void CsvOutput::integer(std::int64_t value) {
    separate();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars always has room.
    char digits[24];
    row_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void CsvOutput::end_row() {
    out_->write_record(row_);
    row_.clear();
    row_started_ = false;
}

void CsvOutput::flush_step() {
    out_->flush();
    out_->settle();
}

void CsvOutput::close() { out_->close(); }

}  // namespace korva
