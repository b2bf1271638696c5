// The range check that every keystroke in a coordinate entry runs. Bytes count as signed
// characters, so anything below "0" (every byte from 0x80 up among them) is refused.
#pragma once

#include "SlotTable.h"

#include <array>
#include <string_view>

enum class CoordinateField { LonDegree, LonMinute, LonSecond, LatDegree, LatMinute, LatSecond };

struct CoordinateRule {
    CoordinateField field;
    const ConfigValue* value;
    int digits;                    // how many characters form a number; more count as 0
    unsigned largestAccepted;
    const char* refusal;
};

inline constexpr std::array<CoordinateRule, 6> kCoordinateRules = {{
    {CoordinateField::LonDegree, &values::LonDegree, 3, 179, "Can't greater than 180"},
    {CoordinateField::LonMinute, &values::LonMinute, 2, 59, "Can't greater than 60"},
    {CoordinateField::LonSecond, &values::LonSecond, 2, 59, "Can't greater than 60"},
    {CoordinateField::LatDegree, &values::LatDegree, 2, 89, "Can't greater than 90"},
    {CoordinateField::LatMinute, &values::LatMinute, 2, 59, "Can't greater than 60"},
    {CoordinateField::LatSecond, &values::LatSecond, 2, 59, "Can't greater than 60"},
}};

constexpr const CoordinateRule& RuleOf(CoordinateField field) { return kCoordinateRules[static_cast<int>(field)]; }

struct CoordinateVerdict {
    bool accepted = true;
    const char* refusal = nullptr;  // the message to show when refused
};

CoordinateVerdict CheckCoordinateText(CoordinateField field, std::string_view text);
