// On Linux the command line and the console are taken to speak UTF-8 already.
#include "Console.h"

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

std::string ConsoleTextFromUtf8(std::string_view utf8) { return std::string(utf8); }
std::string Utf8FromCommandLine(std::string_view text) { return std::string(text); }
