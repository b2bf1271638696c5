// The carrier presets: rows of offsets into one pool of texts, written at build time by the
// preset generator from the providers' XML, once as C++ arrays that mmscfg compiles in and
// once as a binary file that the browser page carries. Which of the two a program reads
// is chosen when it is linked: the one source file that defines LinkedPresetTable().
#pragma once

#include "SlotTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The record values a preset fills, in the order of a row's value columns: the MMS
// section's and the cellular network section's.
inline constexpr std::array<const ConfigValue*, 9> kPresetValues = {
    &values::MmsApn, &values::MmsUserName, &values::MmsPassword, &values::Mmsc,        &values::MmsProxy,
    &values::MmsPort, &values::CellApn,    &values::CellUserName, &values::CellPassword};

struct PresetRow {
    // Offsets into kPresetPool, each the start of a NUL-terminated text.
    std::uint32_t country;      // the two-letter code, upper case
    std::uint32_t countryName;
    std::uint32_t provider;     // unique within its country, whatever the case
    std::uint32_t refusal;      // why the file cannot hold this preset; empty when it can
    std::array<std::uint32_t, kPresetValues.size()> values;
    bool hasMms;                // the provider names an MMS access point
    bool hasData;               // the provider names an internet access point
};

// The table as the program has it; empty in a program that has not taken it in yet.
struct PresetTable {
    std::span<const PresetRow> rows;
    const char* pool;  // every offset of a row points at a NUL-terminated text here
    std::string_view version;
};
PresetTable LinkedPresetTable();

// The arrays the generator writes; only the compiled source (CompiledPresets.cpp) reads them.
extern const char kPresetPool[];
extern const PresetRow kPresetRows[];
extern const std::size_t kPresetRowCount;
extern const char kPresetDataVersion[];
