#include "analyses/common/csv_input.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/failure.h"

namespace korva {

namespace {

class CsvParser {
public:
    CsvParser(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    std::vector<CsvRow> rows() {
        while (at_ < text_.size()) read_row();
        return std::move(rows_);
    }

private:
    void read_row() {
        CsvRow row{line_, {}};
        bool quoted_any = false;
        for (;;) {
            std::string field;
            const bool quoted = at_ < text_.size() && text_[at_] == '"';
            quoted_any = quoted_any || quoted;
            if (quoted) read_quoted(field);
            else read_plain(field);
            row.fields.push_back(std::move(field));
            if (at_ >= text_.size() || text_[at_] != ',') break;
            ++at_;
        }
        end_line();
        const bool blank = row.fields.size() == 1 && !quoted_any &&
                           row.fields[0].find_first_not_of(" \t") == std::string::npos;
        if (!blank) rows_.push_back(std::move(row));
    }

    void read_plain(std::string& field) {
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_[at_] != '\r') field += text_[at_++];
    }

    void read_quoted(std::string& field) {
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

    void end_line() {
        if (at_ < text_.size() && text_[at_] == '\r') ++at_;
        if (at_ < text_.size() && text_[at_] == '\n') ++at_;
        ++line_;
    }

    std::string_view text_;
    const std::string& name_;
    std::size_t at_ = 0;
    std::int64_t line_ = 1;
    std::vector<CsvRow> rows_;
};

}  // namespace

std::vector<CsvRow> parse_csv(std::string_view text, const std::string& name) { return CsvParser(text, name).rows(); }

std::vector<CsvRow> read_csv_file(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw Failure("cannot open file", path, std::strerror(EISDIR));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT || errno == ENOTDIR) throw Failure("file not found", path);
        throw Failure("cannot open file", path, std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Failure("error during read", path, std::strerror(errno));
    return parse_csv(text.str(), path);
}

}  // namespace korva
