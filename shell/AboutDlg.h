// The About box: dialog template 100 as it stands, closed by OK, Enter, Esc or its close box.
#pragma once

#include "Dialog.h"

class CAboutDlg : public Dialog {
public:
    explicit CAboutDlg(HWND owner);
};

// Shows the About box, owned by `owner`, until it is closed.
void ShowAboutBox(HWND owner);
