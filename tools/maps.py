"""The 3D map scenes (content/Scene/<i>.json) and the boss arena under
Root/plantRoot. Each map carries "City_background/BG", a backdrop quad whose
picture the game swaps for the current city's; the props stand to the sides
and behind the desk, clear of the fighters and of the coins in front.

The camera looks along +z from x 4.5 and a little to the left; the floor ends
at z 20, so backdrops stand there, turned to face the camera."""

import math

from figures import node, part

DESK_X = 4.5
BACK_Z = 19.5
FACE_CAMERA = (0, -20, 0)


BACKDROP = (46, 23)
WING_FOLD = 70  # degrees each wing turns towards the duel


def backdrop(picture="Texture/New York"):
    """The city picture, carried on by a wing of the same picture on either side,
    folded forward round the duel, so that the knock-out sweep, which looks far
    to the sides, never sees its end."""
    w, h = BACKDROP
    fold = WING_FOLD

    def quad(name, pos=(0, 0, 0), turn=None):
        return node(name, pos, turn, comps=[
            {"type": "MeshRenderer", "primitive": "quad", "color": "#ffffff", "sprite": picture, "size": [w, h, 1]}])

    bg = quad("BG")
    reach, lean = w / 2 * math.cos(math.radians(fold)), w / 2 * math.sin(math.radians(fold))
    bg["children"] = [quad("wingL", (-w / 2 - reach, 0, -lean), (0, -fold, 0)),
                      quad("wingR", (w / 2 + reach, 0, -lean), (0, fold, 0))]
    return node("City_background", (DESK_X - 4, 10.5, BACK_Z), FACE_CAMERA, children=[bg])


def lamp(name, x, z):
    return node(name, (x, 0, z), children=[
        part("pole", "cylinder", "#30343c", (0.14, 4.2, 0.14), (0, 2.1, 0)),
        part("light", "sphere", "#fff2b0", (0.5, 0.5, 0.5), (0, 4.3, 0))])


def bench(name, x, z, turn):
    return node(name, (x, 0, z), (0, turn, 0), children=[
        part("seat", "box", "#8a5a32", (2.0, 0.12, 0.6), (0, 0.6, 0)),
        part("back", "box", "#8a5a32", (2.0, 0.5, 0.1), (0, 1.0, 0.28)),
        part("legL", "box", "#30343c", (0.1, 0.6, 0.5), (-0.8, 0.3, 0)),
        part("legR", "box", "#30343c", (0.1, 0.6, 0.5), (0.8, 0.3, 0))])


def tree(name, x, z, h=3.2, leaf="#3f8f3a"):
    return node(name, (x, 0, z), children=[
        part("trunk", "cylinder", "#6e4a2a", (0.35, h, 0.35), (0, h / 2, 0)),
        part("crown", "sphere", leaf, (2.2, 1.9, 2.2), (0, h + 0.6, 0))])


def stand(name, x, z, turn, color):
    rows = [part("row%d" % i, "box", color if i % 2 == 0 else "#d8d8d8", (7, 0.6, 1.1), (0, 0.3 + 0.6 * i, 1.1 * i))
            for i in range(4)]
    return node(name, (x, 0, z), (0, turn, 0), children=rows)


def street(shown):
    """A city square: lamps and benches either side."""
    return node("street", active=None if shown else False, children=[
        backdrop(),
        lamp("lamp0", -3.5, 6), lamp("lamp1", 12.5, 6), lamp("lamp2", -2, 13), lamp("lamp3", 11, 13),
        bench("bench0", -4, 9, 90), bench("bench1", 13, 9, -90),
        part("kerb", "box", "#9aa3ad", (40, 0.12, 0.5), (DESK_X, 0.06, 16))])


def stadium(shown):
    """A small ground: stands on both sides and behind."""
    return node("stadium", active=None if shown else False, children=[
        backdrop(),
        stand("standL", -9, 9, 90, "#2f7fe0"), stand("standR", 19, 9, -90, "#e0483a"),
        stand("standBack", DESK_X, 14, 0, "#f0b429"),
        part("lineL", "box", "#f4f4f4", (0.15, 0.03, 14), (-1.5, 0.03, 4)),
        part("lineR", "box", "#f4f4f4", (0.15, 0.03, 14), (10.5, 0.03, 4))])


def garden(shown):
    """A park: trees and a low hedge."""
    return node("garden", active=None if shown else False, children=[
        backdrop(),
        tree("tree0", -4, 5), tree("tree1", 13, 5, 3.8, "#2f7a3a"), tree("tree2", -1, 12, 3.6, "#4f9f3a"),
        tree("tree3", 10, 12), tree("tree4", 16, 10, 4.2, "#2f7a3a"),
        part("hedge", "box", "#2f6f32", (22, 1.0, 0.9), (DESK_X, 0.5, 15))])


SCENES = [street, stadium, garden]


def ring_floor(mat, hx, hz):
    """The ring's canvas round the desk's mat, in four strips, so that no part of
    it lies under the mat: two flat shapes one over the other flicker through each
    other where the renderer cuts them into slices."""
    mx, mz = mat[0] / 2, mat[1] / 2
    ox, oz = hx + 0.5, hz + 0.5
    colour = "#3a2a4a"
    ends = [("ringFront", (2 * ox, oz - mz), (DESK_X, -(oz + mz) / 2)),
            ("ringBack", (2 * ox, oz - mz), (DESK_X, (oz + mz) / 2)),
            ("ringLeft", (ox - mx, 2 * mz), (DESK_X - (ox + mx) / 2, 0)),
            ("ringRight", (ox - mx, 2 * mz), (DESK_X + (ox + mx) / 2, 0))]
    return [part(name, "box", colour, (size[0], 0.02, size[1]), (at[0], 0.01, at[1])) for name, size, at in ends]


def arena_walls():
    """Dark walls on every side and a ceiling, so that the knock-out sweep, which looks round
    the whole room, never sees past the floor's edge."""
    colour = "#241a2e"
    left, right, front = DESK_X - 17.5, DESK_X + 13.5, -19.8
    depth = BACK_Z - front
    return [part("wall", "box", colour, (44, 18, 0.4), (DESK_X - 4, 9, BACK_Z)),
            part("wallFront", "box", colour, (right - left, 18, 0.4), ((left + right) / 2, 9, front)),
            part("wallLeft", "box", colour, (0.4, 18, depth), (left, 9, (front + BACK_Z) / 2)),
            part("wallRight", "box", colour, (0.4, 18, depth), (right, 9, (front + BACK_Z) / 2)),
            part("ceiling", "box", "#1a1222", (right - left, 0.4, depth), ((left + right) / 2, 18, (front + BACK_Z) / 2))]


def boss_scene(mat):
    """The arena: a ring of posts and ropes round the desk's mat, dark walls with lights."""
    posts, ropes = [], []
    cx, cz, hx, hz = DESK_X, 0, 6.5, 4.2
    for i, (x, z) in enumerate(((-hx, -hz), (hx, -hz), (-hx, hz), (hx, hz))):
        posts.append(part("post%d" % i, "cylinder", "#c8c8d0", (0.22, 2.6, 0.22), (cx + x, 1.3, cz + z)))
    for level, y in enumerate((1.3, 2.2)):
        ropes.append(part("ropeBack%d" % level, "box", "#e0483a", (2 * hx, 0.07, 0.07), (cx, y, cz + hz)))
        ropes.append(part("ropeL%d" % level, "box", "#e0483a", (0.07, 0.07, 2 * hz), (cx - hx, y, cz)))
        ropes.append(part("ropeR%d" % level, "box", "#e0483a", (0.07, 0.07, 2 * hz), (cx + hx, y, cz)))
    lights = [part("light%d" % i, "sphere", "#fff2b0", (0.9, 0.9, 0.9), (DESK_X - 9 + 6 * i, 9, 14))
              for i in range(4)]
    banner = part("banner", "box", "#b01e2a", (16, 2.4, 0.2), (DESK_X - 2, 7, BACK_Z - 0.4))
    return node("BossScene", active=False,
                children=ring_floor(mat, hx, hz) + arena_walls() + [banner] + posts + ropes + lights)


def plant_root(mat):
    return node("plantRoot", children=[boss_scene(mat)])
