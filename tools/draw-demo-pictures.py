#!/usr/bin/env python3
"""Draws the sample service's demo pictures: a facade for each demo hotel and a view of each room
type. Flat shapes only, so the PNGs stay small; the same input always gives the same bytes.

Usage: tools/draw-demo-pictures.py OUTPUT_FOLDER   (writes hotels/*.png and rooms/*.png)
"""
import os
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = 480, 320


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(colour) * (width * height))

    def rect(self, x, y, w, h, colour):
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(self.width, int(x + w)), min(self.height, int(y + h))
        if x1 <= x0 or y1 <= y0:
            return
        run = bytes(colour) * (x1 - x0)
        for row in range(y0, y1):
            start = (row * self.width + x0) * 3
            self.pixels[start:start + len(run)] = run

    def vertical_gradient(self, y, h, top, bottom):
        for i in range(int(h)):
            t = i / max(1, h - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rect(0, y + i, self.width, 1, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for row in range(int(cy - ry), int(cy + ry) + 1):
            dy = (row - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * (1 - dy * dy) ** 0.5
            self.rect(cx - half, row, 2 * half, 1, colour)

    def png(self):
        raw = bytearray()
        stride = self.width * 3
        for row in range(self.height):
            raw.append(0)
            raw += self.pixels[row * stride:(row + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def hotel(name, sky, stone, floors, seed):
    rng = random.Random(seed)
    canvas = Canvas(WIDTH, HEIGHT, sky)
    canvas.vertical_gradient(0, 230, shade(sky, 0.75), sky)
    canvas.ellipse(400, 60, 26, 26, (250, 236, 190))
    canvas.rect(0, 230, WIDTH, 90, (96, 112, 92))
    canvas.rect(0, 262, WIDTH, 58, (74, 78, 84))
    left, width = 90, 300
    floor_height = 150 // floors
    top = 230 - floors * floor_height
    canvas.rect(left - 8, top - 14, width + 16, 14, shade(stone, 0.7))
    canvas.rect(left, top, width, 230 - top, stone)
    for floor in range(floors):
        y = top + floor * floor_height + floor_height // 4
        for column in range(8):
            x = left + 14 + column * 36
            lit = rng.random() < 0.35
            canvas.rect(x, y, 22, floor_height // 2, (252, 214, 120) if lit else (60, 78, 104))
    canvas.rect(left + width // 2 - 24, 190, 48, 40, (58, 42, 34))
    canvas.rect(left + width // 2 - 40, 184, 80, 6, (150, 40, 44))
    for tree in (40, 440):
        canvas.rect(tree - 3, 200, 6, 32, (84, 60, 40))
        canvas.ellipse(tree, 192, 20, 24, (58, 110, 64))
    return canvas


def room(wall, floor, beds, extra, seed):
    rng = random.Random(seed)
    canvas = Canvas(WIDTH, HEIGHT, wall)
    canvas.rect(0, 220, WIDTH, 100, floor)
    canvas.rect(0, 216, WIDTH, 6, shade(wall, 0.8))
    canvas.rect(300, 40, 140, 120, (236, 236, 230))
    canvas.vertical_gradient(48, 104, (120, 170, 220), (200, 226, 244))
    canvas.rect(0, 48, 300, 104, wall)
    canvas.rect(440, 48, 40, 104, wall)
    canvas.rect(368, 48, 4, 104, (236, 236, 230))
    canvas.rect(70, 60, 90, 60, shade(wall, 0.6))
    canvas.rect(76, 66, 78, 48, tuple(rng.randrange(90, 220) for _ in range(3)))
    spread = (196, 206, 214)
    lamp = 210 if beds == 1 else 195
    for bed in range(beds):
        x = 40 if beds == 1 else 30 + bed * 200
        canvas.rect(x, 150, 150, 24, shade(floor, 0.6))
        canvas.rect(x, 174, 150, 56, spread)
        canvas.rect(x + 10, 160, 56, 18, (248, 248, 244))
        canvas.rect(x + 84, 160, 56, 18, (248, 248, 244))
        canvas.rect(x, 212, 150, 18, shade(spread, 0.85))
    if extra == "sofa":
        canvas.rect(250, 200, 170, 50, (120, 84, 70))
        canvas.rect(250, 180, 170, 24, shade((120, 84, 70), 0.85))
    elif extra == "fireplace":
        canvas.rect(330, 150, 110, 80, (150, 110, 90))
        canvas.rect(355, 180, 60, 50, (40, 30, 28))
        canvas.ellipse(385, 214, 18, 12, (240, 150, 60))
    elif extra == "kitchen":
        canvas.rect(250, 170, 180, 60, (210, 210, 204))
        canvas.rect(250, 164, 180, 8, (90, 90, 96))
    elif extra == "rail":
        canvas.rect(20, 190, 10, 40, (180, 180, 186))
        canvas.rect(20, 190, 120, 6, (180, 180, 186))
    canvas.rect(lamp, 170, 30, 40, shade(floor, 0.7))
    canvas.ellipse(lamp + 15, 150, 14, 18, (250, 230, 170))
    return canvas


HOTELS = {
    "harbourline-grand": ((150, 196, 232), (214, 200, 178), 5),
    "meadowgate-inn": ((176, 210, 236), (196, 150, 120), 3),
    "copperline-lodge": ((226, 184, 150), (150, 110, 84), 3),
    "skyvale-residences": ((132, 176, 226), (206, 210, 216), 6),
}

ROOMS = {
    "harbourline-king-deluxe": ((224, 214, 196), (150, 120, 96), 1, None),
    "harbourline-king-courtyard": ((206, 222, 210), (150, 120, 96), 1, None),
    "harbourline-double-queen": ((222, 210, 220), (136, 110, 90), 2, None),
    "harbourline-accessible-king": ((218, 224, 232), (160, 140, 120), 1, "rail"),
    "harbourline-suite": ((230, 218, 200), (120, 94, 78), 1, "sofa"),
    "meadowgate-queen-garden": ((214, 228, 200), (170, 140, 110), 1, None),
    "meadowgate-queen": ((232, 226, 210), (170, 140, 110), 1, None),
    "copperline-fireplace-king": ((222, 200, 180), (110, 80, 60), 1, "fireplace"),
    "copperline-fireplace-king-2": ((214, 196, 184), (110, 80, 60), 1, "fireplace"),
    "copperline-studio": ((226, 214, 198), (130, 100, 80), 1, "kitchen"),
    "skyvale-one-bedroom": ((220, 226, 234), (140, 140, 146), 1, "sofa"),
    "skyvale-studio": ((234, 232, 226), (140, 140, 146), 1, "kitchen"),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for folder, table, draw in (("hotels", HOTELS, hotel), ("rooms", ROOMS, room)):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for index, (name, arguments) in enumerate(sorted(table.items())):
            picture = draw(*arguments, seed=index) if folder == "rooms" else draw(name, *arguments, seed=index)
            with open(os.path.join(out, folder, name + ".png"), "wb") as file:
                file.write(picture.png())


if __name__ == "__main__":
    main()
