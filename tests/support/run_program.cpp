/*
 * Runs a program through the shell inside a temporary folder and collects its streams from files
 * there. run and run_args differ in how they quote the command, then both pass it to run_command,
 * which adds the redirections. The files .answers, .stdout and .stderr sit in the same folder as
 * the products, so each run overwrites the previous run's and a listing of the folder shows them.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korva::testing {

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("missing file " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One shell word holding `text` as it is.
std::string shell_word(std::string_view text) {
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'') {
            // A single quote cannot be escaped within single quotes, so the word is closed, an
            // escaped quote added and the word reopened: a'b becomes 'a'\''b'.
            word.append("'\\''");
        } else {
            word.push_back(c);
        }
    }
    word.push_back('\'');
    return word;
}

}  // namespace

ScratchDir::ScratchDir() {
    // The process id separates test programs running at once, and the counter separates folders
    // within one process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("korva-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier process may already bear this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

std::string ScratchDir::read(const std::string& name) const { return slurp(path_ / name); }

bool ScratchDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

RunResult ScratchDir::run(std::string_view answers, const std::string& program) const {
    // Quoted as it is, so that a caller may close and reopen the quotes.
    return run_command(answers, "'" + program + "'");
}

RunResult ScratchDir::run_args(const std::vector<std::string>& args, std::string_view answers) const {
    std::string words = shell_word(KORVACONV_PATH);
    for (const std::string& arg : args) {
        words.push_back(' ');
        words.append(shell_word(arg));
    }
    return run_command(answers, words);
}

RunResult ScratchDir::run_command(std::string_view answers, const std::string& words) const {
    write(".answers", answers);
    std::string command = "cd ";
    // The redirections belong to the program, not to cd, so their relative names are opened in the
    // scratch folder.
    command.append(shell_word(path_.string())).append(" && ").append(words).append(" < .answers > .stdout 2> .stderr");
    const int raw = std::system(command.c_str());
    RunResult r;
    // system returns a wait status, not an exit code, and -1 when it could not start the child, so
    // -1 is ruled out before the macros decode it.
    r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(path_ / ".stdout");
    r.err = slurp(path_ / ".stderr");
    return r;
}

std::string crlf(std::string_view lines) {
    std::string out;
    out.reserve(lines.size() + lines.size() / 8);
    for (char c : lines) {
        // A CR already present is not recognised: "\r\n" would become "\r\r\n", so pass text with
        // bare LF.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace korva::testing
