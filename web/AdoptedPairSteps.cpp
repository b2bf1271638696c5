// The 936 pairs' steps the page hands over, kept for the code page lookup, which asks for
// them through PairStepBytes where the programs link them compiled in.
#include "AdoptedPairSteps.h"

#include "CodePageTable.h"

#include <utility>

namespace {
std::vector<std::uint8_t>& Steps936()
{
    static std::vector<std::uint8_t> steps;
    return steps;
}
}  // namespace

bool AdoptPairSteps936(std::vector<std::uint8_t> steps)
{
    if (HasPairSteps936() || steps.size() != PairStepBytesSize(kCodePage936Table)) return false;
    Steps936() = std::move(steps);
    return true;
}

bool HasPairSteps936() { return !Steps936().empty(); }

std::span<const std::uint8_t> PairStepBytes(unsigned number)
{
    if (number == kCodePage936Table.number) return Steps936();
    return {};
}
