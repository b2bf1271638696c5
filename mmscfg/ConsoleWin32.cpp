// Names cross between UTF-8 and the ANSI code page through UTF-16; a character the code
// page lacks becomes the system's stand-in, which then simply matches no preset. A
// console is written in UTF-16, so it shows every character whatever its code page.
#include "Console.h"

#include <iostream>

#include <windows.h>

namespace {
bool g_outputIsConsole = false;

// Empty when the system cannot convert the text.
std::wstring WideFrom(std::string_view text, UINT codePage)
{
    const int size = static_cast<int>(text.size());
    const int wideLength = size == 0 ? 0 : MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (wideLength <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), wideLength);
    return wide;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// How many bytes at the end of `text` begin a UTF-8 sequence that is not complete yet.
std::size_t IncompleteTail(const std::string& text)
{
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console) {}
    ~ConsoleBuffer() override { WritePending(true); }

protected:
    int_type overflow(int_type character) override
    {
        if (!traits_type::eq_int_type(character, traits_type::eof())) m_pending += traits_type::to_char_type(character);
        if (m_pending.size() >= kChunk) WritePending(false);
        return traits_type::not_eof(character);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        m_pending.append(text, static_cast<std::size_t>(count));
        if (m_pending.size() >= kChunk) WritePending(false);
        return count;
    }
    int sync() override
    {
        WritePending(false);
        return 0;
    }

private:
    static constexpr std::size_t kChunk = 4096;

    // A sequence cut at the end waits for the rest, unless nothing more will come.
    void WritePending(bool everything)
    {
        const std::size_t end = m_pending.size() - (everything ? 0 : IncompleteTail(m_pending));
        if (end == 0) return;
        const std::wstring wide = WideFrom(std::string_view(m_pending).substr(0, end), CP_UTF8);
        DWORD written = 0;
        if (!wide.empty()) WriteConsoleW(m_console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        m_pending.erase(0, end);
    }

    HANDLE m_console;
    std::string m_pending;
};

std::string Converted(std::string_view text, UINT from, UINT to)
{
    if (text.empty()) return {};
    const std::wstring wide = WideFrom(text, from);
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(to, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string(text);
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(to, 0, wide.data(), wideLength, converted.data(), length, nullptr, nullptr);
    return converted;
}
}  // namespace

StandardStreams::StandardStreams()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (IsConsole(output)) {
        std::cout.flush();
        m_out = std::make_unique<ConsoleBuffer>(output);
        m_previousOut = std::cout.rdbuf(m_out.get());
        g_outputIsConsole = true;
        m_displayCodePage = CodePageNumbered(GetACP());
    }
    if (IsConsole(error)) {
        m_err = std::make_unique<ConsoleBuffer>(error);
        m_previousErr = std::cerr.rdbuf(m_err.get());
    }
}

StandardStreams::~StandardStreams()
{
    if (m_previousOut != nullptr) {
        std::cout.flush();
        std::cout.rdbuf(m_previousOut);
        g_outputIsConsole = false;
    }
    if (m_previousErr != nullptr) std::cerr.rdbuf(m_previousErr);
}

std::string ConsoleTextFromUtf8(std::string_view utf8)
{
    if (g_outputIsConsole) return std::string(utf8);
    return Converted(utf8, CP_UTF8, CP_ACP);
}
std::string Utf8FromCommandLine(std::string_view text) { return Converted(text, CP_ACP, CP_UTF8); }
