// The preset table as one binary file, for a program that takes the table in at run time
// (the browser page) instead of compiling it in. Little-endian throughout:
//   bytes 0-3    "PRS1"
//   bytes 4-7    the number of rows
//   bytes 8-11   the pool's size in bytes
//   bytes 12-15  the data's version, as an offset into the pool
//   then each row, kPresetRowBytes: the offsets of its country, country name, provider and
//                refusal, the offsets of its values (kPresetValues' order), then its flags
//                (kCarriesMms, kCarriesData), each four bytes
//   then the pool: NUL-terminated texts, its last byte a NUL; nothing follows it.
// The reader checks every size, offset and flag against these bounds, so a cut or altered
// file is refused as a whole and never read past its end.
#pragma once

#include "GuideWords.h"
#include "PresetData.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::array<char, 4> kPresetBinaryMagic = {'P', 'R', 'S', '1'};
inline constexpr std::size_t kPresetHeaderBytes = 16;
inline constexpr std::size_t kPresetRowBytes = 4 * (4 + kPresetValues.size() + 1);
inline constexpr std::uint32_t kCarriesMms = 1;
inline constexpr std::uint32_t kCarriesData = 2;

// The table's bytes: the rows, the pool their offsets point into, and the version text,
// which is put at the end of the pool.
std::vector<std::uint8_t> WritePresetBinary(std::span<const PresetRow> rows, std::string_view pool,
                                            std::string_view version);

// A table read from its bytes, owning what the rows point into.
struct PresetBinary {
    std::string problem;  // why the bytes are no preset table, in the reader's language; when set, the table is empty
    std::vector<PresetRow> rows;
    std::string pool;
    std::uint32_t version = 0;

    PresetTable View() const { return {rows, pool.c_str(), pool.c_str() + version}; }
};

PresetBinary ReadPresetBinary(std::span<const std::uint8_t> bytes, Language language = Language::English);
