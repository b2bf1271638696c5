// The browser page carries the 936 pairs' steps beside its module, compressed, and hands
// them over once it has read them (after the form is usable): until then, and if they do
// not arrive whole, 936 has its single bytes only.
#pragma once

#include <cstdint>
#include <vector>

// Takes the steps for 936 once: false when they are not the size the table needs, or when
// steps were taken already.
bool AdoptPairSteps936(std::vector<std::uint8_t> steps);
bool HasPairSteps936();
