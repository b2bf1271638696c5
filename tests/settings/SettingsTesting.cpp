// The worked example as a settings text, images of records, and the file helpers.
#include "SettingsTesting.h"

#include "TestFiles.h"

#include <algorithm>

// ReadsTheWorkedExampleAsWritten reads this text back and compares it with WorkedExample(), so any
// edit here has to be matched in that record.
const char kWorkedExampleSettings[] = R"(cellular_data = off

[mms]
apn = abc
port = 80

[gps]
lon_side = W
lon_degree = 113
lon_minute = 15
lon_second = 20
lat_side = N
lat_degree = 22
lat_minute = 33
lat_second = 44
)";

// Copies the built ConfigImage into a plain byte vector so that tests can compare it or patch it.
Bytes ImageBytes(const SetupSettings& settings)
{
    const ConfigImage image = BuildConfigImage(settings);
    return Bytes(image.begin(), image.end());
}

// The patches go in the order listed onto the copy taken by value, so a later patch wins where two
// overlap; std::copy does no bounds check, so each offset plus its length must stay inside the
// image.
Bytes Patched(Bytes image, std::initializer_list<Patch> patches)
{
    for (const Patch& patch : patches) std::copy(patch.bytes.begin(), patch.bytes.end(), image.begin() + patch.offset);
    return image;
}

void WriteText(const std::string& path, const std::string& text) { WriteWholeFile(path, Bytes(text.begin(), text.end())); }

std::string ReadText(const std::string& path)
{
    const Bytes bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}
