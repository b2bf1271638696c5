// mmscfg's commands over plain streams: main() hands over the arguments, and the tests
// run the very same commands in-process on folders of their own.
#pragma once

#include "CodePage.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Exit statuses, the same for every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWarnings = 1;  // check, card: warnings; presets: nothing matched
inline constexpr int kExitFailed = 2;    // bad arguments or input, unreadable or foreign file, failed write
inline constexpr int kExitInterrupted = 130;  // batch: stopped by Ctrl+C or a request to end, as shells count it

// `arguments` leaves out the program's own name. `displayCodePage` is what show and
// export decode texts in when --codepage is not given; without it they keep the bytes.
int RunMmscfg(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              std::optional<CodePage> displayCodePage = std::nullopt);
