// What the core's page bindings say of the record in English: the window's names of each
// value, section and code page, the switch buttons' captions, and the form's start. The
// page's own words, in both languages, are PageText.h. Header-only: the binding uses it, and so
// does the build-machine program that writes the form's markup.
#pragma once

#include "CodePage.h"
#include "SettingsFields.h"
#include "SetupSettings.h"
#include "SlotTable.h"

#include <array>
#include <cstddef>
#include <string>

// The name the core's English messages give each value, in the value table's order, as
// the setup window names it.
struct EntryWords {
    const ConfigValue* value;
    const char* name;
};

inline constexpr std::array<EntryWords, kDirectoryEntryCount> kEntryWords = {{
    {&values::MmsApn, "MMS APN"},
    {&values::MmsUserName, "MMS User Name"},
    {&values::MmsPassword, "MMS Password"},
    {&values::Mmsc, "MMSC"},
    {&values::MmsProxy, "MMS Proxy(IP)"},
    {&values::MmsPort, "MMS Port"},
    {&values::CellApn, "Cellular APN"},
    {&values::CellUserName, "Cellular User Name"},
    {&values::CellPassword, "Cellular Password"},
    {&values::SmtpServer, "SMTP Server"},
    {&values::SmtpPort, "SMTP Port"},
    {&values::OutgoingMail, "Outgoing Mail"},
    {&values::MailPassword, "Email Password"},
    {&values::LonSide, "Longitude"},
    {&values::LonDegree, "Longitude Degree"},
    {&values::LonMinute, "Longitude Min"},
    {&values::LonSecond, "Longitude Sec"},
    {&values::LatSide, "Latitude"},
    {&values::LatDegree, "Latitude Degree"},
    {&values::LatMinute, "Latitude Min"},
    {&values::LatSecond, "Latitude Sec"},
    {&values::Phone1, "Phone 1"},
    {&values::Phone2, "Phone 2"},
    {&values::Email1, "Email 1"},
    {&values::Email2, "Email 2"},
    {&values::CellularData, "Cellular Data"},
}};

inline constexpr std::array<const char*, kSectionCount> kSectionTitles = {"MMS SETUP", "CELLULAR NETWORK",
                                                                         "EMAIL SETUP", "GPS SETUP", "SEND TO"};

// The code pages the entries' texts may be stored in, as the page names them, in the order
// of kCodePages; Western first, the page's choice unless the browser's language is Chinese.
struct CodePageWords {
    CodePage codePage;
    const char* name;
};

inline constexpr std::array<CodePageWords, kCodePages.size()> kCodePageWords = {{
    {CodePage::Western, "Western (1252)"},
    {CodePage::ChineseSimplified, "Chinese Simplified (936)"},
}};

inline const char* CodePageName(CodePage codePage)
{
    for (const CodePageWords& words : kCodePageWords)
        if (words.codePage == codePage) return words.name;
    return "";
}

namespace page_words_detail {
constexpr bool FollowValueTable()
{
    for (std::size_t index = 0; index < kEntryWords.size(); ++index) {
        const EntryWords& words = kEntryWords[index];
        if (words.value != kConfigValues[index]) return false;
    }
    return true;
}
static_assert(FollowValueTable(), "one label per value, in the value table's order");

constexpr bool FollowCodePages()
{
    for (std::size_t index = 0; index < kCodePages.size(); ++index)
        if (kCodePageWords[index].codePage != kCodePages[index]) return false;
    return true;
}
static_assert(FollowCodePages(), "one name per code page, in the order of kCodePages");
}  // namespace page_words_detail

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
