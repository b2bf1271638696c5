// The preset lookup over the linked table: names, listing, refusals and applying one.
#include "Presets.h"

#include "SettingsRules.h"

std::span<const PresetRow> PresetRows() { return LinkedPresetTable().rows; }

// The view runs from the offset to the next NUL in the pool, so the offset must be one that the
// table's rows or version use.
std::string_view PresetText(std::uint32_t offset) { return LinkedPresetTable().pool + offset; }

std::string_view PresetDataVersion() { return LinkedPresetTable().version; }

std::string CarrierName(const PresetRow& preset)
{
    return std::string(PresetText(preset.country)) + "/" + std::string(PresetText(preset.provider));
}

std::string PresetRefusal(const PresetRow& preset)
{
    const std::string_view reason = PresetText(preset.refusal);
    // An empty refusal text means the preset can be used and gives "", not the prefix alone.
    return reason.empty() ? std::string() : "cannot be used: " + std::string(reason);
}

const PresetRow* FindPreset(std::string_view countryAndProvider)
{
    // The text is split at the first slash, so a provider name may hold further slashes. Input
    // without a slash finds nothing.
    const std::size_t slash = countryAndProvider.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const std::string country = FoldCase(countryAndProvider.substr(0, slash));
    const std::string provider = FoldCase(countryAndProvider.substr(slash + 1));
    for (const PresetRow& row : PresetRows())
        if (FoldCase(PresetText(row.country)) == country && FoldCase(PresetText(row.provider)) == provider) return &row;
    return nullptr;
}

void ApplyPreset(const PresetRow& preset, SetupSettings& settings)
{
    for (std::size_t column = 0; column < kPresetValues.size(); ++column) {
        const ConfigValue& value = *kPresetValues[column];
        const bool carried = value.section == Section::Mms ? preset.hasMms : preset.hasData;
        if (!carried) continue;
        // Every column of a carried section is written, even an empty one, so a preset clears the
        // fields it leaves blank.
        settings.*value.text = PresetText(preset.values[column]);
        SectionSwitch(settings, value.section) = 1;
    }
}
