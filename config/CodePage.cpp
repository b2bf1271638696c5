// Lookups in the generated tables: bytes to a character by index, a character to bytes
// by binary search in a table sorted by character. The generated pairs are steps between
// characters, so each code page is expanded once, at its first use, into the pairs themselves
// and the table by character, which is derived from them rather than generated: some
// 0.15 ms of work once instead of 88 KiB more in every program. A lead byte that makes no
// pair with the next byte stands for nothing alone, and an ASCII byte after it is read afresh.
#include "CodePage.h"

#include "CodePageTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {
// A character of the code page and its bytes: one byte, or a lead byte times 256 plus
// a trail byte.
struct CodePageMapping {
    char16_t unicode;
    std::uint16_t bytes;
};

struct ExpandedCodePage {
    const CodePageTable& table;
    std::vector<char16_t> pairs;               // by PairIndex; kNoCharacter where a pair stands for nothing
    std::vector<CodePageMapping> fromUnicode;  // every character, ascending
};

// Calls visit(character, bytes) for every character of the code page: its single bytes, then
// its pairs, each pair's character the sum of the steps so far.
template <typename Visit>
void ForEachCharacter(const CodePageTable& table, std::span<const std::uint8_t> steps, Visit visit)
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char16_t single = table.singleBytes[byte];
        if (single != kLeadByte && (single != kNoCharacter || byte == 0)) visit(single, byte);
    }
    if (steps.empty()) return;
    char16_t character = 0;
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (unsigned trail = table.firstTrail; trail <= table.lastTrail; ++trail) {
            const std::size_t index = PairIndex(table.firstTrail, table.lastTrail, lead, trail);
            const auto step = static_cast<char16_t>(steps[2 * index] | steps[2 * index + 1] << 8);
            if (step == kNoCharacter) continue;
            character = static_cast<char16_t>(character + step);
            visit(character, lead << 8 | trail);
        }
    }
}

// The table by character is sorted without comparisons and without a second buffer:
// characters are counted per block of 256 (by their high byte), laid out block by block,
// and each block is put in order through one slot per low byte, since no two characters
// of a block share one. A comparison sort of 936's 21 000 characters took several times
// as long; most of what is left is the first touch of the memory it is built in.
ExpandedCodePage Expand(const CodePageTable& table, std::span<const std::uint8_t> steps)
{
    ExpandedCodePage codePage{table, {}, {}};
    if (!steps.empty())
        codePage.pairs.assign(std::size_t{kLeadCount} * TrailCount(table.firstTrail, table.lastTrail), kNoCharacter);
    std::array<std::size_t, 257> blockStarts{};  // where each block begins; the last entry, the count
    ForEachCharacter(table, steps, [&](char16_t character, unsigned bytes) {
        if (bytes > 0xFF) codePage.pairs[PairIndex(table.firstTrail, table.lastTrail, bytes >> 8, bytes & 0xFF)] = character;
        ++blockStarts[(character >> 8) + 1u];
    });
    std::partial_sum(blockStarts.begin(), blockStarts.end(), blockStarts.begin());
    codePage.fromUnicode.resize(blockStarts.back());
    std::array<std::size_t, 257> blockEnds = blockStarts;
    ForEachCharacter(table, steps, [&](char16_t character, unsigned bytes) {
        codePage.fromUnicode[blockEnds[character >> 8]++] = {character, static_cast<std::uint16_t>(bytes)};
    });
    for (unsigned block = 0; block < 256; ++block) {
        const auto first = codePage.fromUnicode.begin() + static_cast<std::ptrdiff_t>(blockStarts[block]);
        const auto last = codePage.fromUnicode.begin() + static_cast<std::ptrdiff_t>(blockStarts[block + 1]);
        if (first == last) continue;
        std::array<CodePageMapping, 256> slots;
        std::array<bool, 256> taken{};
        for (auto mapping = first; mapping != last; ++mapping) {
            slots[mapping->unicode & 0xFFu] = *mapping;
            taken[mapping->unicode & 0xFFu] = true;
        }
        auto out = first;
        for (unsigned low = 0; low < 256; ++low)
            if (taken[low]) *out++ = slots[low];
    }
    return codePage;
}

// The steps of the table's pairs, when they are there and whole.
std::span<const std::uint8_t> StepsOf(const CodePageTable& table)
{
    const std::span<const std::uint8_t> steps = PairStepBytes(table.number);
    return steps.size() == PairStepBytesSize(table) ? steps : std::span<const std::uint8_t>{};
}

// Function-local statics: each code page is expanded by the first caller that needs it, once,
// whichever thread that is. A code page whose pairs' steps are not there (the browser page's,
// before it has read them) has its single bytes only, and is expanded whole once they are.
const ExpandedCodePage& ExpandedCodePageOf(CodePage codePage)
{
    if (codePage == CodePage::ChineseSimplified) {
        if (StepsOf(kCodePage936Table).empty()) {
            static const ExpandedCodePage singleBytesOnly = Expand(kCodePage936Table, {});
            return singleBytesOnly;
        }
        static const ExpandedCodePage chinese = Expand(kCodePage936Table, StepsOf(kCodePage936Table));
        return chinese;
    }
    static const ExpandedCodePage western = Expand(kCodePage1252Table, StepsOf(kCodePage1252Table));
    return western;
}
}  // namespace

std::optional<CodePage> CodePageNumbered(unsigned number)
{
    for (const CodePage codePage : kCodePages)
        if (NumberOf(codePage) == number) return codePage;
    return std::nullopt;
}

DecodedCharacter DecodeCodePageCharacter(CodePage codePage, std::string_view bytes)
{
    if (bytes.empty()) return {};
    const ExpandedCodePage& expanded = ExpandedCodePageOf(codePage);
    const CodePageTable& table = expanded.table;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const char16_t single = table.singleBytes[first];
    if (single != kLeadByte) return {single, 1, single != kNoCharacter || first == 0};
    if (bytes.size() < 2 || expanded.pairs.empty()) return {0, 1, false};
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (trail < table.firstTrail || trail > table.lastTrail) return {0, 1, false};
    const char16_t pair = expanded.pairs[PairIndex(table.firstTrail, table.lastTrail, first, trail)];
    if (pair != kNoCharacter) return {pair, 2, true};
    // An ASCII byte after a lead byte that makes no pair with it is read as itself.
    return {0, trail < 0x80 ? 1u : 2u, false};
}

std::string EncodeCodePageCharacter(CodePage codePage, char32_t codePoint)
{
    if (codePoint > 0xFFFF) return {};
    const std::vector<CodePageMapping>& fromUnicode = ExpandedCodePageOf(codePage).fromUnicode;
    const auto end = fromUnicode.end();
    const auto found = std::lower_bound(fromUnicode.begin(), end, codePoint,
                                        [](const CodePageMapping& mapping, char32_t wanted) { return mapping.unicode < wanted; });
    if (found == end || found->unicode != codePoint) return {};
    if (found->bytes > 0xFF) return {static_cast<char>(found->bytes >> 8), static_cast<char>(found->bytes & 0xFF)};
    return std::string(1, static_cast<char>(found->bytes));
}

DecodedCharacter DecodeUtf8Character(std::string_view text)
{
    if (text.empty()) return {};
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) return {first, 1, true};
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (length == 0 || first > 0xF4 || text.size() < length) return {0, 1, false};
    char32_t codePoint = first & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[index]);
        if ((next & 0xC0) != 0x80) return {0, 1, false};
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {0, 1, false};
    return {codePoint, length, true};
}

void AppendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const int length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    constexpr unsigned char kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLeads[length] | codePoint >> (6 * (length - 1)));
    for (int index = length - 2; index >= 0; --index) text += static_cast<char>(0x80 | (codePoint >> (6 * index) & 0x3F));
}

std::optional<std::string> Utf8FromCodePage(CodePage codePage, std::string_view bytes)
{
    std::string text;
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(codePage, bytes);
        if (!character.defined) return std::nullopt;
        AppendUtf8(text, character.codePoint);
        bytes.remove_prefix(character.length);
    }
    return text;
}

CodePageEncoding CodePageFromUtf8(CodePage codePage, std::string_view utf8)
{
    CodePageEncoding encoding;
    while (!utf8.empty()) {
        const DecodedCharacter character = DecodeUtf8Character(utf8);
        if (!character.defined) {
            encoding.invalidUtf8 = true;
            return encoding;
        }
        const std::string bytes = EncodeCodePageCharacter(codePage, character.codePoint);
        if (bytes.empty()) {
            encoding.missing = character.codePoint;
            return encoding;
        }
        encoding.bytes += bytes;
        utf8.remove_prefix(character.length);
    }
    encoding.encoded = true;
    return encoding;
}
