// The console side of the run: every line shown, and the prompts that read
// an answer or a file name. Box lines are formatted records (no leading
// blank); message lines are list-directed records (one leading blank).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "frontends/dialogue/answers.h"
#include "frontends/dialogue/line_reader.h"
#include "model/mesh.h"
#include "textio/text_stream.h"

namespace korva {

class Dialogue {
public:
    Dialogue(TextStream& console, LineReader& input) : out_(console), in_(input) {}

    void show_banner();
    void show_file_menu();
    void show_mesh(const Mesh& mesh);
    void show_transfer_menu();
    void show_head_style();
    // The lines a product with fixed output names shows once they are open.
    void show_fixed_outputs(std::span<const std::string_view> lines);
    void show_output_name_prompt();
    void show_step_question();
    void show_normal_end();

    // "  INPUT No. ? =", then one answer; `previous` is kept on a null value.
    std::int32_t ask_number(std::int32_t previous, std::string_view question);
    // "  INPUT the File Name. ", then one line.
    FileName ask_result_file_name();
    // One line read as the output file name (its prompt is shown separately).
    FileName read_output_file_name();

private:
    void message(std::string_view text);
    void empty_message();

    TextStream& out_;
    LineReader& in_;
};

}  // namespace korva
