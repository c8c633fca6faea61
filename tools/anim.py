"""The animation controllers: the fighters' shared controller and the desk's.

Clip lengths are seconds at speed 1; a tap runs both fighters at speed 3. One
exchange without taps lasts about 1.3 s (brace, swing to the impact, the hurt
reaction), so the duel reads as a brisk trade of slaps. Keys are rotations of
the rest pose (arms hanging, every bone at identity) in Euler degrees applied
Z, X, Y; "body" (Bip001) also takes position keys, which lunge and sway the
whole figure about its feet."""

from figures import BONES

# Parameters the fighters' state machines set.
FIGHTER_PARAMETERS = [
    ("att", "trigger"), ("KO", "trigger"), ("hurt", "trigger"), ("hurtQuick", "trigger"),
    ("die", "bool"), ("died", "trigger"), ("Boss_died", "trigger"), ("idel", "bool"),
    ("ready", "trigger"), ("win", "trigger"),
]

STANCE_R, STANCE_L = (0, 0, 6), (0, 0, -6)
# How far a knocked-down figure turns towards the camera's side as it falls (degrees).
FALL_TURN = 50


def track(bone, rot=None, pos=None):
    t = {"path": BONES[bone]}
    if rot:
        t["rotation"] = [[k[0], *k[1]] for k in rot]
    if pos:
        t["position"] = [[k[0], *k[1]] for k in pos]
    return t


def state(name, length, bones, loop=False, events=None):
    s = {"name": name, "length": length}
    if loop:
        s["loop"] = True
    if events:
        s["events"] = events
    s["bones"] = bones
    return s


def idle():
    return state("Idel", 1.6, [
        track("body", pos=[(0, (0, 0, 0)), (0.5, (0, -0.04, 0)), (1, (0, 0, 0))]),
        track("head", rot=[(0, (0, 0, 0)), (0.5, (-3, 0, 0)), (1, (0, 0, 0))]),
        track("rUpper", rot=[(0, STANCE_R), (0.5, (0, 0, 9)), (1, STANCE_R)]),
        track("lUpper", rot=[(0, STANCE_L), (0.5, (0, 0, -9)), (1, STANCE_L)]),
        track("rFore", rot=[(0, (-12, 0, 0))]), track("lFore", rot=[(0, (-12, 0, 0))]),
    ], loop=True)


def brace():
    # Chin up, chest out, hands back: held until the slap lands.
    return state("hurtReady", 0.35, [
        track("body", rot=[(0, (0, 0, 0)), (1, (-3, 0, 0))]),
        track("head", rot=[(0, (0, 0, 0)), (1, (-12, 0, 0))]),
        track("rUpper", rot=[(0, STANCE_R), (1, (14, 0, 10))]),
        track("lUpper", rot=[(0, STANCE_L), (1, (14, 0, -10))]),
        track("rThigh", rot=[(0, (0, 0, 0)), (1, (0, 0, 4))]),
        track("lThigh", rot=[(0, (0, 0, 0)), (1, (0, 0, -4))]),
    ])


def slap(name, length, wind, freeze, contact, follow, lunge, hit_at):
    """A right-hand forehand slap: wind up to the right and back, sweep across at
    face height, follow through to the left and settle. The arm is swung about
    the vertical axis (Euler y) while held out sideways (Euler z)."""
    w, c, f = wind, contact, follow
    rot_keys = [(0, STANCE_R), (w[0], w[1])]
    if freeze:
        rot_keys.append((freeze[0], freeze[1]))
    rot_keys += [(c[0], c[1]), (f[0], f[1]), (1, STANCE_R)]
    fore = [(0, (-12, 0, 0)), (w[0], (0, 0, 55)), (c[0], (0, 0, 4)), (f[0], (0, 0, 18)), (1, (-12, 0, 0))]
    return state(name, length, [
        track("body", rot=[(0, (0, 0, 0)), (w[0], (-4, 28, 0)), (c[0], (10, -12, 0)), (f[0], (10, -22, 0)),
                           (1, (0, 0, 0))],
              pos=[(0, (0, 0, 0)), (w[0], (0, 0, -0.25)), (c[0], (0, 0, lunge)), (f[0], (0, 0, lunge * 0.9)),
                   (1, (0, 0, 0))]),
        track("rUpper", rot=rot_keys),
        track("rFore", rot=fore),
        track("lUpper", rot=[(0, STANCE_L), (w[0], (0, 0, -28)), (c[0], (-20, 0, -22)), (1, STANCE_L)]),
        track("head", rot=[(0, (0, 0, 0)), (w[0], (0, 12, 0)), (c[0], (4, -8, 0)), (1, (0, 0, 0))]),
    ], events=[{"time": hit_at, "name": "Hit"}])


def attack(hit_at):
    return slap("att", 0.7, wind=(0.35, (0, 62, 96)), freeze=None, contact=(0.62, (0, -122, 128)),
                follow=(0.8, (0, -160, 120)), lunge=0.85, hit_at=hit_at)


def knockout(hit_at):
    # Frozen at 0.4 by the duel while the camera sweeps: the arm is then cocked
    # high out to the side, already on its way in.
    return slap("KO", 1.3, wind=(0.25, (0, 75, 150)), freeze=(0.4, (0, 10, 118)),
                contact=(0.58, (0, -122, 128)), follow=(0.78, (0, -170, 120)), lunge=0.9, hit_at=hit_at)


def reaction(name, length, snap, scale):
    """The head snaps to the figure's right (the side the forehand slap pushes it to)."""
    s = scale
    return state(name, length, [
        track("head", rot=[(0, (0, 0, 0)), (snap, (6 * s, 42 * s, -14 * s)), (0.5, (0, 14 * s, -4 * s)),
                           (1, (0, 0, 0))]),
        track("body", rot=[(0, (0, 0, 0)), (snap, (-3 * s, 10 * s, -7 * s)), (0.5, (0, 3 * s, -2 * s)),
                           (1, (0, 0, 0))],
              pos=[(0, (0, 0, 0)), (snap, (0.25 * s, 0, -0.18 * s)), (0.5, (0.08 * s, 0, -0.05 * s)),
                   (1, (0, 0, 0))]),
        track("rUpper", rot=[(0, STANCE_R), (snap, (0, 0, 6 + 30 * s)), (0.5, (0, 0, 12)), (1, STANCE_R)]),
        track("lUpper", rot=[(0, STANCE_L), (snap, (0, 0, -6 - 26 * s)), (0.5, (0, 0, -12)), (1, STANCE_L)]),
    ])


def fall():
    # The normal knock-down: topples backwards about the feet and stays down,
    # turning as it goes so that it lies across the view rather than out of it.
    return state("Died", 0.9, [
        track("body", rot=[(0, (0, 0, 0)), (0.3, (-18, FALL_TURN / 3, 4)), (0.8, (-88, FALL_TURN, 6)),
                           (0.9, (-82, FALL_TURN, 6)), (1, (-86, FALL_TURN, 6))],
              pos=[(0, (0, 0, 0)), (0.8, (0, 0, -0.5))]),
        track("head", rot=[(0, (0, 0, 0)), (0.3, (-25, 20, 0)), (1, (-15, 30, 0))]),
        track("rUpper", rot=[(0, STANCE_R), (0.5, (-120, 0, 40)), (1, (-160, 0, 30))]),
        track("lUpper", rot=[(0, STANCE_L), (0.5, (-120, 0, -40)), (1, (-160, 0, -30))]),
        track("lThigh", rot=[(0, (0, 0, 0)), (0.8, (-35, 0, 0))]),
        track("lCalf", rot=[(0, (0, 0, 0)), (0.8, (50, 0, 0))]),
    ])


def flight():
    # The knocked-out flail while the duel throws the figure across the room.
    return state("flyAway", 0.5, [
        track("rUpper", rot=[(0, (0, 0, 120)), (0.5, (0, 0, 170)), (1, (0, 0, 120))]),
        track("lUpper", rot=[(0, (0, 0, -170)), (0.5, (0, 0, -120)), (1, (0, 0, -170))]),
        track("rThigh", rot=[(0, (-35, 0, 0)), (0.5, (30, 0, 0)), (1, (-35, 0, 0))]),
        track("lThigh", rot=[(0, (30, 0, 0)), (0.5, (-35, 0, 0)), (1, (30, 0, 0))]),
        track("head", rot=[(0, (0, -25, 0)), (0.5, (0, 25, 0)), (1, (0, -25, 0))]),
    ], loop=True)


def victory():
    return state("Win", 1.2, [
        track("rUpper", rot=[(0, (0, 0, 132)), (0.5, (0, 0, 152)), (1, (0, 0, 132))]),
        track("lUpper", rot=[(0, (0, 0, -132)), (0.5, (0, 0, -152)), (1, (0, 0, -132))]),
        track("rFore", rot=[(0, (0, 0, 25)), (0.5, (0, 0, 5)), (1, (0, 0, 25))]),
        track("lFore", rot=[(0, (0, 0, -25)), (0.5, (0, 0, -5)), (1, (0, 0, -25))]),
        track("body", pos=[(0, (0, 0, 0)), (0.25, (0, 0.3, 0)), (0.5, (0, 0, 0)), (0.75, (0, 0.3, 0)),
                           (1, (0, 0, 0))]),
        track("head", rot=[(0, (-12, 0, 0))]),
    ], loop=True)


def fighter(att_hit, ko_hit):
    alive = {"param": "die", "value": False}

    def on(trigger, to):
        return {"from": "*", "to": to, "conditions": [{"param": trigger}, alive]}

    return {
        "parameters": [dict(name=n, type=t, **({"default": True} if n == "idel" else {}))
                       for n, t in FIGHTER_PARAMETERS],
        "defaultState": "Idel",
        "states": [idle(), brace(), attack(att_hit), knockout(ko_hit), reaction("hurt01", 0.6, 0.22, 1.0),
                   reaction("Hurt", 0.45, 0.25, 0.75), fall(), flight(), victory()],
        "transitions": [
            on("died", "Died"), on("Boss_died", "flyAway"), on("KO", "KO"), on("win", "Win"), on("att", "att"),
            on("hurtQuick", "Hurt"), on("hurt", "hurt01"), on("ready", "hurtReady"),
            {"from": "att", "to": "Idel", "exitTime": 1},
            {"from": "KO", "to": "Idel", "exitTime": 1},
            {"from": "Hurt", "to": "Idel", "exitTime": 1},
            {"from": "hurt01", "to": "Idel", "exitTime": 1},
            {"from": "hurtReady", "to": "Idel", "conditions": [{"param": "idel", "value": True}]},
        ],
    }


def desk(top_y, cup):
    """The desk jumps and rattles under every slap that lands; the cup on it hops."""
    x, y, z = cup
    return {
        "parameters": [{"name": "shake", "type": "trigger"}],
        "defaultState": "idle",
        "states": [
            {"name": "idle", "length": 1, "loop": True},
            {"name": "shake", "length": 0.3, "bones": [
                {"path": "top", "position": [[0, 0, top_y, 0], [0.2, 0, top_y + 0.1, 0], [0.5, 0, top_y - 0.04, 0],
                                             [0.75, 0, top_y + 0.02, 0], [1, 0, top_y, 0]],
                 "rotation": [[0, 0, 0, 0], [0.2, 3, 0, -4], [0.5, -2, 0, 3], [1, 0, 0, 0]]},
                {"path": "top/cup", "position": [[0, x, y, z], [0.3, x, y + 0.25, z], [0.6, x, y, z]],
                 "rotation": [[0, 0, 0, 0], [0.3, 0, 0, 12], [0.6, 0, 0, 0]]},
            ]},
        ],
        "transitions": [
            {"from": "*", "to": "shake", "conditions": [{"param": "shake"}]},
            {"from": "shake", "to": "idle", "exitTime": 1},
        ],
    }


def coin():
    """A pickup coin turning on the floor."""
    return {
        "parameters": [],
        "states": [{"name": "spin", "length": 1.2, "loop": True, "bones": [
            {"path": "disc", "rotation": [[0, 90, 0, 0], [0.5, 90, 180, 0], [1, 90, 360, 0]]}]}],
        "transitions": [],
    }


# ---------------------------------------------------------------- the fans

ARMS_UP_R, ARMS_UP_L = (0, 0, 150), (0, 0, -150)


def cheer_idle():
    return state("idle", 1.4, [
        track("body", pos=[(0, (0, 0, 0)), (0.5, (0, -0.05, 0)), (1, (0, 0, 0))]),
        track("rUpper", rot=[(0, (0, 0, 20)), (0.5, (0, 0, 28)), (1, (0, 0, 20))]),
        track("lUpper", rot=[(0, (0, 0, -20)), (0.5, (0, 0, -28)), (1, (0, 0, -20))]),
    ], loop=True)


def pompom_shake():
    # Both arms high, pompoms shaking, a bounce on every shake.
    return state("take01", 0.8, [
        track("rUpper", rot=[(0, ARMS_UP_R), (0.25, (0, 0, 165)), (0.5, ARMS_UP_R), (0.75, (0, 0, 165)),
                             (1, ARMS_UP_R)]),
        track("lUpper", rot=[(0, ARMS_UP_L), (0.25, (0, 0, -135)), (0.5, ARMS_UP_L), (0.75, (0, 0, -135)),
                             (1, ARMS_UP_L)]),
        track("body", pos=[(0, (0, 0, 0)), (0.25, (0, 0.12, 0)), (0.5, (0, 0, 0)), (0.75, (0, 0.12, 0)),
                           (1, (0, 0, 0))]),
    ], loop=True)


def jump_cheer():
    # A star jump: arms and legs out at the top.
    return state("take02", 1.0, [
        track("body", pos=[(0, (0, 0, 0)), (0.2, (0, -0.12, 0)), (0.5, (0, 0.6, 0)), (0.8, (0, 0, 0)),
                           (1, (0, 0, 0))]),
        track("rUpper", rot=[(0, (0, 0, 20)), (0.5, (0, 0, 135)), (1, (0, 0, 20))]),
        track("lUpper", rot=[(0, (0, 0, -20)), (0.5, (0, 0, -135)), (1, (0, 0, -20))]),
        track("rThigh", rot=[(0, (0, 0, 0)), (0.5, (0, 0, 24)), (1, (0, 0, 0))]),
        track("lThigh", rot=[(0, (0, 0, 0)), (0.5, (0, 0, -24)), (1, (0, 0, 0))]),
    ], loop=True)


def side_sway():
    # Swaying side to side, one arm up and the other down, then the other way.
    return state("take04", 1.2, [
        track("body", rot=[(0, (0, 0, 8)), (0.5, (0, 0, -8)), (1, (0, 0, 8))]),
        track("rUpper", rot=[(0, (0, 0, 160)), (0.5, (0, 0, 30)), (1, (0, 0, 160))]),
        track("lUpper", rot=[(0, (0, 0, -30)), (0.5, (0, 0, -160)), (1, (0, 0, -30))]),
        track("head", rot=[(0, (0, 0, -6)), (0.5, (0, 0, 6)), (1, (0, 0, -6))]),
    ], loop=True)


def punch_twist():
    # Punching the air in turn while the hips twist.
    return state("take05", 0.9, [
        track("body", rot=[(0, (0, -20, 0)), (0.5, (0, 20, 0)), (1, (0, -20, 0))]),
        track("rUpper", rot=[(0, (-170, 0, 0)), (0.5, (0, 0, 20)), (1, (-170, 0, 0))]),
        track("lUpper", rot=[(0, (0, 0, -20)), (0.5, (-170, 0, 0)), (1, (0, 0, -20))]),
        track("rThigh", rot=[(0, (-20, 0, 0)), (0.5, (0, 0, 0)), (1, (-20, 0, 0))]),
        track("lThigh", rot=[(0, (0, 0, 0)), (0.5, (-20, 0, 0)), (1, (0, 0, 0))]),
    ], loop=True)


def fans():
    """The fans' controller: the four dances and the rest between them, each
    started by name from code."""
    return {
        "parameters": [],
        "defaultState": "idle",
        "states": [cheer_idle(), pompom_shake(), jump_cheer(), side_sway(), punch_twist()],
        "transitions": [],
    }
