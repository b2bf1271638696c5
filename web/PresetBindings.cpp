// The carrier presets for the browser page, bound for the script: the page hands over the
// table it carries and lists what the core returns; a carrier chosen replaces the carrier
// block (GuideBindings.cpp).
// The table's texts are UTF-8; they cross as bytes, as every std::string does here.
#include "AdoptedPresets.h"
#include "Presets.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The table from the page's bytes, and then every preset in the table's order: its
// country, country name, provider and the core's words for why the file cannot hold it
// ("" when it can); or why the table does not read, in the page's language.
ScriptValue AdoptPresets(const ScriptValue& bytes, const std::string& language)
{
    const std::vector<std::uint8_t> data = bytes.byteList();
    const std::string problem = AdoptPresetTable(data, PageLanguage(language));
    ScriptValue outcome = ScriptValue::object();
    outcome.set("adopted", problem.empty());
    if (!problem.empty()) {
        outcome.set("message", problem);  // the page leads it with its own words
        return outcome;
    }
    outcome.set("version", std::string(PresetDataVersion()));
    ScriptValue presets = ScriptValue::array();
    for (const PresetRow& row : PresetRows()) {
        ScriptValue preset = ScriptValue::object();
        preset.set("country", std::string(PresetText(row.country)));
        preset.set("countryName", std::string(PresetText(row.countryName)));
        preset.set("provider", std::string(PresetText(row.provider)));
        preset.set("refusal", PresetRefusal(row));
        presets.push(preset);
    }
    outcome.set("presets", presets);
    return outcome;
}

}  // namespace

const ScriptCallList kPresetsCalls{
    {"adoptPresets", CalledWithArguments<&AdoptPresets>}};
