// The modal dialog base: one class over a template, holding a non-owning window handle.
// Its static procedure binds `this` at WM_INITDIALOG and is the layer's only exception
// barrier: a throw inside the window is parked, the window ends, and DoModal rethrows.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class DataExchange;

class Dialog {
public:
    // `owner` is the window this dialog is modal to; nullptr for the main window.
    explicit Dialog(int templateId, HWND owner = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Creates the window from its template and runs it until it ends. Returns the value
    // given to EndDialog, or -1 when the window could not be created.
    INT_PTR DoModal();
    // DoModal for the program's main window: while it is open, the application object
    // names its handle as the owner of the standard message boxes.
    INT_PTR DoModalAsMainWindow();
    HWND Handle() const { return m_window; }

    // A pull copies the controls into the members, a push the members into the controls.
    // False when a pull stopped at a text over its limit; the window stays open.
    bool UpdateData(bool pull);

protected:
    // The base pushes the members once. TRUE lets the dialog manager focus the first Tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(DataExchange& exchange);
    // A command from a control, the keyboard or a menu; false leaves it to OnOK and OnCancel.
    virtual bool OnCommand(int id, int notification);
    virtual void OnOK();      // pull, and end with IDOK when the pull worked
    virtual void OnCancel();  // end with IDCANCEL: Esc, the close box, Alt+F4
    // Any other message; return true with `result` set when it was handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

    void EndDialog(INT_PTR result);
    HWND Item(int id) const { return GetDlgItem(m_window, id); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(WPARAM wParam, LPARAM lParam);
    void CenterOverOwner();

    int m_templateId;
    HWND m_owner;
    HWND m_window = nullptr;
    bool m_exchanging = false;
    bool m_isMainWindow = false;
    std::exception_ptr m_parkedException;
};
