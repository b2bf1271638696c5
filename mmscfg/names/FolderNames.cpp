// Lookups in the tables that the build writes from the Unicode data; Hangul syllables
// decompose by the arithmetic that Unicode defines for them instead of a table.
#include "FolderNames.h"

#include "CodePage.h"
#include "NameTables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {
// Precomposed Hangul syllables occupy 11172 code points from U+AC00, which is 19 leads times 21
// vowels times 28 trail slots.
constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulCount = 11172;
constexpr char32_t kLeadFirst = 0x1100;
constexpr char32_t kVowelFirst = 0x1161;
// One below the first trailing consonant, because trail index 0 means the syllable has no trail.
constexpr char32_t kTrailFirst = 0x11A7;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailCount = 28;

// Appends a character's caseless, decomposed form: Hangul by arithmetic, any other character from
// the folding table, and the character itself when the table has no row for it.
void AppendCaselessForm(std::vector<char32_t>& form, char32_t codePoint)
{
    if (codePoint >= kHangulFirst && codePoint < kHangulFirst + kHangulCount) {
        const char32_t index = codePoint - kHangulFirst;
        // For example, U+AC01 gives index 1: lead 0x1100 + 1/588 = 0x1100, vowel 0x1161 +
        // (1%588)/28 = 0x1161, and trail 0x11A7 + 1 = 0x11A8.
        form.push_back(kLeadFirst + index / (kVowelCount * kTrailCount));
        form.push_back(kVowelFirst + index % (kVowelCount * kTrailCount) / kTrailCount);
        if (index % kTrailCount != 0) form.push_back(kTrailFirst + index % kTrailCount);
        return;
    }
    const std::span<const NameFoldingRow> rows = NameFoldingRows();
    // Binary search, so the rows must be sorted by codePoint in ascending order.
    const auto row = std::lower_bound(rows.begin(), rows.end(), codePoint,
                                      [](const NameFoldingRow& entry, char32_t wanted) { return entry.codePoint < wanted; });
    if (row == rows.end() || row->codePoint != codePoint) {
        form.push_back(codePoint);
        return;
    }
    // start and length index into one shared pool of code points, so each row stays small.
    const std::span<const char32_t> parts = NameFoldingPool().subspan(row->start, row->length);
    form.insert(form.end(), parts.begin(), parts.end());
}

int CombiningClass(char32_t codePoint)
{
    // Every code point below U+0300 has class 0, so the common cases skip the search.
    if (codePoint < 0x300) return 0;
    const std::span<const CombiningClassRange> ranges = CombiningClassRanges();
    // upper_bound finds the first range that starts after the code point; only the range before it
    // can contain the code point, and only if the code point is at most that range's last.
    const auto range = std::upper_bound(ranges.begin(), ranges.end(), codePoint,
                                        [](char32_t wanted, const CombiningClassRange& entry) { return wanted < entry.first; });
    if (range == ranges.begin()) return 0;
    const CombiningClassRange& candidate = *(range - 1);
    return codePoint <= candidate.last ? candidate.combiningClass : 0;
}

bool IsInvisible(char32_t codePoint)
{
    const std::span<const CodePointRange> ranges = InvisibleRanges();
    const auto range = std::upper_bound(ranges.begin(), ranges.end(), codePoint,
                                        [](char32_t wanted, const CodePointRange& entry) { return wanted < entry.first; });
    // Same search as CombiningClass: the code point is invisible only when the range starting at
    // or below it also reaches it.
    return range != ranges.begin() && codePoint <= (range - 1)->last;
}

// The ASCII letters of a name in lower case, for comparing with the device names.
std::string AsciiLower(std::string_view text)
{
    // Only A to Z change; bytes from 0x80 up pass through untouched, so the superscript digits
    // compare as their UTF-8 bytes.
    std::string lower(text);
    for (char& character : lower)
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    return lower;
}
}  // namespace

std::string SameNameKey(std::string_view utf8)
{
    std::string key;
    key.reserve(utf8.size());
    std::vector<char32_t> form;
    // Runs of plain ASCII need no table; a character's marks are ordered within its run.
    while (!utf8.empty()) {
        const auto first = static_cast<unsigned char>(utf8[0]);
        // ASCII is lowercased byte by byte without the table. An ASCII letter followed by a
        // combining mark yields the same key as the precomposed letter, because that letter's
        // table form decomposes into the same two parts.
        if (first < 0x80) {
            key += static_cast<char>(first >= 'A' && first <= 'Z' ? first - 'A' + 'a' : first);
            utf8.remove_prefix(1);
            continue;
        }
        const DecodedCharacter character = DecodeUtf8Character(utf8);
        // A byte that does not decode is copied as it is and the scan moves on by one byte, so
        // invalid text still gives a key.
        if (!character.defined) {
            key += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        utf8.remove_prefix(character.length);
        form.clear();
        AppendCaselessForm(form, character.codePoint);
        // The marks that follow belong to this character until the next one that starts afresh.
        while (!utf8.empty() && static_cast<unsigned char>(utf8[0]) >= 0x80) {
            const DecodedCharacter next = DecodeUtf8Character(utf8);
            if (!next.defined || CombiningClass(next.codePoint) == 0) break;
            AppendCaselessForm(form, next.codePoint);
            utf8.remove_prefix(next.length);
        }
        // Canonical order: adjacent marks swap while the first has the higher class.
        for (std::size_t index = 1; index < form.size(); ++index)
            for (std::size_t back = index; back > 0; --back) {
                const int here = CombiningClass(form[back]);
                if (here == 0 || CombiningClass(form[back - 1]) <= here) break;
                std::swap(form[back - 1], form[back]);
            }
        for (const char32_t part : form) AppendUtf8(key, part);
    }
    return key;
}

bool IsReservedDeviceName(std::string_view utf8)
{
    // The stem is everything before the first dot, with trailing spaces dropped and lowercased:
    // "Com1 .txt" gives "com1", which is reserved.
    std::string stem = AsciiLower(utf8.substr(0, utf8.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static constexpr std::array<std::string_view, 7> kDevices = {"con", "prn", "aux", "nul", "conin$", "conout$", "clock$"};
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
    if (!stem.starts_with("com") && !stem.starts_with("lpt")) return false;
    // What follows COM or LPT must be exactly one ASCII digit or one of the listed superscripts:
    // "com10" and a bare "com" are both not reserved.
    const std::string_view number = std::string_view(stem).substr(3);
    static constexpr std::array<std::string_view, 3> kSuperscripts = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
           std::find(kSuperscripts.begin(), kSuperscripts.end(), number) != kSuperscripts.end();
}

// Returns the first problem found, scanning from the left, or an empty string when the name is
// readable.
std::string UnreadableNameProblem(std::string_view text)
{
    for (std::string_view rest = text; !rest.empty();) {
        // Printable ASCII always reads as itself, and most names hold nothing else.
        if (const auto byte = static_cast<unsigned char>(rest[0]); byte >= 0x20 && byte < 0x7F) {
            rest.remove_prefix(1);
            continue;
        }
        // Control bytes below 0x20 and 0x7F reach this point too, and IsInvisible decides about
        // them.
        const DecodedCharacter character = DecodeUtf8Character(rest);
        if (!character.defined) return "the name holds bytes that are no UTF-8 text";
        if (IsInvisible(character.codePoint)) {
            char name[16];
            // At least four hex digits, for example "U+200B"; code points above U+FFFF print with
            // more digits and still fit in 16 bytes.
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character.codePoint));
            return std::string("the name holds a character that shows nothing or changes how it reads (") + name + ")";
        }
        rest.remove_prefix(character.length);
    }
    return {};
}
