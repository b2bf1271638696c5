#!/usr/bin/env python3
"""The page's DEFLATE decoder (web/RawInflate.cpp) against Python's zlib and zopfli (which
compresses the page's core): every kind of block they write, inflated byte for byte, and the streams it must refuse rather than hand
the page a damaged core: cut, malformed, or larger than the room given.

usage: raw_inflate_test.py PELLROW_RAW_INFLATE_CHECK
"""
import functools
import random
import subprocess
import sys
import tempfile
import unittest
import zlib

CHECK = None


def inflate(stream, room):
    """(exit status, output) of the decoder on `stream` with `room` bytes to fill."""
    done = subprocess.run([CHECK, str(room)], input=stream, capture_output=True)
    return done.returncode, done.stdout


def deflated(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY):
    packer = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
    return packer.compress(data) + packer.flush()


def zopfli_deflated(data):
    with tempfile.NamedTemporaryFile() as file:
        file.write(data)
        file.flush()
        return subprocess.run(["zopfli", "--deflate", "-c", file.name], capture_output=True, check=True).stdout


class BitWriter:
    """A stream written bit by bit, least significant first, for the hand-made blocks;
    Huffman codes go most significant bit first, as the format sends them."""

    def __init__(self, bits=()):
        self.bits = list(bits)

    def copy(self):
        return BitWriter(self.bits)

    def value(self, number, count):
        self.bits += [(number >> index) & 1 for index in range(count)]
        return self

    def code(self, number, count):
        self.bits += [(number >> index) & 1 for index in reversed(range(count))]
        return self

    def bytes(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(sum(bit << index for index, bit in enumerate(padded[start:start + 8]))
                     for start in range(0, len(padded), 8))


@functools.cache
def samples():
    generator = random.Random(1071)
    text = words_text()
    return {
        "empty": b"",
        "one byte": b"a",
        "a run of one byte": b"\x00" * 100_000,
        "random bytes": generator.randbytes(70_000),
        # Matches from farther back than 32 KiB are impossible; repeats of a 40 KiB text
        # give the longest distances the format has.
        "text repeated past the window": (text * (1 + 100_000 // len(text)))[:100_000],
        "few symbols, long codes": bytes(generator.choice(b"ab" * 2000 + b"cdefghijklmnopqrstuvwxyz") for _ in range(50_000)),
    }


def words_text():
    generator = random.Random(936)
    words = [bytes(generator.choice(b"etaoinshrdlucmfwyp") for _ in range(generator.randint(1, 9))) for _ in range(900)]
    return b" ".join(generator.choice(words) for _ in range(8_000))[:40_000]


class InflateTest(unittest.TestCase):
    def test_what_zlib_and_zopfli_write(self):
        encodings = [(name, functools.partial(deflated, level=level, strategy=strategy)) for name, level, strategy in [
            ("stored", 0, zlib.Z_DEFAULT_STRATEGY), ("fastest", 1, zlib.Z_DEFAULT_STRATEGY),
            ("best", 9, zlib.Z_DEFAULT_STRATEGY), ("fixed codes", 9, zlib.Z_FIXED),
            ("Huffman only", 9, zlib.Z_HUFFMAN_ONLY), ("runs only", 9, zlib.Z_RLE)]]
        encodings.append(("zopfli", zopfli_deflated))
        for name, data in samples().items():
            for encoding, deflate in encodings:
                with self.subTest(data=name, encoding=encoding):
                    self.assertEqual(inflate(deflate(data), len(data)), (0, data))

    def test_room_too_small(self):
        for name, data in samples().items():
            if data:
                with self.subTest(data=name):
                    self.assertEqual(inflate(deflated(data), len(data) - 1), (1, b""))

    def test_cut_streams(self):
        data = samples()["text repeated past the window"]
        stream = deflated(data)
        for cut in [0, 1, 2, 10, len(stream) // 2, len(stream) - 2, len(stream) - 1]:
            with self.subTest(cut=cut):
                self.assertEqual(inflate(stream[:cut], len(data)), (1, b""))

    def test_hand_made_blocks(self):
        """Blocks written bit by bit from the format, each refusal beside a stream that
        differs from it only where it is wrong: (name, stream, expected output or None)."""
        fixed = BitWriter().value(1, 1).value(1, 2)
        end = (0, 7)
        cases = [
            # Fixed codes: literal 'a' (8 bits, 0x30 + 0x61), length 3 (symbol 257, seven bits
            # 0000001), distance 1 (symbol 0, five bits), end of block.
            ("a copy of the byte before", fixed.copy().code(0x91, 8).code(1, 7).code(0, 5).code(*end), b"aaaa"),
            ("a copy from before the start", fixed.copy().code(1, 7).code(0, 5).code(*end), None),
            ("a distance symbol past the table", fixed.copy().code(0x91, 8).code(1, 7).code(30, 5).code(*end), None),
            ("a length symbol past the table", fixed.copy().code(0x91, 8).code(0xC6, 8).code(0, 5).code(*end), None),
            ("stored", BitWriter().value(1, 1).value(0, 2).value(0, 5).value(2, 16).value(0xFFFD, 16)
             .value(ord("o"), 8).value(ord("k"), 8), b"ok"),
            ("stored, its length's complement differing", BitWriter().value(1, 1).value(0, 2).value(0, 5)
             .value(2, 16).value(2, 16).value(ord("o"), 8).value(ord("k"), 8), None),
            ("the reserved block type", BitWriter().value(1, 1).value(3, 2), None),
            # Dynamic: 257 literal/length and 1 distance lengths; of the code-length code's
            # four listed lengths (symbols 16, 17, 18, 0) symbols 16 and 0 get one bit each.
            # Then 0 (code 0) once, and 16 (code 1: repeat the last length 3 + 0 times).
            ("a repeat with nothing before it", BitWriter().value(1, 1).value(2, 2).value(0, 5).value(0, 5)
             .value(0, 4).value(1, 3).value(0, 3).value(0, 3).value(1, 3).code(1, 1).value(0, 2), None),
            # All nineteen code-length symbols one bit long: more codes than one bit has.
            ("an over-subscribed code", BitWriter().value(1, 1).value(2, 2).value(0, 5).value(0, 5).value(15, 4)
             .value(int("001" * 19, 2), 3 * 19), None),
        ]
        for name, writer, expected in cases:
            with self.subTest(name):
                self.assertEqual(inflate(writer.bytes(), 1000), (0, expected) if expected is not None else (1, b""))

if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
