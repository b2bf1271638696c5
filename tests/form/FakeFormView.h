// A window for the form's controller without Win32: each control is a text, a mark and an
// enabled state; pulls and pushes walk the same binding table as the real window, and
// everything the controller asks of the window lands in one log, in order.
#pragma once

#include "FormController.h"
#include "FormView.h"

#include <map>
#include <string>
#include <vector>

struct FakeControl {
    std::string text;
    bool checked = false;
    bool enabled = true;
    std::size_t inputLimit = 0;
};

using Log = std::vector<std::string>;

class FakeFormView : public FormView {
public:
    // One control for every id of the binding table, enabled and empty as created.
    FakeFormView();

    bool Pull(SetupSettings& settings) override;
    void Push(const SetupSettings& settings) override;
    void EnableControl(int controlId, bool enabled) override;
    void ShowStandardBox(const std::string& text) override;
    void ShowEnglishBox(const std::string& text) override;
    void ReportFileFailure(const FileIoFailure& failure, const std::string& path) override;

    FakeControl& operator[](int controlId) { return controls.at(controlId); }

    std::map<int, FakeControl> controls;
    // "pull", "push", "too long <id>", "standard: <text>", "english: <text>",
    // "failure: cause <n>, write <0|1>, <path>"
    Log log;
    // The controls as they stood while the last box of either kind was up.
    std::map<int, FakeControl> controlsAtLastBox;
};

// What a user does on the window, delivered the way the window forwards it.
class FakeUser {
public:
    FakeUser(FakeFormView& view, FormController& controller) : m_view(view), m_controller(controller) {}

    // Replaces an entry's text as typing or pasting would and forwards its change
    // notification; the controller acts only on those of the coordinate entries.
    void Type(int controlId, const std::string& text);
    // The Modify box flips its own mark before the window forwards the click.
    void ClickModify(int boxId, Section section);
    // An automatic radio button: it selects itself and clears its partner.
    void ClickRadio(int controlId);

private:
    FakeFormView& m_view;
    FormController& m_controller;
};
