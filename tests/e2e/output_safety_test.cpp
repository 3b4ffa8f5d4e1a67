// What `korvaconv convert` does to what already stands at its output names,
// run through the real binary: special files are refused and stay as they
// are, symbolic links at the output name are followed (and links beside it
// never), closed standard streams never leak into a product, a collection is
// valid XML naming files that exist whatever bytes its name holds, and a run
// refused before its first step leaves no new name behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/output_checks.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Names = std::set<std::string>;

// ---- Fixtures ---------------------------------------------------------------

std::string tiny_file(int steps) { return korva::testing::tiny_file("OUTPUT SAFETY", steps); }

// ---- Special files at the output name -----------------------------------------

enum class Node { CharacterDevice, Fifo, Folder };

// Makes the node; false when this system does not let the test (mknod of a
// device needs root).
bool make_node(Node node, const fs::path& at) {
    switch (node) {
        case Node::CharacterDevice: return ::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
        case Node::Fifo: return ::mkfifo(at.c_str(), 0666) == 0;
        case Node::Folder: return fs::create_directory(at);
    }
    return false;
}

bool is_node(Node node, const fs::path& at) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) return false;
    switch (node) {
        case Node::CharacterDevice: return S_ISCHR(info.st_mode) && info.st_rdev == ::makedev(1, 7);
        case Node::Fifo: return S_ISFIFO(info.st_mode);
        case Node::Folder: return S_ISDIR(info.st_mode) && fs::is_empty(at);
    }
    return false;
}

struct Target {
    Args args;            // OUTPUT and options
    const char* node_at;  // where the node stands
};

const Target kTargets[] = {
    {{"n.rst"}, "n.rst"},
    {{"n.plt"}, "n.plt"},
    {{"n.dat"}, "n.dat"},
    {{"n.neu"}, "n.neu"},
    {{"n.msh"}, "n.msh"},
    {{"n.msh"}, "n.pst"},  // the results file of the pair: no n.msh either
    {{"n.pvd"}, "n.pvd"},  // no step folder n/ either
    {{"n", "--to", "vtu"}, "n"},
    {{"n", "--to", "tecplot"}, "n"},
    {{"n.txt", "--to", "restart"}, "n.txt"},
    {{"n.txt", "--to", "neutral"}, "n.txt"},
    {{"n.txt", "--to", "atlas"}, "n.txt"},
};

class SpecialFileAtTheOutputName : public ::testing::TestWithParam<Node> {};

TEST_P(SpecialFileAtTheOutputName, IsRefusedForEveryProductAndStaysAsItWas) {
    const Node node = GetParam();
    ScratchDir dir;
    dir.write("r.res", tiny_file(2));
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.args.front() + " with the node at " + t.node_at);
        const fs::path at = dir.path() / t.node_at;
        if (!make_node(node, at)) GTEST_SKIP() << "cannot make the node " << at << " here";
        const Names before = folder_tree(dir.path());
        Args args = t.args;
        args.push_back("-q");
        const RunResult r = convert_in(dir, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::string name = t.node_at;
        EXPECT_EQ(r.err, node == Node::Folder ? "korvaconv: cannot open file: " + name + " (Is a directory)\n"
                                              : "korvaconv: not a regular file: " + name + "\n");
        EXPECT_TRUE(is_node(node, at));
        EXPECT_EQ(folder_tree(dir.path()), before);
        fs::remove(at);
    }
}

const char* name_of(Node node) {
    switch (node) {
        case Node::CharacterDevice: return "CharacterDevice";
        case Node::Fifo: return "Fifo";
        case Node::Folder: return "Folder";
    }
    return "";
}

void PrintTo(Node node, std::ostream* out) { *out << name_of(node); }

std::string node_name(const ::testing::TestParamInfo<Node>& param) { return name_of(param.param); }

INSTANTIATE_TEST_SUITE_P(OutputSafety, SpecialFileAtTheOutputName,
                         ::testing::Values(Node::CharacterDevice, Node::Fifo, Node::Folder), node_name);

// ---- Symbolic links ------------------------------------------------------------

TEST(OutputSafety, LinkAtTheOutputNameIsFollowedAndStays) {
    struct Case {
        const char* link;
        const char* target;
        bool target_exists;  // holding an earlier run's text, or missing
    };
    const Case cases[] = {
        {"link.plt", "target.plt", true},
        {"dangling.plt", "new.plt", false},
        {"link.rst", "target.rst", true},
        {"link.pvd", "target.pvd", true},
    };
    const std::string result = tiny_file(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
        ScratchDir dir;
        dir.write("r.res", result);
        if (c.target_exists) dir.write(c.target, std::string(5000, 'o'));
        fs::create_symlink(c.target, dir.path() / c.link);
        const RunResult r = convert_in(dir, {c.link, "-q"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(fs::is_symlink(dir.path() / c.link));
        EXPECT_EQ(fs::read_symlink(dir.path() / c.link), c.target);
        // The target holds exactly what a run naming it writes, the step
        // folder named after it.
        const auto reference = lone_run(result, {c.target, "-q"});
        expect_products_of(dir, *reference);
        EXPECT_EQ(folder_tree(dir.path()), with(folder_tree(reference->path()), {c.link}));
    }
    // The collection behind the link names the step files by the target's stem.
    ScratchDir dir;
    dir.write("r.res", result);
    dir.write("target.pvd", "");
    fs::create_symlink("target.pvd", dir.path() / "link.pvd");
    ASSERT_EQ(convert_in(dir, {"link.pvd", "-q"}).status, 0);
    EXPECT_EQ(listed_files(dir.read("target.pvd")), Args({"target/target_000001.vtu", "target/target_000002.vtu"}));
}

// A link made before the file it names, as for a text product (see above):
// the run creates the file the link names, and the link stays.
TEST(OutputSafety, DanglingLinkAtTheCollectionNameIsFollowedAndStays) {
    const std::string result = tiny_file(2);
    ScratchDir dir;
    dir.write("r.res", result);
    fs::create_symlink("new.pvd", dir.path() / "dangling.pvd");
    const RunResult r = convert_in(dir, {"dangling.pvd", "-q"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.pvd"));
    const auto reference = lone_run(result, {"new.pvd", "-q"});
    expect_products_of(dir, *reference);
    EXPECT_EQ(folder_tree(dir.path()), with(folder_tree(reference->path()), {"dangling.pvd"}));
}

TEST(OutputSafety, LinksBesideTheOutputAreNeverFollowed) {
    const std::string result = tiny_file(2);
    for (const char* output : {"o.pvd", "o.plt", "o.rst", "o.neu", "x.msh"}) {
        SCOPED_TRACE(output);
        ScratchDir dir;
        dir.write("r.res", result);
        // Names a careless writer might take for a temporary copy.
        const std::string name(output);
        const std::string decoys[] = {name + ".tmp", name + "~", std::string(".").append(name).append(".tmp"),
                                      "x.pst.tmp"};
        Names made;
        for (const std::string& decoy : decoys) {
            fs::create_symlink("victim-" + decoy, dir.path() / decoy);
            made.insert(decoy);
        }
        const RunResult r = convert_in(dir, {output, "-q"});
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& decoy : decoys) {
            ASSERT_TRUE(fs::is_symlink(dir.path() / decoy)) << decoy;
            EXPECT_EQ(fs::read_symlink(dir.path() / decoy), "victim-" + decoy);
        }
        const auto reference = lone_run(result, {output, "-q"});
        expect_products_of(dir, *reference);
        EXPECT_EQ(folder_tree(dir.path()), with(folder_tree(reference->path()), made));  // no victim-*
    }
}

// ---- Closed standard streams ---------------------------------------------------

std::string shell_word(std::string_view text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

TEST(OutputSafety, ClosedStandardStreamsNeverLeakIntoTheProduct) {
    const std::string result = tiny_file(3);
    for (const char* closed : {">&- 2>&-", "<&- >&- 2>&-", "2>&-"}) {
        for (const char* output : {"c.plt", "c.pvd", "x.msh"}) {
            SCOPED_TRACE(std::string(output) + " " + closed);
            ScratchDir dir;
            dir.write("r.res", result);
            // Without -q: the summary has nowhere to go, and must go nowhere.
            const std::string command = "cd " + shell_word(dir.path().string()) + " && " + shell_word(KORVACONV_PATH) +
                                        " convert r.res " + output + " " + closed;
            const int raw = std::system(command.c_str());
            ASSERT_TRUE(raw != -1 && WIFEXITED(raw)) << command;
            EXPECT_EQ(WEXITSTATUS(raw), 0);
            const auto reference = lone_run(result, {output, "-q"});
            expect_products_of(dir, *reference);
            EXPECT_EQ(folder_tree(dir.path()), folder_tree(reference->path()));
        }
    }
}

// ---- Names of any bytes ----------------------------------------------------------

// The files a collection lists, as an XML parser reads them (character
// references resolved, UTF-8), or nullopt when the collection is not
// well-formed XML.
std::optional<std::vector<std::string>> parsed_listing(const fs::path& collection) {
    static const std::string kScript =
        "import sys, xml.dom.minidom\n"
        "doc = xml.dom.minidom.parse(sys.stdin.buffer)\n"
        "for e in doc.getElementsByTagName(\"DataSet\"):\n"
        "    sys.stdout.buffer.write(e.getAttribute(\"file\").encode(\"utf-8\") + b\"\\0\")\n";
    ScratchDir work;
    const std::string command = "/usr/bin/python3 -c " + shell_word(kScript) + " < " +
                                shell_word(collection.string()) + " > " + shell_word((work.path() / "names").string()) +
                                " 2> " + shell_word((work.path() / "errors").string());
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "not well-formed XML: " << work.read("errors");
        return std::nullopt;
    }
    std::vector<std::string> files;
    const std::string names = work.read("names");
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = names.find('\0', at);
        files.push_back(names.substr(at, end - at));
        at = end + 1;
    }
    return files;
}

TEST(OutputSafety, CollectionOfAnyNameIsXmlNamingFilesThatExist) {
    if (std::system("/usr/bin/python3 -c 'import xml.dom.minidom' > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is needed to parse the collections";
    }
    std::string e_acute_255 = "x";
    for (int k = 0; k < 125; ++k) e_acute_255 += "\xc3\xa9";
    const Args outputs[] = {
        {"caf\xe9.pvd"},                          // Latin-1, not UTF-8
        {"caf\xc3\xa9.pvd"},                      // UTF-8
        {"a\x01" "b.pvd"},                        // a control character XML cannot hold
        {"t\tb.pvd"},                             // tab, line feed, carriage return: references
        {"l\nf.pvd"},
        {"c\rr.pvd"},
        {"\x83\x65\x83\x58\x83\x67.pvd"},         // Shift-JIS
        {"q&\"<'>.pvd"},                          // markup
        {std::string(251, 'x') + ".pvd"},         // 255 bytes
        {std::string(251, '\xe9') + ".pvd"},      // 255 bytes, each of the stem's three in the safe form
        {e_acute_255 + ".pvd"},                   // 255 bytes, the step names cut inside no character
        {std::string(255, 'x'), "--to", "vtu"},   // 255 bytes, no extension
    };
    for (const Args& output : outputs) {
        SCOPED_TRACE(::testing::PrintToString(output.front()));
        ScratchDir dir;
        dir.write("r.res", tiny_file(2));
        Args args = output;
        args.push_back("-q");
        const RunResult r = convert_in(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::optional<std::vector<std::string>> listed = parsed_listing(dir.path() / output.front());
        ASSERT_TRUE(listed.has_value());
        ASSERT_EQ(listed->size(), 2u);
        const std::string folder = listed->front().substr(0, listed->front().find('/'));
        Names expected = {"r.res", output.front(), folder};
        for (const std::string& file : *listed) {
            EXPECT_TRUE(fs::is_regular_file(dir.path() / file)) << ::testing::PrintToString(file);
            EXPECT_EQ(file.rfind(folder + "/", 0), 0u) << ::testing::PrintToString(file);
            expected.insert(file);
        }
        EXPECT_EQ(folder_tree(dir.path()), expected);
    }
}

// ---- Refused before the first step: nothing new ----------------------------------

// (A folder or special file at the output name itself: SpecialFileAtTheOutputName.)
TEST(OutputSafety, StepFolderNameTakenLeavesNothingNew) {
    struct Case {
        const char* taken;  // the name of the step folder
        bool fifo;          // a FIFO there, else a regular file
        Args args;
    };
    const Case cases[] = {
        {"run", false, {"run.pvd"}},
        {"run", true, {"run.pvd"}},
        {"n.steps", false, {"n", "--to", "vtu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taken) + (c.fifo ? " (FIFO)" : ""));
        ScratchDir dir;
        dir.write("r.res", tiny_file(2));
        if (c.fifo) {
            ASSERT_EQ(::mkfifo((dir.path() / c.taken).c_str(), 0666), 0);
        } else {
            dir.write(c.taken, "a file of the user's");
        }
        const Names before = folder_tree(dir.path());
        Args args = c.args;
        args.push_back("-q");
        const RunResult r = convert_in(dir, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "korvaconv: cannot open file: " + std::string(c.taken) + " (Not a directory)\n");
        EXPECT_EQ(folder_tree(dir.path()), before);
        if (!c.fifo) {
            EXPECT_EQ(dir.read(c.taken), "a file of the user's");
        }
    }
}

}  // namespace
}  // namespace korva::testing
