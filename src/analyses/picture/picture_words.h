// The words a picture shows around the model: the step line, the axis
// titles and the colour bar's caption, with the units the user named or
// the ones assumed said so (the result file declares none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/drawing/round_steps.h"
#include "analyses/picture/picture_settings.h"

namespace korva {

// "step 12, t = 8.33 d", with " (TIME taken as s)" unless the unit was named.
std::string step_line(std::int32_t step, double time, const DisplayUnits& units);

// "x (m)", "y (×10⁻⁶ analysis units)".
std::string axis_title(std::string_view name, const ScaleLabels& labels, const DisplayUnits& units);

// "total head (m)", "speed (×10⁻⁶ m/s)"; no length named: the name and the
// factor alone.
std::string field_caption(const PictureSettings& settings, const ScaleLabels& labels);

}  // namespace korva
