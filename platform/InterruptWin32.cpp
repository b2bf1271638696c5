// The console calls the handler on a thread of its own; the flag is atomic for that.
// After a close event the system ends the process once the handler returns, so the
// handler waits a little for the job to reach its next step.
#include "Interrupt.h"

#include <atomic>

#include <windows.h>

namespace {
std::atomic<bool> g_interrupted{false};

BOOL WINAPI Note(DWORD event)
{
    g_interrupted = true;
    if (event == CTRL_CLOSE_EVENT) Sleep(2000);
    return TRUE;
}
}  // namespace

void CatchInterrupts() { SetConsoleCtrlHandler(Note, TRUE); }
void ReleaseInterrupts() { SetConsoleCtrlHandler(Note, FALSE); }
bool Interrupted() { return g_interrupted; }
