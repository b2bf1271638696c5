// The About box: dialog template 100 as it stands, closed by OK, Enter, Esc or its close box.
#pragma once

#include "Dialog.h"

class CAboutDlg : public Dialog {
public:
    explicit CAboutDlg(HWND owner);
};
