// The real mmscfg program as a user starts it (under Wine in the Windows build): make
// writes the worked example byte for byte, show and check read files back.
#include "Commands.h"
#include "ExecutablePath.h"
#include "MmscfgTesting.h"
#include "SlotTable.h"
#include "TestFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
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

// The program started with its output in files, and waited for until `deadline`: past
// it the test ends the program and fails, so that a hang is a failure, never a stuck run.
class Started {
public:
    Started(const ScratchFolder& folder, const std::vector<std::string>& arguments)
        : m_outPath(folder.PathOf("stdout.txt")), m_errPath(folder.PathOf("stderr.txt"))
    {
#ifdef _WIN32
        std::string line = Quoted(ProgramPath());
        for (const std::string& argument : arguments) line += " " + Quoted(argument);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        m_out = CreateFileA(m_outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        m_err = CreateFileA(m_errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = m_out;
        startup.hStdError = m_err;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION process{};
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            m_process = process.hProcess;
        }
#else
        std::vector<std::string> words = {ProgramPath()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_child, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_child = -1;
        posix_spawn_file_actions_destroy(&actions);
#endif
    }

    ~Started()
    {
#ifdef _WIN32
        if (m_process != nullptr) {
            TerminateProcess(m_process, 1);
            CloseHandle(m_process);
        }
        CloseHandle(m_out);
        CloseHandle(m_err);
#else
        if (m_child > 0 && !m_ended) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
#endif
    }

    bool Running() const
    {
#ifdef _WIN32
        return m_process != nullptr;
#else
        return m_child > 0;
#endif
    }

#ifndef _WIN32
    void Signal(int signal) { ::kill(m_child, signal); }
#endif

    // The exit status once the program ended within `seconds`; nothing when it had to be ended.
    std::optional<CommandResult> Wait(double seconds)
    {
        std::optional<CommandResult> result;
        int status = -1;
#ifdef _WIN32
        if (WaitForSingleObject(m_process, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) return result;
        DWORD code = 0;
        GetExitCodeProcess(m_process, &code);
        CloseHandle(m_process);
        m_process = nullptr;
        CloseHandle(m_out);
        CloseHandle(m_err);
        m_out = m_err = INVALID_HANDLE_VALUE;
        status = static_cast<int>(code);
#else
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int waited = 0;
        while (::waitpid(m_child, &waited, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return result;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_ended = true;
        status = WIFEXITED(waited) ? WEXITSTATUS(waited) : WIFSIGNALED(waited) ? 128 + WTERMSIG(waited) : -1;
#endif
        result = CommandResult{status, ReadText(m_outPath), ReadText(m_errPath)};
        return result;
    }

private:
    std::string m_outPath;
    std::string m_errPath;
#ifdef _WIN32
    HANDLE m_process = nullptr;
    HANDLE m_out = INVALID_HANDLE_VALUE;
    HANDLE m_err = INVALID_HANDLE_VALUE;
#else
    pid_t m_child = -1;
    bool m_ended = false;
#endif
};

// Inputs that never end, or are no file at all, are refused at once by what they are.
TEST(Program, RefusesEndlessAndSpecialInputsAtOnce)
{
    ScratchFolder folder;
    const std::string settings = folder.PathOf("s.txt");
    WriteText(settings, kWorkedExampleSettings);
    const std::string table = folder.PathOf("cams.csv");
    WriteText(table, "name,phone1\ncam,111\n");
    const std::string out = folder.PathOf("out");
#ifdef _WIN32
    const std::string endless = "Z:\\dev\\zero";
#else
    const std::string endless = "/dev/zero";
    const std::string fifo = folder.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    const std::string subfolder = folder.PathOf("sub");
    MakeFolder(subfolder);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"show", endless}, "cannot read " + endless + ": it is a device, not a file"},
        {{"check", endless}, "cannot read " + endless + ": it is a device, not a file"},
        {{"export", endless}, "cannot read " + endless + ": it is a device, not a file"},
        {{"make", endless, "-o", out}, "cannot read " + endless + ": it is a device, not a file"},
        {{"batch", endless, "-o", out}, "cannot read " + endless + ": it is a device, not a file"},
        {{"batch", table, "--base", endless, "-o", out}, "cannot read " + endless + ": it is a device, not a file"},
        {{"show", subfolder}, "cannot read " + subfolder + ": it is a folder, not a file"},
        {{"make", subfolder, "-o", out}, "cannot read " + subfolder + ": it is a folder, not a file"},
#ifndef _WIN32
        {{"show", fifo}, "cannot read " + fifo + ": it is a FIFO (named pipe), not a file"},
        {{"make", fifo, "-o", out}, "cannot read " + fifo + ": it is a FIFO (named pipe), not a file"},
        {{"batch", fifo, "-o", out}, "cannot read " + fifo + ": it is a FIFO (named pipe), not a file"},
        {{"batch", table, "--base", fifo, "-o", out}, "cannot read " + fifo + ": it is a FIFO (named pipe), not a file"},
#endif
    };
    for (const auto& testCase : cases) {
        Started program(folder, testCase.arguments);
        ASSERT_TRUE(program.Running());
        const std::optional<CommandResult> result = program.Wait(20);
        ASSERT_TRUE(result) << testCase.arguments[0] << " " << testCase.arguments[1] << " did not end within 20 s";
        EXPECT_EQ(result->status, kExitFailed) << testCase.arguments[0];
        EXPECT_NE(result->err.find(testCase.message), std::string::npos) << result->err;
        EXPECT_FALSE(FileExists(out)) << testCase.arguments[0];
    }
}

#ifndef _WIN32
std::size_t CountFiles(const std::string& folder, const std::string& name, std::size_t& wrongSize)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == name) {
            ++count;
            if (entry.file_size() != kImageSize) ++wrongSize;
        }
    return count;
}

std::size_t CountLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Interrupted, the batch finishes the card in hand, replaces the earlier run's summary
// with one listing exactly the cards written, and exits 130. Killed, it leaves no cut
// card, only a temporary file that the next run clears.
TEST(Program, InterruptedOrKilledBatchLeavesOnlyTrueStates)
{
    ScratchFolder folder;
    constexpr int kCameras = 4000;
    std::string csv = "name,phone1\n";
    for (int index = 0; index < kCameras; ++index) csv += "cam" + std::to_string(index) + ",0861234567\n";
    const std::string table = folder.PathOf("fleet.csv");
    WriteText(table, csv);
    const std::string out = folder.PathOf("cards");
    MakeFolder(out);
    const std::string summary = out + "/cameras.csv";
    WriteText(summary, "camera,folder,sections,carrier,warnings\r\nearlier,cards/earlier,,,\r\n");
    const auto waitForFirstCard = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!FileExists(out + "/cam0/MMS.CFG") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FileExists(out + "/cam0/MMS.CFG");
    };

    {
        Started batch(folder, {"batch", table, "-o", out});
        ASSERT_TRUE(waitForFirstCard()) << "no card within 60 s";
        batch.Signal(SIGINT);
        const std::optional<CommandResult> result = batch.Wait(60);
        ASSERT_TRUE(result) << "the interrupted batch did not end within 60 s";
        EXPECT_EQ(result->status, kExitInterrupted) << result->err;
        std::size_t wrongSize = 0;
        const std::size_t cards = CountFiles(out, "MMS.CFG", wrongSize);
        EXPECT_LT(cards, static_cast<std::size_t>(kCameras));
        EXPECT_EQ(wrongSize, 0u);
        EXPECT_EQ(CountFiles(out, "MMS.CFG.partial", wrongSize), 0u);
        const std::string listed = ReadText(summary);
        EXPECT_EQ(listed.find("earlier"), std::string::npos);
        EXPECT_EQ(CountLines(listed), cards + 1) << listed.substr(0, 200);
        EXPECT_NE(result->err.find("batch: interrupted after " + std::to_string(cards) + " of " + std::to_string(kCameras) +
                                   " cameras, listed in " + summary + "\n"),
                  std::string::npos)
            << result->err;
    }
    {
        Started batch(folder, {"batch", table, "-o", out});
        ASSERT_TRUE(waitForFirstCard());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        batch.Signal(SIGKILL);
        ASSERT_TRUE(batch.Wait(60));
        std::size_t wrongSize = 0;
        CountFiles(out, "MMS.CFG", wrongSize);
        EXPECT_EQ(wrongSize, 0u) << "a killed batch left a card that is not whole";
    }
    Started again(folder, {"batch", table, "-o", out});
    const std::optional<CommandResult> result = again.Wait(240);
    ASSERT_TRUE(result) << "the batch did not end within 240 s";
    EXPECT_EQ(result->status, kExitOk) << result->err;
    std::size_t wrongSize = 0;
    EXPECT_EQ(CountFiles(out, "MMS.CFG", wrongSize), static_cast<std::size_t>(kCameras));
    EXPECT_EQ(CountFiles(out, "MMS.CFG.partial", wrongSize), 0u);
    EXPECT_EQ(CountLines(ReadText(summary)), static_cast<std::size_t>(kCameras) + 1);
}

// The peak resident memory of mmscfg running `arguments`, in KiB, as wait4 gives it, or
// -1 when it failed or outlived `seconds`. The kernel counts the larger of the program
// and the process it started from, so it starts through fork, which copies only this
// test's heap (posix_spawn would count all of this process). The sanitizers' allocator
// is told to reuse freed memory at once, as the system's does, instead of holding it
// back to catch late uses.
long PeakKibibytes(const ScratchFolder& folder, const std::vector<std::string>& arguments, double seconds)
{
    std::vector<std::string> words = {ProgramPath()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string sanitizerOptions =
        std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") + "quarantine_size_mb=0";
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string_view(*entry).rfind("ASAN_OPTIONS=", 0) != 0) environment.push_back(*entry);
    environment.push_back(sanitizerOptions.data());
    environment.push_back(nullptr);
    const std::string outPath = folder.PathOf("peak-stdout.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(127);
        ::execve(argv[0], argv.data(), environment.data());
        ::_exit(127);
    }
    if (child < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// A batch's memory is that of a row and a few bytes a camera, not the table's: fifteen
// times the rows (each of some 120 bytes) cost far less than holding the table and its
// folders' names did, some 4 MiB more.
TEST(Program, BatchMemoryDoesNotGrowWithTheTable)
{
    ScratchFolder folder;
    const std::string table = folder.PathOf("fleet.csv");
    // The peak of one batch of `cameras`, each with two phone numbers and two addresses.
    const auto peakFor = [&](int cameras) {
        // Written a row at a time without a string of its own: what this test holds when
        // it starts the program counts in the program's peak.
        std::FILE* file = std::fopen(table.c_str(), "wb");
        std::fputs("name,phone1,phone2,email1,email2\n", file);
        for (int index = 100000; index < 100000 + cameras; ++index)
            std::fprintf(file, "camera-%d,0861%d,0871%d,north-field-camera-%d@farm.ie,south-field-camera-%d@farm.ie\n",
                         index, index, index, index, index);
        std::fclose(file);
        const std::string out = folder.PathOf("cards-" + std::to_string(cameras));
        return PeakKibibytes(folder, {"batch", table, "-o", out}, 240);
    };
    // Both before the folders are removed, which would leave this test's heap larger.
    const long small = peakFor(2000);
    const long large = peakFor(30000);
    ASSERT_GT(small, 0) << "the batch of 2,000 cameras failed or did not end within 240 s";
    ASSERT_GT(large, 0) << "the batch of 30,000 cameras failed or did not end within 240 s";
    // The digests of 28,000 more folders take some 450 KiB, 800 KiB as their vector grows.
    EXPECT_LT(large - small, 1536) << "2,000 cameras " << small << " KiB, 30,000 cameras " << large << " KiB";
}
#endif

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
