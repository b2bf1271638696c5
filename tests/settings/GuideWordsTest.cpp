// The word tables: the Chinese one holds no English left behind (only the technical names
// a camera owner meets as they are, and the examples' values), and every blank a word
// has is filled in both languages alike.
#include "GuideWords.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Runs of two or more ASCII letters, as a Chinese word may hold them.
std::set<std::string> LatinWords(std::string_view text)
{
    std::set<std::string> words;
    std::string word;
    for (const char character : std::string(text) + " ") {
        if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')) {
            word += character;
            continue;
        }
        if (word.size() >= 2) words.insert(word);
        word.clear();
    }
    return words;
}

std::size_t Blanks(std::string_view text)
{
    std::size_t blanks = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        if (text.find(std::string{'{', digit, '}'}) != std::string_view::npos) ++blanks;
    return blanks;
}

TEST(GuideWords, ChineseHoldsNoEnglishAndTheSameBlanks)
{
    // The technical names, the examples' values, the names on a card (MMS.CFG, the DCIM
    // folder, the SD card, the system that hides an extension) and a settings file's own
    // (its key cellular_data, its escapes, bytes, UTF-8).
    const std::set<std::string> allowed = {"APN", "MMSC", "SMTP", "GPS", "http", "mms", "example", "com",
                                           "smtp", "name", "MMS", "CFG", "DCIM", "SD", "Windows", "cellular",
                                           "data", "xHH", "xFF", "FF", "UTF"};
    for (std::size_t index = 0; index < kWordCount; ++index) {
        const auto word = static_cast<Word>(index);
        const std::string_view chinese = WordIn(Language::ChineseSimplified, word);
        const std::string_view english = WordIn(Language::English, word);
        EXPECT_FALSE(english.empty()) << index;
        EXPECT_FALSE(chinese.empty()) << index;
        for (const std::string& latin : LatinWords(chinese)) EXPECT_TRUE(allowed.count(latin)) << chinese;
        EXPECT_EQ(Blanks(chinese), Blanks(english)) << english;
    }
}

TEST(GuideWords, FillBlanksInTheLanguagesOrder)
{
    EXPECT_EQ(Say(Language::English, Word::ReviewEmailFromThrough, {"a@b.c", "smtp.b.c:25"}),
              "Sends e-mail from a@b.c through smtp.b.c:25");
    EXPECT_EQ(Say(Language::ChineseSimplified, Word::ReviewEmailFromThrough, {"a@b.c", "smtp.b.c:25"}),
              "用 a@b.c 经 smtp.b.c:25 发送邮件");
    // A value that looks like a blank is put in as it is, not filled again.
    EXPECT_EQ(Say(Language::English, Word::ReviewApn, {"{0}"}), "APN {0}");
    EXPECT_EQ(JoinedList(Language::ChineseSimplified, {"1", "2", "3"}), "1、2和3");
    EXPECT_EQ(LanguageTagged("zh-CN"), Language::ChineseSimplified);
    EXPECT_EQ(LanguageTagged("fr"), std::nullopt);
}
}  // namespace
