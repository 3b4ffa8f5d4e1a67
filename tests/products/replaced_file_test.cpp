// The one way an output is replaced whole (ReplacedFile), in process: the
// lock a second writer meets (flock holds between two open files of one
// process as between two processes), the temporary names of every legal
// output name, what is cleaned up and what never is; and the step files'
// names (StepFolder::file_prefix).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "products/output_names.h"
#include "products/replaced_file.h"
#include "products/step_folder.h"
#include "support/failure_text.h"
#include "support/output_checks.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const SourceIdentity kNoSource{};

void write_version(ReplacedFile& file, std::string_view text) {
    file.begin().write(text);
    file.commit();
}

TEST(ReplacedFile, SecondWriterIsRefusedWhileTheFirstHoldsTheOutput) {
    ScratchDir dir;
    const std::string out = (dir.path() / "c.png").string();
    constexpr std::string_view kRefused = "output is being written by another run";
    {
        ReplacedFile first(out, kNoSource);
        // Before any version: the first run's temporary file holds the lock.
        EXPECT_EQ(failure_of([&] { ReplacedFile second(out, kNoSource); }), kRefused);
        write_version(first, "one");
        // In place: the version itself holds it, and every later one.
        EXPECT_EQ(failure_of([&] { ReplacedFile second(out, kNoSource); }), kRefused);
        write_version(first, "two");
        EXPECT_EQ(failure_of([&] { ReplacedFile second(out, kNoSource); }), kRefused);
        EXPECT_EQ(dir.read("c.png"), "two");
        EXPECT_EQ(folder_tree(dir.path()), Names({"c.png"}));
    }
    ReplacedFile next(out, kNoSource);
    write_version(next, "three");
    EXPECT_EQ(dir.read("c.png"), "three");
}

TEST(ReplacedFile, VersionNotCommittedLeavesTheOutputAsItWas) {
    ScratchDir dir;
    dir.write("c.vtu", "earlier");
    {
        ReplacedFile file((dir.path() / "c.vtu").string(), kNoSource);
        file.begin().write("half");
    }
    EXPECT_EQ(dir.read("c.vtu"), "earlier");
    EXPECT_EQ(folder_tree(dir.path()), Names({"c.vtu"}));
}

// Names of 1 to 255 bytes (NAME_MAX), in ASCII and in two-byte characters:
// every one is taken, and its temporary names are this output's alone.
TEST(ReplacedFile, TakesEveryNameUpToTheLimit) {
    ScratchDir dir;
    for (const std::size_t length : {1u, 236u, 237u, 238u, 247u, 248u, 254u, 255u}) {
        for (const bool wide : {false, true}) {
            std::string name = wide ? std::string(length % 2, 'y') : std::string(length, 'x');
            while (name.size() < length) name += "\xc3\xa9";
            SCOPED_TRACE(std::to_string(length) + (wide ? " bytes of e-acute" : " bytes"));
            {
                ReplacedFile file((dir.path() / name).string(), kNoSource);
                file.begin().write("picture");
                // The temporary file beside it, in the meantime.
                const Names during = folder_tree(dir.path());
                ASSERT_EQ(during.size(), 1u);
                const std::string temporary = *during.begin();
                EXPECT_LE(temporary.size(), kNameMax);
                EXPECT_EQ(temporary.front(), '.');
                file.commit();
            }
            EXPECT_EQ(dir.read(name), "picture");
            EXPECT_EQ(folder_tree(dir.path()), Names({name}));
            fs::remove(dir.path() / name);
        }
    }
}

// Two long names alike up to where the temporary names shorten them: each
// output's files are its own, so neither run takes the other's for its own.
TEST(ReplacedFile, LongNamesAlikeInTheirStartKeepApart) {
    ScratchDir dir;
    const std::string a = (dir.path() / (std::string(250, 'n') + "a.pdf")).string();
    const std::string b = (dir.path() / (std::string(250, 'n') + "b.pdf")).string();
    ReplacedFile first(a, kNoSource);
    first.begin().write("a's, being written");
    ReplacedFile second(b, kNoSource);
    write_version(second, "b's");
    write_version(first, "a's");
    EXPECT_EQ(folder_tree(dir.path()), Names({fs::path(a).filename().string(), fs::path(b).filename().string()}));
}

TEST(ReplacedFile, LeavesWhatIsNotAnOutputsTemporaryFile) {
    ScratchDir dir;
    const Names left = {".c.png.korvaconv-A1b2C3", ".c.png.korvaconv-000000"};
    const Names kept = {".c.png.korvaconv-A1b2C", ".c.png.korvaconv-A1b2C3d", ".c.png.korvaconv-A1b+C3",
                        ".cc.png.korvaconv-A1b2C3", ".c.png.korvaconv-A1b2C3.png", "c.png.korvaconv-A1b2C3"};
    for (const std::string& name : left) dir.write(name, "left");
    for (const std::string& name : kept) dir.write(name, "kept");
    ReplacedFile file((dir.path() / "c.png").string(), kNoSource);
    write_version(file, "new");
    EXPECT_EQ(folder_tree(dir.path()), with(kept, {"c.png"}));
}

TEST(ReplacedFile, RefusesWhatCannotBeReplaced) {
    ScratchDir dir;
    fs::create_directory(dir.path() / "folder.png");
    dir.write("r.res", "the result file");
    const SourceIdentity source = *identity_of_path((dir.path() / "r.res").string());
    fs::create_symlink("r.res", dir.path() / "link.vtu");
    struct Case {
        std::string output;
        const char* text;
    };
    const Case cases[] = {
        {(dir.path() / "folder.png").string(), "cannot open file"},
        {(dir.path() / "r.res").string(), "output file is the result file"},
        {(dir.path() / "link.vtu").string(), "output file is the result file"},
        {"  ", "file name missing or blank"},
        {(dir.path() / "missing" / "c.png").string(), "cannot open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(failure_of([&] { ReplacedFile file(c.output, source); }), c.text);
    }
    EXPECT_EQ(folder_tree(dir.path()), Names({"folder.png", "r.res", "link.vtu"}));
}

TEST(StepFolderNames, PrefixLeavesRoomForTenDigitsAndTheExtension) {
    struct Case {
        std::string stem;
        std::string prefix;
    };
    std::string wide;
    for (int k = 0; k < 125; ++k) wide += "\xc3\xa9";
    const Case cases[] = {
        {"run", "run_"},
        {std::string(240, 's'), std::string(240, 's') + "_"},
        {std::string(251, 's'), std::string(240, 's') + "_"},
        // 240 bytes would end inside the 120th character.
        {std::string(1, 'x').append(wide), std::string(1, 'x').append(wide, 0, 238).append("_")},
    };
    for (const Case& c : cases) {
        const std::string prefix = StepFolder::file_prefix(c.stem, ".png");
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_LE(prefix.size() + 10 + 4, kNameMax);
    }
}

}  // namespace
}  // namespace korva::testing
