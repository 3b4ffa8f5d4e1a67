// Exit statuses of korvaconv, the same for the dialogue and the command line.
#pragma once

namespace korva {

inline constexpr int kSuccess = 0;
inline constexpr int kFailed = 2;          // one failure line on standard error
inline constexpr int kNoStepMatched = 3;   // nothing converted: no group selected
inline constexpr int kCutResultFile = 4;   // the file ends inside a step group

// The dialogue's stop at a refused data check: the number its users' job
// scripts test for (a POSIX shell sees 1111 mod 256 = 87).
inline constexpr int kDataRefused = 1111;

// Stopped by a signal at a step boundary, as a shell reports a program that
// the signal ended.
inline constexpr int interrupted_status(int signal) { return 128 + signal; }

}  // namespace korva
