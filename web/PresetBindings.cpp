// The carrier presets for the browser page, bound with embind: the page hands over the
// table it carries and lists what the core returns; a carrier chosen replaces the carrier
// block (GuideBindings.cpp).
// The table's texts are UTF-8; they cross as bytes, as every std::string does here.
#include "AdoptedPresets.h"
#include "Presets.h"
#include "ScriptBridge.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// The table from the page's bytes, and then every preset in the table's order: its
// country, country name, provider and the core's words for why the file cannot hold it
// ("" when it can); or why the table does not read, in the page's language.
val AdoptPresets(const val& bytes, const std::string& language)
{
    return Guarded([&] {
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        const std::string problem = AdoptPresetTable(data, PageLanguage(language));
        val outcome = val::object();
        outcome.set("adopted", problem.empty());
        if (!problem.empty()) {
            outcome.set("message", problem);  // the page leads it with its own words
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

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_presets)
{
    emscripten::function("adoptPresets", &AdoptPresets);
}
