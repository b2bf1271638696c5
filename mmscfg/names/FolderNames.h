// The rules a camera's name meets to become a folder on any system the cards pass
// through: which names are the same folder, which are devices, which a person cannot
// read. They work on UTF-8; the Windows build converts its ANSI names before asking.
#pragma once

#include <string>
#include <string_view>

// Two names are the same folder when their keys are equal: full Unicode case folding
// with canonical decomposition and ordering, so that "CAFÉ", "café" and "cafe" with a
// combining accent share one key. That is as strict as the strictest of the systems:
// Windows and most card file systems ignore case, Apple's ignore the form of accents.
// Bytes that are no UTF-8 are kept as they are.
std::string SameNameKey(std::string_view utf8);

// CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (with the superscript digits ¹ ² ³
// too), CONIN$, CONOUT$ and CLOCK$, in any case and with any extension: Windows opens
// the device, not a folder, whatever the rest of the path.
bool IsReservedDeviceName(std::string_view utf8);

// Why a person could not read the name safely, or "": bytes that are no UTF-8, or a
// character that shows nothing or changes how the rest is shown (controls, bidirectional
// controls, zero-width characters), named by its code point.
std::string UnreadableNameProblem(std::string_view text);
