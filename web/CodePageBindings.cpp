// The code pages part of the page, bound for the script: stored bytes shown in the chosen
// code page, the notice for an entry whose bytes typing could not store, and the 936
// pairs' steps the page hands over once the form is usable.
#include "AdoptedPairSteps.h"
#include "PageRules.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Stored bytes as the code page shows them; bytes it does not define each show as U+FFFD.
std::wstring ShownCharacters(CodePage codePage, std::string_view bytes)
{
    std::wstring text;
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(codePage, bytes);
        text += character.defined ? static_cast<wchar_t>(character.codePoint) : L'\uFFFD';
        bytes.remove_prefix(character.length);
    }
    return text;
}

ScriptValue ShownText(const std::string& bytes, int codePageNumber)
{
    ScriptValue shown = ScriptValue::object();
    shown.set("text", ShownCharacters(ChosenCodePage(codePageNumber), bytes));
    return shown;
}

// Whether stored bytes are what typing in the code page could store: every byte a
// character of it, none a control character.
bool TypableIn(CodePage codePage, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(codePage, bytes);
        if (!character.defined || IsControl(character.codePoint)) return false;
        bytes.remove_prefix(character.length);
    }
    return true;
}

// Refused for an entry whose bytes typing could not store in the code page, which the page
// then tells of: after LOAD, while the user edits such an entry, or when another code page
// is chosen.
ScriptValue ValueNotice(const std::string& key, const std::string& text, int codePageNumber)
{
    const SettingsField* entry = EntryNamed(key);
    if (entry == nullptr || entry->value->kind != ValueKind::Text) return Verdict(true, "");
    return Verdict(TypableIn(ChosenCodePage(codePageNumber), text), "");
}

// The 936 pairs' steps the page carries, once it has read them.
ScriptValue AdoptPairSteps(const ScriptValue& bytes)
{
    const bool adopted = AdoptPairSteps936(bytes.byteList());
    return Verdict(adopted, "");  // the page words a refusal
}

}  // namespace

const ScriptCallList kCodePagesCalls{
    {"shownText", CalledWithArguments<&ShownText>},
    {"valueNotice", CalledWithArguments<&ValueNotice>},
    {"adoptPairSteps936", CalledWithArguments<&AdoptPairSteps>}};
