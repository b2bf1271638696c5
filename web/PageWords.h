// What the page shows for the record: the window's words for each value, section, switch
// button and code page, and the form's start. Header-only: the binding uses it, and so
// does the build-machine program that writes the form's markup.
#pragma once

#include "CodePage.h"
#include "SettingsFields.h"
#include "SetupSettings.h"
#include "SlotTable.h"

#include <array>
#include <cstddef>
#include <string>

// What the setup window shows for each value, in the value table's order: the label
// beside the entry and the name a message gives it.
struct EntryWords {
    const ConfigValue* value;
    const char* label;
    const char* name;
};

inline constexpr std::array<EntryWords, kDirectoryEntryCount> kEntryWords = {{
    {&values::MmsApn, "APN", "MMS APN"},
    {&values::MmsUserName, "User Name", "MMS User Name"},
    {&values::MmsPassword, "Password", "MMS Password"},
    {&values::Mmsc, "MMSC", "MMSC"},
    {&values::MmsProxy, "MMS Proxy(IP)", "MMS Proxy(IP)"},
    {&values::MmsPort, "MMS Port", "MMS Port"},
    {&values::CellApn, "APN", "Cellular APN"},
    {&values::CellUserName, "User Name", "Cellular User Name"},
    {&values::CellPassword, "Password", "Cellular Password"},
    {&values::SmtpServer, "SMTP Server", "SMTP Server"},
    {&values::SmtpPort, "SMTP Port", "SMTP Port"},
    {&values::OutgoingMail, "Outgoing Mail", "Outgoing Mail"},
    {&values::MailPassword, "Password", "Email Password"},
    {&values::LonSide, "Longitude", "Longitude"},
    {&values::LonDegree, "Degree", "Longitude Degree"},
    {&values::LonMinute, "Min", "Longitude Min"},
    {&values::LonSecond, "Sec", "Longitude Sec"},
    {&values::LatSide, "Latitude", "Latitude"},
    {&values::LatDegree, "Degree", "Latitude Degree"},
    {&values::LatMinute, "Min", "Latitude Min"},
    {&values::LatSecond, "Sec", "Latitude Sec"},
    {&values::Phone1, "Phone 1", "Phone 1"},
    {&values::Phone2, "Phone 2", "Phone 2"},
    {&values::Email1, "Email 1", "Email 1"},
    {&values::Email2, "Email 2", "Email 2"},
    {&values::CellularData, "Cellular Data", "Cellular Data"},
}};

inline constexpr std::array<const char*, kSectionCount> kSectionTitles = {"MMS SETUP", "CELLULAR NETWORK",
                                                                         "EMAIL SETUP", "GPS SETUP", "SEND TO"};

// What the page says of a file that is no MMS.CFG. The page keeps its own messages beside
// its other words rather than the setup window's table: its SAVE and LOAD already say
// other things than the window's boxes, and its wording follows the page's steps.
inline constexpr const char* kNotConfigFileText = "Not the correct file. Please click on SAVE to create the file.";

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

// The page's start, as the window starts: every section switched on, every entry empty,
// the first button of each switch selected.
inline SetupSettings PageStartSettings()
{
    SetupSettings settings;
    SwitchEverySectionOn(settings);
    return settings;
}
