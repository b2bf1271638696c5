// The Unicode data that folder names are compared and checked with, as the build writes
// it from the Unicode Character Database (generator/GenerateNameTables.cpp): only what
// the rule for "the same name" and the check for unreadable names need, sorted for lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A character whose caseless form differs from itself: its full case folding with every
// canonical decomposition applied, `length` characters from `start` in the pool.
struct NameFoldingRow {
    char32_t codePoint;
    std::uint16_t start;
    std::uint16_t length;
};

// Characters that combine with the one before (canonical combining class other than 0).
struct CombiningClassRange {
    char32_t first;
    char32_t last;
    std::uint8_t combiningClass;
};

struct CodePointRange {
    char32_t first;
    char32_t last;
};

std::span<const NameFoldingRow> NameFoldingRows();
std::span<const char32_t> NameFoldingPool();
std::span<const CombiningClassRange> CombiningClassRanges();
// Characters that show nothing or change how the rest is shown: controls, format
// characters (bidirectional controls, zero-width characters), line and paragraph separators.
std::span<const CodePointRange> InvisibleRanges();
