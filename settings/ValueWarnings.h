// The checks before saving: values the file can hold but the camera would not use as
// meant (a port of 0, a proxy given as a host name, an address without "@"). They warn
// and never refuse: SAVE still writes what the user typed, because the camera reads it
// as given. Only sections that are on are checked, since only they reach the camera.
#pragma once

#include "GuideWords.h"
#include "SlotTable.h"

#include <string>
#include <string_view>
#include <vector>

// Which rule a warning comes from, so that a front end can word it in its own language.
enum class ValueCheck {
    SectionEmpty,      // a section that is on, with every text empty
    NotHttpUrl,
    NotDottedIpv4,
    NotPortNumber,
    NotHostOrIpv4,
    NotMailAddress,
    NotPhoneNumber,
    MmsWithoutRecipient,
    EmailWithoutRecipient,
};

struct ValueWarning {
    Section section;
    const ConfigValue* value;  // the entry the warning is about; nullptr for the section as a whole
    std::string message;       // plain words; never the value itself, which may be a password
    ValueCheck check;
};

// Nothing while every text is empty: that record is saved as the empty configuration,
// which changes nothing on the camera.
std::vector<ValueWarning> WarningsBeforeSaving(const SetupSettings& settings);

// The word a front end says a warning in: {0} is the value's name ("" for a section).
Word CheckWordOf(const ValueWarning& warning);

// Four decimal numbers from 0 to 255 joined by dots.
bool IsDottedIpv4(std::string_view text);
