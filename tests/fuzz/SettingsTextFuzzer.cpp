// The settings file of mmscfg under libFuzzer. Any bytes are read three ways: as a
// settings file, as one value after "key = " (as bytes and in each code page), and as
// MMS.CFG whose record is exported
// (with and without its passwords) and read back. What the writer writes the reader must
// take back unchanged; a value the form refuses may only come back as its own problem,
// on its own line.
#include "ConfigImage.h"
#include "SettingsText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {
const std::string kFileName = "x";

void Require(bool holds)
{
    if (!holds) __builtin_trap();
}

// Only 0 and 1 select a button; any other index means neither, and reads back as "none".
bool SameChoice(int first, int second)
{
    const bool firstSelects = first == 0 || first == 1;
    const bool secondSelects = second == 0 || second == 1;
    return firstSelects || secondSelects ? first == second : true;
}

// "x:LINE: message" taken apart; the line is 0 when the problem is not of that form.
struct Place {
    std::size_t line = 0;
    std::string message;
};

Place PlaceOf(const std::string& problem)
{
    const std::string prefix = kFileName + ":";
    const std::size_t colon = problem.find(": ", prefix.size());
    if (problem.rfind(prefix, 0) != 0 || colon == std::string::npos || colon == prefix.size()) return {};
    std::size_t line = 0;
    for (std::size_t index = prefix.size(); index < colon; ++index) {
        const char digit = problem[index];
        if (digit < '0' || digit > '9' || line > 1'000'000'000) return {};
        line = line * 10 + static_cast<std::size_t>(digit - '0');
    }
    return {line, problem.substr(colon + 2)};
}

std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// Writes the record with its passwords and reads it back into an empty record. Every
// section and every value the writer wrote must come back, except a text the form
// refuses, which must stay out and be reported once, in order, at the line of its key.
void CheckExportReadsBack(const SetupSettings& settings)
{
    const std::string text = WriteSettingsText(settings, true);
    const SettingsReading reading = ReadSettingsText(text, kFileName);
    SetupSettings readBack;
    ApplySettings(reading.document, readBack);
    const std::vector<std::string_view> lines = LinesOf(text);

    for (const Section section : kSections) Require(IsSectionOn(readBack, section) == IsSectionOn(settings, section));
    std::size_t problemCount = 0;
    for (const SettingsField& field : kSettingsFields) {
        const ConfigValue& value = *field.value;
        if (value.inSection && !IsSectionOn(settings, value.section)) continue;
        if (value.kind == ValueKind::Choice) {
            Require(SameChoice(readBack.*value.choice, settings.*value.choice));
            continue;
        }
        const std::string& written = settings.*value.text;
        const std::optional<std::string> refusal = TextProblem(field, written);
        if (!refusal) {
            Require(readBack.*value.text == written);
            continue;
        }
        Require((readBack.*value.text).empty());
        Require(problemCount < reading.problems.size());
        const Place place = PlaceOf(reading.problems[problemCount++]);
        Require(place.message == QualifiedKey(field) + ": " + *refusal);
        Require(place.line >= 1 && place.line <= lines.size());
        Require(lines[place.line - 1].starts_with(std::string(field.key) + " = "));
    }
    Require(problemCount == reading.problems.size());
}

// Without its passwords the export must read back as the record without them: a hidden
// password's comment line changes nothing else.
void CheckHiddenExport(const SetupSettings& settings)
{
    SetupSettings withoutPasswords = settings;
    for (const SettingsField& field : kSettingsFields)
        if (field.secret) (withoutPasswords.*field.value->text).clear();
    const SettingsReading hidden = ReadSettingsText(WriteSettingsText(settings, false), kFileName);
    const SettingsReading cleared = ReadSettingsText(WriteSettingsText(withoutPasswords, true), kFileName);
    SetupSettings fromHidden;
    SetupSettings fromCleared;
    ApplySettings(hidden.document, fromHidden);
    ApplySettings(cleared.document, fromCleared);
    Require(fromHidden == fromCleared && hidden.problems.size() == cleared.problems.size());
}

// Any bytes as a settings file: every problem names this file and a line of it, and
// whatever the reader took must survive being exported and read again.
void CheckAnyText(std::string_view text)
{
    const SettingsReading reading = ReadSettingsText(text, kFileName);
    const std::size_t lineCount = LinesOf(WithoutByteOrderMark(text)).size();
    for (const std::string& problem : reading.problems) {
        const Place place = PlaceOf(problem);
        Require(place.line >= 1 && place.line <= lineCount);
    }
    SetupSettings settings;
    ApplySettings(reading.document, settings);
    CheckExportReadsBack(settings);
    CheckHiddenExport(settings);
}

// Any bytes as the one value of a key, written as they are or decoded from a code page:
// read back byte for byte, or refused with the form's own reason for those bytes.
void CheckAnyValue(std::string_view bytes, std::optional<CodePage> codePage)
{
    const SettingsField& field = FieldOf(values::Email1);
    const SettingsReading reading = ReadSettingsText(
        "[send_to]\n" + std::string(field.key) + " = " + SettingsValueText(bytes, codePage) + "\n", kFileName, codePage);
    if (const std::optional<std::string> refusal = TextProblem(field, bytes)) {
        Require(reading.problems.size() == 1 && reading.document.values.empty());
        const Place place = PlaceOf(reading.problems.front());
        Require(place.line == 2 && place.message == QualifiedKey(field) + ": " + *refusal);
        return;
    }
    Require(reading.problems.empty() && reading.document.values.size() == 1);
    Require(reading.document.values.front().field == &field && reading.document.values.front().text == bytes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAnyText(text);
    for (const std::optional<CodePage> codePage :
         {std::optional<CodePage>(), std::optional(CodePage::Western), std::optional(CodePage::ChineseSimplified)})
        CheckAnyValue(text, codePage);
    SetupSettings decoded;
    if (DecodeConfigImage(std::span<const std::uint8_t>(data, size), decoded).isConfigFile) {
        CheckExportReadsBack(decoded);
        CheckHiddenExport(decoded);
    }
    return 0;
}
