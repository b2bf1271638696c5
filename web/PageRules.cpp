// The entries' lookup, the SAVE stop and the size check that several parts of the page's
// binding share.
#include "PageRules.h"

#include "ScriptBridge.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<PageEntry> Entries()
{
    std::vector<PageEntry> entries;
    for (std::size_t index = 0; index < kSettingsFields.size(); ++index)
        entries.push_back({kSettingsFields[index], kEntryWords[index]});
    return entries;
}

}  // namespace

const PageEntry* EntryNamed(const std::string& key)
{
    static const std::vector<PageEntry> entries = Entries();
    for (const PageEntry& entry : entries)
        if (QualifiedKey(entry.settings) == key) return &entry;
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

emscripten::val SizeVerdict(double sizeBytes)
{
    return Guarded([&] { return Verdict(sizeBytes <= static_cast<double>(kLargestSettingsFileBytes), ""); });
}
