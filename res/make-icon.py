#!/usr/bin/env python3
"""Builds the program's icon file from pixel pictures written as text.

Each picture is a square of characters, one per pixel, top row first: a hexadecimal digit
is an index into the 16-colour VGA palette below, "." is transparent. Lines starting with
"#" are comments. Every picture becomes one 4-bit image of the .ico, in the order given.

usage: make-icon.py OUTPUT.ico PICTURE.txt...
"""
import struct
import sys

# The standard 16-colour palette, in its usual index order, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
TRANSPARENT = "."


def read_picture(path):
    with open(path, encoding="ascii") as source:
        rows = [line.rstrip("\n") for line in source if not line.startswith("#")]
    rows = [row for row in rows if row]
    size = len(rows)
    if size not in (16, 24, 32, 48) or any(len(row) != size for row in rows):
        raise SystemExit(f"{path}: expected a square of 16, 24, 32 or 48 pixels")
    for number, row in enumerate(rows, 1):
        bad = set(row) - set("0123456789ABCDEF" + TRANSPARENT)
        if bad:
            raise SystemExit(f"{path}:{number}: unknown pixel characters {''.join(sorted(bad))}")
    return rows


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def encode_image(rows):
    """One icon image: header, palette, colour bits and transparency mask, rows bottom-up."""
    size = len(rows)
    colour = b""
    mask = b""
    for row in reversed(rows):
        indices = [0 if pixel == TRANSPARENT else int(pixel, 16) for pixel in row]
        colour += padded(bytes(indices[i] << 4 | indices[i + 1] for i in range(0, size, 2)))
        bits = [1 if pixel == TRANSPARENT else 0 for pixel in row]
        mask += padded(bytes(
            sum(bit << (7 - j) for j, bit in enumerate(bits[i:i + 8])) for i in range(0, size, 8)))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(colour) + len(mask), 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", blue, green, red, 0) for red, green, blue in PALETTE)
    return header + palette + colour + mask


def main(output, pictures):
    images = [(len(rows), encode_image(rows)) for rows in map(read_picture, pictures)]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(output, "wb") as target:
        target.write(directory + b"".join(image for _, image in images))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2:])
