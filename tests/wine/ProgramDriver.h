// Runs the real Pellrow.exe from a scratch folder of its own (so that its MMS.CFG lands
// there) and works it from this process as a user would: keys, clicks and messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

class Program {
public:
    // Copies the built program into a new scratch folder under `fileName`, starts it and
    // waits for its setup window. The destructor ends it if it still runs.
    explicit Program(const std::wstring& fileName = L"Pellrow.exe");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND window() const { return m_window; }
    HWND Item(int id) const { return GetDlgItem(m_window, id); }
    DWORD processId() const { return m_process.dwProcessId; }
    DWORD threadId() const { return m_threadId; }
    std::wstring PathOf(const std::wstring& name) const { return m_folder + L"\\" + name; }

    bool WaitForExit(DWORD timeoutMs = 10000) const;
    // The identifier of the control with the keyboard focus; 0 when none has it.
    int FocusedId() const;
    // A dialog of the program other than the setup window: a message box or the About box.
    HWND WaitForBox(DWORD timeoutMs = 10000) const;
    // Makes the setup window (or its box) the one that keyboard input goes to.
    bool BringToFront(HWND window = nullptr) const;

private:
    std::wstring m_folder;
    PROCESS_INFORMATION m_process{};
    DWORD m_threadId = 0;
    HWND m_window = nullptr;
};

// Starts `program` with `folder` as its working folder and waits for its setup window. A
// start that fails says why: the system's error, its text and how long the attempt took.
// Before it starts, the desktop must hold no window of an earlier program: every window
// test begins on the same empty desktop, whatever ran before it.
struct StartedProgram {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
};
StartedProgram StartProgram(const std::wstring& program, const std::wstring& folder);
// Ends a started program that still runs and releases its handles.
void EndProgram(PROCESS_INFORMATION& process);

// A Linux path as Wine shows it, on drive Z:.
std::wstring WindowsPathOf(const std::string& linuxPath);

// Real key presses into the foreground window, with modifiers held around the key.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
// A real left click at a point of the screen.
void ClickAt(POINT screenPoint);
// The point of a window's close box, found by asking the window itself.
bool CloseBoxOf(HWND window, POINT& point);

// Saves what the screen shows of `window` as build/screenshots/<name>.png.
bool SaveScreenshot(HWND window, const std::string& name);
std::uintmax_t FileSizeOf(const std::wstring& path);
