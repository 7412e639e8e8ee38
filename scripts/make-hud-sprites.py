#!/usr/bin/env python3
"""Draws the HUD sprites into content/hud/ from signed distance shapes.

Plain Python (zlib + struct), no image library needed. Each sprite is a stack of
layers painted back to front; a layer is a shape (signed distance in pixels,
negative inside) with a colour, anti-aliased over one pixel. Transparent pixels
carry the colour of the nearest shape so bilinear filtering leaves no dark fringe.
White sprites are tinted by the HUD; the trophy, medal and crown carry their own
colours. Run from the repository root: python3 scripts/make-hud-sprites.py
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "hud")

WHITE = (1.0, 1.0, 1.0)
GOLD_TOP = (1.0, 0.86, 0.32)
GOLD_BOTTOM = (0.96, 0.58, 0.1)
GOLD_EDGE = (0.6, 0.32, 0.04)
SILVER_TOP = (0.93, 0.95, 0.98)
SILVER_BOTTOM = (0.66, 0.71, 0.8)
SILVER_EDGE = (0.33, 0.37, 0.47)
INK = (0.13, 0.17, 0.3)


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(int(max(0.0, min(1.0, c)) * 255.0 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# Shapes: functions (x, y) -> signed distance in pixels; y grows downwards.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def round_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r

    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            h = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - vx * h, y - ay - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best

    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    pts = []
    for i in range(count * 2):
        a = math.radians(turn + i * 180.0 / count)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def vertical(top, bottom, y0, y1):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))

    return colour


def solid(rgb):
    return lambda x, y: rgb


def render(name, width, height, layers):
    """layers: (shape, colour function, opacity) back to front."""
    rows = []
    for j in range(height):
        row = []
        y = j + 0.5
        for i in range(width):
            x = i + 0.5
            r = g = b = a = 0.0
            nearest, nearest_rgb = float("inf"), WHITE
            for shape, colour, opacity in layers:
                d = shape(x, y)
                rgb = colour(x, y)
                if d < nearest:
                    nearest, nearest_rgb = d, rgb
                cover = max(0.0, min(1.0, 0.5 - d)) * opacity
                if cover <= 0.0:
                    continue
                r = rgb[0] * cover + r * (1 - cover)
                g = rgb[1] * cover + g * (1 - cover)
                b = rgb[2] * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            row.append((r / a, g / a, b / a, a) if a > 0.002 else (*nearest_rgb, 0.0))
        rows.append(row)
    write_png(os.path.join(OUT, name), width, height, rows)
    print("wrote", name, width, "x", height)


def soft_shadow(name, size, radius, blur):
    """A blurred rounded square for drop shadows (black, alpha falls off over `blur`)."""
    inset = blur
    shape = round_rect(inset, inset, size - inset, size - inset, radius)
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            d = shape(i + 0.5, j + 0.5)
            t = max(0.0, min(1.0, 0.5 - d / blur))
            row.append((0.0, 0.0, 0.0, t * t * (3 - 2 * t)))
        rows.append(row)
    write_png(os.path.join(OUT, name), size, size, rows)
    print("wrote", name, size, "x", size)


def outlined(shape, fill, edge, width):
    return [(grow(shape, width), solid(edge), 1.0), (shape, fill, 1.0)]


def main():
    os.makedirs(OUT, exist_ok=True)
    # Nine-slice bases (borders listed in RaceHud): a fully rounded square and a
    # button with a darker lip under its face.
    render("rounded.png", 128, 128, [(round_rect(0, 0, 128, 128, 64), solid(WHITE), 1.0)])
    render("button.png", 128, 144, [
        (round_rect(0, 16, 128, 144, 64), solid((0.62, 0.62, 0.62)), 1.0),
        (round_rect(0, 0, 128, 128, 64), solid(WHITE), 1.0),
        (round_rect(14, 8, 114, 40, 16), solid(WHITE), 0.0),
    ])
    soft_shadow("shadow.png", 128, 40, 28)
    render("circle.png", 64, 64, [(circle(32, 32, 31), solid(WHITE), 1.0)])
    render("ring.png", 96, 96, [(ring(48, 48, 40, 12), solid(WHITE), 1.0)])

    # First-place crown, gold with a dark rim.
    crown = union(
        polygon([(10, 70), (6, 22), (30, 44), (48, 12), (66, 44), (90, 22), (86, 70)]),
        round_rect(10, 62, 86, 80, 6),
        circle(6, 20, 7), circle(48, 10, 8), circle(90, 20, 7))
    render("crown.png", 96, 88, outlined(crown, vertical(GOLD_TOP, GOLD_BOTTOM, 8, 80), GOLD_EDGE, 4) + [
        (circle(48, 58, 6), solid((0.95, 0.3, 0.35)), 1.0)])

    # Radar pin: a disc with a tip pointing to +x (the indicator turns it).
    pin = union(circle(56, 64, 44), polygon([(84, 30), (124, 64), (84, 98)]))
    render("radar_pin.png", 128, 128, [(pin, solid(WHITE), 1.0)])
    render("radar_ring.png", 96, 96, [(ring(48, 48, 36, 10), solid(WHITE), 1.0)])

    # Tutorial hand pointing up: palm, index finger, folded fingers and thumb.
    finger = capsule(78, 26, 78, 120, 17)
    palm = round_rect(46, 100, 150, 196, 34)
    folded = union(capsule(106, 92, 106, 130, 15), capsule(128, 100, 128, 136, 14), capsule(148, 110, 148, 142, 12))
    thumb = capsule(52, 150, 30, 112, 15)
    cuff = round_rect(58, 186, 142, 222, 10)
    hand = union(finger, palm, folded, thumb)
    skin = vertical((1.0, 0.93, 0.86), (0.98, 0.8, 0.68), 10, 200)
    render("hand.png", 180, 230, [
        (grow(hand, 10), solid(WHITE), 0.55),
        (grow(hand, 5), solid(INK), 1.0),
        (hand, skin, 1.0),
        (grow(cuff, 5), solid(INK), 1.0),
        (cuff, solid((0.3, 0.62, 0.98)), 1.0),
        (capsule(106, 104, 106, 118, 3), solid((0.85, 0.62, 0.5)), 1.0),
        (capsule(128, 112, 128, 124, 3), solid((0.85, 0.62, 0.5)), 1.0),
    ])

    # Place images: a gold trophy for first place, a silver medal otherwise.
    cup = union(
        subtract(circle(100, 58, 62), round_rect(0, -20, 200, 58, 0)),
        round_rect(38, 30, 162, 60, 4))
    cup = subtract(cup, round_rect(0, -40, 200, 30, 0))
    handles = union(ring(40, 72, 22, 11), ring(160, 72, 22, 11))
    stem = union(polygon([(88, 118), (112, 118), (106, 150), (94, 150)]), round_rect(70, 146, 130, 162, 6),
                 round_rect(56, 160, 144, 188, 10))
    trophy = union(cup, handles, stem)
    gold = vertical(GOLD_TOP, GOLD_BOTTOM, 30, 188)
    render("trophy.png", 200, 200, outlined(trophy, gold, GOLD_EDGE, 5) + [
        (polygon(star_points(100, 80, 26, 11)), solid((1.0, 0.97, 0.8)), 1.0),
        (capsule(56, 44, 62, 92, 5), solid((1.0, 0.97, 0.85)), 0.55),
    ])
    ribbon = union(polygon([(58, 4), (96, 4), (120, 92), (86, 100)]), polygon([(142, 4), (104, 4), (80, 92), (114, 100)]))
    medal = circle(100, 128, 58)
    render("medal.png", 200, 200, [
        (ribbon, vertical((0.36, 0.55, 0.95), (0.2, 0.33, 0.75), 4, 100), 1.0),
        (polygon([(96, 4), (104, 4), (100, 60)]), solid((0.9, 0.92, 0.98)), 1.0),
    ] + outlined(medal, vertical(SILVER_TOP, SILVER_BOTTOM, 70, 186), SILVER_EDGE, 5) + [
        (ring(100, 128, 42, 5), solid(SILVER_EDGE), 0.45),
        (polygon(star_points(100, 130, 30, 13)), solid((1.0, 1.0, 1.0)), 0.9),
    ])

    # Haptics switch icons: a phone with buzz marks, and the same crossed out.
    phone = subtract(round_rect(34, 14, 62, 82, 8), round_rect(39, 22, 57, 70, 3))
    buzz = union(capsule(22, 32, 22, 64, 3.5), capsule(12, 38, 12, 58, 3.5),
                 capsule(74, 32, 74, 64, 3.5), capsule(84, 38, 84, 58, 3.5))
    render("vibrate_on.png", 96, 96, [(union(phone, buzz, circle(48, 76, 3)), solid(WHITE), 1.0)])
    slash = capsule(16, 84, 80, 12, 4.5)
    render("vibrate_off.png", 96, 96, [
        (subtract(union(phone, circle(48, 76, 3)), grow(slash, 5)), solid(WHITE), 1.0),
        (slash, solid(WHITE), 1.0),
    ])

    # Sound switch icons: a speaker with two sound waves, and the speaker crossed out.
    speaker = union(round_rect(14, 36, 34, 60, 3), polygon([(30, 37), (52, 18), (52, 78), (30, 59)]))

    def wave(r):
        return lambda x, y: max(ring(50, 48, r, 6)(x, y), 58 - x, abs(y - 48) - r * 0.8)

    render("sound_on.png", 96, 96, [(union(speaker, wave(14), wave(28)), solid(WHITE), 1.0)])
    render("sound_off.png", 96, 96, [
        (subtract(speaker, grow(slash, 5)), solid(WHITE), 1.0),
        (slash, solid(WHITE), 1.0),
    ])

    render("star.png", 96, 96, [(polygon(star_points(48, 51, 46, 20)), solid(WHITE), 1.0)])

    # Sunburst behind the trophy: 12 rays fading out.
    rays = []
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        rays.append(polygon([(128, 128), (128 + 140 * math.cos(a0), 128 + 140 * math.sin(a0)),
                             (128 + 140 * math.cos(a1), 128 + 140 * math.sin(a1))]))
    burst = union(*rays)
    fade = lambda x, y: max(0.0, 1.0 - math.hypot(x - 128, y - 128) / 128)
    rows = []
    for j in range(256):
        row = []
        for i in range(256):
            d = burst(i + 0.5, j + 0.5)
            a = max(0.0, min(1.0, 0.5 - d)) * fade(i + 0.5, j + 0.5) ** 1.5
            row.append((1.0, 1.0, 1.0, a))
        rows.append(row)
    write_png(os.path.join(OUT, "rays.png"), 256, 256, rows)
    print("wrote rays.png 256 x 256")


if __name__ == "__main__":
    main()
