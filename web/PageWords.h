// What the core's page bindings take from the setup window: its section titles, the switch
// buttons' captions, and the form's start. The page's own words, in both languages, are
// PageText.h. Header-only: the binding uses it, and so does the build-machine program that
// writes the form's markup.
#pragma once

#include "SettingsFields.h"
#include "SetupSettings.h"
#include "SlotTable.h"

#include <array>
#include <string>

// The sections as the window titles them, which the English page names them by.
inline constexpr std::array<const char*, kSectionCount> kSectionTitles = {"MMS SETUP", "CELLULAR NETWORK",
                                                                         "EMAIL SETUP", "GPS SETUP", "SEND TO"};

// A switch's button caption, as the window's buttons read: the settings file's word for
// that button in capitals (E, W, N, S, ON, OFF), so that the two never differ but in case.
inline std::string SwitchCaption(const SettingsField& field, int choice)
{
    std::string caption = field.choiceWords[choice];
    for (char& character : caption)
        if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    return caption;
}

// The page's start: every section kept (switched off), so that a file saved before the
// user chooses a section to change changes nothing on the camera; every entry empty, the
// first button of each switch selected.
inline SetupSettings PageStartSettings() { return SetupSettings{}; }
