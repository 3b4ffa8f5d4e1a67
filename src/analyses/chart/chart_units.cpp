/*
 * Chooses the unit a time axis is shown in, with the factor that takes stored times to it, and
 * words the names and the note on units.
 */
#include "analyses/chart/chart_units.h"

#include <cmath>

namespace korva {

TimeAxis time_axis(double low_time, double high_time, const DisplayUnits& units) {
    const double low = low_time * units.time.seconds;
    const double high = high_time * units.time.seconds;
    const double span = std::fabs(high - low);
    // Stands for a single time or a span that is not finite.
    TimeUnit unit = readable_unit(std::fmax(std::fabs(low), std::fabs(high)));
    if (span > 0.0 && std::isfinite(span)) {
        unit = kSeconds;
        // The last unit that fits wins, so the table must run from small to large.
        for (const TimeUnit& u : kTimeUnits) {
            if (span >= 2.0 * u.seconds) unit = u;
        }
    }
    // With TIME in hours and an axis in minutes the factor is 3600 / 60 = 60.
    return {"t (" + std::string(unit.name) + ")", units.time.seconds / unit.seconds, unit};
}

std::string length_name(const DisplayUnits& units) { return units.length.empty() ? "length" : units.length; }

std::string time_name(const DisplayUnits& units) { return std::string(units.time.name); }

std::string units_note(const DisplayUnits& units) {
    std::string note;
    if (units.length.empty()) note = "lengths in the analysis' unit (none named: --length-unit)";
    if (!units.time_named) note += std::string(note.empty() ? "" : "; ") + "TIME taken as seconds (--time-unit)";
    return note;
}

}  // namespace korva
