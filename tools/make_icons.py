"""The home-screen icons of the browser page: the slapping hand of the loading
screen (ui_pictures.hand) on the game's dark blue, at the sizes browsers ask
for. The maskable one keeps the hand inside the middle 80 % that every mask
shape leaves. Written into the folder given (scripts/web passes build/web):

    python3 tools/make_icons.py OUT_DIR"""

import os
import sys

import ui_pictures
from content_lib import hex_rgb, write_png

BACKGROUND = hex_rgb("#16213d")
RIM = hex_rgb("#ffd23f")


def icon(size, hand_share, rounded):
    """Rows of (r, g, b, a): a rounded tile (or a full square) with the hand in the middle."""
    rows = []
    radius = 0.18 if rounded else 0.0
    lo = (1 - hand_share) / 2
    for y in range(size):
        row = []
        v = (y + 0.5) / size
        for x in range(size):
            u = (x + 0.5) / size
            if not ui_pictures.rbox(u, v, 0, 0, 1, 1, radius):
                row.append((0, 0, 0, 0))
                continue
            colour = ui_pictures.hand((u - lo) / hand_share, (v - lo) / hand_share) \
                if lo <= u <= 1 - lo and lo <= v <= 1 - lo else None
            if colour is None and rounded and not ui_pictures.rbox(u, v, 0.03, 0.03, 0.97, 0.97, radius - 0.03):
                colour = RIM
            row.append(tuple(colour or BACKGROUND) + (255,))
        rows.append(row)
    return rows


def main(out):
    out = os.path.abspath(out)
    for name, size, share, rounded in (("icon-192.png", 192, 0.86, True), ("icon-512.png", 512, 0.86, True),
                                       ("icon-maskable-512.png", 512, 0.7, False)):
        write_png(os.path.join(out, name), size, size, icon(size, share, rounded), alpha=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
