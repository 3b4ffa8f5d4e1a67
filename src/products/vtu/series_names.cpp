/*
 * Derives from one output path the step folder, the step files' prefix and the text the collection
 * lists. The stem is first made writable in XML, then shortened to fit a file name, and escaped
 * last. So the file system sees the safe form, and only listed_prefix carries character
 * references.
 */
#include "products/vtu/series_names.h"

#include <cstdint>
#include <filesystem>

#include "base/utf8.h"
#include "products/output_names.h"
#include "products/step_folder.h"

namespace korva {

namespace {

namespace fs = std::filesystem;

bool allowed_in_xml(std::uint32_t c) {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    return c != 0xFFFE && c != 0xFFFF;
}

// The length of the UTF-8 sequence of a character XML allows at the start
// of `text`, or 0.
std::size_t character_at(std::string_view text) {
    std::uint32_t c = 0;
    const std::size_t length = utf8_sequence(text, c);
    // A well-formed character that XML bans counts like broken bytes: both give 0.
    return length > 0 && allowed_in_xml(c) ? length : 0;
}

// Each byte XML cannot hold as %XX; well-formed characters stay.
std::string safe_form(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string safe;
    while (!text.empty()) {
        const std::size_t length = character_at(text);
        if (length > 0) {
            safe.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        // Unsigned, since a negative char would index outside hex. Byte 0x1F becomes %1F.
        const auto b = static_cast<unsigned char>(text.front());
        safe += '%';
        safe += hex[b >> 4];
        safe += hex[b & 0xF];
        // Only one byte is dropped, so a good character right after a bad byte is still kept.
        text.remove_prefix(1);
    }
    return safe;
}

}  // namespace

bool xml_writable(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = character_at(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string xml_attribute(std::string_view text) {
    std::string escaped;
    // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and match no case.
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\t': escaped += "&#9;"; break;
            case '\n': escaped += "&#10;"; break;
            case '\r': escaped += "&#13;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

SeriesNames series_names(std::string_view output) {
    // Resolved before the stem is taken, so the folder is named after the link's target and lies
    // beside it.
    const fs::path collection = link_target(output);
    const std::string stem = collection.stem().string();
    const std::string safe_stem = xml_writable(stem) ? stem : safe_form(stem);
    // A name without extension would name the collection itself: its folder
    // takes ".steps" after it.
    const bool bare = collection.stem() == collection.filename();
    // The 6 is the length of ".steps". Output "run.pvd" gives the folder "run", output "run" gives
    // "run.steps".
    const std::string folder_name = bare ? shortened_name(safe_stem, kNameMax - 6) + ".steps" : shortened_name(safe_stem, kNameMax);
    SeriesNames names;
    names.collection = collection.string();
    names.folder = (collection.parent_path() / folder_name).string();
    names.file_prefix = StepFolder::file_prefix(safe_stem, ".vtu");
    names.listed_prefix = xml_attribute(folder_name + "/" + names.file_prefix);
    return names;
}

}  // namespace korva
