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

std::string AdoptPresetTable(std::span<const std::uint8_t> bytes)
{
    PresetBinary read = ReadPresetBinary(bytes);
    if (!read.problem.empty()) return read.problem;
    Adopted() = std::move(read);
    return {};
}

PresetTable LinkedPresetTable() { return Adopted().View(); }
