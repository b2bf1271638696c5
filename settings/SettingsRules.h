// The form's rules for one value, applied wherever mmscfg takes a value from outside:
// a settings file, a batch row or a carrier preset. Messages name the rule, never the
// value, so that a password cannot leak through them.
#pragma once

#include "GuideWords.h"
#include "SettingsFields.h"
#include "ValueWarnings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value as given: the text of a text value, or the index of a two-way switch.
struct FieldValue {
    const SettingsField* field = nullptr;
    std::string text;
    int choice = 0;
};

// What the form would refuse in this text for the field (its byte limit, digits only,
// the coordinate ranges), or nothing, in the words asked for.
std::optional<std::string> TextProblem(const SettingsField& field, std::string_view text, Wording wording = {});

// Reads a value as a settings file or a batch row writes it: a text, or a switch's word.
// Returns the problem when the form would refuse it.
std::optional<std::string> ReadFieldValue(const SettingsField& field, std::string_view written, FieldValue& value,
                                          Wording wording = {});

// The word for a switch's index: its pair's two words, or "none" for any other index.
std::string ChoiceWord(const SettingsField& field, int choice);

void StoreFieldValue(FieldValue value, SetupSettings& settings);

// "mms.port: should be ...", or "send_to: ..." for a section as a whole. English keeps the
// rule's own message, as mmscfg prints it; another language says the check's word.
std::string WarningText(const ValueWarning& warning, Language language = Language::English);

// The problems a reader keeps and tells: the first kProblemsShown, then one line that
// counts the rest, so that a file of a million bad lines neither floods the terminal nor
// fills the memory.
inline constexpr std::size_t kProblemsShown = 20;
class ProblemList {
public:
    void Add(std::string problem);
    // True once no more problems are kept: a caller may then count one without its words.
    bool Full() const { return m_kept.size() >= kProblemsShown; }
    void AddUntold() { ++m_count; }
    std::size_t Count() const { return m_count; }
    // The problems kept, and "FILE: and N more problems" when some were only counted.
    std::vector<std::string> Told(const std::string& fileName, Language language = Language::English) &&;

private:
    std::vector<std::string> m_kept;
    std::size_t m_count = 0;
};

// ASCII letters folded to lower case; other bytes as they are.
std::string FoldCase(std::string_view text);

// `value` in upper-case hexadecimal, at least `digits` digits long, without a prefix.
std::string HexDigits(unsigned value, int digits);
// Without the spaces and tabs at either end.
std::string_view TrimmedBlanks(std::string_view text);
