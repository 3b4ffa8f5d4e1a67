// Runs an ATLAS writer on a scratch file and hands back the bytes it wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "support/model_state.h"
#include "support/run_program.h"
#include "textio/text_stream.h"
#include "support/element_rows.h"

namespace korva::testing {

class AtlasWriterTest : public ::testing::Test {
protected:
    // The store is too large for the stack.
    std::unique_ptr<ModelState> store = fresh_state();
    ScratchDir dir;

    template <class Writer>
    std::string written_by(Writer&& writer) {
        {
            TextStream out = open_output((dir.path() / "out.txt").string());
            writer(out);
        }  // the stream flushes as it goes out of scope
        return dir.read("out.txt");
    }

    void set_title(std::string_view text) {
        store->TITLE.fill(' ');
        text.copy(store->TITLE.data(), std::min(text.size(), store->TITLE.size()));
    }

    void set_element(std::int32_t e, std::array<std::int32_t, 4> corners, std::int32_t mat) {
        testing::set_element(store->elements, e, {corners, mat});
    }
};

}  // namespace korva::testing
