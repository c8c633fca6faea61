"""Pictures of the interface and the cup tour, each a function of the point
(u, v) in [0, 1] x [0, 1] (v down) returning a colour or None (transparent):
HUD icons (UI/), city backdrops (Texture/<city>), the map popup's pictures
(Map/unlocked/<i>, Map/locked/<i>) and the loading screen's backdrop."""

import math

import figures
from content_lib import hex_rgb

C = hex_rgb


def mix(a, b, t):
    """Blends two (r, g, b) colours: t = 0 gives a, 1 gives b."""
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3))


def disc(u, v, cx, cy, r):
    return math.hypot(u - cx, v - cy) <= r


def rbox(u, v, x0, y0, x1, y1, r=0.0):
    """Inside a rectangle with rounded corners of radius r."""
    dx = max(x0 + r - u, 0, u - (x1 - r))
    dy = max(y0 + r - v, 0, v - (y1 - r))
    return math.hypot(dx, dy) <= r if r else x0 <= u <= x1 and y0 <= v <= y1


def seg(u, v, ax, ay, bx, by, w):
    """Within w of the segment from a to b."""
    px, py = bx - ax, by - ay
    t = max(0, min(1, ((u - ax) * px + (v - ay) * py) / (px * px + py * py)))
    return math.hypot(u - ax - t * px, v - ay - t * py) <= w


# ---------------------------------------------------------------- icons

def diamond(u, v):
    if v < 0.2 or v > 0.9:
        return None
    if v < 0.42:
        half = 0.3 + (v - 0.2) * 0.9
        if abs(u - 0.5) > half:
            return None
        return C("#d8fbff") if abs(u - 0.5) < half * 0.35 else C("#7fe3ff")
    half = 0.5 * (0.9 - v) / 0.48 * 0.98
    if abs(u - 0.5) > half:
        return None
    return C("#3fb7d9") if u > 0.5 else C("#6fd4f0")


def gear(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    a = math.atan2(v - 0.5, u - 0.5)
    teeth = 0.4 if math.cos(8 * a) > 0.2 else 0.32
    if d > teeth or d < 0.13:
        return None
    return C("#e8ecf4")


def shirt(u, v):
    body = rbox(u, v, 0.3, 0.3, 0.7, 0.88, 0.04)
    sleeves = seg(u, v, 0.32, 0.32, 0.12, 0.52, 0.09) or seg(u, v, 0.68, 0.32, 0.88, 0.52, 0.09)
    if disc(u, v, 0.5, 0.26, 0.1):
        return None
    return C("#ffffff") if body or sleeves else None


def heart(u, v, color="#ffffff"):
    x, y = (u - 0.5) / 0.42, -(v - 0.52) / 0.42 + 0.15
    return C(color) if (x * x + y * y - 0.25) ** 3 - x * x * y ** 3 <= 0 else None


def rebirth(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    a = math.degrees(math.atan2(v - 0.5, u - 0.5)) % 360
    ring = 0.26 <= d <= 0.38 and not 300 < a < 350
    head = seg(u, v, 0.78, 0.22, 0.84, 0.44, 0.05) or seg(u, v, 0.84, 0.44, 0.62, 0.42, 0.05)
    return C("#ffffff") if ring or head else None


def map_pin(u, v):
    if disc(u, v, 0.5, 0.38, 0.1):
        return C("#2f7fe0")
    inside = disc(u, v, 0.5, 0.38, 0.26) or (0.38 <= v <= 0.9 and abs(u - 0.5) <= 0.26 * (0.9 - v) / 0.52)
    return C("#ffffff") if inside else None


def lock(u, v):
    body = rbox(u, v, 0.2, 0.45, 0.8, 0.9, 0.06)
    d = math.hypot(u - 0.5, v - 0.45)
    shackle = 0.18 <= d <= 0.27 and v <= 0.45
    if body:
        return C("#1b1b1f") if (disc(u, v, 0.5, 0.62, 0.06) or rbox(u, v, 0.47, 0.62, 0.53, 0.78)) else C("#f0b429")
    return C("#d0d3da") if shackle else None


def boss(u, v):
    """A clenched red glove."""
    if rbox(u, v, 0.2, 0.2, 0.8, 0.7, 0.18):
        if any(abs(u - x) < 0.012 and v < 0.42 for x in (0.35, 0.5, 0.65)):
            return C("#8a1a1a")
        return C("#e0483a") if u + v < 1.1 else C("#c23b3b")
    if rbox(u, v, 0.3, 0.66, 0.7, 0.86, 0.04):
        return C("#f4f4f4")
    return None


def play(u, v):
    if disc(u, v, 0.5, 0.5, 0.46):
        inside = u > 0.36 and abs(v - 0.5) < (0.74 - u) * 0.62
        return C("#35a853") if inside else C("#ffffff")
    return None


def back(u, v):
    arrow = seg(u, v, 0.25, 0.5, 0.78, 0.5, 0.07) or seg(u, v, 0.25, 0.5, 0.48, 0.27, 0.07) or \
        seg(u, v, 0.25, 0.5, 0.48, 0.73, 0.07)
    return C("#ffffff") if arrow else None


def check(u, v):
    if seg(u, v, 0.2, 0.52, 0.42, 0.74, 0.08) or seg(u, v, 0.42, 0.74, 0.82, 0.28, 0.08):
        return C("#ffffff")
    return C("#35a853") if rbox(u, v, 0.02, 0.02, 0.98, 0.98, 0.2) else None


def switch_on(u, v):
    """A switch turned on: green track, knob on the right (drawn over the dark off track)."""
    uu = u * 112 / 52
    if math.hypot(uu - (112 - 26) / 52, v - 0.5) <= 0.42:
        return C("#ffffff")
    return C("#35a853") if rbox(uu, v, 0.0, 0.0, 112 / 52, 1.0, 0.5) else None


def hand(u, v):
    """An open slapping hand."""
    palm = rbox(u, v, 0.3, 0.42, 0.72, 0.85, 0.12)
    fingers = any(seg(u, v, x, 0.46, x + dx, 0.12, 0.055) for x, dx in ((0.36, -0.04), (0.46, -0.01), (0.56, 0.02),
                                                                        (0.66, 0.05)))
    thumb = seg(u, v, 0.32, 0.7, 0.14, 0.5, 0.06)
    if palm or fingers or thumb:
        return C("#f4c9a0") if u < 0.6 else C("#e2ad82")
    if disc(u, v, 0.5, 0.5, 0.5) and math.cos(16 * math.atan2(v - 0.5, u - 0.5)) > 0.6:
        return C("#ffd23f")
    return None


def pointer(u, v):
    """A pointing hand, finger up; its tip, at (0.42, 0.03), is what the
    tutorial puts on the thing to press. A dark rim keeps it readable on any
    background."""
    def hand(grow):
        finger = seg(u, v, 0.42, 0.13, 0.42, 0.55, 0.085 + grow)
        fist = rbox(u, v, 0.3 - grow, 0.45 - grow, 0.82 + grow, 0.86 + grow, 0.14)
        cuff = rbox(u, v, 0.36 - grow, 0.84 - grow, 0.8 + grow, 0.99, 0.04)
        return finger, fist, cuff
    finger, fist, cuff = hand(0)
    if cuff and not fist:
        return C("#2f7fe0")
    if finger or fist:
        fold = any(seg(u, v, 0.52, y, 0.78, y, 0.012) for y in (0.56, 0.66, 0.76))
        thumb = seg(u, v, 0.34, 0.64, 0.5, 0.7, 0.05)
        if fold:
            return C("#b98560")
        return C("#e2ad82") if thumb or u > 0.62 else C("#f7d2ae")
    if any(hand(0.035)):
        return C("#101828")
    return None


def pointer_right(u, v):
    """The pointing hand turned to point right, tip at (0.97, 0.42)."""
    return pointer(v, 1 - u)


def fan(i):
    """A cheering fan: a head and raised arms in the fan's colour, on a heart, star, etc."""
    shirt_c, mark = [("#f0b429", "$"), ("#2f7fe0", "!"), ("#8a55d6", "*"), ("#e0483a", "^")][i]

    def fn(u, v):
        if disc(u, v, 0.5, 0.3, 0.13):
            return C("#f1c9a5")
        if seg(u, v, 0.38, 0.5, 0.18, 0.16, 0.055) or seg(u, v, 0.62, 0.5, 0.82, 0.16, 0.055):
            return C(shirt_c)
        if disc(u, v, 0.18, 0.14, 0.07) or disc(u, v, 0.82, 0.14, 0.07):
            return C("#ffd23f")
        if rbox(u, v, 0.33, 0.45, 0.67, 0.92, 0.08):
            return C("#ffffff") if (mark == "$" and disc(u, v, 0.5, 0.66, 0.07)) or \
                (mark != "$" and abs(u - 0.5) < 0.03 and 0.55 < v < 0.8) else C(shirt_c)
        return None
    return fn


def skin_icon(i):
    lk = figures.PLAYERS[i]
    hair, hat = lk["hair"], lk["hat"]

    def fn(u, v):
        if hat and 0.1 <= v <= 0.3 and abs(u - 0.5) <= 0.26:
            return C(hat[1])
        head = disc(u, v, 0.5, 0.34, 0.22)
        if head:
            if hair[0] != "bald" and not hat and v < 0.22:
                return C(hair[1])
            if disc(u, v, 0.42, 0.34, 0.025) or disc(u, v, 0.58, 0.34, 0.025):
                return C(lk["eyes"])
            return C(lk["skin"])
        if rbox(u, v, 0.22, 0.58, 0.78, 1.0, 0.12):
            return C(lk["torso"])
        return None
    return fn


# ---------------------------------------------------------------- cities

def skyline_sky(u, v, top, bottom):
    return mix(C(top), C(bottom), v)


def tower_block(u, v, x0, x1, top):
    return x0 <= u <= x1 and v >= top


def city(i):
    """Backdrop of city i: a sky, a far skyline and the city's own landmark."""
    skies = [("#7fb6ea", "#d9ecfa"), ("#9aa9bd", "#dfe5ec"), ("#f6a6b2", "#fde2d6"), ("#59b7f0", "#c9ecff"),
             ("#f2b561", "#fbe6b8"), ("#c9b48a", "#efe4cc"), ("#8fb8e8", "#f3e3f0"), ("#f5c26b", "#fff0c9"),
             ("#4aa8e8", "#bfe8ff"), ("#8ea8c8", "#e8eef6"), ("#f0a868", "#fde0c0"), ("#5fb8d8", "#d8f2f0")]
    far = ["#5a6f8a", "#6a6a78", "#8a5a78", "#3f7a5a", "#a87a4a", "#8a6a4a", "#6a7a9a", "#9a7a5a",
           "#3a6a8a", "#6a6a8a", "#a0704a", "#4a7a6a"]
    top, bottom = skies[i]

    def landmark(u, v):
        if i == 0:  # a spire of glass towers
            return tower_block(u, v, 0.44, 0.52, 0.18) or seg(u, v, 0.48, 0.18, 0.48, 0.06, 0.004)
        if i == 1:  # a clock tower
            return tower_block(u, v, 0.45, 0.53, 0.22) or (v >= 0.12 and abs(u - 0.49) <= (v - 0.12) * 0.4)
        if i == 2:  # a lattice tower
            return v >= 0.12 and abs(u - 0.5) <= 0.01 + (v - 0.12) * 0.1
        if i == 3:  # a peak with a figure on top
            return (v >= 0.3 and abs(u - 0.55) <= (v - 0.3) * 0.45) or seg(u, v, 0.55, 0.3, 0.55, 0.2, 0.008) or \
                seg(u, v, 0.52, 0.23, 0.58, 0.23, 0.006)
        if i == 4:  # pyramids
            return any(v >= t and abs(u - x) <= (v - t) * 0.9 for x, t in ((0.4, 0.38), (0.6, 0.45), (0.75, 0.55)))
        if i == 5:  # a pagoda
            return tower_block(u, v, 0.46, 0.54, 0.2) or any(
                abs(v - t) < 0.02 and abs(u - 0.5) < w for t, w in ((0.24, 0.09), (0.36, 0.11), (0.48, 0.13)))
        if i == 6:  # an iron tower
            return v >= 0.08 and abs(u - 0.5) <= 0.004 + ((v - 0.08) ** 2) * 0.28
        if i == 7:  # a needle tower
            return v >= 0.04 and abs(u - 0.5) <= 0.003 + (v - 0.04) * 0.04
        if i == 8:  # sail-shaped roofs
            return v >= 0.5 and any(0 <= u - x <= (v - 0.42) * 0.5 for x in (0.4, 0.47, 0.54))
        if i == 9:  # onion domes
            return any(disc(u, v, x, t, 0.04) or tower_block(u, v, x - 0.025, x + 0.025, t)
                       for x, t in ((0.42, 0.36), (0.5, 0.3), (0.58, 0.38)))
        if i == 10:  # a domed tomb with minarets
            return disc(u, v, 0.5, 0.46, 0.1) or tower_block(u, v, 0.38, 0.62, 0.5) or \
                tower_block(u, v, 0.32, 0.335, 0.3) or tower_block(u, v, 0.665, 0.68, 0.3)
        # stone heads
        return any(rbox(u, v, x, t, x + 0.06, 1.0, 0.02) for x, t in ((0.36, 0.42), (0.46, 0.38), (0.56, 0.44)))

    def fn(u, v):
        if v > 0.82:
            return mix(C(far[i]), C("#2a2a30"), 0.5)
        if landmark(u, v):
            return mix(C(far[i]), C("#1b1b22"), 0.45)
        # Far blocks of the skyline, a pattern of their own for each city.
        k = int(u * 28)
        h = 0.62 + 0.16 * abs(math.sin(k * 1.7 + i * 0.9)) * (0.4 if i in (4, 10, 11) else 1)
        if v >= h:
            lit = (int(u * 140) % 3 == 0) and (int(v * 90) % 3 == 0) and i not in (4, 11)
            return C("#ffe9a0") if lit else C(far[i])
        if disc(u, v, 0.82, 0.18, 0.06):
            return C("#fff6d8")
        return skyline_sky(u, v, top, bottom)
    return fn


def map_picture(i, locked):
    fn = city(i)
    if not locked:
        return fn

    def grey(u, v):
        r, g, b = fn(u, v)
        y = int(0.3 * r + 0.59 * g + 0.11 * b)
        return (y // 3, y // 3, y // 3 + 12)
    return grey


def loading_bg(u, v):
    """The start-up backdrop: sunburst rays over a deep blue."""
    a = math.atan2(v - 0.45, u - 0.5)
    ray = math.cos(12 * a) > 0
    base = mix(C("#1d2f66"), C("#0d1530"), min(1, math.hypot(u - 0.5, v - 0.45) * 1.6))
    return mix(base, C("#2b4aa0"), 0.35) if ray else base


ICONS = {"diamond": diamond, "gear": gear, "skin": shirt, "fans": heart, "rebirth": rebirth, "map": map_pin,
         "lock": lock, "boss": boss, "ad": play, "back": back, "check": check, "hand": hand}
# Shown large, so drawn at twice the icons' size.
POINTERS = {"pointer": pointer, "pointer_right": pointer_right}
