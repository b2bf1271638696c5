// The MMS.CFG image as pure functions: a record becomes 1071 bytes, and bytes update a
// record. No file is touched here, so every byte can be checked without a disk.
#pragma once

#include "SetupSettings.h"
#include "SlotTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

using ConfigImage = std::array<std::uint8_t, kImageSize>;
using SectionStates = std::array<bool, kSectionCount>;

// True when every one of the record's texts is empty: such a record is saved as the
// empty configuration ("MMS", 0x00, then 0xFF).
bool IsEmptyConfiguration(const SetupSettings& settings);

ConfigImage BuildConfigImage(const SetupSettings& settings);

// The byte that stands in a switch's slot: "0", "1", or for any other value the high
// byte of the slot's offset, which reads back as "neither button selected".
std::uint8_t ChoiceByte(const ConfigValue& value, int choice);

struct DecodeOutcome {
    bool isConfigFile = false;   // false: too short for the directory, or the magic is wrong
    SectionStates sectionsOn{};  // per section, whether the file carries it
};

// Updates the sections the file's flags announce and Cellular Data; everything else in
// the record stays as it was. A file shorter than the directory is not a configuration
// file; bytes past the end of the file are never used.
DecodeOutcome DecodeConfigImage(std::span<const std::uint8_t> bytes, SetupSettings& settings);
// The same outcome from the magic and the flags alone, with no record to update.
DecodeOutcome DecodeConfigHeader(std::span<const std::uint8_t> bytes);

// The directory entry at a position of the file, if the file holds all three bytes.
std::optional<DirectoryEntry> EntryAt(std::span<const std::uint8_t> bytes, std::size_t position);
inline constexpr bool IsNeverWritten(const DirectoryEntry& entry)
{
    return entry.offset == 0xFFFF && entry.length == 0xFF;
}
// A value as the reader takes it from the file.
std::string DecodeText(std::span<const std::uint8_t> bytes, const ConfigValue& value);
int DecodeChoice(std::span<const std::uint8_t> bytes, const ConfigValue& value);

// The most bytes the reader takes from a file: the furthest an entry can point, plus a length.
inline constexpr std::size_t kReadableSpan = 0xFFFF + 0xFF;
