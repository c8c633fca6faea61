"""The bonus star over the duel ("Root/PremiumsRoot/star"): five looks, one
shown at a time, then a glow that is not a look; a tap collider tagged
"Premiums" and its controller (Anim/star: a slow turn, and "stratGurde", the
tutorial's bounce that calls the player's eye to it)."""

import math

from figures import node, part

AT = (3.2, 1.2, -2.6)
GOLD, DEEP_GOLD = "#ffd23f", "#e09a10"
LOOKS = ["star", "coins", "diamond", "gift", "bolt"]


def star_look():
    arms = [part("arm%d" % i, "box", GOLD, (0.26, 0.62, 0.16),
                 (0.36 * math.sin(math.radians(72 * i)), 0.36 * math.cos(math.radians(72 * i)), 0),
                 (0, 0, -72 * i)) for i in range(5)]
    return node("star", children=[part("core", "cylinder", DEEP_GOLD, (0.5, 0.2, 0.5), rot=(90, 0, 0))] + arms)


def coins_look():
    return node("coins", active=False, children=[
        part("coin%d" % i, "cylinder", GOLD if i % 2 == 0 else DEEP_GOLD, (0.8, 0.16, 0.8), (0, -0.3 + 0.2 * i, 0))
        for i in range(4)])


def diamond_look():
    return node("diamond", active=False, children=[
        part("crown", "cylinder", "#9be8ff", (0.9, 0.22, 0.9), (0, 0.2, 0)),
        part("point", "sphere", "#4cc9f0", (0.8, 0.9, 0.8), (0, -0.1, 0)),
        part("shine", "sphere", "#ffffff", (0.16, 0.16, 0.1), (-0.18, 0.22, -0.42))])


def gift_look():
    return node("gift", active=False, children=[
        part("box", "box", "#e84a5f", (0.8, 0.7, 0.8)),
        part("ribbonX", "box", GOLD, (0.84, 0.74, 0.16)),
        part("ribbonZ", "box", GOLD, (0.16, 0.74, 0.84)),
        part("bow", "sphere", GOLD, (0.36, 0.2, 0.36), (0, 0.42, 0))])


def bolt_look():
    return node("bolt", active=False, children=[
        part("top", "box", "#ffe14d", (0.22, 0.6, 0.16), (0.12, 0.32, 0), (0, 0, -25)),
        part("middle", "box", "#ffb703", (0.5, 0.16, 0.16), (0, 0.02, 0)),
        part("bottom", "box", "#ffe14d", (0.22, 0.6, 0.16), (-0.12, -0.28, 0), (0, 0, -25))])


def premiums_root():
    looks = [star_look(), coins_look(), diamond_look(), gift_look(), bolt_look()]
    glow = part("glow", "cylinder", "#fff3b0", (1.5, 0.04, 1.5), (0, 0, 0.3), (90, 0, 0))
    star = node("star", tag="Premiums", active=False, comps=[{"type": "SphereCollider", "radius": 0.9},
                                               {"type": "Animator", "controller": "Anim/star"}],
                children=looks + [glow])
    return node("PremiumsRoot", AT, scale=(0.8, 0.8, 0.8), children=[star])


def controller():
    def turn(length, lift):
        bones = []
        for name in LOOKS:
            bones.append({"path": name,
                          "rotation": [[0, 0, 0, 0], [0.5, 0, 180, 0], [1, 0, 360, 0]],
                          "position": [[0, 0, 0, 0], [0.5, 0, lift, 0], [1, 0, 0, 0]]})
        return bones

    return {
        "parameters": [],
        "defaultState": "spin",
        "states": [
            {"name": "spin", "length": 3, "loop": True, "bones": turn(3, 0.12)},
            {"name": "stratGurde", "length": 0.8, "loop": True, "bones": turn(0.8, 0.45)},
        ],
        "transitions": [],
    }
