// mmscfg's entry over plain streams: the command table, the overview that --help prints,
// --version, and the dispatch to one command's row (its options parsed first).
#include "Commands.h"

#include "Command.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <span>

using namespace mmscfg;

namespace {
// In the order the overview lists them.
const std::array<const Command*, 7>& Commands()
{
    // Built once, on the first call; lookup walks this order, so the first command with a given
    // name wins.
    static const std::array<const Command*, 7> commands = {&ShowCommand(),    &CheckCommand(),   &MakeCommand(),
                                                           &ExportCommand(),  &PresetsCommand(), &BatchCommand(),
                                                           &CardCommand()};
    return commands;
}

// Lists each command in the table with its synopsis and summary; the caller picks the stream, so
// --help goes to out and a missing command to err.
void PrintOverview(std::ostream& stream)
{
    stream << "mmscfg: prepares and examines the camera's MMS.CFG.\n"
              "usage: mmscfg COMMAND ARGUMENTS; mmscfg COMMAND --help tells more;\n"
              "mmscfg --version prints the version.\n\n";
    for (const Command* command : Commands())
        stream << "  " << command->name << " " << command->synopsis << "\n      " << command->summary << "\n";
    stream << "\nExit status 0 done, 1 check or card found warnings or presets matched nothing, 2 refused or\n"
              "failed (card: nothing the camera can read), 130 batch interrupted.\n";
}
}  // namespace

int RunMmscfg(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              std::optional<CodePage> displayCodePage)
{
    Io io{out, err, displayCodePage};
    // With no command at all, the overview is printed as an error and the status is 2.
    if (arguments.empty()) {
        PrintOverview(err);
        return kExitFailed;
    }
    if (arguments[0] == "--version") {
        out << "mmscfg " << PELLROW_VERSION << "\n";
        return kExitOk;
    }
    // Only the first argument is checked here, so a --help or --version after a command name is
    // left to that command's options.
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        PrintOverview(out);
        return kExitOk;
    }
    const auto found = std::find_if(Commands().begin(), Commands().end(),
                                    [&](const Command* candidate) { return candidate->name == arguments[0]; });
    if (found == Commands().end()) {
        err << "mmscfg: unknown command " << arguments[0] << " (mmscfg --help lists them)\n";
        return kExitFailed;
    }
    const Command* command = *found;
    Arguments parsed;
    // The subspan drops the command name; ParseArguments returns a message when the options or the
    // count of positional arguments do not fit, and then the command never runs.
    if (const std::optional<std::string> problem =
            ParseArguments(command->options, command->leastPositional, command->mostPositional,
                           std::span(arguments).subspan(1), parsed)) {
        err << "mmscfg " << command->name << ": " << *problem << "\nusage: mmscfg " << command->name << " "
            << command->synopsis << "\n";
        return kExitFailed;
    }
    // Help is looked at only after parsing succeeded, so help together with a bad option still
    // fails with status 2.
    if (parsed.help) {
        out << "usage: mmscfg " << command->name << " " << command->synopsis << "\n" << command->summary << ".\n\n"
            << command->details;
        return kExitOk;
    }
    return command->run(parsed, io);
}
