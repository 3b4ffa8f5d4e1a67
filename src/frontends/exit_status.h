// Exit statuses of korvaconv, the same for the dialogue and the command line.
#pragma once

namespace korva {

inline constexpr int kSuccess = 0;
inline constexpr int kFailed = 2;          // one failure line on standard error
inline constexpr int kNoStepMatched = 3;   // nothing converted: no group selected
inline constexpr int kCutResultFile = 4;   // the file ends inside a step group

}  // namespace korva
