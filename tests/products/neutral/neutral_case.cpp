/*
 * Runs the neutral-file writers on the model held by a case and cuts the resulting text into
 * pieces for comparison. The member functions hand each writer the sections of the store it takes,
 * so a test fills the store first and then calls them inside written. The free functions work on
 * the returned text, where a record is a line ended by CR LF.
 */
#include "products/neutral/neutral_case.h"

#include "products/neutral/neutral_writer.h"

namespace korva::testing {

void NeutralCase::model(TextStream& out) const {
    NEUMODEL(out, store_->mesh());
}

void NeutralCase::group(TextStream& out) {
    NEUGROUP(out, store_->mesh(), store_->counters());
}

// The averaging plan is built from the mesh on every call, so changes to corners or counts between
// two steps take effect.
void NeutralCase::step(TextStream& out) {
    NEUSTEP(out, store_->mesh(), store_->step(), AveragingPlan(store_->mesh(), Averaging::OverEverySlot), store_->nodal(),
            store_->counters());
}

std::string records_from(const std::string& text, const std::string& first, std::size_t count) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        // The whole line must match, so a longer record that merely begins with `first` is passed
        // over.
        if (text.compare(at, end - at, first) == 0) {
            std::size_t stop = at;
            for (std::size_t k = 0; k < count && stop < text.size(); ++k) stop = text.find("\r\n", stop) + 2;
            return text.substr(at, stop - at);
        }
        at = end + 2;
    }
    return {};
}

std::string block(const std::string& text, std::int32_t id) {
    std::string id_line = std::to_string(id);
    // Pads the id to six characters, as the file has it: 404 becomes three blanks and 404. The id
    // must not be longer than that.
    id_line.insert(0, 6 - id_line.size(), ' ');
    const std::string opener = "   -1\r\n" + id_line + "\r\n";
    const std::size_t begin = text.find(opener);
    if (begin == std::string::npos) return {};
    // Starts at the CR LF that ends the id line, so that an empty block is closed by the very next
    // line.
    const std::size_t close = text.find("\r\n   -1\r\n", begin + opener.size() - 2);
    // The 9 is the length of the closer with the CR LF on both sides of it.
    return text.substr(begin, close + 9 - begin);
}

std::size_t record_count(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

}  // namespace korva::testing
