// Holds the window tests' desktop open for a whole run. The system closes a desktop, and
// ends the program that draws it, a second after its last user leaves; between two tests
// it would close and open again, and a test starting meanwhile meets a desktop half gone:
// a program that cannot start, a minimize that does not happen.
//   hold   connects to the desktop and stays until told to end (started in the background)
//   ready  waits until a holder holds the desktop; exit status 1 if none does in time
//   end    tells the holder to end and waits until it has
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
const wchar_t kReadyEvent[] = L"Local\\PellrowTestDesktopHeld";
const wchar_t kEndEvent[] = L"Local\\PellrowTestDesktopRelease";
const wchar_t kHolderMutex[] = L"Local\\PellrowTestDesktopHolder";

int Hold()
{
    const HANDLE holder = CreateMutexW(nullptr, TRUE, kHolderMutex);
    if (holder == nullptr) return 1;
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;  // one holder is enough
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kReadyEvent);
    const HANDLE end = CreateEventW(nullptr, TRUE, FALSE, kEndEvent);
    if (ready == nullptr || end == nullptr) return 1;
    ResetEvent(end);
    // Asking for the desktop's window makes this process a user of the desktop, and starts
    // the program that draws it if it is not running yet.
    if (GetDesktopWindow() == nullptr) return 1;
    SetEvent(ready);
    WaitForSingleObject(end, INFINITE);
    ResetEvent(ready);
    ReleaseMutex(holder);
    return 0;
}

int WaitUntilHeld()
{
    for (int waited = 0; waited < 30000; waited += 50) {
        if (const HANDLE ready = OpenEventW(SYNCHRONIZE, FALSE, kReadyEvent)) {
            const DWORD state = WaitForSingleObject(ready, 30000 - waited);
            CloseHandle(ready);
            if (state == WAIT_OBJECT_0) return 0;
            break;
        }
        Sleep(50);
    }
    std::fprintf(stderr, "no process holds the test desktop\n");
    return 1;
}

int Release()
{
    const HANDLE end = OpenEventW(EVENT_MODIFY_STATE, FALSE, kEndEvent);
    if (end == nullptr) return 0;  // no holder
    SetEvent(end);
    CloseHandle(end);
    if (const HANDLE holder = OpenMutexW(SYNCHRONIZE, FALSE, kHolderMutex)) {
        const DWORD state = WaitForSingleObject(holder, 10000);
        if (state == WAIT_OBJECT_0 || state == WAIT_ABANDONED) ReleaseMutex(holder);
        CloseHandle(holder);
        if (state == WAIT_TIMEOUT) {
            std::fprintf(stderr, "the test desktop's holder did not end\n");
            return 1;
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "hold") == 0) return Hold();
    if (argc == 2 && std::strcmp(argv[1], "ready") == 0) return WaitUntilHeld();
    if (argc == 2 && std::strcmp(argv[1], "end") == 0) return Release();
    std::fprintf(stderr, "usage: pellrow_desktop_holder hold|ready|end\n");
    return 2;
}
