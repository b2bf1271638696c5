// One command of mmscfg as a row of the command table: its name, synopsis and help text
// beside its options and the function that runs it. Each file under commands/ defines
// one row; Dispatch.cpp lists them.
#pragma once

#include "ArgumentParser.h"
#include "CodePage.h"
#include "Commands.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mmscfg {
struct Io {
    std::ostream& out;
    std::ostream& err;
    std::optional<CodePage> displayCodePage;  // what show and export decode in without --codepage
};

struct Command {
    std::string_view name;
    std::string_view synopsis;  // what follows the command's name
    std::string_view summary;
    std::string details;        // the rest of its --help
    std::vector<OptionRule> options;
    std::size_t leastPositional;
    std::size_t mostPositional;
    int (*run)(const Arguments&, Io&);
};

const Command& ShowCommand();
const Command& CheckCommand();
const Command& MakeCommand();
const Command& ExportCommand();
const Command& PresetsCommand();
const Command& BatchCommand();
const Command& CardCommand();
}  // namespace mmscfg
