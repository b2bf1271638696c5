// The real mmscfg program as a user starts it (under Wine in the Windows build): make
// writes the worked example byte for byte, show and check read files back.
#include "Commands.h"
#include "ExecutablePath.h"
#include "MmscfgTesting.h"
#include "TestFiles.h"

#include <cstdlib>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

std::string Quoted(const std::string& word)
{
#ifdef _WIN32
    return "\"" + word + "\"";
#else
    std::string quoted = "'";
    for (const char character : word) quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return quoted + "'";
#endif
}

// mmscfg sits beside this test program.
std::string ProgramPath()
{
    const std::string self = ExecutablePath();
    const std::string folder = self.substr(0, self.rfind(kPathSeparator) + 1);
#ifdef _WIN32
    return folder + "mmscfg.exe";
#else
    return folder + "mmscfg";
#endif
}

CommandResult RunProgram(const ScratchFolder& folder, const std::vector<std::string>& arguments)
{
    const std::string outPath = folder.PathOf("stdout.txt");
    const std::string errPath = folder.PathOf("stderr.txt");
    std::string command = Quoted(ProgramPath());
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " >" + Quoted(outPath) + " 2>" + Quoted(errPath);
    CommandResult result;
#ifdef _WIN32
    // cmd.exe drops the outermost pair of quotes when the line holds several.
    result.status = std::system(("\"" + command + "\"").c_str());
#else
    const int status = std::system(command.c_str());
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

TEST(Program, MakesShowsAndChecks)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("worked.txt");
    const std::string output = folder.PathOf("MMS.CFG");
    WriteText(settingsPath, kWorkedExampleSettings);

    const CommandResult made = RunProgram(folder, {"make", settingsPath, "-o", output});
    ASSERT_EQ(made.status, kExitOk) << made.err;
    EXPECT_EQ(ReadWholeFile(output), WorkedExampleImage());

    const CommandResult shown = RunProgram(folder, {"show", output});
    EXPECT_EQ(shown.status, kExitOk) << shown.err;
    EXPECT_NE(shown.out.find("1071 bytes, flags 0x09 (mms, gps)"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("   58     528       3  gps.lon_degree       \"113\""), std::string::npos) << shown.out;

    WriteWholeFile(output, Patched(WorkedExampleImage(), {{3, Hex("49")}}));
    const CommandResult checked = RunProgram(folder, {"check", output});
    EXPECT_EQ(checked.status, kExitWarnings);
    EXPECT_NE(checked.out.find("flags 0x49: the bits 0x40 belong to no section"), std::string::npos) << checked.out;
}

// Redirected to a file, the output holds the bytes as they are without --codepage (no
// code page of the system is applied) and UTF-8 with it, on Linux and Windows alike
// (where the C library writes each line break as CR LF).
TEST(Program, WritesCodePageTextsUnchangedWhenRedirected)
{
    SetupSettings settings;
    settings.m_bModifyMms = 1;
    settings.m_strMmsApn = "\xD6\xD0\xE9";
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    WriteWholeFile(path, ImageBytes(settings));
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"show", path}, "mms.apn              \"\\xD6\\xD0\\xE9\""},
        {{"show", path, "--codepage", "936"}, "mms.apn              \"\xE4\xB8\xAD\\xE9\""},
        {{"show", path, "--codepage", "1252"}, "mms.apn              \"\xC3\x96\xC3\x90\xC3\xA9\""},
        {{"export", path}, "apn = \xD6\xD0\xE9"},
        {{"export", path, "--codepage", "936"}, "apn = \"\xE4\xB8\xAD\\xE9\""},
    };
    for (const auto& testCase : cases) {
        const CommandResult result = RunProgram(folder, testCase.arguments);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_NE(result.out.find(testCase.line), std::string::npos) << testCase.line << "\n" << result.out;
    }
}

}  // namespace
