// A mounted card's root folder for `card` and `make --to-card`: listed for the card check
// (settings/CardCheck.h), its doubts told in the command line's words, and MMS.CFG written
// there, read back and compared. Each says why on `err` when it fails.
#pragma once

#include "CardCheck.h"
#include "Command.h"
#include "SetupSettings.h"

#include <optional>
#include <string>

namespace mmscfg {
// The findings of the card check for FOLDER: its names with their kinds and each folder's
// names one level down.
std::optional<CardFindings> FindOnCardFolder(const std::string& folder, Io& io);

// Each near miss and a folder that does not look like a card's root, a line each on
// `stream`.
void PrintCardDoubts(const std::string& folder, const CardFindings& findings, std::ostream& stream);

// Writes FOLDER/MMS.CFG as SAVE does, reads it back and compares: true only when the card
// holds the very bytes. A folder that does not look like a card's root is refused unless
// `anyFolder`; an MMS.CFG there already is named with the sections it sets first.
bool WriteToCard(const std::string& folder, SetupSettings& settings, bool anyFolder, Io& io);
}  // namespace mmscfg
