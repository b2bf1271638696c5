// Lookups in the generated tables: bytes to a character by index, a character to bytes
// by binary search in the table sorted by character. A lead byte that makes no pair with
// the next byte stands for nothing alone, and an ASCII byte after it is read afresh.
#include "CodePage.h"

#include "CodePageTable.h"

#include <algorithm>

namespace {
const CodePageTable& TableOf(CodePage page)
{
    return page == CodePage::ChineseSimplified ? kCodePage936Table : kCodePage1252Table;
}
}  // namespace

std::optional<CodePage> CodePageNumbered(unsigned number)
{
    for (const CodePage page : kCodePages)
        if (NumberOf(page) == number) return page;
    return std::nullopt;
}

DecodedCharacter DecodeCodePageCharacter(CodePage page, std::string_view bytes)
{
    if (bytes.empty()) return {};
    const CodePageTable& table = TableOf(page);
    const auto first = static_cast<unsigned char>(bytes[0]);
    const char16_t single = table.singleBytes[first];
    if (single != kLeadByte) return {single, 1, single != kNoCharacter || first == 0};
    if (bytes.size() < 2) return {0, 1, false};
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (trail < table.firstTrail || trail > table.lastTrail) return {0, 1, false};
    const unsigned trails = table.lastTrail - table.firstTrail + 1u;
    const char16_t pair = table.pairs[(first - kFirstLead) * trails + (trail - table.firstTrail)];
    if (pair != kNoCharacter) return {pair, 2, true};
    // An ASCII byte after a lead byte that makes no pair with it is read as itself.
    return {0, trail < 0x80 ? 1u : 2u, false};
}

std::string EncodeCodePageCharacter(CodePage page, char32_t codePoint)
{
    if (codePoint > 0xFFFF) return {};
    const CodePageTable& table = TableOf(page);
    const CodePageMapping* end = table.fromUnicode + table.fromUnicodeCount;
    const CodePageMapping* found = std::lower_bound(
        table.fromUnicode, end, codePoint, [](const CodePageMapping& mapping, char32_t wanted) { return mapping.unicode < wanted; });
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

std::optional<std::string> Utf8FromCodePage(CodePage page, std::string_view bytes)
{
    std::string text;
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(page, bytes);
        if (!character.defined) return std::nullopt;
        AppendUtf8(text, character.codePoint);
        bytes.remove_prefix(character.length);
    }
    return text;
}

CodePageEncoding CodePageFromUtf8(CodePage page, std::string_view utf8)
{
    CodePageEncoding encoding;
    while (!utf8.empty()) {
        const DecodedCharacter character = DecodeUtf8Character(utf8);
        if (!character.defined) {
            encoding.invalidUtf8 = true;
            return encoding;
        }
        const std::string bytes = EncodeCodePageCharacter(page, character.codePoint);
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
