/*
 * Shared test helpers: running the command line in-process with its output captured, the worked
 * example as settings text, as SetupSettings and as a file image laid out by hand, and small
 * conversions between bytes, text and files. Tests compare ImageBytes of the settings they expect
 * with the files the command wrote, and Patched derives variants of an image without rebuilding
 * it.
 */
#include "MmscfgTesting.h"

#include "Commands.h"
#include "TestFiles.h"

#include <algorithm>
#include <sstream>

CommandResult Mmscfg(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    // RunMmscfg writes to the two string streams instead of the console, and its return value is
    // the exit status.
    result.status = RunMmscfg(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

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

// Must agree with kWorkedExampleSettings: lon_side W sets m_nLonSide to 1, lat_side N leaves
// m_nLatSide at its default, and cellular_data = off becomes 1.
SetupSettings WorkedExample()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyGps = 1;
    settings.m_strMmsApn = "abc";
    settings.m_strMmsPort = "80";
    settings.m_nLonSide = 1;
    settings.m_strLonDegree = "113";
    settings.m_strLonMinute = "15";
    settings.m_strLonSecond = "20";
    settings.m_strLatDegree = "22";
    settings.m_strLatMinute = "33";
    settings.m_strLatSecond = "44";
    settings.m_nCellularData = 1;
    return settings;
}

// Written from the file's layout, byte for byte.
Bytes WorkedExampleImage()
{
    // Each pair is an offset and the bytes placed there. The image is built without
    // BuildConfigImage, so a test can check one against the other.
    return FileImage({
        {0, Hex("4D 4D 53 09")},
        {16, Hex("00 70 03  00 90 00  00 B0 00  00 C0 00  00 E0 00  01 10 02")},
        {55, Hex("02 00 01  02 10 03  02 20 02  02 30 02  02 40 01  02 50 02  02 60 02  02 70 02")},
        {91, Hex("03 20 01")},
        {112, Text("abc")}, {272, Text("80")}, {512, Text("1")}, {528, Text("113")}, {544, Text("15")},
        {560, Text("20")}, {576, Text("0")}, {592, Text("22")}, {608, Text("33")}, {624, Text("44")},
        {800, Text("1")},
    });
}

// Converted to Bytes so it compares directly with what ReadWholeFile returns.
Bytes ImageBytes(const SetupSettings& settings)
{
    const ConfigImage image = BuildConfigImage(settings);
    return Bytes(image.begin(), image.end());
}

Bytes Patched(Bytes image, std::initializer_list<Patch> patches)
{
    // The image is taken by value, so the caller's bytes stay as they were. Patches apply in
    // order, so where two overlap the later one wins.
    for (const Patch& patch : patches) std::copy(patch.bytes.begin(), patch.bytes.end(), image.begin() + patch.offset);
    return image;
}

void WriteText(const std::string& path, const std::string& text) { WriteWholeFile(path, Bytes(text.begin(), text.end())); }

std::string ReadText(const std::string& path)
{
    const Bytes bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}
