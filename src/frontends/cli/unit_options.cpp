/*
 * Binds the unit options to the strings of a UnitOptions and later turns these into DisplayUnits.
 */
#include "frontends/cli/unit_options.h"

#include "base/failure.h"

namespace korva::cli {

void add_unit_options(CLI::App& command, UnitOptions& o) {
    command.add_option("--length-unit", o.length, "The analysis' length unit, named on the axes (m, ft, cm)")
        ->default_str("not named");
    command.add_option("--time-unit", o.time, "The unit of TIME in the result file: " + time_unit_names())
        ->default_str("s, assumed");
}

DisplayUnits units_of(const UnitOptions& o) {
    DisplayUnits units;
    units.length = o.length;
    // Leaves before time_named is set, which keeps the assumed unit distinguishable from one the
    // user named.
    if (o.time.empty()) return units;
    const std::optional<TimeUnit> unit = time_unit_named(o.time);
    if (!unit) throw Failure("unknown time unit", o.time, time_unit_names());
    units.time = *unit;
    units.time_named = true;
    return units;
}

}  // namespace korva::cli
