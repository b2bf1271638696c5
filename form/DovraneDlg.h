// The setup window: dialog template 102 with its frame (icons, About entry, painting while
// minimized, the instruction font). What the form does is the controller's; this class
// moves values over the binding table and turns window events into controller calls.
#pragma once

#include "Dialog.h"
#include "FormController.h"
#include "FormView.h"

#include <string_view>

// Where the minimized window draws its icon: centred, the halves rounding toward zero, so a
// 32 x 32 icon in a 37 x 26 client area stands at (3, -2).
struct IconOrigin {
    int x;
    int y;
    bool operator==(const IconOrigin&) const = default;
};

constexpr IconOrigin MinimizedIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight)
{
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

// The instruction lines' character height for 14 points on a screen of `dotsPerInch`.
constexpr int InstructionFontHeight(int dotsPerInch) { return -(dotsPerInch * 140 / 720); }

// The boxes the window opens but does not own, handed in by the program: the About box,
// and the box with English button captions in which SAVE and LOAD report.
struct SetupWindowBoxes {
    void (*showAbout)(HWND owner);
    int (*showEnglishBox)(HWND owner, std::string_view text, std::string_view caption, UINT style);
};

class CDovraneDlg : public Dialog, private FormView {
public:
    explicit CDovraneDlg(const SetupWindowBoxes& boxes);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnCommand(int id, int notification) override;
    // Enter presses the default button; the OK command itself never closes the window.
    void OnOK() override {}
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    bool Pull(SetupSettings& settings) override;
    void Push(const SetupSettings& settings) override;
    void EnableControl(int controlId, bool enabled) override;
    void ShowStandardBox(const std::string& text) override;
    void ShowEnglishBox(const std::string& text) override;
    void ReportFileFailure(const FileIoFailure& failure, const std::string& path) override;

    void AddAboutEntry();
    void SetInstructionFont();
    bool OnSysCommand(UINT nID);
    bool OnPaint();

    SetupWindowBoxes m_boxes;
    HICON m_hWindowIcon;
    FormController m_controller;
};
