/*
 * Catches SIGINT and SIGTERM while an instance lives, with a handler that only sets a flag for
 * requested() to read, and then puts the previous handlers back.
 */
#include "app/window/QuitSignals.h"

#include <csignal>

namespace window {
namespace {

// A signal handler may portably write this type.
volatile std::sig_atomic_t g_requested = 0;
struct sigaction g_oldInt, g_oldTerm;

void onSignal(int) { g_requested = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    g_requested = 0;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &g_oldInt);
    sigaction(SIGTERM, &sa, &g_oldTerm);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
}

bool QuitSignals::requested() { return g_requested != 0; }

}  // namespace window
