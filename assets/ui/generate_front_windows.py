#!/usr/bin/env python3
"""Writes the UI assets of the front windows (title, menus, map, hearts, store, prompts).

Run it after changing a layout here: `python3 assets/ui/generate_front_windows.py`. The output is
committed; the game reads the JSON files beside this script. Positions are in UI units around the
window's anchor, y upward, laid out for the 640 x 960 design screen (the desktop's 480 x 800 window
is 640 units wide and 1066 high, so nothing may rely on more than 960 units of height). A label
whose text is "@Key" shows the localized text of Key; labels the screens fill are left empty.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Stage buttons on the map; the configuration's TotalStageCount may use fewer.
MAP_STAGE_BUTTONS = 50
MAP_HEIGHT = 2046

# Panel depths: later windows draw (and take taps) above earlier ones.
DEPTH_BACKGROUND = 0
DEPTH_MAP = 10
DEPTH_MAP_HEART = 20
DEPTH_MENU = 30
DEPTH_DIALOG = 60
DEPTH_STORE = 70
DEPTH_PROMPT = 80
DEPTH_MESSAGE = 90
DEPTH_LOADING = 100

TEXT_DARK = "4a2c12"
TEXT_LIGHT = "ffffff"
OUTLINE = "3a2208"


def obj(name, components=None, children=None, position=None, active=True):
    node = {"name": name}
    if position is not None:
        node["position"] = [position[0], position[1], 0]
    if not active:
        node["active"] = False
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def sprite(name, size, depth=1, sliced=False, color=None, alpha=None, **extra):
    c = {"type": "Sprite", "sprite": name, "size": list(size), "depth": depth}
    if sliced:
        c["spriteType"] = "Sliced"
    if color:
        c["color"] = color
    if alpha is not None:
        c["alpha"] = alpha
    c.update(extra)
    return c


def label(text, size, font_size=28, color=TEXT_DARK, outline=False, depth=3, align="Center",
          wrap=False):
    """A label; with wrap its lines break at the box's width (for boxes two lines or more tall)."""
    c = {"type": "Label", "text": text, "fontSize": font_size, "alignment": align,
         "pivot": "Center", "size": list(size), "color": color, "depth": depth}
    if wrap:
        c["wrapWidth"] = size[0]
    if outline:
        c["effect"] = "Outline"
        c["effectColor"] = OUTLINE
        c["effectDistance"] = [2, 2]
    return c


def collider(size):
    return {"type": "BoxCollider", "size": list(size)}


def text_obj(name, text, position, size, **style):
    return obj(name, [label(text, size, **style)], position=position)


def button(name, art, position, size, caption=None, caption_name=None, font_size=30,
           sliced=True, children=None, depth=2, active=True, effects=None):
    """A tappable sprite; the caption is a child label (named caption_name when the screen sets
    it, else "Label")."""
    kids = list(children or [])
    if caption is not None:
        kids.append(text_obj(caption_name or "Label", caption, (0, 4),
                             (size[0] - 24, size[1] - 16), font_size=font_size,
                             color=TEXT_LIGHT, outline=True, depth=depth + 1))
    components = [sprite(art, size, depth=depth, sliced=sliced), collider(size),
                  {"type": "Button"}]
    components += effects or []
    return obj(name, components, kids, position=position, active=active)


def number(name, position, digits, surname, interval=30, align="Center", digit_size=(32, 44),
           depth=4, zeros=False):
    kids = [obj("Digit%d" % i, [sprite(surname + "0", digit_size, depth=depth)], active=False)
            for i in range(digits)]
    return obj(name, [{"type": "NumberDrawer", "maxIntLenth": digits, "SurName": surname,
                       "NumberInterval": interval, "Align": align, "FilledWithZero": zeros}],
               kids, position=position)


def dim(name="Dim", alpha=0.55):
    """A full-screen veil that also takes the taps meant for the windows below."""
    return obj(name, [sprite("White", (720, 1400), depth=0, color="000000", alpha=alpha),
                      collider((720, 1400))])


def pop_effect():
    return {"type": "ShowSimpleUIEffect", "bTweenPos": False, "bTweenScale": True,
            "startScale": [0.85, 0.85, 1], "endScale": [1, 1, 1], "startAlpah": 0,
            "duration": 0.2}


def fade_effect(duration=0.25):
    return {"type": "ShowSimpleUIEffect", "bTweenPos": False, "bTweenScale": False,
            "startAlpah": 0, "duration": duration}


def window(name, depth, children, effect=None):
    components = [{"type": "Panel", "depth": depth}]
    if effect:
        components.append(effect)
    return obj(name, components, children)


def dialog(name, depth, size, title, body, effect=True, y=0):
    """A framed dialog over a veil: title ribbon, then the body's objects inside the frame."""
    frame = obj("Frame", [sprite("Panel_Window", size, depth=1, sliced=True)],
                [obj("Ribbon", [sprite("Ribbon_Title", (400, 96), depth=2, sliced=True)],
                     [text_obj("Title", title, (0, 8), (340, 60), font_size=34,
                               color=TEXT_LIGHT, outline=True, depth=3)],
                     position=(0, size[1] / 2 - 8))] + body,
                position=(0, y))
    return window(name, depth, [dim(), frame], pop_effect() if effect else None)


# ---------------------------------------------------------------- title screen

def ui_login():
    play = button("PlayBtn", "Btn_Green", (0, -170), (300, 110), sliced=True,
                  children=[text_obj("PlayText", "", (0, 4), (260, 80), font_size=44,
                                     color=TEXT_LIGHT, outline=True, depth=4)],
                  effects=[{"type": "ShowSimpleUIEffect", "Delay": 0.6, "bTweenPos": False,
                            "bTweenScale": True, "startScale": [0.5, 0.5, 1],
                            "startAlpah": 0, "duration": 0.3}])
    check = obj("DeveloperCheck",
                [sprite("CheckBox_Off", (48, 48), depth=6), collider((240, 56)),
                 {"type": "Toggle", "value": False, "activeSprite": "Tick"}],
                [obj("Tick", [sprite("CheckBox_On", (48, 48), depth=7)], active=False),
                 text_obj("Label", "@Debug_DeveloperMode", (130, 0), (200, 40), font_size=24,
                          depth=7)],
                position=(-90, 110))
    debug_board = obj("DebugBoard", [sprite("Panel_Inner", (420, 330), depth=5, sliced=True)], [
        text_obj("Title", "@Debug_Title", (0, 130), (380, 40), font_size=26, depth=6),
        check,
        button("ClearBtn", "Btn_Red", (0, 30), (320, 70), "@Debug_Clear", font_size=24,
               depth=6),
        button("RecoverHeartBtn", "Btn_Orange", (0, -50), (320, 70), "@Debug_RecoverHeart",
               font_size=24, depth=6),
        button("AddCoinBtn", "Btn_Blue", (0, -130), (320, 70), "@Debug_AddCoin",
               font_size=24, depth=6),
    ], position=(0, 230), active=False)
    return window("UILogin", DEPTH_DIALOG, [
        obj("Background", [sprite("Login_Background", (720, 1280), depth=0), collider((2400, 2400))]),
        obj("Logo", [sprite("Login_Logo", (500, 220), depth=1)], position=(0, 250)),
        play,
        button("LeaderboardBtn", "BtnRound_Trophy", (0, -320), (88, 88), sliced=False),
        text_obj("LeaderboardLabel", "@Leaderboard", (0, -390), (300, 40), font_size=24,
                 color=TEXT_LIGHT, outline=True),
        # The developer board's door: the version mark, tapped three times.
        obj("DebugBtn", [label("v1.0", (90, 40), font_size=20, color="ffffffb0"),
                         collider((90, 50)), {"type": "Button"}], position=(250, -440)),
        debug_board,
    ], fade_effect(0.3))


# ---------------------------------------------------------------- main menu

def ui_main_menu():
    return window("UIMainMenu", DEPTH_MENU, [
        button("MainBtn", "BtnRound_Menu", (262, -56), (88, 88), sliced=False),
    ], fade_effect(0.15))


def ui_main_menu_extend():
    def side_button(name, art, y, text_name, icon=None, caption=""):
        """A round button with its caption below; with an icon, the icon is its own child
        sprite (the screen swaps it) and the button itself is only the tap area."""
        if icon:
            item = obj(name, [collider((88, 88)), {"type": "Button"}],
                       [obj(icon, [sprite(art, (88, 88), depth=4)])], position=(0, y))
        else:
            item = button(name, art, (0, y), (88, 88), sliced=False)
        item.setdefault("children", []).append(
            text_obj(text_name, caption, (0, -56), (180, 34), font_size=22, color=TEXT_LIGHT,
                     outline=True, depth=4))
        return item

    panel = obj("Panel", [sprite("Panel_Side", (190, 860), depth=1, sliced=True)], [
        button("MainBtn", "BtnRound_Menu", (0, 370), (88, 88), sliced=False),
        side_button("QuitBtn", "BtnRound_Quit", 250, "QuitBtnText"),
        side_button("HelpBtn", "BtnRound_Help", 130, "HelpBtnText"),
        side_button("SoundBtn", "Button_SoundOn_MainMenu", 10, "SoundBtnText", "SoundIcon",
                    "@UIMainMenu_Sound"),
        side_button("MusicBtn", "Button_MusicOn_MainMenu", -110, "MusicBtnText", "MusicIcon",
                    "@UIMainMenu_Music"),
        side_button("SettingsBtn", "BtnRound_Settings", -230, "SettingsBtnText",
                    caption="@UIMainMenu_Settings"),
        button("HideBtn", "BtnRound_Hide", (0, -370), (88, 88), sliced=False),
    ], position=(100, 0))
    slide = {"type": "ShowSimpleUIEffect", "bTweenPos": True, "from": [-220, 0],
             "to": [0, 0], "bTweenScale": False, "startAlpah": 1, "duration": 0.2}
    return window("UIMainMenuExtend", DEPTH_MENU + 5, [dim(alpha=0.35), obj("Side", [slide], [panel])])


def ui_quit_confirm():
    return dialog("UIQuitConfirm", DEPTH_MESSAGE, (500, 380), "@QuitConfirm_Title", [
        text_obj("Message", "@QuitConfirm_Message", (0, 40), (420, 120), font_size=30,
                 wrap=True),
        button("ConfirmBtn", "Btn_Red", (-110, -110), (200, 88), "@QuitConfirm_Confirm"),
        button("CancelBtn", "Btn_Green", (110, -110), (200, 88), "@QuitConfirm_Cancel"),
    ])


def ui_message_box():
    return dialog("UIMessageBox", DEPTH_MESSAGE, (500, 340), "@MessageBox_Title", [
        text_obj("MessageLabel", "", (0, 30), (420, 140), font_size=30),
        button("OKBtn", "Btn_Green", (0, -100), (220, 88), "@MessageBox_OK"),
    ])


# ---------------------------------------------------------------- stage map

# The stage spots along the painted path of the map picture (stage 1 at the bottom), as the ui
# art publishes them in assets/art/ui/README.md.
STAGE_SPOTS = [
    (119, -937), (189, -906), (201, -846), (133, -811), (61, -785), (-12, -761), (-84, -736),
    (-154, -704), (-174, -643), (-110, -602), (-39, -571), (32, -542), (100, -508), (144, -450),
    (93, -395), (26, -358), (-42, -324), (-107, -282), (-126, -216), (-67, -169), (2, -135),
    (71, -102), (137, -63), (150, 1), (85, 41), (14, 69), (-58, 96), (-129, 124), (-195, 163),
    (-169, 222), (-99, 252), (-26, 276), (47, 299), (120, 323), (190, 354), (206, 413),
    (138, 448), (66, 474), (-7, 497), (-80, 521), (-151, 550), (-194, 605), (-134, 651),
    (-63, 680), (8, 708), (79, 737), (143, 779), (129, 844), (64, 884), (-5, 917),
]


def stage_position(n):
    return STAGE_SPOTS[n - 1]


def ui_map():
    pictures = [obj("MapPic%d" % i, [sprite("MapPic%d" % i, (640, 682), depth=0)],
                    position=(0, 682 * (2 - i))) for i in (1, 2, 3)]
    blur_alpha = {0: 0.55, 1: 0.75, 2: 0.95}
    blurs = [obj("MapPicBlur%d" % i,
                 [sprite("MapPicBlur%d" % i, (640, MAP_HEIGHT), depth=1, alpha=0.0),
                  {"type": "TweenAlpha", "from": 0.0, "to": blur_alpha[i], "duration": 0.3}],
                 active=False) for i in range(3)]
    stages = []
    for n in range(1, MAP_STAGE_BUTTONS + 1):
        stars = [obj("Star%d" % j, [sprite("MapStar", (28, 27), depth=5)],
                     position=((j - 2) * 26, -30 - (4 if j == 2 else 0)), active=False)
                 for j in (1, 2, 3)]
        stages.append(obj("Stage%d" % n, [{"type": "BoxCollider", "size": [84, 84],
                                           "center": [4, 14]}, {"type": "Button"}], [
            obj("BtnBackground", [sprite("MapPoint_Type1Num1", (74, 74), depth=2)],
                position=(4, 18)),
            obj("StageNumber", [{"type": "StageNumber", "SurName": "MapNum",
                                 "NumberInterval": 18}],
                [obj(part, [sprite("MapNum0", (26, 34), depth=4)], active=False)
                 for part in ("Ones", "Tens", "Hundreds")]),
            obj("Stars", children=stars),
        ], position=stage_position(n), active=False))
    head = obj("Head", [sprite("MapHead", (96, 112), depth=6)],
               position=(stage_position(1)[0], stage_position(1)[1] + 90))
    clouds = [obj("Cloud", [sprite("MapCloud1", (280, 140), depth=7, alpha=0.9)],
                  [obj("Puff", [sprite("MapCloud3", (320, 150), depth=7, alpha=0.8)],
                       position=(330, -420))],
                  position=(-170, 0), active=False),
              obj("Cloud2", [sprite("MapCloud2", (220, 110), depth=7, alpha=0.9)],
                  [obj("Puff", [sprite("MapCloud1", (280, 140), depth=7, alpha=0.8)],
                       position=(-300, -380))],
                  position=(200, 0), active=False)]
    map_obj = obj("MapObj", [{"type": "SpringMover", "strength": 1000}],
                  pictures + stages + [head] + blurs)
    return window("UIMap", DEPTH_MAP, [
        map_obj,
        obj("Clouds", children=clouds),
        obj("Blocker", [collider((2400, 2400))], active=False),
    ], fade_effect(0.25))


def ui_map_heart():
    hearts = obj("Hearts", [sprite("Panel_Dark", (230, 84), depth=1, sliced=True)], [
        obj("HeartNum", [sprite("Large_5", (72, 66), depth=2)], position=(-74, 0)),
        obj("TimeNumber", children=[
            number("MinNumber", (28, 0), 2, "NumWhite", interval=22, align="Right",
                   digit_size=(22, 30)),
            text_obj("Colon", ":", (40, 2), (16, 30), font_size=26, color=TEXT_LIGHT,
                     outline=True),
            number("SecNumber", (52, 0), 2, "NumWhite", interval=22, align="Left",
                   digit_size=(22, 30), zeros=True),
        ], position=(0, 0)),
        button("HeartBtn", "BtnRound_Plus", (92, -26), (56, 56), sliced=False, depth=3),
    ], position=(130, -56))
    coins = obj("Coins", [sprite("Panel_Dark", (230, 84), depth=1, sliced=True)], [
        obj("CoinIcon", [sprite("Coin", (48, 48), depth=2)], position=(-80, 0)),
        number("MoneyNumber", (10, 0), 6, "NumGold", interval=22, digit_size=(22, 30)),
        button("StoreBtn", "BtnRound_Plus", (92, -26), (56, 56), sliced=False, depth=3),
    ], position=(130, -150))
    return window("UIMapHeart", DEPTH_MAP_HEART, [hearts, coins], fade_effect(0.2))


# ---------------------------------------------------------------- hearts, store and prompts

def ui_no_more_hearts():
    return dialog("UINoMoreHearts", DEPTH_PROMPT, (520, 640), "@NoMoreHearts_Title", [
        button("CloseBtn", "BtnRound_Close", (230, 290), (88, 88), sliced=False, depth=4),
        obj("HeartBack", [sprite("HeartEmpty", (160, 146), depth=2)], [
            obj("HeartToCull", [sprite("HeartFill", (160, 146), depth=3, spriteType="Filled",
                                       fillDirection="Vertical", fillAmount=1.0)]),
        ], position=(0, 150)),
        text_obj("NextHeartLabel", "@NoMoreHearts_NextHeart", (0, 40), (440, 40), font_size=26),
        obj("Countdown", children=[
            number("MinNumber", (-16, 0), 2, "NumBrown", interval=30, align="Right"),
            text_obj("Colon", ":", (0, 2), (20, 44), font_size=34),
            number("SecNumber", (16, 0), 2, "NumBrown", interval=30, align="Left", zeros=True),
        ], position=(0, -10)),
        button("Buy5HeartBtn", "Btn_Green", (0, -120), (380, 96), children=[
            text_obj("Label", "@NoMoreHearts_Buy5", (-40, 4), (260, 60), font_size=26,
                     color=TEXT_LIGHT, outline=True, depth=4),
            obj("Coin", [sprite("Coin", (40, 40), depth=4)], position=(110, 4)),
            text_obj("Price", "120", (150, 4), (70, 40), font_size=26, color=TEXT_LIGHT,
                     outline=True, depth=4),
        ]),
        button("Buy1HeartBtn", "Btn_Blue", (0, -236), (380, 96), "@NoMoreHearts_Video",
               font_size=26),
    ])


def booster_body(cost_caption_names, extra):
    """Item icon and description, then a price row with the coin counter."""
    body = [
        obj("ItemBack", [sprite("Item_Large", (128, 128), depth=2)], [
            obj("ItemIcon", [sprite("ItemInGame_Resort", (96, 96), depth=3)]),
        ], position=(0, 110)),
        text_obj("IntroduceLabel", "", (0, 10), (440, 70), font_size=26),
        obj("PriceTag", [sprite("PriceTag", (220, 56), depth=2, sliced=True)], [
            text_obj("CostLabel", "", (30, 0), (90, 36), font_size=24),
        ], position=(0, -60)),
        text_obj(cost_caption_names[0], "", (-150, -60), (120, 36), font_size=22),
    ]
    return body + extra


def ui_purchase_no_target():
    return dialog("UIPurchaseNoTarget", DEPTH_PROMPT, (500, 520), "@Purchase_Title",
                  booster_body(["CostIntrLabel"], [
                      obj("Summary", children=[
                          text_obj("CostIntrLabel1", "", (-70, 0), (140, 36), font_size=22),
                          number("CoinNumber", (40, 0), 4, "NumBrown", interval=24,
                                 digit_size=(24, 33)),
                      ], position=(0, -120)),
                      button("ConfirmBtn", "Btn_Green", (-110, -200), (200, 88),
                             "@Purchase_Confirm"),
                      button("CancelBtn", "Btn_Red", (110, -200), (200, 88), "@Purchase_Cancel"),
                  ]))


def ui_purchase_target():
    # Anchored at the bottom and without a veil: the player taps the board above it.
    body = booster_body(["CostIntLabel"], [
        number("CoinNumber", (150, 110), 4, "NumBrown", interval=24, digit_size=(24, 33)),
        button("ConfirmBtn", "Btn_Green", (-110, -130), (200, 80),
               children=[text_obj("ConfirmLabel", "", (0, 4), (180, 60), font_size=28,
                                  color=TEXT_LIGHT, outline=True, depth=3)]),
        button("CancelBtn", "Btn_Red", (110, -130), (200, 80),
               children=[text_obj("CancelLabel", "", (0, 4), (180, 60), font_size=28,
                                  color=TEXT_LIGHT, outline=True, depth=3)]),
    ])
    frame = obj("Frame", [sprite("Panel_Window", (600, 340), depth=1, sliced=True),
                          collider((600, 340))], body, position=(0, 190))
    # The icon row sits left of the text in this lower, wider panel.
    frame["children"][0]["position"] = [-210, 80, 0]
    frame["children"][1]["position"] = [40, 90, 0]
    frame["children"][2]["position"] = [40, 20, 0]
    return window("UIPurchaseTarget", DEPTH_PROMPT, [frame], fade_effect(0.2))


def ui_not_enough_money():
    return dialog("UIPurchaseNotEnoughMoney", DEPTH_PROMPT + 2, (520, 560),
                  "@NotEnoughMoney_Title", [
                      button("CloseBtn", "BtnRound_Close", (230, 250), (88, 88), sliced=False,
                             depth=4),
                      obj("ItemBack", [sprite("Item_Large", (128, 128), depth=2)], [
                          obj("ItemIcon", [sprite("Item_Hearts", (96, 96), depth=3)])],
                          position=(0, 130)),
                      text_obj("IntroduceLabel", "", (0, 30), (440, 70), font_size=26),
                      obj("PriceTag", [sprite("PriceTag", (200, 56), depth=2, sliced=True)], [
                          text_obj("CostLabel", "", (20, 0), (90, 36), font_size=26)],
                          position=(0, -40)),
                      text_obj("Message", "@NotEnoughMoney_Message", (0, -95), (440, 40),
                               font_size=24),
                      button("ShopBtn", "Btn_Green", (-110, -190), (200, 88),
                             "@NotEnoughMoney_Shop"),
                      button("GetCoinBtn", "Btn_Orange", (110, -190), (200, 88),
                             "@NotEnoughMoney_Later"),
                  ])


def ui_store():
    packs = []
    coins = [100, 220, 600, 1300, 2800, 7500]
    prices = ["0.99", "1.99", "4.99", "9.99", "19.99", "49.99"]
    for i in range(6):
        col, row = i % 2, i // 2
        x, y = -120 + 240 * col, 170 - 190 * row
        packs.append(obj("Pack%d" % (i + 1), [sprite("Panel_Inner", (220, 176), depth=2,
                                                     sliced=True)], [
            obj("Coins", [sprite("CoinPack%d" % (i + 1), (140, 110), depth=3)],
                position=(0, 30)),
            text_obj("Amount", str(coins[i]), (0, -24), (200, 34), font_size=26),
            button("BuyItem%dBtn" % (i + 1), "Btn_Green", (0, -66), (170, 60),
                   "$" + prices[i], font_size=24, depth=4),
        ], position=(x, y)))
    packs.append(obj("DisableBtn", [sprite("Btn_Grey", (170, 60), depth=7, sliced=True)],
                     [text_obj("Label", "@Store_TooSmall", (0, 2), (160, 50), font_size=18,
                               color=TEXT_LIGHT, outline=True, depth=8)],
                     position=(-120, 170 - 66), active=False))
    return dialog("UIStore", DEPTH_STORE, (540, 760), "@Store_Title", [
        button("CloseBtn", "BtnRound_Close", (240, 350), (88, 88), sliced=False, depth=9),
    ] + packs + [
        text_obj("Note", "@Store_Note", (0, -340), (480, 36), font_size=20),
    ])


# ---------------------------------------------------------------- plain windows

def ui_loading():
    mark = obj("Mark", [sprite("Loading_Hex", (120, 120), depth=2),
                        {"type": "TweenScale", "from": [0.9, 0.9, 1], "to": [1.1, 1.1, 1],
                         "duration": 0.5, "style": "pingpong", "autoPlay": True}],
               position=(0, 40))
    return window("UILoading", DEPTH_LOADING, [
        obj("Background", [sprite("White", (2400, 2400), depth=0, color="1c2440"),
                           collider((2400, 2400))]),
        mark,
        text_obj("LoadingLabel", "@Loading", (0, -70), (400, 50), font_size=32,
                 color=TEXT_LIGHT, outline=True),
    ])  # no show effect: the stage waits for this window to be shown


def ui_game_background():
    return window("UIGameBackground", DEPTH_BACKGROUND, [
        obj("Background", [sprite("Game_Background", (720, 1280), depth=0)]),
    ], fade_effect(0.2))


def particle_holder(name, effect):
    return obj(name, [{"type": "ParticleSystem", "effect": effect, "depth": 8,
                       "autoPlay": False}])


WINDOWS = {
    "UILogin": ui_login,
    "UIMainMenu": ui_main_menu,
    "UIMainMenuExtend": ui_main_menu_extend,
    "UIQuitConfirm": ui_quit_confirm,
    "UIMessageBox": ui_message_box,
    "UIMap": ui_map,
    "UIMapHeart": ui_map_heart,
    "UINoMoreHearts": ui_no_more_hearts,
    "UIPurchaseNoTarget": ui_purchase_no_target,
    "UIPurchaseTarget": ui_purchase_target,
    "UIPurchaseNotEnoughMoney": ui_not_enough_money,
    "UIStore": ui_store,
    "UILoading": ui_loading,
    "UIGameBackground": ui_game_background,
    "LevelHelpEffect": lambda: particle_holder("LevelHelpEffect", "JellyEffect"),
    "LevelOpenedEffect": lambda: particle_holder("LevelOpenedEffect", "AddSpecialEffect"),
}


def write_windows(windows):
    """Writes each window's asset, <name>.json beside these scripts, from its builder."""
    for name, build in windows.items():
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(build(), out, indent=1, ensure_ascii=False)
            out.write("\n")


def main():
    write_windows(WINDOWS)


if __name__ == "__main__":
    main()
