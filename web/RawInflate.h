// Inflating a raw DEFLATE stream (RFC 1951) into a buffer of known size. The page carries
// its core compressed, which halves the bytes the browser reads before the form is usable,
// and inflates it with this, built as a wasm module of its own without runtime, at once:
// the browser's own decompression answers only in a later task.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Inflates `packed` into `out`: the number of bytes written, or -1 when the stream is not
// whole DEFLATE or does not fit in `outSize` bytes. What follows the last block is ignored.
long InflateRaw(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out, std::size_t outSize);

}
