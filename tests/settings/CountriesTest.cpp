// Countries by name: the table against the preset data it names, the order of each
// language, and a table of queries a person types with the countries they must find first.
#include "Countries.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Keeps the codes in order, so the tests check the order found and not only which countries were
// found.
std::vector<std::string> Codes(const std::vector<Country>& countries)
{
    std::vector<std::string> codes;
    for (const Country& country : countries) codes.push_back(country.code);
    return codes;
}

TEST(CountryNames, NameEveryCountryOfThePresetTableOnce)
{
    std::set<std::string> named;
    for (const CountryName& row : CountryNames()) {
        EXPECT_TRUE(named.insert(row.code).second) << row.code;
        // Dereferencing the first character checks that all three names are non-empty.
        EXPECT_TRUE(*row.english && *row.chinese && *row.pinyin) << row.code;
    }
    const std::vector<std::string> codes = PresetCountryCodes();
    ASSERT_FALSE(codes.empty());
    // Every country code in the preset data must have a row in the name table.
    for (const std::string& code : codes) EXPECT_NE(CountryNamed(code), nullptr) << code;
}

TEST(Countries, SortByTheirNamesInTheLanguage)
{
    // "ZZ" has no name: it keeps its code as its name and sorts last in both languages.
    const std::vector<std::string> codes = {"US", "CI", "GB", "DE", "CN", "CR", "HR", "ZZ"};
    const std::vector<Country> english = SortedCountries(codes, Language::English);
    // In English "Côte d'Ivoire" sorts between Costa Rica and Croatia, so its ô is ordered like o
    // and not after r.
    EXPECT_EQ(Codes(english), (std::vector<std::string>{"CN", "CR", "CI", "HR", "DE", "GB", "US", "ZZ"}));
    EXPECT_EQ(english[2].name, "Côte d'Ivoire");
    EXPECT_EQ(english.back().name, "ZZ");
    // By pinyin: deguo, gesidalijia, keluodiya, ketediwa, meiguo, yingguo, zhongguo.
    const std::vector<Country> chinese = SortedCountries(codes, Language::ChineseSimplified);
    EXPECT_EQ(Codes(chinese), (std::vector<std::string>{"DE", "CR", "HR", "CI", "US", "GB", "CN", "ZZ"}));
    EXPECT_EQ(chinese[5].name, "英国");
}

struct SearchCase {
    const char* query;
    Language language;
    std::vector<std::string> expected;  // the countries found, in their order
};

// Case, extra spaces and dots are ignored, an exact alias match comes before partial matches ("UK"
// finds GB, then UA), and a name is found whatever the chosen language, as "香港" in English shows.
const SearchCase kSearches[] = {
    {"UK", Language::English, {"GB", "UA"}},
    {"uk", Language::ChineseSimplified, {"GB", "UA"}},
    {"U.K.", Language::English, {"GB", "UA"}},
    {"United Kingdom", Language::English, {"GB"}},
    {"  united   KINGDOM ", Language::English, {"GB"}},
    {"Britain", Language::English, {"GB"}},
    {"great britain", Language::English, {"GB"}},
    {"GB", Language::English, {"GB"}},
    {"USA", Language::English, {"US"}},
    {"US", Language::English, {"US"}},
    {"America", Language::English, {"US"}},
    {"United States", Language::English, {"US"}},
    {"UAE", Language::English, {"AE"}},
    {"United", Language::English, {"AE", "GB", "US"}},
    {"Kingdom", Language::English, {"GB"}},
    {"cote d'ivoire", Language::English, {"CI"}},
    {"英国", Language::ChineseSimplified, {"GB"}},
    {"美", Language::ChineseSimplified, {"US"}},
    {"yingguo", Language::ChineseSimplified, {"GB"}},
    {"香港", Language::English, {"HK"}},
    {"Congo", Language::English, {"CG", "CD"}},
    {"刚果", Language::ChineseSimplified, {"CG", "CD"}},
    {"", Language::English, {}},
    {"  ", Language::English, {}},
    {"Atlantis", Language::English, {}},
};

TEST(Countries, FindWhatPeopleType)
{
    // Only these codes are searched, so a query can find nothing outside them.
    const std::vector<std::string> codes = {"AE", "CD", "CG", "CI", "CN", "DE", "GB", "HK", "UA", "US", "ZZ"};
    for (const SearchCase& search : kSearches)
        EXPECT_EQ(Codes(SearchCountries(codes, search.query, search.language)), search.expected) << search.query;
}

TEST(Countries, FindExactMatchesFirstOverTheWholeTable)
{
    // Over the whole table an exact match is still expected first, and "korea" is expected to find
    // South Korea first.
    const std::vector<std::string> codes = PresetCountryCodes();
    EXPECT_EQ(Codes(SearchCountries(codes, "UK", Language::English)).at(0), "GB");
    const std::vector<Country> korea = SearchCountries(codes, "korea", Language::English);
    ASSERT_FALSE(korea.empty());
    EXPECT_EQ(korea[0].name, "South Korea");
}
}  // namespace
