// The words for a failed file operation, in the two lengths the program uses: a sentence for
// the window's boxes and a few words for the command line, both read from one table indexed
// by the cause code, and the numbers that follow them.
#pragma once

#include "File.h"

#include <string>

// "the disk is full", for a box that reads as a sentence.
const char* FileCauseSentence(FileCause cause);
// "disk full", for a line of the command line's diagnostics.
const char* FileCauseWords(FileCause cause);
// " (cause N, system error M)": the cause code and the system's own number.
std::string FileErrorNumbers(const FileError& error);
