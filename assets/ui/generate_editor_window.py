#!/usr/bin/env python3
"""Writes the UI asset of the stage editor (UIStageEditor), the designer's panel over a stage.

Run it after changing the layout here: `python3 assets/ui/generate_editor_window.py`. The output
is committed; the game reads the JSON file beside this script. Positions are in UI units around
the window's anchor (Right: x runs left from the screen's right edge, y upward from its middle).

The panel is one column at the right edge, 200 units wide and at most 780 high, so it fits
between the head display and the item bar on the 640 x 960 design screen and on the desktop's
480 x 800 window (640 x 1066 units). Its four pages (tools, cell paint, stage numbers, goals)
share the column, one at a time, and the fold button shrinks it to its title bar, so on a narrow
window the whole board is free to play and to tap.
"""

import os

from generate_front_windows import (TEXT_LIGHT, collider, label, obj, sprite, text_obj,
                                    write_windows)

HERE = os.path.dirname(os.path.abspath(__file__))

# The target modes are one radio group; groups are shared by the whole scene.
TARGET_GROUP = 16

# Above the in-game windows, below the prompts and message boxes.
DEPTH_EDITOR = 50

WIDTH = 200
TOP = 370
INNER = WIDTH - 16  # usable width inside the panel's border
CENTRE_X = -WIDTH // 2 - 4
PAGE_TOP = TOP - 100  # below the title bar and the page tabs
TEXT_DIM = "c8d2f0"

# The GridFlag bits 0 .. 13, as toggles "GridFlag1" .. "GridFlag14".
GRID_FLAGS = ["Gen", "Jelly", "Jelly2", "Birth", "NoGen", "Stone", "Cage", "Choc", "Exit",
              "Portal", "PStart", "PEnd", "Move", "Iron"]
GRID_PRESETS = [("GridNoneBtn", "None"), ("GridNormalBtn", "Normal"), ("GridJellyBtn", "Jelly"),
                ("GridJelly2Btn", "Jelly2"), ("GridStoneBtn", "Stone"), ("GridIronBtn", "Iron"),
                ("GridChocolateBtn", "Choc")]
# Board sprites of the special kinds 0 .. 6 on a purple tovo, and of the colours 1 .. 9.
SPECIAL_ICONS = ["Item1", "TimeAdded1", "Line1_3", "Line1_1", "Line1_2", "Bomb1", "Rainbow"]

STAGE_FIELDS = ["LevelInput", "StepLimit", "TimeLimit", "ColorCount", "Star1", "Star2", "Star3"]
GOAL_FIELDS = ["Nut1", "Nut2", "NutInitCount", "NutMaxCount", "NutMinCount", "NutStep",
               "PlusInitCount", "PlusMaxCount", "PlusStartTime", "PlusStepMin", "PlusStepMax"]


def small_button(name, art, position, size, caption, font_size=18, depth=3):
    kids = [text_obj("Label", caption, (0, 2), (size[0] - 8, size[1] - 6), font_size=font_size,
                     color=TEXT_LIGHT, outline=True, depth=depth + 1)] if caption else []
    return obj(name, [sprite(art, size, depth=depth, sliced=True), collider(size),
                      {"type": "Button"}], kids, position=position)


def icon_button(name, icon, position, size=(52, 52), depth=3):
    """A board sprite on a dark plate: the colour and special tools."""
    return obj(name, [sprite("Panel_Dark", size, depth=depth, sliced=True), collider(size),
                      {"type": "Button"}],
               [obj("Icon", [sprite(icon, (size[0] - 10, size[1] - 10), depth=depth + 1)])],
               position=position)


def check(name, caption, position, width, group=0, depth=3):
    """A tick box with its caption on the right; the whole row takes the tap."""
    toggle = {"type": "Toggle", "value": False, "activeSprite": "Tick"}
    if group:
        toggle["group"] = group
    # The faint row plate gives the toggle a widget of its own, so its tap ranks above the
    # panel's back.
    return obj(name, [sprite("Dim", (width, 34), depth=depth - 1, color="ffffff", alpha=0.08),
                      collider((width, 34)), toggle], [
        obj("Box", [sprite("CheckBox_Off", (30, 30), depth=depth)], position=(-width / 2 + 18, 0)),
        # Shown and hidden by the toggle through its alpha.
        obj("Tick", [sprite("CheckBox_On", (30, 30), depth=depth + 1, alpha=0)],
            position=(-width / 2 + 18, 0)),
        text_obj("Label", caption, (14, 0), (width - 40, 30), font_size=14, color=TEXT_LIGHT,
                 depth=depth + 1, align="Left"),
    ], position=position)


def field(name, caption, y, validation="Integer", limit=7):
    """A caption on the left and a one-line input on the right."""
    box = (84, 32)
    return obj(name + "Row", children=[
        text_obj("Caption", caption, (-INNER / 2 + 48, 0), (96, 30), font_size=13,
                 color=TEXT_DIM, align="Left"),
        obj(name, [sprite("Dim", box, depth=3, color="f4f0e0"), collider(box),
                   {"type": "TextInput", "validation": validation, "characterLimit": limit,
                    "label": "Label"}],
            [text_obj("Label", "", (0, 0), (box[0] - 8, box[1] - 4), font_size=18, depth=4)],
            position=(INNER / 2 - box[0] / 2, 0)),
    ], position=(0, y))


def wide_field(name, caption, y):
    """A caption line and a full-width input below it: the collection goals."""
    box = (INNER - 8, 30)
    return obj(name + "Row", children=[
        text_obj("Caption", caption, (0, 14), (INNER, 24), font_size=12, color=TEXT_DIM,
                 align="Left"),
        obj(name, [sprite("Dim", box, depth=3, color="f4f0e0"), collider(box),
                   {"type": "TextInput", "validation": "None", "characterLimit": 16,
                    "label": "Label"}],
            [text_obj("Label", "", (0, 0), (box[0] - 8, box[1] - 4), font_size=17, depth=4)],
            position=(0, -14)),
    ], position=(0, y))


def caption(text, y):
    return text_obj("Heading", text, (0, y), (INNER, 24), font_size=16, color=TEXT_DIM)


def grid_positions(count, per_row, cell, top):
    """Centres of `count` cells, `per_row` to a row, rows `cell[1]` apart from `top` down."""
    left = -(per_row - 1) * cell[0] / 2
    return [(left + (i % per_row) * cell[0], top - (i // per_row) * cell[1]) for i in range(count)]


def tools_page():
    kids = [caption("@Editor_Colours", 0)]
    colours = ["ChangeColor%d" % c for c in range(1, 8)] + ["ChangeToNut1", "ChangeToNut2"]
    for i, (name, pos) in enumerate(zip(colours, grid_positions(9, 3, (58, 56), -36))):
        kids.append(icon_button(name, "Item%d" % (i + 1), pos))
    kids.append(caption("@Editor_Specials", -194))
    for k, pos in enumerate(grid_positions(7, 4, (45, 48), -226)):
        kids.append(icon_button("ChangeSpecial%d" % k, SPECIAL_ICONS[k], pos, size=(42, 42)))
    kids.append(caption("@Editor_Cells", -300))
    for (name, art, key), pos in zip(
            [("EatBlock", "Btn_Red", "@Editor_Eat"),
             ("ClearAllPortalBtn", "Btn_Red", "@Editor_ClearPortals"),
             ("EditPortal", "Btn_Blue", "@Editor_Portal"),
             ("EditPortalInvisible", "Btn_Blue", "@Editor_PortalInvisible")],
            grid_positions(4, 2, (92, 44), -332)):
        kids.append(small_button(name, art, pos, (88, 40), key, font_size=14))
    kids.append(caption("@Editor_Target", -402))
    for k, pos in enumerate(grid_positions(4, 2, (92, 36), -432)):
        kids.append(check("TargetMode%d" % k, "@Editor_Target%d" % k, pos, 90,
                          group=TARGET_GROUP))
    kids.append(check("InfoFlag", "@Editor_InfoFlag", (-46, -510), 90))
    kids.append(check("InfoXY", "@Editor_InfoXY", (46, -510), 90))
    return obj("ToolsPage", children=kids, position=(0, PAGE_TOP))


def grid_page():
    kids = [caption("@Editor_Flags", 0)]
    for k, pos in enumerate(grid_positions(14, 2, (92, 38), -32)):
        kids.append(check("GridFlag%d" % (k + 1), GRID_FLAGS[k], pos, 90))
    kids.append(caption("@Editor_Presets", -300))
    for (name, text), pos in zip(GRID_PRESETS, grid_positions(7, 2, (92, 44), -334)):
        kids.append(small_button(name, "Btn_Orange", pos, (88, 40), text, font_size=16))
    kids.append(small_button("EditStageBlock", "Btn_Green", (0, -520), (180, 44),
                             "@Editor_PaintCells", font_size=18))
    return obj("GridPage", children=kids, position=(0, PAGE_TOP), active=False)


def stage_page():
    kids = [field(name, name, -8 - 38 * i) for i, name in enumerate(STAGE_FIELDS)]
    buttons = [("SaveBtn", "Btn_Green", "@Editor_Save"),
               ("RevertBtn", "Btn_Orange", "@Editor_Revert"),
               ("RestartBtn", "Btn_Blue", "@Editor_Restart"),
               ("ReSeedBtn", "Btn_Blue", "@Editor_ReSeed"),
               ("ResortBtn", "Btn_Blue", "@Editor_Resort"),
               ("HelpBtn", "Btn_Blue", "@Editor_Hint")]
    for (name, art, key), pos in zip(buttons, grid_positions(6, 2, (92, 48), -290)):
        kids.append(small_button(name, art, pos, (88, 42), key, font_size=16))
    kids.append(text_obj("SeedCaption", "@Editor_Seed", (-40, -440), (100, 30), font_size=17,
                         color=TEXT_DIM, align="Left"))
    kids.append(text_obj("SeedLabel", "", (50, -440), (80, 30), font_size=20, color=TEXT_LIGHT))
    return obj("StagePage", children=kids, position=(0, PAGE_TOP), active=False)


def goals_page():
    kids = [field(name, name, -8 - 36 * i) for i, name in enumerate(GOAL_FIELDS)]
    for i in range(3):
        kids.append(wide_field("Collects%dInput" % i, "@Editor_Collect%d" % i, -410 - 56 * i))
    return obj("GoalsPage", children=kids, position=(0, PAGE_TOP), active=False)


def ui_stage_editor():
    tabs = [small_button(name, "Btn_Blue", pos, (46, 34), key, font_size=12)
            for (name, key), pos in zip([("ToolsTab", "@Editor_TabTools"),
                                         ("GridTab", "@Editor_TabGrid"),
                                         ("StageTab", "@Editor_TabStage"),
                                         ("GoalsTab", "@Editor_TabGoals")],
                                        grid_positions(4, 4, (48, 0), TOP - 64))]
    body = obj("Body", children=[
        obj("Back", [sprite("Panel_Dark", (WIDTH, 700), depth=1, sliced=True, alpha=0.92),
                     collider((WIDTH, 700))], position=(0, TOP - 40 - 350)),
        *tabs,
        tools_page(), grid_page(), stage_page(), goals_page(),
        text_obj("EditPortalTip", "", (0, TOP - 680), (INNER, 40), font_size=15,
                 color="ffe79a"),
        text_obj("StatusLabel", "", (0, TOP - 718), (INNER, 40), font_size=15, color="ffffff"),
    ])
    # Folded, only the fold and close buttons stay: the title's plate goes with the body.
    title_bar = obj("TitleBar", children=[
        obj("TitleBack", [sprite("Panel_Dark", (WIDTH, 40), depth=1, sliced=True),
                          collider((WIDTH, 40))],
            [text_obj("Title", "@Editor_Title", (-30, 0), (120, 30), font_size=18,
                      color=TEXT_LIGHT, outline=True, depth=3)]),
        small_button("FoldBtn", "Btn_Orange", (46, 0), (40, 32), "", depth=3),
        obj("FoldMark", [label("<>", (36, 28), font_size=16, color=TEXT_LIGHT, depth=5)],
            position=(46, 0)),
        small_button("CloseBtn", "Btn_Red", (80, 0), (32, 32), "x", font_size=18, depth=3),
    ], position=(0, TOP - 20))
    panel = obj("Panel", children=[title_bar, body], position=(CENTRE_X, 0))
    return obj("UIStageEditor", [{"type": "Panel", "depth": DEPTH_EDITOR}], [panel])


def main():
    write_windows({"UIStageEditor": ui_stage_editor})


if __name__ == "__main__":
    main()
