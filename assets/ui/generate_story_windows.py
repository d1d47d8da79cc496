#!/usr/bin/env python3
"""Writes the UI assets of the tutorial window (UIFTUE) and the story window (UIDialog).

Run it after changing a layout here: `python3 assets/ui/generate_story_windows.py`. The output is
committed; the game reads the JSON files beside this script. Positions are in UI units around the
window's anchor, y upward, on the 640 x 960 design screen (see generate_front_windows.py). The
tutorial window sits at the centre anchor, the story window at the bottom anchor.

The tutorial window moves its speech box itself (by the page's dialogPos: "TextBox" at (8, 306),
"TextBox3" at (72, -317), "TextBoxMir" at (8, 306)), its text to the box's top-left corner and
"ClickLabel" to its bottom-right corner, so the positions written here are those of dialogPos 0.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from generate_front_windows import (  # noqa: E402
    DEPTH_DIALOG, DEPTH_PROMPT, TEXT_DARK, button, collider, dim, fade_effect, label,
    obj, sprite, text_obj, window, write_windows)

# The tutorial stands over every in-game window and the stage notices; the story over the map and
# the stage it opens or closes.
DEPTH_FTUE = DEPTH_PROMPT - 5
DEPTH_STORY = DEPTH_DIALOG + 5

BOX_SIZE = (420, 300)


def box_effect():
    """The speech box pops in and out; its position is the window's to set, never tweened."""
    return {"type": "ShowSimpleUIEffect", "bTweenPos": False, "bTweenScale": True,
            "startScale": [0.8, 0.8, 1], "endScale": [1, 1, 1], "startAlpah": 0,
            "duration": 0.15}


def typed_text(name, position, size, font_size=26):
    """A label typed letter by letter, its top-left corner at `position`."""
    text = label("", size, font_size=font_size, color=TEXT_DARK, depth=6, align="Left")
    text["pivot"] = "TopLeft"
    text["wrapWidth"] = size[0]
    return obj(name, [text, {"type": "QuillTypewriterEffect", "charsPerSecond": 40}],
               position=position)


def head(name, position, size=(160, 160)):
    return obj(name, [sprite("Revoride", size, depth=5)], position=position, active=False)


def ui_ftue():
    pictures = []
    for slot in range(1, 10):
        column, row = (slot - 1) % 3, (slot - 1) // 3
        pictures.append(obj("Picture%d" % slot, [sprite("FTUE_Swap", (200, 200), depth=1)],
                            position=(-210 + 210 * column, 230 - 230 * row), active=False))
    click = text_obj("ClickLabel", "", (178, -76), (220, 36), font_size=22, color="b0561a",
                     depth=7)
    click["components"][0]["pivot"] = "Right"
    click["components"][0]["alignment"] = "Right"
    box = obj("DialogBoard",
              [sprite("TextBox", BOX_SIZE, depth=4), collider((2048, 2048)), {"type": "Button"},
               box_effect()],
              [typed_text("DialogText", (-177, 147), (354, 170)),
               click,
               head("LeftHead", (-150, -200)),
               head("RightHead", (150, -200))],
              position=(8, 306))
    pointer = obj("FTUEPointer",
                  [sprite("Point", (80, 100), depth=20),
                   {"type": "TweenScale", "from": [0.9, 0.9, 1], "to": [1.1, 1.1, 1],
                    "duration": 0.5, "style": "pingpong", "autoPlay": True}],
                  active=False)
    return window("UIFTUE", DEPTH_FTUE, pictures + [box, pointer], fade_effect(0.2))


def ui_dialog():
    box = obj("DialogBoard",
              [sprite("TextBox", (600, 300), depth=4), collider((600, 300)), {"type": "Button"},
               box_effect()],
              [typed_text("DialogText", (-260, 130), (520, 190), font_size=28),
               obj("ClickSprite", [sprite("ClickArrow", (40, 32), depth=7)],
                   [], position=(250, -60), active=False)],
              position=(0, 230))
    item = obj("ItemBoard", [sprite("Panel_Inner", (140, 140), depth=3, sliced=True)],
               [obj("ItemSprite", [sprite("Item3", (100, 100), depth=4)])],
               position=(0, 470), active=False)
    skip = button("SkipBtn", "Btn_Orange", (230, 880), (160, 64), "@Skip", font_size=26,
                  depth=8)
    veil = dim()
    veil["position"] = [0, 533, 0]  # the window stands on the bottom anchor
    return window("UIDialog", DEPTH_STORY, [
        veil,
        obj("BackPic", [sprite("Game_Background", (720, 1280), depth=1)], position=(0, 480),
            active=False),
        obj("LeftHead", [sprite("Revoride", (200, 200), depth=5)], position=(-180, 480),
            active=False),
        obj("RightHead", [sprite("Muffin", (200, 200), depth=5)], position=(180, 480),
            active=False),
        item,
        box,
        skip,
    ], fade_effect(0.2))


WINDOWS = {
    "UIFTUE": ui_ftue,
    "UIDialog": ui_dialog,
}


def main():
    write_windows(WINDOWS)


if __name__ == "__main__":
    main()
