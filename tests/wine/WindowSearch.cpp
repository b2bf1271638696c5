// Window lookups by process and caption. Every wait is bounded, so a window that never
// comes makes a test fail instead of hanging the run.
#include "WindowSearch.h"

namespace {
// The search criteria reach the callback through its LPARAM, and the match comes back through
// `found`.
struct Search {
    DWORD processId;
    const std::wstring* caption;  // nullptr: any caption
    HWND except;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Returning TRUE passes over windows of other processes, the excluded window and hidden
    // windows.
    if (processId != search.processId || window == search.except || !IsWindowVisible(window)) return TRUE;
    // "#32770" is the system dialog class, so only dialogs and message boxes match.
    if (ClassOf(window) != L"#32770") return TRUE;
    if (search.caption != nullptr && TextOf(window) != *search.caption) return TRUE;
    search.found = window;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}

HWND Find(DWORD processId, const std::wstring* caption, HWND except)
{
    Search search{processId, caption, except};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // The deadline uses the 64-bit tick count, which does not wrap during a run.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        // The condition is tested before the deadline, so it runs at least once even with a zero
        // timeout.
        if (condition()) return true;
        if (GetTickCount64() > end) return false;
        Sleep(20);
    }
}

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    // Sending with a timeout that aborts on a hung window keeps a stuck window from stopping the
    // run. On failure `copied` stays 0 and the text is empty.
    SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return std::wstring(text, copied);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    // GetClassNameW returns the name's length, or 0 on failure, which gives an empty name.
    return std::wstring(name, GetClassNameW(window, name, static_cast<int>(std::size(name))));
}

std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    // Only direct children are listed, in the order GetWindow walks their siblings.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::vector<HWND> ChildrenOfClass(HWND window, const std::wstring& className)
{
    std::vector<HWND> children;
    for (HWND child : ChildrenOf(window))
        if (ClassOf(child) == className) children.push_back(child);
    return children;
}

HWND WaitForDialog(DWORD processId, const std::wstring& caption, HWND except, DWORD timeoutMs)
{
    HWND found = nullptr;
    // `found` keeps the last attempt's result, which is nullptr when the wait times out.
    WaitUntil([&] { return (found = Find(processId, &caption, except)) != nullptr; }, timeoutMs);
    return found;
}

HWND WaitForAnyDialog(DWORD processId, HWND except, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = Find(processId, nullptr, except)) != nullptr; }, timeoutMs);
    return found;
}

HWND FocusOf(DWORD threadId)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo requires cbSize to be set before the call.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}
