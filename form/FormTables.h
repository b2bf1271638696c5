// The setup form as data: which control carries which value of the record, in the order
// values move between them, and which controls each section's Modify box switches.
// Plain data so that the exchange and the section toggles are driven natively too.
#pragma once

#include "CoordinateCheck.h"
#include "SlotTable.h"
#include "resource.h"

#include <array>
#include <span>

enum class BindingKind { CheckBox, Text, RadioPair };

struct Binding {
    BindingKind kind;
    int controlId;                 // the check box, the entry, or the pair's index-0 button
    int secondControlId;           // the pair's index-1 button
    const ConfigValue* text;       // texts: the record member and the form's byte limit
    int SetupSettings::*number;    // check boxes and radio pairs
};

namespace binding_detail {
using S = SetupSettings;
constexpr Binding Check(int id, int S::*member) { return {BindingKind::CheckBox, id, 0, nullptr, member}; }
constexpr Binding Entry(int id, const ConfigValue& value) { return {BindingKind::Text, id, 0, &value, nullptr}; }
constexpr Binding Pair(int first, int second, int S::*member)
{
    return {BindingKind::RadioPair, first, second, nullptr, member};
}
}  // namespace binding_detail

inline constexpr std::array<Binding, 31> kBindings = [] {
    using namespace binding_detail;
    return std::array<Binding, 31>{
        Check(IDX_MODIFY_GPS, &S::m_bModifyGps),
        Check(IDX_MODIFY_MMS, &S::m_bModifyMms),
        Check(IDX_MODIFY_SENDTO, &S::m_bModifySendTo),
        Check(IDX_MODIFY_EMAIL, &S::m_bModifyEmail),
        Entry(IDE_MMSC, values::Mmsc),
        Entry(IDE_MMS_PROXY, values::MmsProxy),
        Entry(IDE_MMS_APN, values::MmsApn),
        Entry(IDE_MMS_PORT, values::MmsPort),
        Entry(IDE_MMS_USERNAME, values::MmsUserName),
        Entry(IDE_MMS_PASSWORD, values::MmsPassword),
        Entry(IDE_SMTP_SERVER, values::SmtpServer),
        Entry(IDE_SMTP_PORT, values::SmtpPort),
        Entry(IDE_MAIL_PASSWORD, values::MailPassword),
        Entry(IDE_OUTGOING_MAIL, values::OutgoingMail),
        Entry(IDE_PHONE1, values::Phone1),
        Entry(IDE_PHONE2, values::Phone2),
        Entry(IDE_EMAIL1, values::Email1),
        Check(IDX_MODIFY_CELLULAR, &S::m_bModifyCellular),
        Entry(IDE_CELL_APN, values::CellApn),
        Entry(IDE_CELL_PASSWORD, values::CellPassword),
        Entry(IDE_CELL_USERNAME, values::CellUserName),
        Entry(IDE_EMAIL2, values::Email2),
        Entry(IDE_LAT_DEGREE, values::LatDegree),
        Entry(IDE_LAT_MINUTE, values::LatMinute),
        Entry(IDE_LAT_SECOND, values::LatSecond),
        Entry(IDE_LON_DEGREE, values::LonDegree),
        Entry(IDE_LON_MINUTE, values::LonMinute),
        Entry(IDE_LON_SECOND, values::LonSecond),
        Pair(IDO_DATA_ON, IDO_DATA_OFF, &S::m_nCellularData),
        Pair(IDO_NORTH, IDO_SOUTH, &S::m_nLatSide),
        Pair(IDO_EAST, IDO_WEST, &S::m_nLonSide),
    };
}();

// The entry that carries each coordinate, in the order of the coordinate checks.
struct CoordinateControl {
    CoordinateField field;
    int controlId;
};

inline constexpr std::array<CoordinateControl, kCoordinateRules.size()> kCoordinateControls = {{
    {CoordinateField::LonDegree, IDE_LON_DEGREE},
    {CoordinateField::LonMinute, IDE_LON_MINUTE},
    {CoordinateField::LonSecond, IDE_LON_SECOND},
    {CoordinateField::LatDegree, IDE_LAT_DEGREE},
    {CoordinateField::LatMinute, IDE_LAT_MINUTE},
    {CoordinateField::LatSecond, IDE_LAT_SECOND},
}};

struct SectionControls {
    Section section;
    int modifyBoxId;
    std::array<int, 10> controlIds;
    int controlCount;

    std::span<const int> controls() const { return {controlIds.data(), static_cast<std::size_t>(controlCount)}; }
};

// The controls each section's switch enables, in the order they are switched.
inline constexpr std::array<SectionControls, kSectionCount> kSectionControls = {{
    {Section::Mms, IDX_MODIFY_MMS,
     {IDE_MMSC, IDE_MMS_APN, IDE_MMS_PROXY, IDE_MMS_PORT, IDE_MMS_USERNAME, IDE_MMS_PASSWORD}, 6},
    {Section::Cellular, IDX_MODIFY_CELLULAR, {IDE_CELL_APN, IDE_CELL_USERNAME, IDE_CELL_PASSWORD}, 3},
    {Section::Email, IDX_MODIFY_EMAIL, {IDE_SMTP_SERVER, IDE_SMTP_PORT, IDE_OUTGOING_MAIL, IDE_MAIL_PASSWORD}, 4},
    {Section::Gps, IDX_MODIFY_GPS,
     {IDE_LON_DEGREE, IDE_LON_MINUTE, IDE_LON_SECOND, IDE_LAT_DEGREE, IDE_LAT_MINUTE, IDE_LAT_SECOND, IDO_WEST,
      IDO_EAST, IDO_NORTH, IDO_SOUTH},
     10},
    {Section::SendTo, IDX_MODIFY_SENDTO, {IDE_PHONE1, IDE_PHONE2, IDE_EMAIL1, IDE_EMAIL2}, 4},
}};

constexpr const SectionControls& ControlsOf(Section section) { return kSectionControls[SectionIndex(section)]; }

namespace binding_detail {
constexpr bool EveryControlOnce()
{
    for (std::size_t i = 0; i < kBindings.size(); ++i)
        for (std::size_t j = i + 1; j < kBindings.size(); ++j)
            if (kBindings[i].controlId == kBindings[j].controlId) return false;
    for (std::size_t i = 0; i < kSectionControls.size(); ++i)
        if (kSectionControls[i].section != kSections[i]) return false;
    return true;
}
static_assert(EveryControlOnce(), "each control is bound once; sections stand in section order");

// Each coordinate's entry is bound to the value its check reads.
constexpr bool CoordinatesOnTheirEntries()
{
    for (std::size_t i = 0; i < kCoordinateControls.size(); ++i) {
        const CoordinateControl& control = kCoordinateControls[i];
        if (control.field != static_cast<CoordinateField>(i)) return false;
        bool bound = false;
        for (const Binding& binding : kBindings)
            if (binding.controlId == control.controlId) bound = binding.text == RuleOf(control.field).value;
        if (!bound) return false;
    }
    return true;
}
static_assert(CoordinatesOnTheirEntries(), "coordinate entries in check order, each bound to its value");
}  // namespace binding_detail
