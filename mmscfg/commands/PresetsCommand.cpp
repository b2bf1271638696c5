// mmscfg presets: the compiled-in carrier presets, by country and name.
#include "Command.h"

#include "CommandHelpers.h"
#include "Console.h"
#include "SettingsText.h"

#include <ostream>

namespace mmscfg {
namespace {
// Prints one line for a preset: its mms or data part as space-separated key=value pairs, or "none"
// when the preset does not carry that part.
void PrintPresetPart(const PresetRow& preset, Section section, bool reveal, Io& io)
{
    // Any section other than Mms is treated as the data part; callers pass only Mms and Cellular.
    const bool carried = section == Section::Mms ? preset.hasMms : preset.hasData;
    // Both labels are nine characters wide, so " none" and the first " key=" start in the same
    // column for both lines.
    io.out << (section == Section::Mms ? "    mms: " : "    data:");
    if (!carried) {
        io.out << " none\n";
        return;
    }
    // kPresetValues and preset.values are parallel: column n of the row holds the text for the
    // field at kPresetValues[n], and that field's section decides which line it goes on.
    for (std::size_t column = 0; column < kPresetValues.size(); ++column) {
        const SettingsField& field = FieldOf(*kPresetValues[column]);
        const std::string_view text = PresetText(preset.values[column]);
        // An empty text means that the preset leaves the field unfilled, so it is not printed at
        // all.
        if (field.value->section != section || text.empty()) continue;
        // A value that HidesValue marks under the current --reveal setting prints as "(hidden)";
        // every other value is turned into settings text and then converted for the console.
        io.out << " " << field.key << "=" << (HidesValue(field, text, reveal) ? "(hidden)" : ConsoleTextFromUtf8(SettingsValueText(text)));
    }
    io.out << "\n";
}

// Takes two passes over PresetRows: the first counts totals over every row, ignoring the filters;
// the second prints only the rows that match.
int RunPresets(const Arguments& arguments, Io& io)
{
    const std::string country = FoldCase(arguments.Value("--country"));
    const std::string find = FoldCase(Utf8FromCommandLine(arguments.Value("--find")));
    const bool reveal = arguments.Has("--reveal");
    std::size_t usable = 0;
    std::size_t countries = 0;
    std::string_view previousCountry;
    for (const PresetRow& preset : PresetRows()) {
        if (PresetText(preset.refusal).empty()) ++usable;
        // Countries are counted by change from the row before, which relies on rows being grouped
        // by country: the sequence DE, DE, FR counts 2.
        if (PresetText(preset.country) != previousCountry) ++countries;
        previousCountry = PresetText(preset.country);
    }
    io.out << "carrier presets: " << PresetRows().size() << " providers in " << countries << " countries, " << usable
           << " usable; data: " << PresetDataVersion() << "\n";
    std::size_t matched = 0;
    // Reset so that the first matching row always prints its country header, even when the
    // counting pass ended on that same country.
    previousCountry = {};
    for (const PresetRow& preset : PresetRows()) {
        // Both sides go through FoldCase. --country must equal the code exactly, while --find need
        // only occur somewhere inside the provider name.
        if (!country.empty() && FoldCase(PresetText(preset.country)) != country) continue;
        if (!find.empty() && FoldCase(PresetText(preset.provider)).find(find) == std::string::npos) continue;
        if (PresetText(preset.country) != previousCountry)
            io.out << "\n" << ConsoleTextFromUtf8(PresetText(preset.countryName)) << " (" << PresetText(preset.country) << ")\n";
        previousCountry = PresetText(preset.country);
        io.out << "  " << PresetText(preset.country) << "/" << ConsoleTextFromUtf8(PresetText(preset.provider)) << "\n";
        PrintPresetPart(preset, Section::Mms, reveal, io);
        PrintPresetPart(preset, Section::Cellular, reveal, io);
        // Refused presets are still listed with their parts, followed by the reason the file
        // cannot hold them.
        if (!PresetText(preset.refusal).empty()) io.out << "    refused: " << PresetText(preset.refusal) << "\n";
        ++matched;
    }
    // The summary line has already been printed by this point; only the empty match list turns
    // into kExitWarnings.
    if (matched == 0) {
        io.err << "mmscfg presets: no provider matches\n";
        return kExitWarnings;
    }
    return kExitOk;
}
}  // namespace

const Command& PresetsCommand()
{
    static const Command command = {"presets", "[--country CC] [--find TEXT] [--reveal]", "carrier presets with their MMS and data settings",
            "Lists the providers compiled in from the mobile broadband provider data, with the\n"
            "MMS and internet access point each preset fills, and the reason for every preset\n"
            "the file cannot hold. --country keeps one country, --find providers whose name\n"
            "contains TEXT (neither minds case). Passwords are hidden unless --reveal is given.\n"
            "Exit status 0, or 1 when no provider matches.\n",
            {{"--country", true}, {"--find", true}, {"--reveal", false}}, 0, 0, RunPresets};
    return command;
}
}  // namespace mmscfg
