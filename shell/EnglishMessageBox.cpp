// A CBT hook on our own thread lives from just before the box is created until its first
// activation. The owner removes it after the box in any case, so no hook outlives a box
// that failed to appear.
#include "EnglishMessageBox.h"

#include "Application.h"
#include "MessageBoxes.h"
#include "UniqueHandle.h"

namespace {
HookOwner g_captionHook;

struct ButtonCaption {
    int item;
    const char* caption;
};

// Items the box does not have are skipped by the system.
constexpr ButtonCaption kEnglishCaptions[] = {
    {IDYES, "&Yes"}, {IDNO, "&No"}, {IDOK, "&OK"}, {IDCANCEL, "&Cancel"}};
}  // namespace

LRESULT CALLBACK MessageBoxCaptionHook(int code, WPARAM wParam, LPARAM) noexcept
{
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        for (const ButtonCaption& button : kEnglishCaptions) SetDlgItemTextA(box, button.item, button.caption);
        g_captionHook.reset();
    }
    return 0;
}

int ShowEnglishMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style)
{
    // When the hook cannot be installed the box still shows, with the system's captions.
    g_captionHook.reset(
        SetWindowsHookExA(WH_CBT, MessageBoxCaptionHook, Application::Current().Instance(), GetCurrentThreadId()));
    const int choice = ShowWindowBox(owner, WideFromAnsi(text), WideFromAnsi(caption), style);
    g_captionHook.reset();
    return choice;
}
