// Choosing a carrier on the page: the carrier's entries of the record (the MMS section's and
// the cellular network's, kPresetValues) are replaced as one block, so nothing a previous
// carrier filled stays under the next one. mmscfg keeps ApplyPreset, which fills over what
// a settings file gave; on a record whose carrier entries are empty the two are the same.
#pragma once

#include "GuideWords.h"
#include "PresetData.h"
#include "SetupSettings.h"

#include <string>
#include <string_view>
#include <vector>

struct CarrierBlockOutcome {
    bool applied = false;                      // false: the preset cannot be used, the record is unchanged
    std::vector<Section> filled;               // the sections the preset filled and switched on
    std::vector<Section> unknown;              // the carrier sections the data has nothing for
    std::vector<const ConfigValue*> emptied;   // entries that held a text the preset does not give
};

// Every entry the preset sets is set and its section switched on; every other carrier
// entry is emptied, its section's switch left as the person set it.
CarrierBlockOutcome ReplaceCarrierBlock(const PresetRow& preset, SetupSettings& settings);

// What to tell the person, in order: what was filled, what the data lacks, what was emptied;
// or that the preset cannot be used. `carrier` is the provider's name as the table spells it.
std::vector<std::string> CarrierBlockWords(const CarrierBlockOutcome& outcome, std::string_view carrier,
                                           Language language);
