// The result file reader on small fixtures: what it stores, where the steps
// end, and every failure with the record and byte offset it names.
#include "model/result_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "result_file.h"
#include "support/model_state.h"
#include "support/run_program.h"

namespace {

using korva::ResultReader;
using korva::testing::ModelState;
using korva::fixture::RecordWriter;
using korva::testing::ScratchDir;

// Two nodes, one element: the mesh part takes bytes 0..196
// (title 0, node count 88, coordinates 100, element count 140, elements 152)
// and each group 92 bytes (header +0, nodal results +20, velocities +68).
void two_node_mesh(RecordWriter& w, std::int32_t numnp = 2) {
    // Each record is its payload between two four-byte length words, so it takes eight bytes more
    // than its values. The title takes 80 + 8 = 88, which puts the node count at 88. The byte
    // offsets in the expected failure lines rest on these sizes.
    w.text(std::string(80, 'T')).record();
    w.i32(numnp).record();
    w.f64(1.0).f64(2.0).f64(3.0).f64(4.0).record();
    w.i32(1).record();
    // Four node numbers, a material and two doubles: 5 * 4 + 2 * 8 = 36 bytes, 44 with the length
    // words, so the first group starts at 152 + 44 = 196. Node 2 fills the last three corners, as
    // the record has four places whatever the shape.
    w.i32(1).i32(2).i32(2).i32(2).i32(7).f64(0.5).f64(0.5).record();
}

// The three records must come in this order, as the reader tells them apart by position alone.
// Group k starts at 196 + 92 * (k - 1): the second at 288, its nodal results at 308 and its
// velocities at 356. A file of two groups ends at 380.
void group(RecordWriter& w, std::int32_t istep, double p = 1.5) {
    w.i32(istep).f64(10.0 * istep).record();
    w.i32(3).f64(p).f64(0.25).i32(4).f64(p + 1).f64(0.75).record();
    w.f64(-1.0).f64(2.0).record();
}

std::string mesh_and_groups(int groups) {
    RecordWriter w;
    two_node_mesh(w);
    for (int k = 1; k <= groups; ++k) group(w, k);
    return w.take();
}

std::unique_ptr<ModelState> fresh_store() { return korva::testing::fresh_state(); }

// Reads the whole file; "<n> groups, at end after each: <y/n...>" or the
// failure line.
std::string outcome(const std::string& bytes, ModelState& store) {
    ScratchDir dir;
    dir.write("r.res", bytes);
    try {
        ResultReader reader((dir.path() / "r.res").string());
        reader.read_mesh(store);
        std::string ends;
        int groups = 0;
        // at_end() is asked after a group has been read, so the letters show whether it agrees
        // with the next read_group(). One to three stray bytes give "n" after the last group, yet
        // the next read ends the loop without a failure.
        while (reader.read_group(store)) {
            ++groups;
            ends += reader.at_end() ? 'y' : 'n';
        }
        return std::to_string(groups) + " groups, at end after each: " + ends;
    } catch (const korva::Failure& f) {
        std::string line = f.what();
        const std::string file = (dir.path() / "r.res").string();
        // The scratch folder differs from run to run, so its path is cut down to the bare name
        // before comparing. The failure has to name the file: if find() came back empty-handed,
        // replace() would throw std::out_of_range.
        line.replace(line.find(file), file.size(), "r.res");
        return line;
    }
}

std::string outcome(const std::string& bytes) {
    // A new store for each call keeps values read by one case out of the next.
    const auto store = fresh_store();
    return outcome(bytes, *store);
}

struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
};

// The bytes are taken by value, so the tail goes onto a copy and the caller's string can serve
// further cases.
std::string with(std::string bytes, std::string_view tail) { return bytes.append(tail); }

// Takes a plain function pointer, which a lambda converts to only when it captures nothing. Each
// case therefore writes all its records from its own parameter.
std::string built(void (*build)(RecordWriter&)) {
    RecordWriter w;
    build(w);
    return w.take();
}

TEST(ResultReader, TableOfFiles) {
    // 380 bytes, so whatever is added starts at the place of group 3's header. Fewer than four
    // bytes there cannot form a length word and count as the end; from four on, a record has begun
    // and must be whole.
    const std::string two = mesh_and_groups(2);
    const std::vector<Case> cases = {
        {"mesh only", mesh_and_groups(0), "0 groups, at end after each: "},
        {"two groups", two, "2 groups, at end after each: ny"},
        {"one stray byte", with(two, std::string(1, '\0')), "2 groups, at end after each: nn"},
        {"three stray bytes", with(two, "abc"), "2 groups, at end after each: nn"},
        {"four stray bytes: a length word without its record", with(two, std::string(4, '\0')),
         "korvaconv: error during read: r.res (record 1 of step group 3 (step header), byte offset 380)"},
        {"an empty framed record where a step header belongs", with(two, std::string(8, '\0')),
         "korvaconv: input statement requires too much data: r.res (record 1 of step group 3 (step header), "
         "byte offset 380)"},
        {"cut inside the length word of a nodal record", two.substr(0, 308 + 2),
         "korvaconv: end-of-file during read: r.res (record 2 of step group 2 (nodal results), byte offset 308)"},
        {"cut inside a nodal record", two.substr(0, 308 + 30),
         "korvaconv: error during read: r.res (record 2 of step group 2 (nodal results), byte offset 308)"},
        {"cut before the velocity record", two.substr(0, 356),
         "korvaconv: end-of-file during read: r.res (record 3 of step group 2 (element velocities), byte offset "
         "356)"},
        {"empty file", "", "korvaconv: end-of-file during read: r.res (mesh record 1 (title), byte offset 0)"},
        {"cut inside the mesh", two.substr(0, 150),
         "korvaconv: error during read: r.res (mesh record 4 (element count), byte offset 140)"},
        {"title of 60 bytes", built([](RecordWriter& w) { w.text(std::string(60, 'T')).record(); }),
         "korvaconv: input statement requires too much data: r.res (mesh record 1 (title), byte offset 0)"},
        {"nodal record for fewer nodes than NUMNP",
         built([](RecordWriter& w) {
             two_node_mesh(w);
             // The header takes 20 bytes, from 196 to 216. The nodal record after it carries 20
             // bytes for one node, while the mesh declared two and so needs 40.
             w.i32(1).f64(0.0).record();
             w.i32(3).f64(1.0).f64(1.0).record();
         }),
         "korvaconv: input statement requires too much data: r.res (record 2 of step group 1 (nodal results), "
         "byte offset 216)"},
        {"more than 5000 nodes declared",
         built([](RecordWriter& w) {
             w.text(std::string(80, ' ')).record();
             // The file stops right after the count. That the failure names the count, and not a
             // missing coordinate record, shows that the limit is checked before anything further
             // is read.
             w.i32(5001).record();
         }),
         "korvaconv: too many nodes: 5001 (at most 5000): r.res (mesh record 2 (node count), byte offset 88)"},
        {"more than 5000 elements declared",
         built([](RecordWriter& w) {
             w.text(std::string(80, ' ')).record();
             w.i32(0).record();
             // No nodes still means a coordinate record, here an empty one of eight bytes at 100.
             // Without it the element count would be taken for the coordinates; with it the count
             // stands at 108.
             w.record();
             w.i32(5001).record();
         }),
         "korvaconv: too many elements: 5001 (at most 5000): r.res (mesh record 4 (element count), byte offset "
         "108)"},
        {"negative length word",
         built([](RecordWriter& w) {
             w.text(std::string(80, ' ')).record();
             w.i32(2).record();
             // Both words hold -32 and so agree with each other: the sign alone has to be enough
             // for the failure.
             w.f64(1.0).f64(2.0).f64(3.0).f64(4.0).record_with_lengths(-32, -32);
         }),
         "korvaconv: error during read: r.res (mesh record 3 (node coordinates), byte offset 100)"},
        {"length word 2^31-1",
         built([](RecordWriter& w) {
             // The leading word promises far more than the 88 bytes of the file. Adding the
             // frame's eight bytes to it would overflow 32 bits, so the case also covers the
             // reader's reckoning of where the record ends.
             w.text(std::string(80, ' ')).record_with_lengths(std::numeric_limits<std::int32_t>::max(), 80);
         }),
         "korvaconv: error during read: r.res (mesh record 1 (title), byte offset 0)"},
        {"a trailing length word that differs from the leading one",
         built([](RecordWriter& w) {
             two_node_mesh(w);
             // The payload is whole and long enough for the header, so nothing but the comparison
             // of the two length words can catch this.
             w.i32(1).f64(0.0).record_with_lengths(12, 999);
         }),
         "korvaconv: error during read: r.res (record 1 of step group 1 (step header), byte offset 196: length "
         "words differ: 12 before the record, 999 after it)"},
        {"a differing trailing word after payload beyond the values",
         built([](RecordWriter& w) { w.text(std::string(100, 'T')).record_with_lengths(100, 80); }),
         "korvaconv: error during read: r.res (mesh record 1 (title), byte offset 0: length words differ: 100 "
         "before the record, 80 after it)"},
        // One damaged byte in a leading word that then ends where a later
        // group ends: without the trailing word a whole group would vanish.
        {"a leading word enlarged over the next group",
         [] {
             // The enlarged record has its payload from 268 to 376, where the reader finds the
             // trailing word of group 2's velocity record. That word is 16, hence "108 before the
             // record, 16 after it". The third group is there so that reading could otherwise go
             // on at 380 as if nothing had happened.
             std::string bytes = mesh_and_groups(3);
             // Group 1's velocity record starts at 264; 108 makes it end with group 2.
             bytes[264] = 108;
             return bytes;
         }(),
         "korvaconv: error during read: r.res (record 3 of step group 1 (element velocities), byte offset 264: "
         "length words differ: 108 before the record, 16 after it)"},
        {"a negative node count",
         built([](RecordWriter& w) { two_node_mesh(w, -3); }),
         "korvaconv: negative number of nodes: -3: r.res (mesh record 2 (node count), byte offset 88)"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one has failed.
    for (const Case& c : cases) EXPECT_EQ(outcome(c.bytes), c.expected) << c.name;
}

TEST(ResultReader, CountsOfZeroTakeNoValuesAndSkipWholeRecords) {
    for (const std::int32_t count : {0}) {
        RecordWriter w;
        w.text(std::string(80, ' ')).record();
        w.i32(count).record();
        // With a count of zero the reader needs no bytes from this record but still has to step
        // over its frame, whatever its length, to find the element count.
        w.text("any payload at all").record();
        w.i32(count).record();
        w.record();
        for (int k = 1; k <= 2; ++k) {
            w.i32(k).f64(1.0).record();
            w.text("junk").record();
            w.record();
        }
        const auto store = fresh_store();
        EXPECT_EQ(outcome(w.take(), *store), "2 groups, at end after each: ny") << count;
        EXPECT_EQ(store->NUMNP, count);
        EXPECT_EQ(store->NUMEL, count);
        EXPECT_EQ(store->X[0], 0.0);
        EXPECT_EQ(store->P[0], 0.0);
    }
}

TEST(ResultReader, StoresTheValuesAndNothingBeyondTheCounts) {
    RecordWriter w;
    // From here on several records are longer than the counts call for. The reader takes its
    // values from the front and goes on at the next record, so the surplus must neither be stored
    // nor shift what follows.
    w.text(std::string(40, 'A') + std::string(40, 'B') + "EXTRA BYTES BEYOND EIGHTY").record();  // 105 bytes
    w.i32(2).record();
    w.f64(1.0).f64(2.0).f64(3.0).f64(4.0).f64(99.0).f64(99.0).record();  // one coordinate pair too many
    w.i32(1).record();
    w.i32(1).i32(2).i32(2).i32(2).i32(-1).f64(0.5).f64(0.5).record();
    w.i32(7).f64(3600.0).record();
    w.i32(3).f64(1.5).f64(0.25).i32(-4).f64(2.5).f64(0.75).i32(9).f64(9.0).f64(9.0).record();  // 3 nodes' worth
    w.f64(-1.0).f64(2.0).record();
    const auto store = fresh_store();
    ASSERT_EQ(outcome(w.take(), *store), "1 groups, at end after each: y");
    const ModelState& s = *store;
    EXPECT_EQ(std::string(s.TITLE.data(), 80), std::string(40, 'A') + std::string(40, 'B'));
    EXPECT_EQ(s.X[0], 1.0);
    EXPECT_EQ(s.Y[0], 2.0);
    EXPECT_EQ(s.X[1], 3.0);
    EXPECT_EQ(s.Y[1], 4.0);
    // The third coordinate pair in the record was 99.0; a zero here shows that it was dropped, not
    // stored above NUMNP.
    EXPECT_EQ(s.X[2], 0.0);
    // NODE and MAT count elements and corners from 1, while the plain arrays are indexed from 0:
    // node 2 is X[1].
    EXPECT_EQ(s.elements.NODE(1, 1), 1);
    EXPECT_EQ(s.elements.NODE(1, 4), 2);
    EXPECT_EQ(s.elements.MAT(1), -1);
    EXPECT_EQ(s.ISTEP, 7);
    EXPECT_EQ(s.TIME, 3600.0);
    EXPECT_EQ(s.NCODE[1], -4);
    EXPECT_EQ(s.P[1], 2.5);
    EXPECT_EQ(s.Q[1], 0.75);
    // The surplus third node carried code 9 and pressure 9.0, and neither may reach the store.
    EXPECT_EQ(s.NCODE[2], 0);
    EXPECT_EQ(s.P[2], 0.0);
    EXPECT_EQ(s.VXE[0], -1.0);
    EXPECT_EQ(s.VYE[0], 2.0);
}

TEST(ResultReader, AtEndDoesNotMoveTheReadPosition) {
    ScratchDir dir;
    dir.write("r.res", mesh_and_groups(3));
    ResultReader reader((dir.path() / "r.res").string());
    const auto store = fresh_store();
    reader.read_mesh(*store);
    for (std::int32_t step = 1; step <= 3; ++step) {
        EXPECT_FALSE(reader.at_end());
        // Asked twice on purpose: had the first call used up bytes, the second call or the read
        // after it would start inside a record.
        EXPECT_FALSE(reader.at_end());
        ASSERT_TRUE(reader.read_group(*store));
        EXPECT_EQ(store->ISTEP, step);
        EXPECT_EQ(store->TIME, 10.0 * step);
    }
    EXPECT_TRUE(reader.at_end());
    EXPECT_TRUE(reader.at_end());
    // A read at the end returns false before it touches the store, so a caller can go on using the
    // last step.
    EXPECT_FALSE(reader.read_group(*store));
    EXPECT_EQ(store->ISTEP, 3);  // the last group's data stay
}

// The largest mesh the reader accepts: 5000 of each passes here, while 5001 is refused in the
// table of files.
TEST(ResultReader, FullCapacityMesh) {
    RecordWriter w;
    w.text(std::string(80, ' ')).record();
    w.i32(5000).record();
    // Values pile up in the writer until record() frames them, so all 5000 pairs form one record
    // of 80000 bytes.
    for (int i = 1; i <= 5000; ++i) w.f64(i).f64(-i);
    w.record();
    w.i32(5000).record();
    for (int e = 1; e <= 5000; ++e) w.i32(e).i32(e).i32(e).i32(e).i32(e).f64(0.0).f64(0.0);
    w.record();
    w.i32(1).f64(0.0).record();
    for (int i = 1; i <= 5000; ++i) w.i32(i).f64(i).f64(0.0);
    w.record();
    for (int e = 1; e <= 5000; ++e) w.f64(e).f64(0.0);
    w.record();
    const auto store = fresh_store();
    ASSERT_EQ(outcome(w.take(), *store), "1 groups, at end after each: y");
    // The last entry of each array is checked, where a limit one too small or a slipped index
    // would show.
    EXPECT_EQ(store->Y[4999], -5000.0);
    EXPECT_EQ(store->elements.MAT(5000), 5000);
    EXPECT_EQ(store->P[4999], 5000.0);
    EXPECT_EQ(store->VXE[4999], 5000.0);
}

TEST(ResultReader, OpenFailures) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "folder.res");
    const std::string missing = (dir.path() / "missing.res").string();
    const std::string folder = (dir.path() / "folder.res").string();
    try {
        // Both failures must come from the constructor, before any reading is asked for. Here
        // text() and file() are compared apart, where the table compares the joined line of
        // what().
        ResultReader reader(missing);
        FAIL() << "opened a missing file";
    } catch (const korva::Failure& f) {
        EXPECT_EQ(f.text(), "file not found");
        EXPECT_EQ(f.file(), missing);
    }
    try {
        ResultReader reader(folder);
        FAIL() << "opened a folder";
    } catch (const korva::Failure& f) {
        EXPECT_EQ(f.text(), "error during read");
        EXPECT_EQ(f.file(), folder);
    }
}

// The dialogue drops the blanks that pad a typed name; the reader takes a
// name as given, so a file whose name ends in a blank can be read.
TEST(ResultReader, NamesAreTakenAsGiven) {
    ScratchDir dir;
    dir.write("r.res ", mesh_and_groups(1));
    // The folder holds no "r.res" without the blank, so a reader that trimmed the name would fail
    // here already. The last check confirms that the trimmed name finds nothing.
    ResultReader reader((dir.path() / "r.res ").string());
    EXPECT_EQ(reader.name(), (dir.path() / "r.res ").string());
    EXPECT_THROW(ResultReader((dir.path() / "r.res").string()), korva::Failure);
}

}  // namespace
