// Runs the real korvaconv binary in a fresh scratch folder with the answers
// piped in, and collects standard output, standard error, the exit status
// and any file it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korva::testing {

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when killed by a signal
};

class ScratchDir {
public:
    ScratchDir();  // a new empty folder below the system temp folder
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;  // throws when missing
    bool exists(const std::string& name) const;

    // Runs `program` (default: korvaconv) here with `answers` on standard input.
    RunResult run(std::string_view answers, const std::string& program = KORVACONV_PATH) const;
    // Runs korvaconv here with these arguments, each passed as it is, and
    // `answers` on standard input.
    RunResult run_args(const std::vector<std::string>& args, std::string_view answers = "") const;

private:
    RunResult run_command(std::string_view answers, const std::string& words) const;

    std::filesystem::path path_;
};

// "a\nb\n" -> "a\r\nb\r\n": expected console and product text, written readably.
std::string crlf(std::string_view lines);

}  // namespace korva::testing
