// mmscfg check: the warnings of an MMS.CFG, and an exit status that says whether any.
#include "Command.h"

#include "CommandHelpers.h"

#include <ostream>

namespace mmscfg {
namespace {
int RunCheck(const Arguments& arguments, Io& io)
{
    const std::string& path = arguments.positional[0];
    FileBytes file;
    // When the file yields no examination, no warning or summary line is printed and the status is
    // kExitFailed.
    const std::optional<Examination> examination = ExamineFile(path, io, file);
    if (!examination) return kExitFailed;
    // Each warning comes first, prefixed with the path, and the count line comes after them.
    for (const std::string& warning : examination->warnings) io.out << path << ": " << warning << "\n";
    const std::size_t count = examination->warnings.size();
    // A file with no warnings is clean. The empty configuration is also clean and is only marked
    // as such.
    if (count == 0) {
        io.out << path << ": clean" << (examination->isEmptyConfiguration ? " (the empty configuration)" : "") << "\n";
        return kExitOk;
    }
    // Example: three warnings print "FILE: 3 warnings" and return kExitWarnings.
    io.out << path << ": " << count << (count == 1 ? " warning\n" : " warnings\n");
    return kExitWarnings;
}
}  // namespace

const Command& CheckCommand()
{
    static const Command command = {"check", "FILE", "exit status 0 when clean, 1 with warnings, 2 when not a configuration file",
            "Prints the warnings that show would list, one per line, then a summary line.\n"
            "Exit status 0 clean, 1 warnings, 2 unreadable or not a configuration file.\n",
            {}, 1, 1, RunCheck};
    return command;
}
}  // namespace mmscfg
