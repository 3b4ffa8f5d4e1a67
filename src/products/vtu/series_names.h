// Where the files of a series go and how the collection names them.
//
// OUTPUT.pvd lists its step files relative to its own folder, as
// "STEM/STEM_000001.vtu". The collection is XML, so a stem that XML cannot
// hold (bytes that are not UTF-8, control characters other than tab, line
// feed and carriage return) gets a safe form for the folder and the step
// files: each such byte as %XX. Names are shortened to fit the file
// system's 255-byte limit with room for the step number (StepFolder).
#pragma once

#include <string>
#include <string_view>

namespace korva {

struct SeriesNames {
    std::string collection;    // the collection's path, a symbolic link resolved
    std::string folder;        // the path of the step folder beside it
    std::string file_prefix;   // the step files' names up to their number ("run_")
    std::string listed_prefix; // "run/run_" as the collection writes it (escaped for XML)
};

SeriesNames series_names(std::string_view output);

// Whether `text` can stand in an XML document as it is or through character
// references: well-formed UTF-8 of characters XML allows.
bool xml_writable(std::string_view text);

// `text` for an attribute value: markup characters and tab, line feed and
// carriage return as references (a parser would read those three as blanks).
std::string xml_attribute(std::string_view text);

}  // namespace korva
