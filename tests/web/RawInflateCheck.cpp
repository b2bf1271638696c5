// The page's DEFLATE decoder as a program, for raw_inflate_test.py: inflates the stream on
// its standard input into a buffer of the size given and writes what it inflated to its
// standard output; exit status 1, with nothing written, when the decoder refuses it.
#include "RawInflate.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pellrow_raw_inflate_check ROOM < STREAM > INFLATED\n", stderr);
        return 2;
    }
    const std::vector<unsigned char> packed{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> room(std::stoul(argv[1]));
    const long written = InflateRaw(packed.data(), packed.size(), room.data(), room.size());
    if (written < 0) return 1;
    if (written > 0) std::fwrite(room.data(), 1, static_cast<std::size_t>(written), stdout);
    return 0;
}
