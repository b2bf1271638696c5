// Writes and reads the preset table's binary file, checking every offset it reads.
#include "PresetBinary.h"

#include <algorithm>

namespace {
// The low byte goes first: 0x01020304 is written as 04 03 02 01.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(word >> shift));
}

// Reads bytes offset+3 down to offset, the reverse of PutWord. The caller must make sure all four
// bytes lie inside `bytes`.
std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint32_t word = 0;
    for (int index = 3; index >= 0; --index) word = (word << 8) | bytes[offset + index];
    return word;
}

// The reason, filled with its blanks, becomes the one blank of the PresetNotTable text. The table
// returned has no rows.
PresetBinary Refused(Language language, Word why, std::initializer_list<std::string_view> blanks = {})
{
    PresetBinary table;
    table.problem = Say(language, Word::PresetNotTable, {Say(language, why, blanks)});
    return table;
}
}  // namespace

std::vector<std::uint8_t> WritePresetBinary(std::span<const PresetRow> rows, std::string_view pool,
                                            std::string_view version)
{
    std::vector<std::uint8_t> out(kPresetBinaryMagic.begin(), kPresetBinaryMagic.end());
    PutWord(out, static_cast<std::uint32_t>(rows.size()));
    // The pool word also counts the version and its NUL, which sit at the pool's end, so the
    // version's offset is the given pool's size. For example, 2 rows, a 10-byte pool and version
    // "v1" give 13 here and a file of 16 + 2 × 56 + 13 = 141 bytes.
    PutWord(out, static_cast<std::uint32_t>(pool.size() + version.size() + 1));
    PutWord(out, static_cast<std::uint32_t>(pool.size()));
    for (const PresetRow& row : rows) {
        for (const std::uint32_t offset : {row.country, row.countryName, row.provider, row.refusal}) PutWord(out, offset);
        for (const std::uint32_t offset : row.values) PutWord(out, offset);
        PutWord(out, (row.hasMms ? kCarriesMms : 0) | (row.hasData ? kCarriesData : 0));
    }
    out.insert(out.end(), pool.begin(), pool.end());
    out.insert(out.end(), version.begin(), version.end());
    out.push_back(0);
    return out;
}

PresetBinary ReadPresetBinary(std::span<const std::uint8_t> bytes, Language language)
{
    // The size is checked before any header word is read, so WordAt cannot run past the end.
    if (bytes.size() < kPresetHeaderBytes)
        return Refused(language, Word::PresetTooShort, {std::to_string(bytes.size())});
    if (!std::equal(kPresetBinaryMagic.begin(), kPresetBinaryMagic.end(), bytes.begin()))
        return Refused(language, Word::PresetForeignHeader);
    // Held in 64 bits so that rowCount * kPresetRowBytes cannot overflow, even for the largest
    // count.
    const std::uint64_t rowCount = WordAt(bytes, 4);
    const std::uint32_t poolBytes = WordAt(bytes, 8);
    const std::uint64_t expected = kPresetHeaderBytes + rowCount * kPresetRowBytes + poolBytes;
    // Only an exact size passes. That keeps every row and the pool inside the bytes and leaves
    // nothing after the pool.
    if (bytes.size() != expected)
        return Refused(language, Word::PresetSizeDiffers, {std::to_string(bytes.size()), std::to_string(expected)});
    const std::span<const std::uint8_t> pool = bytes.last(poolBytes);
    // Because the pool's last byte is NUL, any offset inside it reaches a terminator, so each
    // in-pool offset is a whole text. An empty pool is refused.
    if (pool.empty() || pool.back() != 0) return Refused(language, Word::PresetTextsUnended);
    const auto inPool = [&](std::uint32_t offset) { return offset < poolBytes; };

    PresetBinary table;
    table.version = WordAt(bytes, 12);
    if (!inPool(table.version)) return Refused(language, Word::PresetVersionOutside);
    table.rows.reserve(rowCount);
    for (std::size_t index = 0; index < rowCount; ++index) {
        const std::size_t start = kPresetHeaderBytes + index * kPresetRowBytes;
        std::array<std::uint32_t, kPresetRowBytes / 4> words;
        for (std::size_t word = 0; word < words.size(); ++word) words[word] = WordAt(bytes, start + 4 * word);
        const std::uint32_t flags = words.back();
        // Every word but the last must be a pool offset, and the flags may hold no bit besides the
        // two known ones. The row is reported counting from 1.
        if (!std::all_of(words.begin(), words.end() - 1, inPool) || (flags & ~(kCarriesMms | kCarriesData)) != 0)
            return Refused(language, Word::PresetRowOutside, {std::to_string(index + 1)});
        PresetRow& row = table.rows.emplace_back();
        row.country = words[0];
        row.countryName = words[1];
        row.provider = words[2];
        row.refusal = words[3];
        std::copy(words.begin() + 4, words.end() - 1, row.values.begin());
        row.hasMms = (flags & kCarriesMms) != 0;
        row.hasData = (flags & kCarriesData) != 0;
    }
    // The pool is copied with its final NUL, which View reaches through c_str(). A refusal above
    // drops the partly filled local table.
    table.pool.assign(pool.begin(), pool.end());
    return table;
}
