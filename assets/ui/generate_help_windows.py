#!/usr/bin/env python3
"""Writes the UI asset of the help window "UIHowToPlay": four pages of how to play.

Run it after changing the layout here: `python3 assets/ui/generate_help_windows.py`. The output is
committed; the game reads the JSON file beside this script. It uses the building blocks of
generate_front_windows.py (positions in UI units around the anchor, y upward, laid out for the
640 x 960 design screen; a label whose text is "@Key" shows the localized text of Key).

The pages are the window's children "Help1" to "Help4"; the screen shows one at a time and marks
its dot ("Dot1" to "Dot4"). The pictures are board sprites (tovos "Item1".."Item7", line
clearers "Line" + colour + "_" + axis, "Bomb" + colour, "Rainbow", "Jelly", "Item8" for fruit) on
the help art's hex plates.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from generate_front_windows import (  # noqa: E402
    TEXT_DARK, button, dialog, label, obj, sprite, text_obj)

PAGE_COUNT = 4
# Above the map, the stage's windows and the menu panel that opens it; below the store, the
# prompts and the message box.
DEPTH_HELP = 65

FRAME = (580, 800)
CELL = (80, 70)
TOVO = 58  # a tovo drawn on a plate


def cell(name, x, y, tovo=None, depth=3):
    """A hex plate at (x, y), with a board sprite on it."""
    kids = [obj("Tovo", [sprite(tovo, (TOVO, TOVO), depth=depth + 1)])] if tovo else []
    return obj(name, [sprite("Help_Cell", CELL, depth=depth)], kids, position=(x, y))


def row(name, x0, y, tovos, step=64):
    """Neighbouring cells of one column pair after another, alternately half a row lower, as the
    board's columns stand."""
    cells = [cell("Cell%d" % i, x0 + i * step, y - (18 if i % 2 == 0 else 0), tovo)
             for i, tovo in enumerate(tovos)]
    return obj(name, children=cells)


def caption(name, key, position, width=120):
    return text_obj(name, key, position, (width, 34), font_size=20)


def picture_swap():
    """Four cells, the third and fourth swapped by the arrow: three blue tovos line up."""
    return obj("Picture", children=[
        row("Before", -96, 40, ["Item2", "Item2", "Item5", "Item2"]),
        obj("Swipe", [sprite("Help_Swipe", (96, 44), depth=6)], position=(64, 90)),
        dict(obj("Arrow", [sprite("Icon_Arrow", (48, 40), depth=4)], position=(0, -25)),
             rotation=-90),
        row("After", -96, -90, ["Item2", "Item2", "Item2", "Item5"]),
    ])


def picture_specials():
    """What a longer line leaves behind: four make a line clearer, five a colour clearer, two
    lines crossing a bomb."""
    def recipe(name, y, tovo, count, made, key):
        cells = [cell("Cell%d" % i, -200 + i * 46, y, tovo) for i in range(count)]
        return obj(name, children=cells + [
            obj("Arrow", [sprite("Icon_Arrow", (40, 34), depth=4)], position=(70, y)),
            cell("Made", 140, y, made),
            caption("Caption", key, (220, y), 90),
        ])
    return obj("Picture", children=[
        recipe("Four", 90, "Item3", 4, "Line3_1", "@HowToPlay_Four"),
        recipe("Five", 0, "Item4", 5, "Rainbow", "@HowToPlay_Five"),
        recipe("Cross", -90, "Item1", 3, "Bomb1", "@HowToPlay_Cross"),
    ])


def picture_targets():
    """The four kinds of stage target, each with its sign."""
    kinds = [("Jelly", "Icon_Jelly", "@HowToPlay_TargetJelly"),
             ("Fruit", "Icon_Fruit1", "@HowToPlay_TargetFruit"),
             ("Score", "Icon_Score", "@HowToPlay_TargetScore"),
             ("Collect", "Icon_Target", "@HowToPlay_TargetCollect")]
    items = []
    for i, (name, icon, key) in enumerate(kinds):
        x = -180 + 120 * i
        items.append(obj(name, [sprite("Item_Slot", (96, 96), depth=3)], [
            obj("Icon", [sprite(icon, (56, 56), depth=4)]),
            caption("Caption", key, (0, -70), 118),
        ], position=(x, 40)))
    return obj("Picture", children=items)


def picture_hearts():
    """Hearts, coins and boosters."""
    things = [("Hearts", "Large_5", (72, 66), "@HowToPlay_Hearts"),
              ("Coins", "CoinLarge", (72, 72), "@HowToPlay_Coins"),
              ("Booster", "ItemInGame_Hammer", (80, 80), "@HowToPlay_Boosters")]
    items = []
    for i, (name, art, size, key) in enumerate(things):
        x = -160 + 160 * i
        items.append(obj(name, [sprite(art, size, depth=4)], [
            caption("Caption", key, (0, -66), 150),
        ], position=(x, 40)))
    return obj("Picture", children=items)


def page(n, picture):
    return obj("Help%d" % n, children=[
        text_obj("PageTitle", "@HowToPlay_Page%d_Title" % n, (0, 290), (480, 48), font_size=32,
                 color=TEXT_DARK),
        obj("PictureBack", [sprite("Panel_Inner", (520, 300), depth=2, sliced=True)],
            [picture], position=(0, 105)),
        obj("Text", [dict(label("@HowToPlay_Page%d_Text" % n, (500, 210), font_size=25),
                          wrapWidth=490)], position=(0, -150)),
    ], active=n == 1)


def ui_how_to_play():
    pictures = [picture_swap(), picture_specials(), picture_targets(), picture_hearts()]
    dots = [obj("Dot%d" % n, [sprite("Help_PageDot_Off", (24, 24), depth=4)],
                position=(-54 + 36 * (n - 1), -330)) for n in range(1, PAGE_COUNT + 1)]
    body = [button("CloseBtn", "BtnRound_Close", (FRAME[0] / 2 - 40, FRAME[1] / 2 - 40),
                   (88, 88), sliced=False, depth=6)]
    body += [page(n, pictures[n - 1]) for n in range(1, PAGE_COUNT + 1)]
    body += [button("PreBtn", "BtnRound_Prev", (-200, -330), (88, 88), sliced=False, depth=4),
             button("NextBtn", "BtnRound_Next", (200, -330), (88, 88), sliced=False, depth=4)]
    body += dots
    return dialog("UIHowToPlay", DEPTH_HELP, FRAME, "@HowToPlay_Title", body)


WINDOWS = {
    "UIHowToPlay": ui_how_to_play,
}


def main():
    for name, build in WINDOWS.items():
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(build(), out, indent=1, ensure_ascii=False)
            out.write("\n")


if __name__ == "__main__":
    main()
