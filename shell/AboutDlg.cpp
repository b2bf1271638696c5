// The About box needs nothing beyond the dialog base: its texts and icon are in the template.
#include "AboutDlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg(HWND owner) : Dialog(IDD_ABOUTBOX, owner) {}

void ShowAboutBox(HWND owner)
{
    CAboutDlg about(owner);
    about.DoModal();
}
