// Program entry: the one application object and WinMain, which holds the last catch. An
// exception that ends the setup window arrives here and is shown in one box.
#include "Dovrane.h"

#include "MessageBoxes.h"
#include "ShellBoxes.h"

#include <exception>

namespace {
CDovraneApp theApp;
}  // namespace

BOOL CDovraneApp::InitInstance()
{
    CDovraneDlg dialog(kShellBoxes);
    dialog.DoModalAsMainWindow();
    return FALSE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    try {
        return Application::Current().Run(instance);
    } catch (const std::exception& error) {
        ShowStandardBox(L"The program ended after an unexpected error: " + WideFromAnsi(error.what()),
                        MB_OK | MB_ICONSTOP);
    } catch (...) {
        ShowStandardBox(L"The program ended after an unexpected error.", MB_OK | MB_ICONSTOP);
    }
    return 1;
}
