// The settings file that `make` reads and `export` writes: lines of "key = value" under
// "[section]" headers, a section present meaning its Modify box is ticked. Values are
// the record's raw bytes; one that would not survive a plain line is written quoted.
// With a code page, the file is UTF-8 and values are converted from and to that code
// page, except that a \xHH escape always stands for the byte itself: a byte the code
// page leaves undefined is written so, and comes back unchanged.
#pragma once

#include "CodePage.h"
#include "ConfigImage.h"
#include "SettingsRules.h"

#include <optional>

#include <string>
#include <string_view>
#include <vector>

// What a settings file says: the sections it ticks and the values it gives.
struct SettingsDocument {
    SectionStates sectionsTicked{};
    std::vector<FieldValue> values;
};

struct SettingsReading {
    SettingsDocument document;
    std::vector<std::string> problems;  // each "FILE:LINE: key: what is wrong"
};

// The problems are said in the words asked for; names, keys and values stay as the file
// has them.
SettingsReading ReadSettingsText(std::string_view text, const std::string& fileName,
                                 std::optional<CodePage> codePage = std::nullopt, Wording wording = {});

// Ticks the document's sections and stores its values; the rest of the record stays.
void ApplySettings(const SettingsDocument& document, SetupSettings& settings);

// The passwords of the document's ticked sections that it does not give (a file written
// without passwords leaves each non-empty one out): ApplySettings keeps what the record
// holds for them.
std::vector<const SettingsField*> PasswordsLeftOut(const SettingsDocument& document);

// Every ticked section with all its values, and Cellular Data. Without `revealSecrets`
// a non-empty password becomes a comment saying so.
std::string WriteSettingsText(const SetupSettings& settings, bool revealSecrets,
                              std::optional<CodePage> codePage = std::nullopt);

// A value as the settings file writes it after "key = ": as it stands, or quoted when
// blanks at its ends, a leading quote or control bytes would not survive a plain line.
std::string SettingsValueText(std::string_view text, std::optional<CodePage> codePage = std::nullopt);

// Control bytes, quotes and backslashes as escapes (\n, \r, \t, \", \\, \xHH); with
// `escapeHighBytes` the bytes from 0x80 up as well. With `decodeFrom`, the characters of
// that code page from 0x80 up are written in UTF-8 instead, and only the bytes it leaves
// undefined are escaped.
std::string EscapedText(std::string_view text, bool escapeHighBytes, std::optional<CodePage> decodeFrom = std::nullopt);

// A leading UTF-8 byte order mark, which editors on Windows like to add, is dropped.
std::string_view WithoutByteOrderMark(std::string_view text);
