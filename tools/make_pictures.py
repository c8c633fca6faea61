#!/usr/bin/env python3
"""Writes the pictures: twenty made-up flags for the opponents (content/Flags/),
the interface icons (content/UI/), the city backdrops (content/Texture/) and
the map popup's pictures (content/Map/); ui_pictures.py draws all but the flags. Each flag is a function of the
point (u, v) in [0, 1] x [0, 1] (v down) returning a colour; edges are
smoothed by sampling each pixel 4 x 4 times.

Run from anywhere: python3 tools/make_pictures.py"""

import math

import ui_pictures as pics
from content_lib import hex_rgb, write_png
from hud import CITIES

W, H, SS = 60, 40, 4


def star(u, v, cx, cy, r, points=5, inner=0.45):
    """Inside a star of `points` points centred on (cx, cy), radius r (in flag heights)."""
    dx, dy = (u - cx) * W / H, v - cy
    d = math.hypot(dx, dy)
    if d > r:
        return False
    a = (math.atan2(dx, -dy) % (2 * math.pi / points)) / (2 * math.pi / points)
    edge = r * (inner + (1 - inner) * abs(1 - 2 * a))
    return d <= edge


def disc(u, v, cx, cy, r):
    return math.hypot((u - cx) * W / H, v - cy) <= r


def stripes(v, colours):
    return colours[min(len(colours) - 1, int(v * len(colours)))]


def diamond(u, v, cx, cy, r):
    return abs((u - cx) * W / H) + abs(v - cy) <= r


def heart(u, v, cx, cy, s):
    x, y = (u - cx) * W / H / s, -(v - cy) / s + 0.1
    return (x * x + y * y - 0.25) ** 3 - x * x * y ** 3 <= 0


C = {k: hex_rgb(v) for k, v in dict(
    teal="#1f8f8a", cream="#f6ecd2", coral="#ff6f5e", mustard="#d9a521", plum="#6e3b6e", white="#ffffff",
    mint="#8fe0b8", navy="#1e2f5c", yellow="#ffd23f", lavender="#b7a3e8", sky="#7cc4f2", orange="#f28c28",
    pink="#f58fb5", grey="#8d8f99", black="#1b1b1f", lime="#9ad63a", maroon="#7a1f33", peach="#f7b98b",
    brown="#7a4a2b", olive="#7f8a34", salmon="#f08a7a", cyan="#34c6d6", magenta="#b8327a", purple="#5b3b9a",
    gold="#e8b923", ivory="#f7f1de", green="#2f9e5a", rose="#e8738f", apricot="#f7b267", butter="#f7e58f",
    indigo="#3a3f8f", sand="#e3cf9e", rust="#b5542c", ice="#d8eef7").items()}

FLAGS = [
    lambda u, v: C["coral"] if disc(u, v, 0.5, 0.5, 0.2) else stripes(v, [C["teal"], C["cream"], C["teal"]]),
    lambda u, v: C["white"] if diamond(u, v, 0.5, 0.5, 0.3) else (C["mustard"] if u < 0.5 else C["plum"]),
    lambda u, v: C["yellow"] if 0.13 <= math.hypot((u - 0.5) * 1.5, v - 0.5) <= 0.22
    else (C["mint"] if u * H / W * 1.5 + v < 1 else C["navy"]),
    lambda u, v: C["lavender"] if (0.3 <= u <= 0.42 or 0.42 <= v <= 0.58) else C["mustard"],
    lambda u, v: C["coral"] if abs(v - (0.85 - 1.4 * abs(u - 0.5))) < 0.12 else C["sky"],
    lambda u, v: C["orange"] if (int(u * 4) + int(v * 3)) % 2 == 0 else C["teal"],
    lambda u, v: C["black"] if u < 0.4 * (1 - abs(2 * v - 1)) else stripes(v, [C["pink"], C["grey"]] * 2 + [C["pink"]]),
    lambda u, v: C["lime"] if (0.24 <= math.hypot((u - 0.5) * W / H, v - 0.5) <= 0.34 or disc(u, v, 0.5, 0.5, 0.1))
    else C["maroon"],
    lambda u, v: [C["peach"], C["brown"], C["peach"], C["brown"]][min(3, int(max(abs(u - 0.5) * 2, abs(v - 0.5) * 2) * 4))],
    lambda u, v: C["white"] if star(u, v, 0.5, 0.5, 0.28) else (C["olive"] if u < 1 / 3 or u > 2 / 3 else C["salmon"]),
    lambda u, v: C["cream"] if disc(u, v, 0.5, 0.5, 0.12)
    else (C["mint"] if int((math.atan2(v - 0.5, u - 0.5) + math.pi) / (math.pi / 6)) % 2 else C["teal"]),
    lambda u, v: C["white"] if (v + 0.06 * math.sin(u * 4 * math.pi)) % 0.34 < 0.17 else C["navy"],
    lambda u, v: C["cyan"] if (abs(u - 0.5) < 0.08 and abs(v - 0.5) < 0.36) or (abs(v - 0.5) < 0.12 and abs(u - 0.5) < 0.3)
    else C["magenta"],
    lambda u, v: C["white"] if disc(u, v, 0.17, 0.5, 0.1) else (C["purple"] if u < 0.5 * (1 - abs(2 * v - 1)) else C["gold"]),
    lambda u, v: C["green"] if abs(v - 0.5 - 0.18 * (abs((u * 6) % 2 - 1) - 0.5)) < 0.12 else C["ivory"],
    lambda u, v: [[C["rust"], C["navy"]], [C["cream"], C["teal"]]][v >= 0.5][u >= 0.5],
    lambda u, v: C["rose"] if heart(u, v, 0.5, 0.5, 0.36) else (C["teal"] if min(u, 1 - u) * W / H < 0.1 or min(v, 1 - v) < 0.1
                                                              else C["sand"]),
    lambda u, v: C["maroon"] if ((u * W / H + v) * 4) % 2 < 1 else C["peach"],
    lambda u, v: stripes(v, [C["rose"], C["apricot"], C["butter"], C["mint"]]),
    lambda u, v: C["ice"] if any(disc(u, v, x, 0.5, 0.11) for x in (0.25, 0.5, 0.75)) else C["indigo"],
]


def render(fn, w, h, alpha=False, ss=SS):
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    c = fn((x + (sx + 0.5) / ss) / w, (y + (sy + 0.5) / ss) / h)
                    if c is None:
                        continue
                    for i in range(3):
                        acc[i] += c[i]
                    acc[3] += 1
            n = acc[3] or 1
            px = tuple(acc[i] // n for i in range(3))
            row.append(px + (acc[3] * 255 // (ss * ss),) if alpha else px)
        rows.append(row)
    return rows


def coin(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.48:
        return None
    if d > 0.4:
        return hex_rgb("#d98e0b")
    if 0.3 < d < 0.33:
        return hex_rgb("#e8a114")
    if abs(u - 0.5) < 0.05 and 0.3 < v < 0.7:
        return hex_rgb("#fff3b0")
    return hex_rgb("#ffc933") if u + v < 1.05 else hex_rgb("#f5b41f")


def main():
    for i, fn in enumerate(FLAGS):
        write_png("Flags/%d.png" % i, W, H, render(fn, W, H))
    write_png("UI/coin.png", 48, 48, render(coin, 48, 48, alpha=True), alpha=True)
    for name, fn in pics.ICONS.items():
        write_png("UI/%s.png" % name, 64, 64, render(fn, 64, 64, alpha=True), alpha=True)
    for name, fn in pics.POINTERS.items():
        write_png("UI/%s.png" % name, 128, 128, render(fn, 128, 128, alpha=True), alpha=True)
    write_png("UI/switch_on.png", 112, 52, render(pics.switch_on, 112, 52, alpha=True), alpha=True)
    for i in range(4):
        write_png("UI/fan%d.png" % i, 64, 64, render(pics.fan(i), 64, 64, alpha=True), alpha=True)
    for i in range(12):
        write_png("UI/skin%d.png" % i, 64, 64, render(pics.skin_icon(i), 64, 64, alpha=True), alpha=True)
    write_png("UI/loading_bg.png", 150, 267, render(pics.loading_bg, 150, 267, ss=1))
    # Backdrops are seen large and far; the map pictures are the popup's rows.
    for i, name in enumerate(CITIES):
        write_png("Texture/%s.png" % name, 320, 160, render(pics.city(i), 320, 160, ss=2))
        for locked, folder in ((False, "unlocked"), (True, "locked")):
            write_png("Map/%s/%d.png" % (folder, i), 240, 120, render(pics.map_picture(i, locked), 240, 120, ss=2))
    print("%d flags" % len(FLAGS))


if __name__ == "__main__":
    main()
