// The preset table the page hands over, kept whole once it reads, and given to the preset
// lookup through LinkedPresetTable where mmscfg links its compiled table.
#include "AdoptedPresets.h"

#include "PresetBinary.h"

#include <utility>

namespace {
PresetBinary& Adopted()
{
    static PresetBinary table;
    return table;
}
}  // namespace

std::string AdoptPresetTable(std::span<const std::uint8_t> bytes, Language language)
{
    PresetBinary read = ReadPresetBinary(bytes, language);
    if (!read.problem.empty()) return read.problem;
    Adopted() = std::move(read);
    return {};
}

PresetTable LinkedPresetTable() { return Adopted().View(); }
