// The checks run in the order the form meets them: the byte limit of the entry, its
// digit filter, then the coordinate check that runs on every change.
#include "SettingsRules.h"

#include "CoordinateCheck.h"

#include <algorithm>
#include <utility>

namespace {
// A linear search by the value's address; it finds nothing for a value that is no coordinate.
const CoordinateRule* CoordinateRuleOf(const ConfigValue& value)
{
    for (const CoordinateRule& rule : kCoordinateRules)
        if (rule.value == &value) return &rule;
    return nullptr;
}

bool IsDigit(char character) { return character >= '0' && character <= '9'; }
}  // namespace

// Only ASCII letters change ('Q' becomes 'q'). Bytes of UTF-8 sequences pass untouched, so no
// multi-byte character is split.
std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& character : folded)
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    return folded;
}

// Only spaces and tabs count as blanks. "  ab\t" gives first 2 and last 3, so substr(2, 2) is
// "ab". An all-blank or empty text gives an empty view.
std::string_view TrimmedBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The first failing rule wins, in this order: a zero byte, a 0xFF byte, the length, digits only,
// then the coordinate range.
std::optional<std::string> TextProblem(const SettingsField& field, std::string_view text, Wording wording)
{
    const Language language = wording.language;
    if (text.find('\0') != std::string_view::npos) return Say(language, Word::ValueByteZero);
    if (text.find('\xFF') != std::string_view::npos) return Say(language, Word::ValueByteFF);
    // Counts bytes, not characters. A 40-byte text against a limit of 32 fills the blanks with
    // "40" and "32".
    if (text.size() > field.value->formLimit)
        return Say(language, Word::ValueTooLong,
                   {std::to_string(text.size()), std::to_string(field.value->formLimit)});
    if (field.digitsOnly && !std::all_of(text.begin(), text.end(), IsDigit))
        return Say(language, Word::ValueDigitsOnly);
    if (const CoordinateRule* rule = CoordinateRuleOf(*field.value)) {
        const CoordinateVerdict verdict = CheckCoordinateText(rule->field, text);
        if (verdict.accepted) return std::nullopt;
        // Window wording passes on the coordinate check's own refusal unchanged; range wording
        // names only the largest value accepted.
        if (wording.ranges == RangeRefusal::Window) return verdict.refusal;
        return Say(language, Word::ValueOutOfRange, {std::to_string(rule->largestAccepted)});
    }
    return std::nullopt;
}

std::optional<std::string> ReadFieldValue(const SettingsField& field, std::string_view written, FieldValue& value,
                                          Wording wording)
{
    // The field is set before anything else, so it is filled even when a problem is returned.
    value.field = &field;
    if (field.value->kind == ValueKind::Text) {
        if (std::optional<std::string> problem = TextProblem(field, written, wording)) return problem;
        value.text = written;
        return std::nullopt;
    }
    // Switch words match without regard to case: "w" and "W" both give index 1 for lon_side. The
    // text is not trimmed here.
    const std::string word = FoldCase(written);
    for (int index = 0; index < 2; ++index) {
        if (word == FoldCase(field.choiceWords[index])) {
            value.choice = index;
            return std::nullopt;
        }
    }
    // kNoChoiceWord is lower case, so the folded word can be compared with it directly.
    if (word == kNoChoiceWord) {
        value.choice = kNoSelection;
        return std::nullopt;
    }
    return Say(wording.language, Word::ValueExpectedChoice, {field.choiceWords[0], field.choiceWords[1], kNoChoiceWord});
}

std::string ChoiceWord(const SettingsField& field, int choice)
{
    if (choice == 0 || choice == 1) return field.choiceWords[choice];
    return kNoChoiceWord;
}

void StoreFieldValue(FieldValue value, SetupSettings& settings)
{
    // The ConfigValue's member pointer picks the SetupSettings member that is written. The text is
    // moved out of the by-value copy.
    const ConfigValue& target = *value.field->value;
    if (target.kind == ValueKind::Text)
        settings.*target.text = std::move(value.text);
    else
        settings.*target.choice = value.choice;
}

std::string WarningText(const ValueWarning& warning, Language language)
{
    // Names either a key such as "mms.port" or, for a section as a whole, its name, such as
    // "send_to".
    const std::string where =
        warning.value ? QualifiedKey(FieldOf(*warning.value)) : kSectionNames[SectionIndex(warning.section)];
    if (language == Language::English) return where + ": " + warning.message;
    const char* name = warning.value == nullptr ? "" : NameOf(language, *warning.value);
    // The check's word gets the entry's name, or an empty name for a section. AboutKey then places
    // it after the key or section.
    return Say(language, Word::AboutKey, {where, Say(language, CheckWordOf(warning), {name})});
}

std::string HexDigits(unsigned value, int digits)
{
    std::string text;
    // Digits are prepended while bits or required digits remain. (0x4D, 4) gives "004D", and
    // (0x4D, 1) gives "4D".
    for (; value != 0 || digits > 0; value >>= 4, --digits) text.insert(text.begin(), "0123456789ABCDEF"[value & 0xF]);
    return text;
}

void ProblemList::Add(std::string problem)
{
    // Every problem is counted, but only the first kProblemsShown texts are kept.
    if (m_kept.size() < kProblemsShown) m_kept.push_back(std::move(problem));
    ++m_count;
}

std::vector<std::string> ProblemList::Told(const std::string& fileName, Language language) &&
{
    // With 25 counted and 20 kept, the line tells 5 more. The count is worked out before that line
    // is appended.
    if (m_count > m_kept.size())
        m_kept.push_back(
            Say(language, Word::SettingsMoreProblems, {fileName, std::to_string(m_count - m_kept.size())}));
    return std::move(m_kept);
}
