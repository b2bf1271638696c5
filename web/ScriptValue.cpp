// The values between the page's script and the core, and their JSON. The answer is written
// in printable ASCII alone, so the script reads it with any decoder; the script's JSON
// comes as UTF-8 (a text's unpaired surrogates escaped, as JSON.stringify writes them).
#include "ScriptValue.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Member name of the one-member object that a Bytes value is written as in WriteJson.
constexpr std::string_view kBytesMember = "$bytes";

void AppendEscaped(std::string& out, char32_t character)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto unit = [&out](unsigned value) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
    };
    if (character == U'"' || character == U'\\') {
        out += '\\';
        out += static_cast<char>(character);
    } else if (character >= 0x20 && character < 0x7F) {
        out += static_cast<char>(character);
    } else if (character > 0xFFFF) {
        const char32_t offset = character - 0x10000;
        unit(0xD800 + (offset >> 10));
        unit(0xDC00 + (offset & 0x3FF));
    } else {
        unit(character);
    }
}

void AppendText(std::string& out, std::u32string_view text)
{
    out += '"';
    for (const char32_t character : text) AppendEscaped(out, character);
    out += '"';
}

// Every number the core answers is a whole one; a fraction would be written with six
// decimals. (The C library's formatting and parsing of numbers would double the module.)
void AppendNumber(std::string& out, double number)
{
    // Non-finite numbers and magnitudes of 2^53 or more are written as null; below that cut the
    // whole part converts to long long exactly.
    if (!std::isfinite(number) || std::fabs(number) >= 9007199254740992.0) {
        out += "null";
        return;
    }
    if (number < 0) out += '-';
    const double magnitude = std::fabs(number);
    const auto whole = static_cast<long long>(magnitude);
    out += std::to_string(whole);
    // The fraction is rounded to millionths and padded to six digits: 2.5 writes "2", then 500000
    // as ".500000"; 7.000003 gives 3, padded to ".000003".
    const auto millionths = static_cast<long long>(std::llround((magnitude - static_cast<double>(whole)) * 1e6));
    if (millionths == 0) return;
    std::string fraction = std::to_string(millionths);
    out += '.';
    out.append(6 - fraction.size(), '0');
    out += fraction;
}

// A number as JSON writes it (sign, digits, fraction, exponent), or nothing. Whole numbers
// up to 2^53 come out exact, which is all the page sends.
std::optional<double> ParsedNumber(std::string_view digits)
{
    // Hand-written parse of sign, integer digits, optional fraction and optional exponent; the
    // whole view must be used. A leading '+' is taken too, as a script's Number() takes it.
    std::size_t at = 0;
    const bool negative = at < digits.size() && digits[at] == '-';
    if (negative || (at < digits.size() && digits[at] == '+')) ++at;
    double number = 0;
    bool anyDigit = false;
    for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at, anyDigit = true)
        number = number * 10 + (digits[at] - '0');
    if (at < digits.size() && digits[at] == '.') {
        // Each fraction digit is weighted by a shrinking scale: "1.25" adds 2 × 0.1 and then 5 ×
        // 0.01 to 1.
        double scale = 0.1;
        for (++at; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at, anyDigit = true, scale /= 10)
            number += (digits[at] - '0') * scale;
    }
    // At least one digit in the integer or fraction part is required, so "", "-" and "." give
    // nothing while "5." and ".5" parse.
    if (!anyDigit) return std::nullopt;
    if (at < digits.size() && (digits[at] == 'e' || digits[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < digits.size() && digits[at] == '-';
        if (negativeExponent || (at < digits.size() && digits[at] == '+')) ++at;
        int exponent = 0;
        bool anyExponentDigit = false;
        // The exponent is capped at 400, past which any nonzero number has already overflowed to
        // infinity or, divided, reached zero; the cap also bounds the scale loop below and keeps
        // the int from overflowing on long digit runs.
        for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at, anyExponentDigit = true)
            exponent = std::min(exponent * 10 + (digits[at] - '0'), 400);
        if (!anyExponentDigit) return std::nullopt;
        double scale = 1;
        // The scale is built by repeated multiplication: "1.5e3" multiplies 1.5 by 1000 to give
        // 1500.
        for (int step = 0; step < exponent; ++step) scale *= 10;
        number = negativeExponent ? number / scale : number * scale;
    }
    // Leftover characters, such as the "-2" of "1-2" that NumberValue collected, mean the text is
    // no number.
    if (at != digits.size()) return std::nullopt;
    return negative ? -number : number;
}

// What Number gives where a script would read NaN; as<int> turns it into 0.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Whether a conversion met a value not of its kind since the last look (one call at a time).
bool g_conversionRefused = false;

template <typename Empty>
Empty Refused()
{
    // Sets the flag that conversionRefused reads and clears; the default-constructed value (0, an
    // empty text or list) is still handed on to the caller.
    g_conversionRefused = true;
    return Empty();
}

}  // namespace

// The JSON the script writes: objects, arrays, texts, numbers, true, false and null. What
// is not JSON makes the whole value refused; the reader then stops where it is.
class JsonReader {
public:
    // Holds only a view, so the JSON text must outlive the reader.
    explicit JsonReader(std::string_view json) : m_json(json) {}

    // Parses one value and then allows only whitespace; a refusal anywhere discards the partly
    // built value and yields nothing.
    std::optional<ScriptValue> Whole()
    {
        ScriptValue value = Value(0);
        SkipSpace();
        if (m_at != m_json.size()) Refuse();
        if (m_refused) return std::nullopt;
        return value;
    }

private:
    // A value inside more than 64 nested lists or objects is refused, which bounds the recursion
    // of Value, Object and List.
    static constexpr int kDeepest = 64;

    // Marks the value refused and moves to the end, where every step that reads stops.
    ScriptValue Refuse()
    {
        m_refused = true;
        // Jumping to the end makes AtEnd true, so every Next fails and every loop ends; the
        // further Refuse calls made while unwinding change nothing.
        m_at = m_json.size();
        return ScriptValue();
    }

    bool AtEnd() const { return m_at >= m_json.size(); }

    void SkipSpace()
    {
        while (!AtEnd() && std::string_view(" \t\n\r").find(m_json[m_at]) != std::string_view::npos) ++m_at;
    }

    bool Next(char expected)
    {
        SkipSpace();
        if (AtEnd() || m_json[m_at] != expected) return false;
        ++m_at;
        return true;
    }

    bool Word(std::string_view word)
    {
        if (m_json.substr(m_at, word.size()) != word) return false;
        m_at += word.size();
        return true;
    }

    ScriptValue Value(int depth)
    {
        SkipSpace();
        // Refused when nested too deep or when the input ends where a value must start.
        if (depth > kDeepest || AtEnd()) return Refuse();
        const char first = m_json[m_at];
        if (first == '{') return Object(depth);
        if (first == '[') return List(depth);
        if (first == '"') {
            ScriptValue text(ScriptValue::Kind::Text);
            text.m_node->text = Text();
            return text;
        }
        // Word does not look at what follows, so "truex" matches "true"; the leftover "x" is
        // refused later by the enclosing Next or by Whole.
        if (Word("true")) return ScriptValue(true);
        if (Word("false")) return ScriptValue(false);
        if (Word("null")) return ScriptValue::null();
        // Anything else is tried as a number; a stray letter makes an empty run, which
        // ParsedNumber rejects.
        return NumberValue();
    }

    ScriptValue Object(int depth)
    {
        ++m_at;
        ScriptValue object = ScriptValue::object();
        if (Next('}')) return object;
        do {
            SkipSpace();
            // Keys must be texts, so {a:1} is refused here, as is a trailing comma such as
            // {"a":1,}.
            if (AtEnd() || m_json[m_at] != '"') return Refuse();
            const std::u32string key = Text();
            std::string keyBytes;
            for (const char32_t character : key) {
                if (character > 0x7F) return Refuse();  // the page's keys are ASCII
                keyBytes += static_cast<char>(character);
            }
            if (!Next(':')) return Refuse();
            // set replaces an earlier member of the same key, so with a repeated key the last
            // value wins but keeps the first one's position.
            object.set(keyBytes, Value(depth + 1));
        } while (Next(','));
        if (!Next('}')) return Refuse();
        return object;
    }

    ScriptValue List(int depth)
    {
        ++m_at;
        ScriptValue list = ScriptValue::array();
        if (Next(']')) return list;
        do {
            // A trailing comma, as in [1,], makes Value meet ']', which falls through to
            // NumberValue and is refused.
            list.push(Value(depth + 1));
        } while (Next(','));
        if (!Next(']')) return Refuse();
        return list;
    }

    ScriptValue NumberValue()
    {
        // Takes the widest run of number characters and lets ParsedNumber judge the run as a
        // whole.
        const std::size_t start = m_at;
        while (!AtEnd() && std::string_view("+-.0123456789eE").find(m_json[m_at]) != std::string_view::npos) ++m_at;
        const std::optional<double> number = ParsedNumber(m_json.substr(start, m_at - start));
        if (!number) return Refuse();
        return ScriptValue(*number);
    }

    // Four hex digits of a \u escape; nothing where they are not.
    std::optional<unsigned> HexUnit()
    {
        // Four characters must remain; the position also advances over a bad digit, which does not
        // matter because the caller then refuses.
        if (m_at + 4 > m_json.size()) return std::nullopt;
        unsigned value = 0;
        for (int index = 0; index < 4; ++index) {
            const char digit = m_json[m_at++];
            value <<= 4;
            if (digit >= '0' && digit <= '9') value |= static_cast<unsigned>(digit - '0');
            else if (digit >= 'a' && digit <= 'f') value |= static_cast<unsigned>(digit - 'a' + 10);
            else if (digit >= 'A' && digit <= 'F') value |= static_cast<unsigned>(digit - 'A' + 10);
            else return std::nullopt;
        }
        return value;
    }

    // One UTF-8 character; nothing for a malformed sequence (the script's encoder writes none).
    std::optional<char32_t> Utf8Character()
    {
        // The caller has checked that a byte remains. e.g. C3 A9: the lead 110xxxxx gives 0x03
        // with one byte following, then 0x03 << 6 | 0x29 = U+00E9; a stray continuation byte or a
        // lead of 0xF8 or above is rejected.
        const auto lead = static_cast<unsigned char>(m_json[m_at++]);
        if (lead < 0x80) return lead;
        int following = 0;
        char32_t character = 0;
        if ((lead & 0xE0) == 0xC0) following = 1, character = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) following = 2, character = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) following = 3, character = lead & 0x07;
        else return std::nullopt;
        for (int index = 0; index < following; ++index) {
            if (AtEnd()) return std::nullopt;
            const auto continuation = static_cast<unsigned char>(m_json[m_at++]);
            if ((continuation & 0xC0) != 0x80) return std::nullopt;
            character = character << 6 | (continuation & 0x3F);
        }
        return character;
    }

    std::u32string Text()
    {
        ++m_at;
        std::u32string text;
        while (!AtEnd()) {
            const char at = m_json[m_at];
            if (at == '"') {
                ++m_at;
                return text;
            }
            // JSON requires control characters inside a text to be escaped, so a raw one refuses
            // the text.
            if (static_cast<unsigned char>(at) < 0x20) break;
            if (at != '\\') {
                const std::optional<char32_t> character = Utf8Character();
                if (!character) break;
                text += *character;
                continue;
            }
            if (++m_at >= m_json.size()) break;
            const char escaped = m_json[m_at++];
            const std::string_view plain = "\"\\/bfnrt";
            if (const std::size_t which = plain.find(escaped); which != std::string_view::npos) {
                // Positional mapping: 'n' sits at index 5 of plain, and index 5 of this table is a
                // newline.
                text += U"\"\\/\b\f\n\r\t"[which];
                continue;
            }
            if (escaped != 'u') break;
            const std::optional<unsigned> unit = HexUnit();
            if (!unit) break;
            // A pair of surrogates is one character; an unpaired one stays as it is.
            if (*unit >= 0xD800 && *unit < 0xDC00 && m_json.substr(m_at, 2) == "\\u") {
                const std::size_t back = m_at;
                m_at += 2;
                const std::optional<unsigned> low = HexUnit();
                if (low && *low >= 0xDC00 && *low < 0xE000) {
                    text += static_cast<char32_t>(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
                    continue;
                }
                // When the second unit is no low surrogate, the position is restored so the next
                // loop turn reads that escape again on its own; only the high unit is added now.
                m_at = back;
            }
            text += static_cast<char32_t>(*unit);
        }
        // Reached on a missing closing quote, a raw control character, malformed UTF-8, an unknown
        // escape or bad hex digits.
        Refuse();
        return text;
    }

    std::string_view m_json;
    std::size_t m_at = 0;
    bool m_refused = false;
};

ScriptValue::ScriptValue() : ScriptValue(Kind::Undefined) {}

// Each value gets a node of its own; copies of the value then share it.
ScriptValue::ScriptValue(Kind kind) : m_node(std::make_shared<Node>()) { m_node->kind = kind; }

ScriptValue::ScriptValue(bool truth) : ScriptValue(Kind::Truth) { m_node->truth = truth; }

ScriptValue::ScriptValue(std::string_view bytes) : ScriptValue(Kind::Text)
{
    m_node->text.reserve(bytes.size());
    // Each byte becomes the character of the same number, so ByteText later gives back exactly
    // these bytes.
    for (const char byte : bytes) m_node->text += static_cast<char32_t>(static_cast<unsigned char>(byte));
}

ScriptValue::ScriptValue(const std::wstring& text) : ScriptValue(Kind::Text)
{
    // Each wide unit becomes one character of the same number.
    m_node->text.assign(text.begin(), text.end());
}

ScriptValue ScriptValue::object() { return ScriptValue(Kind::Object); }

ScriptValue ScriptValue::array() { return ScriptValue(Kind::List); }

ScriptValue ScriptValue::null() { return ScriptValue(Kind::Null); }

ScriptValue ScriptValue::bytes(std::span<const std::uint8_t> bytes)
{
    ScriptValue value(Kind::Bytes);
    value.m_node->bytes.assign(bytes.begin(), bytes.end());
    return value;
}

void ScriptValue::set(std::string_view key, ScriptValue value)
{
    // Linear search over members kept in insertion order, the order WriteJson writes them in.
    for (auto& [name, member] : m_node->members) {
        if (name != key) continue;
        member = std::move(value);
        return;
    }
    m_node->members.emplace_back(std::string(key), std::move(value));
}

void ScriptValue::push(ScriptValue value) { m_node->elements.push_back(std::move(value)); }

// Works on any kind: a value that is not an object has no members and reads as undefined. A member
// found is returned sharing its node.
ScriptValue ScriptValue::operator[](std::string_view key) const
{
    for (const auto& [name, member] : m_node->members)
        if (name == key) return member;
    return ScriptValue();
}

ScriptValue ScriptValue::operator[](std::size_t index) const
{
    // An index past the end, or any value that is not a list, reads as undefined.
    return index < m_node->elements.size() ? m_node->elements[index] : ScriptValue();
}

std::size_t ScriptValue::length() const { return m_node->elements.size(); }

bool ScriptValue::isUndefined() const { return m_node->kind == Kind::Undefined; }

bool ScriptValue::isNull() const { return m_node->kind == Kind::Null; }

bool ScriptValue::isArray() const { return m_node->kind == Kind::List; }

double ScriptValue::Number() const
{
    switch (m_node->kind) {
    case Kind::Number: return m_node->number;
    case Kind::Truth: return m_node->truth ? 1 : 0;
    case Kind::Null: return 0;
    case Kind::Undefined: return kNotANumber;
    case Kind::Text: {
        // As a script reads a text as a number: blanks around it, and none at all is 0.
        std::string digits;
        for (const char32_t character : m_node->text) {
            // Text beyond ASCII cannot be a number.
            if (character > 0x7F) return kNotANumber;
            digits += static_cast<char>(character);
        }
        const std::size_t first = digits.find_first_not_of(" \t\n\r");
        // "  " gives 0, " 42 " is trimmed to "42" and gives 42, while "4 2" fails to parse and
        // gives NaN.
        if (first == std::string::npos) return 0;
        const std::size_t last = digits.find_last_not_of(" \t\n\r");
        return ParsedNumber(std::string_view(digits).substr(first, last - first + 1)).value_or(kNotANumber);
    }
    // Bytes, lists and objects are refused, giving 0 with the flag set.
    default: return Refused<double>();
    }
}

template <>
int ScriptValue::as<int>() const
{
    const double number = Number();
    // NaN, infinity and magnitudes outside the long long range give 0; otherwise truncation toward
    // zero keeps the low 32 bits: 4294967297 gives 1, -1.9 gives -1, 2147483648 gives -2147483648.
    if (!std::isfinite(number) || std::fabs(number) >= 9223372036854775808.0) return 0;
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<long long>(number)));
}

std::string ScriptValue::ByteText() const
{
    // A character above U+00FF has no single byte, so the whole text is refused as an empty
    // string.
    if (m_node->kind != Kind::Text) return Refused<std::string>();
    std::string bytes;
    bytes.reserve(m_node->text.size());
    for (const char32_t character : m_node->text) {
        if (character > 0xFF) return Refused<std::string>();
        bytes += static_cast<char>(character);
    }
    return bytes;
}

std::wstring ScriptValue::WideText() const
{
    if (m_node->kind != Kind::Text) return Refused<std::wstring>();
    return std::wstring(m_node->text.begin(), m_node->text.end());
}

std::vector<std::uint8_t> ScriptValue::byteList() const
{
    // Bytes are returned as held; a text goes through ByteText, and a character above U+00FF
    // refuses it.
    if (m_node->kind == Kind::Bytes) return m_node->bytes;
    if (m_node->kind == Kind::Text) {
        const std::string text = ByteText();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    if (m_node->kind != Kind::List) return Refused<std::vector<std::uint8_t>>();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_node->elements.size());
    // Each element goes through as<int> and keeps its low 8 bits, so 256 becomes 0 and -1 becomes
    // 255.
    for (const ScriptValue& element : m_node->elements) bytes.push_back(static_cast<std::uint8_t>(element.as<int>()));
    return bytes;
}

std::vector<std::string> ScriptValue::textList() const
{
    if (m_node->kind != Kind::List) return Refused<std::vector<std::string>>();
    std::vector<std::string> texts;
    texts.reserve(m_node->elements.size());
    // An element that is no byte text sets the flag and adds an empty string; the other elements
    // are kept.
    for (const ScriptValue& element : m_node->elements) texts.push_back(element.ByteText());
    return texts;
}

void ScriptValue::WriteJson(std::string& out) const
{
    switch (m_node->kind) {
    case Kind::Undefined:
    // Undefined is written as null here; it is left out only as an object member.
    case Kind::Null: out += "null"; break;
    case Kind::Truth: out += m_node->truth ? "true" : "false"; break;
    case Kind::Number: AppendNumber(out, m_node->number); break;
    case Kind::Text: AppendText(out, m_node->text); break;
    case Kind::Bytes: {
        // {"$bytes": a text of one character a byte}, which the script turns into a Uint8Array.
        out += "{\"";
        out += kBytesMember;
        out += "\":";
        AppendText(out, std::u32string(m_node->bytes.begin(), m_node->bytes.end()));
        out += '}';
        break;
    }
    case Kind::List: {
        out += '[';
        for (std::size_t index = 0; index < m_node->elements.size(); ++index) {
            if (index > 0) out += ',';
            m_node->elements[index].WriteJson(out);
        }
        out += ']';
        break;
    }
    case Kind::Object: {
        out += '{';
        bool first = true;
        for (const auto& [name, member] : m_node->members) {
            // A script's JSON leaves out an undefined member; so does this.
            if (member.isUndefined()) continue;
            if (!first) out += ',';
            first = false;
            AppendText(out, std::u32string(name.begin(), name.end()));
            out += ':';
            member.WriteJson(out);
        }
        out += '}';
        break;
    }
    }
}

std::string ScriptValue::json() const
{
    std::string out;
    WriteJson(out);
    return out;
}

// The reader works on the caller's view; the value it returns owns copies of the texts it read.
std::optional<ScriptValue> ScriptValue::fromJson(std::string_view json) { return JsonReader(json).Whole(); }

// std::exchange returns the flag and resets it in one step, so a second look reports only
// conversions made after the first.
bool ScriptValue::conversionRefused() { return std::exchange(g_conversionRefused, false); }
