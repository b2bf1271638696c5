// The entries' lookup, the SAVE stop and the size check that several parts of the page's
// binding share.
#include "PageRules.h"

#include "ScriptBridge.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

std::vector<PageEntry> Entries()
{
    std::vector<PageEntry> entries;
    for (std::size_t index = 0; index < kSettingsFields.size(); ++index)
        entries.push_back({kSettingsFields[index], kEntryWords[index]});
    return entries;
}

// Why SAVE cannot write the entry's text, or "" when it can.
std::string SaveRefusal(const PageEntry& entry, const std::string& text)
{
    const int limit = entry.settings.value->formLimit;
    if (text.size() <= static_cast<std::size_t>(limit)) return "";
    return std::string(entry.words.name) + " holds at most " + std::to_string(limit) + " bytes, and it has " +
           std::to_string(text.size()) + ". Shorten it, then press SAVE again.";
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

std::optional<SaveStop> FirstSaveStop(const SetupSettings& settings)
{
    for (const SettingsField& settingsField : kSettingsFields) {
        const ConfigValue& value = *settingsField.value;
        if (value.kind != ValueKind::Text) continue;
        std::string refusal = SaveRefusal(*EntryNamed(QualifiedKey(settingsField)), settings.*value.text);
        if (!refusal.empty()) return SaveStop{QualifiedKey(settingsField), std::move(refusal)};
    }
    return std::nullopt;
}

emscripten::val SizeVerdict(double sizeBytes, const std::string& refusal)
{
    return Guarded([&] { return sizeBytes <= static_cast<double>(kLargestSettingsFileBytes) ? Verdict(true, "") : Verdict(false, refusal); });
}
