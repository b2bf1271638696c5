// Writes the MMS.CFG images the browser tests compare with and load, one file each, into
// the folder given. Every image is written by hand from the file's layout, like the core
// tests' fixtures, so that a browser test never takes its expected bytes from the writer.
#include "ImageFixtures.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const char*, Bytes>> Fixtures()
{
    return {
        {"worked-example.cfg", WorkedExampleImage()},
        {"empty-configuration.cfg", FileImage({{0, Hex("4D 4D 53 00")}})},
        // Texts typed in every section, every section off: only Cellular Data (ON) is written.
        {"every-section-off.cfg", FileImage({{0, Hex("4D 4D 53 00")}, {91, Hex("03 20 01")}, {800, Text("0")}})},
        // MMS and Send to on, each of their texts exactly as long as its entry takes.
        {"exact-room.cfg",
         FileImage({{0, Hex("4D 4D 53 11")},
                    {16, Hex("00 70 1D  00 90 13  00 B0 0B  00 C0 20  00 E0 0F  01 10 04")},
                    {79, Hex("02 80 11  02 A0 11  02 C0 27  02 F0 27  03 20 01")},
                    {112, Text("apn.of.twenty-nine.characters")}, {144, Text("user-of-nineteen-ch")},
                    {176, Text("pw-eleven-c")}, {192, Text("http://mmsc.example/thirty-two-c")},
                    {224, Text("192.168.100.200")}, {272, Text("8080")},
                    {640, Text("12345678901234567")}, {672, Text("76543210987654321")},
                    {704, Text("thirty-nine.characters@mail.example.org")},
                    {752, Text("second.address.of.thirty-nine@example.o")}, {800, Text("0")}})},
        // Read from the empty configuration, Cellular Data has neither button selected; the
        // switch's slot then holds the high byte of its own offset (0x0320).
        {"neither-selected.cfg",
         FileImage({{0, Hex("4D 4D 53 01")},
                    {16, Hex("00 70 01  00 90 00  00 B0 00  00 C0 00  00 E0 00  01 10 00")},
                    {91, Hex("03 20 01")}, {112, Text("x")}, {800, Hex("03")}})},
        // GPS texts stored with length 0; longitude W, latitude N, Cellular Data ON.
        {"gps-stored-empty.cfg",
         FileImage({{0, Hex("4D 4D 53 08")},
                    {55, Hex("02 00 01  02 10 00  02 20 00  02 30 00  02 40 01  02 50 00  02 60 00  02 70 00")},
                    {91, Hex("03 20 01")}, {512, Text("1")}, {576, Text("0")}, {800, Text("0")}})},
        // MMS Port "123456": two bytes more than its entry takes.
        {"over-long-port.cfg",
         FileImage({{0, Hex("4D 4D 53 01")},
                    {16, Hex("00 70 00  00 90 00  00 B0 00  00 C0 00  00 E0 00  01 10 06")},
                    {91, Hex("03 20 01")}, {272, Text("123456")}, {800, Text("0")}})},
        // Email 2 holds the byte 0xE9, "é" in the Western code page.
        {"western-byte.cfg",
         FileImage({{0, Hex("4D 4D 53 10")}, {79, Hex("02 80 00  02 A0 00  02 C0 00  02 F0 0E  03 20 01")},
                    {752, Text("jos\xE9@d.example")}, {800, Text("1")}})},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const auto& [name, bytes] : Fixtures()) {
        std::ofstream file(std::string(argv[1]) + "/" + name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "could not write %s\n", name);
            return 1;
        }
    }
    return 0;
}
