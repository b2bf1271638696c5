// The guided set-up's rules for the browser page, bound for the script: the review of the image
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
#include "ScriptCalls.h"

#include <cstdint>
#include <string>
#include <vector>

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

ScriptValue ShownList(const std::vector<std::string>& texts)
{
    ScriptValue list = ScriptValue::array();
    for (const std::string& text : texts) list.push(Shown(text));
    return list;
}

constexpr const char* kTopicNames[] = {"mms", "cellular", "email", "gps", "send_to", "cellular_data", "file"};
constexpr const char* kActionNames[] = {"keeps", "sets", "clears"};

ScriptValue SentencesToScript(const std::vector<ReviewSentence>& sentences)
{
    ScriptValue list = ScriptValue::array();
    for (const ReviewSentence& sentence : sentences) {
        ScriptValue item = ScriptValue::object();
        item.set("topic", std::string(kTopicNames[static_cast<int>(sentence.topic)]));
        item.set("action", std::string(kActionNames[static_cast<int>(sentence.action)]));
        item.set("text", Shown(sentence.text));
        list.push(item);
    }
    ScriptValue outcome = ScriptValue::object();
    outcome.set("sentences", list);
    return outcome;
}

// What the camera will do with the image SAVE would write for the record.
ScriptValue ReviewRecord(const ScriptValue& record, int codePage, const std::string& language)
{
    const ConfigImage image = BuildConfigImage(RecordFromScript(record));
    return SentencesToScript(ReviewSentences(image, ChosenCodePage(codePage), PageLanguage(language)));
}

// What the camera will do with a loaded file's bytes.
ScriptValue ReviewFile(const ScriptValue& bytes, int codePage, const std::string& language)
{
    const std::vector<std::uint8_t> data = bytes.byteList();
    return SentencesToScript(ReviewSentences(data, ChosenCodePage(codePage), PageLanguage(language)));
}

// The checks before saving, those that stop the camera first: each with its severity
// ("stops" or "unusual"), its section, the entry's key ("" for the section) and its words.
ScriptValue ChecksBySeverityToScript(const ScriptValue& record, const std::string& language)
{
    ScriptValue checks = ScriptValue::array();
    for (const SavingCheck& check : ChecksBySeverity(RecordFromScript(record), PageLanguage(language))) {
        ScriptValue item = ScriptValue::object();
        item.set("severity", std::string(check.severity == CheckSeverity::StopsCamera ? "stops" : "unusual"));
        item.set("section", std::string(kSectionNames[SectionIndex(check.section)]));
        item.set("key", check.value == nullptr ? std::string() : QualifiedKey(FieldOf(*check.value)));
        item.set("message", Shown(check.text));
        checks.push(item);
    }
    ScriptValue outcome = ScriptValue::object();
    outcome.set("checks", checks);
    return outcome;
}

ScriptValue CountriesToScript(const std::vector<Country>& countries)
{
    ScriptValue list = ScriptValue::array();
    for (const Country& country : countries) {
        ScriptValue item = ScriptValue::object();
        item.set("code", country.code);
        item.set("name", Shown(country.name));
        list.push(item);
    }
    ScriptValue outcome = ScriptValue::object();
    outcome.set("countries", list);
    return outcome;
}

// The adopted presets' countries, sorted by name in the language.
ScriptValue PresetCountries(const std::string& language)
{
    return CountriesToScript(SortedCountries(PresetCountryCodes(), PageLanguage(language)));
}

// The adopted presets' countries a typed query finds, best first.
ScriptValue FindCountries(const std::wstring& query, const std::string& language)
{
    return CountriesToScript(SearchCountries(PresetCountryCodes(), Utf8Of(query), PageLanguage(language)));
}

ScriptValue SectionList(const std::vector<Section>& sections)
{
    ScriptValue list = ScriptValue::array();
    for (const Section section : sections)
        list.push(std::string(kSectionNames[SectionIndex(section)]));
    return list;
}

// The record with the preset at `index` (the table's order) replacing its carrier block:
// "filled" and "unknown" name sections, "emptied" the keys of entries it emptied, and
// "messages" says all of it in the page's language.
ScriptValue ReplaceCarrier(const ScriptValue& record, int index, const std::string& language)
{
    const Language words = PageLanguage(language);
    ScriptValue outcome = ScriptValue::object();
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
    ScriptValue emptied = ScriptValue::array();
    for (const ConfigValue* value : replaced.emptied) emptied.push(QualifiedKey(FieldOf(*value)));
    outcome.set("emptied", emptied);
    outcome.set("messages", ShownList(CarrierBlockWords(replaced, PresetText(preset.provider), words)));
    return outcome;
}
}  // namespace

const ScriptCallList kGuideCalls{
    {"reviewRecord", CalledWithArguments<&ReviewRecord>},
    {"reviewFile", CalledWithArguments<&ReviewFile>},
    {"checksBySeverity", CalledWithArguments<&ChecksBySeverityToScript>},
    {"presetCountries", CalledWithArguments<&PresetCountries>},
    {"findCountries", CalledWithArguments<&FindCountries>},
    {"replaceCarrier", CalledWithArguments<&ReplaceCarrier>}};
