// The console: the standard streams, and the crossing between the presets' UTF-8 names
// and the text of the command line and the console, which on Windows is the ANSI code
// page like every text of the program, except on a console, which takes Unicode.
#pragma once

#include "CodePage.h"

#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

// Standard output and error while it lives. On Windows a stream that is a console gets
// mmscfg's text, read as UTF-8, as Unicode through WriteConsoleW; a stream redirected to
// a file or a pipe gets the bytes unchanged, as everywhere else.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // What show and export decode texts in without --codepage: on Windows the system's
    // ANSI code page when standard output is a console and mmscfg has its table; else
    // nothing, and the bytes are shown as they are.
    std::optional<CodePage> DisplayCodePage() const { return m_displayCodePage; }

private:
    std::unique_ptr<std::streambuf> m_out;
    std::unique_ptr<std::streambuf> m_err;
    std::streambuf* m_previousOut = nullptr;
    std::streambuf* m_previousErr = nullptr;
    std::optional<CodePage> m_displayCodePage;
};

// A UTF-8 text for standard output: as it is where that takes UTF-8 (Linux, a Windows
// console), else in the ANSI code page.
std::string ConsoleTextFromUtf8(std::string_view utf8);
std::string Utf8FromCommandLine(std::string_view text);
