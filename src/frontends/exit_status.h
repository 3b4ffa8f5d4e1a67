// Exit statuses of korvaconv, the same for the dialogue and the command line.
#pragma once

namespace korva {

inline constexpr int kSuccess = 0;
inline constexpr int kFailed = 2;          // one failure line on standard error
inline constexpr int kNoStepMatched = 3;   // nothing converted: no group selected
inline constexpr int kCutResultFile = 4;   // the file ends inside a step group

// Stopped by a signal at a step boundary, as a shell reports a program that
// the signal ended.
inline constexpr int interrupted_status(int signal) { return 128 + signal; }

}  // namespace korva
