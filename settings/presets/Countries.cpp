// Matching folds both sides the same way (FoldedForMatching), so the table is written in
// plain spelling and needs no variants for case, accents or dots. Pinyin is matched by
// prefix only: its syllables would otherwise be found inside every English query.
#include "Countries.h"

#include "CodePage.h"
#include "Presets.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {
// U+00C0 to U+00FF without their accents; a character with no plain letter stays as it is.
constexpr std::string_view kLatin1Letters = "aaaaaaaceeeeiiiidnooooo ouuuuytsaaaaaaaceeeeiiiidnooooo ouuuuyty";

// Table texts and queries both pass through here, so they compare alike. For example " U.K. "
// folds to "uk" and "New   York" to "new york". ASCII capitals are lowered; letters above U+00FF
// keep their case.
std::string FoldedForMatching(std::string_view text)
{
    std::string folded;
    // Set by a blank that follows kept text. The one space is written only when more text comes,
    // so leading and trailing blanks vanish and a run of blanks becomes a single space.
    bool blank = false;
    while (!text.empty()) {
        const DecodedCharacter character = DecodeUtf8Character(text);
        const std::string_view bytes = text.substr(0, character.length);
        text.remove_prefix(character.length);
        char32_t point = character.defined ? character.codePoint : U'\uFFFD';
        // A dot is dropped without ending a word, so "u.k." and "uk" fold alike.
        if (point == U'.') continue;
        if (point == U' ' || point == U'\t' || point == U'\u3000') {
            blank = !folded.empty();
            continue;
        }
        if (blank) folded += ' ';
        blank = false;
        if (point >= U'A' && point <= U'Z') point += U'a' - U'A';
        // Only U+00C0 to U+00FF index the table, at point minus 0xC0. A blank entry leaves the
        // character as it is.
        if (point >= 0xC0 && point <= 0xFF && kLatin1Letters[point - 0xC0] != ' ') point = kLatin1Letters[point - 0xC0];
        // A folded ASCII letter is one byte. Any other decoded character keeps its own bytes, and
        // an undecodable one is written as U+FFFD.
        if (point < 0x80)
            folded += static_cast<char>(point);
        else if (character.defined)
            folded += bytes;
        else
            AppendUtf8(folded, point);
    }
    return folded;
}

// How well a query finds a country; a lower number is a better match.
enum Match { Exact, Prefix, Contains, None };

// The checks run best first, so a text equal to the query reports Exact even though it also begins
// with it. prefixOnly stops a hit in the middle of the text from counting.
Match MatchOf(std::string_view folded, std::string_view query, bool prefixOnly = false)
{
    if (folded == query) return Exact;
    if (folded.starts_with(query)) return Prefix;
    if (!prefixOnly && folded.find(query) != std::string_view::npos) return Contains;
    return None;
}

Match BestMatch(const CountryName& row, std::string_view query)
{
    // The code counts only when it equals the query. The pinyin counts only by prefix.
    Match best = FoldedForMatching(row.code) == query ? Exact : None;
    // std::min keeps the best of all the names, since Match numbers better matches lower.
    best = std::min({best, MatchOf(FoldedForMatching(row.english), query),
                     MatchOf(FoldedForMatching(row.chinese), query), MatchOf(FoldedForMatching(row.pinyin), query, true)});
    std::string_view aliases = row.aliases;
    while (!aliases.empty()) {
        const std::size_t bar = aliases.find('|');
        best = std::min(best, MatchOf(FoldedForMatching(aliases.substr(0, bar)), query));
        // Without a further bar the last alias is consumed whole, which ends the loop; an empty
        // aliases text never enters it.
        aliases.remove_prefix(bar == std::string_view::npos ? aliases.size() : bar + 1);
    }
    return best;
}

struct Listed {
    Country country;
    std::string sortKey;
    const CountryName* row;
};

// A code the table lacks is listed under itself and sorted by its folded code. The stable sort
// keeps the order of `codes` among equal keys.
std::vector<Listed> Listing(std::span<const std::string> codes, Language language)
{
    std::vector<Listed> listing;
    for (const std::string& code : codes) {
        const CountryName* row = CountryNamed(code);
        if (row == nullptr) {
            listing.push_back({{code, code}, FoldedForMatching(code), nullptr});
            continue;
        }
        // A Chinese list shows the Chinese name but sorts by the folded pinyin. Every other
        // language uses the English name for both.
        const bool chinese = language == Language::ChineseSimplified;
        listing.push_back({{row->code, chinese ? row->chinese : row->english},
                           FoldedForMatching(chinese ? row->pinyin : row->english), row});
    }
    std::stable_sort(listing.begin(), listing.end(),
                     [](const Listed& one, const Listed& other) { return one.sortKey < other.sortKey; });
    return listing;
}
}  // namespace

// Only the query is upper-cased, because the table stores its codes upper case. The size check
// comes first because std::equal reads as many characters of the row's code as the query has. The
// first matching row is returned.
const CountryName* CountryNamed(std::string_view code)
{
    const auto upper = [](char letter) {
        return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    };
    for (const CountryName& row : CountryNames()) {
        const std::string_view rowCode = row.code;
        if (rowCode.size() == code.size() && std::equal(code.begin(), code.end(), rowCode.begin(),
                                                        [&](char one, char other) { return upper(one) == other; }))
            return &row;
    }
    return nullptr;
}

std::vector<Country> SortedCountries(std::span<const std::string> codes, Language language)
{
    std::vector<Country> countries;
    for (Listed& listed : Listing(codes, language)) countries.push_back(std::move(listed.country));
    return countries;
}

std::vector<Country> SearchCountries(std::span<const std::string> codes, std::string_view query, Language language)
{
    const std::string folded = FoldedForMatching(query);
    if (folded.empty()) return {};
    // There is one bucket for each Match better than None, indexed by the Match value, so Exact
    // hits come out before Prefix and then Contains. Each bucket keeps the listing's order.
    std::array<std::vector<Country>, None> found;
    for (Listed& listed : Listing(codes, language)) {
        const Match match = listed.row != nullptr ? BestMatch(*listed.row, folded)
                                                  : MatchOf(listed.sortKey, folded, true);
        if (match != None) found[match].push_back(std::move(listed.country));
    }
    std::vector<Country> countries;
    for (std::vector<Country>& group : found)
        for (Country& country : group) countries.push_back(std::move(country));
    return countries;
}

std::vector<std::string> PresetCountryCodes()
{
    std::vector<std::string> codes;
    for (const PresetRow& row : PresetRows()) {
        const std::string_view code = PresetText(row.country);
        // A linear search keeps each code once, at the position of its first row.
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.emplace_back(code);
    }
    return codes;
}
