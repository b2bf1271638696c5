// The dialog base over the system's dialog manager. Windows are created with the wide
// functions so that texts from the resources show on any ANSI code page.
#include "Dialog.h"

#include "Application.h"
#include "DataExchange.h"

#include <algorithm>
#include <utility>

Dialog::Dialog(int templateId, HWND owner) : m_templateId(templateId), m_owner(owner) {}

Dialog::~Dialog() = default;

INT_PTR Dialog::DoModal()
{
    const INT_PTR result = DialogBoxParamW(Application::Current().Instance(), MAKEINTRESOURCEW(m_templateId),
                                           m_owner, &Dialog::Procedure, reinterpret_cast<LPARAM>(this));
    if (m_parkedException) std::rethrow_exception(std::exchange(m_parkedException, nullptr));
    return result;
}

INT_PTR Dialog::DoModalAsMainWindow()
{
    m_isMainWindow = true;
    struct Reset {
        bool& isMainWindow;
        ~Reset() { isMainWindow = false; }
    } reset{m_isMainWindow};
    return DoModal();
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->m_window = window;
        if (self->m_isMainWindow) Application::Current().SetMainWindow(window);
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    // Messages that arrive before WM_INITDIALOG (WM_SETFONT) go to the dialog manager.
    if (self == nullptr) return FALSE;
    try {
        return self->Dispatch(message, wParam, lParam);
    } catch (...) {
        if (!self->m_parkedException) self->m_parkedException = std::current_exception();
        ::EndDialog(window, -1);
        return TRUE;
    }
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const BOOL focusFirstStop = OnInitDialog();
        CenterOverOwner();
        return focusFirstStop;
    }
    case WM_COMMAND:
        Command(wParam, lParam);
        return TRUE;
    case WM_NCDESTROY:
        if (m_isMainWindow && Application::Current().MainWindow() == m_window) Application::Current().SetMainWindow(nullptr);
        SetWindowLongPtrW(m_window, DWLP_USER, 0);
        m_window = nullptr;
        return FALSE;
    default: {
        INT_PTR result = FALSE;
        return OnMessage(message, wParam, lParam, result) ? result : FALSE;
    }
    }
}

void Dialog::Command(WPARAM wParam, LPARAM lParam)
{
    // What the window's own controls report while values move between them and the
    // members is the exchange itself, not the user: a push never runs a handler.
    if (m_exchanging && lParam != 0) return;
    const int id = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    if (OnCommand(id, notification) || notification != BN_CLICKED) return;
    if (id == IDOK) OnOK();
    else if (id == IDCANCEL) OnCancel();
}

bool Dialog::UpdateData(bool pull)
{
    struct Lockout {
        bool& exchanging;
        bool before;
        ~Lockout() { exchanging = before; }
    } lockout{m_exchanging, std::exchange(m_exchanging, true)};
    DataExchange exchange(m_window, pull);
    DoDataExchange(exchange);
    return !exchange.failed();
}

BOOL Dialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnCommand(int, int) { return false; }

void Dialog::OnOK()
{
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

void Dialog::EndDialog(INT_PTR result) { ::EndDialog(m_window, result); }

// A dialog with an owner and without DS_CENTER opens centred over its owner, kept inside
// the work area; over a minimized owner it is centred in the work area instead.
void Dialog::CenterOverOwner()
{
    if (m_owner == nullptr || (GetWindowLongW(m_window, GWL_STYLE) & DS_CENTER) != 0) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(m_owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT work = monitor.rcWork;
    RECT around = work;
    if (!IsIconic(m_owner)) GetWindowRect(m_owner, &around);
    RECT box{};
    GetWindowRect(m_window, &box);
    const auto centred = [](LONG from, LONG to, LONG size, LONG workFrom, LONG workTo) {
        return std::max(workFrom, std::min(from + (to - from - size) / 2, workTo - size));
    };
    const LONG x = centred(around.left, around.right, box.right - box.left, work.left, work.right);
    const LONG y = centred(around.top, around.bottom, box.bottom - box.top, work.top, work.bottom);
    SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
