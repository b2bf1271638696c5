// The rules for camera folder names: which names are one folder on a system that ignores
// case or the form of accents, the device names Windows reserves, and names a person
// cannot read safely.
#include "FolderNames.h"

#include <gtest/gtest.h>

namespace {

TEST(SameNameKey, NamesOneFolderWhereTheSystemsSeeOne)
{
    const struct {
        const char* left;
        const char* right;
    } same[] = {
        {"North-Gate", "NORTH-gate"},
        {"caf\xC3\xA9", "CAF\xC3\x89"},                       // é and É
        {"caf\xC3\xA9", "cafe\xCC\x81"},                      // é and e with a combining acute
        {"Stra\xC3\x9F" "e", "STRASSE"},                      // ß folds to ss
        {"\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xAF\xCF\x83\xCF\x85\xCF\x86\xCE\xBF\xCF\x82"},  // ΣΊΣΥΦΟΣ, σίσυφος
        {"\xED\x95\x9C", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB"},  // 한 and its jamo
        {"a\xCC\xA3\xCC\x81", "a\xCC\x81\xCC\xA3"},           // the same two marks in either order
        {"\xC7\x85", "\xC7\x86"},                             // ǅ and ǆ
    };
    for (const auto& pair : same) EXPECT_EQ(SameNameKey(pair.left), SameNameKey(pair.right)) << pair.left << " " << pair.right;
    const struct {
        const char* left;
        const char* right;
    } different[] = {{"cam1", "cam2"}, {"cafe", "caf\xC3\xA9"}, {"a\xCC\x81", "a\xCC\x80"}, {"\xFF", "\xFE"}};
    for (const auto& pair : different) EXPECT_NE(SameNameKey(pair.left), SameNameKey(pair.right)) << pair.left << " " << pair.right;
}

TEST(IsReservedDeviceName, TheFullSetInAnyCaseAndWithAnyExtension)
{
    for (const char* name : {"CON", "prn", "Aux", "nul.txt", "NUL .log", "CONIN$", "conout$", "Clock$", "COM0", "com9",
                             "LPT0", "lpt5.cfg", "COM\xC2\xB9", "lpt\xC2\xB2", "Com\xC2\xB3.x"})
        EXPECT_TRUE(IsReservedDeviceName(name)) << name;
    for (const char* name : {"console", "COM10", "com", "LPT", "CONIN", "clock", "COM\xE2\x81\xB4", "a.CON", "nul-1"})
        EXPECT_FALSE(IsReservedDeviceName(name)) << name;
}

TEST(UnreadableNameProblem, BidirectionalZeroWidthAndBrokenText)
{
    for (const char* name : {"north", "caf\xC3\xA9", "\xE5\x8C\x97\xE9\x97\xA8", "emoji \xF0\x9F\x93\xB7"})
        EXPECT_EQ(UnreadableNameProblem(name), "") << name;
    const struct {
        const char* name;
        const char* problem;
    } refused[] = {
        {"cam\xE2\x80\xAE" "gpj.exe", "(U+202E)"},  // right-to-left override
        {"\xE2\x81\xA6x\xE2\x81\xA9", "(U+2066)"},  // left-to-right isolate
        {"cam\xE2\x80\x8B" "1", "(U+200B)"},        // zero-width space
        {"cam\xE2\x80\x8D" "1", "(U+200D)"},        // zero-width joiner
        {"\xEF\xBB\xBF" "cam", "(U+FEFF)"},         // zero-width no-break space
        {"cam\xC2\x85", "(U+0085)"},                // a C1 control
        {"caf\xE9", "the name holds bytes that are no UTF-8 text"},
        {"cam\xC3", "the name holds bytes that are no UTF-8 text"},
        {"\xED\xA0\x80", "the name holds bytes that are no UTF-8 text"},  // a surrogate
    };
    for (const auto& testCase : refused) {
        const std::string problem = UnreadableNameProblem(testCase.name);
        EXPECT_NE(problem.find(testCase.problem), std::string::npos) << testCase.name << ": " << problem;
    }
}

}  // namespace
