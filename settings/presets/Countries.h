// Countries as a person looks for them: by name in the page's language, sorted the way that
// language sorts (English by letters, Chinese by the pinyin of its name), found by name,
// common alias or code. The names live in one table (CountryNames.cpp), one row a country.
#pragma once

#include "GuideWords.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CountryName {
    const char* code;     // ISO 3166-1 alpha-2, upper case, as the preset table spells it
    const char* english;
    const char* chinese;
    const char* pinyin;   // of the Chinese name, without tones: its sort key, and found by prefix
    const char* aliases;  // other names a person may type, in either language, joined by '|'
};

std::span<const CountryName> CountryNames();
// The row of a code, matched without regard to case; nullptr when the table has none.
const CountryName* CountryNamed(std::string_view code);

struct Country {
    std::string code;
    std::string name;  // UTF-8, in the language asked for; the code for a country the table lacks
};

// The countries of `codes` sorted by their names in the language.
std::vector<Country> SortedCountries(std::span<const std::string> codes, Language language);

// The countries of `codes` that a query finds, best first: those it names exactly (a name
// in either language, an alias, the code), then those whose name or alias it begins, then
// those whose name or alias holds it; within each, in the language's order. Letters match
// whatever their case and accents, and dots and repeated blanks count for nothing, so "u.k."
// and "UK" both name the United Kingdom. An empty query finds nothing.
std::vector<Country> SearchCountries(std::span<const std::string> codes, std::string_view query, Language language);

// The codes of the linked preset table's countries, in the table's order.
std::vector<std::string> PresetCountryCodes();
