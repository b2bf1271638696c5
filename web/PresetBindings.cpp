// The carrier presets for the browser page, bound with embind: the page hands over the
// table it carries, lists what the core returns, and has a preset applied to its record
// by the same ApplyPreset as `mmscfg make --preset`, so both fill the same entries.
// The table's texts are UTF-8; they cross as bytes, as every std::string does here.
#include "AdoptedPresets.h"
#include "PageWords.h"
#include "Presets.h"
#include "ScriptBridge.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// The section titles of what a preset fills, as the form shows them.
std::string FilledSections(const PresetRow& preset)
{
    std::string sections;
    if (preset.hasMms) sections = kSectionTitles[static_cast<int>(Section::Mms)];
    if (preset.hasData)
        sections += (sections.empty() ? "" : " and ") + std::string(kSectionTitles[static_cast<int>(Section::Cellular)]);
    return sections;
}

// The table from the page's bytes, and then every preset in the table's order: its
// country, country name, provider and the core's words for why the file cannot hold it
// ("" when it can).
val AdoptPresets(const val& bytes)
{
    return Guarded([&] {
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        const std::string problem = AdoptPresetTable(data);
        val outcome = val::object();
        outcome.set("adopted", problem.empty());
        if (!problem.empty()) {
            outcome.set("message", "The carrier presets could not be read: " + problem + ".");
            return outcome;
        }
        outcome.set("version", std::string(PresetDataVersion()));
        val presets = val::array();
        for (const PresetRow& row : PresetRows()) {
            val preset = val::object();
            preset.set("country", std::string(PresetText(row.country)));
            preset.set("countryName", std::string(PresetText(row.countryName)));
            preset.set("provider", std::string(PresetText(row.provider)));
            preset.set("refusal", PresetRefusal(row));
            presets.call<void>("push", preset);
        }
        outcome.set("presets", presets);
        return outcome;
    });
}

// The record with the preset at `index` (the table's order) applied, or why it is not.
val ApplyPresetToRecord(const val& record, int index)
{
    return Guarded([&] {
        val outcome = val::object();
        if (index < 0 || static_cast<std::size_t>(index) >= PresetRows().size()) {
            outcome.set("applied", false);
            outcome.set("message", std::string("There is no such carrier preset."));
            return outcome;
        }
        const PresetRow& preset = PresetRows()[index];
        const std::string name = CarrierName(preset);
        if (const std::string refusal = PresetRefusal(preset); !refusal.empty()) {
            outcome.set("applied", false);
            outcome.set("message", name + " " + refusal + ".");
            return outcome;
        }
        SetupSettings settings = RecordFromScript(record);
        ApplyPreset(preset, settings);
        outcome.set("applied", true);
        outcome.set("record", RecordToScript(settings));
        outcome.set("message", name + " is filled into " + FilledSections(preset) + ". You can still edit every entry.");
        return outcome;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_presets)
{
    emscripten::function("adoptPresets", &AdoptPresets);
    emscripten::function("applyPreset", &ApplyPresetToRecord);
}
