// Runs an mmscfg command in-process and keeps what it printed and returned.
#include "MmscfgTesting.h"

#include "Commands.h"

#include <sstream>

CommandResult Mmscfg(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    result.status = RunMmscfg(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}
