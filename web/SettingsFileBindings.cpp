// The settings files part of the page, bound with embind: EXPORT SETTINGS writes the
// record as mmscfg's settings file, IMPORT SETTINGS reads one as `mmscfg make` reads it.
// The file's bytes cross one character each, as the record's texts do.
#include "PageRules.h"
#include "ScriptBridge.h"
#include "SettingsText.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

val CheckSettingsSize(double sizeBytes) { return SizeVerdict(sizeBytes); }

// The stored bytes go out as they are; passwords only when the user asks for them.
val ExportSettings(const val& record, bool revealPasswords)
{
    return Guarded([&] {
        val outcome = val::object();
        outcome.set("text", WriteSettingsText(RecordFromScript(record), revealPasswords));
        return outcome;
    });
}

// Every problem is listed with line and key, in the page's language, and then the record stays as it was;
// otherwise the sections the file gives are switched on, the others off, and its values
// stored, the entries it does not give keeping theirs. "emptyPasswords" are the keys of
// the passwords the file leaves out that the record now holds empty.
val ImportSettings(const val& record, const std::string& text, const std::string& fileName,
                   const std::string& language)
{
    return Guarded([&] {
        const SettingsReading reading = ReadSettingsText(text, fileName, std::nullopt, PageWording(language));
        val outcome = val::object();
        outcome.set("imported", reading.problems.empty());
        if (!reading.problems.empty()) {
            val problems = val::array();
            for (const std::string& problem : reading.problems) problems.call<void>("push", problem);
            outcome.set("problems", problems);
            return outcome;
        }
        SetupSettings settings = RecordFromScript(record);
        for (const Section section : kSections) SectionSwitch(settings, section) = 0;
        ApplySettings(reading.document, settings);
        outcome.set("record", RecordToScript(settings));
        val emptyPasswords = val::array();
        for (const SettingsField* field : PasswordsLeftOut(reading.document))
            if ((settings.*field->value->text).empty()) emptyPasswords.call<void>("push", QualifiedKey(*field));
        outcome.set("emptyPasswords", emptyPasswords);
        return outcome;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_settings_files)
{
    emscripten::function("checkSettingsSize", &CheckSettingsSize);
    emscripten::function("exportSettings", &ExportSettings);
    emscripten::function("importSettings", &ImportSettings);
}
