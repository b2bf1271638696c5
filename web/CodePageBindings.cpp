// The code pages part of the page, bound with embind: stored bytes shown in the chosen
// code page, the notice for an entry whose bytes typing could not store, and the 936
// pairs' steps the page hands over once the form is usable.
#include "AdoptedPairSteps.h"
#include "PageRules.h"
#include "ScriptBridge.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <string_view>

using emscripten::val;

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

val ShownText(const std::string& bytes, int codePageNumber)
{
    return Guarded([&] {
        val shown = val::object();
        shown.set("text", ShownCharacters(ChosenCodePage(codePageNumber), bytes));
        return shown;
    });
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
val ValueNotice(const std::string& key, const std::string& text, int codePageNumber)
{
    return Guarded([&] {
        const SettingsField* entry = EntryNamed(key);
        if (entry == nullptr || entry->value->kind != ValueKind::Text) return Verdict(true, "");
        return Verdict(TypableIn(ChosenCodePage(codePageNumber), text), "");
    });
}

// The 936 pairs' steps the page carries, once it has read them.
val AdoptPairSteps(const val& bytes)
{
    return Guarded([&] {
        const bool adopted = AdoptPairSteps936(emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes));
        return Verdict(adopted, "");  // the page words a refusal
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_code_pages)
{
    emscripten::function("shownText", &ShownText);
    emscripten::function("valueNotice", &ValueNotice);
    emscripten::function("adoptPairSteps936", &AdoptPairSteps);
}
