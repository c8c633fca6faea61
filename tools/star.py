"""The bonus star over the duel ("Root/PremiumsRoot/star"): five looks, one
shown at a time, each the same sky-blue star with its own emblem at the heart,
then a glow that is not a look; a tap collider tagged
"Premiums" and its controller (Anim/star: a slow turn, and "stratGurde", the
tutorial's bounce that calls the player's eye to it)."""

import math

from figures import node, part

AT = (3.2, 1.2, -2.6)
FACING = 308  # under the turned stage: the face towards the normal view
# A star's own colours, far from the coins' gold and the red mat: a sky-blue body, pale tips and
# a white heart, so it reads as the bonus at a glance among the pickups.
BODY, TIP, HEART = "#2fd4ff", "#e6fbff", "#ffffff"
GLOW = "#8fefff"
LOOKS = ["star", "coins", "diamond", "gift", "bolt"]
# The emblem on each look's heart tells the five apart; all five are the same star.
EMBLEMS = {
    "star": [("dot", "sphere", "#ffe14d", (0.2, 0.2, 0.08), (0, 0, -0.13))],
    "coins": [("coin", "cylinder", "#ffc21f", (0.24, 0.05, 0.24), (0, 0, -0.13), (90, 0, 0))],
    "diamond": [("gem", "box", "#2a5bd7", (0.17, 0.17, 0.06), (0, 0, -0.13), (0, 0, 45))],
    "gift": [("box", "box", "#e84a5f", (0.22, 0.2, 0.06), (0, 0, -0.13)),
             ("ribbon", "box", "#ffe14d", (0.05, 0.2, 0.07), (0, 0, -0.14))],
    "bolt": [("bolt", "box", "#ffb703", (0.07, 0.26, 0.06), (0, 0, -0.13), (0, 0, -25))],
}


def arm(i):
    """One point of the star: a square turned on its corner and drawn out
    along the arm, so it narrows to a tip; a paler tip caps it."""
    a = 72 * i
    body = node("point", (0, 0.34, 0), scale=(0.42, 1.0, 1.0), children=[
        part("blade", "box", BODY, (0.42, 0.42, 0.16), rot=(0, 0, 45))])
    tip = node("tipAt", (0, 0.52, 0), scale=(0.42, 1.0, 1.0), children=[
        part("tip", "box", TIP, (0.14, 0.14, 0.17), rot=(0, 0, 45))])
    return node("arm%d" % i, rot=(0, 0, -a), children=[body, tip])


def look(name):
    emblem = [part(n, prim, c, size, pos, rot[0] if rot else None)
              for n, prim, c, size, pos, *rot in EMBLEMS[name]]
    heart = part("heart", "cylinder", HEART, (0.34, 0.2, 0.34), rot=(90, 0, 0))
    return node(name, active=None if name == LOOKS[0] else False,
                children=[part("core", "cylinder", BODY, (0.5, 0.18, 0.5), rot=(90, 0, 0)), heart]
                + [arm(i) for i in range(5)] + emblem)


def premiums_root():
    looks = [look(name) for name in LOOKS]
    # The glow behind every look: two soft discs, the inner one brighter.
    glow = part("glow", "cylinder", GLOW + "80", (1.9, 0.02, 1.9), (0, 0, 0.3), (90, 0, 0), children=[
        part("inner", "cylinder", "#e6fbffb0", (1.0, 0.02, 1.0), (0, -0.05, 0))])
    star = node("star", tag="Premiums", active=False, comps=[{"type": "SphereCollider", "radius": 0.9},
                                               {"type": "Animator", "controller": "Anim/star"}],
                children=looks + [glow])
    # Turned so that the star's face (its -z) looks at the duel's camera.
    return node("PremiumsRoot", AT, (0, FACING, 0), children=[star])


def controller():
    def bones(rotation, lift):
        return [{"path": name, "rotation": rotation,
                 "position": [[0, 0, 0, 0], [0.5, 0, lift, 0], [1, 0, 0, 0]]} for name in LOOKS]

    # Shown in play, a slow whole turn with a gentle bob; in the tutorial, a
    # quick bounce with a small sway, so that it keeps its face to the player.
    turn = [[0, 0, 0, 0], [0.5, 0, 180, 0], [1, 0, 360, 0]]
    sway = [[0, 0, 0, 0], [0.25, 0, 25, 0], [0.75, 0, -25, 0], [1, 0, 0, 0]]
    return {
        "parameters": [],
        "defaultState": "spin",
        "states": [
            {"name": "spin", "length": 6, "loop": True, "bones": bones(turn, 0.12)},
            {"name": "stratGurde", "length": 0.8, "loop": True, "bones": bones(sway, 0.45)},
        ],
        "transitions": [],
    }
