// The checks before saving (WarningsBeforeSaving) for a person rather than a file: each
// parted by what it means for the camera and worded in the person's language, naming the
// entry it is about. The rules stay in one place; this only kinds and words them.
#pragma once

#include "GuideWords.h"
#include "SetupSettings.h"
#include "ValueWarnings.h"

#include <string>
#include <vector>

enum class CheckSeverity {
    StopsCamera,   // the camera will not send pictures as meant
    LooksUnusual,  // it may be meant: a section written empty clears it on the camera
};

struct SavingCheck {
    CheckSeverity severity;
    Section section;
    const ConfigValue* value;  // the entry it is about; nullptr for the section as a whole
    std::string text;          // UTF-8; never the value, which may be a password
};

CheckSeverity SeverityOf(ValueCheck check);

// The record's warnings, those that stop the camera first, each group in the order the
// checks give them.
std::vector<SavingCheck> ChecksBySeverity(const SetupSettings& settings, Language language);
