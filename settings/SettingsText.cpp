// The reader reports every problem it meets, each with the file, the line and the key,
// so that one run shows everything to fix. It never quotes a value back in a message.
#include "SettingsText.h"

#include <algorithm>
#include <optional>

namespace {
// Parses and writes the key = value settings text. ReadSettingsText strips a byte order mark,
// splits the text into numbered lines and feeds each to a Reader. The Reader tracks the current
// section, looks keys up in kSettingsFields, unquotes and converts values through Unquoted and
// AppendLiteral, and gathers values and located problems until Result is called once at the end.
// WriteSettingsText goes the other way, building lines with WriteValue, SettingsValueText and
// EscapedText so that what it writes reads back as the same bytes. ApplySettings and
// PasswordsLeftOut then work on the parsed document.
constexpr std::string_view kBlanks = " \t";

// Value of one hexadecimal digit in either case, or -1 for any other character, which the \x
// escape treats as an error.
int HexDigit(char character)
{
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return -1;
}

// Text as the file writes it, in the record's bytes: as it stands, or with a code page
// converted from UTF-8. A character the code page lacks is named unless it is a secret's.
bool AppendLiteral(std::string& text, std::string_view literal, const std::optional<CodePage>& codePage,
                   const SettingsField& field, Language language, std::string& problem)
{
    if (!codePage) {
        text += literal;
        return true;
    }
    const CodePageEncoding encoding = CodePageFromUtf8(*codePage, literal);
    if (encoding.encoded) {
        text += encoding.bytes;
        return true;
    }
    // Every message carries the code page number. The missing character's code point appears as
    // four hex digits only for fields that are not secret, so a password's letters never reach a
    // message.
    const std::string number = std::to_string(NumberOf(*codePage));
    if (encoding.invalidUtf8) {
        problem = Say(language, Word::SettingsNotUtf8, {number});
    } else if (field.secret) {
        problem = Say(language, Word::SettingsSecretNotInCodePage, {number});
    } else {
        problem = Say(language, Word::SettingsCharacterNotInCodePage,
                      {HexDigits(static_cast<unsigned>(encoding.missing), 4), number});
    }
    return false;
}

// The value after "=": taken as it stands, or the contents of a quoted value.
std::optional<std::string> Unquoted(std::string_view written, const std::optional<CodePage>& codePage,
                                    const SettingsField& field, Language language, std::string& problem)
{
    std::string text;
    // A value that does not open with a quote, including an empty one, is passed through whole;
    // quotes and backslashes inside it are then ordinary characters.
    if (written.empty() || written.front() != '"') {
        if (!AppendLiteral(text, written, codePage, field, language, problem)) return std::nullopt;
        return text;
    }
    // literalStart marks where the run of plain text not yet appended begins. Each escape first
    // flushes that run through the code page, then appends its own byte unconverted, so \xHH
    // always gives exactly that byte. For example "a\x41b" yields a, then A, then b.
    std::size_t literalStart = 1;
    const auto endLiteral = [&](std::size_t end) {
        return AppendLiteral(text, written.substr(literalStart, end - literalStart), codePage, field, language,
                             problem);
    };
    for (std::size_t index = 1; index < written.size(); ++index) {
        const char character = written[index];
        if (character == '"') {
            // A closing quote must be the last character; the value was already trimmed, so
            // trailing blanks do not count here.
            if (index + 1 != written.size()) {
                problem = Say(language, Word::SettingsTextAfterQuote);
                return std::nullopt;
            }
            if (!endLiteral(index)) return std::nullopt;
            return text;
        }
        if (character != '\\') continue;
        if (!endLiteral(index)) return std::nullopt;
        // A backslash as the final character leaves the loop and is reported as a missing closing
        // quote.
        if (++index == written.size()) break;
        literalStart = index + 1;
        switch (written[index]) {
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'x': {
            const int high = index + 1 < written.size() ? HexDigit(written[index + 1]) : -1;
            const int low = index + 2 < written.size() ? HexDigit(written[index + 2]) : -1;
            if (high < 0 || low < 0) {
                problem = Say(language, Word::SettingsHexDigits);
                return std::nullopt;
            }
            // The two digits form one byte: \x4f gives 4 << 4 | 15, which is 0x4F.
            text += static_cast<char>(high << 4 | low);
            index += 2;
            literalStart = index + 1;
            break;
        }
        default:
            problem = Say(language, Word::SettingsUnknownEscape);
            return std::nullopt;
        }
    }
    // Reached when the text runs out before a closing quote, as in "abc.
    problem = Say(language, Word::SettingsNoClosingQuote);
    return std::nullopt;
}

// True when a plain line would not read back the same: the reader trims blanks from both ends,
// takes a leading quote as opening a quoted value, and control bytes below 0x20 or 0x7F cannot
// stand raw on one line. An empty value is written as nothing after the equals sign.
bool NeedsQuotes(std::string_view text)
{
    if (text.empty()) return false;
    if (kBlanks.find(text.front()) != std::string_view::npos || kBlanks.find(text.back()) != std::string_view::npos)
        return true;
    if (text.front() == '"') return true;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

int SectionByName(std::string_view name)
{
    for (int index = 0; index < kSectionCount; ++index)
        if (name == kSectionNames[index]) return index;
    return -1;
}

// The field a key names in a section, or before every section when `section` is -1.
const SettingsField* FieldByKey(int section, std::string_view key)
{
    for (const SettingsField& field : kSettingsFields) {
        // Section -1 matches only fields outside every section; otherwise the field must sit in a
        // section whose index equals the one asked for. The first match in table order wins.
        const bool sameSection =
            section < 0 ? !field.value->inSection
                        : field.value->inSection && SectionIndex(field.value->section) == section;
        if (sameSection && key == field.key) return &field;
    }
    return nullptr;
}

std::string SectionList()
{
    std::string list;
    // Names joined with ", " in table order, for the unknown-section message.
    for (const char* name : kSectionNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

class Reader {
public:
    Reader(const std::string& fileName, std::optional<CodePage> codePage, Wording wording)
        : m_fileName(fileName), m_codePage(codePage), m_wording(wording)
    {
    }

    void ReadLine(std::string_view line, int number)
    {
        m_number = number;
        line = TrimmedBlanks(line);
        // Blank lines and lines whose first non-blank character is # or ; are comments, so a
        // hidden password written as a comment line is skipped.
        if (line.empty() || line.front() == '#' || line.front() == ';') return;
        if (line.front() == '[') return ReadHeader(line);
        // Only the first = splits, so a value may itself contain =; the key is case-folded before
        // lookup.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return Problem(Say(m_wording.language, Word::SettingsExpectedLine));
        ReadAssignment(FoldCase(TrimmedBlanks(line.substr(0, equals))), TrimmedBlanks(line.substr(equals + 1)));
    }

    SettingsReading Result()
    {
        // Moves the gathered state out, so call it once, after the last ReadLine.
        m_reading.problems = std::move(m_problems).Told(m_fileName, m_wording.language);
        return std::move(m_reading);
    }

private:
    void ReadHeader(std::string_view line)
    {
        // Set first so that after any failing header the keys below it are skipped silently until
        // the next good header, instead of each being reported again.
        m_section = kUnknownSection;
        if (line.back() != ']') return Problem(Say(m_wording.language, Word::SettingsHeaderEnd));
        const std::string name = FoldCase(TrimmedBlanks(line.substr(1, line.size() - 2)));
        const int section = SectionByName(name);
        if (section < 0)
            return Problem(Say(m_wording.language, Word::SettingsUnknownSection, {EscapedText(name, true), SectionList()}));
        // A stored line of 0 means not yet seen, which works because line numbers start at 1; the
        // message names the line of the first occurrence.
        if (m_sectionLines[section] != 0)
            return Problem(
                Say(m_wording.language, Word::SettingsSectionTwice, {name, std::to_string(m_sectionLines[section])}));
        m_sectionLines[section] = m_number;
        m_reading.document.sectionsTicked[section] = true;
        m_section = section;
    }

    void ReadAssignment(const std::string& key, std::string_view written)
    {
        if (m_section == kUnknownSection) return;  // already reported at its header
        const SettingsField* field = FieldByKey(m_section, key);
        // Problems name the key as section.key, or as the bare key before any header.
        const std::string where = m_section < 0 ? key : std::string(kSectionNames[m_section]) + "." + key;
        if (field == nullptr) {
            const Word unknown = m_section < 0 ? Word::SettingsUnknownKeyBeforeSections : Word::SettingsUnknownKey;
            return Problem(Say(m_wording.language, unknown, {EscapedText(where, true)}));
        }
        const std::size_t index = static_cast<std::size_t>(field - kSettingsFields.data());
        if (m_keyLines[index] != 0)
            return Problem(Say(m_wording.language, Word::SettingsKeyTwice, {where, std::to_string(m_keyLines[index])}));
        // The key's line is recorded before its value is checked, so a repeat is reported as a
        // duplicate even when the first value was refused.
        m_keyLines[index] = m_number;
        std::string problem;
        const std::optional<std::string> text = Unquoted(written, m_codePage, *field, m_wording.language, problem);
        // The value's own problem is prefixed with where it was found; neither message carries the
        // value itself.
        if (!text) return Problem(Say(m_wording.language, Word::AboutKey, {where, problem}));
        FieldValue value;
        if (std::optional<std::string> refusal = ReadFieldValue(*field, *text, value, m_wording))
            return Problem(Say(m_wording.language, Word::AboutKey, {where, *refusal}));
        m_reading.document.values.push_back(std::move(value));
    }

    void Problem(const std::string& message)
    {
        m_problems.Add(m_fileName + ":" + std::to_string(m_number) + ": " + message);
    }

    // Distinct from -1, which means before the first header and still accepts keys.
    static constexpr int kUnknownSection = -2;
    const std::string& m_fileName;
    std::optional<CodePage> m_codePage;
    Wording m_wording;
    SettingsReading m_reading;
    ProblemList m_problems;
    int m_number = 0;
    int m_section = -1;  // -1 before the first header
    // Each holds the line where a section or key first appeared, 0 until then; m_keyLines is
    // indexed by a field's position in kSettingsFields.
    std::array<int, kSectionCount> m_sectionLines{};
    std::array<int, kDirectoryEntryCount> m_keyLines{};
};

void WriteValue(std::string& out, const SettingsField& field, const SetupSettings& settings, bool revealSecrets,
                const std::optional<CodePage>& codePage)
{
    if (field.value->kind == ValueKind::Choice) {
        // Choice fields are written as their word and are never quoted.
        out += std::string(field.key) + " = " + ChoiceWord(field, settings.*field.value->choice) + "\n";
        return;
    }
    const std::string& text = settings.*field.value->text;
    // A hidden value is written as a # comment, so reading it back gives no value for the key and
    // the record keeps what it holds.
    if (HidesValue(field, text, revealSecrets)) {
        out += "# " + std::string(field.key) + " = (hidden; export --reveal writes it)\n";
        return;
    }
    out += std::string(field.key) + " =";
    if (!text.empty()) {
        out += ' ';
        out += SettingsValueText(text, codePage);
    }
    out += "\n";
}
}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // Only the three-byte UTF-8 mark at the very start is removed; text shorter than three bytes
    // is compared whole and returned as it is.
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

SettingsReading ReadSettingsText(std::string_view text, const std::string& fileName, std::optional<CodePage> codePage,
                                 Wording wording)
{
    Reader reader(fileName, codePage, wording);
    text = WithoutByteOrderMark(text);
    int number = 0;
    // Lines end at \n with a trailing \r dropped, so both line endings read alike, and a final
    // newline adds no empty line. Numbers start at 1 and match the file's lines.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        reader.ReadLine(line, ++number);
    }
    return reader.Result();
}

void ApplySettings(const SettingsDocument& document, SetupSettings& settings)
{
    // Only switches sections on: a section the document does not tick keeps its switch as the
    // record has it.
    for (const Section section : kSections)
        if (document.sectionsTicked[SectionIndex(section)]) SectionSwitch(settings, section) = 1;
    // Values are stored in file order; each key appears at most once, since the reader refuses
    // repeats.
    for (const FieldValue& value : document.values) StoreFieldValue(value, settings);
}

std::vector<const SettingsField*> PasswordsLeftOut(const SettingsDocument& document)
{
    std::vector<const SettingsField*> leftOut;
    for (const SettingsField& field : kSettingsFields) {
        // Only secret fields whose section the document ticks are checked; each is listed when no
        // value in the document points at it.
        if (!field.secret || !document.sectionsTicked[SectionIndex(field.value->section)]) continue;
        const auto given = [&field](const FieldValue& value) { return value.field == &field; };
        if (std::none_of(document.values.begin(), document.values.end(), given)) leftOut.push_back(&field);
    }
    return leftOut;
}

std::string WriteSettingsText(const SetupSettings& settings, bool revealSecrets, std::optional<CodePage> codePage)
{
    std::string out = "# MMS.CFG settings for mmscfg make; a [section] present ticks its Modify box.\n";
    // Written before any header, where the reader looks keys up with section -1.
    WriteValue(out, FieldOf(values::CellularData), settings, revealSecrets, codePage);
    for (const Section section : kSections) {
        // Sections that are off get no header, so reading the text back leaves them unticked; each
        // section that is on lists its fields in table order.
        if (!IsSectionOn(settings, section)) continue;
        out += "\n[" + std::string(kSectionNames[SectionIndex(section)]) + "]\n";
        for (const SettingsField& field : kSettingsFields)
            if (field.value->inSection && field.value->section == section)
                WriteValue(out, field, settings, revealSecrets, codePage);
    }
    return out;
}

std::string SettingsValueText(std::string_view text, std::optional<CodePage> codePage)
{
    // Without a code page the bytes are written raw unless they need quoting.
    if (!codePage && !NeedsQuotes(text)) return std::string(text);
    if (codePage) {
        // With a code page the bytes are first converted to UTF-8. When that fails or the result
        // needs quoting, the value is quoted and EscapedText decodes what it can and writes
        // undefined bytes as \xHH, which read back as those same bytes.
        std::optional<std::string> decoded = Utf8FromCodePage(*codePage, text);
        if (decoded && !NeedsQuotes(*decoded)) return std::move(*decoded);
    }
    std::string quoted = "\"";
    quoted += EscapedText(text, false, codePage);
    return quoted += '"';
}

std::string EscapedText(std::string_view text, bool escapeHighBytes, std::optional<CodePage> decodeFrom)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto appendHex = [&](std::string& out, unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    };
    std::string out;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        const auto byte = static_cast<unsigned char>(character);
        // A byte from 0x80 up starts a code page character that may span several bytes: a defined
        // one is written in UTF-8, an undefined one byte by byte as \xHH, and index then skips to
        // the character's last byte.
        if (decodeFrom && byte >= 0x80) {
            const DecodedCharacter decoded = DecodeCodePageCharacter(*decodeFrom, text.substr(index));
            if (decoded.defined)
                AppendUtf8(out, decoded.codePoint);
            else
                for (std::size_t part = 0; part < decoded.length; ++part) appendHex(out, static_cast<unsigned char>(text[index + part]));
            index += decoded.length - 1;
            continue;
        }
        switch (character) {
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // The remaining control bytes become \xHH, so a 0x1B byte is written \x1B; high bytes are
        // escaped only when asked and no code page took them.
        if (byte < 0x20 || byte == 0x7F || (escapeHighBytes && byte >= 0x80)) {
            appendHex(out, byte);
        } else {
            out += character;
        }
    }
    return out;
}
