// What `show` and `check` find in an MMS.CFG: each directory entry with the value the
// reader takes from it, and a warning for everything the camera may read otherwise than
// the form meant, or may not use as meant. Pure: it looks at bytes only.
#pragma once

#include "ConfigImage.h"
#include "GuideWords.h"
#include "SettingsFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct EntryReport {
    const SettingsField* field = nullptr;
    DirectoryEntry entry;
    bool written = false;  // false: the entry still holds FF FF FF
    bool used = false;     // the reader takes it: its section is on, or Cellular Data in a file that is not empty
    std::string text;      // a text as stored: cut where the reader cuts it, empty for length 0
    int choice = 0;        // a switch as the reader takes it
};

struct Examination {
    std::size_t fileSize = 0;
    bool isConfigFile = false;  // false: shorter than the directory, or not beginning with "MMS"
    bool isEmptyConfiguration = false;
    std::uint8_t flags = 0;
    SectionStates sectionsOn{};
    std::vector<EntryReport> entries;  // in directory order
    std::vector<std::string> warnings;
};

// "0x4D": how mmscfg writes a byte.
std::string HexByte(std::uint8_t byte);

// `bytes` holds the file's first bytes (at least as many as the reader takes), `fileSize`
// its whole length. The warnings are said in the words asked for; keys, offsets and bytes
// as mmscfg writes them.
Examination ExamineConfigImage(std::span<const std::uint8_t> bytes, std::size_t fileSize, Wording wording = {});

// The record as the file carries it: the sections it announces with the values stored
// for them, and Cellular Data unless the file is the empty configuration.
SetupSettings RecordOf(const Examination& examination);
