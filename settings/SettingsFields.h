// The words of mmscfg's settings file: a name for each form section and a key for each
// value of the record, in directory order, with what the form's entry knows of it.
// Header-only on purpose: the preset generator, a host program, uses it too.
#pragma once

#include "SlotTable.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct SettingsField {
    const ConfigValue* value;
    const char* key;                         // within its section; Cellular Data stands before every section
    bool secret;                             // a password: never printed unless the user asks
    bool digitsOnly;                         // the form's entry takes the digits 0 to 9 only
    std::array<const char*, 2> choiceWords;  // a two-way switch's words for index 0 and index 1
};

inline constexpr std::array<const char*, kSectionCount> kSectionNames = {"mms", "cellular", "email", "gps",
                                                                          "send_to"};

// The largest settings file a front end reads: a settings file takes a few hundred bytes,
// an MMS.CFG kImageSize, so anything larger is not one and is refused unread.
inline constexpr std::size_t kLargestSettingsFileBytes = std::size_t{1} << 20;

// The one rule for passwords: a stored password is shown or written only when the user
// asks for it; an empty one has nothing to hide and is shown as empty.
constexpr bool HidesValue(const SettingsField& field, std::string_view text, bool reveal)
{
    return field.secret && !reveal && !text.empty();
}

// The word a settings file uses for a two-way switch with neither button selected.
inline constexpr const char* kNoChoiceWord = "none";

namespace settings_detail {
constexpr SettingsField Plain(const ConfigValue& value, const char* key) { return {&value, key, false, false, {}}; }
constexpr SettingsField Secret(const ConfigValue& value, const char* key) { return {&value, key, true, false, {}}; }
constexpr SettingsField Digits(const ConfigValue& value, const char* key) { return {&value, key, false, true, {}}; }
constexpr SettingsField Choice(const ConfigValue& value, const char* key, const char* first, const char* second)
{
    return {&value, key, false, false, {first, second}};
}
}  // namespace settings_detail

// Phone 1, Phone 2 and the six coordinate entries are the form's digit-only entries.
inline constexpr std::array<SettingsField, kDirectoryEntryCount> kSettingsFields = [] {
    using namespace settings_detail;
    namespace v = values;
    return std::array<SettingsField, kDirectoryEntryCount>{
        Plain(v::MmsApn, "apn"),
        Plain(v::MmsUserName, "user_name"),
        Secret(v::MmsPassword, "password"),
        Plain(v::Mmsc, "mmsc"),
        Plain(v::MmsProxy, "proxy"),
        Plain(v::MmsPort, "port"),
        Plain(v::CellApn, "apn"),
        Plain(v::CellUserName, "user_name"),
        Secret(v::CellPassword, "password"),
        Plain(v::SmtpServer, "smtp_server"),
        Plain(v::SmtpPort, "smtp_port"),
        Plain(v::OutgoingMail, "outgoing_mail"),
        Secret(v::MailPassword, "password"),
        Choice(v::LonSide, "lon_side", "E", "W"),
        Digits(v::LonDegree, "lon_degree"),
        Digits(v::LonMinute, "lon_minute"),
        Digits(v::LonSecond, "lon_second"),
        Choice(v::LatSide, "lat_side", "N", "S"),
        Digits(v::LatDegree, "lat_degree"),
        Digits(v::LatMinute, "lat_minute"),
        Digits(v::LatSecond, "lat_second"),
        Digits(v::Phone1, "phone1"),
        Digits(v::Phone2, "phone2"),
        Plain(v::Email1, "email1"),
        Plain(v::Email2, "email2"),
        Choice(v::CellularData, "cellular_data", "on", "off"),
    };
}();

namespace settings_detail {
constexpr bool FollowsValueTable()
{
    for (std::size_t index = 0; index < kSettingsFields.size(); ++index) {
        const SettingsField& field = kSettingsFields[index];
        if (field.value != kConfigValues[index]) return false;
        if ((field.value->kind == ValueKind::Choice) != (field.choiceWords[0] != nullptr)) return false;
    }
    return true;
}
static_assert(FollowsValueTable(), "one settings key per value, in the value table's order; words for switches");
}  // namespace settings_detail

constexpr const SettingsField& FieldOf(const ConfigValue& value)
{
    for (const SettingsField& field : kSettingsFields)
        if (field.value == &value) return field;
    return kSettingsFields.back();
}

// "mms.apn", or "cellular_data" for the one value outside the sections.
inline std::string QualifiedKey(const SettingsField& field)
{
    if (!field.value->inSection) return field.key;
    return std::string(kSectionNames[SectionIndex(field.value->section)]) + "." + field.key;
}
