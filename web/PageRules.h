// What several parts of the page's binding share: the entry a key names, the code page the
// page's choice names, the first entry that stops SAVE (the files part saves by it, the
// camera view names it), and the size a read refuses. The page words every refusal itself.
#pragma once

#include "CodePage.h"
#include "ScriptValue.h"
#include "SettingsFields.h"
#include "SetupSettings.h"

#include <optional>
#include <string>

// The entry a settings key names, or nullptr when the key names none.
const SettingsField* EntryNamed(const std::string& key);

// The code page the page's choice names (1252 or 936); Western for any other number.
CodePage ChosenCodePage(int number);

// A control character is never typed into an entry, whatever the code page holds.
constexpr bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

// The key of the first entry that stops SAVE, or nothing: only a text longer than its entry
// (from a file) stops it, and every entry counts, switched on or not, as on the desktop.
// Bytes the code page does not define are written as they are. The page words the refusal.
std::optional<std::string> FirstSaveStop(const SetupSettings& settings);

// The answer to a size check: refused when larger than kLargestSettingsFileBytes, which is
// not read at all. The page words the refusal.
ScriptValue SizeVerdict(double sizeBytes);
