// The block replace empties what the preset leaves out and then applies the preset as
// mmscfg does, so the two share the one rule of which entries a preset fills.
#include "CarrierBlock.h"

#include "Presets.h"

#include <algorithm>

namespace {
// Replaces a record's carrier block with a preset and reports what happened. ReplaceCarrierBlock
// sorts the MMS and cellular sections into filled or unknown, notes entries whose text the preset
// will not give, empties those of sections the preset does not carry, then hands the record to
// ApplyPreset. CarrierBlockWords turns the outcome into messages for the person.
bool Carries(const PresetRow& preset, Section section)
{
    return section == Section::Mms ? preset.hasMms : preset.hasData;
}
}  // namespace

CarrierBlockOutcome ReplaceCarrierBlock(const PresetRow& preset, SetupSettings& settings)
{
    CarrierBlockOutcome outcome;
    // A preset with a refusal text leaves the record untouched, with applied still false.
    if (!PresetText(preset.refusal).empty()) return outcome;
    outcome.applied = true;
    for (const Section section : {Section::Mms, Section::Cellular})
        (Carries(preset, section) ? outcome.filled : outcome.unknown).push_back(section);
    for (std::size_t column = 0; column < kPresetValues.size(); ++column) {
        const ConfigValue& value = *kPresetValues[column];
        std::string& text = settings.*value.text;
        // An entry is listed as emptied when it held text and the preset gives none for it. Only
        // entries of sections the preset lacks are cleared here; those of carried sections are
        // left to ApplyPreset.
        const std::string_view given = Carries(preset, value.section) ? PresetText(preset.values[column]) : "";
        if (!text.empty() && given.empty()) outcome.emptied.push_back(&value);
        if (!Carries(preset, value.section)) text.clear();
    }
    ApplyPreset(preset, settings);
    return outcome;
}

std::vector<std::string> CarrierBlockWords(const CarrierBlockOutcome& outcome, std::string_view carrier,
                                           Language language)
{
    if (!outcome.applied) return {Say(language, Word::CarrierCannotBeUsed, {carrier})};
    const auto has = [](const std::vector<Section>& sections, Section section) {
        return std::find(sections.begin(), sections.end(), section) != sections.end();
    };
    std::vector<std::string> words;
    const bool mms = has(outcome.filled, Section::Mms);
    const bool internet = has(outcome.filled, Section::Cellular);
    // One message names both sections when both were filled, otherwise the one that was.
    if (mms || internet)
        words.push_back(Say(language, mms && internet ? Word::CarrierFilledBoth
                                      : mms           ? Word::CarrierFilledMms
                                                      : Word::CarrierFilledInternet,
                            {carrier}));
    if (has(outcome.unknown, Section::Mms)) words.push_back(Say(language, Word::CarrierLacksMms));
    if (has(outcome.unknown, Section::Cellular)) words.push_back(Say(language, Word::CarrierLacksInternet));
    if (!outcome.emptied.empty()) words.push_back(Say(language, Word::CarrierEmptied));
    return words;
}
