// Saves one filled record to the path given, so that a tracer can count the system calls
// the writer makes on the file.
#include "ConfigFile.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    SetupSettings settings;
    settings.m_bModifyMms = 1;
    settings.m_strMmsApn = "cmnet";
    const WriteOutcome outcome = WriteConfigFileAt(argv[1], [&] { return &settings; });
    return outcome.status == WriteStatus::Written ? 0 : 1;
}
