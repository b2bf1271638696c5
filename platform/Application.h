// The program's one application object: it knows the module instance, the application
// title and the main window, and runs the start routine once from WinMain. There is no
// message loop of its own: the start routine runs the main window modally.
#pragma once

#include <windows.h>

#include <string>

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();

    // Records the module and its title, then runs the start routine. Its result would ask
    // for a message loop; the program has none, so the program ends either way.
    int Run(HINSTANCE instance);

    HINSTANCE Instance() const { return m_instance; }
    const std::wstring& Title() const { return m_title; }

    // The window that owns the standard message boxes: a dialog run as the main window
    // registers its handle when it is created and clears it when it is destroyed.
    void SetMainWindow(HWND window) { m_mainWindow = window; }
    HWND MainWindow() const { return m_mainWindow; }

protected:
    virtual BOOL InitInstance() = 0;

private:
    HINSTANCE m_instance = nullptr;
    std::wstring m_title;
    HWND m_mainWindow = nullptr;
};
