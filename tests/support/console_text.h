// The console lines of the dialogue as the converter shows them, for the
// end-to-end tests: message lines start with a blank, box lines do not.
#pragma once

#include <string>
#include <string_view>

#include "support/run_program.h"

namespace korva::testing::console_text {

// inline keeps one copy of each text however many test files include this header.
inline const std::string prompt = crlf("   INPUT No. ? =\n");

// Text to be matched as it stands: "upto" is spelled as on the console, and the lines that look
// empty hold one blank each.
inline const std::string banner = crlf(
    " \n"
    " \n"
    "    **********************************************\n"
    "    * This program is for PC-KORVA.              *\n"
    "    *  It uses the 4th file in WORK.LST          *\n"
    "    *                               by Q.Vantorn *\n"
    "    *   NUMNP= upto 5000                         *\n"
    "    *   NUMEL= upto 5000                         *\n"
    "    *--------------------------------------------*\n"
    "    *                               Yes/0  No/1  *\n"
    "    **********************************************\n"
    " \n");

inline const std::string file_menu = crlf(
    " \n"
    " \n"
    "    +--------------------------------------------+\n"
    "    | You can choose the file to transform.      |\n"
    "    |   Which is your choice?                    |\n"
    "    |                                            |\n"
    "    |   0:  the 4th file in WORK.LST             |\n"
    "    |   1:  input the file-name.                 |\n"
    "    +--------------------------------------------+\n"
    " \n");

inline const std::string name_prompt = crlf("   INPUT the File Name. \n");

// Title padded to 80, the count line (48 bytes: Shift-JIS labels, I12
// counts given as their 12 characters), an empty line, the data-check
// question, an empty line.
inline std::string mesh_lines(std::string_view title80, std::string_view numnp_i12, std::string_view numel_i12) {
    // The count line adds up as 1 blank and 10 label bytes, 12 for the first count, 3 blanks and
    // 10 label bytes, 12 for the second: 48. The arguments go in as given, without padding or a
    // length check, so a count of 240 must arrive as nine blanks and 240. The title is made a
    // std::string first because a string_view cannot be joined to a literal with +.
    return std::string(title80) + "\r\n" + " \x90\xDF\x93\x5F\x91\x8D\x90\x94\x81\x40" + std::string(numnp_i12) +
           " " "  \x97\x76\x91\x66\x91\x8D\x90\x94\x81\x40" + std::string(numel_i12) + "\r\n" + " \r\n" + " " +
           std::string(15, ' ') +
           "\x83\x66\x81\x7C\x83\x5E\x81\x7C\x82\x6E\x82\x6A\x81\x48\x81\x40\x82\x78\x81\x5E\x82\x4F\x81\x40\x82\x6D"
           "\x81\x5E\x82\x50\r\n" +
           " \r\n";
}

inline const std::string transfer_menu = crlf(
    "   Select data-Transfer type\n"
    "          KORVA-ReStart------- 1\n"
    "          TECPLOT DATA ------- 2\n"
    "          ATLAS   DATA ------- 3\n"
    "          FEMAP   DATA ------- 4\n");

inline const std::string head_style = crlf("   Set Head-style  pres./0 total/1\n");
inline const std::string output_prompt = crlf("   INPUT Output File Name\n");
// Unlike those of the banner, the blank lines here hold three blanks.
inline const std::string atlas_lines = crlf(
    "   \n"
    "          Mesh Data          -> atlas.msh\n"
    "   Velocity and Pressre Data -> atlas.pst\n"
    "   \n");
// A tab, not blanks, stands before "No." in the first line, and the other two end in a blank. By
// this text a negative answer asks for all steps and 0 for the last one.
inline const std::string step_question = crlf(
    "  Input your interest\tNo. OF TIME STEP\n"
    "    If input (<0) No., All time step avairable \n"
    "    If input (0) No., Final time step avairable \n");
// The first two lines are empty, while the last holds two blanks.
inline const std::string normal_end = crlf(
    "\n"
    "\n"
    "   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \n"
    "  \n");

}  // namespace korva::testing::console_text
