// A value as the page's script and the core hand it to each other: what JSON holds, plus
// bytes. The script writes its arguments as JSON and reads the answer as JSON, so the core
// needs no generated glue: a module that small is read, compiled and started sooner. Like a
// script's own values, a list or an object is shared by every copy of it, so an entry
// pushed into a list that is already part of an answer is part of that answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class ScriptValue {
public:
    // Undefined: what a missing member reads as.
    ScriptValue();
    ScriptValue(bool truth);
    template <typename Number>
        requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
    ScriptValue(Number number) : ScriptValue(Kind::Number)
    {
        m_node->number = static_cast<double>(number);
    }
    // A text of one character a byte, as the page holds the stored bytes and the core's words.
    ScriptValue(std::string_view bytes);
    ScriptValue(const std::string& bytes) : ScriptValue(std::string_view(bytes)) {}
    ScriptValue(const char* bytes) : ScriptValue(std::string_view(bytes)) {}
    // A text of characters, as the page shows it.
    ScriptValue(const std::wstring& text);

    static ScriptValue object();
    static ScriptValue array();
    static ScriptValue null();
    // Bytes the script receives as a Uint8Array.
    static ScriptValue bytes(std::span<const std::uint8_t> bytes);

    void set(std::string_view key, ScriptValue value);
    void push(ScriptValue value);

    // A member, or an element; undefined where there is none.
    ScriptValue operator[](std::string_view key) const;
    ScriptValue operator[](std::size_t index) const;
    // How many elements a list has (0 for anything else).
    std::size_t length() const;

    bool isUndefined() const;
    bool isNull() const;
    bool isArray() const;

    // The value as a parameter of that type takes it from a script: a number as the script
    // turns it into one (an integer by truncation, modulo 2^32), a truth by the script's
    // truthiness, a byte text from a text of characters up to U+00FF, a wide text from any
    // text. A value that is no such thing gives an empty one, and conversionRefused says so.
    template <typename Type>
    Type as() const;

    // Bytes from a text of characters up to U+00FF (how the script sends a Uint8Array) or a
    // list of numbers.
    std::vector<std::uint8_t> byteList() const;
    // The byte texts of a list.
    std::vector<std::string> textList() const;

    // The value as JSON of printable ASCII alone, every other character escaped.
    std::string json() const;
    // The value a JSON text holds (UTF-8); nothing where it holds none.
    static std::optional<ScriptValue> fromJson(std::string_view json);

    // Whether a conversion since the last look met a value not of its kind; looking clears it.
    // The module takes one call at a time, so the call it names is the one under way.
    static bool conversionRefused();

private:
    enum class Kind : std::uint8_t { Undefined, Null, Truth, Number, Text, Bytes, List, Object };
    struct Node {
        Kind kind = Kind::Undefined;
        bool truth = false;
        double number = 0;
        std::u32string text;
        std::vector<std::uint8_t> bytes;
        std::vector<ScriptValue> elements;
        std::vector<std::pair<std::string, ScriptValue>> members;
    };
    explicit ScriptValue(Kind kind);
    double Number() const;
    std::string ByteText() const;
    std::wstring WideText() const;
    void WriteJson(std::string& out) const;
    friend class JsonReader;

    std::shared_ptr<Node> m_node;
};

template <>
inline bool ScriptValue::as<bool>() const
{
    switch (m_node->kind) {
    case Kind::Undefined:
    case Kind::Null: return false;
    case Kind::Truth: return m_node->truth;
    case Kind::Number: return m_node->number == m_node->number && m_node->number != 0;
    case Kind::Text: return !m_node->text.empty();
    default: return true;
    }
}
template <>
inline double ScriptValue::as<double>() const { return Number(); }
template <>
int ScriptValue::as<int>() const;
template <>
inline std::string ScriptValue::as<std::string>() const { return ByteText(); }
template <>
inline std::wstring ScriptValue::as<std::wstring>() const { return WideText(); }
template <>
inline ScriptValue ScriptValue::as<ScriptValue>() const { return *this; }
