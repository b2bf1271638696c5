// What mmscfg needs of the system beyond the file object: folders for a batch, and the
// crossing between the presets' UTF-8 names and the text of the command line and the
// console, which on Windows is the ANSI code page like every text of the program.
#pragma once

#include <string>
#include <string_view>

std::string ConsoleTextFromUtf8(std::string_view utf8);
std::string Utf8FromCommandLine(std::string_view text);

// Creates a folder, or accepts one that is there already. Returns the problem, or "".
std::string CreateFolder(const std::string& path);
