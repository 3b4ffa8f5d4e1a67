// X and Y of every node as the Tecplot and restart node rows carry them,
// each 1P,E12.4 with a comma after it: the same text in every step of a
// file, so it is formatted once per mesh and given to each row as one text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/mesh.h"
#include "textio/layout.h"

namespace korva {

inline constexpr const auto& node_place = layout<"(1P,E12.4,',',1P,E12.4,',')">;

class NodePlaces {
public:
    static constexpr std::size_t kChars = 26;  // the characters of node_place

    explicit NodePlaces(const Mesh& mesh);

    // Node i's text (0-based, as the node arrays).
    std::string_view operator[](std::int32_t i) const {
        return {text_.data() + kChars * static_cast<std::size_t>(i), kChars};
    }

private:
    std::vector<char> text_;
};

}  // namespace korva
