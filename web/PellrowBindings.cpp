// The core's rules for the browser page, bound with embind. The page's form is written from
// the same tables at build time; the page asks these functions for every decision, and
// none keeps the form's state. A record crosses as ScriptBridge.h has it.
#include "ConfigImage.h"
#include "CoordinateCheck.h"
#include "FormMessages.h"
#include "PageWords.h"
#include "ScriptBridge.h"
#include "SettingsFields.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// The page stores what every system reads alike: the printable ASCII characters.
constexpr bool IsPrintableAscii(char32_t character) { return character >= 0x20 && character <= 0x7E; }

bool HoldsOnlyPrintableAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return IsPrintableAscii(static_cast<unsigned char>(byte)); });
}

// A file larger than this is not read at all: a configuration file is kImageSize bytes.
constexpr double kLargestLoadBytes = 1024 * 1024;

const char* const kPageSavedText =
    "File created: MMS.CFG is in your downloads. Copy it to the root folder of the camera's SD card.";
const char* const kPageLoadedText =
    "The form shows the file. Sections the file does not carry are switched off and keep their entries.";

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

// The form's start, as the page's markup shows it.
val StartRecord()
{
    return Guarded([] { return RecordToScript(PageStartSettings()); });
}

// Text about to go into an entry: `inserted` is what is typed or pasted, `lengthAfter`
// the entry's length once it is in. Over the limit it is refused without a word, as the
// desktop's entry refuses it, and "fitting" says how much of it the entry has room for
// (the desktop's entry takes that much of a paste); a character the entry does not take
// is named.
val CheckTyping(const std::string& key, const std::wstring& inserted, int lengthAfter)
{
    return Guarded([&] {
        const Field* field = FieldNamed(key);
        if (field == nullptr || field->settings.value->kind != ValueKind::Text) return Verdict(true, "");
        const std::string name = field->words.name;
        for (const wchar_t character : inserted) {
            if (!IsPrintableAscii(static_cast<char32_t>(character)))
                return Verdict(false, name + " takes only the printable ASCII characters: letters A-Z and a-z, "
                                             "digits, spaces and punctuation.");
            if (field->settings.digitsOnly && (character < L'0' || character > L'9'))
                return Verdict(false, name + " takes only the digits 0 to 9.");
        }
        const int limit = field->settings.value->formLimit;
        val verdict = Verdict(lengthAfter <= limit, "");
        const int lengthBefore = lengthAfter - static_cast<int>(inserted.size());
        verdict.set("fitting", std::max(0, std::min(static_cast<int>(inserted.size()), limit - lengthBefore)));
        return verdict;
    });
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

// Why SAVE cannot write a value unchanged, or "" when it can.
std::string SaveRefusal(const Field& field, const std::string& text)
{
    const std::string name = field.words.name;
    const int limit = field.settings.value->formLimit;
    if (text.size() > static_cast<std::size_t>(limit))
        return name + " holds at most " + std::to_string(limit) + " characters, and it has " +
               std::to_string(text.size()) + ". Shorten it, then press SAVE again.";
    if (!HoldsOnlyPrintableAscii(text))
        return name + " holds characters other than printable ASCII, which this page does not write. "
                      "Retype it, then press SAVE again.";
    return "";
}

// SAVE: the image of the record, or the first entry that stops it (every entry counts,
// switched on or not, as on the desktop).
val BuildImage(const val& record)
{
    return Guarded([&] {
        const SetupSettings settings = RecordFromScript(record);
        val outcome = val::object();
        for (const SettingsField& settingsField : kSettingsFields) {
            const ConfigValue& value = *settingsField.value;
            if (value.kind != ValueKind::Text) continue;
            const std::string refusal = SaveRefusal(*FieldNamed(QualifiedKey(settingsField)), settings.*value.text);
            if (refusal.empty()) continue;
            outcome.set("saved", false);
            outcome.set("key", QualifiedKey(settingsField));
            outcome.set("message", refusal);
            return outcome;
        }
        const ConfigImage image = BuildConfigImage(settings);
        outcome.set("saved", true);
        outcome.set("image", val::global("Uint8Array").new_(emscripten::typed_memory_view(image.size(), image.data())));
        outcome.set("message", std::string(kPageSavedText));
        return outcome;
    });
}

// What LOAD tells of an entry that shows bytes SAVE would not write, or "".
std::string ForeignNotice(const Field& field, const std::string& text)
{
    if (HoldsOnlyPrintableAscii(text)) return "";
    return field.words.name + std::string(" holds bytes other than printable ASCII, shown here as Western (1252) "
                                          "text. SAVE refuses it until you retype it.");
}

// The same for the page, while the user edits such an entry.
val ValueNotice(const std::string& key, const std::string& text)
{
    return Guarded([&] {
        const Field* field = FieldNamed(key);
        if (field == nullptr || field->settings.value->kind != ValueKind::Text) return Verdict(true, "");
        const std::string notice = ForeignNotice(*field, text);
        return Verdict(notice.empty(), notice);
    });
}

// The message for a file too large to read, or "" when it may be read.
val CheckLoadSize(double sizeBytes)
{
    return Guarded([&] {
        if (sizeBytes <= kLargestLoadBytes) return Verdict(true, "");
        return Verdict(false, "This file is not read: it is larger than 1 MiB, and MMS.CFG is " +
                                  std::to_string(kImageSize) + " bytes.");
    });
}

// LOAD: the file's bytes read into the record. The sections the file does not carry are
// switched off and keep their values; entries that now hold bytes the page would not
// store are listed with what to tell the user.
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
        val foreign = val::array();
        for (const SettingsField& settingsField : kSettingsFields) {
            const ConfigValue& value = *settingsField.value;
            if (value.kind != ValueKind::Text) continue;
            const std::string notice = ForeignNotice(*FieldNamed(QualifiedKey(settingsField)), settings.*value.text);
            if (notice.empty()) continue;
            val entry = val::object();
            entry.set("key", QualifiedKey(settingsField));
            entry.set("message", notice);
            foreign.call<void>("push", entry);
        }
        outcome.set("foreign", foreign);
        outcome.set("message", std::string(kPageLoadedText));
        return outcome;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_core)
{
    emscripten::function("startRecord", &StartRecord);
    emscripten::function("checkTyping", &CheckTyping);
    emscripten::function("checkCoordinate", &CheckCoordinate);
    emscripten::function("buildImage", &BuildImage);
    emscripten::function("checkLoadSize", &CheckLoadSize);
    emscripten::function("decodeImage", &DecodeImage);
    emscripten::function("valueNotice", &ValueNotice);
}
