// atlas.msh: the ten records, node and element rows, counts of zero and counts
// the store cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "atlas_test_support.h"
#include "products/atlas/atlas_writer.h"

namespace korva::testing {
namespace {

class AtlasMeshTest : public AtlasWriterTest {
protected:
    std::string mesh_file() {
        return written_by([&](TextStream& out) {
            ATLMSH(out, store->mesh());
        });
    }
};

// The title padded to its 80 characters: trailing blanks are written.
const std::string kTitleLine = "DAM SEEPAGE  CASE 3" + std::string(61, ' ');

TEST_F(AtlasMeshTest, WholeFileOfASmallMesh) {
    set_title("DAM SEEPAGE  CASE 3");
    store->NUMNP = 3;
    store->X[0] = 1.5, store->Y[0] = -2.25;
    store->X[1] = 0.0, store->Y[1] = 123456.0;
    store->X[2] = -0.001, store->Y[2] = -0.0;
    store->NUMEL = 2;
    set_element(1, {1, 2, 3, 0}, 1);
    set_element(2, {3, 2, 1, 2}, -1);

    EXPECT_EQ(mesh_file(), crlf("TITLE\n"
                                "FEM ANALISYS\n"
                                "STITLE\n" +
                                kTitleLine +
                                "\n"
                                "GRID    (I6,3E12.0)\n"
                                "     10.150000E+01-.225000E+010.000000E+00\n"
                                "     20.000000E+000.123456E+060.000000E+00\n"
                                "     3-.100000E-020.000000E+000.000000E+00\n"
                                "-1\n"
                                "CONC          (8I6)\n"
                                "     1   203     1     1     2     3     1\n"
                                "     2   204   100     3     2     1     2   100\n"
                                "-1\n"));
}

TEST_F(AtlasMeshTest, ElementRowsByShapeAndMaterial) {
    struct Case {
        std::array<std::int32_t, 4> corners;
        std::int32_t mat;
        const char* row;
    };
    // Element e of the mesh is case e-1: the element number written is its position.
    const Case cases[] = {
        {{1, 2, 3, 4}, 1, "     1   204     1     1     2     3     4     1"},
        {{2, 3, 4, 4}, 3, "     2   203     3     2     3     4     3"},           // fourth corner = third
        {{5, 6, 7, 0}, 1, "     3   203     1     5     6     7     1"},           // fourth corner 0
        {{1, 2, 3, 4}, 0, "     4   204     0     1     2     3     4     0"},     // MAT 0 stays 0
        {{1, 2, 3, 4}, -7, "     5   204   100     1     2     3     4   100"},    // any negative MAT is 100
        {{1, 2, 0, 4}, 1, "     6   204     1     1     2     0     4     1"},     // third corner 0 alone: quad
        {{11, 12, 13, 14}, 2, "     7   204     2    11    12    13    14     2"},
        {{11, 12, 13, 13}, -1, "     8   203   100    11    12    13   100"},
        {{1, 2, 3, 4}, 1000000, "     9   204******     1     2     3     4******"},  // too wide for I6
        {{0, 0, 0, 0}, 0, "    10   203     0     0     0     0     0"},           // empty slot
    };
    std::string rows;
    std::int32_t e = 0;
    for (const Case& c : cases) {
        set_element(++e, c.corners, c.mat);
        rows += c.row;
        rows += "\r\n";
    }
    store->NUMEL = e;
    set_title("");

    const std::string head = crlf("TITLE\nFEM ANALISYS\nSTITLE\n" + std::string(80, ' ') +
                                  "\nGRID    (I6,3E12.0)\n-1\nCONC          (8I6)\n");
    EXPECT_EQ(mesh_file(), head + rows + crlf("-1\n"));
}

TEST_F(AtlasMeshTest, NoNodesAndNoElementsLeaveTheHeadersBackToBack) {
    set_title("EMPTY");
    const std::string expected = crlf("TITLE\nFEM ANALISYS\nSTITLE\nEMPTY" + std::string(75, ' ') +
                                      "\nGRID    (I6,3E12.0)\n-1\nCONC          (8I6)\n-1\n");
    for (std::int32_t count : {0, -1, -5000}) {
        store->NUMNP = count;
        store->NUMEL = count;
        set_element(1, {1, 2, 3, 4}, 1);  // present in the table, but not counted
        EXPECT_EQ(mesh_file(), expected) << "count " << count;
    }
}

TEST_F(AtlasMeshTest, TitleBytesPassThroughUnchanged) {
    // Shift-JIS bytes, a tab and trailing blanks are all part of the 80 characters.
    std::string title = "\x90\xDF\x93\x5F A\tB";
    title.resize(80, ' ');
    title[79] = 'Z';
    set_title(title);
    const std::string file = mesh_file();
    EXPECT_EQ(file.substr(0, 29), crlf("TITLE\nFEM ANALISYS\nSTITLE\n"));
    EXPECT_EQ(file.substr(29, 82), title + "\r\n");
}

TEST_F(AtlasMeshTest, CountsBeyondTheStoreStopAtItsCapacity) {
    store->NUMNP = MAXNODE + 2000;
    store->NUMEL = MAXNODE + 1;
    store->X[MAXNODE - 1] = 2.0;
    set_element(MAXNODE, {4, 3, 2, 1}, 5);
    const std::string file = mesh_file();

    const std::string last_node = crlf("  50000.200000E+010.000000E+000.000000E+00\n-1\n");
    const std::string last_element = crlf("  5000   204     5     4     3     2     1     5\n-1\n");
    EXPECT_NE(file.find(last_node), std::string::npos);
    EXPECT_TRUE(file.ends_with(last_element));
    // Node rows take 44 bytes; the empty slots 1..4999 are triangles (44), element 5000 a quad (50).
    const std::size_t node_rows = 44 * static_cast<std::size_t>(MAXNODE);
    const std::size_t element_rows = 44 * static_cast<std::size_t>(MAXNODE - 1) + 50;
    EXPECT_EQ(file.size(), 7 + 14 + 8 + 82 + 21 + node_rows + 4 + 21 + element_rows + 4);
}

}  // namespace
}  // namespace korva::testing
