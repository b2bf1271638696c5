// What every embind binding of the page shares: the guard that keeps C++ exceptions out of
// the page's script, the shape of a verdict, the language the page names, and the record
// as the script holds it (a plain object keyed by the settings file's keys, each text a
// string of one character per byte, since std::string is bound as bytes, so a loaded
// file's bytes reach SAVE unchanged).
#pragma once

#include "GuideWords.h"
#include "SettingsFields.h"
#include "SetupSettings.h"

#include <emscripten/val.h>

#include <exception>
#include <string>

// The language the page names ("en", "zh-CN"); English for any other tag.
inline Language PageLanguage(const std::string& tag) { return LanguageTagged(tag).value_or(Language::English); }

// The shared rules' words as the page says them, in the language it names.
inline Wording PageWording(const std::string& tag) { return GuideWording(PageLanguage(tag)); }

// Every function the page calls runs its body here: a C++ exception becomes an answer
// with an "error" (the exception's own text, "" when it has none), which the page words,
// and never reaches the page's script.
template <typename Body>
emscripten::val Guarded(Body body)
{
    try {
        return body();
    } catch (const std::exception& exception) {
        emscripten::val failure = emscripten::val::object();
        failure.set("error", std::string(exception.what()));
        return failure;
    } catch (...) {
        emscripten::val failure = emscripten::val::object();
        failure.set("error", std::string());
        return failure;
    }
}

// A yes or no with its words, as the checks answer.
inline emscripten::val Verdict(bool accepted, const std::string& message)
{
    emscripten::val verdict = emscripten::val::object();
    verdict.set("accepted", accepted);
    verdict.set("message", message);
    return verdict;
}

inline emscripten::val RecordToScript(const SetupSettings& settings)
{
    emscripten::val record = emscripten::val::object();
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

inline SetupSettings RecordFromScript(const emscripten::val& record)
{
    SetupSettings settings;
    for (const Section section : kSections)
        SectionSwitch(settings, section) = record[kSectionNames[SectionIndex(section)]].as<int>();
    for (const SettingsField& field : kSettingsFields) {
        const ConfigValue& value = *field.value;
        const emscripten::val member = record[QualifiedKey(field)];
        if (value.kind == ValueKind::Text)
            settings.*value.text = member.as<std::string>();
        else
            settings.*value.choice = member.as<int>();
    }
    return settings;
}
