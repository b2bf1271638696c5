// The typing part of the page, bound for the script: what an entry takes as it is typed or
// pasted into, and the coordinate check each change runs. Lengths count bytes of the
// chosen code page, as MMS.CFG stores them, not characters.
#include "CoordinateCheck.h"
#include "PageRules.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Whether the entry takes `character`: the digit-only entries take digits, the others any
// printable character the code page holds.
bool Takes(const SettingsField& entry, CodePage codePage, char32_t character)
{
    if (entry.digitsOnly) return character >= U'0' && character <= U'9';
    return !IsControl(character) && !EncodeCodePageCharacter(codePage, character).empty();
}

// How many bytes a text takes in the code page; a character it does not hold counts one.
std::size_t StoredLength(CodePage codePage, const std::wstring& text)
{
    std::size_t length = 0;
    for (const wchar_t character : text)
        length += std::max<std::size_t>(1, EncodeCodePageCharacter(codePage, static_cast<char32_t>(character)).size());
    return length;
}

// Text about to go into an entry: `inserted`, typed or pasted between `before` and `after`
// (the entry's text on either side of what it replaces). Past the limit, counted in bytes of
// the code page, it is refused without a word, as the desktop's entry refuses it, and
// "fitting" says how much of it the entry has room for (the desktop's entry takes that much
// of a paste); "character" says the entry does not take a character of it. The page words
// either refusal.
ScriptValue CheckTyping(const std::string& key, const std::wstring& before, const std::wstring& inserted,
                        const std::wstring& after, int codePageNumber)
{
    const SettingsField* entry = EntryNamed(key);
    if (entry == nullptr || entry->value->kind != ValueKind::Text) return Verdict(true, "");
    const CodePage codePage = ChosenCodePage(codePageNumber);
    for (const wchar_t character : inserted) {
        if (Takes(*entry, codePage, static_cast<char32_t>(character))) continue;
        ScriptValue verdict = Verdict(false, "");
        verdict.set("character", true);
        return verdict;
    }
    const std::size_t limit = entry->value->formLimit;
    std::size_t length = StoredLength(codePage, before) + StoredLength(codePage, after);
    int fitting = 0;
    for (const wchar_t character : inserted) {
        length += EncodeCodePageCharacter(codePage, static_cast<char32_t>(character)).size();
        if (length > limit) break;
        ++fitting;
    }
    ScriptValue verdict = Verdict(fitting == static_cast<int>(inserted.size()), "");
    verdict.set("fitting", fitting);
    return verdict;
}

// An entry's whole text after a change: its bytes in the code page, or refused when the
// entry does not take a character of it. The limit is the typing's; a longer value (from a file) may still be shortened.
ScriptValue AcceptText(const std::string& key, const std::wstring& text, int codePageNumber)
{
    const SettingsField* entry = EntryNamed(key);
    const CodePage codePage = ChosenCodePage(codePageNumber);
    std::string bytes;
    for (const wchar_t character : text) {
        if (entry != nullptr && !Takes(*entry, codePage, static_cast<char32_t>(character)))
            return Verdict(false, "");
        bytes += EncodeCodePageCharacter(codePage, static_cast<char32_t>(character));
    }
    ScriptValue verdict = Verdict(true, "");
    verdict.set("bytes", bytes);
    return verdict;
}

// The check every change of a coordinate entry runs; other entries pass.
ScriptValue CheckCoordinate(const std::string& key, const std::string& text)
{
    const SettingsField* entry = EntryNamed(key);
    for (const CoordinateRule& rule : kCoordinateRules) {
        if (entry == nullptr || rule.value != entry->value) continue;
        return Verdict(CheckCoordinateText(rule.field, text).accepted, "");  // the page says the range
    }
    return Verdict(true, "");
}

}  // namespace

const ScriptCallList kTypingCalls{
    {"checkTyping", CalledWithArguments<&CheckTyping>},
    {"acceptText", CalledWithArguments<&AcceptText>},
    {"checkCoordinate", CalledWithArguments<&CheckCoordinate>}};
