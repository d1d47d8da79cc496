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

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from generate_front_windows import (  # noqa: E402
    TEXT_DARK, button, dialog, label, obj, sprite, text_obj, write_windows)

PAGE_COUNT = 4
# Above the map, the stage's windows and the menu panel that opens it; below the store, the
# prompts and the message box.
DEPTH_HELP = 65

FRAME = (580, 800)
# Hex plates of the pictures: a flat-top hex of circumradius r is 2r wide and r * sqrt(3) high; a
# neighbour up the column is one height away, one up-right 1.5 r across and half a height up.
CELL = (80, 70)  # the plate sprite's canvas (r = 36)
SMALL = 0.62     # the plates of the specials page


def neighbour_steps(scale=1.0):
    r = 36 * scale
    return {"up": (0, r * 3 ** 0.5), "upright": (1.5 * r, r * 3 ** 0.5 / 2)}


def cell(name, x, y, tovo=None, scale=1.0, depth=3):
    """A hex plate at (x, y), with a board sprite on it."""
    size = (round(CELL[0] * scale), round(CELL[1] * scale))
    tovo_size = round(58 * scale)
    kids = [obj("Tovo", [sprite(tovo, (tovo_size, tovo_size), depth=depth + 1)])] if tovo else []
    return obj(name, [sprite("Help_Cell", size, depth=depth)], kids,
                position=(round(x, 1), round(y, 1)))


def line(name, start, axis, tovos, scale=1.0):
    """Cells in a line of the board along an axis ("up" or "upright"), from `start`."""
    dx, dy = neighbour_steps(scale)[axis]
    return obj(name, children=[
        cell("Cell%d" % i, start[0] + i * dx, start[1] + i * dy, tovo, scale)
        for i, tovo in enumerate(tovos)])


def caption(name, key, position, width=120, lines=1):
    c = label(key, (width, 30 * lines), font_size=20)
    if lines > 1:
        c["wrapWidth"] = width
    return obj(name, [c], position=position)


def picture_swap():
    """A line up the board: swapping its last two tovos lines three blue ones up."""
    scale = 0.85
    dx, dy = neighbour_steps(scale)["upright"]
    start = (-215, -40)
    between = (start[0] + 2.5 * dx, start[1] + 2.5 * dy)  # the third and fourth cells
    return obj("Picture", children=[
        line("Before", start, "upright", ["Item2", "Item2", "Item5", "Item2"], scale),
        dict(obj("Swipe", [sprite("Help_Swipe", (84, 38), depth=6)],
                 position=(round(between[0] - 24), round(between[1] + 40))), rotation=30),
        obj("Arrow", [sprite("Icon_Arrow", (48, 40), depth=4)], position=(0, 0)),
        line("After", (-start[0] - 3 * dx, start[1]), "upright",
             ["Item2", "Item2", "Item2", "Item5"], scale),
    ])


def picture_specials():
    """What a longer line leaves behind: four make a line clearer, five a colour clearer, two
    lines crossing a bomb."""
    up = neighbour_steps(SMALL)["up"][1]
    diagonal = neighbour_steps(SMALL)["upright"]

    def made(right, y, special, key):
        """The arrow and the special made, right of the cells' rightmost column."""
        return [obj("Arrow", [sprite("Icon_Arrow", (34, 30), depth=4)], position=(right + 40, y)),
                cell("Made", right + 82, y, special, SMALL),
                caption("Caption", key, (right + 30, -122), 160)]

    four = obj("Four", children=[line("Line", (-225, 30 - 1.5 * up), "up", ["Item3"] * 4, SMALL)]
               + made(-225, 30, "Line3_1", "@HowToPlay_Four"))
    five = obj("Five", children=[line("Line", (-75, 30 - 2 * up), "up", ["Item4"] * 5, SMALL)]
               + made(-75, 30, "Rainbow", "@HowToPlay_Five"))
    cross_centre = (115, 30)
    cross = obj("Cross", children=[
        line("Column", (cross_centre[0], cross_centre[1] - up), "up", ["Item1"] * 3, SMALL),
        cell("Left", cross_centre[0] - diagonal[0], cross_centre[1] - diagonal[1], "Item1", SMALL),
        cell("Right", cross_centre[0] + diagonal[0], cross_centre[1] + diagonal[1], "Item1",
             SMALL),
    ] + made(cross_centre[0] + diagonal[0], 30, "Bomb1", "@HowToPlay_Cross"))
    return obj("Picture", children=[four, five, cross])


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
            caption("Caption", key, (0, -80), 112, lines=2),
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
    write_windows(WINDOWS)


if __name__ == "__main__":
    main()
