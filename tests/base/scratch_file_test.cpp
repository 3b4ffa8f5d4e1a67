// The scratch file: it never stands under a name in its folder (either
// way of making it), it holds what is written to it, it is closed on exec,
// and a folder that cannot hold one is one line naming it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "base/failure.h"
#include "base/scratch_file.h"
#include "support/output_checks.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

TEST(ScratchFile, HoldsWhatIsWrittenAndLeavesNoNameEitherWay) {
    for (const ScratchWay way : {ScratchWay::Unnamed, ScratchWay::NamedThenRemoved}) {
        SCOPED_TRACE(way == ScratchWay::Unnamed ? "unnamed" : "named then removed");
        ScratchDir dir;
        {
            const Descriptor file = open_scratch_file(dir.path().string(), way);
            ASSERT_TRUE(file.is_open());
            EXPECT_TRUE(folder_tree(dir.path()).empty());
            EXPECT_NE(::fcntl(file.get(), F_GETFD) & FD_CLOEXEC, 0);
            constexpr std::string_view kText = "kept for later";
            ASSERT_EQ(::pwrite(file.get(), kText.data(), kText.size(), 0), static_cast<ssize_t>(kText.size()));
            std::string back(kText.size(), '\0');
            ASSERT_EQ(::pread(file.get(), back.data(), back.size(), 0), static_cast<ssize_t>(kText.size()));
            EXPECT_EQ(back, kText);
        }
        EXPECT_TRUE(folder_tree(dir.path()).empty());
    }
}

TEST(ScratchFile, AFolderThatCannotHoldOneIsNamed) {
    ScratchDir dir;
    const std::string missing = (dir.path() / "missing").string();
    for (const ScratchWay way : {ScratchWay::Unnamed, ScratchWay::NamedThenRemoved}) {
        try {
            open_scratch_file(missing, way);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.text(), "cannot open file");
            EXPECT_EQ(failure.file(), "a temporary file in " + missing);
        }
    }
}

}  // namespace
}  // namespace korva::testing
