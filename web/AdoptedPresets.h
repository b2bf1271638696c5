// The preset table's source in the browser page: the page carries the table as its binary
// file (PresetBinary.h) and hands it over once the form is usable; until then the table
// is empty. Linked in the place of mmscfg's compiled table.
#pragma once

#include "GuideWords.h"

#include <cstdint>
#include <span>
#include <string>

// Takes the table in from its bytes; a table that does not read is refused whole, the
// table taken in before (if any) stays, and the problem is returned in `language` ("" on
// success).
std::string AdoptPresetTable(std::span<const std::uint8_t> bytes, Language language);
