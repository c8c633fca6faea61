"""The interface of the main scene and of the loading scene: the HUD over the
duel, the ten popup panels, the in-game loading panel and the start-up loading
screen. Everything is laid out on the 750 x 1334 canvas in top-left
coordinates (x right, y down); `box` turns them into the engine's anchors.

The duel owns the middle of the screen: the fighters' bars, flags and names
sit at y 300..390 between x 60 and 630, the fighters and coins between 370 and
1060. The HUD keeps to the top 200 units, the bottom 232 and a column at the
right edge (x 648..740, y 202..682) headed by the boss button."""

from figures import node

W, H = 750, 1334

GOLD, WHITE, INK, DIM = "#ffd23f", "#ffffff", "#101828", "#c9d2e3"
DIAMOND = "#8fe9ff"
DIAMOND_BAR = "#1c7590"  # under white figures
PANEL, PILL, BAR = "#121c33e6", "#0b1222e0", "#263252"
# Deep enough that white type on them reads as small text must (4.5:1 and more).
GREEN, RED, BLUE, ORANGE, PURPLE, GREY = "#26793c", "#c13c30", "#2669c0", "#9a5811", "#7d49c8", "#52565e"
GREY_TEXT = "#d6d8de"

# The cities of the cup tour, in order; their pictures are named after them.
CITIES = ["New York", "London", "Tokyo", "Rio de Janeiro", "Cairo", "Beijing", "Paris", "Dubai", "Sydney",
          "Moscow", "Agra", "Easter Island"]
FANS = [("Coin Fan", "+1.5% more income"), ("Lucky Fan", "+0.5% crit.chance"),
        ("Power Fan", "+2.5% crit.damage"), ("Boost Fan", "+15% str.boost damage")]


# ---------------------------------------------------------------- building blocks

def rt(x, y, w, h):
    """A rect placed by its top-left corner (x, y) inside the parent's rect."""
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [x, -y], "sizeDelta": [w, h]}


def centred(node_):
    """The node's rect anchored at the middle of the screen, pivoted at its own
    middle, where it lies on the reference screen: on a taller or shorter screen it
    stays in the middle. For nodes whose parent covers the whole screen."""
    c = node_["components"][0]
    (x, y), (w, h) = c["anchoredPosition"], c["sizeDelta"]
    mid = [x + w / 2 - W // 2, y - h / 2 + H // 2]
    c.update(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
             anchoredPosition=[int(v) if v == int(v) else v for v in mid])
    return node_


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def img(color, sprite=None, hit=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": hit}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def txt(value, size, color=WHITE, align="center"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


def box(name, x, y, w, h, comps=(), children=None, active=None):
    return node(name, comps=[rt(x, y, w, h)] + list(comps), children=children, active=active)


def label(name, x, y, w, h, value, size, color=WHITE, align="center", active=None):
    return box(name, x, y, w, h, [txt(value, size, color, align)], active=active)


def icon(name, x, y, s, sprite, color=WHITE):
    return box(name, x, y, s, s, [img(color, sprite)])


def framed(name, x, y, w, h, color, comps=(), children=None, active=None, edge="#00000066", hit=False):
    """A plain-coloured box on a slightly larger dark edge, so it reads on any background."""
    face = box("face", 3, 3, w - 6, h - 6, [img(color)])
    return box(name, x, y, w, h, [img(edge, hit=hit)] + list(comps), [face] + (children or []), active)


def button(name, x, y, w, h, color, caption=None, size=28, children=None, active=None, text_name="Text",
           text_color=WHITE):
    kids = list(children or [])
    if caption is not None:
        kids.append(label(text_name, 6, 0, w - 12, h, caption, size, text_color))
    return framed(name, x, y, w, h, color, [{"type": "Button", "targetGraphic": "face"}], kids, active, hit=True)


def fill_bar(name, x, y, w, h, color, amount, fill_name="fill", back="#0a0f1c", children=None, hit=False):
    fill = box(fill_name, 3, 3, w - 6, h - 6, [img(color, fillMethod="horizontal", fillAmount=amount)])
    return box(name, x, y, w, h, [img(back, hit=hit)], [fill] + (children or []))


# ---------------------------------------------------------------- the HUD

def pill(name, x, y, w, h, sprite, value, size, color):
    s = h - 14
    return box(name, x, y, w, h, [img(PILL)], [
        icon("icon", 6, 7, s, sprite),
        label("Text", s + 10, 0, w - s - 16, h, value, size, color)])


def stage_box(name, x, y, value):
    return box(name, x, y, 130, 62, [img(PILL), txt(value, 22, WHITE)])


def top_bar():
    level_up = button("LevelUp_Btn", 14, 66, 230, 56, ORANGE, "LEVEL UP!", 28, text_color=WHITE)
    level = fill_bar("fillBg", 14, 66, 230, 56, "#3b8be8", 0.35, hit=True, back="#0b1222", children=[
        label("level", 0, 0, 230, 56, "LV 1", 28)])
    title = box("title", 0, 132, W, 68, children=[
        stage_box("cuplevel", 12, 2, "1/4\n final"),
        label("cup", 146, 0, 458, 32, "New York Cup Season 1", 24, GOLD),
        fill_bar("killCountBg", 170, 36, 410, 30, ORANGE, 0.4, "killFill", children=[
            label("killCount", 0, 0, 410, 30, "2/5", 22)]),
        stage_box("cuplevelnex", 608, 2, "semi\nfinal"),
        # The way back into a boss fight once one has been lost: at the head of
        # the right-hand column, clear of both fighters' bars, flags and names.
        button("BossBtn", 648, 70, 92, 86, RED, None, children=[
            icon("icon", 26, 4, 40, "UI/boss"),
            label("Text", 0, 42, 92, 40, "FIGHT\nBOSS", 16)], active=False),
    ])
    boss_title = box("title_boss", 0, 132, W, 68, [img("#7a1420c0")], active=False, children=[
        stage_box("cuplevelnex", 12, 2, "1/4\n final"),
        label("cup", 146, 0, 458, 32, "New York Cup Season 1", 24, GOLD),
        label("boss", 146, 34, 458, 32, "BOSS FIGHT", 26, WHITE),
        icon("icon", 642, 2, 62, "UI/boss"),
    ])
    side = []
    for i, (name, caption, sprite, color) in enumerate([
            ("skinBtn", "SKINS", "UI/skin", "#227f73"), ("fansBtn", "FANS", "UI/fans", "#b93c6a"),
            ("RebirthBtn", "REBIRTH", "UI/rebirth", PURPLE), ("MapBtn", "MAP", "UI/map", BLUE)]):
        side.append(button(name, 648, 290 + 100 * i, 92, 92, color, children=[
            icon("icon", 20, 8, 52, sprite),
            label("Text", 0, 62, 92, 26, caption, 17)]))
    return box("Top", 0, 0, W, 200, children=[
        box("bg", 0, 0, W, 200, [img("#0d1526a0")]),
        pill("Coin_Btn", 258, 62, 234, 64, "UI/coin", "0", 34, GOLD),
        pill("Diamond_Btn", 500, 66, 164, 56, "UI/diamond", "0", 28, DIAMOND),
        level_up, level,
        button("Setting_Btn", 672, 60, 68, 68, "#44506a", children=[icon("icon", 10, 10, 48, "UI/gear")]),
        title, boss_title] + side)


UPGRADES = [("HP_Btn", "HP", GREEN, "100", "(+25)", "100"),
            ("ATK_Btn", "ATTACK", RED, "10", "(+2)", "100"),
            ("CTR_Btn", "CRIT", ORANGE, "1%", "(+0.25%)", "100"),
            ("CTR_DMG_Btn", "CRIT DMG", PURPLE, "150%", "(+5%)", "100")]


def upgrade(name, x, caption, color, content, augmenter, price, grey, fill=True):
    face, ink = (GREY, GREY_TEXT) if grey else (color, WHITE)
    kids = [
        label("name", 4, 6, 164, 28, caption, 22, ink),
        label("level", 4, 34, 164, 24, "LV 1", 20, ink),
        label("content", 4, 58, 164, 40, content, 32, ink),
        label("augmenter", 4, 98, 164, 24, augmenter, 20, ink),
    ]
    if fill:
        kids.append(fill_bar("levelFill", 12, 126, 148, 16, "#ffffff" if not grey else "#b0b3ba", 0.04, "Fill",
                             back="#00000080"))
    kids += [
        box("priceBg", 6, 150, 160, 58, [img("#00000059")]),
        icon("coin", 12, 161, 36, "UI/coin"),
        label("price", 48, 150, 118, 58, price, 22, GOLD if not grey else GREY_TEXT),
    ]
    if grey:
        # The twin only shows that the upgrade costs more than the coins held;
        # presses go through to the button under it.
        return box(name, x, 8, 172, 216, [img("#00000066")],
                   [box("face", 3, 3, 166, 210, [img(face)])] + kids)
    return button(name, x, 8, 172, 216, face, children=kids)


def bottom_bar(twins=True, active=None):
    """The four upgrade buttons along the bottom; the tutorial's copy has no
    grey twins and no level fills."""
    kids = [box("bg", 0, 0, W, 232, [img("#0d1526c0")])]
    for i, (name, caption, color, content, aug, price) in enumerate(UPGRADES):
        x = 19 + i * 180
        kids.append(upgrade(name, x, caption, color, content, aug, price, False, fill=twins))
        if twins:
            kids.append(upgrade(name + "_gray", x, caption, color, content, aug, price, True))
            kids[-1]["active"] = False
    return node("Bottom", active=active,
                comps=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                        "anchoredPosition": [0, 0], "sizeDelta": [0, 232]}], children=kids)


def hud():
    return node("Panel", comps=[stretch()], children=[top_bar(), bottom_bar()])


# ---------------------------------------------------------------- the tutorial

def pointer(name, sprite, tip):
    """A pointing hand whose pivot is its fingertip, anchored at the bottom-left
    corner: the tutorial moves it so that the tip lands on what it points at."""
    return node(name, active=False, comps=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": tip,
         "anchoredPosition": [0, 0], "sizeDelta": [120, 120]},
        img(WHITE, sprite)])


def guide_panel():
    """The tutorial's overlay, drawn over the HUD and the popups. Its level-up
    button and upgrade bar lie exactly over the HUD's own, so they look like
    them lit up above the mask. Only the mask and the buttons take presses; the
    hint and the pointers let taps through."""
    hint = framed("hintBg", 115, 64, 520, 124, "#fffbea", [], [
        label("hint", 10, 0, 500, 118, "Click x5", 60, INK)], active=False, edge=INK)
    return node("GuidePanel", comps=[{"type": "Canvas", "sortOrder": 1}, stretch()], children=[
        node("mask", active=False, comps=[stretch(), img("#000000b0", hit=True)]),
        hint,
        bottom_bar(twins=False, active=False),
        button("LevelUp_Btn", 14, 66, 230, 56, ORANGE, "LEVEL UP!", 28, active=False),
        pointer("point", "UI/pointer", [0.42, 0.97]),
        pointer("point_right", "UI/pointer_right", [0.97, 0.58]),
        pointer("point_premiums", "UI/pointer", [0.42, 0.97]),
    ])


# ---------------------------------------------------------------- popups

def dialog(panel, bg, width, height, caption, children, top=None):
    """A popup panel: the whole screen dimmed (and closed to taps on the duel),
    with a framed box in the middle and its caption."""
    y = (H - height) // 2 if top is None else top
    head = box("head", 0, 0, width, 84, [img("#00000040")], [label("caption", 10, 0, width - 20, 84, caption, 40, GOLD)])
    body = centred(framed(bg, (W - width) // 2, y, width, height, "#1d2a4a", children=[head] + children, hit=True))
    body["components"].append({"type": "ScreenFit"})  # a tall box shrinks on a squat screen
    return node(panel, active=False, comps=[stretch(), img("#000000a8", hit=True)], children=[body])


def ad_pair(x, y, w, h, caption, nofill_name, size=28):
    """The rewarded-advertisement button and its twin for when no advertisement is ready."""
    return [
        button(nofill_name, x, y, w, h, GREY, "NO AD READY", size),
        button("Get_ADBtn", x, y, w, h, GREEN, None, children=[
            icon("ad", 14, (h - 44) // 2, 44, "UI/ad"),
            label("Text", 64, 0, w - 72, h, caption, size)]),
    ]


def back(name="Back", x=20, y=14):
    return button(name, x, y, 64, 56, "#44506a", children=[icon("icon", 8, 4, 48, "UI/back")])


def reward_line(name, text_name, y, width, value):
    return box(name, (width - 360) // 2, y, 360, 96, [img("#00000059")], [
        icon("icon", 20, 16, 64, "UI/coin"),
        label(text_name, 96, 0, 250, 96, value, 44, GOLD)])


def pop_win():
    w = 620
    return dialog("PopWin", "Bg", w, 600, "BOSS DEFEATED!", [
        label("sub", 20, 100, w - 40, 40, "Your reward:", 28, DIM),
        box("Premiums", 0, 150, w, 110, children=[reward_line("coin", "Text", 0, w, "+9.999cz")]),
        label("extra", 20, 256, w - 40, 34, "+5 diamonds, or +15 with the ad", 22, DIAMOND),
        *ad_pair(60, 306, w - 120, 96, "GET x3", "Get_ADBtn_noFill", 34),
        button("ExitBtn", 160, 436, w - 320, 84, BLUE, "CLAIM", 32),
    ])


def pop_died():
    w = 620
    diam = button("GetByDiam", 60, 224, w - 120, 110, BLUE, None, children=[
        icon("diamond", 20, 27, 56, "UI/diamond"),
        label("Text", 84, 8, w - 220, 56, "REVIVE FOR 10", 32),
        label("have", 84, 64, (w - 220) // 2, 36, "You have", 22, WHITE, "right"),
        label("youhave", 84 + (w - 220) // 2 + 10, 64, (w - 220) // 2 - 10, 36, "0", 22, WHITE, "left")])
    return dialog("PopDied", "Bg", w, 660, "YOU LOST!", [
        label("sub", 20, 110, w - 40, 90, "The boss knocked you out.\nRevive and keep fighting?", 28, DIM),
        diam,
        *ad_pair(60, 356, w - 120, 96, "REVIVE FREE", "Get_ADBtn_noFill", 32),
        button("ExitBtn", 160, 490, w - 320, 84, "#44506a", "GIVE UP", 30),
    ])


def pop_level_up():
    w = 620
    return dialog("PoplevelUp", "Bg", w, 600, "LEVEL UP!", [
        label("sub", 20, 100, w - 40, 40, "Your level reward:", 28, DIM),
        box("Premiums", (w - 360) // 2, 150, 360, 96, [img("#00000059")], [
            icon("icon", 20, 16, 64, "UI/coin"),
            label("Coin", 96, 0, 250, 96, "+9.999cz", 44, GOLD)]),
        *ad_pair(60, 290, w - 120, 96, "GET x3", "Get_ADBtn_Nofill", 34),
        button("LoseBtn", 160, 420, w - 320, 84, BLUE, "CLAIM", 32),
        button("GuideBtn", 60, 290, w - 120, 96, GREEN, "CLAIM x3", 34, active=False),
    ])


def pop_premiums():
    w = 620

    def offer(name, value, sprite=None, color=WHITE, active=False, y=0):
        kids = [icon("icon", 20, 8, 64, sprite)] if sprite else None
        return box(name, 0, y, w, 80, [txt(value, 40, color)], kids, active)

    premiums = box("Premiums", 0, 110, w, 180, children=[
        offer("doubleSpeed", "TRIPLE SPEED", active=True),
        offer("doubleRevnue", "TRIPLE COINS", color=GOLD),
        offer("doubleATK", "TRIPLE ATTACK", color="#ff8a7a"),
        offer("Coin", "+9.999cz", "UI/coin", GOLD, y=30),
        offer("Diamond", "+5 DIAMONDS", "UI/diamond", DIAMOND, y=30),
        label("time", 20, 84, w - 40, 40, "for 120 seconds", 28, DIM, active=True),
    ])
    return dialog("PopPremiums", "Bg", w, 620, "BONUS!", [
        premiums,
        button("Get_ADBtn_nofill", 60, 306, w - 120, 96, GREY, "NO AD READY", 32),
        button("Get_ADBtn", 60, 306, w - 120, 96, GREEN, None, children=[
            icon("ad", 14, 26, 44, "UI/ad"),
            label("Text", 64, 0, w - 192, 96, "Get it", 36)]),
        button("LoseBtn", 160, 440, w - 320, 84, "#44506a", "Lose it", 30),
        button("GuideBtn", 60, 306, w - 120, 96, GREEN, "GET IT", 36, active=False),
    ])


def pop_rebirth():
    w = 640
    # One row each: a rate can grow to fourteen characters ("9.901e+301029%").
    rates = box("Rebirth", 0, 246, w, 164, children=[
        label("nowCaption", 40, 0, 230, 80, "NOW", 24, DIM, "left"),
        label("now", 270, 0, 330, 80, "100%", 32, GOLD, "right"),
        label("nextCaption", 40, 84, 230, 80, "AFTER REBIRTH", 24, DIM, "left"),
        label("next", 270, 84, 330, 80, "200%", 32, "#7dff9a", "right"),
    ])
    return dialog("PopRebirth", "BG", w, 700, "REBIRTH", [
        back(),
        label("about", 30, 100, w - 60, 140,
              "Start over from New York: level, coins and upgrades go back to the start, "
              "and every opponent pays more coins for good.", 24, DIM),
        rates,
        *ad_pair(60, 420, w - 120, 100, "REBIRTH", "Get_ADBtn_noFill", 36),
        button("LockedBtn", 60, 420, w - 120, 100, GREY, None, active=False, children=[
            icon("lock", 18, 22, 56, "UI/lock"),
            label("need", 84, 6, w - 220, 40, "Unlocks at", 24, GREY_TEXT),
            label("Text", 84, 44, w - 220, 50, "15 LEVEL", 34, WHITE)]),
        button("GuidBtn", 60, 420, w - 120, 100, GREEN, "REBIRTH NOW", 36, active=False),
        label("note", 30, 540, w - 60, 120, "Skins, fans and diamonds stay with you.", 24, DIM),
    ])


def switch(y, name, caption, width):
    toggle = box("Toggle", width - 160, 10, 120, 60, [
        img("#3a3f4a", hit=True), {"type": "Toggle", "isOn": True, "graphic": "Checkmark", "targetGraphic": "."}],
        [box("Checkmark", 4, 4, 112, 52, [img("#ffffff", "UI/switch_on")])])
    return box(name, 0, y, width, 80, children=[label("Label", 40, 0, width - 220, 80, caption, 30, WHITE, "left"),
                                                 toggle])


def input_field(name, x, y, w, h, placeholder):
    return box(name, x, y, w, h, [img("#f4f6fb", hit=True),
                                  {"type": "InputField", "characterLimit": 16, "textComponent": "Text",
                                   "placeholder": "Placeholder"}], [
        label("Placeholder", 16, 0, w - 32, h, placeholder, 30, "#5f6778", "left"),
        label("Text", 16, 0, w - 32, h, "", 30, INK, "left")])


def pop_setting():
    w = 620
    return dialog("PopSetting", "BG", w, 600, "SETTINGS", [
        back(),
        switch(110, "SFX", "Sound effects", w),
        switch(200, "Music", "Music", w),
        switch(290, "Shock", "Vibration", w),
        box("nameBg", 40, 400, w - 80, 160, children=[
            label("Label", 0, 0, w - 80, 44, "Your name", 28, DIM, "left"),
            input_field("InputField", 0, 52, w - 80, 80, "Thwacko")]),
    ])


def pop_name():
    w = 620
    return dialog("PopName", "Bg", w, 440, "WHAT'S YOUR NAME?", [
        label("sub", 30, 104, w - 60, 80, "Your name is shown over your fighter.", 26, DIM),
        input_field("InputField", 40, 200, w - 80, 84, "Thwacko"),
        label("hint", 30, 300, w - 60, 80, "Type it, then press Enter.\nEmpty: Thwacko", 24, DIM),
    ], top=260)


def scroll_list(x, y, width, height, rows, content_height, extra=None):
    """A vertical list: a masked viewport and its content, rows placed from the top."""
    content = node("Content", comps=[{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                      "pivot": [0.5, 1], "sizeDelta": [0, content_height]}], children=rows)
    viewport = box("Viewport", 0, 0, width, height, [img("#00000033", hit=True), {"type": "RectMask"}],
                   [content] + (extra or []))
    return box("Scroll View", x, y, width, height, [
        {"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
         "vertical": True}], [viewport])


def price_bar(name, x, y, w, h, color, icon_size, value, size, icon_sprite="UI/diamond", text_name="Text"):
    """A price over a bar that fills as the balance nears it: the back, then
    the fill image named `name` (the code finds it by that path) carrying the
    icon and the price."""
    pad = (h - icon_size) // 2
    back_box = box(name + "Back", x, y, w, h, [img("#0a0f1c")])
    fill = box(name, x + 3, y + 3, w - 6, h - 6, [img(color, fillMethod="horizontal", fillAmount=1)], [
        icon("icon", 1, pad - 3, icon_size, icon_sprite),
        label(text_name, icon_size + 4, -3, w - icon_size - 10, h, value, size)])
    return [back_box, fill]


def fan_row(i, width):
    name, bonus = FANS[i]
    face = "#2b3a63"
    # The whole row is the level-up button, so it takes presses.
    return framed(str(i), 0, 10 + i * 160, width, 150, face, [{"type": "Button", "targetGraphic": "face"}], hit=True,
                  children=[
        box("iconBg", 12, 15, 120, 120, [img("#00000040")], [icon("icon", 4, 4, 112, "UI/fan%d" % i)]),
        box("LVBG", 12, 112, 120, 34, [img("#000000a0")], [label("Text", 0, 0, 120, 34, "LV1", 20, GOLD)]),
        label("name", 148, 10, width - 330, 40, name, 28, WHITE, "left"),
        label("cont", 148, 54, width - 330, 80, bonus, 22, DIM, "left"),
        box("levelUpBtn", width - 176, 20, 164, 110, [img(GREEN)], [
            label("Label", 0, 4, 164, 40, "LEVEL UP", 24),
            *price_bar("Diamond", 10, 50, 144, 50, DIAMOND_BAR, 36, "10", 26)]),
        box("locked", 0, 0, width, 150, [img("#0b1020")], [
            icon("lock", 36, 35, 80, "UI/lock"),
            label("name", 148, 10, width - 160, 40, name, 28, GREY_TEXT, "left"),
            label("Text", 148, 54, width - 160, 80, "Not won yet: win a random fan below", 24, DIM, "left")]),
    ])


def pop_fans():
    w, list_w = 660, 620
    rows = [fan_row(i, list_w) for i in range(len(FANS))]
    unlock = button("UnlockBtn", 40, 810, w - 80, 150, "#b93c6a", None, children=[
        label("Label", 0, 8, w - 80, 50, "WIN A RANDOM FAN", 32),
        fill_bar("fillBG", 100, 70, w - 280, 60, DIAMOND_BAR, 1, "Diamond", children=[]),
    ])
    # The price rides on the bar's fill so that it reads over both its parts.
    diamond = unlock["children"][-1]["children"][0]
    diamond["children"] = [icon("icon", 8, 7, 40, "UI/diamond"), label("Text", 56, 0, 200, 54, "10", 30)]
    return dialog("PopFans", "BG", w, 1000, "FANS", [
        back(),
        scroll_list(20, 96, list_w, 700, rows, 10 + 160 * len(FANS)),
        unlock,
    ], top=150)


def skin_row(i, width, price_coin, price_diamond):
    kids = [
        box("iconBg", 12, 12, 130, 136, [img("#00000040")]),
        icon("icon", 17, 20, 120, "UI/skin%d" % i),
        label("name", 156, 10, 240, 40, "Skin %d" % (i + 1), 28, WHITE, "left"),
        label("cont", 156, 50, 240, 96, "+15%auto slap speed+60%ATK", 22, DIM, "left"),
        box("on", width - 96, 44, 72, 72, [img("#00000059")], [box("Checkmark", 6, 6, 60, 60,
                                                                    [img("#ffffff", "UI/check")])]),
        button("LockBtn", width - 208, 12, 196, 136, "#44506a", None, children=[
            *price_bar("Coin", 8, 10, 180, 54, "#c98b12", 40, price_coin, 26, icon_sprite="UI/coin"),
            # The diamond price's text is named with a trailing space; the code finds it so.
            *price_bar("Diamond", 8, 72, 180, 54, DIAMOND_BAR, 40, price_diamond, 26, text_name="Text "),
        ], active=i != 0),
    ]
    return framed(str(i), 0, 10 + i * 170, width, 160, "#2b3a63",
                  [{"type": "Toggle", "isOn": False, "graphic": "on/Checkmark", "targetGraphic": "face",
                    "group": "/UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content"}], kids, hit=True)


def pop_skin():
    w, list_w = 660, 620
    rows = [skin_row(i, list_w, "9.999cz" if i else "0", "50" if i >= 3 else "0") for i in range(12)]
    lst = scroll_list(20, 96, list_w, 900, rows, 10 + 170 * 12)
    lst["children"][0]["children"][0]["components"].append({"type": "ToggleGroup", "allowSwitchOff": False})
    return dialog("PopSkin", "BG", w, 1010, "SKINS", [
        back(),
        lst,
    ], top=150)


def map_item():
    """The map row the popup copies twelve times. The template itself waits out
    of the viewport's sight."""
    w, h = 621, 318
    return node("item", (310.5, 4000, 0), comps=[
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [w, h]}], children=[
        box("Unlocked", 8, 4, w - 16, h - 8, [img("#ffffff", "Map/unlocked/0")]),
        box("locked", 8, 4, w - 16, h - 8, [img("#ffffff", "Map/locked/0")]),
        icon("lock", w // 2 - 50, 70, 100, "UI/lock"),
        box("band", 8, h - 104, w - 16, 100, [img("#000000a0")]),
        label("cup", 24, h - 100, w - 48, 50, "Rio de Janeiro Cup Season 12", 32, GOLD, "left"),
        label("rate", 24, h - 52, w - 48, 40, "PROFITS +2500%", 26, "#7dff9a", "left"),
    ])


def pop_map():
    w, list_w = 661, 621
    lst = scroll_list(20, 92, list_w, 1000, [], 20 + 318 * 12 + 10 * 11, extra=[map_item()])
    # The code sizes the content itself; the row template sits in the viewport.
    lst["children"][0]["children"] = [lst["children"][0]["children"][1], lst["children"][0]["children"][0]]
    return dialog("PopMap", "BG", w, 1110, "CUP TOUR", [
        back(),
        lst,
    ], top=130)


def pop_root():
    return node("PopRoot", comps=[{"type": "Canvas", "sortOrder": 1}, stretch()], children=[
        pop_win(), pop_died(), pop_level_up(), pop_fans(), pop_skin(), pop_map(), pop_premiums(), pop_rebirth(),
        pop_setting(), pop_name()])


POPUPS = ["PopWin", "PopDied", "PoplevelUp", "PopFans", "PopSkin", "PopMap", "PopPremiums", "PopRebirth",
          "PopSetting", "PopName"]


# ---------------------------------------------------------------- loading

LOADING_HEM = 12
# The hems reach past the cover's edges: the renderer rounds the cover's rect
# and theirs apart, and no row of the cover may show beyond them.
LOADING_HEM_OVER = 2
# The cover's red, under its hems and behind its caption: deep enough that the
# white caption reads at 4.5:1.
LOADING_RED = "#cc3a2e"

def loading_panel():
    """The in-game cover for scene changes: it drops the title in, holds, and
    slides away upward; the panel hides itself at the end of "loading_open".
    Its hems mark where it ends while it moves: the HUD's bottom bar is nearly
    its colour, and would read as lying on it."""
    cover = node("cover", comps=[stretch(), img("#16213d", hit=True)], children=[
        box("hem_top", 0, -LOADING_HEM_OVER, W, LOADING_HEM + LOADING_HEM_OVER, [img(LOADING_RED)]),
        # Held to the cover's foot, which follows the screen's height.
        node("hem_bottom", comps=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                   "pivot": [0.5, 0], "anchoredPosition": [0, -LOADING_HEM_OVER],
                                   "sizeDelta": [0, LOADING_HEM + LOADING_HEM_OVER]}, img(LOADING_RED)]),
        centred(box("stripe", 0, 560, W, 214, [img(LOADING_RED)])),
        centred(icon("boss", W // 2 - 60, 420, 120, "UI/boss"))])
    title = centred(box("title", 0, 560, W, 214, [txt("", 44, WHITE)]))
    return node("loading", active=False, comps=[{"type": "Canvas", "sortOrder": 2}, stretch(),
                                                {"type": "Animator", "controller": "Anim/loading"}],
                children=[cover, title])


def loading_anim():
    hold, away = [0, 0, 0, 0], [0, 0, H, 0]
    return {
        "parameters": [],
        "defaultState": "loading_open",
        "states": [{"name": "loading_open", "length": 1.4, "loop": False, "bones": [
            {"path": "cover", "position": [[0, 0, -H, 0], [0.18, 0, 0, 0], [0.7, 0, 0, 0], [1, 0, H, 0]]},
            {"path": "title", "position": [[0, 0, -H, 0], [0.22, 0, 0, 0], [0.7, *hold[1:]], [1, *away[1:]]]},
        ]}],
        "transitions": [],
    }


def loading_scene():
    """The start-up screen: a backdrop, the game's name and the bar that follows the load."""
    bar = box("fillBg", 95, 1040, 560, 56, [img("#0b1222")], [
        box("fill", 6, 6, 548, 44, [img(GOLD, fillMethod="horizontal", fillAmount=0)])])
    bg = node("BG", comps=[stretch(), img("#ffffff", "UI/loading_bg")], children=[centred(n) for n in [
        label("name", 0, 300, W, 140, "SLAP DUEL", 96, WHITE),
        label("tag", 0, 440, W, 60, "Slap your way round the world", 32, GOLD),
        icon("hand", W // 2 - 128, 560, 256, "UI/hand"),
        box("frame", 89, 1034, 572, 68, [img("#ffffff")]),
        bar,
        label("caption", 0, 1110, W, 50, "Loading...", 30, WHITE),
    ]])
    ui = node("UIRoot", comps=[{"type": "Canvas"}, rt(0, 0, W, H)], children=[
        node("loading", comps=[stretch()], children=[bg])])
    camera = node("Main Camera", tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 100, "clearFlags": "color", "background": "#16213d"}])
    return {"objects": [node("LogIn", comps=[{"type": "LogIn"}]), camera,
                        node("EventSystem", comps=[{"type": "EventSystem"}]), ui]}
