// The registry: every product found by its name, by its output's extension
// and by the dialogue's transfer type, and every descriptor complete enough
// for the core and both front ends to drive it.
#include "conversion/product_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korva {
namespace {

// A lookup that finds nothing returns null, which becomes the text "(none)" here, so the tables
// can list misses beside hits and a wrong result prints as a name.
std::string name_of(const ProductDescriptor* product) {
    return product == nullptr ? "(none)" : std::string(product->name);
}

TEST(ProductRegistry, ByName) {
    struct Case {
        const char* asked;
        const char* found;
    };
    // Names match exactly: "Tecplot" with a capital misses although "tecplot" is registered, and
    // the empty string finds nothing.
    const Case cases[] = {
        {"restart", "restart"}, {"tecplot", "tecplot"}, {"atlas", "atlas"}, {"neutral", "neutral"},
        {"vtu", "vtu"},         {"picture", "picture"}, {"Tecplot", "(none)"},  {"", "(none)"},     {"excel", "(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(product_named(c.asked)), c.found) << c.asked;
}

TEST(ProductRegistry, ByTheOutputsExtension) {
    struct Case {
        const char* output;
        const char* found;
    };
    // The case of the extension does not matter, and what counts is the part after the last dot of
    // the file name. "dir.plt/out" misses because its dot belongs to the folder, "out.plt.bak"
    // because it ends in .bak, and ".plt" because nothing stands before the dot.
    const Case cases[] = {
        {"out.rst", "restart"},    {"out.plt", "tecplot"},   {"a.dat", "tecplot"},     {"b.PLT", "tecplot"},
        {"x.msh", "atlas"},        {"n.NeU", "neutral"},     {"run.pvd", "vtu"},       {"dir/run.pvd", "vtu"},
        {"out.txt", "(none)"},     {"noext", "(none)"},      {"dir.plt/out", "(none)"}, {".plt", "(none)"},
        {"out.plt.bak", "(none)"}, {"a.png", "picture"},  {"b.SVG", "picture"},  {"c.pdf", "picture"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(product_for_output(c.output)), c.found) << c.output;
}

TEST(ProductRegistry, ByTransferType) {
    struct Case {
        std::int32_t ITYPE;
        const char* found;  // "" for the empty product
    };
    const Case cases[] = {
        {1, "restart"}, {2, "tecplot"}, {3, "atlas"}, {4, "neutral"}, {0, ""}, {5, ""}, {-1, ""}, {1111, ""},
    };
    // This lookup returns a reference, so a type without a product, such as 5 or -1, gives a
    // descriptor with an empty name rather than a null to test for.
    for (const Case& c : cases) EXPECT_EQ(product_for_transfer_type(c.ITYPE).name, c.found) << c.ITYPE;
    // The empty product opens the name given and nothing else.
    const ProductDescriptor& empty = product_for_transfer_type(0);
    EXPECT_EQ(empty.output_files("product"), std::vector<std::string>{"product"});
    EXPECT_NE(empty.open, nullptr);
}

TEST(ProductRegistry, OutputFilesForTheNameGiven) {
    struct Case {
        const char* product;
        const char* output;
        std::vector<std::string> files;
    };
    // The name given comes back unchanged as the first file. For atlas the second name swaps the
    // .msh extension, in either case, for .pst; with no extension to swap, .pst is appended, so
    // "noext" gives "noext.pst".
    const Case cases[] = {
        {"restart", "run/a.rst", {"run/a.rst"}},
        {"tecplot", "a.dat", {"a.dat"}},
        {"neutral", "noext", {"noext"}},
        {"vtu", "s.pvd", {"s.pvd"}},
        {"picture", "run/a.png", {"run/a.png"}},
        {"atlas", "run/x.msh", {"run/x.msh", "run/x.pst"}},
        {"atlas", "x.MSH", {"x.MSH", "x.pst"}},
        {"atlas", "noext", {"noext", "noext.pst"}},
    };
    for (const Case& c : cases) {
        // The lookup result is used without a null check, so a row added to the table must name a
        // registered product.
        EXPECT_EQ(product_named(c.product)->output_files(c.output), c.files) << c.product << " " << c.output;
    }
}

TEST(ProductRegistry, DialogueOffersTheTextProducts) {
    std::vector<std::string> offered;
    for (const ProductDescriptor* product : registered_products()) {
        if (product->dialogue.transfer_type != 0) offered.emplace_back(product->name);
    }
    // Comparing whole vectors checks the order of registered_products() too, not just which
    // products carry a transfer type.
    EXPECT_EQ(offered, (std::vector<std::string>{"restart", "tecplot", "atlas", "neutral"}));
    const DialogueEntry& atlas = product_named("atlas")->dialogue;
    EXPECT_EQ(std::vector<std::string>(atlas.fixed_files.begin(), atlas.fixed_files.end()),
              (std::vector<std::string>{"atlas.msh", "atlas.pst"}));
    EXPECT_TRUE(product_named("restart")->takes_head_style);
}

// What a new product's descriptor must hold.
TEST(ProductRegistry, EveryDescriptorIsComplete) {
    std::set<std::string_view> names;
    std::set<std::string_view> extensions;
    std::set<std::int32_t> transfer_types;
    for (const ProductDescriptor* product : registered_products()) {
        SCOPED_TRACE(std::string(product->name));
        EXPECT_FALSE(product->name.empty());
        // insert() reports false in `second` when the value is already in the set, which is how a
        // duplicate among the descriptors shows up.
        EXPECT_TRUE(names.insert(product->name).second) << "name taken twice";
        EXPECT_FALSE(product->described_as.empty());
        // One written by its own command only: `convert` neither finds it
        // by name nor by an extension, nor lists it in its help.
        EXPECT_EQ(product_named(product->name) == nullptr, product->needs_settings);
        EXPECT_EQ(product->output_help.empty(), product->needs_settings);
        EXPECT_EQ(product->extensions.empty(), product->needs_settings);
        for (const std::string_view extension : product->extensions) {
            EXPECT_TRUE(extension.size() > 1 && extension.front() == '.') << extension;
            // Extensions are registered in lower case; a name such as "b.PLT" is found because the
            // lookup disregards case, not through a second entry.
            EXPECT_EQ(extension.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos) << extension;
            EXPECT_TRUE(extensions.insert(extension).second) << extension << " taken twice";
        }
        // These two are assertions because output_files is called just below; a null one ends the
        // test here, and the descriptors after it go unchecked.
        ASSERT_NE(product->output_files, nullptr);
        ASSERT_NE(product->open, nullptr);
        const std::vector<std::string> files = product->output_files("dir/out.x");
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.front(), "dir/out.x") << "the first output is the name given";
        const DialogueEntry& entry = product->dialogue;
        // Type 0 stands for "not offered by the dialogue" and may repeat, so uniqueness and a menu
        // label are asked of the other types alone.
        if (entry.transfer_type != 0) {
            EXPECT_TRUE(transfer_types.insert(entry.transfer_type).second) << "transfer type taken twice";
            EXPECT_FALSE(entry.menu_label.empty());
        }
        EXPECT_EQ(entry.fixed_files.empty(), entry.fixed_files_lines.empty());
    }
}

}  // namespace
}  // namespace korva
