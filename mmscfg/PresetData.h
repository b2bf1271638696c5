// The carrier presets as compiled into mmscfg: rows of offsets into one pool of texts,
// written at build time by the preset generator from the providers' XML. The generator
// writes what this header declares; mmscfg reads it, so the .exe needs no XML.
#pragma once

#include "SlotTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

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

extern const char kPresetPool[];
extern const PresetRow kPresetRows[];
extern const std::size_t kPresetRowCount;
extern const char kPresetDataVersion[];
