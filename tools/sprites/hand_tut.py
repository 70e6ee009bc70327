#!/usr/bin/env python3
"""Writes content/hand_tut.png: the hint pointer's hand, a 128 x 128 white
pointing hand with a dark outline on a clear background, drawn from a few
rounded boxes so that it needs no drawing library."""
import os
import struct
import sys
import zlib

SIZE = 128
# Rounded boxes (left, top, right, bottom, corner radius) that make the hand:
# the index finger pointing up, the folded fingers, the thumb and the palm.
PARTS = [
    (30, 6, 50, 76, 10),     # index finger, at the fist's edge
    (30, 60, 100, 112, 16),  # the fist
    (50, 54, 68, 76, 9),     # folded fingers, their knuckles in a row beside the index
    (66, 56, 84, 78, 9),
    (82, 60, 100, 82, 9),
    (16, 74, 40, 100, 11),   # thumb
    (40, 104, 92, 124, 6),   # cuff
]
OUTLINE = 4


def inside(x, y, grow):
    for left, top, right, bottom, radius in PARTS:
        l, t, r, b, rad = left - grow, top - grow, right + grow, bottom + grow, radius + grow
        if not (l <= x <= r and t <= y <= b):
            continue
        cx = min(max(x, l + rad), r - rad)
        cy = min(max(y, t + rad), b - rad)
        if (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad:
            return True
    return False


def pixel(x, y):
    if inside(x, y, 0):
        return (255, 255, 255, 255)
    if inside(x, y, OUTLINE):
        return (30, 30, 40, 255)
    return (0, 0, 0, 0)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content")
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(os.path.join(content, "hand_tut.png"), "wb") as out:
        out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
