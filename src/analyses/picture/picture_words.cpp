/*
 * Builds the text around the model from the settings, the display units and the scale labels. The
 * axis titles and the caption put the scale's factor before the unit inside the brackets; an axis
 * falls back on "analysis units" when no length is named, while the caption drops the unit.
 */
#include "analyses/picture/picture_words.h"

#include "base/time_text.h"
#include "model/field_names.h"

namespace korva {

namespace {

std::string spaced(std::string_view name) {
    std::string text(name);
    for (char& c : text) c = c == '_' ? ' ' : c;
    return text;
}

std::string length_unit(const DisplayUnits& units) { return units.length.empty() ? "analysis units" : units.length; }

}  // namespace

std::string step_line(std::int32_t step, double time, const DisplayUnits& units) {
    std::string line = "step ";
    // The time is passed on in seconds: 2 in a unit of 3600 s goes in as 7200.
    line.append(std::to_string(step)).append(", t = ").append(readable_time(time * units.time.seconds));
    if (!units.time_named) line.append(" (TIME taken as s)");
    return line;
}

std::string axis_title(std::string_view name, const ScaleLabels& labels, const DisplayUnits& units) {
    std::string title(name);
    title.append(" (");
    if (labels.exponent != 0) title.append(labels.factor()).append(" ");
    return title.append(length_unit(units)).append(")");
}

std::string field_caption(const PictureSettings& settings, const ScaleLabels& labels) {
    // A gradient is a head over a length, whatever the unit of length.
    std::string unit = settings.field == ResultField::Gradient ? "-" : settings.units.length;
    // Without a named length a speed gets no unit at all, rather than a bare "/s".
    if (!unit.empty() && settings.field == ResultField::Speed) unit.append("/").append(settings.units.time.name);
    std::string inside = labels.factor();
    if (!unit.empty()) inside.append(inside.empty() ? "" : " ").append(unit);
    std::string caption = spaced(field_name(settings.field));
    if (!inside.empty()) caption.append(" (").append(inside).append(")");
    return caption;
}

}  // namespace korva
