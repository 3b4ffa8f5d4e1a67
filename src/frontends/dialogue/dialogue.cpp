/*
 * Shows the fixed texts of the console session and reads its answers. Boxes and the title are
 * written with layouts, the other lines as list-directed records through message and
 * empty_message. The methods that read flush the console first, so the prompt is visible while the
 * program waits. Both the stream and the reader are held by reference and must outlive the
 * Dialogue.
 */
#include "frontends/dialogue/dialogue.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "conversion/product_registry.h"

#include "textio/list_directed.h"
#include "textio/record.h"

namespace korva {

namespace {

// Kept as the dialogue has always shown it, "upto" included.
constexpr const auto& banner = layout<
    "('    **********************************************'/"
    "'    * This program is for PC-KORVA.              *'/"
    "'    *  It uses the 4th file in WORK.LST          *'/"
    "'    *                               by Q.Vantorn *'/"
    "'    *   NUMNP= upto 5000                         *'/"
    "'    *   NUMEL= upto 5000                         *'/"
    "'    *--------------------------------------------*'/"
    "'    *                               Yes/0  No/1  *'/"
    "'    **********************************************')">;

constexpr const auto& file_menu = layout<
    "('    +--------------------------------------------+'/"
    "'    | You can choose the file to transform.      |'/"
    "'    |   Which is your choice?                    |'/"
    "'    |                                            |'/"
    "'    |   0:  the 4th file in WORK.LST             |'/"
    "'    |   1:  input the file-name.                 |'/"
    "'    +--------------------------------------------+')">;

// Twenty fields of four characters each, filled by show_mesh.
constexpr const auto& title_line = layout<"(20A4)">;
// The two leading slashes put two empty lines before the text.
constexpr const auto& normal_end = layout<"(//'   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> ')">;

// Code page 932 (Shift-JIS) bytes of the Japanese console texts.
// "節点総数　" (number of nodes)
constexpr std::string_view node_count_label = "\x90\xDF\x93\x5F\x91\x8D\x90\x94\x81\x40";
// "  要素総数　" (number of elements)
constexpr std::string_view element_count_label = "  \x97\x76\x91\x66\x91\x8D\x90\x94\x81\x40";
// 15 blanks, then "デ－タ－ＯＫ？　Ｙ／０　Ｎ／１" (data OK? Y/0 N/1)
constexpr std::string_view data_check_question =
    "               "
    "\x83\x66\x81\x7C\x83\x5E\x81\x7C\x82\x6E\x82\x6A\x81\x48\x81\x40\x82\x78\x81\x5E\x82\x4F\x81\x40"
    "\x82\x6D\x81\x5E\x82\x50";

// The same prompt serves each call of ask_number; what is being asked shows up just in a failure
// message.
constexpr std::string_view number_prompt = "  INPUT No. ? =";

}  // namespace

void Dialogue::message(std::string_view text) { write_list(out_, text); }

// A list-directed record without items, used as spacing around the boxes.
void Dialogue::empty_message() { write_list(out_); }

void Dialogue::show_banner() {
    empty_message();
    empty_message();
    write_record<banner>(out_);
    empty_message();
}

void Dialogue::show_file_menu() {
    empty_message();
    empty_message();
    write_record<file_menu>(out_);
    empty_message();
}

void Dialogue::show_mesh(const Mesh& mesh) {
    // One piece for each field of title_line, four characters apiece; the two sizes have to change
    // together.
    std::array<Value, 20> pieces;
    put_text_pieces<4>(mesh.TITLE, pieces.data());
    write_values(out_, title_line, pieces);
    write_list(out_, node_count_label, mesh.NUMNP, element_count_label, mesh.NUMEL);
    empty_message();
    message(data_check_question);
    empty_message();
}

// The products the dialogue offers, by their transfer type.
void Dialogue::show_transfer_menu() {
    std::vector<const ProductDescriptor*> offered;
    for (const ProductDescriptor* product : registered_products()) {
        // Transfer type 0 keeps a product out of the menu.
        if (product->dialogue.transfer_type != 0) offered.push_back(product);
    }
    // Puts the menu in the order of the numbers the user types, whatever the order of the
    // registry. The pointers are sorted, the descriptors stay where they are.
    std::ranges::sort(offered, {}, [](const ProductDescriptor* p) { return p->dialogue.transfer_type; });
    message("  Select data-Transfer type");
    for (const ProductDescriptor* product : offered) {
        const DialogueEntry& entry = product->dialogue;
        // A label "ABC" with type 2 gives "ABC------- 2" after the leading blanks.
        message("         " + std::string(entry.menu_label) + "------- " + std::to_string(entry.transfer_type));
    }
}

void Dialogue::show_head_style() { message("  Set Head-style  pres./0 total/1"); }

void Dialogue::show_fixed_outputs(std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) message(line);
}

void Dialogue::show_output_name_prompt() { message("  INPUT Output File Name"); }

// Prints the meaning of the answers but reads none; the number has to be asked for separately.
void Dialogue::show_step_question() {
    message(" Input your interest\tNo. OF TIME STEP");
    message("   If input (<0) No., All time step avairable ");
    message("   If input (0) No., Final time step avairable ");
}

void Dialogue::show_normal_end() {
    write_record<normal_end>(out_);
    message(" ");
}

// The prompt appears once per call: read_answer passes over blank lines by itself, without coming
// back here. An answer of "," or "/" returns `previous`.
std::int32_t Dialogue::ask_number(std::int32_t previous, std::string_view question) {
    message(number_prompt);
    out_.flush();
    return read_answer(in_, previous, question);
}

// Unlike a number, a name is not asked for again on an empty line: the result is then 20 blanks.
FileName Dialogue::ask_result_file_name() {
    message("  INPUT the File Name. ");
    out_.flush();
    return read_file_name(in_, "result file name");
}

FileName Dialogue::read_output_file_name() {
    // Pushes out whatever was written before the call, such as the line of
    // show_output_name_prompt, which does not flush on its own.
    out_.flush();
    return read_file_name(in_, "output file name");
}

}  // namespace korva
