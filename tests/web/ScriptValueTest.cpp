// The values between the page's script and the core: the JSON the script's JSON.stringify
// writes is read as the script meant it, the answers read back as the script needs them,
// and what is not JSON or not of a parameter's kind is refused rather than guessed at.
#include "ScriptCalls.h"
#include "ScriptValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

ScriptValue Read(std::string_view json)
{
    const std::optional<ScriptValue> value = ScriptValue::fromJson(json);
    EXPECT_TRUE(value.has_value()) << json;
    return value.value_or(ScriptValue());
}

struct TextCase {
    const char* json;       // as JSON.stringify writes it, then UTF-8
    std::u32string text;    // what the script held
};

// Each text as the wide text a parameter takes, and back as the answer's JSON.
TEST(ScriptValue, TextsArriveAsTheScriptHeldThem)
{
    const TextCase cases[] = {
        {R"("plain")", U"plain"},
        {R"("a\"b\\c\/d")", U"a\"b\\c/d"},
        {R"("\b\f\n\r\t")", U"\b\f\n\r\t"},
        {R"("\u0000\u001f")", std::u32string(U"\0\x1f", 2)},
        {"\"\xC3\xA9\xE6\x9C\xBA\"", U"\u00e9\u673a"},                  // UTF-8 of é and a Chinese character
        {"\"\xF0\x9F\x93\xB7\"", U"\U0001F4F7"},                         // four bytes of UTF-8
        {R"("\ud83d\udcf7")", U"\U0001F4F7"},                            // an escaped pair of surrogates
        {R"("\ud83dx")", std::u32string(1, 0xD83D) + U"x"},              // an unpaired one stays
    };
    for (const TextCase& textCase : cases) {
        const ScriptValue value = Read(textCase.json);
        EXPECT_EQ(value.as<std::wstring>(), std::wstring(textCase.text.begin(), textCase.text.end())) << textCase.json;
        EXPECT_FALSE(ScriptValue::conversionRefused()) << textCase.json;
        EXPECT_EQ(Read(ScriptValue(value.as<std::wstring>()).json()).as<std::wstring>(), value.as<std::wstring>())
            << textCase.json;
    }
}

TEST(ScriptValue, AnswersAreAsciiJsonAndBytesStayBytes)
{
    ScriptValue answer = ScriptValue::object();
    answer.set("bytes", std::string("A\x00\x7f\xe9\"\\", 6));
    answer.set("image", ScriptValue::bytes(std::vector<std::uint8_t>{0x00, 0x41, 0xFF}));
    answer.set("left out", ScriptValue());
    answer.set("none", ScriptValue::null());
    answer.set("count", 1071);
    answer.set("negative", -3);
    answer.set("flag", true);
    ScriptValue list = ScriptValue::array();
    answer.set("list", list);
    list.push("later");  // pushed after the list became a member: still part of the answer
    EXPECT_EQ(answer.json(), R"({"bytes":"A\u0000\u007f\u00e9\"\\","image":{"$bytes":"\u0000A\u00ff"},)"
                             R"("none":null,"count":1071,"negative":-3,"flag":true,"list":["later"]})");
}

TEST(ScriptValue, NumbersConvertAsTheScriptWouldPassThem)
{
    struct NumberCase {
        const char* json;
        int asInt;
        bool asBool;
    };
    const NumberCase cases[] = {
        {"936", 936, true},          {"-1", -1, true},       {"2.9", 2, true},     {"-2.9", -2, true},
        {"1e3", 1000, true},         {"0", 0, false},        {"true", 1, true},    {"false", 0, false},
        {"null", 0, false},          {"\" 12 \"", 12, true}, {"\"\"", 0, false},   {"\"x\"", 0, true},
        {"4294967297", 1, true},     {"2147483648", -2147483647 - 1, true},
    };
    for (const NumberCase& numberCase : cases) {
        const ScriptValue value = Read(numberCase.json);
        EXPECT_EQ(value.as<int>(), numberCase.asInt) << numberCase.json;
        EXPECT_EQ(value.as<bool>(), numberCase.asBool) << numberCase.json;
        EXPECT_FALSE(ScriptValue::conversionRefused()) << numberCase.json;
    }
    EXPECT_EQ(Read("[]").as<bool>(), true);
    EXPECT_EQ(ScriptValue().as<int>(), 0);  // undefined: not a number, passed as 0
}

TEST(ScriptValue, ListsMembersAndBytesRead)
{
    const ScriptValue value = Read(R"( {"a": [1, "two", {"b": null}], "bytes": "\u0000A\u00ff", "n": [0, 65, 255]} )");
    EXPECT_EQ(value["a"].length(), 3u);
    EXPECT_EQ(value["a"][1].as<std::string>(), "two");
    EXPECT_TRUE(value["a"][2]["b"].isNull());
    EXPECT_TRUE(value["a"][3].isUndefined());
    EXPECT_TRUE(value["missing"].isUndefined());
    EXPECT_EQ(value["bytes"].byteList(), (std::vector<std::uint8_t>{0x00, 0x41, 0xFF}));
    EXPECT_EQ(value["n"].byteList(), (std::vector<std::uint8_t>{0x00, 0x41, 0xFF}));
    EXPECT_EQ(Read(R"(["x", "y"])").textList(), (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(ScriptValue::conversionRefused());
}

// A value of another kind gives an empty one, and the refusal is seen once.
TEST(ScriptValue, AValueNotOfItsKindIsRefused)
{
    const char* const cases[] = {R"("\u0100")", "12", "{}", "[]"};
    for (const char* json : cases) {
        EXPECT_EQ(Read(json).as<std::string>(), "") << json;
        EXPECT_TRUE(ScriptValue::conversionRefused()) << json;
        EXPECT_FALSE(ScriptValue::conversionRefused()) << json;
    }
    EXPECT_TRUE(Read("{}").byteList().empty());
    EXPECT_TRUE(ScriptValue::conversionRefused());
    EXPECT_TRUE(Read(R"("x")").textList().empty());
    EXPECT_TRUE(ScriptValue::conversionRefused());
    EXPECT_EQ(Read("[1]").as<double>(), 0);
    EXPECT_TRUE(ScriptValue::conversionRefused());
}

TEST(ScriptValue, WhatIsNotJsonIsRefused)
{
    const std::string deep(100, '[');
    const char* const cases[] = {
        "", "[", "[1,]", "{\"a\"}", "{\"a\":1,}", "{a:1}", "\"open", "\"\\x\"", "\"\\u12\"", "\"\x01\"",
        "\"\xC3\"", "\"\xFF\"", "tru", "1 2", "-", "1e", "[1] x", "{\"\xC3\xA9\":1}", deep.c_str(),
    };
    for (const char* json : cases) EXPECT_FALSE(ScriptValue::fromJson(json).has_value()) << json;
}

ScriptValue Joined(const std::string& bytes, int count, bool twice)
{
    std::string joined;
    for (int index = 0; index < (twice ? 2 * count : count); ++index) joined += bytes;
    return ScriptValue(joined);
}

const ScriptCallList kTestCalls{{"joined", CalledWithArguments<&Joined>}};

std::string Called(const std::string& request)
{
    std::copy(request.begin(), request.end(), PageRequestRoom(request.size()));
    const std::size_t length = PageCall();
    return std::string(PageAnswer(), length);
}

// A call through the module's exports: its arguments as the function's parameters, and
// each way a call cannot be taken answered with an error, never with a guess.
TEST(ScriptCalls, ACallTakesItsArgumentsOrAnswersWhyNot)
{
    EXPECT_EQ(Called(R"(["joined", "ab", 2, 1])"), R"("abababab")");
    EXPECT_EQ(Called(R"(["joined", "ab", 2])"), R"("abab")");  // a missing truth is false
    EXPECT_EQ(Called(R"(["joined", "\u0100", 1, 0])"), R"({"error":"an argument is not of its kind"})");
    EXPECT_EQ(Called(R"(["joined", "ab", 1, 0])"), R"("ab")");  // the refusal before is not carried over
    EXPECT_EQ(Called(R"(["unknown"])"), R"({"error":"no such call"})");
    EXPECT_EQ(Called(R"(["joined", )"), R"({"error":"the request is not a list in JSON"})");
    EXPECT_EQ(Called(R"({"joined": 1})"), R"({"error":"the request is not a list in JSON"})");
}

}  // namespace
