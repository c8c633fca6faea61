"""Small helpers shared by the content generators: 3D maths that matches the
engine (Euler degrees applied Z, then X, then Y; +Z forward, +Y up, +X right),
compact JSON output, and PNG / WAV writers. Standard library only."""

import json
import math
import os
import struct
import wave
import zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


# ---------------------------------------------------------------- maths

def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def axis_angle(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def euler(deg):
    x, y, z = deg
    return qmul(axis_angle((0, 1, 0), y), qmul(axis_angle((1, 0, 0), x), axis_angle((0, 0, 1), z)))


def qrot(q, v):
    x, y, z, w = q
    # v' = q v q*
    tx = 2 * (y * v[2] - z * v[1])
    ty = 2 * (z * v[0] - x * v[2])
    tz = 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + (y * tz - z * ty),
            v[1] + w * ty + (z * tx - x * tz),
            v[2] + w * tz + (x * ty - y * tx))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cmul(a, b):
    return (a[0] * b[0], a[1] * b[1], a[2] * b[2])


def length(a):
    return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])


class Pose:
    """A world pose: position, rotation and (per-axis) scale, composed parent first."""

    def __init__(self, pos=(0, 0, 0), rot=(0, 0, 0, 1), scale=(1, 1, 1)):
        self.pos, self.rot, self.scale = pos, rot, scale

    def child(self, lpos, lrot_deg, lscale=(1, 1, 1)):
        pos = add(self.pos, qrot(self.rot, cmul(self.scale, lpos)))
        return Pose(pos, qmul(self.rot, euler(lrot_deg)), cmul(self.scale, lscale))

    def point(self, local):
        return add(self.pos, qrot(self.rot, cmul(self.scale, local)))


class View:
    """The engine camera's projection to canvas units (750 x 1334, y down)."""

    W, H = 750.0, 1334.0

    def __init__(self, pos, rot_deg, fov=60.0):
        self.pos, self.rot, self.fov = pos, euler(rot_deg), fov

    def to_camera(self, p):
        x, y, z, w = self.rot
        return qrot((-x, -y, -z, w), sub(p, self.pos))

    def to_screen(self, p):
        v = self.to_camera(p)
        t = math.tan(math.radians(self.fov) / 2)
        if abs(v[2]) < 1e-6:
            return (self.W / 2, self.H / 2, 0)
        nx = v[0] / (v[2] * t * (self.W / self.H))
        ny = v[1] / (v[2] * t)
        return ((nx + 1) * 0.5 * self.W, (1 - ny) * 0.5 * self.H, v[2])


# ---------------------------------------------------------------- json

def r3(v):
    """Rounds for the files: three decimals, and -0 written as 0."""
    if isinstance(v, float):
        v = round(v, 3)
        if v == int(v):
            v = int(v)
        return 0 if v == 0 else v
    if isinstance(v, (list, tuple)):
        return [r3(x) for x in v]
    if isinstance(v, dict):
        return {k: r3(x) for k, x in v.items()}
    return v


def dumps(doc, indent=0):
    """JSON with one line per scene object or list entry, nested by children."""
    pad = " " * indent
    if isinstance(doc, dict):
        big = [k for k, v in doc.items() if (isinstance(v, list) and v and isinstance(v[0], dict)
               and k in ("children", "objects", "states", "transitions", "bones", "dataArray"))
               or (k == "object" and isinstance(v, dict))]
        if not big and (indent > 0 or len(json.dumps(doc)) < 100):
            return json.dumps(r3(doc), ensure_ascii=False)
        parts = []
        for k, v in doc.items():
            if k in big and isinstance(v, dict):
                parts.append(json.dumps(k) + ": " + dumps(v, indent + 2))
            elif k in big:
                inner = ",\n".join(pad + "  " + dumps(x, indent + 2) for x in v)
                parts.append(json.dumps(k) + ": [\n" + inner + "\n" + pad + "]")
            else:
                parts.append(json.dumps(k) + ": " + json.dumps(r3(v), ensure_ascii=False))
        return "{ " + (",\n" + pad + "  ").join(parts) + " }"
    return json.dumps(r3(doc), ensure_ascii=False)


def write_json(relpath, doc):
    path = os.path.join(CONTENT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc) + "\n")


# ---------------------------------------------------------------- pictures

def write_png(relpath, width, height, pixels, alpha=False):
    """`pixels` is a list of rows, each a list of (r, g, b[, a]) tuples of 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(p[:4] if alpha else p[:3])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) \
        + chunk(b"IEND", b"")
    path = os.path.join(CONTENT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x)))) for x in c[:3])


def mix(a, b, t):
    """Blends two '#rrggbb' colours: t = 0 gives a, 1 gives b."""
    ca, cb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


# ---------------------------------------------------------------- sounds

RATE = 22050


def write_wav(relpath, samples):
    """`samples`: floats in [-1, 1], mono at RATE."""
    path = os.path.join(CONTENT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        frames.extend(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
