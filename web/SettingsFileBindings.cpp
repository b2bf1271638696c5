// The settings files part of the page, bound for the script: EXPORT SETTINGS writes the
// record as mmscfg's settings file, IMPORT SETTINGS reads one as `mmscfg make` reads it.
// The file's bytes cross one character each, as the record's texts do.
#include "PageRules.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"
#include "SettingsText.h"

#include <string>

namespace {

ScriptValue CheckSettingsSize(double sizeBytes) { return SizeVerdict(sizeBytes); }

// The stored bytes go out as they are; passwords only when the user asks for them.
ScriptValue ExportSettings(const ScriptValue& record, bool revealPasswords)
{
    ScriptValue outcome = ScriptValue::object();
    outcome.set("text", WriteSettingsText(RecordFromScript(record), revealPasswords));
    return outcome;
}

// Every problem is listed with line and key, in the page's language, and then the record stays as it was;
// otherwise the sections the file gives are switched on, the others off, and its values
// stored, the entries it does not give keeping theirs. "emptyPasswords" are the keys of
// the passwords the file leaves out that the record now holds empty.
ScriptValue ImportSettings(const ScriptValue& record, const std::string& text, const std::string& fileName,
                           const std::string& language)
{
    const SettingsReading reading = ReadSettingsText(text, fileName, std::nullopt, PageWording(language));
    ScriptValue outcome = ScriptValue::object();
    outcome.set("imported", reading.problems.empty());
    if (!reading.problems.empty()) {
        ScriptValue problems = ScriptValue::array();
        for (const std::string& problem : reading.problems) problems.push(problem);
        outcome.set("problems", problems);
        return outcome;
    }
    SetupSettings settings = RecordFromScript(record);
    for (const Section section : kSections) SectionSwitch(settings, section) = 0;
    ApplySettings(reading.document, settings);
    outcome.set("record", RecordToScript(settings));
    ScriptValue emptyPasswords = ScriptValue::array();
    for (const SettingsField* field : PasswordsLeftOut(reading.document))
        if ((settings.*field->value->text).empty()) emptyPasswords.push(QualifiedKey(*field));
    outcome.set("emptyPasswords", emptyPasswords);
    return outcome;
}

}  // namespace

const ScriptCallList kSettingsFilesCalls{
    {"checkSettingsSize", CalledWithArguments<&CheckSettingsSize>},
    {"exportSettings", CalledWithArguments<&ExportSettings>},
    {"importSettings", CalledWithArguments<&ImportSettings>}};
