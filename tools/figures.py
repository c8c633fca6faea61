"""The jointed fighter figures: one look table for the twelve player skins and
one for the twelve opponents, and the builder that turns a look into a model
tree of primitives on a biped bone chain.

Model space: feet on y = 0, facing +Z, the figure's right hand on +X. Every
bone rests at identity rotation; arms hang straight down, so animation keys are
plain rotations of the rest pose. The model's first child "Bip001" carries the
torso mesh: its material list is what the opponents' hurt looks swap."""

from content_lib import mix

PELVIS = "Bip001/Bip001 Pelvis"
SPINE2 = PELVIS + "/Bip001 Spine/Bip001 Spine1/Bip001 Spine2"
NECK = SPINE2 + "/Bip001 Neck"
HEAD = NECK + "/Bip001 Head"


def arm(side):
    clav = NECK + "/Bip001 %s Clavicle" % side
    upper = clav + "/Bip001 %s UpperArm" % side
    fore = upper + "/Bip001 %s Forearm" % side
    return {"Clavicle": clav, "UpperArm": upper, "Forearm": fore, "Hand": fore + "/Bip001 %s Hand" % side}


def leg(side):
    thigh = PELVIS + "/Bip001 %s Thigh" % side
    calf = thigh + "/Bip001 %s Calf" % side
    return {"Thigh": thigh, "Calf": calf, "Foot": calf + "/Bip001 %s Foot" % side}


R_ARM, L_ARM = arm("R"), arm("L")
R_LEG, L_LEG = leg("R"), leg("L")
FIRE_BLUE = R_ARM["Hand"] + "/FireBlue"
BOSS_FIRE = "Bip001/effect/fire"
HURT_PROPS = HEAD + "/hurt"

# Short names the animation tables use.
BONES = {
    "body": "Bip001", "head": HEAD, "neck": NECK,
    "rUpper": R_ARM["UpperArm"], "rFore": R_ARM["Forearm"], "rHand": R_ARM["Hand"],
    "lUpper": L_ARM["UpperArm"], "lFore": L_ARM["Forearm"], "lHand": L_ARM["Hand"],
    "rThigh": R_LEG["Thigh"], "rCalf": R_LEG["Calf"], "lThigh": L_LEG["Thigh"], "lCalf": L_LEG["Calf"],
}


def look(skin, shorts, shoes, hair=("short", "#3b2a1e"), hat=None, torso=None, h=1.0, w=1.0, t=1.0,
         hs=1.0, face=(), extras=(), eyes="#1d1a24", legs=0.45, vest=None):
    """One figure: colours, proportions (height h, width w, limb thickness t,
    head size hs), hair (style, colour), hat (style, colour, trim), face extras,
    body extras, how far down the thigh the shorts reach (legs), and a
    sleeveless vest in place of a shirt (its colour)."""
    return dict(skin=skin, shorts=shorts, shoes=shoes, hair=hair, hat=hat, torso=vest or torso or skin, h=h,
                w=w, t=t, hs=hs, face=face, extras=extras, eyes=eyes, legs=legs, bare=not (torso or vest),
                vest=vest is not None)


# The twelve player skins, plainest first.
PLAYERS = [
    look("#f1c9a5", "#2f6fd6", "#f4f4f4", hair=("short", "#5a3a22")),
    look("#e2b48c", "#3c5a8a", "#5b3b26", hair=("short", "#7a4a26"), hat=("beanie", "#2f7a4a", "#e6e0c8"),
         torso="#c8423b", face=(("beard", "#7a4a26"),), extras=("sleeves",), w=1.08),
    look("#d9a071", "#1fa39a", "#ffcf3f", hair=("long", "#f0d27a"), face=(("glasses", "#16323a"),),
         extras=(("wrist", "#ff7b54"),), h=1.04, legs=0.7),
    look("#c98e62", "#202020", "#b03a2e", hair=("bald", "#000000"), torso="#ff8a1f",
         face=(("moustache", "#3a2414"),), extras=("straps",), w=1.32, t=1.2, h=0.97),
    look("#f3d2b8", "#6a2c91", "#1b1b1b", hair=("mohawk", "#ff3fa4"), torso="#262626",
         extras=("sleeves", ("belt", "#c0c0c0")), h=1.06, w=0.92),
    look("#b57a52", "#3d5fa8", "#6b4226", hair=("short", "#2a1c12"), hat=("cowboy", "#8a5a2b", "#3a2414"),
         torso="#d8b36a", face=(("moustache", "#2a1c12"),), extras=("sleeves",), legs=1.0),
    look("#f0c7a0", "#5c5c66", "#2a2a2a", hair=("short", "#2e2e2e"), hat=("chef", "#fbfbfb", "#e9e9e9"),
         torso="#fbfbfb", extras=("sleeves", ("belt", "#d23c3c")), w=1.12, legs=1.0),
    look("#e8b891", "#4a3b2a", "#3a2a1a", hair=("short", "#4a2e1a"), hat=("pilot", "#7a4b2a", "#f3a53a"),
         torso="#6b4a2e", extras=("sleeves", ("wrist", "#3a2a1a")), h=1.02, legs=1.0),
    look("#f5d6bd", "#1c1c24", "#101010", hair=("short", "#141414"), hat=("tophat", "#17171d", "#b3123a"),
         torso="#b3123a", face=(("goatee", "#141414"),), extras=("sleeves", ("cape", "#2a0f3a")), h=1.08,
         w=0.95, legs=1.0),
    look("#8d5a3a", "#e0b21f", "#f4f4f4", hair=("afro", "#1c120c"), torso="#ffd23f",
         face=(("glasses", "#e23c8c"),), extras=(("medal", "#fff1a8"),), h=1.03),
    look("#f0c9a8", "#7d8a99", "#59616b", hair=("short", "#6a4a2a"), hat=("helmet", "#c9d1db", "#2f6bff"),
         torso="#aab4c0", extras=("sleeves", ("belt", "#59616b")), w=1.18, t=1.12, legs=1.0),
    look("#e9bf9a", "#5b2a86", "#d4a72c", hair=("short", "#f2f2f2"), hat=("crown", "#ffcc2e", "#e0203a"),
         torso="#6d2fa3", face=(("beard", "#f2f2f2"),), extras=(("cape", "#c0142c"), ("belt", "#ffcc2e")),
         h=1.1, w=1.1, legs=1.0),
]

# The twelve opponents, each in a vest of its own colour: their hurt looks
# scuff and stain the vest, so it is there from the first frame and only
# roughens as the duel goes on.
OPPONENTS = [
    look("#f2cfb5", "#1f1f1f", "#3b3b3b", hair=("bald", "#000000"), face=(("brows", "#5a4030"),),
         w=1.3, t=1.25, h=0.98, vest="#f4f4f4"),
    look("#f7d9c4", "#3a9a4b", "#ffffff", hair=("flattop", "#e0622a"), h=1.12, w=0.86, t=0.9, vest="#ffd84a"),
    look("#a8744e", "#f2c230", "#5a3a1a", hair=("ponytail", "#b9b9b9"), face=(("moustache", "#b9b9b9"),),
         h=0.9, w=1.22, vest="#3b6fd4"),
    look("#d8a47c", "#f4f4f4", "#1a1a1a", hair=("spiky", "#141414"), hat=("headband", "#e0242c", "#e0242c"),
         extras=(("wrist", "#e0242c"),), vest="#1c1c1c"),
    look("#6e4630", "#ff7a1f", "#202020", hair=("short", "#1a1210"), hat=("backcap", "#2450d8", "#f4f4f4"),
         face=(("beard", "#1a1210"),), w=1.1, vest="#f4f4f4"),
    look("#5a3a28", "#7b3fb8", "#f4f4f4", hair=("afro", "#2a1a10"), h=1.12, w=0.96, legs=0.7, vest="#ffb0d0"),
    look("#f0c8a6", "#6b4a2a", "#4a3320", hair=("short", "#e8c45a"), hat=("viking", "#8d949c", "#f4ead0"),
         face=(("beard", "#e8c45a"),), w=1.35, t=1.2, h=1.04, vest="#7a4a26"),
    look("#f6dccb", "#101010", "#6a1a6a", hair=("mohawk", "#3fe05a"), h=1.05, w=0.82, t=0.85, vest="#3a3a3a"),
    look("#e6b994", "#7a7a7a", "#1a1a1a", hair=("short", "#3a2a1a"), hat=("bowler", "#1a1a1a", "#3a3a3a"),
         face=(("moustache", "#3a2a1a"),), extras=(("belt", "#1a1a1a"),), w=1.28, h=0.95, vest="#c9b48a"),
    look("#efd0b8", "#2f7bd6", "#8a8a8a", hair=("bun", "#f0f0f0"), face=(("glasses", "#202020"),),
         h=0.93, w=1.02, vest="#8fd0a0"),
    look("#c8936a", "#b6e02a", "#2a2a2a", hair=("short", "#4a2a12"), hat=("beanie", "#ff5fae", "#ffffff"),
         face=(("brows", "#4a2a12"),), extras=("straps",), w=1.05, legs=0.7, vest="#2a2a3a"),
    look("#d19a70", "#c0142c", "#f4f4f4", hair=("bald", "#000000"), face=(("mask", "#c0142c"),),
         extras=(("belt", "#ffcc2e"),), w=1.15, t=1.1, h=1.02, vest="#ffcc2e"),
]

# The four fans, by fan id: more income, crit chance, crit damage, attack.
# Cheerleaders with a pompom in each hand in their fan's colour.
FANS = [
    look("#f1c9a5", "#ffd23f", "#ffffff", hair=("ponytail", "#f0d27a"), torso="#ffd23f",
         extras=(("pompom", "#ffe97a"), ("belt", "#ffffff")), h=0.92, w=0.88, t=0.88),
    look("#b57a52", "#2fb45a", "#ffffff", hair=("afro", "#1c120c"), torso="#2fb45a",
         extras=(("pompom", "#9dff9a"),), h=0.95, w=0.9, t=0.88),
    look("#f3d2b8", "#e0483a", "#ffffff", hair=("bun", "#5a3a22"), torso="#e0483a",
         extras=(("pompom", "#ff9a8a"),), h=0.9, w=0.86, t=0.86),
    look("#e2b48c", "#2f7fe0", "#ffffff", hair=("long", "#2a1c12"), torso="#2f7fe0",
         extras=(("pompom", "#8fd8ff"), ("wrist", "#ffffff")), h=0.94, w=0.88, t=0.88),
]

HURT_TINTS = [("#8a5a3a", 0.2), ("#c0402a", 0.25), ("#6a4a3a", 0.35), ("#a02a2a", 0.35),
              ("#4a3a3a", 0.45), ("#7a1a1a", 0.45)]


def hurt_looks(top):
    """The six hurt looks of an opponent's vest, from scuffed to stained."""
    return [mix(top, tint, amount) for tint, amount in HURT_TINTS]


# ---------------------------------------------------------------- building

def node(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if tag:
        o["tag"] = tag
    if pos and any(pos):
        o["position"] = list(pos)
    if rot and any(rot):
        o["rotation"] = list(rot)
    if scale and tuple(scale) != (1, 1, 1):
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(prim, color, size, offset=(0, 0, 0), materials=None):
    c = {"type": "MeshRenderer", "primitive": prim, "color": color, "size": list(size)}
    if any(offset):
        c["offset"] = list(offset)
    if materials:
        c["materials"] = materials
    return c


def part(name, prim, color, size, pos=(0, 0, 0), rot=None, children=None):
    return node(name, pos, rot, comps=[mesh(prim, color, size)], children=children)


def particles(color, size, speed, count, loop=True, awake=True, duration=1.0):
    return {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": awake,
            "emissionCount": count, "startColor": color, "startSize": size, "startSpeed": speed}


class Dims:
    """Lengths of one figure, from its proportions: a big head on a short,
    sturdy body, the way small phone-game fighters are built."""

    def __init__(self, lk):
        h, w, t, hs = lk["h"], lk["w"], lk["t"], lk["hs"]
        hs *= 1.55
        self.h, self.w, self.t, self.hs = h, w, t, hs
        self.foot = 0.17
        self.thigh, self.calf = 0.56 * h, 0.5 * h
        self.hip = self.foot + self.calf + self.thigh + 0.1 * h
        self.spine = 0.4 * h            # each of the three spine steps up to the neck
        self.neck = 0.1 * h + 3 * self.spine
        self.upper, self.fore = 0.6 * h, 0.5 * h
        self.head_y = self.hip + self.neck + 0.14   # bottom of the head
        self.top = self.head_y + 0.94 * hs


def eye(lk, hs, sx, nm):
    """A white, a pupil looking a touch inwards and a glint: cheap boxes that read as an eye."""
    x, y, z = sx * 0.17 * hs, 0.52 * hs, 0.4 * hs
    return [part("eye" + nm, "sphere", "#fbfbf6", (0.17 * hs, 0.2 * hs, 0.06 * hs), (x, y, z)),
            part("pupil" + nm, "box", lk["eyes"], (0.085 * hs, 0.12 * hs, 0.03 * hs),
                 (x - sx * 0.015 * hs, y - 0.01 * hs, z + 0.03 * hs)),
            part("glint" + nm, "box", "#ffffff", (0.03 * hs, 0.035 * hs, 0.02 * hs),
                 (x + sx * 0.01 * hs, y + 0.035 * hs, z + 0.05 * hs))]


def head_parts(lk, d, hurt):
    hs, skin = d.hs, lk["skin"]
    dark = mix(skin, "#5a2e1e", 0.25)
    kids = []
    mask = next((c for k, c in lk["face"] if k == "mask"), None)
    brows = next((c for k, c in lk["face"] if k == "brows"), None) or mix(lk["hair"][1], skin, 0.2)
    if lk["hair"][0] == "bald" and not brows:
        brows = dark
    for sx, nm in ((1, "R"), (-1, "L")):
        if mask:
            kids.append(part("eyePatch" + nm, "sphere", "#ffffff", (0.25 * hs, 0.24 * hs, 0.05 * hs),
                             (sx * 0.17 * hs, 0.53 * hs, 0.38 * hs)))
        kids += eye(lk, hs, sx, nm)
        kids.append(part("brow" + nm, "box", brows, (0.17 * hs, 0.045 * hs, 0.05 * hs),
                         (sx * 0.17 * hs, 0.68 * hs, 0.39 * hs), (0, 0, -sx * (16 if any(k == "brows" for k, _ in lk["face"]) else 6))))
        kids.append(part("ear" + nm, "sphere", mask or skin, (0.1 * hs, 0.2 * hs, 0.14 * hs),
                         (sx * 0.45 * hs, 0.46 * hs, 0)))
        if not mask:
            kids.append(part("cheek" + nm, "box", mix(skin, "#ff6a6a", 0.3), (0.12 * hs, 0.05 * hs, 0.02 * hs),
                             (sx * 0.25 * hs, 0.37 * hs, 0.4 * hs)))
    kids.append(part("nose", "sphere", dark if not mask else mask, (0.13 * hs, 0.12 * hs, 0.12 * hs),
                     (0, 0.43 * hs, 0.45 * hs)))
    if mask:
        kids.append(part("mouthPatch", "box", skin, (0.3 * hs, 0.16 * hs, 0.06 * hs), (0, 0.25 * hs, 0.38 * hs)))
    # A grin: a dark mouth with a strip of teeth.
    kids.append(part("mouth", "box", "#6a1e24", (0.24 * hs, 0.07 * hs, 0.04 * hs), (0, 0.27 * hs, 0.41 * hs)))
    kids.append(part("teeth", "box", "#fbfbf6", (0.18 * hs, 0.025 * hs, 0.02 * hs), (0, 0.29 * hs, 0.43 * hs)))
    for kind, c in lk["face"]:
        if kind == "beard":
            kids.append(part("beard", "sphere", c, (0.7 * hs, 0.42 * hs, 0.5 * hs), (0, 0.17 * hs, 0.16 * hs)))
            kids.append(part("moustache", "box", c, (0.36 * hs, 0.07 * hs, 0.08 * hs), (0, 0.34 * hs, 0.44 * hs)))
        elif kind == "moustache":
            for sx, nm in ((1, "R"), (-1, "L")):
                kids.append(part("moustache" + nm, "box", c, (0.22 * hs, 0.08 * hs, 0.08 * hs),
                                 (sx * 0.1 * hs, 0.34 * hs, 0.44 * hs), (0, 0, sx * 14)))
        elif kind == "goatee":
            kids.append(part("goatee", "box", c, (0.14 * hs, 0.18 * hs, 0.12 * hs), (0, 0.12 * hs, 0.38 * hs)))
        elif kind == "glasses":
            for sx, nm in ((1, "R"), (-1, "L")):
                kids.append(part("lens" + nm, "box", c, (0.24 * hs, 0.2 * hs, 0.03 * hs),
                                 (sx * 0.17 * hs, 0.53 * hs, 0.445 * hs)))
            kids.append(part("bridge", "box", c, (0.14 * hs, 0.04 * hs, 0.03 * hs), (0, 0.56 * hs, 0.45 * hs)))
    kids += hair_parts(lk["hair"], hs)
    if lk["hat"]:
        kids += hat_parts(lk["hat"], hs)
    if hurt:
        # Shown one at a time after the first hit: a plaster on the cheek or a black eye.
        plaster = node("plaster", (0.31 * hs, 0.36 * hs, 0.3 * hs), (0, 40, 0), active=False, children=[
            part("a", "box", "#f3d7ae", (0.24 * hs, 0.07 * hs, 0.03 * hs), rot=(0, 0, 35)),
            part("b", "box", "#f3d7ae", (0.24 * hs, 0.07 * hs, 0.03 * hs), rot=(0, 0, -35))])
        black_eye = part("blackEye", "sphere", "#4a2a6a", (0.26 * hs, 0.26 * hs, 0.07 * hs),
                         (0.17 * hs, 0.52 * hs, 0.375 * hs))
        black_eye["active"] = False
        kids.append(node("hurt", children=[plaster, black_eye]))
    return kids


def hair_parts(hair, hs):
    """Hair in a few rounded pieces: a cap over the crown and the back of the
    head, a fringe over the brow, and what makes the style."""
    style, c = hair
    if style == "bald":
        return []
    cap = part("hair", "sphere", c, (0.95 * hs, 0.66 * hs, 0.96 * hs), (0, 0.74 * hs, -0.05 * hs))
    fringe = part("fringe", "sphere", c, (0.78 * hs, 0.2 * hs, 0.34 * hs), (0.06 * hs, 0.86 * hs, 0.26 * hs),
                  (0, 0, -8))
    sides = [part("side" + nm, "box", c, (0.08 * hs, 0.28 * hs, 0.3 * hs), (sx * 0.44 * hs, 0.62 * hs, 0.02 * hs))
             for sx, nm in ((1, "R"), (-1, "L"))]
    if style == "short":
        return [cap, fringe] + sides
    if style == "flattop":
        # A quiff swept up and forward off the crown.
        return [cap] + sides + [part("quiff", "sphere", c, (0.8 * hs, 0.42 * hs, 0.62 * hs),
                                     (0, 1.02 * hs, 0.14 * hs), (-20, 0, 0))]
    if style == "mohawk":
        crest = [part("crest%d" % i, "box", c, (0.13 * hs, (0.36 - 0.06 * abs(i - 1)) * hs, 0.3 * hs),
                      (0, 1.04 * hs, (0.28 - 0.3 * i) * hs), (18 - 18 * i, 0, 0)) for i in range(3)]
        return [part("stubble", "sphere", c, (0.9 * hs, 0.56 * hs, 0.92 * hs), (0, 0.72 * hs, -0.05 * hs))] + crest
    if style == "afro":
        return [part("hair", "sphere", c, (1.36 * hs, 1.12 * hs, 1.16 * hs), (0, 0.84 * hs, -0.22 * hs))]
    if style == "bun":
        return [cap, fringe, part("bun", "sphere", c, (0.38 * hs, 0.36 * hs, 0.38 * hs), (0, 1.06 * hs, -0.26 * hs))]
    if style == "ponytail":
        return [cap, fringe, part("tail", "sphere", c, (0.22 * hs, 0.66 * hs, 0.22 * hs),
                                  (0, 0.5 * hs, -0.52 * hs), (22, 0, 0))]
    if style == "spiky":
        spikes = [part("spike%d" % i, "box", c, (0.16 * hs, 0.36 * hs, 0.16 * hs),
                       (x * hs, 0.98 * hs, z * hs), (rx, 0, rz))
                  for i, (x, z, rx, rz) in enumerate(((-0.24, 0.08, 15, 30), (0.0, 0.14, 25, 0),
                                                      (0.24, 0.08, 15, -30), (0.0, -0.22, -30, 0)))]
        return [cap] + spikes
    if style == "long":
        return [cap, fringe, part("long", "sphere", c, (0.96 * hs, 1.05 * hs, 0.4 * hs), (0, 0.4 * hs, -0.3 * hs))]
    raise ValueError(style)


def hat_parts(hat, hs):
    style, a, b = hat
    if style in ("cap", "backcap"):
        z = 0.45 if style == "cap" else -0.45
        return [part("hat", "sphere", a, (0.9 * hs, 0.52 * hs, 0.92 * hs), (0, 0.8 * hs, -0.03 * hs)),
                part("brim", "box", b, (0.6 * hs, 0.05 * hs, 0.42 * hs), (0, 0.76 * hs, z * hs))]
    if style == "beanie":
        return [part("hat", "sphere", a, (0.92 * hs, 0.72 * hs, 0.94 * hs), (0, 0.84 * hs, -0.03 * hs)),
                part("band", "cylinder", b, (0.9 * hs, 0.16 * hs, 0.92 * hs), (0, 0.66 * hs, -0.03 * hs)),
                part("pompom", "sphere", b, (0.22 * hs, 0.22 * hs, 0.22 * hs), (0, 1.2 * hs, -0.03 * hs))]
    if style == "tophat":
        return [part("brim", "cylinder", a, (1.1 * hs, 0.05 * hs, 1.1 * hs), (0, 0.92 * hs, 0)),
                part("hat", "cylinder", a, (0.72 * hs, 0.78 * hs, 0.72 * hs), (0, 1.3 * hs, 0)),
                part("band", "cylinder", b, (0.74 * hs, 0.12 * hs, 0.74 * hs), (0, 1.0 * hs, 0))]
    if style == "bowler":
        return [part("brim", "cylinder", a, (1.0 * hs, 0.05 * hs, 1.0 * hs), (0, 0.86 * hs, 0)),
                part("hat", "sphere", a, (0.8 * hs, 0.62 * hs, 0.8 * hs), (0, 1.0 * hs, 0)),
                part("band", "cylinder", b, (0.81 * hs, 0.08 * hs, 0.81 * hs), (0, 0.9 * hs, 0))]
    if style == "cowboy":
        return [part("brim", "cylinder", a, (1.5 * hs, 0.05 * hs, 1.3 * hs), (0, 0.9 * hs, 0)),
                part("hat", "box", a, (0.7 * hs, 0.46 * hs, 0.76 * hs), (0, 1.12 * hs, 0)),
                part("band", "box", b, (0.72 * hs, 0.08 * hs, 0.78 * hs), (0, 0.96 * hs, 0))]
    if style == "chef":
        return [part("band", "cylinder", a, (0.88 * hs, 0.3 * hs, 0.88 * hs), (0, 0.92 * hs, 0)),
                part("hat", "sphere", b, (1.08 * hs, 0.72 * hs, 1.08 * hs), (0, 1.36 * hs, 0))]
    if style == "headband":
        return [part("hat", "cylinder", a, (0.88 * hs, 0.11 * hs, 0.9 * hs), (0, 0.7 * hs, -0.02 * hs)),
                part("tail", "box", b, (0.06 * hs, 0.34 * hs, 0.06 * hs), (0.1 * hs, 0.55 * hs, -0.46 * hs),
                     (0, 0, 20))]
    if style == "crown":
        spikes = [part("point%d" % i, "box", a, (0.16 * hs, 0.16 * hs, 0.16 * hs),
                       (x * hs, 1.2 * hs, z * hs), (45, 0, 45))
                  for i, (x, z) in enumerate(((0.26, 0), (-0.26, 0), (0, 0.26), (0, -0.26)))]
        return [part("hat", "cylinder", a, (0.76 * hs, 0.3 * hs, 0.76 * hs), (0, 1.02 * hs, 0)),
                part("jewel", "sphere", b, (0.12 * hs, 0.12 * hs, 0.06 * hs), (0, 1.02 * hs, 0.38 * hs))] + spikes
    if style == "helmet":
        return [part("hat", "sphere", a, (0.98 * hs, 0.8 * hs, 1.0 * hs), (0, 0.76 * hs, -0.05 * hs)),
                part("plume", "box", b, (0.1 * hs, 0.42 * hs, 0.62 * hs), (0, 1.22 * hs, -0.12 * hs))]
    if style == "viking":
        horns = [part("horn" + nm, "cylinder", b, (0.13 * hs, 0.46 * hs, 0.13 * hs),
                      (sx * 0.5 * hs, 1.02 * hs, 0), (0, 0, -sx * 38)) for sx, nm in ((1, "R"), (-1, "L"))]
        return [part("hat", "sphere", a, (0.92 * hs, 0.64 * hs, 0.94 * hs), (0, 0.82 * hs, -0.03 * hs))] + horns
    if style == "pilot":
        return [part("hat", "sphere", a, (0.92 * hs, 0.62 * hs, 0.94 * hs), (0, 0.78 * hs, -0.04 * hs)),
                part("goggles", "box", b, (0.62 * hs, 0.13 * hs, 0.1 * hs), (0, 0.8 * hs, 0.37 * hs))]
    raise ValueError(style)


def extra(lk, name):
    for e in lk["extras"]:
        if e == name:
            return True
        if isinstance(e, tuple) and e[0] == name:
            return e[1]
    return None


def hand_mesh(skin, t):
    return mesh("sphere", skin, (0.34 * t, 0.36, 0.28 * t), (0, -0.16, 0))


def arm_chain(lk, d, side, player):
    sx = 1 if side == "R" else -1
    t, skin = d.t, lk["skin"]
    # A mitten: a round palm and a thumb on the side facing forward.
    hand_kids = [part("thumb", "sphere", skin, (0.13 * t, 0.2, 0.13 * t), (-sx * 0.02, -0.1, 0.14 * t), (30, 0, 0))]
    if player and side == "R":
        fire = node("FireBlue", (0, -0.2, 0), active=False, comps=[particles("#3fa9ff", 0.35, 1.2, 14)])
        hand_kids.append(fire)
    pompom = extra(lk, "pompom")
    if pompom:
        hand_kids.append(part("pompom", "sphere", pompom, (0.56, 0.56, 0.56), (0, -0.42, 0)))
    hand = node("Bip001 %s Hand" % side, (0, -d.fore, 0), comps=[hand_mesh(skin, t)], children=hand_kids)
    fore_kids = [hand]
    wrist = extra(lk, "wrist")
    if wrist:
        fore_kids.append(part("wristband", "cylinder", wrist, (0.3 * t, 0.16, 0.3 * t), (0, -d.fore * 0.85, 0)))
    fore = node("Bip001 %s Forearm" % side, (0, -d.upper, 0),
                comps=[mesh("cylinder", skin, (0.26 * t, d.fore + 0.06, 0.26 * t), (0, -d.fore / 2, 0))],
                children=fore_kids)
    upper_kids = [fore, part("elbow", "sphere", skin, (0.27 * t, 0.22, 0.27 * t), (0, -d.upper, 0))]
    if extra(lk, "sleeves"):
        upper_kids.append(part("sleeve", "cylinder", lk["torso"], (0.38 * t, d.upper * 0.55, 0.38 * t),
                               (0, -d.upper * 0.22, 0)))
    upper = node("Bip001 %s UpperArm" % side, (sx * 0.5 * d.w, 0, 0),
                 comps=[mesh("cylinder", skin, (0.3 * t, d.upper, 0.3 * t), (0, -d.upper / 2, 0))],
                 children=upper_kids)
    return node("Bip001 %s Clavicle" % side, (sx * 0.14 * d.w, -0.14 * d.h, 0), children=[upper])


def leg_chain(lk, d, side):
    sx = 1 if side == "R" else -1
    t, skin = d.t, lk["skin"]
    trousers = lk["legs"] >= 1.0
    # A chunky shoe with a pale sole, toes rounded off.
    foot = node("Bip001 %s Foot" % side, (0, -d.calf, 0),
                comps=[mesh("box", lk["shoes"], (0.38, d.foot, 0.5), (0, -d.foot / 2 + 0.02, 0.08))], children=[
                    part("toe", "sphere", lk["shoes"], (0.38, d.foot + 0.04, 0.3), (0, -d.foot / 2 + 0.02, 0.32)),
                    part("sole", "box", mix(lk["shoes"], "#ffffff", 0.55), (0.4, 0.05, 0.72), (0, -d.foot + 0.02, 0.14))])
    calf = node("Bip001 %s Calf" % side, (0, -d.thigh, 0),
                comps=[mesh("cylinder", lk["shorts"] if trousers else skin, (0.32 * t, d.calf, 0.32 * t),
                            (0, -d.calf / 2, 0))], children=[foot])
    shorts_len = d.thigh * min(lk["legs"] + 0.25, 1.0)
    thigh = node("Bip001 %s Thigh" % side, (sx * 0.3 * d.w, -0.12 * d.h, 0),
                 comps=[mesh("cylinder", skin, (0.38 * t, d.thigh, 0.38 * t), (0, -d.thigh / 2, 0))],
                 children=[calf, part("shortsLeg", "cylinder", lk["shorts"], (0.46 * t, shorts_len, 0.46 * t),
                                      (0, -shorts_len / 2, 0))])
    return thigh


def build_model(name, lk, player, material=None):
    """The model tree of one fighter. `material` (opponents) is the inline normal look."""
    d = Dims(lk)
    w, h = d.w, d.h
    head = node("Bip001 Head", (0, 0.14, 0),
                comps=[mesh("sphere", next((c for k, c in lk["face"] if k == "mask"), lk["skin"]),
                            (0.9 * d.hs, 0.96 * d.hs, 0.88 * d.hs), (0, 0.47 * d.hs, 0.02 * d.hs))],
                children=head_parts(lk, d, not player))
    neck = node("Bip001 Neck", (0, d.spine, 0),
                comps=[mesh("cylinder", lk["skin"], (0.34 * w, 0.3, 0.34 * w), (0, 0.06, 0))],
                children=[head, arm_chain(lk, d, "L", player), arm_chain(lk, d, "R", player)])
    spine = node("Bip001 Spine", (0, 0.1 * h, 0), children=[
        node("Bip001 Spine1", (0, d.spine, 0), children=[node("Bip001 Spine2", (0, d.spine, 0), children=[neck])])])
    pelvis_kids = [spine, leg_chain(lk, d, "L"), leg_chain(lk, d, "R")]
    belt = extra(lk, "belt")
    if belt:
        pelvis_kids.append(part("belt", "cylinder", belt, (1.16 * w, 0.12, 0.76 * w), (0, 0.08 * h, 0)))
        pelvis_kids.append(part("buckle", "box", "#ffd54a", (0.2, 0.14, 0.06), (0, 0.08 * h, 0.38 * w)))
    pelvis = node("Bip001 Pelvis", (0, d.hip, 0),
                  comps=[mesh("cylinder", lk["shorts"], (1.12 * w, 0.44 * h, 0.72 * w), (0, -0.1 * h, 0))],
                  children=pelvis_kids)
    shoulder_y = d.hip + d.neck
    torso_h = d.neck + 0.05
    torso_y = d.hip - 0.05 + torso_h / 2
    # Shoulders round off the top of the body: skin over a vest or a bare chest, cloth over a shirt.
    shoulders = lk["skin"] if lk["bare"] or lk["vest"] else lk["torso"]
    body_kids = [pelvis, part("shoulders", "sphere", shoulders, (1.18 * w, 0.42, 0.74 * w), (0, shoulder_y - 0.14, 0))]
    if lk["vest"]:
        body_kids.append(part("neckline", "box", lk["skin"], (0.42 * w, 0.22, 0.04), (0, shoulder_y - 0.28, 0.36 * w)))
    if extra(lk, "straps"):
        strap = lk["shorts"] if lk["bare"] else mix(lk["torso"], "#000000", 0.35)
        for sx, nm in ((1, "R"), (-1, "L")):
            body_kids.append(part("strap" + nm, "box", strap, (0.12 * w, torso_h * 0.85, 0.76 * w),
                                  (sx * 0.26 * w, torso_y + 0.05, 0)))
    medal = extra(lk, "medal")
    if medal:
        body_kids.append(part("medal", "cylinder", medal, (0.26, 0.26, 0.06), (0, torso_y + 0.2, 0.38 * w),
                              (90, 0, 0)))
    cape = extra(lk, "cape")
    if cape:
        body_kids.append(part("cape", "box", cape, (1.1 * w, torso_h + 0.5, 0.07),
                              (0, torso_y - 0.2, -0.4 * w)))
    if not player:
        fire_colours = ["#ff7a1a", "#ff3b2f", "#a64dff", "#39e07a", "#8fd8ff"]
        fires = [node(str(i), active=False, comps=[particles(c, 0.8, 2.0, 24)]) for i, c in enumerate(fire_colours)]
        body_kids.append(node("effect", (0, torso_y, 0), children=[node("fire", children=fires)]))
    torso = mesh("cylinder", lk["torso"], (1.12 * w, torso_h, 0.72 * w), (0, torso_y, 0),
                 [material] if material else None)
    bip = node("Bip001", comps=[torso], children=body_kids)
    return bip, d
