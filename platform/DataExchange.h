// One exchange of values between a dialog's controls and its members, in either direction.
// The settings' texts are ANSI bytes, so they go through the ANSI functions. A pull that
// meets a text over its limit stops there: later calls of the same exchange do nothing.
#pragma once

#include <windows.h>

#include <string>

class DataExchange {
public:
    DataExchange(HWND dialog, bool pull) : m_dialog(dialog), m_pull(pull) {}

    bool failed() const { return m_failed; }

    // 1 for a checked box, 0 otherwise; a push checks the box only for 1.
    void Check(int id, int& value);
    // A text entry with the most bytes it may hold, which also becomes its input limit.
    void Text(int id, std::string& value, int limit);
    // Two radio buttons by index: 0 or 1 for the selected one, -1 when neither is. A push
    // of any other value selects neither.
    void RadioPair(int firstId, int secondId, int& index);

private:
    void RefuseTooLong(HWND entry, int limit);

    HWND m_dialog;
    bool m_pull;
    bool m_failed = false;
};
