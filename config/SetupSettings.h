// The one record of everything the setup form edits and MMS.CFG carries.
// Texts are raw bytes in the system's ANSI code page; every length is a byte count.
// Members keep the program's established names and declaration order.
#pragma once

#include <array>
#include <string>

enum class Section { Mms, Cellular, Email, Gps, SendTo };

inline constexpr int kSectionCount = 5;

// Every section in the order of the form and of every per-section table: loops walk this
// array, and a per-section table is indexed with SectionIndex.
inline constexpr std::array<Section, kSectionCount> kSections = {Section::Mms, Section::Cellular, Section::Email,
                                                                 Section::Gps, Section::SendTo};
constexpr int SectionIndex(Section section) { return static_cast<int>(section); }
static_assert([] {
    for (int index = 0; index < kSectionCount; ++index)
        if (SectionIndex(kSections[index]) != index) return false;
    return true;
}());

// Two-way switches hold the index of the selected button of their pair; any other
// value (-1 after reading a form with neither button selected, or a stray byte
// from a loaded file) means that neither button is selected.
inline constexpr int kNoSelection = -1;

struct SetupSettings {
    int m_bModifyGps = 0;
    int m_bModifyMms = 0;
    int m_bModifySendTo = 0;
    int m_bModifyEmail = 0;
    std::string m_strMmsc;
    std::string m_strMmsProxy;
    std::string m_strMmsApn;
    std::string m_strMmsPort;
    std::string m_strMmsUserName;
    std::string m_strMmsPassword;
    std::string m_strSmtpServer;
    std::string m_strSmtpPort;
    std::string m_strMailPassword;
    std::string m_strOutgoingMail;
    std::string m_strPhone1;
    std::string m_strPhone2;
    std::string m_strEmail1;
    int m_bModifyCellular = 0;
    std::string m_strCellApn;
    std::string m_strCellPassword;
    std::string m_strCellUserName;
    std::string m_strEmail2;
    std::string m_strLatDegree;
    std::string m_strLatMinute;
    std::string m_strLatSecond;
    std::string m_strLonDegree;
    std::string m_strLonMinute;
    std::string m_strLonSecond;
    int m_nCellularData = 0;  // 0 "ON", 1 "OFF"
    int m_nLatSide = 0;       // 0 "N", 1 "S"
    int m_nLonSide = 0;       // 0 "E", 1 "W"

    bool operator==(const SetupSettings&) const = default;
};

// The switch of one section. Only the value 1 counts as on, wherever it is tested.
inline int& SectionSwitch(SetupSettings& settings, Section section)
{
    switch (section) {
    case Section::Mms: return settings.m_bModifyMms;
    case Section::Cellular: return settings.m_bModifyCellular;
    case Section::Email: return settings.m_bModifyEmail;
    case Section::Gps: return settings.m_bModifyGps;
    case Section::SendTo: return settings.m_bModifySendTo;
    }
    return settings.m_bModifyMms;
}
inline int SectionSwitch(const SetupSettings& settings, Section section)
{
    return SectionSwitch(const_cast<SetupSettings&>(settings), section);
}
inline bool IsSectionOn(const SetupSettings& settings, Section section)
{
    return SectionSwitch(settings, section) == 1;
}

// Every section switched on: how the setup window and the browser page start, before the user
// switches off what the camera should leave as it is.
inline void SwitchEverySectionOn(SetupSettings& settings)
{
    for (const Section section : kSections) SectionSwitch(settings, section) = 1;
}
