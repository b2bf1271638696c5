// The guided set-up's rules for the browser page, bound with embind: the review of the image
// SAVE would write or of a loaded file, the checks before saving by severity, the countries
// of the carrier presets by name, and a carrier chosen as one block. Every text the page
// shows comes back as a JS string (std::wstring), in the language the page names ("en" or
// "zh-CN"); records and file bytes cross as the other bindings have them.
#include "CarrierBlock.h"
#include "CodePage.h"
#include "ConfigImage.h"
#include "Countries.h"
#include "PageRules.h"
#include "Presets.h"
#include "Review.h"
#include "SavingChecks.h"
#include "ScriptBridge.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

using emscripten::val;

namespace {
// The core's UTF-8 as the page's string, and back.
std::wstring Shown(std::string_view utf8)
{
    std::wstring text;
    while (!utf8.empty()) {
        const DecodedCharacter character = DecodeUtf8Character(utf8);
        text += static_cast<wchar_t>(character.defined ? character.codePoint : U'\uFFFD');
        utf8.remove_prefix(character.length);
    }
    return text;
}

std::string Utf8Of(const std::wstring& text)
{
    std::string utf8;
    for (const wchar_t character : text) AppendUtf8(utf8, static_cast<char32_t>(character));
    return utf8;
}

val ShownList(const std::vector<std::string>& texts)
{
    val list = val::array();
    for (const std::string& text : texts) list.call<void>("push", Shown(text));
    return list;
}

constexpr const char* kTopicNames[] = {"mms", "cellular", "email", "gps", "send_to", "cellular_data", "file"};
constexpr const char* kActionNames[] = {"keeps", "sets", "clears"};

val SentencesToScript(const std::vector<ReviewSentence>& sentences)
{
    val list = val::array();
    for (const ReviewSentence& sentence : sentences) {
        val item = val::object();
        item.set("topic", std::string(kTopicNames[static_cast<int>(sentence.topic)]));
        item.set("action", std::string(kActionNames[static_cast<int>(sentence.action)]));
        item.set("text", Shown(sentence.text));
        list.call<void>("push", item);
    }
    val outcome = val::object();
    outcome.set("sentences", list);
    return outcome;
}

// What the camera will do with the image SAVE would write for the record.
val ReviewRecord(const val& record, int codePage, const std::string& language)
{
    return Guarded([&] {
        const ConfigImage image = BuildConfigImage(RecordFromScript(record));
        return SentencesToScript(ReviewSentences(image, ChosenCodePage(codePage), PageLanguage(language)));
    });
}

// What the camera will do with a loaded file's bytes.
val ReviewFile(const val& bytes, int codePage, const std::string& language)
{
    return Guarded([&] {
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        return SentencesToScript(ReviewSentences(data, ChosenCodePage(codePage), PageLanguage(language)));
    });
}

// The checks before saving, those that stop the camera first: each with its severity
// ("stops" or "unusual"), its section, the entry's key ("" for the section) and its words.
val ChecksBySeverityToScript(const val& record, const std::string& language)
{
    return Guarded([&] {
        val checks = val::array();
        for (const SavingCheck& check : ChecksBySeverity(RecordFromScript(record), PageLanguage(language))) {
            val item = val::object();
            item.set("severity", std::string(check.severity == CheckSeverity::StopsCamera ? "stops" : "unusual"));
            item.set("section", std::string(kSectionNames[SectionIndex(check.section)]));
            item.set("key", check.value == nullptr ? std::string() : QualifiedKey(FieldOf(*check.value)));
            item.set("message", Shown(check.text));
            checks.call<void>("push", item);
        }
        val outcome = val::object();
        outcome.set("checks", checks);
        return outcome;
    });
}

val CountriesToScript(const std::vector<Country>& countries)
{
    val list = val::array();
    for (const Country& country : countries) {
        val item = val::object();
        item.set("code", country.code);
        item.set("name", Shown(country.name));
        list.call<void>("push", item);
    }
    val outcome = val::object();
    outcome.set("countries", list);
    return outcome;
}

// The adopted presets' countries, sorted by name in the language.
val PresetCountries(const std::string& language)
{
    return Guarded([&] { return CountriesToScript(SortedCountries(PresetCountryCodes(), PageLanguage(language))); });
}

// The adopted presets' countries a typed query finds, best first.
val FindCountries(const std::wstring& query, const std::string& language)
{
    return Guarded([&] {
        return CountriesToScript(SearchCountries(PresetCountryCodes(), Utf8Of(query), PageLanguage(language)));
    });
}

val SectionList(const std::vector<Section>& sections)
{
    val list = val::array();
    for (const Section section : sections)
        list.call<void>("push", std::string(kSectionNames[SectionIndex(section)]));
    return list;
}

// The record with the preset at `index` (the table's order) replacing its carrier block:
// "filled" and "unknown" name sections, "emptied" the keys of entries it emptied, and
// "messages" says all of it in the page's language.
val ReplaceCarrier(const val& record, int index, const std::string& language)
{
    return Guarded([&] {
        const Language words = PageLanguage(language);
        val outcome = val::object();
        if (index < 0 || static_cast<std::size_t>(index) >= PresetRows().size()) {
            outcome.set("applied", false);
            outcome.set("messages", ShownList({Say(words, Word::CarrierUnknown)}));
            return outcome;
        }
        const PresetRow& preset = PresetRows()[index];
        SetupSettings settings = RecordFromScript(record);
        const CarrierBlockOutcome replaced = ReplaceCarrierBlock(preset, settings);
        outcome.set("applied", replaced.applied);
        if (replaced.applied) outcome.set("record", RecordToScript(settings));
        outcome.set("filled", SectionList(replaced.filled));
        outcome.set("unknown", SectionList(replaced.unknown));
        val emptied = val::array();
        for (const ConfigValue* value : replaced.emptied) emptied.call<void>("push", QualifiedKey(FieldOf(*value)));
        outcome.set("emptied", emptied);
        outcome.set("messages", ShownList(CarrierBlockWords(replaced, PresetText(preset.provider), words)));
        return outcome;
    });
}
}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_guide)
{
    emscripten::function("reviewRecord", &ReviewRecord);
    emscripten::function("reviewFile", &ReviewFile);
    emscripten::function("checksBySeverity", &ChecksBySeverityToScript);
    emscripten::function("presetCountries", &PresetCountries);
    emscripten::function("findCountries", &FindCountries);
    emscripten::function("replaceCarrier", &ReplaceCarrier);
}
