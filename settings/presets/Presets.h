// The carrier presets of the linked table (PresetData.h): looked up as "CC/Provider",
// listed, and applied to a record before the settings file, which may override any field.
#pragma once

#include "PresetData.h"
#include "SetupSettings.h"

#include <span>
#include <string>
#include <string_view>

std::span<const PresetRow> PresetRows();
std::string_view PresetText(std::uint32_t offset);
std::string_view PresetDataVersion();

// "CC/Provider", as the table spells it.
std::string CarrierName(const PresetRow& preset);

// Why the file cannot hold the preset, in the words every front end gives after the
// carrier's name: "cannot be used: " and the table's reason; "" for a preset it can hold.
std::string PresetRefusal(const PresetRow& preset);

// "CC/Provider", matched without regard to the case of ASCII letters; nullptr if none.
const PresetRow* FindPreset(std::string_view countryAndProvider);

// Fills the MMS section and the cellular network section from the preset (each only
// when the provider names an access point for it) and ticks them.
void ApplyPreset(const PresetRow& preset, SetupSettings& settings);
