// What the form's controller needs of the window it runs in. The setup window answers
// it over Win32; the native tests answer it with a fake window.
#pragma once

#include "ConfigFile.h"
#include "SetupSettings.h"

#include <string>

class FormView {
public:
    virtual ~FormView() = default;

    // Copies every control into the record over the binding table. Returns false when an
    // entry held more than its limit: the view has then shown the too-long box and put the
    // focus on that entry; later rows keep their old values.
    virtual bool Pull(SetupSettings& settings) = 0;
    // Copies the record into every control, setting each entry's input limit.
    virtual void Push(const SetupSettings& settings) = 0;
    virtual void EnableControl(int controlId, bool enabled) = 0;

    // The standard box: the application title as caption, exclamation icon, one OK button.
    virtual void ShowStandardBox(const std::string& text) = 0;
    // The SAVE and LOAD box: caption "Dovrane", MB_OK, no icon, English button captions.
    virtual void ShowEnglishBox(const std::string& text) = 0;
    // One stop-icon report of a file failure after a successful open.
    virtual void ReportFileFailure(const FileIoFailure& failure, const std::string& path) = 0;
};
