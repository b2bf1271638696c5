// The camera view part of the page, bound with embind: what the camera reads from a file,
// as mmscfg's `show` tells it, for the bytes SAVE would write or for a loaded file. Texts
// cross as the stored bytes; the page shows them in the chosen code page.
#include "ConfigImage.h"
#include "Examination.h"
#include "PageRules.h"
#include "ScriptBridge.h"
#include "SettingsRules.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// The size, the flags, each section on or off and each entry's value, a password left out
// unless `reveal`: `text` the stored bytes, `shown` a switch's word, `hidden` a password
// left out, `written` false for an entry the file does not hold, `unread` for one the
// camera does not read (its section is off), `empty` for the file that changes nothing.
// The page words all of it in its own language; the warnings come in the page's words.
val ExaminationToScript(std::span<const std::uint8_t> bytes, std::size_t fileSize, bool reveal, Wording wording)
{
    const Examination examination = ExamineConfigImage(bytes, fileSize, wording);
    val view = val::object();
    view.set("isConfigFile", examination.isConfigFile);
    if (!examination.isConfigFile) return view;
    view.set("size", static_cast<double>(examination.fileSize));
    view.set("flags", HexByte(examination.flags));
    view.set("empty", examination.isEmptyConfiguration);
    val sections = val::array();
    for (int index = 0; index < kSectionCount; ++index) {
        val section = val::object();
        section.set("name", std::string(kSectionNames[index]));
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
        entry.set("written", report.written);
        if (report.written && value.kind == ValueKind::Choice)
            entry.set("shown", ChoiceWord(settingsField, report.choice));
        else if (report.written && HidesValue(settingsField, report.text, reveal))
            entry.set("hidden", true);
        else if (report.written)
            entry.set("text", report.text);
        entry.set("unread", report.written && !report.used);
        if (value.inSection)
            sections[SectionIndex(value.section)]["entries"].call<void>("push", entry);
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

// The view of the bytes SAVE would write for the record, or the key of the entry that
// stops SAVE.
val CameraView(const val& record, bool reveal, const std::string& language)
{
    return Guarded([&] {
        const SetupSettings settings = RecordFromScript(record);
        if (const std::optional<std::string> stop = FirstSaveStop(settings)) {
            val view = val::object();
            view.set("isConfigFile", false);
            view.set("key", *stop);
            return view;
        }
        const ConfigImage image = BuildConfigImage(settings);
        return ExaminationToScript(image, image.size(), reveal, PageWording(language));
    });
}

val ExamineFile(const val& bytes, bool reveal, const std::string& language)
{
    return Guarded([&] {
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        return ExaminationToScript(data, data.size(), reveal, PageWording(language));
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_camera_view)
{
    emscripten::function("cameraView", &CameraView);
    emscripten::function("examineFile", &ExamineFile);
}
