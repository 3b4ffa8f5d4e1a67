/*
 * Runs conversions in scratch folders and compares what they leave on disk, by name or byte for
 * byte. A run over r.res goes through convert_in, and lone_run wraps it to build a reference
 * folder. expect_products_of walks that reference with folder_tree and looks up the same names in
 * the tested folder, while the series check sets a collection's list against its step folder.
 * Mismatches become test expectations, so a failed check does not stop the calling test by itself.
 */
#include "support/output_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "support/child_run.h"

namespace korva::testing {

namespace fs = std::filesystem;

namespace {

// No value means the file could not be opened, which callers must tell apart from an empty file,
// returned as an empty string.
std::optional<std::string> contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<std::string> convert_args(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"convert", "r.res"};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

RunResult convert_in(const ScratchDir& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment) {
    return run_child(dir.path(), convert_args(args), environment);
}

std::unique_ptr<ScratchDir> lone_run(const std::string& result, const std::vector<std::string>& args, int status) {
    auto dir = std::make_unique<ScratchDir>();
    dir->write("r.res", result);
    const RunResult r = convert_in(*dir, args);
    // EXPECT, because the ASSERT macros return without a value and so cannot stand in a function
    // that returns one.
    EXPECT_EQ(r.status, status) << "the lone run: " << r.err;
    return dir;
}

std::set<std::string> folder_tree(const fs::path& root) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Works on the text of the path alone, so a symbolic link keeps its own name instead of
        // its target's.
        names.insert(entry.path().lexically_relative(root).string());
    }
    return names;
}

std::set<std::string> with(std::set<std::string> names, const std::set<std::string>& more) {
    names.insert(more.begin(), more.end());
    return names;
}

void expect_products_of(const ScratchDir& dir, const ScratchDir& reference) {
    for (const std::string& name : folder_tree(reference.path())) {
        // Only the reference is walked, so extra files in `dir` pass unnoticed here.
        if (name == "r.res" || !fs::is_regular_file(reference.path() / name)) continue;
        const std::optional<std::string> got = contents(dir.path() / name);
        const std::optional<std::string> expected = contents(reference.path() / name);
        // Leaves this function before `got` is dereferenced below.
        ASSERT_TRUE(got.has_value()) << name << " is missing";
        // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure message; the
        // sizes are printed instead.
        EXPECT_TRUE(got == expected) << name << " differs from a lone run's (" << got->size() << " against "
                                     << expected->size() << " bytes)";
    }
}

std::vector<std::string> listed_files(const std::string& collection) {
    static const std::string kFile = " file=\"";
    std::vector<std::string> files;
    for (std::size_t at = collection.find(kFile); at != std::string::npos; at = collection.find(kFile, at)) {
        // Steps over the 7 characters of the key to the value. In `<DataSet file="o/a.vtu"/>` the
        // key is found at 8, the value starts at 15 and its closing quote is at 22.
        at += kFile.size();
        const std::size_t end = collection.find('"', at);
        if (end == std::string::npos) break;
        files.push_back(collection.substr(at, end - at));
    }
    return files;
}

void expect_series_consistent(const fs::path& dir, const std::string& pvd, const std::string& folder) {
    const std::optional<std::string> collection = contents(dir / pvd);
    ASSERT_TRUE(collection.has_value()) << pvd << " missing";
    std::set<std::string> listed;
    for (const std::string& f : listed_files(*collection)) {
        // The set alone would swallow a duplicate, so the result of the insertion is checked.
        EXPECT_TRUE(listed.insert(f).second) << f << " listed twice";
    }
    std::set<std::string> held;  // a missing folder holds nothing
    if (fs::exists(dir / folder)) {
        // Names come back relative to the step folder, but the collection's are relative to its
        // own: o_000001.vtu becomes o/o_000001.vtu.
        for (const std::string& name : folder_tree(dir / folder)) held.insert(folder + "/" + name);
    }
    EXPECT_EQ(held, listed) << "the folder " << folder << " against what " << pvd << " lists";
}

}  // namespace korva::testing
