// The driver's side of the window tests. The program is copied rather than run in place
// so that every test starts without an MMS.CFG and a renamed copy can be tried.
#include "ProgramDriver.h"

#include "WindowSearch.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

std::wstring WindowsPathOf(const std::string& linuxPath)
{
    std::wstring path = L"Z:";
    for (const char c : linuxPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

namespace {
std::string SystemErrorText(DWORD error)
{
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

std::string Narrowed(const std::wstring& text)
{
    std::string narrow;
    for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// The visible top-level windows that belong neither to the desktop's own process nor to
// this one: what an earlier program left on the screen.
std::vector<HWND> WindowsLeftOnTheDesktop()
{
    struct Search {
        DWORD desktopProcess;
        std::vector<HWND> found;
    } search{};
    GetWindowThreadProcessId(GetDesktopWindow(), &search.desktopProcess);
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (IsWindowVisible(window) && process != search.desktopProcess && process != GetCurrentProcessId())
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Describe(const std::vector<HWND>& windows)
{
    std::string text;
    for (const HWND window : windows) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        text += " [" + Narrowed(ClassOf(window)) + " \"" + Narrowed(TextOf(window)) + "\" of process " +
                std::to_string(process) + "]";
    }
    return text;
}

// A key or button that an earlier test left held down would reach this test's window.
std::string HeldInput()
{
    const std::pair<int, const char*> watched[] = {{VK_LBUTTON, "left button"}, {VK_RBUTTON, "right button"},
                                                   {VK_SHIFT, "Shift"},         {VK_CONTROL, "Ctrl"},
                                                   {VK_MENU, "Alt"}};
    std::string held;
    for (const auto& [key, name] : watched)
        if (GetAsyncKeyState(key) & 0x8000) held += std::string(" ") + name;
    return held;
}

bool TryCreateProcess(const std::wstring& program, const std::wstring& folder, PROCESS_INFORMATION& process)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + program + L"\"";
    return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process) != FALSE;
}

std::wstring NewScratchFolder()
{
    static int made = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"pellrow-ui-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++made);
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

StartedProgram StartProgram(const std::wstring& program, const std::wstring& folder)
{
    if (!WaitUntil([] { return WindowsLeftOnTheDesktop().empty(); }, 5000))
        throw std::runtime_error("an earlier program's windows are still on the desktop:" +
                                 Describe(WindowsLeftOnTheDesktop()));
    if (const std::string held = HeldInput(); !held.empty())
        throw std::runtime_error("input is still held down from an earlier test:" + held);

    StartedProgram started;
    const ULONGLONG begun = GetTickCount64();
    const bool created = TryCreateProcess(program, folder, started.process);
    const DWORD error = created ? ERROR_SUCCESS : GetLastError();
    if (!created)
        throw std::runtime_error("cannot start " + Narrowed(program) + ": error " + std::to_string(error) + " (" +
                                 SystemErrorText(error) + ") after " + std::to_string(GetTickCount64() - begun) +
                                 " ms; the program file is " + std::to_string(FileSizeOf(program)) + " bytes");
    started.window = WaitForDialog(started.process.dwProcessId, L"Pellrow", nullptr, 30000);
    if (started.window == nullptr) {
        EndProgram(started.process);
        throw std::runtime_error("the setup window of " + Narrowed(program) + " did not appear");
    }
    // Until the program first waits for input, the system may still be settling its new
    // window: a minimize sent before then is undone.
    WaitForInputIdle(started.process.hProcess, 10000);
    const DWORD thread = GetWindowThreadProcessId(started.window, nullptr);
    WaitUntil([thread] { return FocusOf(thread) != nullptr; }, 5000);
    return started;
}

void EndProgram(PROCESS_INFORMATION& process)
{
    if (process.hProcess == nullptr) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 10000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = {};
}

Program::Program(const std::wstring& fileName) : m_folder(NewScratchFolder())
{
    const std::wstring program = PathOf(fileName);
    if (!CopyFileW(WindowsPathOf(PELLROW_PROGRAM_PATH).c_str(), program.c_str(), FALSE))
        throw std::runtime_error("cannot copy the program: error " + std::to_string(GetLastError()));
    StartedProgram started = StartProgram(program, m_folder);
    m_process = started.process;
    m_window = started.window;
    m_threadId = GetWindowThreadProcessId(m_window, nullptr);
}

Program::~Program()
{
    EndProgram(m_process);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool Program::WaitForExit(DWORD timeoutMs) const
{
    return WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

int Program::FocusedId() const
{
    const HWND focus = FocusOf(m_threadId);
    return focus != nullptr ? GetDlgCtrlID(focus) : 0;
}

HWND Program::WaitForBox(DWORD timeoutMs) const { return WaitForAnyDialog(m_process.dwProcessId, m_window, timeoutMs); }

bool Program::BringToFront(HWND window) const
{
    const HWND target = window != nullptr ? window : m_window;
    SetForegroundWindow(target);
    const bool inFront = WaitUntil([target] { return GetForegroundWindow() == target; }, 3000);
    // A window that has just become the foreground one may still lose the first key
    // pressed into it while the system settles.
    Sleep(300);
    return inFront;
}

void PressKey(WORD key, std::initializer_list<WORD> modifiers)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (const WORD modifier : modifiers) add(modifier, false);
    add(key, false);
    add(key, true);
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) add(*modifier, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Wine moves the X pointer along with its own, and a late motion report from the old place
// can move it back: the pointer is moved until it stays, and the button events carry the
// place as well.
void ClickAt(POINT point)
{
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    const auto there = [&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == point.x && at.y == point.y;
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        SendInput(1, inputs, sizeof(INPUT));
        if (WaitUntil(there, 500)) {
            Sleep(200);
            if (there()) break;
        }
    }
    SendInput(2, inputs + 1, sizeof(INPUT));
}

// Walks along the middle of the caption from the right edge and asks the window which
// points are its close box: this holds whatever the frame and caption sizes. The point is
// the middle of that stretch.
bool CloseBoxOf(HWND window, POINT& point)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const int y = frame.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    int right = 0;
    for (int x = frame.right - 1; x > frame.right - 100; --x) {
        DWORD_PTR hit = 0;
        SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit);
        if (hit == HTCLOSE && right == 0) right = x;
        if (hit != HTCLOSE && right != 0) {
            point = {(x + 1 + right) / 2, y};
            return true;
        }
    }
    return false;
}

// Wine runs a Linux program when asked to, but gives no handle to wait on: the picture is
// written under another name and renamed when complete, and its arrival is awaited.
bool SaveScreenshot(HWND window, const std::string& name)
{
    // Painting comes last in a window's queue: let the program answer, then give it time.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    Sleep(1000);
    RECT frame{};
    GetWindowRect(window, &frame);
    const std::string folder = PELLROW_SCREENSHOT_DIR;
    const std::string target = folder + "/" + name + ".png";
    const std::string partial = folder + "/" + name + ".partial.png";
    std::filesystem::create_directories(WindowsPathOf(folder));
    std::filesystem::remove(WindowsPathOf(target));
    const std::string crop = std::to_string(frame.right - frame.left) + "x" + std::to_string(frame.bottom - frame.top) +
                             "+" + std::to_string(frame.left) + "+" + std::to_string(frame.top);
    const std::string command = "/bin/sh -c \"import -window root -crop " + crop + " +repage '" + partial +
                                "' && mv '" + partial + "' '" + target + "'\"";
    std::wstring wide(command.begin(), command.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return WaitUntil([&] { return std::filesystem::exists(WindowsPathOf(target)); }, 30000);
}

std::uintmax_t FileSizeOf(const std::wstring& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}
