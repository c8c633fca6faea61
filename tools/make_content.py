#!/usr/bin/env python3
"""Writes the duel's content from the tables in figures.py and anim.py:

  content/scenes/level01.json      the main scene (its interface comes from hud.py)
  content/scenes/Loading.json      the start-up loading screen
  content/Scene/<i>.json           the 3D map scenes (maps.py)
  content/Anim/loading.json        the loading cover's opening
  content/Boss/<k>.json            the twelve opponent models
  content/Boss/<k>/<i>.json        their seven looks (0 normal, 1..6 hurt)
  content/Anim/fighter.json        the fighters' controller (players and opponents)
  content/Anim/desk.json           the desk's shake
  content/Anim/coin.json           the pickup coin's turn
  content/Anim/fans.json           the fans' dances
  content/Anim/star.json           the bonus star's turn and its tutorial bounce
  content/DataAssets/Item.json     the opponent names

Run from anywhere: python3 tools/make_content.py"""

import math
import sys

import anim
import figures
import hud
import maps
import star
from content_lib import Pose, euler, qrot, write_json
from figures import mesh, node, part, particles
from rig import bone_pose, walk

# Where things stand. The fighters face each other along x across the desk; the
# camera looks along +z from the front, so the opponent is on the left.
ENEMY_AT, PLAYER_AT, DESK_AT = (3.15, 0, 0), (5.85, 0, 0), (4.5, 0, 0)


def aim(target, turn, distance):
    """The camera position that looks at `target` from `distance` with `turn`."""
    f = qrot(euler(turn), (0, 0, 1))
    return tuple(target[i] - f[i] * distance for i in range(3))


# The camera looks from the front right and a little above, so both faces show
# and the floor in front of the desk, where coins land, is in view.
CAMERA_TURN = (22, -27, 0)
CAMERA_AT = aim((4.8, 3.55, -0.4), CAMERA_TURN, 11.4)
POPUP_CAMERA_TURN = (28, -20, 0)
POPUP_CAMERA_AT = aim((4.5, 3.2, 0), POPUP_CAMERA_TURN, 17)
# The knocked-out flight is watched from the front left, far enough back that
# the whole flight shows and the grown boss's spin keeps its distance.
BOSS_CAMERA_TURN = (22, 45, 0)
BOSS_CAMERA_AT = aim((6.0, 4.0, -1.0), BOSS_CAMERA_TURN, 23)
DESK_TOP_Y, DESK_DEPTH = 1.5, 1.6
MAT_SIZE = (10, 5.5)
# The duel's place in the world. The knock-out sweep and the knocked-out
# flight follow fixed world paths; the whole duel (everything under Root) and
# the camera anchors turn and move together so that those paths frame it,
# while each anchor sees the duel exactly as it would unturned.
STAGE_TURN, STAGE_AT = 205, (10.09, 0, -3.67)
CUP_AT = (0, 0.3, -0.4)
# Floating numbers rise 3 units: the bar group is scaled up so a unit is 24
# canvas units, and each widget in it scaled back down to its own size. Numbers
# of a quick exchange that would catch up with one another rise side by side.
HP_UNIT = 24.0
# What a floating number is, by its colour, each with a dark rim so it reads
# over sky, city or the HUD: damage dealt white, damage taken red, coins gold.
DEALT, TAKEN, COINS = "#ffffff", "#ff4b3a", "#ffd84a"
RIM = "#1a0d0a"

NAMES = [
    "Wally Thudd", "Bruno Palmbottom", "Gus Wallop", "Hector Smackwell", "Tiny Tobias", "Marla Whack",
    "Rudy Redcheek", "Baron Von Bop", "Dot Thumper", "Cliff Crackjaw", "Iron Ingrid", "Sly Sprocket",
    "Mo Mittens", "Percy Pummel", "Gloria Gong", "Stan Stingpalm", "Nelly Knockwood", "Otto Oof",
    "Bertie Bash", "Vera Volley", "Chuck Chinwag", "Dolly Dazzle", "Fester Flapjack", "Greta Grit",
    "Horace Hush", "Ivy Impact", "Jasper Jolt", "Kiki Kapow", "Lenny Lump", "Mabel Mallet", "Ned Noggin",
    "Olive Ouch", "Pip Palmtree", "Quincy Quake", "Rita Rumble", "Sid Sizzle", "Tess Thwackett",
    "Ulf Uppercut", "Wanda Wham", "Zed Zonk", "Brick Bramble", "Cookie Crunch", "Duke Doorknob",
    "Fig Flinch", "Goose Gander", "Hank Handful", "Jelly Jowls", "Mister Mash",
]


def rect(pos=(0, 0), size=(100, 100), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def image(color, sprite=None, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def text(value, size, color="#ffffff", align="center", outline=0, rim=RIM):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if outline:
        t.update(outline=outline, outlineColor=rim)
    return t


def widget(name, pos, size, comps, children=None, active=None):
    """A widget inside a bar group: placed in group units, drawn at canvas size."""
    return node(name, scale=(1 / HP_UNIT, 1 / HP_UNIT, 1), active=active,
                comps=[rect((pos[0] / HP_UNIT, pos[1] / HP_UNIT), size)] + comps, children=children)


def bar_canvas(height, fill, number, flag):
    """The bar, name and floating numbers over a fighter. The canvas hangs in the
    world `height` above the fighter's feet, and the window draws the canvas's
    centre where the camera sees that point, so the bar follows the fighter."""
    name_kids = [node("flag", comps=[rect((-150, 0), (42, 28)), image("#ffffff", "Flags/0")])] if flag else None
    hp = node("hp", scale=(HP_UNIT, HP_UNIT, 1), comps=[rect((0, 0), (12, 2))], children=[
        widget("bg", (0, 0), (248, 30), [image("#1a1a22c0")]),
        widget("hpFill", (0, 0), (240, 22), [image(fill, fillMethod="horizontal", fillAmount=1)]),
        widget("hp_text", (0, 0), (240, 26), [text("100/100", 18)]),
        widget("name", (0, -34), (260, 34), [text("", 24, outline=2, rim="#000000b0")], name_kids),
        widget("movetext", (0, 0), (320, 44), [text("", 32, number, outline=3)]),
    ])
    return node("Canvas", (0, height, 0), comps=[{"type": "Canvas"}], children=[hp])


def fighter_model(name, look, player, material=None, active=True):
    bip, _ = figures.build_model(name, look, player, material)
    return node(name, active=None if active else False, comps=[{"type": "Animator", "controller": "Anim/fighter"}], children=[bip])


def boss_materials(k, look):
    return [{"name": "boss%d_%d" % (k, i), "color": c}
            for i, c in enumerate([look["torso"]] + figures.hurt_looks(look["torso"]))]


def desk():
    wood, dark = "#a8683a", "#6e4022"
    lz = DESK_DEPTH / 2 - 0.18
    legs = [part("leg%d" % i, "cylinder", dark, (0.16, DESK_TOP_Y - 0.08, 0.16), (x, (DESK_TOP_Y - 0.08) / 2, z))
            for i, (x, z) in enumerate(((-0.45, -lz), (0.45, -lz), (-0.45, lz), (0.45, lz)))]
    top = part("top", "box", wood, (1.2, 0.16, DESK_DEPTH), (0, DESK_TOP_Y, 0), children=[
        part("cup", "cylinder", "#bfe6ff", (0.24, 0.42, 0.24), CUP_AT)])
    zhuozi = node("zhuozi", comps=[{"type": "Animator", "controller": "Anim/desk"}], children=[top] + legs)
    floor = part("floor", "box", "#5f6f7f", (40, 0.1, 40), (0, -0.05, 0))
    mat = part("mat", "box", "#c23b3b", (MAT_SIZE[0], 0.04, MAT_SIZE[1]), (0, 0.02, 0))
    return node("deskRoot", DESK_AT, children=[zhuozi, floor, mat])


def coin_root():
    # Pickups land in a 12 x 14 patch of the root's own space; the root turns
    # and shrinks it onto the floor in front of the desk, where the camera sees it.
    disc = part("disc", "cylinder", "#ffc21f", (1.1, 0.16, 1.1), rot=(90, 0, 0), children=[
        part("rim", "cylinder", "#e09a10", (0.8, 0.18, 0.8))])
    coin = node("coin", tag="coin", comps=[
        {"type": "SphereCollider", "radius": 0.75},
        {"type": "Animator", "controller": "Anim/coin"}], children=[disc])
    label = node("label", comps=[text("", 30, COINS, outline=3)])
    gold = node("gold", children=[coin, label])
    return node("coinRoot", (6.5, 0, 1.0), (0, 170, 0), (0.6, 0.6, 0.6), children=[gold])


def effects():
    gold = node("GoldCoin", comps=[particles("#ffc21f", 0.4, 6, 30, loop=False, awake=False, duration=1.2)])
    revive = node("Revive", comps=[particles("#7dff9a", 0.5, 3, 40, loop=False, awake=False, duration=1.5)])
    return node("EffectRoot", children=[gold, revive])


# The fans stand in a row behind the duel, two between the fighters and one
# beyond each, facing the camera; each one waits hidden until it is won.
FANS_AT = [(-3.6, 0, 8.0), (0.9, 0, 10.5), (2.8, 0, 10.5), (5.2, 0, 8.0)]


def fans_root():
    fans = []
    for i, lk in enumerate(figures.FANS):
        bip, _ = figures.build_model(str(i), lk, True)
        fans.append(node(str(i), FANS_AT[i], (0, 180, 0), active=False,
                         comps=[{"type": "Animator", "controller": "Anim/fans"}], children=[bip]))
    return node("fans", children=fans)


def ui_root():
    click = node("Click", comps=[rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#00000000", raycastTarget=True),
                                 {"type": "Button"}])
    win = node("Win", comps=[rect((0, 120), (0, 0)), particles("#ffd23f", 24, 420, 48, loop=False, awake=False,
                                                                duration=1.6)])
    coins, marks = [], []
    for i in range(10):
        a = math.radians(90 + i * 36)
        r = 120 + 40 * (i % 2)
        coins.append(node("coin%d" % i, comps=[rect((0, 0), (44, 44)), image("#ffffff", "UI/coin")]))
        marks.append(node("p%d" % i, (r * math.cos(a), r * math.sin(a), 0), comps=[rect((0, 0), (0, 0))]))
    burst = node("SpawnCoin", comps=[rect((0, 0), (0, 0))], children=[
        node("SpawnCoin", comps=[rect((0, 0), (0, 0))],
             children=coins + [node("OutPoslist", comps=[rect((0, 0), (0, 0))], children=marks)])])
    effect_root = node("effectRoot", comps=[rect((0, 0), (750, 1334))], children=[win, burst])
    # Drawn in this order: the tap area, the HUD over it, the coins flying into
    # the counter, then the fighters' bars and rising numbers (which climb into
    # the top bar), and over them the popups, the tutorial's overlay and the
    # loading cover.
    return node("UIRoot", comps=[{"type": "Canvas", "sortOrder": -1}, rect((0, 0), (750, 1334))],
                children=[click, hud.hud(), effect_root, hud.pop_root(), hud.guide_panel(), hud.loading_panel()])


def staged(name, pos, turn, children=None):
    """A camera anchor placed by the unturned duel at `pos` with `turn`, put where the staged duel has it."""
    p = qrot(euler((0, STAGE_TURN, 0)), pos)
    return node(name, tuple(STAGE_AT[i] + p[i] for i in range(3)), (turn[0], turn[1] + STAGE_TURN, turn[2]),
                children=children)


def model_top(model):
    """The highest point of a model's shapes at rest."""
    top = 0.0
    for _, pose, obj in walk(model, Pose()):
        for c in obj.get("components", []):
            if c["type"] == "MeshRenderer":
                top = max(top, pose.point(c.get("offset", (0, 0, 0)))[1] + c["size"][1] / 2)
    return top


def scene():
    # Bars sit just above the tallest figure, hats and hair included.
    bar_y = max(model_top(fighter_model("m", lk, True)) for lk in figures.PLAYERS + figures.OPPONENTS) + 0.3
    players = [fighter_model(str(i), lk, True, active=(i == 0)) for i, lk in enumerate(figures.PLAYERS)]
    player = node("Player", PLAYER_AT, (0, -90, 0),
                  children=[bar_canvas(bar_y, "#52d273", TAKEN, False)] + players)
    enemy = node("Enemy", ENEMY_AT, (0, 90, 0), children=[bar_canvas(bar_y, "#ff4d4d", DEALT, True)])
    root = node("Root", STAGE_AT, (0, STAGE_TURN, 0), children=[desk(), player, enemy, coin_root(), effects(), maps.plant_root(MAT_SIZE), fans_root(),
                             star.premiums_root()])
    camera = node("Main Camera", tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 300, "clearFlags": "color",
         "background": "#9cc8e8"}])
    objects = [
        node("Main", comps=[{"type": "Main"}]),
        staged("pos_Camer", CAMERA_AT, CAMERA_TURN, children=[camera]),
        staged("pos_Camer_pop", POPUP_CAMERA_AT, POPUP_CAMERA_TURN),
        staged("pos_camer_boss", BOSS_CAMERA_AT, BOSS_CAMERA_TURN),
        node("EventSystem", comps=[{"type": "EventSystem"}]),
        root,
        node("AudioManager", children=[node("Sound", comps=[{"type": "AudioSource", "volume": 1}])]),
        ui_root(),
    ]
    return {"objects": objects}


def impact_time(state_fn):
    """The normalised time at which the slapping hand crosses the opponent's face
    line (the figure's own x = 0, on its forward swing), median over the skins."""
    times = []
    for i, lk in enumerate(figures.PLAYERS):
        model = fighter_model("m", lk, True)
        st = state_fn(0.5)
        hand = figures.R_ARM["Hand"]
        prev = None
        for n in range(1, 400):
            t = n / 400
            x = bone_pose(model, st, t, hand).point((0, -0.18, 0))[0]
            if prev is not None and prev > 0 >= x and t > 0.3:
                times.append(t)
                break
            prev = x
    times.sort()
    return round(times[len(times) // 2], 2)


def main():
    att_hit = impact_time(anim.attack)
    ko_hit = impact_time(anim.knockout)
    if not 0.4 < ko_hit < 1:
        sys.exit("the knock-out impact must come after the freeze at 0.4, got %.2f" % ko_hit)
    write_json("Anim/fighter.json", anim.fighter(att_hit, ko_hit))
    write_json("Anim/desk.json", anim.desk(DESK_TOP_Y, CUP_AT))
    write_json("Anim/coin.json", anim.coin())
    write_json("Anim/fans.json", anim.fans())
    write_json("Anim/star.json", star.controller())
    write_json("scenes/level01.json", scene())
    write_json("scenes/Loading.json", hud.loading_scene())
    write_json("Anim/loading.json", hud.loading_anim())
    for i, m in enumerate(maps.SCENES):
        write_json("Scene/%d.json" % i, {"object": m(i == 0)})
    for k, lk in enumerate(figures.OPPONENTS):
        looks = boss_materials(k, lk)
        write_json("Boss/%d.json" % k, {"object": fighter_model("Boss%d" % k, lk, False, looks[0])})
        for i, m in enumerate(looks):
            write_json("Boss/%d/%d.json" % (k, i), m)
    write_json("DataAssets/Item.json", {"dataArray": [{"id": i, "name": n} for i, n in enumerate(NAMES)]})
    print("impact at %.2f of the slap, %.2f of the knock-out" % (att_hit, ko_hit))


if __name__ == "__main__":
    main()
