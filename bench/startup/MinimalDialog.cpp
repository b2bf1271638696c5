// The yardstick of the start-up benchmark: the setup window's own template (838 x 443
// units, 87 controls) shown by a bare DialogBoxParamW, and nothing else.
#include "resource.h"

#include <windows.h>

namespace {

INT_PTR CALLBACK MinimalProcedure(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(window, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SETUP), nullptr, MinimalProcedure, 0);
    return 0;
}
