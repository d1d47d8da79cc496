#!/usr/bin/env python3
"""Writes the UI assets of the stage windows: stage info, head display, item bar, stage notice,
play-on offer and pause panel, result window and the big-combo notice.

Run it after changing a layout here: `python3 assets/ui/generate_ingame_windows.py`. The output is
committed; the game reads the JSON files beside this script. The building blocks and the
conventions (positions in UI units around the window's anchor, y upward, 640 x 960 design
screen, "@Key" labels) are those of generate_front_windows.py.
"""

import os

from generate_front_windows import (DEPTH_DIALOG, DEPTH_MAP, DEPTH_MENU, DEPTH_PROMPT, TEXT_DARK,
                                    TEXT_LIGHT, button, collider, dialog, dim, fade_effect,
                                    label, number, obj, pop_effect, sprite, text_obj, window,
                                    write_windows)

HERE = os.path.dirname(os.path.abspath(__file__))

# The head and the item bar sit below the main menu, so its button stays tappable over them; the
# stage info sits between the map and its heart and coin panel, whose buttons stay in reach.
DEPTH_HEAD = DEPTH_MENU - 5
DEPTH_STAGE_INFO = DEPTH_MAP + 5
DEPTH_NOTICE = 50
DEPTH_RESULT = DEPTH_DIALOG + 2
# The stage info's difficulty line: a warm red that reads apart from the help text above it.
TEXT_DIFFICULTY = "9a3412"


def toggle(name, position, size, children):
    """A booster slot: tapping flips it; the "On" child shows while it is on."""
    # The toggle shows its mark through the mark's alpha.
    on = obj("On", [sprite("CheckBox_On", (40, 40), depth=6)],
             position=(size[0] / 2 - 18, size[1] / 2 - 18))
    return obj(name, [collider(size), {"type": "Toggle", "value": False, "activeSprite": "On"}],
               children + [on], position=position)


def check_box(name, position):
    """A tick box; the screens show or hide it through its parent, the row it belongs to."""
    return obj(name, [sprite("CheckBox_Off", (40, 40), depth=4),
                      {"type": "Toggle", "value": False, "activeSprite": "Tick"}],
               [obj("Tick", [sprite("CheckBox_On", (40, 40), depth=5)])], position=position)


def seconds_number(name, position):
    """Two digits always: 1:05, not 1:5."""
    counter = number(name, position, 2, "NumBrown", interval=22, digit_size=(22, 30))
    counter["components"][0]["FilledWithZero"] = True
    return counter


def particle(name, effect="AddSpecialEffect", position=(0, 0)):
    return obj(name, [{"type": "ParticleSystem", "effect": effect, "depth": 8,
                       "autoPlay": False}], position=position)


def pulse():
    return {"type": "TweenScale", "from": [1.3, 1.3, 1], "to": [1, 1, 1], "duration": 0.2}


# ---------------------------------------------------------------- stage info

def ui_stage_info():
    stars = [obj("Star%d" % k, [sprite("Star_Dark", (90, 86), depth=3)],
                 position=((k - 2) * 100, 200 + (16 if k == 2 else 0))) for k in (1, 2, 3)]
    slots = []
    for slot in (1, 2, 3):
        x = (slot - 2) * 150
        icon_name = "Item1Icon" if slot == 1 else "Item%dIconArt" % slot
        icon_art = {1: "ItemPreGame_PlusStep", 2: "ItemPreGame_AddEatColor",
                    3: "ItemPreGame_ExtraScore"}[slot]
        slots.append(toggle("Item%dBtn" % slot, (x, -70), (128, 128), [
            obj("Background%d" % slot, [sprite("Item_Large", (128, 128), depth=3)]),
            obj(icon_name, [sprite(icon_art, (96, 96), depth=4)]),
            obj("LockItem%d" % slot, [sprite("Icon_Lock", (48, 56), depth=6)], active=False),
        ]))
        slots.append(obj("Item%dCostTag" % slot, [sprite("PriceTag", (120, 48), depth=2,
                                                          sliced=True)], [
            obj("Coin", [sprite("Coin", (30, 30), depth=3)], position=(-36, 0)),
            text_obj("Item%dCost" % slot, "", (14, 0), (70, 36), font_size=24),
        ], position=(x, -160)))
    board = obj("Board", [sprite("Panel_Inner", (480, 250), depth=1, sliced=True)],
                [text_obj("BoosterLabel", "@StageInfo_Boosters", (0, 95), (440, 40),
                          font_size=22)], position=(0, -85))
    board_arrow = obj("BoardWithArrow", [sprite("Panel_Inner", (480, 250), depth=1, sliced=True)], [
        text_obj("TotalLabel", "@StageInfo_Total", (-60, 95), (200, 40), font_size=22),
        obj("TotalCoin", [sprite("Coin", (32, 32), depth=3)], position=(50, 95)),
        number("ItemTotalCost", (110, 95), 4, "NumBrown", interval=22, digit_size=(22, 30)),
    ], position=(0, -85), active=False)
    body = [
        button("CloseBtn", "BtnRound_Close", (240, 350), (88, 88), sliced=False, depth=9),
        number("LevelNumber", (60, 300), 3, "NumBrown", interval=30),
        text_obj("LevelLabel", "@StageInfo_Level", (-50, 300), (160, 44), font_size=34),
    ] + stars + [
        obj("StageIcon", [sprite("MapPoint_Type1", (74, 74), depth=3)], position=(-200, 115)),
        text_obj("StageInfoLabel", "", (40, 128), (380, 50), font_size=19, wrap=True),
        # The bot-measured difficulty; left empty on a stage without one.
        text_obj("DifficultyLabel", "", (40, 88), (380, 30), font_size=20, color=TEXT_DIFFICULTY),
        text_obj("TargetCaption", "@StageInfo_TopScore", (-70, 55), (220, 36), font_size=22),
        number("StageTarget", (90, 55), 6, "NumBrown", interval=22, digit_size=(22, 30)),
        board, board_arrow,
    ] + slots + [
        button("PlayBtn", "Btn_Green", (0, -295), (280, 100), children=[
            text_obj("PlayBtnText", "", (0, 4), (240, 70), font_size=40, color=TEXT_LIGHT,
                     outline=True, depth=4)]),
        button("PlayPlayCoinBtn", "Btn_Green", (0, -295), (280, 100), active=False, children=[
            text_obj("PlayPlayCoinBtnText", "", (0, 4), (240, 70), font_size=40,
                     color=TEXT_LIGHT, outline=True, depth=4)]),
        # Shown for a stage already won: play it again without a heart, recording nothing.
        button("PracticeBtn", "BtnRound_Practice", (-210, -290), (88, 88), sliced=False,
               depth=4, active=False, children=[
                   text_obj("PracticeLabel", "@StageInfo_Practice", (0, -54), (120, 30),
                            font_size=20, depth=5)]),
    ]
    return dialog("UIStageInfo", DEPTH_STAGE_INFO, (560, 780), "@StageInfo_Title", body)


# ---------------------------------------------------------------- head display

# The score's column: left of the main menu's button (x 218..306 over the head), so a score of up
# to six digits counts up clear of it.
SCORE_X = 150


def ui_game_head():
    stars = [obj("Star%d" % k, [sprite("Start", (40, 38), depth=5)],
                 [particle("Star%dEffect" % k, "AddSpecialEffect")],
                 position=(-29 + 46 * (k - 1), -8)) for k in (1, 2, 3)]
    score_bar = obj("ScoreBar", [sprite("ProgressBack", (156, 30), depth=2, sliced=True)], [
        obj("Progress", [sprite("ProgressFill", (140, 22), depth=3, spriteType="Filled",
                                fillDirection="Horizontal", fillAmount=0.0)], active=False),
    ] + stars, position=(SCORE_X, -110))
    score = number("ScoreDrawer", (SCORE_X, -70), 7, "NumBrown", interval=22, digit_size=(22, 30))
    score["components"].append(pulse())
    steps = number("StepDrawer", (0, -70), 3, "NumBrown", interval=34, digit_size=(34, 46))
    steps["components"].append(pulse())
    time_bar = obj("TimeBar", [sprite("TimeBarFill", (200, 22), depth=3, spriteType="Filled",
                                      fillDirection="Horizontal", fillAmount=1.0)],
                   position=(0, -110), active=False)
    time_number = obj("TimeNumber", children=[
        number("MinNumber", (-24, 0), 2, "NumBrown", interval=22, digit_size=(22, 30)),
        text_obj("Colon", ":", (0, 2), (14, 30), font_size=26, color=TEXT_DARK),
        seconds_number("SecNumber", (24, 0)),
    ], position=(0, -70), active=False)

    fruit_boards = []
    for kind in (1, 2):
        fruit_boards.append(obj("Fruit%dBoard" % kind, children=[
            obj("FruitIcon", [sprite("Icon_Fruit%d" % kind, (40, 44), depth=4)],
                position=(0, 0)),
            obj("FruitNumCur%d" % kind, [sprite("BaseNum0", (42, 30), depth=4)],
                position=(40, 0)),
            text_obj("Slash", "/", (66, 0), (16, 30), font_size=24, color=TEXT_DARK),
            obj("FruitNumTotal%d" % kind, [sprite("BaseNum0", (42, 30), depth=4)],
                position=(92, 0)),
        ], position=(10 if kind == 1 else 201, 0)))
    # The stage's target panels are laid out 320 units wide; drawn at 0.8 from the head's left
    # edge they stay clear of the moves or the clock in the middle.
    target_x = -290
    target_scale = 0.8
    panels = [
        obj("FruitBoard", children=fruit_boards, position=(target_x, -80), active=False),
        obj("JellyBoard", children=[
            obj("JellyBoard", children=[
                obj("JellyIcon", [sprite("Icon_Jelly", (48, 42), depth=4)]),
                number("JellyNum", (50, 0), 2, "NumBrown", interval=20, digit_size=(20, 28)),
            ], position=(123, 0)),
            obj("DoubleJellyBoard", children=[
                obj("DoubleJellyIcon", [sprite("Icon_JellyDouble", (48, 42), depth=4)]),
                number("DoubleJellyNum", (50, 0), 2, "NumBrown", interval=20,
                       digit_size=(20, 28)),
            ], position=(187, 0), active=False),
        ], position=(target_x, -80), active=False),
        obj("ScoreBoard", children=[
            obj("ScoreIcon", [sprite("Icon_Score", (40, 40), depth=4)], position=(60, 0)),
            number("ScoreNum", (140, 0), 6, "NumBrown", interval=18, digit_size=(18, 26)),
        ], position=(target_x, -80), active=False),
        obj("CollectBoard", children=[
            obj("CollectLabel%d" % i, [label("", (90, 30), font_size=20, color="000000")], [
                obj("Collect%d" % i, [sprite("Item1", (36, 36), depth=4)],
                    position=(0, 26)),
            ], position=(i * 130, -12)) for i in range(3)
        ], position=(target_x + 5, -70), active=False),
    ]
    for panel in panels:
        panel["scale"] = [target_scale, target_scale, 1]
    coin_panel = obj("CoinPanel", [sprite("Panel_Dark", (200, 64), depth=6, sliced=True),
                                   {"type": "TweenPosition", "from": [0, 80, 0],
                                    "to": [0, -190, 0], "duration": 0.25}], [
        obj("CoinIcon", [sprite("Coin", (40, 40), depth=7)], position=(-60, 0)),
        number("CoinCount", (20, 0), 6, "NumGold", interval=20, digit_size=(20, 28)),
    ], position=(0, 80))
    return window("UIGameHead1", DEPTH_HEAD, [
        obj("Background", [sprite("Header_Bar", (640, 150), depth=1, sliced=True),
                           collider((640, 150))], position=(0, -75)),
        text_obj("LevelNum", "", (-230, -30), (140, 34), font_size=24, color=TEXT_DARK),
        text_obj("LimitCaption", "", (0, -28), (140, 30), font_size=20,
                 color=TEXT_DARK),
        text_obj("ScoreCaption", "@GameHead_Score", (SCORE_X, -30), (140, 30), font_size=20,
                 color=TEXT_DARK),
        steps, time_bar, time_number, score, score_bar,
        button("EditorBtn", "BtnRound_Editor", (280, -190), (64, 64), sliced=False,
               active=False),
    ] + panels + [coin_panel], fade_effect(0.2))


# ---------------------------------------------------------------- item bar

def ui_game_bottom():
    buttons = []
    icons = ["ItemInGame_Resort", "ItemInGame_Hammer", "item_timeStop"]
    for i in (1, 2, 3):
        kids = [obj("Item%dIcon" % i if i == 3 else "Item%dArt" % i,
                    [sprite(icons[i - 1], (80, 80), depth=4)]),
                obj("CoolDown%d" % i, [sprite("CoolDown", (104, 104), depth=6)], active=False)]
        buttons.append(button("UseItem%dBtn" % i, "Item_Slot", ((i - 2) * 140, 70), (104, 104),
                              sliced=False, children=kids, depth=3))
    # The free hint, at the bar's outer end (the left-handed layout mirrors the whole bar).
    hint = button("HintBtn", "BtnRound_Hint", (258, 70), (88, 88), sliced=False, depth=3)
    return window("UIGameBottom1", DEPTH_HEAD, [
        obj("Background", [sprite("Bottom_Bar", (640, 140), depth=1, sliced=True),
                           collider((640, 140))], position=(0, 70)),
    ] + buttons + [hint], fade_effect(0.2))


# ---------------------------------------------------------------- stage notice

def ui_stage_target():
    def limit_board(name, caption, num_name):
        return obj(name, children=[
            text_obj("Caption", caption, (-50, 0), (200, 40), font_size=28, color=TEXT_LIGHT,
                     outline=True),
            number(num_name, (90, 0), 3, "NumWhite", interval=30),
        ], position=(0, -60), active=False)

    collect = [obj("CollectCount%d" % i, [label("", (60, 36), font_size=26,
                                                color=TEXT_LIGHT, outline=True)],
                   [obj("Icon%d" % i, [sprite("Item1", (56, 56), depth=4)], position=(0, 44))],
                   position=((i - 2) * 110, -6)) for i in (1, 2, 3)]
    panels = [
        obj("JellyBoard", children=[
            obj("SingleIcon", [sprite("Icon_Jelly", (64, 56), depth=4)], position=(48, 20)),
            obj("DoubleIcon", [sprite("Icon_JellyDouble", (64, 56), depth=4)],
                position=(253.2, 20)),
            obj("JellySlash", [label("/", (30, 40), font_size=30, color=TEXT_LIGHT,
                                     outline=True)], position=(150, 20)),
            number("JellyCount", (-40, 20), 2, "NumWhite", interval=30),
            number("Jelly2Count", (180, 20), 2, "NumWhite", interval=30),
        ], position=(86, 40), active=False),
        obj("NutBoard", children=[
            obj("NutIcon1", [sprite("Icon_Fruit1", (48, 52), depth=4)], position=(-150, 20)),
            number("NutCount1", (-14, 20), 2, "NumWhite", interval=30),
            obj("NutSplash", [label("+", (30, 40), font_size=30, color=TEXT_LIGHT,
                                    outline=True)], position=(-20, 20)),
            obj("NutIcon2", [sprite("Icon_Fruit2", (48, 52), depth=4)], position=(20, 20)),
            number("NutCount2", (-14, 20), 2, "NumWhite", interval=30),
        ], position=(0, 40), active=False),
        obj("ScoreBoard", children=[
            obj("ScoreIcon", [sprite("Icon_Score", (56, 56), depth=4)], position=(-90, 20)),
            number("Score", (40, 20), 6, "NumWhite", interval=28),
        ], position=(0, 40), active=False),
        obj("CollectBoard", children=collect, position=(120, 40), active=False),
        obj("FailedBoard", children=[text_obj("FailedLabel", "@StageTarget_Failed", (0, 0),
                                              (520, 70), font_size=44, color=TEXT_LIGHT,
                                              outline=True)], active=False),
        obj("ResortBoard", active=False),
        obj("AutoResortBoard", children=[text_obj("ResortLabel", "@StageTarget_Resort", (0, 0),
                                                  (520, 70), font_size=40, color=TEXT_LIGHT,
                                                  outline=True)], active=False),
        obj("ZivuvArezaBoard", children=[text_obj("BonusLabel", "@StageTarget_Bonus", (0, 0),
                                                  (520, 70), font_size=44, color=TEXT_LIGHT,
                                                  outline=True)], active=False),
        limit_board("StepLimitBoard", "@StageTarget_Moves", "StepNum"),
        limit_board("TimeLimitBoard", "@StageTarget_Time", "TimeNum"),
    ]
    return window("UIStageTarget", DEPTH_NOTICE, [
        obj("Background", [sprite("TargetBar", (640, 260), depth=1, sliced=True)]),
    ] + panels, {"type": "ShowSimpleUIEffect", "bTweenPos": True, "from": [-640, 0],
                 "to": [0, 0], "bTweenScale": False, "startAlpah": 1, "duration": 0.3})


# ---------------------------------------------------------------- play-on offer and pause

def ui_game_end():
    collect = []
    for i in range(3):
        collect.append(obj("Collect%d" % i, [sprite("Item1", (44, 44), depth=4)],
                           position=(-120 + i * 110, 0)))
        collect.append(text_obj("CollectLabel%d" % i, "", (-70 + i * 110, 0), (70, 34),
                                font_size=22, color="000000"))

    def counter(cur, target, y, icon):
        return [obj(cur + "Icon", [sprite(icon, (40, 40), depth=4)], position=(-170, y)),
                number(cur, (-60, y), 6, "NumBrown", interval=22, digit_size=(22, 30)),
                text_obj(cur + "Slash", "/", (10, y), (20, 30), font_size=26),
                number(target, (80, y), 6, "NumBrown", interval=22, digit_size=(22, 30))]

    summary = obj("Summary", [sprite("Panel_Inner", (460, 220), depth=1, sliced=True)],
                  counter("CurScore", "TargetScore", 70, "Icon_Score") + [
        obj("ScoreRow", children=[check_box("CheckBoxScore", (190, 70))]),
        obj("JellyRow", children=counter("CurJelly", "TargetJelly", 0, "Icon_Jelly") +
            [check_box("CheckBoxJelly", (190, 0))]),
        obj("NutRow", children=counter("CurNut1", "TargetNut1", 0, "Icon_Fruit1") +
            counter("CurNut2", "TargetNut2", -60, "Icon_Fruit2") +
            [check_box("CheckBoxNuts", (190, 0))]),
        obj("CollectRow", children=collect + [check_box("CheckCollect", (190, 0))],
            position=(0, -10)),
    ], position=(0, 60))
    body = [
        text_obj("LevelCaption", "@GameEnd_Level", (-40, 262), (160, 40), font_size=30),
        number("LevelNumber", (60, 262), 3, "NumBrown", interval=30),
        text_obj("FailedReasonLabel", "", (0, 205), (440, 50), font_size=32),
        summary,
        obj("ContinueTipBoard", [sprite("Panel_Tip", (460, 140), depth=1, sliced=True)], [
            obj("ItemIcon", [sprite("ItemAfterGame_PlusStep", (80, 80), depth=3)],
                position=(-160, 10)),
            text_obj("ItemIntro", "", (50, 24), (300, 60), font_size=19),
            text_obj("ItemCostLabel", "", (0, -36), (120, 30), font_size=22),
            obj("Coin", [sprite("Coin", (30, 30), depth=3)], position=(70, -36)),
            text_obj("CoinLabel", "", (120, -36), (70, 30), font_size=24),
        ], position=(0, -130)),
        obj("PauseTipBoard", [sprite("Panel_Tip", (460, 140), depth=1, sliced=True)], [
            text_obj("PauseTip", "@GameEnd_PauseTip", (0, 0), (420, 100), font_size=24,
                     wrap=True),
        ], position=(0, -130), active=False),
        button("EndGameBtn", "Btn_Red", (-108, -280), (200, 88), children=[
            text_obj("EndGameLabel", "", (0, 4), (180, 60), font_size=30, color=TEXT_LIGHT,
                     outline=True, depth=4)]),
        button("PlayOnBtn", "Btn_Green", (108, -280), (200, 88), active=False, children=[
            text_obj("ContinueLabel", "", (0, 4), (180, 60), font_size=30, color=TEXT_LIGHT,
                     outline=True, depth=4)]),
        button("PlayOnWithPayBtn", "Btn_Green", (108, -280), (200, 88), children=[
            text_obj("PlayOnWithPayLabel", "", (0, 4), (180, 60), font_size=30,
                     color=TEXT_LIGHT, outline=True, depth=4)]),
    ]
    return dialog("UIGameEnd", DEPTH_PROMPT - 5, (540, 720), "@GameEnd_Title", body)


# ---------------------------------------------------------------- result window

def ui_retry():
    stars = []
    for k in (1, 2, 3):
        stars.append(obj("Star%d" % k, [sprite("Grey_Star_Large", (100, 96), depth=4)],
                         [particle("StarEffect%d" % k, "AddSpecialEffect")],
                         position=((k - 2) * 120, 165 + (20 if k == 2 else 0))))
    win = obj("WinBoard", children=stars + [
        text_obj("LevelCompleteLabel", "", (0, 88), (440, 50), font_size=34),
        text_obj("ScoreCaption", "@Retry_Score", (-90, 25), (160, 36), font_size=24),
        number("StageScore", (70, 25), 7, "NumBrown", interval=24, digit_size=(24, 33)),
        obj("CoinSprite", [sprite("Coin", (40, 40), depth=4)], position=(-30, -60),
            active=False),
        text_obj("AddCoing", "+4", (30, -60), (80, 36), font_size=28),
    ])
    failed = obj("FailedBoard", children=[
        text_obj("LevelFailed", "", (0, 170), (440, 60), font_size=40),
        obj("FailedIcon", [sprite("Icon_Cross", (80, 80), depth=4)], position=(0, 80)),
        text_obj("EndInfomation", "", (0, -10), (440, 100), font_size=26),
    ], active=False)
    body = [
        button("CloseBtn", "BtnRound_Close", (240, 320), (88, 88), sliced=False, depth=9),
        text_obj("LevelCaption", "@GameEnd_Level", (-40, 255), (160, 40), font_size=30),
        number("LevelLabel", (60, 255), 3, "NumBrown", interval=30),
        win, failed,
        button("RetryBtn", "Btn_Orange", (-105, -250), (200, 88), children=[
            text_obj("RetryLabel", "@Retry", (0, 4), (180, 60), font_size=30,
                     color=TEXT_LIGHT, outline=True, depth=4)]),
        button("NextLevelBtn", "Btn_Green", (105, -250), (200, 88), children=[
            text_obj("ContinueLabel", "", (0, 4), (180, 60), font_size=30, color=TEXT_LIGHT,
                     outline=True, depth=4)]),
        button("SaveReplayBtn", "Btn_Blue", (0, -150), (240, 64), "@Retry_SaveReplay",
               font_size=24, depth=4),
    ]
    return dialog("UIRetry", DEPTH_RESULT, (540, 700), "@Retry_Title", body)


def ui_blooming_time():
    burst = obj("Burst", [sprite("Blooming_Burst", (400, 400), depth=1, alpha=0.8),
                          {"type": "TweenScale", "from": [0.6, 0.6, 1], "to": [1.1, 1.1, 1],
                           "duration": 0.3, "autoPlay": True}])
    return window("UIBloomingTime", DEPTH_NOTICE + 2, [
        burst,
        text_obj("BloomingLabel", "@Blooming_Great", (0, 0), (520, 90), font_size=60,
                 color="ffe14a", outline=True),
    ], pop_effect())


WINDOWS = {
    "UIStageInfo": ui_stage_info,
    "UIGameHead1": ui_game_head,
    "UIGameBottom1": ui_game_bottom,
    "UIStageTarget": ui_stage_target,
    "UIGameEnd": ui_game_end,
    "UIRetry": ui_retry,
    "UIBloomingTime": ui_blooming_time,
}


def main():
    write_windows(WINDOWS)


if __name__ == "__main__":
    main()
