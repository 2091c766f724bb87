#!/usr/bin/env python3
"""Writes the game's small drawn pictures into data/textures/ as RGBA PNG files.

    crosshair.png       the crosshair: a thin ring with four ticks pointing at an open centre
    crosshair-dot.png   the marker over a live target: a round dot with a soft edge

Both are white on transparent, so that an Image's colour tints them. Every pixel is computed with
2x2 supersampling for smooth edges; running the script again gives the same bytes. Python 3 standard
library only.

    python3 tools/make-textures.py            # writes into data/textures/ of this repository
    python3 tools/make-textures.py OUT_DIR    # writes into OUT_DIR instead
"""

import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, alpha_at):
    """Writes a white picture whose alpha at pixel (x, y), y down, is alpha_at(x, y) in 0..1."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            a = max(0.0, min(1.0, alpha_at(x, y)))
            rows += bytes((255, 255, 255, round(a * 255)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def supersampled(size, inside):
    """The share of each pixel's four sub-samples that `inside(dx, dy)` takes, with (dx, dy) measured
    from the picture's centre in pixels."""
    centre = size / 2.0

    def alpha_at(x, y):
        hits = 0
        for sx in (0.25, 0.75):
            for sy in (0.25, 0.75):
                if inside(x + sx - centre, y + sy - centre):
                    hits += 1
        return hits / 4.0

    return alpha_at


def crosshair(size=96):
    radius = size * 0.30
    ring = size * 0.035
    tick_from = size * 0.18
    tick_to = size * 0.46
    tick_half_width = size * 0.025

    def inside(dx, dy):
        distance = math.hypot(dx, dy)
        if abs(distance - radius) <= ring:
            return True
        along, across = max(abs(dx), abs(dy)), min(abs(dx), abs(dy))
        return tick_from <= along <= tick_to and across <= tick_half_width

    return supersampled(size, inside)


def dot(size=32):
    radius = size * 0.42

    def inside(dx, dy):
        return math.hypot(dx, dy) <= radius

    return supersampled(size, inside)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "textures")
    os.makedirs(out_dir, exist_ok=True)
    write_png(os.path.join(out_dir, "crosshair.png"), 96, 96, crosshair())
    write_png(os.path.join(out_dir, "crosshair-dot.png"), 32, 32, dot())


if __name__ == "__main__":
    main()
