// The command line's words for the registered products.
#include "frontends/cli/product_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korva::cli {
namespace {

TEST(ProductWords, NameLists) {
    EXPECT_EQ(product_names(), (std::vector<std::string>{"restart", "tecplot", "atlas", "neutral", "vtu"}));
    EXPECT_EQ(product_names(", ", " or "), "restart, tecplot, atlas, neutral or vtu");
    EXPECT_EQ(product_names("|", "|"), "restart|tecplot|atlas|neutral|vtu");
}

}  // namespace
}  // namespace korva::cli
