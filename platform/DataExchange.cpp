// The three kinds of exchange the setup form needs. Every push and every pull that fits
// sets an entry's input limit, so typing never goes past it; only a push can.
#include "DataExchange.h"

#include "MessageBoxes.h"
#include "PlatformStrings.h"

namespace {
std::string AnsiText(HWND control)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring WithNumber(std::wstring text, int number)
{
    const std::wstring placeholder = L"%1";
    // The digits are ASCII, so widening them byte by byte is exact; std::to_wstring would
    // bring the whole wide printf into the program.
    const std::string ascii = std::to_string(number);
    const std::wstring digits(ascii.begin(), ascii.end());
    for (std::size_t at = text.find(placeholder); at != std::wstring::npos;
         at = text.find(placeholder, at + digits.size()))
        text.replace(at, placeholder.size(), digits);
    return text;
}
}  // namespace

void DataExchange::Check(int id, int& value)
{
    if (m_failed) return;
    const HWND box = GetDlgItem(m_dialog, id);
    if (m_pull) value = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    else SendMessageW(box, BM_SETCHECK, value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DataExchange::Text(int id, std::string& value, int limit)
{
    if (m_failed) return;
    const HWND entry = GetDlgItem(m_dialog, id);
    if (m_pull) {
        value = AnsiText(entry);
        if (value.size() > static_cast<std::size_t>(limit)) {
            RefuseTooLong(entry, limit);
            return;
        }
    } else if (AnsiText(entry) != value) {
        SetWindowTextA(entry, value.c_str());
    }
    SendMessageW(entry, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
}

void DataExchange::RadioPair(int firstId, int secondId, int& index)
{
    if (m_failed) return;
    const HWND buttons[2] = {GetDlgItem(m_dialog, firstId), GetDlgItem(m_dialog, secondId)};
    const auto selected = [&](int i) { return SendMessageW(buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED; };
    if (m_pull) {
        index = selected(0) ? 0 : selected(1) ? 1 : -1;
    } else {
        // Only a button whose state changes is told: setting a radio button's check, even to
        // the state it has, restyles and repaints it, which under Wine costs milliseconds.
        for (int i = 0; i < 2; ++i)
            if (selected(i) != (index == i)) SendMessageW(buttons[i], BM_SETCHECK, index == i ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The entry keeps the over-long text, the user is told the limit, and the focus goes to the
// entry with its whole text selected, ready to be retyped.
void DataExchange::RefuseTooLong(HWND entry, int limit)
{
    m_failed = true;
    ShowStandardBox(WithNumber(LoadResourceString(IDS_TEXT_TOO_LONG), limit), MB_OK | MB_ICONEXCLAMATION);
    SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(entry), TRUE);
    SendMessageW(entry, EM_SETSEL, 0, -1);
}
