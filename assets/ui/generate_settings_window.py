#!/usr/bin/env python3
"""Writes the UI asset of the settings window (UISettings.json beside this script).

Run it after changing the layout here: `python3 assets/ui/generate_settings_window.py`. The output
is committed. It shares the front windows' building blocks (generate_front_windows.py), so the
window looks like its neighbours; positions are in UI units around the window's centre, y upward,
for the 640 x 960 design screen. A label whose text is "@Key" shows the localized text of Key;
labels the screen fills are left empty.

Object names the screen finds: "MusicVolume" and "EffectsVolume" (sliders, ten steps, each with
"Track/Fill", "DownBtn", "UpBtn") and their value labels "MusicVolumeText", "EffectsVolumeText";
"HintDelayBtn" with its label "HintDelayText"; the toggles "LeftHandedCheck", "LargerTextCheck",
"ColourAidCheck", "ClickToSwapCheck" and "ReducedMotionCheck"; "ExportBtn", "ImportBtn";
"CloseBtn".
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from generate_front_windows import (  # noqa: E402
    DEPTH_MESSAGE, DEPTH_PROMPT, button, collider, dialog, obj, sprite, text_obj, write_windows)

# Over the main menu's side panel and the prompts, under the message box that reports on it.
DEPTH_SETTINGS = (DEPTH_PROMPT + DEPTH_MESSAGE) // 2
SIZE = (560, 880)
VOLUME_STEPS = 10


def caption(name, text, y):
    return text_obj(name, text, (-70, y), (360, 40), font_size=28, align="Left")


def slider(name, y):
    """A stepped slider: a trough with its fill between a minus and a plus button."""
    track = obj("Track", [sprite("TimeBarBack", (300, 34), depth=3, sliced=True)],
                [obj("Fill", [sprite("TimeBarFill", (282, 24), depth=4, spriteType="Filled",
                                     fillDirection="Horizontal")])])
    return obj(name, [{"type": "Slider", "steps": VOLUME_STEPS, "value": VOLUME_STEPS,
                       "fill": "Track/Fill", "down": "DownBtn", "up": "UpBtn"}], [
        track,
        button("DownBtn", "BtnRound_Minus", (-195, 0), (56, 56), sliced=False, depth=4),
        button("UpBtn", "BtnRound_Up", (195, 0), (56, 56), sliced=False, depth=4),
    ], position=(0, y))


def value_text(name, y):
    return text_obj(name, "", (170, y), (140, 40), font_size=28, align="Right")


def check_row(name, text, y):
    """A tick box with its caption to the right; the whole row is tappable."""
    return obj(name,
               [sprite("CheckBox_Off", (48, 48), depth=4), collider((440, 60)),
                {"type": "Toggle", "value": False, "activeSprite": "Tick"}],
               [obj("Tick", [sprite("CheckBox_On", (48, 48), depth=5)]),
                text_obj("Label", text, (220, 0), (380, 44), font_size=28,
                         depth=5, align="Left")],
               position=(-200, y))


def left_handed_check(y):
    return check_row("LeftHandedCheck", "@Settings_LeftHanded", y)


# ---- text size: its own row below the layout's, and the rows under it moved down to make room
LOWER_ROWS_DROP = 80


def larger_text_check(y):
    return check_row("LargerTextCheck", "@Settings_LargerText", y)


# ---- colour-blind aid: its row below the text size's. The window grows by the row's height,
# the rows under it move down by as much, and the whole body is raised by half of it into the
# room the taller window makes at the top, so the lowest text keeps clear of the frame.
COLOUR_AID_ROW = 70
LOWER_ROWS_DROP += COLOUR_AID_ROW
SIZE = (SIZE[0], SIZE[1] + COLOUR_AID_ROW)


def colour_aid_check(y):
    return check_row("ColourAidCheck", "@Settings_ColourAid", y)


# ---- click to swap and reduced motion: their rows below the colour-blind aid's. The five tick
# rows stand 55 apart (not 70) so the window keeps its height; the rows under them move down by
# what the fourth and fifth rows add, the save hint stands a little closer to the buttons above
# it, and the whole body rises into the room left under the title.
CHECK_ROW_GAP = 55
LOWER_ROWS_DROP += 4 * CHECK_ROW_GAP - 2 * COLOUR_AID_ROW
BODY_RAISE = 105


def click_to_swap_check(y):
    return check_row("ClickToSwapCheck", "@Settings_ClickToSwap", y)


def reduced_motion_check(y):
    return check_row("ReducedMotionCheck", "@Settings_ReducedMotion", y)


def raised(body, dy, keep=("CloseBtn",)):
    """The body's objects moved up by dy, but for those kept at their place by the frame's top."""
    for node in body:
        if node["name"] not in keep and "position" in node:
            node["position"][1] += dy
    return body


def ui_settings():
    body = [
        caption("MusicCaption", "@Settings_MusicVolume", 270),
        value_text("MusicVolumeText", 270),
        slider("MusicVolume", 215),
        caption("EffectsCaption", "@Settings_EffectsVolume", 135),
        value_text("EffectsVolumeText", 135),
        slider("EffectsVolume", 80),
        caption("HintCaption", "@Settings_HintDelay", -10),
        button("HintDelayBtn", "Btn_Blue", (170, -10), (170, 70), font_size=26,
               caption="", caption_name="HintDelayText", depth=3),
        left_handed_check(-105),
        larger_text_check(-105 - CHECK_ROW_GAP),
        colour_aid_check(-105 - 2 * CHECK_ROW_GAP),
        click_to_swap_check(-105 - 3 * CHECK_ROW_GAP),
        reduced_motion_check(-105 - 4 * CHECK_ROW_GAP),
        button("ExportBtn", "Btn_Orange", (-125, -210 - LOWER_ROWS_DROP), (220, 84),
               "@Settings_Export", font_size=26, depth=3),
        button("ImportBtn", "Btn_Orange", (125, -210 - LOWER_ROWS_DROP), (220, 84),
               "@Settings_Import", font_size=26, depth=3),
        text_obj("SaveHint", "@Settings_SaveHint", (0, -290 - LOWER_ROWS_DROP), (480, 70),
                 font_size=20, wrap=True),
        button("CloseBtn", "BtnRound_Close", (236, SIZE[1] / 2 - 48), (88, 88), sliced=False,
               depth=4),
    ]
    return dialog("UISettings", DEPTH_SETTINGS, SIZE, "@Settings_Title",
                  raised(body, BODY_RAISE))


def main():
    write_windows({"UISettings": ui_settings})


if __name__ == "__main__":
    main()
