#!/usr/bin/env python3
"""Writes the windows' SVG sprites into assets/art/ui/ and their list into assets/art/ui/README.md.

Every sprite of the ui atlas is listed once in catalogue() with its canvas size and, for sprites
drawn stretched, its nine-slice borders; the drawing recipes below fill the canvases. The output
is committed: the build only rasterizes SVG and never needs Python. Run this script again after
changing a recipe and commit what it writes.

Sections: catalogue (names, sizes, slices); drawing helpers; buttons; panels and bars; stars,
hearts, coins; icons; boosters; stage map (picture, path and stage spots, clouds, marker, stage
buttons); window backgrounds; digits; help pages; output (every recipe by name, checked against the
catalogue); the list for window authors (README.md).
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "ui")
sys.path.insert(0, HERE)

# The board's geometry helpers and stroke digits, so both atlases share one hand.
from generate_board_art import (  # noqa: E402
    DIGIT_STROKES, acorn, cherries, flat_hex_points, fmt, polygon_path, regular_points,
    rounded_polygon, shape_path, star_points)

# Sprite catalogue of the ui atlas: (group, name, width, height, slice, use).
# slice is (left, bottom, right, top) in units for sprites drawn stretched, else None.

STAGE_TYPES = {0: "Time", 1: "Score", 2: "Jelly", 3: "Nut", 4: "Collect"}
ITEMS = [
    "ItemPreGame_PlusStep", "ItemPreGame_AddEatColor", "ItemPreGame_PlusTime",
    "ItemPreGame_ExtraScore", "ItemInGame_Resort", "ItemInGame_Hammer",
    "ItemInGame_ChocoStoper", "ItemInGame_TimeStoper", "ItemAfterGame_PlusStep",
    "ItemAfterGame_PlusTime", "Item_Hearts",
]
DIGIT_FAMILIES = {"NumWhite": "white with a dark outline: counters over pictures and bars",
                  "NumGold": "gold: scores, coins and results",
                  "NumBrown": "dark brown: numbers on cream panels (prices, stage number)"}
BASE_NUM_MAX = 30


def catalogue():
    rows = []

    def add(group, name, w, h, use, slice_=None):
        rows.append((group, name, w, h, slice_, use))

    g = "Buttons"
    for colour, use in (("Green", "play, confirm, OK"), ("Orange", "secondary actions, retry"),
                        ("Red", "give up, quit"), ("Blue", "info, store, next"),
                        ("Grey", "disabled")):
        add(g, f"Btn_{colour}", 200, 88, f"rounded pill button, {use}", (40, 44, 40, 40))
    for name, use in (("BtnRound_Close", "red round close button with a cross"),
                      ("BtnRound_Menu", "blue round menu button with three bars"),
                      ("BtnRound_Help", "blue round help button with a question mark"),
                      ("BtnRound_Quit", "orange round quit button with a door arrow"),
                      ("BtnRound_Hide", "blue round button with a left chevron"),
                      ("BtnRound_Trophy", "blue round leaderboard button with a cup"),
                      ("BtnRound_Editor", "grey round stage-editor button with a pencil"),
                      ("Button_SoundOn_MainMenu", "sound on: speaker with waves"),
                      ("Button_SoundOff_MainMenu", "sound off: grey speaker crossed out"),
                      ("Button_MusicOn_MainMenu", "music on: two notes"),
                      ("Button_MusicOff_MainMenu", "music off: grey notes crossed out")):
        add(g, name, 88, 88, use)
    add(g, "BtnRound_Plus", 56, 56, "small green plus (buy more hearts or coins)")

    g = "Panels and bars"
    add(g, "Panel_Window", 160, 160, "window background: cream body in a wooden frame",
        (56, 60, 56, 56))
    add(g, "Panel_Inner", 96, 96, "light parchment inset inside a window", (28, 28, 28, 28))
    add(g, "Panel_Dark", 96, 96, "translucent navy plate for counters over the picture",
        (32, 32, 32, 32))
    add(g, "Panel_Side", 120, 240, "wooden side panel of the main menu", (48, 48, 48, 48))
    add(g, "Panel_Tip", 120, 80, "pale yellow tip board (continue and pause tips)",
        (30, 30, 30, 30))
    add(g, "Ribbon_Title", 360, 96, "red title ribbon over a window's top edge", (96, 0, 96, 0))
    add(g, "Header_Bar", 640, 150, "in-game head display background", (80, 50, 80, 40))
    add(g, "Bottom_Bar", 640, 140, "in-game item bar background", (80, 40, 80, 50))
    add(g, "TargetBar", 640, 260, "stage notice band: the stage target", (140, 70, 140, 70))
    add(g, "ResortBar", 640, 260, "stage notice band: reshuffle", (140, 70, 140, 70))
    add(g, "FailedBar", 640, 260, "stage notice band: stage failed", (140, 70, 140, 70))
    add(g, "ProgressBack", 156, 30, "trough of the score bar", (15, 15, 15, 15))
    add(g, "ProgressFill", 140, 22, "score bar fill, drawn filled horizontally")
    add(g, "TimeBarBack", 260, 30, "trough of the time bar", (15, 15, 15, 15))
    add(g, "TimeBarFill", 244, 22, "time bar fill, drawn filled horizontally")
    add(g, "PriceTag", 120, 48, "cream price tag with a coin slot on the left",
        (40, 24, 24, 24))
    add(g, "Dim", 16, 16, "plain white square: tint it for full-screen dimmers")
    add(g, "CheckBox_Off", 48, 48, "empty tick box")
    add(g, "CheckBox_On", 48, 48, "ticked box (green tick)")
    add(g, "Item_Large", 128, 128, "booster slot background of the stage info")
    add(g, "Item_Slot", 112, 112, "in-game item button background")
    add(g, "CoolDown", 112, 112, "grey veil with an hourglass over a greyed item button")
    add(g, "Icon_Lock", 48, 56, "padlock over a locked booster")

    g = "Stars"
    add(g, "Star_Large", 100, 96, "earned star (stage info, result)")
    add(g, "Star_Dark", 100, 96, "star not yet earned (stage info)")
    add(g, "Grey_Star_Large", 100, 96, "star not earned in this result")
    add(g, "LightStar", 44, 42, "lit star mark on the score bar")
    add(g, "Start", 44, 42, "unlit star mark on the score bar")
    add(g, "MapStar", 28, 27, "small star on a stage button of the map")

    g = "Hearts and coins"
    for n in range(6):
        add(g, f"Large_{n}", 72, 66, f"heart showing the count {n} (map heart panel)")
    add(g, "Heart", 48, 44, "heart icon")
    add(g, "HeartEmpty", 160, 146, "grey heart, behind the filling heart")
    add(g, "HeartFill", 160, 146, "red heart drawn filled over HeartEmpty (refill progress)")
    add(g, "Coin", 48, 48, "gold coin")
    add(g, "CoinLarge", 100, 100, "gold coin, large (result reward, prompts)")
    for n in range(1, 7):
        add(g, f"CoinPack{n}", 140, 110, f"store pack {n}: a pile of coins growing with n")

    g = "Icons"
    for name, w, h, use in (("Icon_Moves", 48, 48, "moves: two curved swap arrows"),
                            ("Icon_Time", 48, 48, "time: clock"),
                            ("Icon_Target", 48, 48, "target: bullseye"),
                            ("Icon_Score", 48, 48, "score: medal with a star"),
                            ("Icon_Jelly", 56, 48, "single jelly"),
                            ("Icon_JellyDouble", 56, 48, "double jelly (two layers)"),
                            ("Icon_Fruit1", 48, 52, "fruit kind 1: acorn"),
                            ("Icon_Fruit2", 48, 52, "fruit kind 2: cherries"),
                            ("Icon_Check", 40, 40, "green tick"),
                            ("Icon_Cross", 40, 40, "red cross"),
                            ("Icon_Trophy", 56, 56, "gold cup"),
                            ("Icon_Arrow", 56, 48, "arrow pointing right (boosters to their total)"),
                            ("Icon_Plus", 40, 40, "plus between two targets"),
                            ("Icon_Slash", 24, 44, "slash between two counts"),
                            ("Icon_Video", 56, 48, "video for a reward: film frame with a play mark"),
                            ("Icon_Store", 56, 56, "store: shopping bag with a coin"),
                            ("HammerTarget", 96, 96, "hammer target marker over a tovo"),
                            ("Loading_Hex", 120, 120, "loading mark: ring of hexagons"),
                            ("Blooming_Burst", 400, 400, "rays behind big combo notices")):
        add(g, name, w, h, use)

    g = "Boosters (one per PurchasedItem, named after it)"
    for item in ITEMS:
        add(g, item, 96, 96, "booster icon")
    add(g, "item_timeStop", 96, 96, "third item button, timed stage (time stopper)")
    add(g, "item_notAdd", 96, 96, "third item button, chocolate stage (chocolate stopper)")

    g = "Stage map"
    for i in range(1, 4):
        add(g, f"MapPic{i}", 640, 682,
            f"map picture, part {i} of 3 from the top; stacked they are 640 x 2046")
    for i in range(3):
        add(g, f"MapPicBlur{i}", 160, 512,
            f"whole map blurred (level {i + 1} of 3), quarter size: draw at 640 x 2046")
    add(g, "MapCloud1", 280, 140, "cloud")
    add(g, "MapCloud2", 220, 110, "cloud")
    add(g, "MapCloud3", 320, 150, "cloud")
    add(g, "MapHead", 96, 112, "marker over the newest unlocked stage")
    for t, kind in STAGE_TYPES.items():
        add(g, f"MapPoint_Type{t}", 74, 74, f"stage type {t} ({kind}) icon")
        for d in (1, 2, 3):
            add(g, f"MapPoint_Type{t}Num{d}", 74, 74,
                f"open stage button, type {t} ({kind}), plate for {d} digit(s)")
            add(g, f"CurMapPoint_Type{t}Num{d}", 122, 112,
                f"marker's stage button, type {t} ({kind}), plate for {d} digit(s)")
    for d in range(10):
        add(g, f"MapNum{d}", 26, 34, "stage number digit on a map button")

    g = "Windows"
    add(g, "Login_Background", 720, 1280, "title screen picture (covers 640 x 960 to 9:16)")
    add(g, "Login_Logo", 500, 220, "game logo")
    add(g, "Game_Background", 720, 1280, "in-game background behind the board")

    g = "Digits (NumberDrawer SurName + digit, and SurName + \"Point\")"
    for family, use in DIGIT_FAMILIES.items():
        for d in range(10):
            add(g, f"{family}{d}", 32, 44, use)
        add(g, f"{family}Point", 16, 44, use + " (decimal point)")
    for n in range(BASE_NUM_MAX + 1):
        add(g, f"BaseNum{n}", 56, 40, "whole number as one sprite (fruit counts of the head)")

    help_catalogue(add)
    comfort_catalogue(add)
    rows += story_catalogue()
    return rows


# ---------------------------------------------------------------- drawing helpers


def svg(width, height, body, defs="", slice_=None, view=None):
    """An SVG document; slice_ becomes the root's data-slice (read by tovos-atlas)."""
    defs_block = f"<defs>{defs}</defs>\n" if defs else ""
    cut = f' data-slice="{" ".join(fmt(v) for v in slice_)}"' if slice_ else ""
    box = view or f"0 0 {width} {height}"
    extra = ' preserveAspectRatio="none"' if view else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg"{cut} width="{width}" height="{height}" '
            f'viewBox="{box}"{extra}>\n{defs_block}{body}\n</svg>\n')


def vgrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient, top to bottom by default; stops are (offset, colour[, opacity])."""
    parts = []
    for st in stops:
        op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        parts.append(f'<stop offset="{st[0]}" stop-color="{st[1]}"{op}/>')
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            + "".join(parts) + "</linearGradient>")


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    parts = []
    for st in stops:
        op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        parts.append(f'<stop offset="{st[0]}" stop-color="{st[1]}"{op}/>')
    focus = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{focus}>'
            + "".join(parts) + "</radialGradient>")


def rrect(x, y, w, h, r, extra=""):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'{extra}/>')


def circle(cx, cy, r, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {extra}/>'


def outlined(d, fill="#fff", outline="#2a1a3a", width=4.0, extra=""):
    """A filled path with a dark outline drawn under it, so it reads on any background."""
    return (f'<path d="{d}" fill="{outline}" stroke="{outline}" stroke-width="{fmt(width)}" '
            f'stroke-linejoin="round" {extra}/>'
            f'<path d="{d}" fill="{fill}" {extra}/>')


def stroked(d, colour="#fff", outline="#2a1a3a", width=6.0, rim=3.5):
    """A stroke glyph (lines, arcs) in a colour over a wider dark stroke."""
    return (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{fmt(width + rim)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def digits(text, cx, cy, height, fill, outline, width=5.5, rim=3.5):
    """Stroke digits centred on (cx, cy), each glyph `height` units tall."""
    s = height / 32.0
    advance = 17.0 * s
    total = advance * (len(text) - 1) + 20.0 * s
    x0 = cx - total / 2
    parts = []
    for i, ch in enumerate(text):
        d = DIGIT_STROKES[ch]
        tx = x0 + i * advance
        parts.append(
            f'<g transform="translate({fmt(tx)} {fmt(cy - height / 2)}) scale({fmt(s)})" '
            f'fill="none" stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{d}" stroke="{outline}" stroke-width="{fmt(width + rim)}"/>'
            f'<path d="{d}" stroke="{fill}" stroke-width="{fmt(width)}"/></g>')
    return "".join(parts)


def plus_sign(cx, cy, size, fill="#fff", outline="#1f4a10"):
    h = size / 2
    d = f"M{fmt(cx - h)},{fmt(cy)} L{fmt(cx + h)},{fmt(cy)} M{fmt(cx)},{fmt(cy - h)} L{fmt(cx)},{fmt(cy + h)}"
    return stroked(d, fill, outline, size * 0.28, 3.5)


def heart_path(cx, cy, size):
    """A heart `size` units wide centred on (cx, cy)."""
    return shape_path("heart", cx, cy, size / 54.0)


def star_path(cx, cy, outer, inner_ratio=0.5, round_=None):
    pts = star_points(cx, cy, outer, outer * inner_ratio, 5)
    return rounded_polygon(pts, round_ if round_ is not None else outer * 0.12)


def nested(doc, x, y, w, h):
    """Places a whole SVG document (64 x 64 board art) into a box of another one."""
    return doc.replace('width="64" height="64"',
                       f'x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"', 1)


def shadow(d, dy=4, opacity=0.3, blur=None):
    return f'<path d="{d}" transform="translate(0,{fmt(dy)})" fill="#1a0c28" opacity="{opacity}"/>'


# Button colours: (base, light, dark, outline).
BUTTON_COLOURS = {
    "Green": ("#4fc43a", "#b9f27c", "#1f8a1c", "#135a10"),
    "Orange": ("#ff9f1c", "#ffe08a", "#d0600a", "#7e3300"),
    "Red": ("#ef4438", "#ffa79c", "#b21818", "#6a0c0c"),
    "Blue": ("#2f9cf0", "#a9e2ff", "#1764c0", "#0c3670"),
    "Grey": ("#a4a9b2", "#e6e8ec", "#727882", "#40444c"),
}


# ---------------------------------------------------------------- buttons


def pill_button(colour):
    base, light, dark, line = BUTTON_COLOURS[colour]
    w, h = 200, 88
    defs = (vgrad("body", [(0, light), (0.45, base), (1, dark)])
            + vgrad("gloss", [(0, "#fff", 0.85), (1, "#fff", 0.1)]))
    body = (
        rrect(4, 10, w - 8, h - 14, 34, 'fill="#1a0c28" opacity="0.28"')
        + rrect(4, 4, w - 8, h - 14, 34, f'fill="{line}"')
        + rrect(7, 7, w - 14, h - 21, 31, 'fill="url(#body)"')
        + rrect(7, h - 36, w - 14, 22, 14, f'fill="{dark}" opacity="0.35"')
        + rrect(18, 11, w - 36, 24, 12, 'fill="url(#gloss)"')
        + rrect(7, 7, w - 14, h - 21, 31, f'fill="none" stroke="{light}" stroke-width="2" '
                'opacity="0.7"')
    )
    return svg(w, h, body, defs, (40, 44, 40, 40))


def round_button(colour, glyph, size=88):
    base, light, dark, line = BUTTON_COLOURS[colour]
    c = size / 2
    r = size / 2 - 6
    defs = (rgrad("body", [(0, light), (0.5, base), (1, dark)], 0.4, 0.3, 0.75)
            + vgrad("gloss", [(0, "#fff", 0.9), (1, "#fff", 0.05)]))
    body = (
        circle(c, c + 3, r + 2, 'fill="#1a0c28" opacity="0.3"')
        + circle(c, c - 1, r + 2, f'fill="{line}"')
        + circle(c, c - 1, r - 1, 'fill="url(#body)"')
        + f'<ellipse cx="{fmt(c)}" cy="{fmt(c - r * 0.5)}" rx="{fmt(r * 0.72)}" '
          f'ry="{fmt(r * 0.36)}" fill="url(#gloss)"/>'
        + glyph(c, c - 1, r, line)
    )
    return svg(size, size, body, defs)


def glyph_cross(cx, cy, r, line):
    k = r * 0.42
    return stroked(f"M{fmt(cx - k)},{fmt(cy - k)} L{fmt(cx + k)},{fmt(cy + k)} "
                   f"M{fmt(cx + k)},{fmt(cy - k)} L{fmt(cx - k)},{fmt(cy + k)}", "#fff", line,
                   r * 0.24)


def glyph_bars(cx, cy, r, line):
    k = r * 0.45
    d = " ".join(f"M{fmt(cx - k)},{fmt(cy + dy)} L{fmt(cx + k)},{fmt(cy + dy)}"
                 for dy in (-r * 0.36, 0, r * 0.36))
    return stroked(d, "#fff", line, r * 0.18)


def glyph_question(cx, cy, r, line):
    s = r / 38
    d = (f"M{fmt(cx - 11 * s)},{fmt(cy - 10 * s)} C{fmt(cx - 11 * s)},{fmt(cy - 24 * s)} "
         f"{fmt(cx + 13 * s)},{fmt(cy - 25 * s)} {fmt(cx + 12 * s)},{fmt(cy - 10 * s)} "
         f"C{fmt(cx + 11 * s)},{fmt(cy - 1 * s)} {fmt(cx)},{fmt(cy)} {fmt(cx)},{fmt(cy + 8 * s)}")
    return (stroked(d, "#fff", line, 7.5 * s)
            + circle(cx, cy + 20 * s, 6 * s, f'fill="#fff" stroke="{line}" stroke-width="3"'))


def glyph_door(cx, cy, r, line):
    s = r / 38
    frame = (f"M{fmt(cx + 4 * s)},{fmt(cy - 20 * s)} L{fmt(cx - 16 * s)},{fmt(cy - 20 * s)} "
             f"L{fmt(cx - 16 * s)},{fmt(cy + 20 * s)} L{fmt(cx + 4 * s)},{fmt(cy + 20 * s)}")
    arrow = (f"M{fmt(cx - 4 * s)},{fmt(cy)} L{fmt(cx + 20 * s)},{fmt(cy)} "
             f"M{fmt(cx + 11 * s)},{fmt(cy - 9 * s)} L{fmt(cx + 20 * s)},{fmt(cy)} "
             f"L{fmt(cx + 11 * s)},{fmt(cy + 9 * s)}")
    return stroked(frame, "#fff", line, 6 * s) + stroked(arrow, "#fff", line, 6 * s)


def glyph_chevron_left(cx, cy, r, line):
    k = r * 0.34
    return stroked(f"M{fmt(cx + k * 0.6)},{fmt(cy - k)} L{fmt(cx - k * 0.6)},{fmt(cy)} "
                   f"L{fmt(cx + k * 0.6)},{fmt(cy + k)}", "#fff", line, r * 0.22)


def cup(cx, cy, s, line="#7a4a00"):
    """A gold cup s units tall, centred on (cx, cy)."""
    k = s / 40
    bowl = (f"M{fmt(cx - 13 * k)},{fmt(cy - 17 * k)} L{fmt(cx + 13 * k)},{fmt(cy - 17 * k)} "
            f"C{fmt(cx + 13 * k)},{fmt(cy - 2 * k)} {fmt(cx + 7 * k)},{fmt(cy + 4 * k)} "
            f"{fmt(cx)},{fmt(cy + 5 * k)} C{fmt(cx - 7 * k)},{fmt(cy + 4 * k)} "
            f"{fmt(cx - 13 * k)},{fmt(cy - 2 * k)} {fmt(cx - 13 * k)},{fmt(cy - 17 * k)} Z")
    handles = (f"M{fmt(cx - 13 * k)},{fmt(cy - 13 * k)} C{fmt(cx - 22 * k)},{fmt(cy - 13 * k)} "
               f"{fmt(cx - 20 * k)},{fmt(cy - 1 * k)} {fmt(cx - 9 * k)},{fmt(cy)} "
               f"M{fmt(cx + 13 * k)},{fmt(cy - 13 * k)} C{fmt(cx + 22 * k)},{fmt(cy - 13 * k)} "
               f"{fmt(cx + 20 * k)},{fmt(cy - 1 * k)} {fmt(cx + 9 * k)},{fmt(cy)}")
    stem = rrect(cx - 3 * k, cy + 4 * k, 6 * k, 8 * k, 1, 'fill="#ffd23a"')
    foot = rrect(cx - 11 * k, cy + 12 * k, 22 * k, 6 * k, 2 * k,
                 f'fill="#f0a800" stroke="{line}" stroke-width="2"')
    return (stroked(handles, "#ffd23a", line, 3.6 * k, 3)
            + outlined(bowl, "url(#gold)", line, 3)
            + stem + foot
            + f'<path d="{star_path(cx, cy - 8 * k, 6 * k)}" fill="#fff8c8"/>')


GOLD_DEFS = vgrad("gold", [(0, "#fff3a0"), (0.45, "#ffc828"), (1, "#e08a00")])


def glyph_trophy(cx, cy, r, line):
    return cup(cx, cy + 2, r * 1.3)


def glyph_pencil(cx, cy, r, line):
    s = r / 38
    body = (f"M{fmt(cx - 16 * s)},{fmt(cy + 16 * s)} L{fmt(cx - 12 * s)},{fmt(cy + 4 * s)} "
            f"L{fmt(cx + 8 * s)},{fmt(cy - 16 * s)} L{fmt(cx + 16 * s)},{fmt(cy - 8 * s)} "
            f"L{fmt(cx - 4 * s)},{fmt(cy + 12 * s)} Z")
    return outlined(body, "#fff", line, 4)


def glyph_speaker(on):
    def draw(cx, cy, r, line):
        s = r / 38
        cone = (f"M{fmt(cx - 18 * s)},{fmt(cy - 7 * s)} L{fmt(cx - 9 * s)},{fmt(cy - 7 * s)} "
                f"L{fmt(cx + 3 * s)},{fmt(cy - 18 * s)} L{fmt(cx + 3 * s)},{fmt(cy + 18 * s)} "
                f"L{fmt(cx - 9 * s)},{fmt(cy + 7 * s)} L{fmt(cx - 18 * s)},{fmt(cy + 7 * s)} Z")
        out = outlined(cone, "#fff", line, 4)
        if on:
            waves = (f"M{fmt(cx + 10 * s)},{fmt(cy - 8 * s)} Q{fmt(cx + 15 * s)},{fmt(cy)} "
                     f"{fmt(cx + 10 * s)},{fmt(cy + 8 * s)} M{fmt(cx + 16 * s)},{fmt(cy - 15 * s)} "
                     f"Q{fmt(cx + 25 * s)},{fmt(cy)} {fmt(cx + 16 * s)},{fmt(cy + 15 * s)}")
            out += stroked(waves, "#fff", line, 4 * s, 3)
        else:
            out += slash(cx, cy, r, line)
        return out
    return draw


def glyph_notes(on):
    def draw(cx, cy, r, line):
        s = r / 38
        stems = (f"M{fmt(cx - 8 * s)},{fmt(cy + 12 * s)} L{fmt(cx - 8 * s)},{fmt(cy - 14 * s)} "
                 f"L{fmt(cx + 14 * s)},{fmt(cy - 19 * s)} L{fmt(cx + 14 * s)},{fmt(cy + 7 * s)}")
        out = stroked(stems, "#fff", line, 4.5 * s, 3)
        out += stroked(f"M{fmt(cx - 8 * s)},{fmt(cy - 8 * s)} L{fmt(cx + 14 * s)},{fmt(cy - 13 * s)}",
                       "#fff", line, 4.5 * s, 3)
        for x, y in ((cx - 13 * s, cy + 13 * s), (cx + 9 * s, cy + 8 * s)):
            out += (f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(7 * s)}" ry="{fmt(5.5 * s)}" '
                    f'transform="rotate(-20 {fmt(x)} {fmt(y)})" fill="#fff" stroke="{line}" '
                    f'stroke-width="3"/>')
        if not on:
            out += slash(cx, cy, r, line)
        return out
    return draw


def slash(cx, cy, r, line):
    k = r * 0.62
    return stroked(f"M{fmt(cx - k)},{fmt(cy - k)} L{fmt(cx + k)},{fmt(cy + k)}", "#ff4a3a",
                   "#5a0a0a", r * 0.14, 3.5)


def glyph_plus(cx, cy, r, line):
    return plus_sign(cx, cy, r * 1.1, "#fff", line)


def with_gold(doc):
    """Adds the gold gradient (url(#gold)) to a document's definitions."""
    if "<defs>" in doc:
        return doc.replace("<defs>", "<defs>" + GOLD_DEFS, 1)
    return doc.replace(">\n", f">\n<defs>{GOLD_DEFS}</defs>\n", 1)


# ---------------------------------------------------------------- panels and bars


def panel_window():
    w = h = 160
    defs = (vgrad("wood", [(0, "#d08a4a"), (0.5, "#a8602a"), (1, "#7a3e16")])
            + vgrad("cream", [(0, "#fffaf0"), (1, "#fbe6c0")]))
    body = (
        rrect(2, 10, w - 4, h - 12, 40, 'fill="#1a0c28" opacity="0.3"')
        + rrect(2, 2, w - 4, h - 10, 40, 'fill="#4a240a"')
        + rrect(5, 5, w - 10, h - 16, 37, 'fill="url(#wood)"')
        + rrect(8, 7, w - 16, 10, 5, 'fill="#f2b27a" opacity="0.55"')
        + rrect(18, 18, w - 36, h - 42, 26, 'fill="#6a3412"')
        + rrect(20, 20, w - 40, h - 46, 24, 'fill="url(#cream)"')
        + rrect(20, 20, w - 40, 8, 4, 'fill="#e8c89a" opacity="0.6"')
    )
    for x, y in ((11, 11), (w - 11, 11), (11, h - 19), (w - 11, h - 19)):  # corner rivets
        body += (circle(x, y, 4.5, 'fill="url(#gold)" stroke="#5a2c0e" stroke-width="1.5"')
                 + circle(x - 1.2, y - 1.2, 1.3, 'fill="#fff" opacity="0.8"'))
    return with_gold(svg(w, h, body, defs, (56, 60, 56, 56)))


def panel_inner():
    w = h = 96
    body = (rrect(2, 2, w - 4, h - 4, 22, 'fill="#e2bf86"')
            + rrect(4, 4, w - 8, h - 8, 20, 'fill="#fff4da"')
            + rrect(4, 4, w - 8, 7, 4, 'fill="#e9cf9e" opacity="0.7"'))
    return svg(w, h, body, "", (28, 28, 28, 28))


def panel_dark():
    w = h = 96
    body = (rrect(2, 2, w - 4, h - 4, 26, 'fill="#16204a" opacity="0.72"')
            + rrect(3, 3, w - 6, h - 6, 25, 'fill="none" stroke="#fff" stroke-width="2" '
                    'opacity="0.35"'))
    return svg(w, h, body, "", (32, 32, 32, 32))


def panel_side():
    w, h = 120, 240
    defs = vgrad("wood", [(0, "#c98444"), (1, "#8a4a1c")], 0, 0, 1, 0)
    body = (rrect(2, 8, w - 4, h - 10, 40, 'fill="#1a0c28" opacity="0.3"')
            + rrect(2, 2, w - 4, h - 8, 40, 'fill="#4a240a"')
            + rrect(5, 5, w - 10, h - 14, 37, 'fill="url(#wood)"')
            + rrect(16, 16, w - 32, h - 38, 26, 'fill="#fbe6c0" opacity="0.25"'))
    return svg(w, h, body, defs, (48, 48, 48, 48))


def panel_tip():
    w, h = 120, 80
    body = (rrect(2, 6, w - 4, h - 8, 24, 'fill="#1a0c28" opacity="0.18"')
            + rrect(2, 2, w - 4, h - 8, 24, 'fill="#e2a630"')
            + rrect(5, 5, w - 10, h - 14, 21, 'fill="#fff7c4"'))
    return svg(w, h, body, "", (30, 30, 30, 30))


def ribbon_title():
    w, h = 360, 96
    defs = vgrad("band", [(0, "#ff7a6a"), (0.5, "#e8322a"), (1, "#a8141c")])
    tail_l = "M4,30 L70,30 L70,86 L4,86 L24,58 Z"
    tail_r = f"M{w - 4},30 L{w - 70},30 L{w - 70},86 L{w - 4},86 L{w - 24},58 Z"
    body = (
        outlined(tail_l, "#a8141c", "#5a0808", 4) + outlined(tail_r, "#a8141c", "#5a0808", 4)
        + f'<path d="M50,76 L70,86 L70,70 Z" fill="#5a0808"/>'
        + f'<path d="M{w - 50},76 L{w - 70},86 L{w - 70},70 Z" fill="#5a0808"/>'
        + rrect(46, 8, w - 92, 68, 12, 'fill="#5a0808"')
        + rrect(49, 11, w - 98, 62, 10, 'fill="url(#band)"')
        + rrect(56, 15, w - 112, 12, 6, 'fill="#fff" opacity="0.35"')
        + f'<path d="M56,64 L{w - 56},64" stroke="#ffd2a0" stroke-width="2" '
          'stroke-dasharray="6 6" opacity="0.8"/>'
    )
    return svg(w, h, body, defs, (96, 0, 96, 0))


def header_bar(flip):
    w, h = 640, 150 if not flip else 140
    defs = (vgrad("wood", [(0, "#b8743a"), (1, "#7a3e16")])
            + vgrad("cream", [(0, "#fffaf0"), (1, "#f6dcae")]))
    if not flip:
        body = (rrect(-40, -40, w + 80, h + 30, 46, 'fill="#1a0c28" opacity="0.3"')
                + rrect(-40, -40, w + 80, h + 24, 46, 'fill="#4a240a"')
                + rrect(-37, -37, w + 74, h + 18, 43, 'fill="url(#wood)"')
                + rrect(14, 10, w - 28, h - 40, 28, 'fill="#5a2c0e"')
                + rrect(16, 12, w - 32, h - 44, 26, 'fill="url(#cream)"'))
        return svg(w, h, body, defs, (80, 50, 80, 40))
    body = (rrect(-40, 6, w + 80, h + 40, 46, 'fill="#1a0c28" opacity="0.25"')
            + rrect(-40, 10, w + 80, h + 40, 46, 'fill="#4a240a"')
            + rrect(-37, 13, w + 74, h + 40, 43, 'fill="url(#wood)"')
            + rrect(-37, 15, w + 74, 8, 4, 'fill="#f2b27a" opacity="0.5"'))
    return svg(w, h, body, defs, (80, 40, 80, 50))


NOTICE_COLOURS = {"TargetBar": ("#6a8cff", "#2c3fb8", "#b8c8ff"),
                  "ResortBar": ("#3ad0a0", "#127a5a", "#b8ffe6"),
                  "FailedBar": ("#ff6a5a", "#a8141c", "#ffc8c0")}


def notice_bar(name):
    top, bottom, light = NOTICE_COLOURS[name]
    w, h = 640, 260
    defs = (vgrad("band", [(0, top), (1, bottom)])
            + vgrad("trim", [(0, "#fff3a0"), (1, "#e0a000")]))
    sparkles = "".join(
        f'<path d="{polygon_path(star_points(x, y, r, r * 0.3, 4))}" fill="#fff" opacity="0.8"/>'
        for x, y, r in ((40, 60, 9), (90, 200, 6), (600, 70, 7), (560, 195, 10)))
    body = (rrect(0, 40, w, 190, 30, 'fill="#1a0c28" opacity="0.35"')
            + rrect(0, 30, w, 190, 30, 'fill="url(#trim)"')
            + rrect(0, 38, w, 174, 24, 'fill="url(#band)"')
            + rrect(0, 42, w, 40, 20, f'fill="{light}" opacity="0.35"')
            + sparkles)
    return svg(w, h, body, defs, (140, 70, 140, 70))


def bar_back(w):
    h = 30
    body = (rrect(1, 1, w - 2, h - 2, 14, 'fill="#3a1c0c"')
            + rrect(3, 3, w - 6, h - 6, 12, 'fill="#24143a"')
            + rrect(5, 5, w - 10, 6, 3, 'fill="#000" opacity="0.35"'))
    return svg(w, h, body, "", (15, 15, 15, 15))


def bar_fill(w, top, mid, bottom):
    h = 22
    defs = vgrad("f", [(0, top), (0.5, mid), (1, bottom)])
    body = (rrect(0, 0, w, h, 11, 'fill="url(#f)"')
            + rrect(6, 3, w - 12, 6, 3, 'fill="#fff" opacity="0.55"'))
    return svg(w, h, body, defs)


def price_tag():
    w, h = 120, 48
    body = (rrect(2, 5, w - 4, h - 6, 20, 'fill="#1a0c28" opacity="0.2"')
            + rrect(2, 2, w - 4, h - 6, 20, 'fill="#b87a3a"')
            + rrect(4, 4, w - 8, h - 10, 18, 'fill="#fff4da"')
            + coin_body(21, 21, 15))
    return with_gold(svg(w, h, body, "", (40, 24, 24, 24)))


def checkbox(on):
    body = (rrect(3, 5, 42, 41, 10, 'fill="#1a0c28" opacity="0.25"')
            + rrect(3, 3, 42, 40, 10, 'fill="#8a5420"')
            + rrect(6, 6, 36, 34, 8, 'fill="#fff8e8"'))
    if on:
        body += stroked("M12,23 L21,32 L38,10", "#4fd43a", "#135a10", 6, 3.5)
    return svg(48, 48, body)


def item_large():
    defs = (vgrad("slot", [(0, "#e8f6ff"), (1, "#9ed2f4")])
            + rgrad("hole", [(0, "#ffffff"), (1, "#cfe9fb")], 0.5, 0.4, 0.6))
    body = (rrect(6, 10, 116, 114, 30, 'fill="#1a0c28" opacity="0.25"')
            + rrect(6, 6, 116, 114, 30, 'fill="#3a78b0"')
            + rrect(9, 9, 110, 108, 27, 'fill="url(#slot)"')
            + rrect(18, 18, 92, 90, 22, 'fill="url(#hole)"')
            + rrect(18, 18, 92, 90, 22, 'fill="none" stroke="#6aaad8" stroke-width="2"'))
    return svg(128, 128, body, defs)


def item_slot():
    defs = vgrad("slot", [(0, "#fffaf0"), (1, "#f0cf98")])
    body = (rrect(6, 10, 100, 98, 28, 'fill="#1a0c28" opacity="0.3"')
            + rrect(6, 6, 100, 98, 28, 'fill="#6a3412"')
            + rrect(9, 9, 94, 92, 25, 'fill="url(#slot)"')
            + rrect(16, 13, 80, 16, 8, 'fill="#fff" opacity="0.6"'))
    return svg(112, 112, body, defs)


def cool_down():
    body = (rrect(6, 6, 100, 98, 28, 'fill="#30343c" opacity="0.62"')
            + hourglass(56, 55, 26))
    return svg(112, 112, body)


def hourglass(cx, cy, s):
    k = s / 26
    glass = (f"M{fmt(cx - 14 * k)},{fmt(cy - 22 * k)} L{fmt(cx + 14 * k)},{fmt(cy - 22 * k)} "
             f"C{fmt(cx + 14 * k)},{fmt(cy - 8 * k)} {fmt(cx + 3 * k)},{fmt(cy - 4 * k)} "
             f"{fmt(cx + 3 * k)},{fmt(cy)} C{fmt(cx + 3 * k)},{fmt(cy + 4 * k)} "
             f"{fmt(cx + 14 * k)},{fmt(cy + 8 * k)} {fmt(cx + 14 * k)},{fmt(cy + 22 * k)} "
             f"L{fmt(cx - 14 * k)},{fmt(cy + 22 * k)} C{fmt(cx - 14 * k)},{fmt(cy + 8 * k)} "
             f"{fmt(cx - 3 * k)},{fmt(cy + 4 * k)} {fmt(cx - 3 * k)},{fmt(cy)} "
             f"C{fmt(cx - 3 * k)},{fmt(cy - 4 * k)} {fmt(cx - 14 * k)},{fmt(cy - 8 * k)} "
             f"{fmt(cx - 14 * k)},{fmt(cy - 22 * k)} Z")
    sand = (f"M{fmt(cx - 9 * k)},{fmt(cy + 19 * k)} L{fmt(cx + 9 * k)},{fmt(cy + 19 * k)} "
            f"Q{fmt(cx)},{fmt(cy + 8 * k)} {fmt(cx - 9 * k)},{fmt(cy + 19 * k)} Z")
    return (outlined(glass, "#eaf4ff", "#1a1a2a", 4) + f'<path d="{sand}" fill="#ffc840"/>'
            + stroked(f"M{fmt(cx - 17 * k)},{fmt(cy - 23 * k)} L{fmt(cx + 17 * k)},{fmt(cy - 23 * k)} "
                      f"M{fmt(cx - 17 * k)},{fmt(cy + 23 * k)} L{fmt(cx + 17 * k)},{fmt(cy + 23 * k)}",
                      "#c8874a", "#1a1a2a", 4 * k, 3))


def padlock():
    body = (stroked("M14,26 L14,18 C14,6 34,6 34,18 L34,26", "#c8ccd6", "#2a2a3a", 5, 3.5)
            + rrect(6, 24, 36, 28, 7, 'fill="url(#gold)" stroke="#7a4a00" stroke-width="3"')
            + circle(24, 36, 4, 'fill="#7a4a00"')
            + rrect(22.5, 37, 3, 8, 1.5, 'fill="#7a4a00"'))
    return with_gold(svg(48, 56, body))


# ---------------------------------------------------------------- stars, hearts, coins

STAR_LOOKS = {
    # fill stops, outline, highlight opacity
    "gold": ([(0, "#fff6b0"), (0.45, "#ffcc22"), (1, "#f08c00")], "#8a4800", 0.8),
    "dark": ([(0, "#5a4a78"), (1, "#2e2444")], "#1a1228", 0.15),
    "grey": ([(0, "#f0f0f4"), (0.5, "#b4b8c2"), (1, "#7c808c")], "#4a4c56", 0.6),
    "dull": ([(0, "#9a8a7a"), (1, "#6a5a4a")], "#3a2a1a", 0.25),
}


def star_sprite(w, h, look, glow=False):
    stops, line, shine = STAR_LOOKS[look]
    cx, cy = w / 2, h / 2 + h * 0.03
    outer = min(w, h) * 0.47
    d = star_path(cx, cy, outer, 0.5)
    defs = vgrad("s", stops)
    body = ""
    if glow:
        defs += rgrad("g", [(0, "#fff8b0", 0.9), (1, "#ffd040", 0)])
        body += circle(cx, cy, min(w, h) / 2, 'fill="url(#g)"')
        d = star_path(cx, cy, outer * 0.86, 0.5)
    body += shadow(d, max(1.5, h * 0.03), 0.3)
    body += f'<path d="{d}" fill="url(#s)" stroke="{line}" stroke-width="{fmt(max(2, w * 0.04))}" stroke-linejoin="round"/>'
    if look == "dark":
        body += f'<path d="{star_path(cx, cy + 2, outer * 0.78, 0.5)}" fill="#1a1228" opacity="0.35"/>'
    inner = star_path(cx, cy - outer * 0.06, outer * 0.55, 0.5)
    body += f'<path d="{inner}" fill="#fff" opacity="{shine * 0.35}"/>'
    body += (f'<ellipse cx="{fmt(cx - outer * 0.28)}" cy="{fmt(cy - outer * 0.3)}" '
             f'rx="{fmt(outer * 0.16)}" ry="{fmt(outer * 0.09)}" '
             f'transform="rotate(-35 {fmt(cx - outer * 0.28)} {fmt(cy - outer * 0.3)})" '
             f'fill="#fff" opacity="{shine}"/>')
    return svg(w, h, body, defs)


HEART_DEFS = (vgrad("heart", [(0, "#ff8a96"), (0.45, "#f0283e"), (1, "#a40820")])
              + vgrad("heartGrey", [(0, "#e4e4ea"), (1, "#8a8c96")]))


def heart_body(cx, cy, size, fill="url(#heart)", line="#5e0414"):
    d = heart_path(cx, cy, size)
    return (shadow(d, size * 0.05, 0.3)
            + f'<path d="{d}" fill="{fill}" stroke="{line}" stroke-width="{fmt(max(2, size * 0.045))}" stroke-linejoin="round"/>'
            + f'<ellipse cx="{fmt(cx - size * 0.22)}" cy="{fmt(cy - size * 0.2)}" rx="{fmt(size * 0.12)}" '
              f'ry="{fmt(size * 0.07)}" transform="rotate(-35 {fmt(cx - size * 0.22)} {fmt(cy - size * 0.2)})" '
              f'fill="#fff" opacity="0.85"/>')


def heart_count(n):
    body = heart_body(36, 33, 66) + digits(str(n), 36, 33, 26, "#fff", "#5e0414", 5.5, 3.5)
    return svg(72, 66, body, HEART_DEFS)


def heart_icon():
    return svg(48, 44, heart_body(24, 22, 44), HEART_DEFS)


def big_heart(filled):
    if filled:
        return svg(160, 146, heart_body(80, 73, 150), HEART_DEFS)
    return svg(160, 146, heart_body(80, 73, 150, "url(#heartGrey)", "#40424c"), HEART_DEFS)


def coin_body(cx, cy, r):
    hexagon = rounded_polygon(regular_points(cx, cy, r * 0.5, 6, -90), r * 0.08)
    return (circle(cx, cy + r * 0.1, r, 'fill="#1a0c28" opacity="0.28"')
            + circle(cx, cy, r, f'fill="#b86a00"')
            + circle(cx, cy, r * 0.9, 'fill="url(#gold)"')
            + circle(cx, cy, r * 0.7, f'fill="none" stroke="#d08a00" stroke-width="{fmt(r * 0.08)}"')
            + f'<path d="{hexagon}" fill="#fff3a0" stroke="#c07800" stroke-width="{fmt(r * 0.07)}"/>'
            + f'<ellipse cx="{fmt(cx - r * 0.4)}" cy="{fmt(cy - r * 0.45)}" rx="{fmt(r * 0.22)}" '
              f'ry="{fmt(r * 0.12)}" transform="rotate(-35 {fmt(cx - r * 0.4)} {fmt(cy - r * 0.45)})" '
              f'fill="#fff" opacity="0.9"/>')


def coin(size):
    return with_gold(svg(size, size, coin_body(size / 2, size / 2 - size * 0.03, size * 0.45)))


def coin_edge(cx, cy, rx, ry):
    """One coin lying flat in a stack."""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy + ry * 0.5)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="#b86a00"/>'
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="url(#gold)" '
            f'stroke="#a05a00" stroke-width="1.4"/>')


def coin_pack(n):
    w, h = 140, 110
    stacks = [[3], [4, 2], [5, 4, 3], [6, 5, 4, 2], [7, 6, 5, 4, 3], [8, 7, 6, 5, 4, 3]][n - 1]
    body = '<ellipse cx="70" cy="98" rx="62" ry="9" fill="#1a0c28" opacity="0.25"/>'
    if n >= 5:  # a sack behind the bigger packs
        sack = "M40,96 C20,92 22,58 48,48 L44,36 L96,36 L92,48 C118,58 120,92 100,96 Z"
        body += outlined(sack, "#c8935a", "#5a3210", 4)
        body += stroked("M46,46 L94,46", "#8a5a2a", "#5a3210", 4, 2)
    count = len(stacks)
    spacing = min(26, 110 / count)
    order = sorted(range(count), key=lambda i: -abs(i - (count - 1) / 2))
    for i in order:
        x = 70 + (i - (count - 1) / 2) * spacing
        base = 94 - (4 if abs(i - (count - 1) / 2) < 1 else 0)
        for k in range(stacks[i]):
            body += coin_edge(x, base - k * 6.5, 15, 6)
    top_x = 70
    top_y = 94 - max(stacks) * 6.5 - 12
    body += coin_body(top_x, top_y, 16)
    if n == 6:
        body += f'<path d="{polygon_path(star_points(112, 26, 10, 3, 4))}" fill="#fff"/>'
        body += f'<path d="{polygon_path(star_points(26, 40, 7, 2, 4))}" fill="#fff"/>'
    return with_gold(svg(w, h, body))


# ---------------------------------------------------------------- icons


def clock(cx, cy, r, line="#0c3670", hands=True):
    out = (circle(cx, cy + r * 0.08, r, 'fill="#1a0c28" opacity="0.25"')
           + circle(cx, cy, r, f'fill="#2f9cf0" stroke="{line}" stroke-width="{fmt(max(2, r * 0.1))}"')
           + circle(cx, cy, r * 0.74, 'fill="#fff"'))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = r * (0.58 if k % 3 == 0 else 0.64)
        out += (f'<path d="M{fmt(cx + r0 * math.sin(a))},{fmt(cy - r0 * math.cos(a))} '
                f'L{fmt(cx + r * 0.7 * math.sin(a))},{fmt(cy - r * 0.7 * math.cos(a))}" '
                f'stroke="#40507a" stroke-width="{fmt(max(1, r * 0.06))}" stroke-linecap="round"/>')
    if hands:
        out += (f'<path d="M{fmt(cx)},{fmt(cy - r * 0.5)} L{fmt(cx)},{fmt(cy)} L{fmt(cx + r * 0.36)},{fmt(cy + r * 0.12)}" '
                f'fill="none" stroke="#1a2040" stroke-width="{fmt(max(2, r * 0.12))}" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
                + circle(cx, cy, r * 0.09, 'fill="#f0443c"'))
    return out


def swap_arrows(cx, cy, r, fill="#4fd43a", line="#135a10"):
    k = r / 20
    top = (f"M{fmt(cx - 14 * k)},{fmt(cy - 2 * k)} C{fmt(cx - 14 * k)},{fmt(cy - 14 * k)} "
           f"{fmt(cx + 6 * k)},{fmt(cy - 16 * k)} {fmt(cx + 10 * k)},{fmt(cy - 8 * k)}")
    bottom = (f"M{fmt(cx + 14 * k)},{fmt(cy + 2 * k)} C{fmt(cx + 14 * k)},{fmt(cy + 14 * k)} "
              f"{fmt(cx - 6 * k)},{fmt(cy + 16 * k)} {fmt(cx - 10 * k)},{fmt(cy + 8 * k)}")
    heads = (f"M{fmt(cx + 3 * k)},{fmt(cy - 8 * k)} L{fmt(cx + 12 * k)},{fmt(cy - 5 * k)} "
             f"L{fmt(cx + 15 * k)},{fmt(cy - 15 * k)} "
             f"M{fmt(cx - 3 * k)},{fmt(cy + 8 * k)} L{fmt(cx - 12 * k)},{fmt(cy + 5 * k)} "
             f"L{fmt(cx - 15 * k)},{fmt(cy + 15 * k)}")
    return (stroked(top, fill, line, 5 * k, 3) + stroked(bottom, fill, line, 5 * k, 3)
            + stroked(heads, fill, line, 5 * k, 3))


def bullseye(cx, cy, r):
    out = circle(cx, cy + r * 0.08, r, 'fill="#1a0c28" opacity="0.25"')
    for i, colour in enumerate(("#e8322a", "#fff", "#e8322a", "#fff", "#e8322a")):
        rr = r * (1 - i * 0.19)
        stroke = ' stroke="#6a0c0c" stroke-width="2"' if i == 0 else ""
        out += circle(cx, cy, rr, f'fill="{colour}"{stroke}')
    return out


def medal(cx, cy, r):
    ribbon = (f"M{fmt(cx - r * 0.6)},{fmt(cy - r * 1.0)} L{fmt(cx - r * 0.1)},{fmt(cy - r * 0.2)} "
              f"L{fmt(cx + r * 0.1)},{fmt(cy - r * 0.2)} L{fmt(cx + r * 0.6)},{fmt(cy - r * 1.0)}")
    return (stroked(ribbon, "#2f9cf0", "#0c3670", r * 0.3, 3)
            + circle(cx, cy + r * 0.2, r * 0.72, 'fill="url(#gold)" stroke="#8a4800" stroke-width="2.5"')
            + f'<path d="{star_path(cx, cy + r * 0.22, r * 0.45)}" fill="#fff8c8" stroke="#c07800" stroke-width="1.5"/>')


def jelly_icon(double):
    w, h = 56, 48
    defs = vgrad("j", [(0, "#ffc8ee"), (1, "#ff5ac0")])
    defs += vgrad("j2", [(0, "#ff8ad8"), (1, "#c0208a")])
    hexagon = rounded_polygon(flat_hex_points(28, 26, 24), 6)
    body = ""
    if double:
        back = rounded_polygon(flat_hex_points(28, 21, 22), 6)
        body += f'<path d="{back}" fill="url(#j2)" stroke="#7a0c58" stroke-width="2.5"/>'
        hexagon = rounded_polygon(flat_hex_points(28, 29, 19), 5)
    body += (shadow(hexagon, 2, 0.25)
             + f'<path d="{hexagon}" fill="url(#j)" stroke="#9a1a70" stroke-width="2.5" opacity="0.95"/>'
             + '<ellipse cx="20" cy="19" rx="7" ry="3.5" fill="#fff" opacity="0.8"/>')
    if double:
        body += digits("2", 42, 36, 14, "#fff", "#7a0c58", 5, 3)
    return svg(w, h, body, defs)


def tick_or_cross(tick):
    if tick:
        return svg(40, 40, stroked("M7,21 L16,30 L33,9", "#4fd43a", "#135a10", 7, 4))
    return svg(40, 40, stroked("M9,9 L31,31 M31,9 L9,31", "#ff4a3a", "#6a0c0c", 7, 4))


def hammer_target():
    body = (circle(48, 48, 38, 'fill="none" stroke="#3a0808" stroke-width="11"')
            + circle(48, 48, 38, 'fill="none" stroke="#ff4a3a" stroke-width="6"')
            + circle(48, 48, 30, 'fill="none" stroke="#fff" stroke-width="2" opacity="0.8"'))
    for a in (0, 90, 180, 270):
        rad = math.radians(a)
        x0, y0 = 48 + 30 * math.cos(rad), 48 + 30 * math.sin(rad)
        x1, y1 = 48 + 46 * math.cos(rad), 48 + 46 * math.sin(rad)
        body += stroked(f"M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}", "#ff4a3a", "#3a0808", 5, 3)
    return svg(96, 96, body)


def loading_hex():
    body = ""
    for k in range(6):
        a = math.radians(-90 + k * 60)
        x, y = 60 + 40 * math.cos(a), 60 + 40 * math.sin(a)
        d = rounded_polygon(flat_hex_points(x, y, 14), 3)
        body += (f'<path d="{d}" fill="#ffc828" stroke="#8a4800" stroke-width="2.5" '
                 f'opacity="{fmt(1 - k * 0.13)}"/>')
    return svg(120, 120, body)


def blooming_burst():
    defs = rgrad("fade", [(0, "#fff8c0", 0.95), (0.5, "#ffd040", 0.55), (1, "#ff9a20", 0)])
    rays = []
    for k in range(16):
        a0 = math.radians(k * 22.5 - 5)
        a1 = math.radians(k * 22.5 + 5)
        rays.append(f"M200,200 L{fmt(200 + 200 * math.cos(a0))},{fmt(200 + 200 * math.sin(a0))} "
                    f"L{fmt(200 + 200 * math.cos(a1))},{fmt(200 + 200 * math.sin(a1))} Z")
    body = (f'<path d="{" ".join(rays)}" fill="url(#fade)"/>'
            + circle(200, 200, 110, 'fill="url(#fade)"'))
    return svg(400, 400, body, defs)


def trophy_icon():
    return with_gold(svg(56, 56, cup(28, 28, 48)))


# ---------------------------------------------------------------- boosters

BADGE_COLOURS = {"pre": ("#7be05a", "#2c9a22", "#135a10"),
                 "in": ("#6cc4ff", "#1f72c8", "#0c3670"),
                 "after": ("#ffc060", "#e0700a", "#7e3300"),
                 "hearts": ("#ff9aa4", "#e02a40", "#6a0c18")}


def badge(kind, content, sticker=None):
    light, base, line = BADGE_COLOURS[kind]
    defs = rgrad("badge", [(0, light), (0.6, base), (1, line)], 0.4, 0.3, 0.8) + GOLD_DEFS + HEART_DEFS
    body = (circle(48, 51, 44, 'fill="#1a0c28" opacity="0.3"')
            + circle(48, 47, 44, f'fill="{line}"')
            + circle(48, 47, 40, 'fill="url(#badge)"')
            + f'<ellipse cx="48" cy="26" rx="28" ry="13" fill="#fff" opacity="0.3"/>'
            + content)
    if sticker:
        body += (circle(74, 72, 16, 'fill="#fff" stroke="#135a10" stroke-width="3"')
                 + plus_sign(74, 72, 17, "#4fd43a", "#135a10"))
    return svg(96, 96, body, defs)


def rainbow_ball(cx, cy, r):
    out = circle(cx, cy, r, 'fill="#3a1a5a"')
    colours = ("#f0344b", "#ff8a1c", "#ffd21f", "#33c14a", "#2f7ef2", "#a64be3")
    for i, c in enumerate(colours):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians(i * 60 - 30)
        rr = r * 0.9
        out += (f'<path d="M{fmt(cx)},{fmt(cy)} L{fmt(cx + rr * math.cos(a0))},{fmt(cy + rr * math.sin(a0))} '
                f'A{fmt(rr)},{fmt(rr)} 0 0,1 {fmt(cx + rr * math.cos(a1))},{fmt(cy + rr * math.sin(a1))} Z" fill="{c}"/>')
    out += circle(cx, cy, r * 0.35, 'fill="#fff"')
    out += (f'<ellipse cx="{fmt(cx - r * 0.35)}" cy="{fmt(cy - r * 0.45)}" rx="{fmt(r * 0.25)}" '
            f'ry="{fmt(r * 0.13)}" fill="#fff" opacity="0.8"/>')
    return out


def hammer(cx, cy, s):
    k = s / 40
    handle = (f"M{fmt(cx - 16 * k)},{fmt(cy + 18 * k)} L{fmt(cx + 4 * k)},{fmt(cy - 2 * k)}")
    head = rounded_polygon([(cx - 4 * k, cy - 22 * k), (cx + 8 * k, cy - 34 * k),
                            (cx + 26 * k, cy - 16 * k), (cx + 14 * k, cy - 4 * k)], 3 * k)
    return (stroked(handle, "#c8874a", "#3a1a06", 7 * k, 3.5)
            + outlined(head, "#b8bcc8", "#2a2a3a", 4)
            + f'<path d="M{fmt(cx + 2 * k)},{fmt(cy - 26 * k)} L{fmt(cx + 10 * k)},{fmt(cy - 31 * k)}" '
              f'stroke="#fff" stroke-width="{fmt(3 * k)}" stroke-linecap="round" opacity="0.8"/>')


def chocolate_block(cx, cy, s):
    h = s / 2
    out = rrect(cx - h, cy - h, s, s, s * 0.12, 'fill="#6a3414" stroke="#2e1406" stroke-width="3"')
    q = s / 2
    for i in range(2):
        for j in range(2):
            out += rrect(cx - h + 4 + i * q, cy - h + 4 + j * q, q - 8, q - 8, 3,
                         'fill="#8a4a20" stroke="#4a220a" stroke-width="1.5"')
    return out


def no_entry(cx, cy, r):
    return (circle(cx, cy, r, 'fill="none" stroke="#5a0a0a" stroke-width="10"')
            + circle(cx, cy, r, 'fill="none" stroke="#ff4a3a" stroke-width="6"')
            + stroked(f"M{fmt(cx - r * 0.7)},{fmt(cy + r * 0.7)} L{fmt(cx + r * 0.7)},{fmt(cy - r * 0.7)}",
                      "#ff4a3a", "#5a0a0a", 6, 4))


def pause_bars(cx, cy, s):
    return (rrect(cx - s * 0.45, cy - s * 0.5, s * 0.32, s, 3, 'fill="#fff" stroke="#1a2040" stroke-width="3"')
            + rrect(cx + s * 0.13, cy - s * 0.5, s * 0.32, s, 3, 'fill="#fff" stroke="#1a2040" stroke-width="3"'))


def booster(name):
    if name in ("ItemPreGame_PlusStep", "ItemAfterGame_PlusStep"):
        kind = "pre" if "PreGame" in name else "after"
        return badge(kind, swap_arrows(46, 46, 28, "#fff", "#1a3a10"), sticker=True)
    if name in ("ItemPreGame_PlusTime", "ItemAfterGame_PlusTime"):
        kind = "pre" if "PreGame" in name else "after"
        return badge(kind, clock(46, 46, 26), sticker=True)
    if name == "ItemPreGame_AddEatColor":
        return badge("pre", rainbow_ball(48, 47, 27))
    if name == "ItemPreGame_ExtraScore":
        return badge("pre", f'<path d="{star_path(46, 48, 30)}" fill="url(#gold)" stroke="#8a4800" '
                     'stroke-width="3" stroke-linejoin="round"/>', sticker=True)
    if name == "ItemInGame_Resort":
        return badge("in", swap_arrows(48, 47, 30, "#ffd23a", "#5a3a00"))
    if name == "ItemInGame_Hammer":
        return badge("in", hammer(44, 56, 44))
    if name in ("ItemInGame_ChocoStoper", "item_notAdd"):
        return badge("in", chocolate_block(48, 47, 40) + no_entry(48, 47, 30))
    if name in ("ItemInGame_TimeStoper", "item_timeStop"):
        return badge("in", clock(44, 45, 27, hands=False) + pause_bars(46, 46, 26))
    if name == "Item_Hearts":
        return badge("hearts", heart_body(46, 48, 54), sticker=True)
    raise ValueError(name)


# ---------------------------------------------------------------- stage map

MAP_W, MAP_H = 640, 2046
MAP_STAGE_SPOTS = 50


def path_point(t):
    """The path from the bottom (t = 0) to the top (t = 1) of the map picture, y down."""
    y = 1975 - t * 1890
    x = 320 + 220 * math.sin(t * math.tau * 4.5 + 0.35) * (0.8 + 0.2 * math.cos(t * 9))
    return x, y


def path_samples(count=700):
    return [path_point(i / (count - 1)) for i in range(count)]


def stage_spots():
    """MAP_STAGE_SPOTS points at equal distances along the path, in picture units (y down)."""
    pts = path_samples()
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))
    total = lengths[-1]
    spots = []
    j = 0
    for i in range(MAP_STAGE_SPOTS):
        target = total * (0.012 + 0.976 * i / (MAP_STAGE_SPOTS - 1))
        while lengths[j + 1] < target:
            j += 1
        f = (target - lengths[j]) / (lengths[j + 1] - lengths[j])
        spots.append((pts[j][0] + (pts[j + 1][0] - pts[j][0]) * f,
                      pts[j][1] + (pts[j + 1][1] - pts[j][1]) * f))
    return spots


def distance_to_path(x, y, pts):
    return min(math.hypot(x - px, y - py) for px, py in pts[::4])


RIVER_Y = 1180
LAKE = (110, 1890)  # the lake by the first stages, clear of the path


def river_path(offset):
    pts = []
    for i in range(0, 33):
        x = -20 + i * 21
        pts.append((x, RIVER_Y + offset + 22 * math.sin(i * 0.55)))
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)


def in_lake(x, y, margin=1.0):
    """Whether (x, y) is on one of the two lakes, their banks widened by the margin."""
    return (math.hypot((x - LAKE[0]) / (140 * margin), (y - LAKE[1]) / (70 * margin)) < 1
            or math.hypot((x - 90) / (80 * margin), (y - 560) / (40 * margin)) < 1)


def tree(x, y, s, rng):
    shade = rng.choice(("#3a9a3a", "#2e8a36", "#4aaa3a"))
    return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y + 14 * s)}" rx="{fmt(16 * s)}" ry="{fmt(5 * s)}" fill="#1a4a10" opacity="0.3"/>'
            + rrect(x - 3 * s, y, 6 * s, 14 * s, 2 * s, 'fill="#7a4a20"')
            + circle(x, y - 8 * s, 17 * s, f'fill="#1f6a22"')
            + circle(x, y - 10 * s, 15 * s, f'fill="{shade}"')
            + circle(x - 5 * s, y - 15 * s, 6 * s, 'fill="#8ee06a" opacity="0.6"'))


def map_body():
    rng = __import__("random").Random(12)
    pts = path_samples()
    defs = (vgrad("grass", [(0, "#a8e070"), (0.5, "#86d05a"), (1, "#9ad866")])
            + vgrad("water", [(0, "#6ad0ff"), (1, "#2a8ae0")])
            + vgrad("snow", [(0, "#ffffff"), (1, "#dfe8f4")])
            + vgrad("rock", [(0, "#a49a9a"), (1, "#6a5a5a")])
            + vgrad("sky", [(0, "#6ac4ff"), (1, "#d8f2ff")]))
    parts = [f'<rect width="{MAP_W}" height="{MAP_H}" fill="url(#grass)"/>',
             f'<rect width="{MAP_W}" height="320" fill="url(#sky)"/>']
    # Meadow patches.
    for _ in range(40):
        x, y = rng.uniform(0, MAP_W), rng.uniform(250, MAP_H)
        parts.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rng.uniform(40, 110))}" '
                     f'ry="{fmt(rng.uniform(16, 40))}" fill="#6ec048" opacity="0.35"/>')
    # Mountains along the top.
    for i, (x, h) in enumerate(((40, 230), (170, 290), (320, 250), (470, 300), (610, 240))):
        base = 330
        peak = base - h
        parts.append(f'<path d="M{x - 150},{base} L{x},{peak} L{x + 150},{base} Z" fill="url(#rock)" '
                     'stroke="#4a3a3a" stroke-width="3" stroke-linejoin="round"/>')
        parts.append(f'<path d="M{x - 46},{fmt(peak + h * 0.3)} L{x},{peak} L{x + 46},{fmt(peak + h * 0.3)} '
                     f'L{x + 20},{fmt(peak + h * 0.24)} L{x},{fmt(peak + h * 0.33)} L{x - 22},{fmt(peak + h * 0.25)} Z" '
                     'fill="url(#snow)"/>')
    parts.append(f'<rect y="300" width="{MAP_W}" height="60" fill="#86d05a"/>')
    parts.append(f'<path d="M0,300 Q160,270 320,300 T640,300 L640,360 L0,360 Z" fill="#86d05a"/>')
    # Rolling hills at the sides.
    for x, y, rx, ry in ((-40, 620, 220, 120), (690, 840, 240, 130), (-60, 1500, 230, 140),
                         (700, 1660, 220, 120), (660, 420, 200, 90), (-30, 960, 170, 90)):
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#5cb040"/>')
        parts.append(f'<ellipse cx="{x}" cy="{y - ry * 0.25}" rx="{fmt(rx * 0.8)}" ry="{fmt(ry * 0.6)}" '
                     'fill="#74c450" opacity="0.8"/>')
    # The river across the middle and a lake near the start.
    parts.append(f'<path d="{river_path(0)}" fill="none" stroke="#2e7ab8" stroke-width="84"/>')
    parts.append(f'<path d="{river_path(0)}" fill="none" stroke="url(#water)" stroke-width="74"/>')
    parts.append(f'<path d="{river_path(-12)}" fill="none" stroke="#bff0ff" stroke-width="4" '
                 'stroke-dasharray="26 40" opacity="0.8"/>')
    parts.append(f'<ellipse cx="{LAKE[0]}" cy="{LAKE[1]}" rx="140" ry="70" fill="#2e7ab8"/>'
                 f'<ellipse cx="{LAKE[0]}" cy="{LAKE[1] - 4}" rx="130" ry="62" fill="url(#water)"/>'
                 f'<ellipse cx="{LAKE[0] - 30}" cy="{LAKE[1] - 20}" rx="50" ry="10" fill="#fff" '
                 'opacity="0.35"/>')
    parts.append('<ellipse cx="90" cy="560" rx="80" ry="40" fill="#2e7ab8"/>'
                 '<ellipse cx="90" cy="557" rx="72" ry="34" fill="url(#water)"/>')
    # The path: a dark edge, sand, and a dashed middle line.
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
    parts.append(f'<path d="{d}" fill="none" stroke="#1a4a10" stroke-width="62" opacity="0.18" '
                 'transform="translate(0,6)" stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="none" stroke="#a8703a" stroke-width="56" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="none" stroke="#f6dca4" stroke-width="46" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="none" stroke="#fff4d0" stroke-width="5" '
                 'stroke-dasharray="14 18" stroke-linecap="round"/>')
    # A bridge where the path crosses the river.
    crossings = [p for p in pts if abs(p[1] - RIVER_Y) < 44]
    if crossings:
        (x0, y0), (x1, y1) = crossings[0], crossings[-1]
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        planks = "".join(rrect(-56 + i * 14, -30, 11, 60, 2, 'fill="#c08a4a" stroke="#5a3210" stroke-width="2"')
                         for i in range(8))
        parts.append(f'<g transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)})">'
                     + rrect(-62, -36, 124, 72, 8, 'fill="#5a3210" opacity="0.4"') + planks
                     + '<path d="M-62,-33 L62,-33 M-62,33 L62,33" stroke="#7a4a20" stroke-width="6" '
                       'stroke-linecap="round"/></g>')
    # Trees, flowers and rocks away from the path and the water.
    placed = 0
    attempts = 0
    while placed < 110 and attempts < 4000:
        attempts += 1
        x, y = rng.uniform(10, MAP_W - 10), rng.uniform(340, MAP_H - 20)
        if distance_to_path(x, y, pts) < 64 or abs(y - RIVER_Y) < 70:
            continue
        if in_lake(x, y, 1.3):
            continue
        parts.append(tree(x, y, rng.uniform(0.8, 1.3), rng))
        placed += 1
    for _ in range(260):
        x, y = rng.uniform(0, MAP_W), rng.uniform(340, MAP_H)
        if distance_to_path(x, y, pts) < 36 or abs(y - RIVER_Y) < 50 or in_lake(x, y):
            continue
        colour = rng.choice(("#fff", "#ffe04a", "#ff8ac8", "#ffffff"))
        parts.append(circle(x, y, rng.uniform(2, 3.6), f'fill="{colour}"'))
    return defs, "".join(parts)


def map_tile(index):
    defs, body = map_body()
    h = MAP_H // 3
    return svg(MAP_W, h, body, defs, view=f"0 {index * h} {MAP_W} {h}")


def map_blur(level):
    defs, body = map_body()
    spread = (10, 20, 34)[level]
    defs += (f'<filter id="blur" x="0" y="0" width="1" height="1">'
             f'<feGaussianBlur stdDeviation="{spread}"/></filter>')
    body = (f'<rect width="{MAP_W}" height="{MAP_H}" fill="#8ed466"/>'
            f'<g filter="url(#blur)">{body}</g>')
    return svg(160, 512, body, defs, view=f"0 0 {MAP_W} {MAP_H}")


def cloud(w, h, seed):
    rng = __import__("random").Random(seed)
    puffs = []
    n = 5
    for i in range(n):
        x = w * (0.18 + 0.64 * i / (n - 1)) + rng.uniform(-6, 6)
        r = h * rng.uniform(0.26, 0.36) * (1.25 if 0 < i < n - 1 else 0.9)
        y = h * 0.58 - r * 0.45 + rng.uniform(-4, 4)
        puffs.append((x, y, r))
    shade = "".join(circle(x, y + 8, r, "") for x, y, r in puffs)
    light = "".join(circle(x, y, r, "") for x, y, r in puffs)
    defs = vgrad("c", [(0, "#ffffff"), (1, "#e6eef8")])
    body = (f'<g fill="#9ab0cc" opacity="0.5">{shade}</g>'
            f'<g fill="url(#c)">{light}</g>'
            + rrect(w * 0.14, h * 0.5, w * 0.72, h * 0.3, h * 0.15, 'fill="url(#c)"'))
    return svg(w, h, body, defs)


def map_head():
    """The marker: a purple hexagon tovo with a face in a white pin."""
    pin = (f"M48,108 C40,96 8,74 8,46 C8,22 26,6 48,6 C70,6 88,22 88,46 C88,74 56,96 48,108 Z")
    hexagon = rounded_polygon(regular_points(48, 45, 30, 6, -90), 6)
    defs = (vgrad("pin", [(0, "#ffffff"), (1, "#dfe4f0")])
            + rgrad("tovo", [(0, "#edc4ff"), (0.45, "#a64be3"), (1, "#4f1580")], 0.38, 0.3, 0.8))
    body = (f'<ellipse cx="48" cy="108" rx="18" ry="4" fill="#1a0c28" opacity="0.3"/>'
            + shadow(pin, 3, 0.3)
            + f'<path d="{pin}" fill="url(#pin)" stroke="#3a2a5a" stroke-width="3"/>'
            + f'<path d="{hexagon}" fill="url(#tovo)" stroke="#4f1580" stroke-width="2.5"/>'
            + '<ellipse cx="39" cy="42" rx="5" ry="7" fill="#fff"/><ellipse cx="57" cy="42" rx="5" ry="7" fill="#fff"/>'
            + '<circle cx="40" cy="44" r="3" fill="#1a0c28"/><circle cx="58" cy="44" r="3" fill="#1a0c28"/>'
            + '<path d="M39,55 Q48,63 57,55" fill="none" stroke="#1a0c28" stroke-width="3" stroke-linecap="round"/>'
            + '<ellipse cx="36" cy="27" rx="6" ry="3" transform="rotate(-30 36 27)" fill="#fff" opacity="0.8"/>')
    return svg(96, 112, body, defs)


# Stage type -> (light, base, dark) of its map button, and its glyph.
TYPE_LOOKS = {0: ("#9ad8ff", "#2f8ee8", "#0c3e80"),  # time: clock
              1: ("#f0c8ff", "#a64be3", "#4f1580"),  # score: star
              2: ("#ffc8ee", "#f04aa8", "#7a0c58"),  # jelly: jelly hexagon
              3: ("#ffe0a8", "#e08a2a", "#7a3e0c"),  # fruit: acorn
              4: ("#c8f5a0", "#3ab83a", "#135a10")}  # collect: three shapes


def type_glyph(t, cx, cy, s):
    """The stage type's glyph, s units across."""
    if t == 0:
        return clock(cx, cy, s * 0.45)
    if t == 1:
        return (f'<path d="{star_path(cx, cy + s * 0.04, s * 0.5)}" fill="url(#gold)" '
                'stroke="#8a4800" stroke-width="2.5" stroke-linejoin="round"/>')
    if t == 2:
        hexagon = rounded_polygon(flat_hex_points(cx, cy, s * 0.46), s * 0.1)
        return (f'<path d="{hexagon}" fill="#ffb0e4" stroke="#7a0c58" stroke-width="2.5"/>'
                f'<ellipse cx="{fmt(cx - s * 0.14)}" cy="{fmt(cy - s * 0.14)}" rx="{fmt(s * 0.14)}" '
                f'ry="{fmt(s * 0.07)}" fill="#fff" opacity="0.9"/>')
    if t == 3:
        doc, _ = acorn()
        return nested(doc, cx - s * 0.55, cy - s * 0.55, s * 1.1, s * 1.1)
    if t == 4:
        k = s / 40
        return (f'<path d="{shape_path("circle", cx - 10 * k, cy + 6 * k, 0.42 * k)}" fill="#2f7ef2" stroke="#0f3a8a" stroke-width="2"/>'
                f'<path d="{shape_path("square", cx + 10 * k, cy + 6 * k, 0.42 * k)}" fill="#33c14a" stroke="#0f6322" stroke-width="2"/>'
                f'<path d="{shape_path("triangle", cx, cy - 9 * k, 0.42 * k)}" fill="#ff8a1c" stroke="#9c3f06" stroke-width="2"/>')
    raise ValueError(t)


def map_point(t, digit_count=None, current=False):
    light, base, dark = TYPE_LOOKS[t]
    if current:
        w, h = 122, 112
        cx, cy, r = 61, 54, 50
        plate_c = (59, 81)
        plate_h = 30
        plate_w = (34, 50, 66)[(digit_count or 1) - 1]
        glyph_c, glyph_s = (61, 36), 36
    else:
        w, h = 74, 74
        cx, cy, r = 37, 36, 32
        plate_c = (33, 55)
        plate_h = 22
        plate_w = (24, 36, 48)[(digit_count or 1) - 1]
        glyph_c, glyph_s = (37, 27), 24
    if digit_count is None:
        glyph_c, glyph_s = (cx, cy), r * 1.15
    hexagon = rounded_polygon(flat_hex_points(cx, cy, r), r * 0.18)
    inner = rounded_polygon(flat_hex_points(cx, cy, r * 0.84), r * 0.15)
    defs = rgrad("face", [(0, light), (0.55, base), (1, dark)], 0.4, 0.3, 0.8) + GOLD_DEFS
    body = ""
    if current:
        defs += rgrad("halo", [(0, "#fff6a0", 0.9), (0.7, "#ffd040", 0.4), (1, "#ffd040", 0)])
        body += f'<ellipse cx="{cx}" cy="{cy}" rx="61" ry="56" fill="url(#halo)"/>'
    rim = "url(#gold)" if current else "#ffffff"
    body += (shadow(hexagon, 3, 0.35)
             + f'<path d="{hexagon}" fill="{rim}" stroke="{dark}" stroke-width="2.5"/>'
             + f'<path d="{inner}" fill="url(#face)"/>'
             + f'<ellipse cx="{fmt(cx - r * 0.25)}" cy="{fmt(cy - r * 0.5)}" rx="{fmt(r * 0.4)}" '
               f'ry="{fmt(r * 0.16)}" fill="#fff" opacity="0.35"/>'
             + type_glyph(t, glyph_c[0], glyph_c[1], glyph_s))
    if digit_count is not None:
        px, py = plate_c
        body += rrect(px - plate_w / 2, py - plate_h / 2, plate_w, plate_h, plate_h / 2,
                      f'fill="{dark}" opacity="0.85" stroke="#fff" stroke-width="1.5"')
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- window backgrounds


def hex_pattern(pid, size, colour, opacity):
    r = size / 2
    w = r * 3
    h = r * math.sqrt(3)
    a = rounded_polygon(flat_hex_points(r, h / 2, r * 0.9), r * 0.15)
    b = rounded_polygon(flat_hex_points(r * 2.5, h, r * 0.9), r * 0.15)
    c = rounded_polygon(flat_hex_points(r * 2.5, 0, r * 0.9), r * 0.15)
    return (f'<pattern id="{pid}" width="{fmt(w)}" height="{fmt(h)}" patternUnits="userSpaceOnUse">'
            f'<g fill="none" stroke="{colour}" stroke-width="2" opacity="{opacity}">'
            f'<path d="{a}"/><path d="{b}"/><path d="{c}"/></g></pattern>')


def decor_tovo(shape, base, light, dark, x, y, s, rot):
    d = shape_path(shape, 0, 0, s)
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({rot})">'
            f'<path d="{d}" transform="translate(0,{fmt(4 * s)})" fill="#1a0c28" opacity="0.25"/>'
            f'<path d="{d}" fill="{base}" stroke="{dark}" stroke-width="{fmt(3 * s)}"/>'
            f'<ellipse cx="{fmt(-8 * s)}" cy="{fmt(-10 * s)}" rx="{fmt(8 * s)}" ry="{fmt(4 * s)}" '
            f'transform="rotate(-30)" fill="{light}" opacity="0.9"/></g>')


def login_background():
    w, h = 720, 1280
    defs = (vgrad("sky", [(0, "#5ab8ff"), (0.55, "#bfe8ff"), (1, "#fff4d8")])
            + vgrad("hill1", [(0, "#7ad85a"), (1, "#3a9a3a")])
            + vgrad("hill2", [(0, "#a8e878"), (1, "#5ab84a")])
            + rgrad("sun", [(0, "#fffbe0", 1), (0.4, "#fff0a0", 0.7), (1, "#ffe060", 0)])
            + hex_pattern("hex", 48, "#ffffff", 0.25))
    rays = "".join(
        f'<path d="M360,330 L{fmt(360 + 900 * math.cos(math.radians(a)))},{fmt(330 + 900 * math.sin(math.radians(a)))} '
        f'L{fmt(360 + 900 * math.cos(math.radians(a + 9)))},{fmt(330 + 900 * math.sin(math.radians(a + 9)))} Z" '
        'fill="#fff" opacity="0.12"/>' for a in range(0, 360, 24))
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + rays
            + circle(360, 330, 220, 'fill="url(#sun)"')
            + '<path d="M0,880 Q180,760 360,840 T720,800 L720,1280 L0,1280 Z" fill="url(#hill2)"/>'
            + '<path d="M0,980 Q240,880 470,960 T720,940 L720,1280 L0,1280 Z" fill="url(#hill1)"/>'
            + f'<rect y="980" width="{w}" height="300" fill="url(#hex)"/>')
    rng = __import__("random").Random(5)
    from generate_board_art import COLOURS
    spots = [(110, 1080, 1.5, -12), (600, 1060, 1.6, 10), (250, 1190, 1.3, 8), (480, 1200, 1.4, -6),
             (70, 700, 1.0, 15), (650, 640, 1.1, -15), (360, 1120, 1.2, 0)]
    for i, (x, y, s, rot) in enumerate(spots):
        _, base, light, dark, shape = COLOURS[i % 7 + 1]
        body += decor_tovo(shape, base, light, dark, x, y, s, rot)
    for _ in range(4):
        x, y = rng.uniform(60, 660), rng.uniform(120, 600)
        white = 'fill="#fff"'
        body += ('<g opacity="0.85">' + circle(x, y, 34, white) + circle(x + 36, y - 12, 40, white)
                 + circle(x + 76, y, 30, white) + "</g>")
    return svg(w, h, body, defs)


def letter_strokes():
    """TOVOS as strokes in a 500 x 220 box; the O's are hexagons."""
    t = "M30,62 L110,62 M70,62 L70,170"
    o1 = polygon_path(regular_points(165, 116, 52, 6, -90))
    v = "M225,62 L262,170 L299,62"
    o2 = polygon_path(regular_points(352, 116, 52, 6, -90))
    s = ("M468,74 C456,60 420,58 412,78 C404,98 428,106 446,114 C466,122 476,136 466,154 "
         "C456,172 420,174 404,158")
    return [t, o1, v, o2, s]


def login_logo():
    w, h = 500, 220
    defs = (vgrad("fill", [(0, "#fff8b0"), (0.5, "#ffc828"), (1, "#ff8a1c")], 0, 0, 0, 1)
            + vgrad("plate", [(0, "#a64be3"), (1, "#4f1580")]))
    strokes = letter_strokes()
    d = " ".join(strokes)
    body = (rrect(6, 20, 488, 190, 60, 'fill="#1a0c28" opacity="0.25"')
            + rrect(6, 12, 488, 190, 60, 'fill="url(#plate)" stroke="#2a0a50" stroke-width="5"')
            + rrect(30, 22, 440, 40, 20, 'fill="#fff" opacity="0.18"')
            + f'<path d="{d}" fill="none" stroke="#2a0a50" stroke-width="40" stroke-linecap="round" stroke-linejoin="round" transform="translate(0,5)"/>'
            + f'<path d="{d}" fill="none" stroke="#5a1a10" stroke-width="36" stroke-linecap="round" stroke-linejoin="round"/>'
            + f'<path d="{d}" fill="none" stroke="url(#fill)" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
            + f'<path d="{d}" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" '
              'stroke-linejoin="round" opacity="0.55" transform="translate(-3,-6)"/>')
    for x, y, r in ((40, 200, 12), (470, 40, 14), (250, 24, 9)):
        body += f'<path d="{polygon_path(star_points(x, y, r, r * 0.3, 4))}" fill="#fff"/>'
    return svg(w, h, body, defs)


def game_background():
    w, h = 720, 1280
    defs = (vgrad("bg", [(0, "#4a3a9a"), (0.5, "#6a54c0"), (1, "#2a2a6a")])
            + rgrad("bokeh", [(0, "#fff", 0.35), (1, "#fff", 0)])
            + hex_pattern("hex", 64, "#ffffff", 0.08))
    rng = __import__("random").Random(9)
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#hex)"/>')
    for _ in range(26):
        body += circle(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(20, 70), 'fill="url(#bokeh)"')
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- digits

DIGIT_LOOKS = {"NumWhite": ("#ffffff", "#2a1a3a", ""),
               "NumGold": ("url(#gold)", "#5a2a00", GOLD_DEFS),
               "NumBrown": ("#6a3412", "#fff4da", "")}


def digit_sprite(family, ch):
    fill, line, defs = DIGIT_LOOKS[family]
    if ch == "Point":
        return svg(16, 44, circle(8, 36, 4.5, f'fill="{fill}" stroke="{line}" stroke-width="3"'), defs)
    return svg(32, 44, digits(ch, 16, 22, 34, fill, line, 5.8, 3.8), defs)


def map_digit(ch):
    return svg(26, 34, digits(ch, 13, 17, 26, "#fff", "#2a1a3a", 5.5, 3.5))


def base_num(n):
    return svg(56, 40, digits(str(n), 28, 20, 30, "#fff", "#2a1a3a", 5.5, 4))


# ---------------------------------------------------------------- help pages (UIHowToPlay)
# Everything the help window draws that the other windows do not: its page buttons, the hex
# plates and swipe arrow of its pictures, and the page dots. The pictures place board sprites
# (tovos, specials) on these plates.


def help_catalogue(add):
    g = "Help pages"
    add(g, "BtnRound_Next", 88, 88, "blue round button with a right chevron (next page)")
    add(g, "BtnRound_Prev", 88, 88, "blue round button with a left chevron (previous page)")
    add(g, "Help_Cell", 80, 70, "hex cell plate of the help pictures (flat top, like the board)")
    add(g, "Help_Swipe", 120, 56, "white two-headed arrow: the swap of two neighbours")
    add(g, "Help_PageDot_On", 24, 24, "page dot of the page shown")
    add(g, "Help_PageDot_Off", 24, 24, "page dot of another page")


def glyph_chevron_right(cx, cy, r, line):
    k = r * 0.34
    return stroked(f"M{fmt(cx - k * 0.6)},{fmt(cy - k)} L{fmt(cx + k * 0.6)},{fmt(cy)} "
                   f"L{fmt(cx - k * 0.6)},{fmt(cy + k)}", "#fff", line, r * 0.22)


def help_cell():
    defs = vgrad("plate", [(0, "#fdf3dc"), (1, "#e8cf9e")])
    outer = polygon_path(flat_hex_points(40, 35, 36))
    inner = polygon_path(flat_hex_points(40, 35, 31))
    return svg(80, 70, f'<path d="{outer}" fill="#8a5a2a"/><path d="{inner}" fill="url(#plate)"/>',
               defs)


def help_swipe():
    d = "M6,28 L26,10 L26,20 L94,20 L94,10 L114,28 L94,46 L94,36 L26,36 L26,46 Z"
    return svg(120, 56, outlined(d, "#ffffff", "#2a1a3a", 5))


def page_dot(on):
    fill, line = ("#ffc828", "#7a4a00") if on else ("#d8c8a8", "#8a7a5a")
    return svg(24, 24, circle(12, 12, 9, f'fill="{fill}" stroke="{line}" stroke-width="3"'))


def help_sprites(out):
    out["BtnRound_Next"] = with_gold(round_button("Blue", glyph_chevron_right))
    out["BtnRound_Prev"] = with_gold(round_button("Blue", glyph_chevron_left))
    out["Help_Cell"] = help_cell()
    out["Help_Swipe"] = help_swipe()
    out["Help_PageDot_On"] = page_dot(True)
    out["Help_PageDot_Off"] = page_dot(False)
# ---------------------------------------------------------------- settings panel and comfort
# The settings window and the in-game hint button: their catalogue rows and their drawings, kept
# together here so the rest of the catalogue stays as it was.


def comfort_catalogue(add):
    g = "Settings and comfort"
    add(g, "BtnRound_Settings", 88, 88, "blue round settings button with a cog (side panel)")
    add(g, "BtnRound_Hint", 88, 88, "yellow-lit round hint button with a light bulb (item bar)")
    add(g, "BtnRound_Minus", 56, 56, "small blue minus (a slider one step down)")
    add(g, "BtnRound_Up", 56, 56, "small blue plus (a slider one step up)")
    add(g, "BtnRound_Practice", 88, 88, "green round practice button with two turning arrows")


def glyph_cog(cx, cy, r, line):
    teeth = 8
    outer, inner, hole = r * 0.62, r * 0.45, r * 0.2
    points = []
    for i in range(teeth * 2):
        a0 = math.pi * i / teeth
        a1 = math.pi * (i + 1) / teeth
        rad = outer if i % 2 == 0 else inner
        points.append((cx + rad * math.cos(a0), cy + rad * math.sin(a0)))
        points.append((cx + rad * math.cos(a1), cy + rad * math.sin(a1)))
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"
    return (outlined(d, "#fff", line, 5.0)
            + circle(cx, cy, hole, f'fill="#2f9cf0" stroke="{line}" stroke-width="3"'))


def glyph_bulb(cx, cy, r, line):
    s = r / 38
    glass = circle(cx, cy - 6 * s, 17 * s, f'fill="#fff36a" stroke="{line}" stroke-width="4"')
    base = (rrect(cx - 9 * s, cy + 10 * s, 18 * s, 14 * s, 4 * s,
                  f'fill="#e8e8ee" stroke="{line}" stroke-width="3"')
            + stroked(f"M{fmt(cx - 8 * s)},{fmt(cy + 16 * s)} L{fmt(cx + 8 * s)},{fmt(cy + 16 * s)}",
                      "#b8b8c4", line, 2.5 * s, 1.5))
    rays = " ".join(
        f"M{fmt(cx + 23 * s * math.cos(a))},{fmt(cy - 6 * s + 23 * s * math.sin(a))} "
        f"L{fmt(cx + 29 * s * math.cos(a))},{fmt(cy - 6 * s + 29 * s * math.sin(a))}"
        for a in (math.pi * k / 4 for k in (4, 5, 6, 7, 8)))
    return stroked(rays, "#fff36a", line, 3.5 * s, 2.5) + glass + base


def glyph_minus(cx, cy, r, line):
    h = r * 0.55
    return stroked(f"M{fmt(cx - h)},{fmt(cy)} L{fmt(cx + h)},{fmt(cy)}", "#fff", line,
                   r * 1.1 * 0.28, 3.5)


def comfort_sprites():
    return {
        "BtnRound_Settings": with_gold(round_button("Blue", glyph_cog)),
        "BtnRound_Hint": with_gold(round_button("Orange", glyph_bulb)),
        "BtnRound_Minus": round_button("Blue", glyph_minus, 56),
        "BtnRound_Up": round_button("Blue", glyph_plus, 56),
        "BtnRound_Practice": with_gold(round_button(
            "Green", lambda cx, cy, r, line: swap_arrows(cx, cy, r * 0.62, "#fff", line))),
    }


# ---------------------------------------------------------------- output


def sprites():
    out = {}
    for colour in BUTTON_COLOURS:
        out[f"Btn_{colour}"] = pill_button(colour)
    rounds = {"BtnRound_Close": ("Red", glyph_cross), "BtnRound_Menu": ("Blue", glyph_bars),
              "BtnRound_Help": ("Blue", glyph_question), "BtnRound_Quit": ("Orange", glyph_door),
              "BtnRound_Hide": ("Blue", glyph_chevron_left),
              "BtnRound_Trophy": ("Blue", glyph_trophy), "BtnRound_Editor": ("Grey", glyph_pencil),
              "Button_SoundOn_MainMenu": ("Blue", glyph_speaker(True)),
              "Button_SoundOff_MainMenu": ("Grey", glyph_speaker(False)),
              "Button_MusicOn_MainMenu": ("Blue", glyph_notes(True)),
              "Button_MusicOff_MainMenu": ("Grey", glyph_notes(False))}
    for name, (colour, glyph) in rounds.items():
        out[name] = with_gold(round_button(colour, glyph))
    out["BtnRound_Plus"] = round_button("Green", glyph_plus, 56)
    out.update(comfort_sprites())

    out["Panel_Window"] = panel_window()
    out["Panel_Inner"] = panel_inner()
    out["Panel_Dark"] = panel_dark()
    out["Panel_Side"] = panel_side()
    out["Panel_Tip"] = panel_tip()
    out["Ribbon_Title"] = ribbon_title()
    out["Header_Bar"] = header_bar(False)
    out["Bottom_Bar"] = header_bar(True)
    for name in NOTICE_COLOURS:
        out[name] = notice_bar(name)
    out["ProgressBack"] = bar_back(156)
    out["ProgressFill"] = bar_fill(140, "#fff6a0", "#ffc828", "#f08a00")
    out["TimeBarBack"] = bar_back(260)
    out["TimeBarFill"] = bar_fill(244, "#c8f4ff", "#38c0f0", "#1a70c0")
    out["PriceTag"] = price_tag()
    out["Dim"] = svg(16, 16, '<rect width="16" height="16" fill="#fff"/>')
    out["CheckBox_Off"] = checkbox(False)
    out["CheckBox_On"] = checkbox(True)
    out["Item_Large"] = item_large()
    out["Item_Slot"] = item_slot()
    out["CoolDown"] = cool_down()
    out["Icon_Lock"] = padlock()

    out["Star_Large"] = star_sprite(100, 96, "gold")
    out["Star_Dark"] = star_sprite(100, 96, "dark")
    out["Grey_Star_Large"] = star_sprite(100, 96, "grey")
    out["LightStar"] = star_sprite(44, 42, "gold", glow=True)
    out["Start"] = star_sprite(44, 42, "dull")
    out["MapStar"] = star_sprite(28, 27, "gold")

    for n in range(6):
        out[f"Large_{n}"] = heart_count(n)
    out["Heart"] = heart_icon()
    out["HeartEmpty"] = big_heart(False)
    out["HeartFill"] = big_heart(True)
    out["Coin"] = coin(48)
    out["CoinLarge"] = coin(100)
    for n in range(1, 7):
        out[f"CoinPack{n}"] = coin_pack(n)

    out["Icon_Moves"] = svg(48, 48, swap_arrows(24, 24, 21))
    out["Icon_Time"] = svg(48, 48, clock(24, 23, 20))
    out["Icon_Target"] = svg(48, 48, bullseye(24, 23, 21))
    out["Icon_Score"] = with_gold(svg(48, 48, medal(24, 26, 20)))
    out["Icon_Jelly"] = jelly_icon(False)
    out["Icon_JellyDouble"] = jelly_icon(True)
    out["Icon_Fruit1"] = svg(48, 52, nested(acorn()[0], -2, 0, 52, 52))
    out["Icon_Fruit2"] = svg(48, 52, nested(cherries()[0], -2, 0, 52, 52))
    out["Icon_Check"] = tick_or_cross(True)
    out["Icon_Cross"] = tick_or_cross(False)
    out["Icon_Trophy"] = trophy_icon()
    out["Icon_Arrow"] = svg(56, 48, outlined("M6,17 L30,17 L30,6 L51,24 L30,42 L30,31 L6,31 Z",
                                             "#ffd23a", "#7a4a00", 4))
    out["Icon_Plus"] = svg(40, 40, plus_sign(20, 20, 28, "#fff", "#2a1a3a"))
    out["Icon_Slash"] = svg(24, 44, stroked("M17,6 L7,38", "#fff", "#2a1a3a", 5.5, 3.5))
    out["Icon_Video"] = svg(56, 48, rrect(4, 6, 48, 36, 8, 'fill="#2a2a3a"')
                            + rrect(8, 10, 40, 28, 5, 'fill="#6ac4ff"')
                            + "".join(rrect(x, 7, 4, 3, 1, 'fill="#fff"') for x in (10, 20, 30, 40))
                            + "".join(rrect(x, 38, 4, 3, 1, 'fill="#fff"') for x in (10, 20, 30, 40))
                            + outlined("M23,16 L36,24 L23,32 Z", "#fff", "#1a2a5a", 3))
    out["Icon_Store"] = with_gold(svg(56, 56, stroked("M20,20 C20,8 36,8 36,20", "#fff", "#6a1a10", 4, 3)
                                      + outlined(rounded_polygon([(8, 18), (48, 18), (44, 50), (12, 50)], 4),
                                                 "#f0443c", "#6a1a10", 4)
                                      + coin_body(28, 34, 10)))
    out["HammerTarget"] = hammer_target()
    out["Loading_Hex"] = loading_hex()
    out["Blooming_Burst"] = blooming_burst()

    for item in ITEMS + ["item_timeStop", "item_notAdd"]:
        out[item] = booster(item)

    for i in range(3):
        out[f"MapPic{i + 1}"] = map_tile(i)
        out[f"MapPicBlur{i}"] = map_blur(i)
    out["MapCloud1"] = cloud(280, 140, 1)
    out["MapCloud2"] = cloud(220, 110, 2)
    out["MapCloud3"] = cloud(320, 150, 3)
    out["MapHead"] = map_head()
    for t in STAGE_TYPES:
        out[f"MapPoint_Type{t}"] = map_point(t)
        for d in (1, 2, 3):
            out[f"MapPoint_Type{t}Num{d}"] = map_point(t, d)
            out[f"CurMapPoint_Type{t}Num{d}"] = map_point(t, d, current=True)
    for ch in "0123456789":
        out[f"MapNum{ch}"] = map_digit(ch)

    out["Login_Background"] = login_background()
    out["Login_Logo"] = login_logo()
    out["Game_Background"] = game_background()

    for family in DIGIT_FAMILIES:
        for ch in "0123456789":
            out[f"{family}{ch}"] = digit_sprite(family, ch)
        out[f"{family}Point"] = digit_sprite(family, "Point")
    for n in range(BASE_NUM_MAX + 1):
        out[f"BaseNum{n}"] = base_num(n)

    help_sprites(out)
    out.update(story_sprites())
    return out


def check_against_catalogue(made, rows):
    """Every listed sprite is drawn on its listed canvas with its listed slices, and nothing
    unlisted is drawn."""
    listed = {name: (w, h, slice_) for _, name, w, h, slice_, _ in rows}
    faults = sorted(set(made) ^ set(listed))
    for name, (w, h, slice_) in listed.items():
        doc = made.get(name, "")
        if f'width="{w}" height="{h}"' not in doc.split(">", 1)[0]:
            faults.append(f"{name}: canvas is not {w} x {h}")
        cut = f'data-slice="{" ".join(fmt(v) for v in slice_)}"' if slice_ else "data-slice"
        if (cut in doc.split(">", 1)[0]) != bool(slice_):
            faults.append(f"{name}: slices differ from the catalogue")
    if faults:
        sys.exit("catalogue and drawings differ:\n  " + "\n  ".join(faults))


# ================================================================ tutorial and story windows
# The speech boxes, heads, pointer and illustrations of the tutorial window (UIFTUE) and the story
# window (UIDialog). One contiguous section: story_catalogue() lists them, story_sprites() draws
# them; catalogue() and sprites() each take them in with one line.

STORY_HEADS = {"Revoride": ("#5fb8ff", "#1d4f8a", "blue tovo guide: the tutorial's and stories' host"),
               "Muffin": ("#ff9a4a", "#8a3d10", "orange tovo friend: the second voice of stories")}
STORY_PICTURES = {"FTUE_Swap": "two tovos with swap arrows: swipe to swap neighbours",
                  "FTUE_Line": "three tovos of one shape in a row: a line clears",
                  "FTUE_Special": "a line clearer tovo with its rays: four in a row earn one"}


def story_catalogue():
    g = "Tutorial and story windows"
    rows = [(g, "TextBox", 420, 300, None, "speech box, tail toward the left head (bottom left)"),
            (g, "TextBoxMir", 420, 300, None, "speech box, tail toward the right head"),
            (g, "TextBox3", 360, 300, None, "speech box low on the screen, tail out of its left side"),
            (g, "TextBox2", 420, 300, None, "speech box without a tail (no head speaks)"),
            (g, "Point", 80, 100, None, "pointing hand of the tutorial"),
            (g, "Point1", 80, 100, None, "pointing hand pressing (touch down and up)"),
            (g, "ClickArrow", 40, 32, None, "small arrow: tap to go on")]
    for name, (_, _, use) in STORY_HEADS.items():
        rows.append((g, name, 160, 160, None, f"head: {use}"))
    for name, use in STORY_PICTURES.items():
        rows.append((g, name, 200, 200, None, f"tutorial illustration: {use}"))
    return rows


def speech_box(w, h, tail):
    """A cream bubble with a brown rim; tail is "left", "right", "side" or None."""
    x0, y0, x1, y1 = 10, 10, w - 10, h - 46
    r = 30
    body = [f"M{x0 + r},{y0} L{x1 - r},{y0} Q{x1},{y0} {x1},{y0 + r} L{x1},{y1 - r} "
            f"Q{x1},{y1} {x1 - r},{y1}"]
    if tail == "right":
        body.append(f"L{x1 - 60},{y1} L{x1 - 40},{h - 8} L{x1 - 110},{y1}")
    if tail == "left":
        body.append(f"L{x0 + 110},{y1} L{x0 + 40},{h - 8} L{x0 + 60},{y1}")
    body.append(f"L{x0 + r},{y1} Q{x0},{y1} {x0},{y1 - r} L{x0},{y0 + r} Q{x0},{y0} {x0 + r},{y0}")
    if tail == "side":
        # Tall body, the tail out of its left side toward a head beside the box.
        x0, y1 = 26, h - 10
        body = [f"M{x0 + r},{y0} L{x1 - r},{y0} Q{x1},{y0} {x1},{y0 + r} L{x1},{y1 - r} "
                f"Q{x1},{y1} {x1 - r},{y1} L{x0 + r},{y1} Q{x0},{y1} {x0},{y1 - r} "
                f"L{x0},{y0 + 170} L4,{y0 + 140} L{x0},{y0 + 120} "
                f"L{x0},{y0 + r} Q{x0},{y0} {x0 + r},{y0}"]
    d = " ".join(body) + " Z"
    defs = vgrad("bubble", [(0, "#fffdf4"), (1, "#f6e7c4")])
    return svg(w, h, shadow(d, 5, 0.25) + outlined(d, "url(#bubble)", "#8a5a2a", 8), defs)


def story_head(fill, line):
    """A round-hexed tovo face: body, eyes with shine, a smile and cheeks."""
    hexagon = rounded_polygon(flat_hex_points(80, 84, 66), 18)
    body = outlined(hexagon, fill, line, 8)
    shine = f'<path d="{rounded_polygon(flat_hex_points(66, 62, 26), 10)}" fill="#fff" opacity="0.35"/>'
    eyes = "".join(circle(x, 76, 11, 'fill="#22183a"') + circle(x + 4, 71, 4, 'fill="#fff"')
                   for x in (58, 102))
    smile = stroked("M60,104 Q80,122 100,104", "#22183a", "#22183a", 5, 0)
    cheeks = "".join(circle(x, 100, 8, 'fill="#ff6f91" opacity="0.55"') for x in (42, 118))
    return svg(160, 160, body + shine + eyes + smile + cheeks)


def pointer_hand(pressed):
    """A white glove pointing up-left with its fingertip near the top-left corner."""
    finger = "M14,8 Q22,2 28,10 L44,46 L30,52 Z"
    palm = rounded_polygon([(26, 40), (62, 34), (74, 70), (56, 94), (30, 90), (20, 62)], 10)
    ring = (circle(14, 10, 12, 'fill="none" stroke="#ffd23a" stroke-width="4"') if pressed
            else "")
    tilt = ' transform="translate(2,4)"' if pressed else ""
    return svg(80, 100, ring + f"<g{tilt}>" + outlined(palm, "#ffffff", "#2a1a3a", 6)
               + outlined(finger, "#ffffff", "#2a1a3a", 6)
               + stroked("M40,64 L60,60", "#d8d0e8", "#d8d0e8", 3, 0) + "</g>")


def click_arrow():
    return svg(40, 32, outlined("M6,6 L34,6 L20,26 Z", "#ffb02e", "#6a3a00", 5))


def tovo_badge(cx, cy, shape, fill, line, scale=1.0):
    return outlined(shape_path(shape, cx, cy, scale), fill, line, 5)


def story_picture(name):
    frame = rrect(6, 6, 188, 188, 24, 'fill="#fff7e0" stroke="#8a5a2a" stroke-width="6"')
    if name == "FTUE_Swap":
        art = (tovo_badge(62, 100, "circle", "#ff5a5a", "#6a1010", 1.1)
               + tovo_badge(138, 100, "square", "#5ad45a", "#165a16", 1.1)
               + stroked("M70,52 Q100,30 130,52", "#ffb02e", "#6a3a00", 6)
               + outlined("M124,40 L140,56 L120,60 Z", "#ffb02e", "#6a3a00", 3)
               + stroked("M130,148 Q100,170 70,148", "#ffb02e", "#6a3a00", 6)
               + outlined("M76,160 L60,144 L80,140 Z", "#ffb02e", "#6a3a00", 3))
    elif name == "FTUE_Line":
        art = "".join(tovo_badge(x, 100, "circle", "#ff5a5a", "#6a1010", 0.8)
                      for x in (48, 100, 152))
        art += stroked("M26,138 L174,138", "#ffd23a", "#7a4a00", 6)
    else:
        art = (tovo_badge(100, 100, "circle", "#5fb8ff", "#1d4f8a", 1.3)
               + stroked("M30,100 L70,100 M130,100 L170,100", "#ffffff", "#1d4f8a", 8))
    return svg(200, 200, frame + art)


def story_sprites():
    out = {"TextBox": speech_box(420, 300, "left"), "TextBoxMir": speech_box(420, 300, "right"),
           "TextBox3": speech_box(360, 300, "side"), "TextBox2": speech_box(420, 300, None),
           "Point": pointer_hand(False), "Point1": pointer_hand(True),
           "ClickArrow": click_arrow()}
    for name, (fill, line, _) in STORY_HEADS.items():
        out[name] = story_head(fill, line)
    for name in STORY_PICTURES:
        out[name] = story_picture(name)
    return out

# ================================================================ end of tutorial and story windows


# ---------------------------------------------------------------- the list for window authors

README_HEAD = """# The ui atlas

Written by `../generate_ui_art.py` (do not edit by hand: change the catalogue there and run it).
`tovos-atlas` packs this folder at build time into the atlas `ui`, which the game loads beside
`board`; a window's UI asset names these sprites. Sizes are the SVG canvases in units (one unit is
one pixel at atlas scale 1; the sprite's centre is its pivot). Sprites with a slice (left, bottom,
right, top, in units) are meant for `"type": "Sliced"`: the corners keep their size and the edges
and middle stretch. Fills ("ProgressFill", "TimeBarFill", "HeartFill") are for `"type":
"Filled"` at their own size.

Board sprites the windows also use live in the board atlas: "Item1".."Item9", "TimeAdded" +
colour, "Line" + colour + "_1"/"_2"/"_3", "Bomb" + colour, "Rainbow" (collection target icons),
"Jelly", "JellyDouble", "Digit0".."Digit9", "Spark", "Glow", "Star_Small" (particles).

Icons are told apart by shape and glyph, never by colour alone.

| Name | Size | Slice | Use |
|---|---|---|---|
"""


README_MAP = """
## Placing things on the map

The map picture is "MapPic1", "MapPic2", "MapPic3" stacked from the top, 640 x 682 each, 640 x
2046 together; centred on the map panel, the picture spans x -320..320 and y -1023..1023 (y up).
The path winds from the bottom (stage 1) up to the mountain pass; its 50 stage spots, about 79 apart
along it, in those units:

| Stage | x | y | Stage | x | y | Stage | x | y | Stage | x | y | Stage | x | y |
|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|
"""

README_BUTTONS = """
Stage buttons: the number ("StageNumber", digits "MapNum0".."MapNum9") sits on a dark plate in the
lower half of the background; placed as the stage map places the background (74 x 74 at (4, 18),
122 x 112 at (2, 25) from the button), the plate is centred on the button's own origin. The plate
is sized for one, two or three digits by the "Num1".."Num3" forms. "MapPoint_Type" + type alone is
the same badge with a large glyph and no plate (the stage info's stage icon). Glyphs by type: 0
clock, 1 star, 2 jelly, 3 acorn, 4 three shapes.
"""


def readme_text(rows):
    lines = [README_HEAD]
    group = None
    for g, name, w, h, slice_, use in rows:
        if g != group:
            lines.append(f"| **{g}** | | | |\n")
            group = g
        cut = ", ".join(str(v) for v in slice_) if slice_ else ""
        lines.append(f"| `{name}` | {w} x {h} | {cut} | {use} |\n")
    lines.append(README_MAP)
    spots = stage_spots()
    per_row = 5
    rows_count = (len(spots) + per_row - 1) // per_row
    for r in range(rows_count):
        cells = []
        for c in range(per_row):
            i = c * rows_count + r
            if i < len(spots):
                x, y = spots[i]
                cells.append(f"{i + 1} | {round(x - MAP_W / 2)} | {round(MAP_H / 2 - y)}")
        lines.append("| " + " | ".join(cells) + " |\n")
    lines.append(README_BUTTONS)
    return "".join(lines)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    rows = catalogue()
    made = sprites()
    check_against_catalogue(made, rows)
    for old in os.listdir(OUT_DIR):
        if old.endswith(".svg") and old[:-4] not in made:
            os.remove(os.path.join(OUT_DIR, old))
    for name, text in sorted(made.items()):
        with open(os.path.join(OUT_DIR, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(OUT_DIR, "README.md"), "w", encoding="utf-8") as f:
        f.write(readme_text(rows))
    print(f"wrote {len(made)} sprites to {OUT_DIR}", file=sys.stderr)


if __name__ == "__main__":
    main()
