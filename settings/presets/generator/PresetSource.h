// The providers' XML read into presets: for each provider, its first MMS access point
// and its first internet access point, checked against what MMS.CFG can hold. A preset
// the file cannot hold keeps its values and says why, so it is never cut to fit.
#pragma once

#include "PresetData.h"

#include <string>
#include <string_view>
#include <vector>

struct PresetRecord {
    std::string country;  // upper case
    std::string countryName;
    std::string provider;
    std::array<std::string, kPresetValues.size()> values;
    bool hasMms = false;
    bool hasData = false;
    std::vector<std::string> refusals;
};

struct PresetSource {
    std::vector<PresetRecord> presets;
    std::string problem;  // set when the XML could not be read
};

PresetSource ReadPresetFile(const std::string& path);
PresetSource ReadPresetXml(std::string_view xml);
