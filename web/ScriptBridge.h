// What every binding of the page shares: the shape of a verdict, the language the page
// names, and the record as the script holds it (a plain object keyed by the settings
// file's keys, each text a string of one character per byte, since a std::string crosses
// as bytes, so a loaded file's bytes reach SAVE unchanged).
#pragma once

#include "GuideWords.h"
#include "ScriptValue.h"
#include "SettingsFields.h"
#include "SetupSettings.h"

#include <string>

// The language the page names ("en", "zh-CN"); English for any other tag.
inline Language PageLanguage(const std::string& tag) { return LanguageTagged(tag).value_or(Language::English); }

// The shared rules' words as the page says them, in the language it names.
inline Wording PageWording(const std::string& tag) { return GuideWording(PageLanguage(tag)); }

// A yes or no with its words, as the checks answer.
inline ScriptValue Verdict(bool accepted, const std::string& message)
{
    ScriptValue verdict = ScriptValue::object();
    verdict.set("accepted", accepted);
    verdict.set("message", message);
    return verdict;
}

inline ScriptValue RecordToScript(const SetupSettings& settings)
{
    ScriptValue record = ScriptValue::object();
    for (const Section section : kSections)
        record.set(kSectionNames[SectionIndex(section)], SectionSwitch(settings, section));
    for (const SettingsField& field : kSettingsFields) {
        const ConfigValue& value = *field.value;
        if (value.kind == ValueKind::Text)
            record.set(QualifiedKey(field), settings.*value.text);
        else
            record.set(QualifiedKey(field), settings.*value.choice);
    }
    return record;
}

inline SetupSettings RecordFromScript(const ScriptValue& record)
{
    SetupSettings settings;
    for (const Section section : kSections)
        SectionSwitch(settings, section) = record[kSectionNames[SectionIndex(section)]].as<int>();
    for (const SettingsField& field : kSettingsFields) {
        const ConfigValue& value = *field.value;
        const ScriptValue member = record[QualifiedKey(field)];
        if (value.kind == ValueKind::Text)
            settings.*value.text = member.as<std::string>();
        else
            settings.*value.choice = member.as<int>();
    }
    return settings;
}
