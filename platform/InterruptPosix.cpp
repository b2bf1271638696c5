// A signal handler may only set a flag of type volatile sig_atomic_t; the job reads it.
#include "Interrupt.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_interrupted = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Note(int) { g_interrupted = 1; }

void Handle(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}
}  // namespace

void CatchInterrupts() { Handle(Note); }
void ReleaseInterrupts() { Handle(SIG_DFL); }
bool Interrupted() { return g_interrupted != 0; }
