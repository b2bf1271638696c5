// The camera view part of the page, bound for the script: what the camera reads from a file,
// as mmscfg's `show` tells it, for the bytes SAVE would write or for a loaded file. Texts
// cross as the stored bytes; the page shows them in the chosen code page.
#include "ConfigImage.h"
#include "Examination.h"
#include "PageRules.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"
#include "SettingsRules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// The size, the flags, each section on or off and each entry's value, a password left out
// unless `reveal`: `text` the stored bytes, `shown` a switch's word, `hidden` a password
// left out, `written` false for an entry the file does not hold, `unread` for one the
// camera does not read (its section is off), `empty` for the file that changes nothing.
// The page words all of it in its own language; the warnings come in the page's words.
ScriptValue ExaminationToScript(std::span<const std::uint8_t> bytes, std::size_t fileSize, bool reveal, Wording wording)
{
    const Examination examination = ExamineConfigImage(bytes, fileSize, wording);
    ScriptValue view = ScriptValue::object();
    view.set("isConfigFile", examination.isConfigFile);
    if (!examination.isConfigFile) return view;
    view.set("size", static_cast<double>(examination.fileSize));
    view.set("flags", HexByte(examination.flags));
    view.set("empty", examination.isEmptyConfiguration);
    ScriptValue sections = ScriptValue::array();
    for (int index = 0; index < kSectionCount; ++index) {
        ScriptValue section = ScriptValue::object();
        section.set("name", std::string(kSectionNames[index]));
        section.set("state", std::string(examination.sectionsOn[index] ? "on" : "off"));
        section.set("entries", ScriptValue::array());
        sections.push(section);
    }
    ScriptValue outside = ScriptValue::array();
    for (const EntryReport& report : examination.entries) {
        const SettingsField& settingsField = *report.field;
        const ConfigValue& value = *settingsField.value;
        ScriptValue entry = ScriptValue::object();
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
            sections[SectionIndex(value.section)]["entries"].push(entry);
        else
            outside.push(entry);
    }
    view.set("sections", sections);
    view.set("outside", outside);
    ScriptValue warnings = ScriptValue::array();
    for (const std::string& warning : examination.warnings) warnings.push(warning);
    view.set("warnings", warnings);
    return view;
}

// The view of the bytes SAVE would write for the record, or the key of the entry that
// stops SAVE.
ScriptValue CameraView(const ScriptValue& record, bool reveal, const std::string& language)
{
    const SetupSettings settings = RecordFromScript(record);
    if (const std::optional<std::string> stop = FirstSaveStop(settings)) {
        ScriptValue view = ScriptValue::object();
        view.set("isConfigFile", false);
        view.set("key", *stop);
        return view;
    }
    const ConfigImage image = BuildConfigImage(settings);
    return ExaminationToScript(image, image.size(), reveal, PageWording(language));
}

ScriptValue ExamineFile(const ScriptValue& bytes, bool reveal, const std::string& language)
{
    const std::vector<std::uint8_t> data = bytes.byteList();
    return ExaminationToScript(data, data.size(), reveal, PageWording(language));
}

}  // namespace

const ScriptCallList kCameraViewCalls{
    {"cameraView", CalledWithArguments<&CameraView>},
    {"examineFile", CalledWithArguments<&ExamineFile>}};
