// The core's rules for the browser page, bound with embind. The page's form is written from
// the same tables at build time; the page asks these functions for every decision, and
// none keeps the form's state. A record crosses as ScriptBridge.h has it.
#include "ConfigImage.h"
#include "CodePage.h"
#include "CoordinateCheck.h"
#include "Examination.h"
#include "FormMessages.h"
#include "PagePairSteps.h"
#include "PageWords.h"
#include "ScriptBridge.h"
#include "SettingsFields.h"
#include "SettingsRules.h"
#include "SettingsText.h"
#include "ValueWarnings.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// A control character is never typed into an entry, whatever the code page holds.
constexpr bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

// A file larger than this is not read at all: a configuration file is kImageSize bytes,
// and a settings file a few hundred.
constexpr double kLargestLoadBytes = 1024 * 1024;

const char* const kPageSavedText =
    "File created: MMS.CFG is in your downloads. Copy it to the root folder of the camera's SD card.";
const char* const kPageLoadedText =
    "The form shows the file. Sections the file does not carry are switched off and keep their entries.";
const char* const kPageImportedText =
    "The form shows the settings file. Sections it does not give are switched off and keep their entries.";
const char* const kPageNotImportedText = "The settings file was not imported, and the form is as it was:";
const char* const kPageExportedText =
    "Exported: settings.txt is in your downloads. mmscfg make reads it, and IMPORT SETTINGS reads it back.";
const char* const kPageExportedWithoutPasswordsText =
    "Exported: settings.txt is in your downloads, without passwords (tick \"with passwords\" to include them). "
    "mmscfg make reads it, and IMPORT SETTINGS reads it back.";

struct Field {
    const SettingsField& settings;
    const EntryWords& words;
};

std::vector<Field> Fields()
{
    std::vector<Field> fields;
    for (std::size_t index = 0; index < kSettingsFields.size(); ++index)
        fields.push_back({kSettingsFields[index], kEntryWords[index]});
    return fields;
}

const Field* FieldNamed(const std::string& key)
{
    static const std::vector<Field> fields = Fields();
    for (const Field& field : fields)
        if (QualifiedKey(field.settings) == key) return &field;
    return nullptr;
}

val Verdict(bool accepted, const std::string& message)
{
    val verdict = val::object();
    verdict.set("accepted", accepted);
    verdict.set("message", message);
    return verdict;
}

// Why the entry does not take `character`, or "" when it does: the digit-only entries take
// digits, the others any printable character the code page holds.
std::string CharacterRefusal(const Field& field, CodePage page, char32_t character)
{
    const std::string name = field.words.name;
    if (field.settings.digitsOnly)
        return character >= U'0' && character <= U'9' ? "" : name + " takes only the digits 0 to 9.";
    if (!IsControl(character) && !EncodeCodePageCharacter(page, character).empty()) return "";
    return name + " takes only characters that " + CodePageName(page) + " can store, and the character U+" +
           HexDigits(static_cast<unsigned>(character), 4) + " is not one of them.";
}

// How many bytes a text takes in the code page; a character it does not hold counts one.
std::size_t StoredLength(CodePage page, const std::wstring& text)
{
    std::size_t length = 0;
    for (const wchar_t character : text)
        length += std::max<std::size_t>(1, EncodeCodePageCharacter(page, static_cast<char32_t>(character)).size());
    return length;
}

// Text about to go into an entry: `inserted`, typed or pasted between `before` and `after`
// (the entry's text on either side of what it replaces). Past the limit, counted in bytes of
// the code page, it is refused without a word, as the desktop's entry refuses it, and
// "fitting" says how much of it the entry has room for (the desktop's entry takes that much
// of a paste); a character the entry does not take is named.
val CheckTyping(const std::string& key, const std::wstring& before, const std::wstring& inserted,
                const std::wstring& after, int codePage)
{
    return Guarded([&] {
        const Field* field = FieldNamed(key);
        if (field == nullptr || field->settings.value->kind != ValueKind::Text) return Verdict(true, "");
        const CodePage page = PageCodePage(codePage);
        for (const wchar_t character : inserted) {
            const std::string refusal = CharacterRefusal(*field, page, static_cast<char32_t>(character));
            if (!refusal.empty()) return Verdict(false, refusal);
        }
        const std::size_t limit = field->settings.value->formLimit;
        std::size_t length = StoredLength(page, before) + StoredLength(page, after);
        int fitting = 0;
        for (const wchar_t character : inserted) {
            length += EncodeCodePageCharacter(page, static_cast<char32_t>(character)).size();
            if (length > limit) break;
            ++fitting;
        }
        val verdict = Verdict(fitting == static_cast<int>(inserted.size()), "");
        verdict.set("fitting", fitting);
        return verdict;
    });
}

// An entry's whole text after a change: its bytes in the code page, or why the entry does
// not take it. The limit is the typing's; a longer value (from a file) may still be shortened.
val AcceptText(const std::string& key, const std::wstring& text, int codePage)
{
    return Guarded([&] {
        const Field* field = FieldNamed(key);
        const CodePage page = PageCodePage(codePage);
        std::string bytes;
        for (const wchar_t character : text) {
            const std::string refusal =
                field == nullptr ? "" : CharacterRefusal(*field, page, static_cast<char32_t>(character));
            if (!refusal.empty()) return Verdict(false, refusal);
            bytes += EncodeCodePageCharacter(page, static_cast<char32_t>(character));
        }
        val verdict = Verdict(true, "");
        verdict.set("bytes", bytes);
        return verdict;
    });
}

// Stored bytes as the code page shows them; bytes it does not define each show as U+FFFD.
std::wstring ShownCharacters(CodePage page, std::string_view bytes)
{
    std::wstring text;
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(page, bytes);
        text += character.defined ? static_cast<wchar_t>(character.codePoint) : L'\uFFFD';
        bytes.remove_prefix(character.length);
    }
    return text;
}

val ShownText(const std::string& bytes, int codePage)
{
    return Guarded([&] {
        val shown = val::object();
        shown.set("text", ShownCharacters(PageCodePage(codePage), bytes));
        return shown;
    });
}

// Whether stored bytes are what typing in the code page could store: every byte a
// character of it, none a control character.
bool TypableIn(CodePage page, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(page, bytes);
        if (!character.defined || IsControl(character.codePoint)) return false;
        bytes.remove_prefix(character.length);
    }
    return true;
}

// The check every change of a coordinate entry runs; other entries pass.
val CheckCoordinate(const std::string& key, const std::string& text)
{
    return Guarded([&] {
        const Field* field = FieldNamed(key);
        for (const CoordinateRule& rule : kCoordinateRules) {
            if (field == nullptr || rule.value != field->settings.value) continue;
            const CoordinateVerdict verdict = CheckCoordinateText(rule.field, text);
            return Verdict(verdict.accepted, verdict.accepted ? "" : verdict.refusal);
        }
        return Verdict(true, "");
    });
}

// Why SAVE cannot write a value, or "" when it can: only a value longer than its entry
// (from a file) is refused. Bytes the code page does not define are written as they are.
std::string SaveRefusal(const Field& field, const std::string& text)
{
    const int limit = field.settings.value->formLimit;
    if (text.size() <= static_cast<std::size_t>(limit)) return "";
    return std::string(field.words.name) + " holds at most " + std::to_string(limit) + " bytes, and it has " +
           std::to_string(text.size()) + ". Shorten it, then press SAVE again.";
}

// The first entry that stops SAVE, with why, or nothing: every entry counts, switched on
// or not, as on the desktop.
struct SaveStop {
    std::string key;
    std::string refusal;
};

std::optional<SaveStop> FirstSaveStop(const SetupSettings& settings)
{
    for (const SettingsField& settingsField : kSettingsFields) {
        const ConfigValue& value = *settingsField.value;
        if (value.kind != ValueKind::Text) continue;
        std::string refusal = SaveRefusal(*FieldNamed(QualifiedKey(settingsField)), settings.*value.text);
        if (!refusal.empty()) return SaveStop{QualifiedKey(settingsField), std::move(refusal)};
    }
    return std::nullopt;
}

// SAVE: the image of the record, or the first entry that stops it.
val BuildImage(const val& record)
{
    return Guarded([&] {
        const SetupSettings settings = RecordFromScript(record);
        val outcome = val::object();
        if (const std::optional<SaveStop> stop = FirstSaveStop(settings)) {
            outcome.set("saved", false);
            outcome.set("key", stop->key);
            outcome.set("message", stop->refusal);
            return outcome;
        }
        const ConfigImage image = BuildConfigImage(settings);
        outcome.set("saved", true);
        outcome.set("image", val::global("Uint8Array").new_(emscripten::typed_memory_view(image.size(), image.data())));
        outcome.set("message", std::string(kPageSavedText));
        return outcome;
    });
}

// What LOAD tells of an entry whose bytes typing could not store in the code page, or "".
std::string ForeignNotice(const Field& field, CodePage page, const std::string& text)
{
    if (TypableIn(page, text)) return "";
    return std::string(field.words.name) + " holds bytes that " + CodePageName(page) +
           " does not show as typed text (each shown as a replacement character). SAVE writes them as they are; "
           "to change the entry, clear it and retype it.";
}

// The same for the page, while the user edits such an entry or chooses another code page.
val ValueNotice(const std::string& key, const std::string& text, int codePage)
{
    return Guarded([&] {
        const Field* field = FieldNamed(key);
        if (field == nullptr || field->settings.value->kind != ValueKind::Text) return Verdict(true, "");
        const std::string notice = ForeignNotice(*field, PageCodePage(codePage), text);
        return Verdict(notice.empty(), notice);
    });
}

// The message for a file too large to read, or "" when it may be read.
val SizeVerdict(double sizeBytes, const std::string& refusal)
{
    return Guarded([&] { return sizeBytes <= kLargestLoadBytes ? Verdict(true, "") : Verdict(false, refusal); });
}

val CheckLoadSize(double sizeBytes)
{
    return SizeVerdict(sizeBytes, "This file is not read: it is larger than 1 MiB, and MMS.CFG is " +
                                      std::to_string(kImageSize) + " bytes.");
}

val CheckSettingsSize(double sizeBytes)
{
    return SizeVerdict(sizeBytes, "This file is not read: it is larger than 1 MiB, and a settings file is a few "
                                  "hundred bytes.");
}

// LOAD: the file's bytes read into the record. The sections the file does not carry are
// switched off and keep their values.
val DecodeImage(const val& record, const val& bytes)
{
    return Guarded([&] {
        SetupSettings settings = RecordFromScript(record);
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        const DecodeOutcome decoded = DecodeConfigImage(std::span<const std::uint8_t>(data), settings);
        val outcome = val::object();
        outcome.set("isConfigFile", decoded.isConfigFile);
        if (!decoded.isConfigFile) {
            outcome.set("message", std::string(kWrongFileText));
            return outcome;
        }
        outcome.set("record", RecordToScript(settings));
        outcome.set("message", std::string(kPageLoadedText));
        return outcome;
    });
}

// The checks before saving over the record as it stands: each warning with the entry it
// is about (or its section's name when it is about the section), in words that name the
// entry as the form labels it. They never stop SAVE.
val ChecksBeforeSaving(const val& record)
{
    return Guarded([&] {
        val warnings = val::array();
        for (const ValueWarning& warning : WarningsBeforeSaving(RecordFromScript(record))) {
            const int section = static_cast<int>(warning.section);
            val item = val::object();
            item.set("section", std::string(kSectionNames[section]));
            if (warning.value != nullptr) {
                const Field& field = *FieldNamed(QualifiedKey(FieldOf(*warning.value)));
                item.set("key", QualifiedKey(field.settings));
                item.set("message", std::string(field.words.name) + " " + warning.message);
            } else {
                item.set("message", std::string(kSectionTitles[section]) + ": " + warning.message);
            }
            warnings.call<void>("push", item);
        }
        val outcome = val::object();
        outcome.set("warnings", warnings);
        return outcome;
    });
}

// What the camera reads from a file, as mmscfg's `show` tells it: the size, the flags,
// each section on or off and each entry's value, a password left out unless `reveal`.
// Texts are the stored bytes; `shown` is the text for an entry that has no such value.
val ExaminationToScript(std::span<const std::uint8_t> bytes, std::size_t fileSize, bool reveal)
{
    const Examination examination = ExamineConfigImage(bytes, fileSize);
    val view = val::object();
    view.set("isConfigFile", examination.isConfigFile);
    if (!examination.isConfigFile) {
        view.set("message", std::string(kWrongFileText));
        return view;
    }
    view.set("size", static_cast<double>(examination.fileSize));
    view.set("flags", HexByte(examination.flags));
    if (examination.isEmptyConfiguration)
        view.set("note", std::string("The empty configuration: the camera changes nothing."));
    val sections = val::array();
    for (int index = 0; index < kSectionCount; ++index) {
        val section = val::object();
        section.set("name", std::string(kSectionNames[index]));
        section.set("title", std::string(kSectionTitles[index]));
        section.set("state", std::string(examination.sectionsOn[index] ? "on" : "off"));
        section.set("entries", val::array());
        sections.call<void>("push", section);
    }
    val outside = val::array();
    for (const EntryReport& report : examination.entries) {
        const SettingsField& settingsField = *report.field;
        const ConfigValue& value = *settingsField.value;
        val entry = val::object();
        entry.set("key", QualifiedKey(settingsField));
        entry.set("name", std::string(FieldNamed(QualifiedKey(settingsField))->words.name));
        if (!report.written)
            entry.set("shown", std::string("never written"));
        else if (value.kind == ValueKind::Choice)
            entry.set("shown", ChoiceWord(settingsField, report.choice));
        else if (settingsField.secret && !reveal && !report.text.empty())
            entry.set("shown", std::string("(hidden; Show passwords shows it)"));
        else
            entry.set("text", report.text);
        if (report.written && !report.used) entry.set("note", std::string("not read: its section is off"));
        if (value.inSection)
            sections[static_cast<int>(value.section)]["entries"].call<void>("push", entry);
        else
            outside.call<void>("push", entry);
    }
    view.set("sections", sections);
    view.set("outside", outside);
    val warnings = val::array();
    for (const std::string& warning : examination.warnings) warnings.call<void>("push", warning);
    view.set("warnings", warnings);
    return view;
}

// The camera's view of the bytes SAVE would write for the record, or why SAVE would
// write none.
val CameraView(const val& record, bool reveal)
{
    return Guarded([&] {
        const SetupSettings settings = RecordFromScript(record);
        if (const std::optional<SaveStop> stop = FirstSaveStop(settings)) {
            val view = val::object();
            view.set("isConfigFile", false);
            view.set("message", stop->refusal);
            return view;
        }
        const ConfigImage image = BuildConfigImage(settings);
        return ExaminationToScript(image, image.size(), reveal);
    });
}

// The camera's view of a loaded file's bytes.
val ExamineFile(const val& bytes, bool reveal)
{
    return Guarded([&] {
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        return ExaminationToScript(data, data.size(), reveal);
    });
}

// EXPORT SETTINGS: the record as mmscfg's settings file, the stored bytes as they are;
// passwords only when the user asks for them.
val ExportSettings(const val& record, bool revealPasswords)
{
    return Guarded([&] {
        val outcome = val::object();
        outcome.set("text", WriteSettingsText(RecordFromScript(record), revealPasswords));
        outcome.set("message", std::string(revealPasswords ? kPageExportedText : kPageExportedWithoutPasswordsText));
        return outcome;
    });
}

// IMPORT SETTINGS: a settings file (its bytes, one character each) read as `mmscfg make`
// reads it. Every problem is listed with line and key, and then the record stays as it
// was; otherwise the sections it gives are switched on, the others off, and its values
// stored, the entries it does not give keeping theirs.
val ImportSettings(const val& record, const std::string& text, const std::string& fileName)
{
    return Guarded([&] {
        const SettingsReading reading = ReadSettingsText(text, fileName);
        val outcome = val::object();
        outcome.set("imported", reading.problems.empty());
        if (!reading.problems.empty()) {
            val problems = val::array();
            for (const std::string& problem : reading.problems) problems.call<void>("push", problem);
            outcome.set("problems", problems);
            outcome.set("message", std::string(kPageNotImportedText));
            return outcome;
        }
        SetupSettings settings = RecordFromScript(record);
        for (int index = 0; index < kSectionCount; ++index) SectionSwitch(settings, static_cast<Section>(index)) = 0;
        ApplySettings(reading.document, settings);
        outcome.set("record", RecordToScript(settings));
        outcome.set("message", std::string(kPageImportedText));
        return outcome;
    });
}

// The 936 pairs' steps the page carries, once it has read them.
val AdoptPairSteps(const val& bytes)
{
    return Guarded([&] {
        const bool adopted = AdoptPairSteps936(emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes));
        return Verdict(adopted, adopted ? "" : "The page's table of Chinese Simplified (936) is damaged.");
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_core)
{
    emscripten::function("checkTyping", &CheckTyping);
    emscripten::function("checkCoordinate", &CheckCoordinate);
    emscripten::function("buildImage", &BuildImage);
    emscripten::function("checkLoadSize", &CheckLoadSize);
    emscripten::function("decodeImage", &DecodeImage);
    emscripten::function("valueNotice", &ValueNotice);
    emscripten::function("acceptText", &AcceptText);
    emscripten::function("shownText", &ShownText);
    emscripten::function("adoptPairSteps936", &AdoptPairSteps);
    emscripten::function("checksBeforeSaving", &ChecksBeforeSaving);
    emscripten::function("cameraView", &CameraView);
    emscripten::function("examineFile", &ExamineFile);
    emscripten::function("checkSettingsSize", &CheckSettingsSize);
    emscripten::function("exportSettings", &ExportSettings);
    emscripten::function("importSettings", &ImportSettings);
}
