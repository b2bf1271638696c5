// The entries' lookup, the SAVE stop and the size check that several parts of the page's
// binding share.
#include "PageRules.h"

#include "ScriptBridge.h"

const SettingsField* EntryNamed(const std::string& key)
{
    for (const SettingsField& field : kSettingsFields)
        if (QualifiedKey(field) == key) return &field;
    return nullptr;
}

CodePage ChosenCodePage(int number)
{
    return CodePageNumbered(static_cast<unsigned>(number)).value_or(CodePage::Western);
}

std::optional<std::string> FirstSaveStop(const SetupSettings& settings)
{
    for (const SettingsField& settingsField : kSettingsFields) {
        const ConfigValue& value = *settingsField.value;
        if (value.kind == ValueKind::Text && (settings.*value.text).size() > value.formLimit)
            return QualifiedKey(settingsField);
    }
    return std::nullopt;
}

ScriptValue SizeVerdict(double sizeBytes)
{
    return Verdict(sizeBytes <= static_cast<double>(kLargestSettingsFileBytes), "");
}
