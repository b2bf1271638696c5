// Ctrl+C and the requests to end (SIGINT, SIGTERM, SIGHUP; on Windows the console's
// Ctrl+C, Ctrl+Break and close) as a flag that a long job polls between two steps, so
// that it can finish the file in hand and leave a true state instead of dying mid-write.
#pragma once

// From now on such a request sets the flag instead of ending the process.
void CatchInterrupts();
// Back to the system's default: the next request ends the process at once.
void ReleaseInterrupts();
bool Interrupted();
