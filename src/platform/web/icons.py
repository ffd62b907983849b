#!/usr/bin/env python3
"""Draws the page's icons (a red apple with juice drops over the day sky and hills) as PNGs.

    icons.py OUT_DIR    writes icon-512.png, icon-192.png, apple-touch-icon.png (180) and
                        favicon.png (32) into OUT_DIR
"""
import math
import struct
import sys
import zlib

SKY_TOP = (0x8F, 0xD3, 0xFF)
SKY_BOTTOM = (0xFF, 0xF4, 0xD6)
HILL = (0x7C, 0xCF, 0x6B)
HILL_DARK = (0x5B, 0xB3, 0x5A)
APPLE = (0xE8, 0x33, 0x2F)
WOOD = (0xA0, 0x64, 0x2D)
LEAF = (0x3F, 0xA3, 0x4D)
WHITE = (0xFF, 0xFF, 0xFF)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def ellipse(cx, cy, rx, ry, angle):
    c, s = math.cos(angle), math.sin(angle)
    def d(x, y):
        u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
        k = math.hypot(u / rx, v / ry)
        return (k - 1.0) * min(rx, ry)
    return d


# Back to front, in a unit square (y down); the apple stays inside the maskable safe circle.
LAYERS = [
    (circle(0.12, 1.22, 0.42), HILL_DARK, 1.0),
    (circle(0.62, 1.38, 0.62), HILL, 1.0),
    (union(circle(0.08, 0.78, 0.035), circle(0.86, 0.70, 0.045), circle(0.80, 0.24, 0.03),
           circle(0.18, 0.30, 0.025)), APPLE, 1.0),
    (segment(0.50, 0.36, 0.47, 0.22, 0.025), WOOD, 1.0),
    (ellipse(0.60, 0.26, 0.09, 0.045, -0.5), LEAF, 1.0),
    (union(circle(0.41, 0.56, 0.21), circle(0.59, 0.56, 0.21), circle(0.50, 0.66, 0.18)), APPLE, 1.0),
    (ellipse(0.37, 0.48, 0.05, 0.08, 0.5), WHITE, 0.55),
]


def draw(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)  # no filter
        y = (py + 0.5) / size
        sky = [a + (b - a) * y for a, b in zip(SKY_TOP, SKY_BOTTOM)]
        for px in range(size):
            x = (px + 0.5) / size
            colour = list(sky)
            for shape, paint, opacity in LAYERS:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) * size)) * opacity
                if cover > 0.0:
                    colour = [c + (p - c) * cover for c, p in zip(colour, paint)]
            rows += bytes(int(c + 0.5) for c in colour)
    return png(size, size, bytes(rows))


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    for name, size in (("icon-512.png", 512), ("icon-192.png", 192), ("apple-touch-icon.png", 180), ("favicon.png", 32)):
        with open(f"{out}/{name}", "wb") as f:
            f.write(draw(size))


if __name__ == "__main__":
    main()
