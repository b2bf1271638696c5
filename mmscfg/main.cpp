// mmscfg: prepares, examines and exports MMS.CFG files from the command line, with the
// same core as the setup window, so that what it writes is what SAVE would write.
#include "Commands.h"
#include "Console.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const StandardStreams streams;
        return RunMmscfg(arguments, std::cout, std::cerr, streams.DisplayCodePage());
    } catch (const std::exception& exception) {
        std::cerr << "mmscfg: " << exception.what() << "\n";
        return kExitFailed;
    }
}
