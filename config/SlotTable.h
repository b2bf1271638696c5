// Where every value of SetupSettings lies in MMS.CFG, and the form's byte limit for it.
// The slot table keeps the camera's layout as fixed rows of positions; the value table
// next to it is the one list of values that the writer, the reader and the form walk.
#pragma once

#include "SetupSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kImageSize = 1071;
inline constexpr std::size_t kMagicSize = 3;
inline constexpr std::array<std::uint8_t, kMagicSize> kMagic = {'M', 'M', 'S'};
inline constexpr std::size_t kFlagsOffset = 3;
inline constexpr std::size_t kDirectoryOffset = 16;
inline constexpr std::size_t kDirectoryEntrySize = 3;
inline constexpr std::size_t kDirectoryEntryCount = 26;
inline constexpr std::size_t kDirectoryEnd = kDirectoryOffset + kDirectoryEntryCount * kDirectoryEntrySize;
inline constexpr std::uint8_t kFillByte = 0xFF;
inline constexpr std::uint8_t kUnusedFlagBits = 0xE0;

// One directory entry: the value's offset in the file (big-endian) and its length.
struct DirectoryEntry {
    std::uint16_t offset = 0;
    std::uint8_t length = 0;
};

// A row of the slot table: the positions of the entry's three bytes and the slot offset.
struct SlotRow {
    std::uint16_t entryHigh = 0;
    std::uint16_t entryLow = 0;
    std::uint16_t entryLength = 0;
    std::uint16_t slot = 0;
};

inline constexpr int kRowsPerSection = 10;

struct SlotTableRows {
    std::array<std::array<SlotRow, kRowsPerSection>, kSectionCount> sections;
    SlotRow cellularData;
};

namespace slot_detail {
constexpr SlotRow Row(std::uint16_t entry, std::uint16_t slot)
{
    return {entry, static_cast<std::uint16_t>(entry + 1), static_cast<std::uint16_t>(entry + 2), slot};
}
}  // namespace slot_detail

// One group per section in section order, rows in directory order; unused rows are zero.
inline constexpr SlotTableRows SlotTable = [] {
    using slot_detail::Row;
    SlotTableRows table{};
    table.sections[static_cast<int>(Section::Mms)] = {
        Row(16, 112), Row(19, 144), Row(22, 176), Row(25, 192), Row(28, 224), Row(31, 272)};
    table.sections[static_cast<int>(Section::Cellular)] = {Row(34, 288), Row(37, 320), Row(40, 352)};
    table.sections[static_cast<int>(Section::Email)] = {
        Row(43, 384), Row(46, 416), Row(49, 448), Row(52, 480)};
    table.sections[static_cast<int>(Section::Gps)] = {Row(55, 512), Row(58, 528), Row(61, 544),
                                                      Row(64, 560), Row(67, 576), Row(70, 592),
                                                      Row(73, 608), Row(76, 624)};
    table.sections[static_cast<int>(Section::SendTo)] = {
        Row(79, 640), Row(82, 672), Row(85, 704), Row(88, 752)};
    table.cellularData = Row(91, 800);
    return table;
}();

enum class ValueKind { Text, Choice };

// One value of the record as the file and the form see it.
struct ConfigValue {
    const char* name;          // the record member's name, for messages and listings
    bool inSection;            // false only for Cellular Data, which every non-empty file carries
    Section section;
    int row;                   // row within the section's group of the slot table
    ValueKind kind;
    std::string SetupSettings::*text;  // set for texts
    int SetupSettings::*choice;        // set for two-way switches
    std::uint8_t formLimit;    // the most bytes the form accepts for a text
    bool zeroWhenEmpty;        // a GPS text whose stored length is 0 reads back as "0"
};

namespace values {
constexpr ConfigValue Text(const char* name, Section section, int row, std::string SetupSettings::*member,
                           std::uint8_t limit, bool zeroWhenEmpty = false)
{
    return {name, true, section, row, ValueKind::Text, member, nullptr, limit, zeroWhenEmpty};
}
constexpr ConfigValue Choice(const char* name, Section section, int row, int SetupSettings::*member)
{
    return {name, true, section, row, ValueKind::Choice, nullptr, member, 0, false};
}

using S = SetupSettings;
inline constexpr ConfigValue MmsApn = Text("m_strMmsApn", Section::Mms, 0, &S::m_strMmsApn, 29);
inline constexpr ConfigValue MmsUserName = Text("m_strMmsUserName", Section::Mms, 1, &S::m_strMmsUserName, 19);
inline constexpr ConfigValue MmsPassword = Text("m_strMmsPassword", Section::Mms, 2, &S::m_strMmsPassword, 11);
// The MMS centre's slot has room for 32 bytes before the proxy's slot begins, so the
// form takes no more than that.
inline constexpr ConfigValue Mmsc = Text("m_strMmsc", Section::Mms, 3, &S::m_strMmsc, 32);
inline constexpr ConfigValue MmsProxy = Text("m_strMmsProxy", Section::Mms, 4, &S::m_strMmsProxy, 15);
inline constexpr ConfigValue MmsPort = Text("m_strMmsPort", Section::Mms, 5, &S::m_strMmsPort, 4);
inline constexpr ConfigValue CellApn = Text("m_strCellApn", Section::Cellular, 0, &S::m_strCellApn, 29);
inline constexpr ConfigValue CellUserName =
    Text("m_strCellUserName", Section::Cellular, 1, &S::m_strCellUserName, 19);
inline constexpr ConfigValue CellPassword =
    Text("m_strCellPassword", Section::Cellular, 2, &S::m_strCellPassword, 11);
inline constexpr ConfigValue SmtpServer = Text("m_strSmtpServer", Section::Email, 0, &S::m_strSmtpServer, 29);
inline constexpr ConfigValue SmtpPort = Text("m_strSmtpPort", Section::Email, 1, &S::m_strSmtpPort, 4);
inline constexpr ConfigValue OutgoingMail = Text("m_strOutgoingMail", Section::Email, 2, &S::m_strOutgoingMail, 29);
inline constexpr ConfigValue MailPassword = Text("m_strMailPassword", Section::Email, 3, &S::m_strMailPassword, 19);
inline constexpr ConfigValue LonSide = Choice("m_nLonSide", Section::Gps, 0, &S::m_nLonSide);
inline constexpr ConfigValue LonDegree = Text("m_strLonDegree", Section::Gps, 1, &S::m_strLonDegree, 3, true);
inline constexpr ConfigValue LonMinute = Text("m_strLonMinute", Section::Gps, 2, &S::m_strLonMinute, 2, true);
inline constexpr ConfigValue LonSecond = Text("m_strLonSecond", Section::Gps, 3, &S::m_strLonSecond, 2, true);
inline constexpr ConfigValue LatSide = Choice("m_nLatSide", Section::Gps, 4, &S::m_nLatSide);
inline constexpr ConfigValue LatDegree = Text("m_strLatDegree", Section::Gps, 5, &S::m_strLatDegree, 2, true);
inline constexpr ConfigValue LatMinute = Text("m_strLatMinute", Section::Gps, 6, &S::m_strLatMinute, 2, true);
inline constexpr ConfigValue LatSecond = Text("m_strLatSecond", Section::Gps, 7, &S::m_strLatSecond, 2, true);
inline constexpr ConfigValue Phone1 = Text("m_strPhone1", Section::SendTo, 0, &S::m_strPhone1, 17);
inline constexpr ConfigValue Phone2 = Text("m_strPhone2", Section::SendTo, 1, &S::m_strPhone2, 17);
inline constexpr ConfigValue Email1 = Text("m_strEmail1", Section::SendTo, 2, &S::m_strEmail1, 39);
inline constexpr ConfigValue Email2 = Text("m_strEmail2", Section::SendTo, 3, &S::m_strEmail2, 39);
inline constexpr ConfigValue CellularData = {
    "m_nCellularData", false, Section::Mms, 0, ValueKind::Choice, nullptr, &S::m_nCellularData, 0, false};
}  // namespace values

// Every value of the five sections, in directory order, then Cellular Data.
inline constexpr std::array<const ConfigValue*, kDirectoryEntryCount> kConfigValues = {
    &values::MmsApn,     &values::MmsUserName, &values::MmsPassword,  &values::Mmsc,
    &values::MmsProxy,   &values::MmsPort,     &values::CellApn,      &values::CellUserName,
    &values::CellPassword, &values::SmtpServer, &values::SmtpPort,    &values::OutgoingMail,
    &values::MailPassword, &values::LonSide,   &values::LonDegree,    &values::LonMinute,
    &values::LonSecond,  &values::LatSide,     &values::LatDegree,    &values::LatMinute,
    &values::LatSecond,  &values::Phone1,      &values::Phone2,       &values::Email1,
    &values::Email2,     &values::CellularData};

constexpr const SlotRow& SlotRowOf(const ConfigValue& value)
{
    return value.inSection ? SlotTable.sections[SectionIndex(value.section)][value.row]
                           : SlotTable.cellularData;
}

namespace slot_detail {
constexpr std::size_t RoomAfter(std::uint16_t slot)
{
    std::size_t next = kImageSize;
    for (const ConfigValue* other : kConfigValues) {
        const std::uint16_t otherSlot = SlotRowOf(*other).slot;
        if (otherSlot > slot && otherSlot < next) next = otherSlot;
    }
    return next - slot;
}

// Every row's room, worked out once when compiling: the examination of a batch asks for
// it for every value of every camera.
inline constexpr auto kRooms = [] {
    std::array<std::array<std::uint16_t, kRowsPerSection>, kSectionCount + 1> rooms{};
    for (const ConfigValue* value : kConfigValues) {
        const int group = value->inSection ? SectionIndex(value->section) : kSectionCount;
        rooms[group][value->inSection ? value->row : 0] = static_cast<std::uint16_t>(RoomAfter(SlotRowOf(*value).slot));
    }
    return rooms;
}();
}  // namespace slot_detail

// Bytes from a value's slot up to the next slot, or to the end of the file for the last.
constexpr std::size_t SlotRoom(const ConfigValue& value)
{
    return slot_detail::kRooms[value.inSection ? SectionIndex(value.section) : kSectionCount]
                              [value.inSection ? value.row : 0];
}

constexpr std::uint8_t SectionFlag(Section section)
{
    return static_cast<std::uint8_t>(1u << SectionIndex(section));
}

namespace slot_detail {
constexpr bool LayoutIsSound()
{
    std::size_t previousSlot = 0;
    std::size_t previousEntry = 0;
    for (const ConfigValue* value : kConfigValues) {
        const SlotRow& row = SlotRowOf(*value);
        if (row.entryLow != row.entryHigh + 1 || row.entryLength != row.entryHigh + 2) return false;
        if (row.entryHigh < kDirectoryOffset || row.entryLength >= kDirectoryEnd) return false;
        if (previousEntry != 0 && row.entryHigh != previousEntry + kDirectoryEntrySize) return false;
        if (row.slot < kDirectoryEnd || row.slot >= kImageSize || row.slot <= previousSlot) return false;
        const std::size_t room = SlotRoom(*value);
        if (value->kind == ValueKind::Text && value->formLimit > room) return false;
        previousSlot = row.slot;
        previousEntry = row.entryHigh;
    }
    return previousEntry + kDirectoryEntrySize == kDirectoryEnd;
}
}  // namespace slot_detail

static_assert(slot_detail::LayoutIsSound(),
              "slots ascend inside the file, entries are contiguous, every form limit fits its room");
