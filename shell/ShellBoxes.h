// The boxes of shell/ that the setup window opens: handed to it, so that form/ needs
// nothing of shell/.
#pragma once

#include "AboutDlg.h"
#include "DovraneDlg.h"
#include "EnglishMessageBox.h"

inline constexpr SetupWindowBoxes kShellBoxes{&ShowAboutBox, &ShowEnglishMessageBox};
