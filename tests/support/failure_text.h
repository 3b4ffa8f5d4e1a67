// The text of the Failure an action throws ("error during write"), without
// the file or the detail: what a test of a refusal compares.
#pragma once

#include <string>

#include "base/failure.h"

namespace korva::testing {

// "" when `act` throws no Failure.
template <class Act>
std::string failure_of(const Act& act) {
    try {
        act();
    } catch (const Failure& failure) {
        return failure.text();
    }
    return "";
}

}  // namespace korva::testing
