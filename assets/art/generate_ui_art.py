#!/usr/bin/env python3
"""Writes the windows' SVG sprites into assets/art/ui/ and their list into assets/art/ui/README.md.

Every sprite of the ui atlas is listed once in catalogue() with its canvas size and, for sprites
drawn stretched, its nine-slice borders; the drawing recipes below fill the canvases. The output
is committed: the build only rasterizes SVG and never needs Python. Run this script again after
changing a recipe and commit what it writes.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "ui")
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
    return rows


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


def readme_text(rows):
    lines = [README_HEAD]
    group = None
    for g, name, w, h, slice_, use in rows:
        if g != group:
            lines.append(f"| **{g}** | | | |\n")
            group = g
        cut = ", ".join(str(v) for v in slice_) if slice_ else ""
        lines.append(f"| `{name}` | {w} x {h} | {cut} | {use} |\n")
    return "".join(lines)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    rows = catalogue()
    with open(os.path.join(OUT_DIR, "README.md"), "w", encoding="utf-8") as f:
        f.write(readme_text(rows))
    print(f"listed {len(rows)} sprites in {OUT_DIR}", file=sys.stderr)


if __name__ == "__main__":
    main()
