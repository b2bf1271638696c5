// The setup form's behaviour: section switches, radio choices, the coordinate check
// while typing, SAVE and LOAD with their messages. It owns the one record of the form and
// reaches the window only through FormView, so native tests drive it with a fake window.
#pragma once

#include "ConfigFile.h"
#include "CoordinateCheck.h"
#include "FormView.h"
#include "SetupSettings.h"

#include <string>

class FormController {
public:
    // `configPath` is where SAVE writes and LOAD reads; the window passes ConfigFilePath().
    FormController(FormView& view, std::string configPath);

    SetupSettings& settings() { return m_settings; }
    const SetupSettings& settings() const { return m_settings; }

    // The window's start: pull, every section switch on, push.
    void Start();
    // A click on a section's Modify box (the box has already flipped its own mark).
    void ToggleSection(Section section);
    // A click on one of the six radio buttons, by control identifier.
    void SelectRadio(int controlId);
    // A change of one of the six coordinate entries, by control identifier.
    void CoordinateChanged(int controlId);
    void Save();
    void Load();

private:
    FormView& m_view;
    std::string m_configPath;
    SetupSettings m_settings;
};
