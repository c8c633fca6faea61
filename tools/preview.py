#!/usr/bin/env python3
"""Draws the duel content roughly as the game's renderer will, to check poses,
framing and looks without building the game: flat-shaded primitives sorted back
to front, and the bar groups' picture rectangles (no text).

  python3 tools/preview.py out.png [--player K] [--enemy K]
        [--pose STATE:T] [--enemy-pose STATE:T] [--camera normal|pop|boss]
  python3 tools/preview.py out.png --lineup players|opponents [--pose STATE:T]"""

import argparse
import json
import math
import os

from content_lib import CONTENT, Pose, View, add, euler, hex_rgb, qmul, qrot, sub, write_png
from rig import state_pose

LIGHT = (-0.45, 0.75, -0.5)
SCALE = 0.5  # preview pixels per canvas unit


def load(rel):
    with open(os.path.join(CONTENT, rel), encoding="utf-8") as f:
        return json.load(f)


def norm(v):
    n = math.sqrt(sum(x * x for x in v)) or 1
    return tuple(x / n for x in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def unit_shape(prim):
    """Faces (lists of points) of a primitive of size 1 centred on the origin."""
    if prim == "box":
        c = [(x, y, z) for x in (-.5, .5) for y in (-.5, .5) for z in (-.5, .5)]
        idx = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        return [[c[i] for i in f] for f in idx]
    if prim == "cylinder":
        n = 14
        ring = [(0.5 * math.cos(2 * math.pi * i / n), 0.5 * math.sin(2 * math.pi * i / n)) for i in range(n)]
        faces = [[(ring[i][0], -.5, ring[i][1]), (ring[(i + 1) % n][0], -.5, ring[(i + 1) % n][1]),
                  (ring[(i + 1) % n][0], .5, ring[(i + 1) % n][1]), (ring[i][0], .5, ring[i][1])] for i in range(n)]
        faces.append([(x, .5, z) for x, z in ring])
        faces.append([(x, -.5, z) for x, z in ring])
        return faces
    if prim == "sphere":
        faces, la, lo = [], 8, 14
        for i in range(la):
            a0, a1 = math.pi * i / la - math.pi / 2, math.pi * (i + 1) / la - math.pi / 2
            for j in range(lo):
                b0, b1 = 2 * math.pi * j / lo, 2 * math.pi * (j + 1) / lo

                def p(a, b):
                    return (0.5 * math.cos(a) * math.cos(b), 0.5 * math.sin(a), 0.5 * math.cos(a) * math.sin(b))
                faces.append([p(a0, b0), p(a0, b1), p(a1, b1), p(a1, b0)])
        return faces
    return [[(-.5, -.5, 0), (.5, -.5, 0), (.5, .5, 0), (-.5, .5, 0)]]


SHAPES = {p: unit_shape(p) for p in ("box", "cylinder", "sphere", "quad")}


class Scene:
    def __init__(self, view):
        self.view, self.faces, self.rects = view, [], []

    def add_mesh(self, pose, m):
        size, off = m.get("size", (1, 1, 1)), m.get("offset", (0, 0, 0))
        color = (m.get("materials") or [{}])[0].get("color", m.get("color", "#ffffff"))
        rgb = hex_rgb(color)
        centre = pose.point(off)
        for f in SHAPES[m.get("primitive", "box")]:
            pts = [pose.point(add(off, (p[0] * size[0], p[1] * size[1], p[2] * size[2]))) for p in f]
            fc = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
            n = norm(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
            if dot(n, sub(fc, centre)) < 0:
                n = tuple(-x for x in n)
            if dot(n, sub(fc, self.view.pos)) > 0:
                continue
            scr = [self.view.to_screen(p) for p in pts]
            if any(s[2] <= 0.3 for s in scr):
                continue
            shade = 0.4 + 0.6 * max(0.0, dot(n, norm(LIGHT)))
            depth = self.view.to_camera(fc)[2]
            self.faces.append((depth, [(s[0] * SCALE, s[1] * SCALE) for s in scr],
                               tuple(int(c * shade) for c in rgb)))


def walk(obj, pose, scene, anims, path, overrides=None, activity=None):
    if obj.get("active", True) is False and not (activity and activity.get(path)):
        return
    if activity and activity.get(path) is False:
        return
    pos, rot = obj.get("position", (0, 0, 0)), obj.get("rotation", (0, 0, 0))
    if overrides and obj.get("_rel") in overrides:
        p, r = overrides[obj["_rel"]]
        pos, rot = (p or pos), (r or rot)
    pose = pose.child(tuple(pos), tuple(rot), tuple(obj.get("scale", (1, 1, 1))))
    comps = obj.get("components", [])
    for c in comps:
        if c["type"] == "MeshRenderer":
            scene.add_mesh(pose, c)
        if c["type"] == "Animator" and path in anims:
            overrides = state_pose(*anims[path])
            mark(obj, "")
    for ch in obj.get("children", []):
        walk(ch, pose, scene, anims, path + "/" + ch["name"] if path else ch["name"], overrides, activity)


def mark(obj, rel):
    """Paths below an animator, the way its bone paths name them."""
    for ch in obj.get("children", []):
        ch["_rel"] = rel + "/" + ch["name"] if rel else ch["name"]
        mark(ch, ch["_rel"])


def frame_rects(obj, parent, out):
    """Picture rectangles of a UI tree, using the engine's rect layout."""
    comps = {c["type"]: c for c in obj.get("components", [])}
    if obj.get("active", True) is False:
        return
    if "Canvas" in comps:
        f = ((0, 0), (750, 1334), (1, 1), (0, 0))
    elif parent is None:
        return
    else:
        rt = comps.get("RectTransform", {})
        amin, amax = rt.get("anchorMin", (0, 0) if not rt else (.5, .5)), rt.get("anchorMax", (1, 1) if not rt else (.5, .5))
        piv, anc, sd = rt.get("pivot", (.5, .5)), rt.get("anchoredPosition", (0, 0)), rt.get("sizeDelta", (0, 0) if not rt else (100, 100))
        lp, ls = obj.get("position", (0, 0, 0)), obj.get("scale", (1, 1, 1))
        (pmin, pmax, psc, poff) = parent
        psize = (pmax[0] - pmin[0], pmax[1] - pmin[1])
        bmin = (pmin[0] + amin[0] * psize[0], pmin[1] + amin[1] * psize[1])
        bmax = (pmin[0] + amax[0] * psize[0], pmin[1] + amax[1] * psize[1])
        size = (bmax[0] - bmin[0] + sd[0], bmax[1] - bmin[1] + sd[1])
        pp = (bmin[0] + (bmax[0] - bmin[0]) * piv[0] + anc[0] + lp[0], bmin[1] + (bmax[1] - bmin[1]) * piv[1] + anc[1] + lp[1])
        fmin = (pp[0] - size[0] * piv[0], pp[1] - size[1] * piv[1])
        fmax = (fmin[0] + size[0], fmin[1] + size[1])
        sc = (psc[0] * ls[0], psc[1] * ls[1])
        off = (poff[0] + psc[0] * pp[0] * (1 - ls[0]), poff[1] + psc[1] * pp[1] * (1 - ls[1]))
        f = (fmin, fmax, sc, off)
    if "Image" in comps or "Text" in comps:
        (fmin, fmax, sc, off) = f
        a = (fmin[0] * sc[0] + off[0], 1334 - (fmin[1] * sc[1] + off[1]))
        b = (fmax[0] * sc[0] + off[0], 1334 - (fmax[1] * sc[1] + off[1]))
        if "Image" in comps:
            col = comps["Image"].get("color", "#ffffff")
            if len(col) == 7 or col[7:] not in ("00",):
                out.append((a, b, hex_rgb(col), 1.0 if "sprite" not in comps["Image"] else 0.7))
        else:
            out.append((a, b, (255, 255, 255), 0.25))
    for ch in obj.get("children", []):
        frame_rects(ch, f, out)


def rasterise(scene, w, h, bg, rects):
    px = [list(bg) * w for _ in range(h)]
    scene.faces.sort(key=lambda f: -f[0])
    for _, pts, col in scene.faces:
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.ceil(min(ys)))), min(h - 1, int(math.floor(max(ys))))
        n = len(pts)
        for y in range(y0, y1 + 1):
            xs = []
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay <= y < by) or (by <= y < ay):
                    xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
            if len(xs) < 2:
                continue
            x0, x1 = max(0, int(math.ceil(min(xs)))), min(w - 1, int(math.floor(max(xs))))
            row = px[y]
            for x in range(x0, x1 + 1):
                row[3 * x:3 * x + 3] = col
    for (a, b, col, alpha) in rects:
        x0, x1 = sorted((int(a[0] * SCALE), int(b[0] * SCALE)))
        y0, y1 = sorted((int(a[1] * SCALE), int(b[1] * SCALE)))
        for y in range(max(0, y0), min(h, y1)):
            row = px[y]
            for x in range(max(0, x0), min(w, x1)):
                for i in range(3):
                    row[3 * x + i] = int(row[3 * x + i] * (1 - alpha) + col[i] * alpha)
    return [[tuple(r[3 * x:3 * x + 3]) for x in range(w)] for r in px]


def parse_pose(text, controller):
    if not text:
        return None
    name, t = text.split(":")
    st = next(s for s in controller["states"] if s["name"] == name)
    return (st, float(t))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--player", type=int, default=0)
    ap.add_argument("--enemy", type=int, default=1)
    ap.add_argument("--pose", default="Idel:0")
    ap.add_argument("--enemy-pose", default="Idel:0")
    ap.add_argument("--camera", default="normal")
    ap.add_argument("--lineup")
    ap.add_argument("--look", help="x,y,z:tx,ty,tz  a camera at a point looking at another")
    ap.add_argument("--enemy-at", help="x,y,z  the opponent's local position under its root")
    a = ap.parse_args()
    level = load("scenes/level01.json")
    ctrl = load("Anim/fighter.json")
    objs = {o["name"]: o for o in level["objects"]}
    cams = {"normal": "pos_Camer", "pop": "pos_Camer_pop", "boss": "pos_camer_boss"}
    anchor = objs[cams[a.camera]]
    view = View(tuple(anchor["position"]), tuple(anchor.get("rotation", (0, 0, 0))))
    if a.look:
        p, t = ([float(x) for x in part.split(",")] for part in a.look.split(":"))
        d = [t[i] - p[i] for i in range(3)]
        yaw = math.degrees(math.atan2(d[0], d[2]))
        pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
        view = View(tuple(p), (pitch, yaw, 0))
    scene = Scene(view)
    w, h = int(750 * SCALE), int(1334 * SCALE)
    rects = []
    if a.lineup:
        view = View((0, 3.2, -24), (4, 0, 0))
        scene = Scene(view)
        w = int(1500 * SCALE)
        view.W = 1500.0
        for i in range(12):
            if a.lineup == "players":
                model = next(c for c in objs["Root"]["children"] if c["name"] == "Player")["children"][1 + i]
            else:
                model = load("Boss/%d.json" % i)["object"]
            model = json.loads(json.dumps(model))
            model["active"] = True
            x = (i - 5.5) * 2.4
            walk(model, Pose((x, 0, 0), euler((0, 180 + 25, 0))), scene, {"": parse_pose(a.pose, ctrl)}, "")
    else:
        root = objs["Root"]
        enemy_root = next(c for c in root["children"] if c["name"] == "Enemy")
        boss = load("Boss/%d.json" % a.enemy)["object"]
        if a.enemy_at:
            boss["position"] = [float(x) for x in a.enemy_at.split(",")]
        enemy_root.setdefault("children", []).append(boss)
        activity = {"Root/Player/%d" % i: (i == a.player) for i in range(12)}
        anims = {"Root/Player/%d" % a.player: parse_pose(a.pose, ctrl),
                 "Root/Enemy/" + boss["name"]: parse_pose(a.enemy_pose, ctrl)}
        walk(root, Pose(), scene, anims, "Root", activity=activity)
        for o in level["objects"]:
            frame_rects(o, None, rects)
        staged = Pose().child(tuple(root.get("position", (0, 0, 0))), tuple(root.get("rotation", (0, 0, 0))), (1, 1, 1))
        for c in root["children"]:
            for cc in c.get("children", []):
                if cc["name"] == "Canvas":
                    # A canvas in the world is drawn with its centre where the camera sees its object.
                    at = staged.child(tuple(c.get("position", (0, 0, 0))), tuple(c.get("rotation", (0, 0, 0))), (1, 1, 1))
                    sx, sy, _ = view.to_screen(at.point(tuple(cc.get("position", (0, 0, 0)))))
                    dx, dy = sx - 375, sy - 667
                    mine = []
                    frame_rects(cc, None, mine)
                    rects += [((a0[0] + dx, a0[1] + dy), (b0[0] + dx, b0[1] + dy), col, alpha)
                              for (a0, b0, col, alpha) in mine]
    pixels = rasterise(scene, w, h, hex_rgb("#9cc8e8"), rects)
    write_png(os.path.abspath(a.out), w, h, pixels)


if __name__ == "__main__":
    main()
