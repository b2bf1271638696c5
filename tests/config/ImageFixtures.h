// Expected MMS.CFG images written by hand from the file's layout: a file of 0xFF with
// patches of hex or text at given offsets. Nothing here uses the writer's own tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    int pending = -1;
    for (const char character : text) {
        int nibble = -1;
        if (character >= '0' && character <= '9') nibble = character - '0';
        if (character >= 'A' && character <= 'F') nibble = character - 'A' + 10;
        if (character >= 'a' && character <= 'f') nibble = character - 'a' + 10;
        if (nibble < 0) continue;
        if (pending < 0) {
            pending = nibble;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(pending << 4 | nibble));
            pending = -1;
        }
    }
    return bytes;
}

inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Patch {
    std::size_t offset;
    Bytes bytes;
};

inline Bytes ImageOf(std::size_t size, std::initializer_list<Patch> patches)
{
    Bytes image(size, 0xFF);
    for (const Patch& patch : patches)
        for (std::size_t index = 0; index < patch.bytes.size(); ++index) image.at(patch.offset + index) = patch.bytes[index];
    return image;
}

inline Bytes FileImage(std::initializer_list<Patch> patches) { return ImageOf(1071, patches); }

// Mms and Gps on, the other three sections off; MMS APN "abc", MMS Port "80"; longitude W
// 113 15 20; latitude N 22 33 44; Cellular Data OFF.
inline Bytes WorkedExampleImage()
{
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

// The directory as the layout draws it: entry position and slot offset of each of the
// 26 values, in directory order.
struct HandEntry {
    std::size_t entry;
    std::size_t slot;
};
inline constexpr std::array<HandEntry, 26> kHandDirectory = {{
    {16, 112}, {19, 144}, {22, 176}, {25, 192}, {28, 224}, {31, 272},  // MMS
    {34, 288}, {37, 320}, {40, 352},                                   // cellular
    {43, 384}, {46, 416}, {49, 448}, {52, 480},                        // e-mail
    {55, 512}, {58, 528}, {61, 544}, {64, 560}, {67, 576}, {70, 592}, {73, 608}, {76, 624},  // GPS
    {79, 640}, {82, 672}, {85, 704}, {88, 752},                        // send to
    {91, 800},                                                         // cellular data
}};

// Entry bytes pointing at a slot with a length.
inline Bytes EntryBytes(std::size_t slot, std::uint8_t length)
{
    return {static_cast<std::uint8_t>(slot >> 8), static_cast<std::uint8_t>(slot & 0xFF), length};
}
