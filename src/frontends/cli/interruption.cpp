/*
 * Records the number of an arriving SIGINT or SIGTERM in a flag that the caller polls through a
 * reference.
 */
#include "frontends/cli/interruption.h"

namespace korva::cli {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void note_signal(int signal) { received = signal; }

}  // namespace

const volatile std::sig_atomic_t& catch_interruptions() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes interrupted reads and writes instead of failing them with EINTR.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    return received;
}

}  // namespace korva::cli
