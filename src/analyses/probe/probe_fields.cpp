#include "analyses/probe/probe_fields.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/failure.h"

namespace korva {

namespace {

struct FieldName {
    std::string_view name;
    ProbeField field;
};

constexpr std::array<FieldName, 6> kFields{{
    {"total_head", ProbeField::TotalHead},
    {"pressure_head", ProbeField::PressureHead},
    {"Q", ProbeField::Q},
    {"velocity", ProbeField::Velocity},
    {"speed", ProbeField::Speed},
    {"NCODE", ProbeField::NCODE},
}};

constexpr std::array<std::string_view, 5> kColumns{"total_head", "pressure_head", "Q", "speed", "NCODE"};
constexpr std::array<std::string_view, 2> kVelocityColumns{"velocity_x", "velocity_y"};

std::string known_names() {
    std::string text;
    for (const FieldName& f : kFields) text += (text.empty() ? "" : ", ") + std::string(f.name);
    return text;
}

}  // namespace

std::vector<ProbeField> parse_probe_fields(std::string_view list) {
    std::vector<ProbeField> fields;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const auto* known = std::find_if(kFields.begin(), kFields.end(), [&](const FieldName& f) { return f.name == word; });
        if (known == kFields.end()) throw Failure("unknown field", word, known_names());
        if (std::find(fields.begin(), fields.end(), known->field) != fields.end()) throw Failure("field named twice", word);
        fields.push_back(known->field);
        if (comma == std::string_view::npos) return fields;
        list.remove_prefix(comma + 1);
    }
}

std::span<const std::string_view> column_names(ProbeField field) {
    switch (field) {
        case ProbeField::TotalHead: return {&kColumns[0], 1};
        case ProbeField::PressureHead: return {&kColumns[1], 1};
        case ProbeField::Q: return {&kColumns[2], 1};
        case ProbeField::Velocity: return kVelocityColumns;
        case ProbeField::Speed: return {&kColumns[3], 1};
        case ProbeField::NCODE: return {&kColumns[4], 1};
    }
    return {};
}

}  // namespace korva
