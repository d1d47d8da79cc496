#!/usr/bin/env python3
"""The campaign: fifty stages, their tutorials, their stories and their place on the map.

    python3 assets/levels/campaign.py            writes every LevelN.txt and FTUEN.txt, the stage
                                                 list of GameConfig, the stories (below a mark in
                                                 assets/dialogs/) and their texts
    python3 assets/levels/campaign.py tune [A-B] plays each stage with tovos-sim and sets its
                                                 limit (and a score stage's first star) so the
                                                 greedy bot wins it about as often as `aim` says,
                                                 then writes everything as above

Each stage below is drawn as nine rows of nine cells, top row first (even columns sit half a
cell lower on the board). Cells:

    ' ' no cell         '.' a tovo         'j' jelly          'J' double jelly
    's' stone           'i' iron, 2 hits   'I' iron, 3 hits   'K' iron, 4 hits
    'c' cage            'C' cage on jelly  'D' cage on double jelly
    'h' chocolate       'f' fruit exit     'F' fruit exit on jelly

The top cell of every column is a birth cell. Portals are listed as (from, to, visible); their
cells carry the portal bits. `aim` is the share of runs the greedy bot should win, at 1.5 s of
thought before each move; the tuned limits and stars live in campaign_tuning.json beside this
script, so a change of rules is met by running `tune` again and committing what it writes.
"""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TUNING = os.path.join(HERE, "campaign_tuning.json")
CONFIG = os.path.join(ROOT, "assets", "config", "GameConfig.txt")
I18N = os.path.join(ROOT, "assets", "i18n")
SIM = os.environ.get("TOVOS_SIM", os.path.join(ROOT, "build", "src", "tools", "sim", "tovos-sim"))
THINK_MS = 1500
TUNE_RUNS = 120

# Grid flag bits of a level file.
GENERATE, JELLY, JELLY2, BIRTH, NO_TOVO, STONE, CAGE, CHOCOLATE, FRUIT_EXIT = (
    1, 2, 4, 8, 16, 32, 64, 128, 256)
PORTAL, PORTAL_START, PORTAL_END = 512, 1024, 2048
IRON, IRON1, IRON2 = 8192, 16384, 32768

CELLS = {
    ".": GENERATE, "j": GENERATE | JELLY, "J": GENERATE | JELLY2,
    "s": NO_TOVO | STONE, "i": NO_TOVO | IRON, "I": NO_TOVO | IRON1, "K": NO_TOVO | IRON2,
    "c": GENERATE | CAGE, "C": GENERATE | CAGE | JELLY, "D": GENERATE | CAGE | JELLY2,
    "h": NO_TOVO | CHOCOLATE, "f": GENERATE | FRUIT_EXIT, "F": GENERATE | FRUIT_EXIT | JELLY,
}

# Targets and their map category (StageType: 0 time, 1 score, 2 jelly, 3 nut, 4 collect).
JELLY_T, FRUIT_T, SCORE_T, COLLECT_T = 0, 1, 2, 3
TYPE_OF_TARGET = {SCORE_T: 1, JELLY_T: 2, FRUIT_T: 3, COLLECT_T: 4}

# Colours and specials of collection goals.
PURPLE, GREEN, BLUE, YELLOW, RED, ORANGE = 1, 2, 3, 4, 5, 6
LINE0, LINE1, LINE2, BOMB, COLOUR_CLEARER = 2, 3, 4, 5, 6

FULL = ["........."] * 9
ROUND = [" ....... ", "........."] + ["........."] * 5 + ["........."] + ["  .....  "]


def stage(n, note, target, board, aim, colours=5, moves=0, seconds=0, fruit=(0, 0),
          fruit_flow=(1, 2, 1, 5), collect=(), portals=(), specials=(), plus=(0, 5, 10)):
    """One stage. fruit_flow: fruit on the board at the start, most at once, fewest, moves
    between two new ones. collect: up to three (count, colour, special). plus: the first second
    and the range of moves between two plus tovos of a timed stage."""
    assert len(board) == 9 and all(len(row) == 9 for row in board), n
    return dict(n=n, note=note, target=target, board=board, aim=aim, colours=colours,
                moves=moves, seconds=seconds, fruit=fruit, fruit_flow=fruit_flow,
                collect=list(collect), portals=list(portals), specials=list(specials), plus=plus)


STAGES = [
    # --- plain scoring
    stage(1, "Reach the score. A full board and five colours to learn the swap.", SCORE_T,
          FULL, 0.97, moves=20),
    stage(2, "Reach the score on a rounder board.", SCORE_T, ROUND, 0.95, moves=18),
    stage(3, "Reach the score on a narrow board: fewer moves make a line.", SCORE_T,
          ["  .....  ", " ....... ", " ....... ", ".........", ".........", ".........",
           " ....... ", " ....... ", "  .....  "], 0.90, moves=18),
    # --- line clearers
    stage(4, "Line clearers: four in a row leave one; two are waiting on the board.", SCORE_T,
          FULL, 0.93, moves=18, specials=[(2, 4, LINE0), (6, 4, LINE1)]),
    stage(5, "Reach the score with six colours; line clearers help.", SCORE_T, ROUND, 0.85,
          colours=6, moves=20, specials=[(4, 2, LINE2)]),
    # --- bombs
    stage(6, "Bombs: two crossing lines of three leave one; two wait on the board.", SCORE_T,
          FULL, 0.90, moves=18, specials=[(2, 5, BOMB), (6, 3, BOMB)]),
    stage(7, "A breather: a full board and plenty of moves.", SCORE_T, FULL, 0.92, moves=20),
    # --- colour clearers
    stage(8, "Colour clearers: five in a row leave one; swap it with any tovo.", SCORE_T,
          ROUND, 0.88, moves=18, specials=[(4, 4, COLOUR_CLEARER)]),
    stage(9, "Six colours on an hourglass: the first hard score.", SCORE_T,
          [".........", ".........", " ....... ", "  .....  ", "  .....  ", "  .....  ",
           " ....... ", ".........", "........."], 0.75, colours=6, moves=20),
    # --- jelly
    stage(10, "Jelly: clear every cell with jelly under it.", JELLY_T,
          [".........", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj",
           "jjjjjjjjj", "jjjjjjjjj", "........."], 0.92, moves=20),
    stage(11, "Jelly from edge to edge.", JELLY_T,
          [" jjjjjjj ", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj",
           "jjjjjjjjj", "jjjjjjjjj", "  jjjjj  "], 0.85, moves=20),
    # --- double jelly
    stage(12, "Double jelly takes two matches on its cell.", JELLY_T,
          [".........", "jjjjjjjjj", "jjJJJJJjj", "jjJJJJJjj", "jjJJJJJjj", "jjJJJJJjj",
           "jjJJJJJjj", "jjjjjjjjj", "........."], 0.85, moves=20),
    stage(13, "Double jelly in the corners, far from each other.", JELLY_T,
          ["JJ.....JJ", "JJ.....JJ", "jj.....jj", ".........", "....J....", ".........",
           "jj.....jj", "JJ.....JJ", "JJ.....JJ"], 0.68, colours=5, moves=22),
    # --- stone
    stage(14, "Stone breaks when a match lands beside it.", SCORE_T,
          [".........", ".........", ".........", "..s.s.s..", ".........", "..s.s.s..",
           ".........", ".........", "........."], 0.88, moves=20),
    stage(15, "Stone walls around the jelly.", JELLY_T,
          [".........", ".........", ".sJJJJJs.", ".sJJJJJs.", ".sJJJJJs.", ".sJJJJJs.",
           ".........", ".........", "  .....  "], 0.78, colours=6, moves=20),
    # --- cage
    stage(16, "Cages hold their tovo until a match is made on it.", JELLY_T,
          [".........", ".........", "..CCCCC..", "..J...J..", "..J.c.J..", "..J...J..",
           "..CCCCC..", ".........", "........."], 0.85, moves=20),
    stage(17, "A field of cages and six colours.", SCORE_T,
          [".........", ".c.c.c.c.", ".........", "c.c.c.c.c", ".........", "c.c.c.c.c",
           ".........", ".c.c.c.c.", "........."], 0.62, colours=6, moves=20),
    # --- fruit
    stage(18, "Fruit: bring it down to the exits at the bottom.", FRUIT_T,
          [".........", ".........", ".........", ".........", ".........", ".........",
           ".........", ".........", "fffffffff"], 0.85, moves=20, fruit=(2, 1),
          fruit_flow=(1, 2, 1, 5)),
    stage(19, "Fruit around stones.", FRUIT_T,
          [".........", ".........", ".........", ".........", "..s...s..", ".........",
           ".........", ".........", "fffffffff"], 0.75, moves=20, fruit=(2, 2),
          fruit_flow=(1, 2, 1, 5)),
    stage(20, "Jelly under cages and stone: the first hard mix.", JELLY_T,
          [".........", ".........", ".JJCJCJJ.", ".JsJJJsJ.", ".JJJJJJJ.", ".JsJJJsJ.",
           ".JJCJCJJ.", ".........", "  .....  "], 0.58, colours=6, moves=22),
    # --- chocolate
    stage(21, "Chocolate spreads each move no match lands beside it.", SCORE_T,
          [".........", ".........", ".........", ".........", ".........", ".........",
           ".........", "hh.....hh", "hhh...hhh"], 0.85, moves=20),
    stage(22, "Jelly under spreading chocolate.", JELLY_T,
          [".........", ".........", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ",
           "hJJJJJJJh", "hh.....hh", "hhh...hhh"], 0.72, colours=6, moves=22),
    stage(23, "Fruit past the chocolate.", FRUIT_T,
          [".........", ".........", ".........", "...hhh...", "..h...h..", ".........",
           ".........", ".........", "fffffffff"], 0.55, colours=6, moves=20, fruit=(2, 2),
          fruit_flow=(1, 2, 1, 5)),
    # --- iron
    stage(24, "Iron takes two or three hits before it is stone and breaks.", SCORE_T,
          [".........", ".........", ".........", "...iii...", "...iIi...", "...iii...",
           ".........", ".........", "........."], 0.85, moves=20),
    stage(25, "Iron rings around the jelly.", JELLY_T,
          [".........", ".........", ".JJJJJJJ.", ".JiiiiiJ.", ".JiJJJiJ.", ".JiiiiiJ.",
           ".JJJJJJJ.", ".........", "........."], 0.70, moves=22),
    stage(26, "Fruit down past iron pillars.", FRUIT_T,
          [".........", ".........", ".I..I..I.", ".........", "..i...i..", ".........",
           ".I..I..I.", ".........", "fffffffff"], 0.52, colours=6, moves=20, fruit=(2, 2),
          fruit_flow=(1, 2, 1, 4)),
    # --- portals
    stage(27, "Portals carry falling tovos across a gap.", FRUIT_T,
          [".........", ".........", ".........", "... . ...", "... . ...", ".........",
           ".........", ".........", "fffffffff"], 0.82, moves=20, fruit=(2, 1),
          portals=[((3, 2), (3, 5), 1), ((5, 2), (5, 5), 1)]),
    stage(28, "Two boards joined by portals, jelly on both.", JELLY_T,
          [".........", ".JJJJJJJ.", ".JJJJJJJ.", ".........", "         ", ".........",
           ".JJJJJJJ.", ".JJJJJJJ.", "........."], 0.68, moves=22,
          portals=[((x, 3), (x, 5), 1 if x % 2 else 0) for x in range(9)]),
    stage(29, "Hidden portals and six colours for the score.", SCORE_T,
          [".........", ".........", "...   ...", "...   ...", ".........", ".........",
           "  .....  ", "         ", "  .....  "], 0.50, colours=6, moves=20,
          portals=[((x, 6), (x, 8), 0) for x in range(2, 7)] +
                  [((x, 1), (x, 4), 0) for x in range(3, 6)]),
    # --- collection targets
    stage(30, "Collect: gather the colours the stage asks for.", COLLECT_T, FULL, 0.82,
          moves=18, collect=[(70, RED, 0), (70, BLUE, 0)]),
    stage(31, "Collect a colour clearer along with two colours.", COLLECT_T, ROUND, 0.70,
          moves=20, collect=[(50, GREEN, 0), (50, PURPLE, 0), (1, 0, COLOUR_CLEARER)]),
    stage(32, "Collect behind cages, six colours.", COLLECT_T,
          [".........", ".........", "..ccccc..", "..c...c..", "..c...c..", "..c...c..",
           "..ccccc..", ".........", "........."], 0.48, colours=6, moves=20,
          collect=[(24, GREEN, 0), (24, YELLOW, 0), (1, 0, COLOUR_CLEARER)]),
    stage(33, "A breather: jelly on an open board.", JELLY_T,
          [".........", "jjjjjjjjj", "jJJJJJJJj", "jjjjjjjjj", "jjjjjjjjj", "jjjjjjjjj",
           "jJJJJJJJj", "jjjjjjjjj", "........."], 0.80, moves=22),
    # --- timed stages
    stage(34, "Against the clock: plus tovos add six seconds.", SCORE_T, FULL, 0.80,
          seconds=60, plus=(5, 5, 10)),
    stage(35, "Collect against the clock.", COLLECT_T, ROUND, 0.65, colours=6, seconds=80,
          collect=[(50, PURPLE, 0), (50, RED, 0)], plus=(10, 6, 12)),
    stage(36, "Jelly against the clock.", JELLY_T,
          [".........", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ",
           "JJJJJJJJJ", ".........", "........."], 0.60, colours=6, seconds=90, plus=(10, 6, 12)),
    # --- everything together
    stage(37, "Fruit through portals past stone.", FRUIT_T,
          [".........", ".........", ".s.....s.", "... . ...", "... . ...", ".s.....s.",
           ".........", ".........", "fffffffff"], 0.45, colours=6, moves=20, fruit=(2, 2),
          fruit_flow=(1, 2, 1, 5), portals=[((3, 2), (3, 5), 1), ((5, 2), (5, 5), 0)]),
    stage(38, "A breather: score with line clearers ready.", SCORE_T, ROUND, 0.78, moves=20,
          specials=[(2, 3, LINE1), (6, 5, LINE2)]),
    stage(39, "Double jelly behind stone and iron.", JELLY_T,
          [".........", ".........", ".JJsJsJJ.", ".JiJJJiJ.", ".JJJIJJJ.", ".JiJJJiJ.",
           ".JJsJsJJ.", ".........", "  .....  "], 0.42, colours=6, moves=24),
    stage(40, "Collect while chocolate spreads.", COLLECT_T,
          [".........", ".........", ".........", ".........", "...hhh...", ".........",
           ".........", "hh.....hh", "hhh...hhh"], 0.62, colours=6, moves=20,
          collect=[(50, RED, 0), (50, GREEN, 0)]),
    stage(41, "A breather: fruit on an open board.", FRUIT_T, FULL[:8] + ["fffffffff"], 0.75,
          moves=20, fruit=(2, 2), fruit_flow=(2, 2, 1, 5)),
    stage(42, "Fruit through cages and a hidden portal.", FRUIT_T,
          [".........", ".........", ".c.c.c.c.", "... . ...", "... . ...", ".c.c.c.c.",
           ".........", ".........", "fffffffff"], 0.40, colours=6, moves=20, fruit=(2, 2),
          fruit_flow=(1, 2, 1, 5), portals=[((3, 2), (3, 5), 0), ((5, 2), (5, 5), 0)]),
    stage(43, "Fruit against the clock.", FRUIT_T, FULL[:8] + ["fffffffff"], 0.58,
          seconds=90, fruit=(2, 2), fruit_flow=(1, 2, 1, 5), plus=(10, 6, 12)),
    stage(44, "A breather: jelly and a bomb waiting.", JELLY_T,
          [".........", ".........", "..JJJJJ..", ".JJJJJJJ.", ".JJJJJJJ.", ".JJJJJJJ.",
           "..JJJJJ..", ".........", "........."], 0.72, colours=6, moves=22, specials=[(4, 4, BOMB)]),
    stage(45, "Double jelly under spreading chocolate.", JELLY_T,
          [".........", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ", "JJJJJJJJJ", "hJJJJJJJh",
           "hh.....hh", "hhh...hhh", "hhhhhhhhh"], 0.37, colours=6, moves=24),
    stage(46, "Collect bombs and colours behind iron.", COLLECT_T,
          [".........", ".........", "..i...i..", ".........", "..I...I..", ".........",
           "..i...i..", ".........", "........."], 0.55, colours=6, moves=22,
          collect=[(20, BLUE, 0), (1, YELLOW, BOMB)]),
    stage(47, "A breather: fruit through visible portals.", FRUIT_T,
          [".........", ".........", ".........", "... . ...", "... . ...", ".........",
           ".........", ".........", "fffffffff"], 0.70, moves=20, fruit=(2, 2),
          portals=[((3, 2), (3, 5), 1), ((5, 2), (5, 5), 1)]),
    stage(48, "Iron, cages and jelly everywhere.", JELLY_T,
          [".........", ".JJJJJJJ.", ".JIJCJIJ.", ".JJJJJJJ.", ".JCJiJCJ.", ".JJJJJJJ.",
           ".JIJCJIJ.", ".JJJJJJJ.", "........."], 0.34, colours=6, moves=24),
    stage(49, "A breather against the clock.", SCORE_T, ROUND, 0.65, seconds=60,
          plus=(5, 5, 10)),
    stage(50, "The last stage: everything at once.", JELLY_T,
          [".........", ".jjjjjjj.", ".JsJjJsJ.", ".jjj jjj.", ".JiJ JiJ.", ".jCjjjCj.",
           "hJcJJJcJh", "hh.....hh", "hhh...hhh"], 0.30, colours=6, moves=26,
          portals=[((4, 2), (4, 5), 1)]),
]

# What each tutorial says, in English and Chinese; the stage that teaches it; the cells it
# points at (shown with the tovos and their ground lit).
TUTORIALS = {
    4: ("Lines", [
        ("FTUE4_Line", "Four tovos in a row leave a line clearer behind.",
         "四个 tovo 连成一行，会留下一个直线消除块。"),
        ("FTUE4_Fire", "Match a line clearer to clear its whole line. Two are waiting here!",
         "让直线消除块参与消除，就能清除整条线。这里已经有两个了！")]),
    6: ("Bomb", [
        ("FTUE6_Bomb", "Two lines crossing on one tovo leave a bomb.",
         "两条线在同一个 tovo 上交叉，会留下一个炸弹。"),
        ("FTUE6_Fire", "A bomb clears every tovo around it. Try one!",
         "炸弹会清除周围所有的 tovo。试试看！")]),
    8: ("Colour", [
        ("FTUE8_Colour", "Five in a row leave a colour clearer.",
         "五个连成一行，会留下一个同色消除块。"),
        ("FTUE8_Fire", "Swap it with any tovo to clear every tovo of that colour.",
         "把它和任意一个 tovo 交换，就能清除所有同色的 tovo。")]),
    10: ("Jelly", [
        ("FTUE10_Jelly", "Jelly sits under these tovos. Make matches on it to clear it.",
         "这些 tovo 下面有果冻。在果冻上消除就能清掉它。"),
        ("FTUE10_Goal", "Clear every piece of jelly before your moves run out.",
         "在步数用完之前清除所有的果冻。")]),
    12: ("Double", [
        ("FTUE12_Double", "Darker jelly is double: it takes two matches.",
         "颜色更深的是双层果冻，需要消除两次。")]),
    14: ("Stone", [
        ("FTUE14_Stone", "Stone breaks when you make a match right beside it.",
         "在石块旁边消除，石块就会碎掉。")]),
    16: ("Cage", [
        ("FTUE16_Cage", "A caged tovo cannot move. Match it where it stands to open the cage.",
         "被笼子关住的 tovo 不能移动。在原地让它参与消除，就能打开笼子。")]),
    18: ("Fruit", [
        ("FTUE18_Fruit", "Fruit cannot be matched. Clear the tovos below it so it falls.",
         "水果不能被消除。消除它下面的 tovo，让它落下去。"),
        ("FTUE18_Exit", "Bring the fruit down to the exits on the bottom row.",
         "把水果送到最下面一排的出口。")]),
    21: ("Chocolate", [
        ("FTUE21_Chocolate", "Chocolate grows after every move that does not touch it.",
         "每走一步没有碰到巧克力，巧克力就会蔓延。"),
        ("FTUE21_Stop", "Make matches beside it to eat it away.",
         "在它旁边消除，就能把它吃掉。")]),
    24: ("Iron", [
        ("FTUE24_Iron", "Iron is stone with armour: hit it until it turns to stone, then break it.",
         "铁块是披着铠甲的石块：不断敲打，让它变成石块，再把它打碎。")]),
    27: ("Portal", [
        ("FTUE27_Portal", "Tovos and fruit that fall into a portal come out of its other end.",
         "落入传送门的 tovo 和水果会从另一端出来。")]),
    30: ("Collect", [
        ("FTUE30_Collect", "Collect the tovos shown at the top: every one you clear counts.",
         "收集上方显示的 tovo：每消除一个就算一个。")]),
    34: ("Time", [
        ("FTUE34_Time", "This stage runs against the clock: score as much as you can.",
         "这一关要和时间赛跑：尽量多得分！"),
        ("FTUE34_Plus", "Clear a tovo marked +6 to win six more seconds.",
         "消除带有 +6 的 tovo，可以多得六秒。")]),
}

# Texts of the first stage's tutorial (its file is kept by hand), for a language file that lacks
# them.
STAGE1_TEXTS = [
    ("FTUE1_Welcome", "Welcome to Tovos!", "欢迎来到 Tovos！"),
    ("FTUE1_Swap", "Swipe a tovo toward a neighbour to swap them. Three of one colour in a line clear.",
     "把一个 tovo 滑向相邻的格子，就能交换它们。同色的三个连成一线就会消除。"),
    ("FTUE1_Score", "Reach the score shown at the top before your moves run out.",
     "在步数用完之前达到上方显示的分数。"),
    ("FTUE1_Specials", "Longer lines leave special tovos behind.", "更长的连线会留下特殊 tovo。"),
    ("FTUE1_Combine", "Swap two specials with each other for a bigger blast!",
     "把两个特殊 tovo 互相交换，威力更大！"),
]


# Stories told before (0) and after (1) a stage: lines of (speaker, item sprite, text key,
# English, Chinese). Revoride speaks on the left, Muffin on the right.
HEADS = ("Revoride", "Muffin")
STORIES = {
    (10, 0): [
        ("R", "Jelly", "Story10Start1", "Sticky! The valley floor is covered in jelly.",
         "好黏！山谷的地面全是果冻。"),
        ("L", "None", "Story10Start2", "Match tovos on top of it and the jelly melts away.",
         "在果冻上面消除 tovo，果冻就会融化。")],
    (10, 1): [
        ("R", "None", "Story10End1", "The path is clean again. I can see the river from here!",
         "路又干净了。从这里能看到小河了！"),
        ("L", "Item2", "Story10End2", "And the first flowers have their colours back.",
         "第一批花儿也恢复了颜色。")],
    (18, 0): [
        ("L", "Item8", "Story18Start1", "These acorns and cherries belong to the squirrels below.",
         "这些橡果和樱桃是山下松鼠们的。"),
        ("R", "None", "Story18Start2", "Then let's send them down. Clear the way under them!",
         "那就把它们送下去吧。把它们下面的路清开！")],
    (18, 1): [
        ("R", "Item9", "Story18End1", "The squirrels say thank you. They gave us a cherry!",
         "松鼠们说谢谢。它们送了我们一颗樱桃！"),
        ("L", "None", "Story18End2", "Keep it safe. The road ahead climbs into the woods.",
         "收好它。前面的路要爬进树林了。")],
    (21, 0): [
        ("R", "None", "Story21Start1",
         "Something smells sweet... chocolate is creeping over the ground!",
         "好香甜的味道……巧克力正在地上蔓延！"),
        ("L", "None", "Story21Start2",
         "It grows whenever we leave it alone. Match beside it to eat it back.",
         "只要不管它，它就会长大。在它旁边消除，把它吃回去。")],
    (21, 1): [
        ("R", "None", "Story21End1", "I ate so much chocolate I can hardly roll.",
         "我吃了好多巧克力，都快滚不动了。"),
        ("L", "None", "Story21End2", "Roll anyway, Muffin. The portals are just past the bridge.",
         "还是得滚呀，Muffin。过了桥就是传送门了。")],
    (27, 0): [
        ("L", "None", "Story27Start1", "A gap in the ground! Where does it lead?",
         "地上有个缺口！它通向哪里？"),
        ("R", "Item8", "Story27Start2",
         "That's a portal. Whatever falls in comes out further down.",
         "那是传送门。掉进去的东西会从下面出来。")],
    (27, 1): [
        ("L", "None", "Story27End1", "Everything came through safe and sound.",
         "所有东西都安全地穿过来了。"),
        ("R", "None", "Story27End2",
         "Then we're halfway home. The lost tovos are gathering by the lake.",
         "那我们已经走了一半了。走失的 tovo 正聚在湖边。")],
    (30, 0): [
        ("R", "Item5", "Story30Start1", "There they are! Red and blue tovos, dozens of them.",
         "找到了！红色和蓝色的 tovo，好几十个。"),
        ("L", "Item3", "Story30Start2", "Gather as many as the stage asks and lead them home.",
         "按关卡的要求收集它们，带它们回家。")],
    (30, 1): [
        ("L", "None", "Story30End1", "Every one of them is back in line.",
         "它们全都排好队了。"),
        ("R", "None", "Story30End2", "Hurry, though. The sun sets early in the mountains.",
         "不过得快点，山里的太阳落得早。")],
    (34, 0): [
        ("R", "None", "Story34Start1", "The sun is going down! We have to be quick now.",
         "太阳要下山了！我们得快一点了。"),
        ("L", "TimeAdded4", "Story34Start2",
         "Look for tovos marked +6: each one buys us six more seconds.",
         "找带 +6 的 tovo：每一个都能给我们多六秒。")],
    (34, 1): [
        ("L", "None", "Story34End1", "We made it before dark. Well played!",
         "天黑之前赶到了。干得好！"),
        ("R", "None", "Story34End2",
         "Only the mountain top is left, and everything we have learned waits there.",
         "只剩山顶了，我们学过的一切都在那里等着。")],
    (50, 0): [
        ("R", "Rainbow", "Story50Start1",
         "The top of the mountain. The last colours are stuck under all of this.",
         "山顶到了。最后的颜色被压在这些东西下面。"),
        ("L", "None", "Story50Start2",
         "Jelly, stone, iron, cages and chocolate: we have beaten each of them before.",
         "果冻、石块、铁块、笼子和巧克力：我们都一一打败过它们。"),
        ("R", "None", "Story50Start3", "Then let's beat them all together!",
         "那我们就一起把它们全部打败！")],
    (50, 1): [
        ("L", "Item4", "Story50End1", "Look, Muffin! Every flower in the valley shines again.",
         "看，Muffin！山谷里的每一朵花都重新发光了。"),
        ("R", "None", "Story50End2", "We did it. Thank you for playing with us!",
         "我们做到了。谢谢你陪我们一起玩！")],
}
DIALOGS = os.path.join(ROOT, "assets", "dialogs")
STORY_MARK = "// --- campaign stories, written by assets/levels/campaign.py; change them there"
DIALOG_HEADER = [
    "// The lines of every story group, in the order they are told. Columns, separated by tabs:",
    "//   group   speaker (L = left head, anything else = right head)   left head   right head",
    "//   item sprite   speed (not used)   text",
    "// Heads and item are sprite names or None. The text is a key of the language files.",
]
EVENT_HEADER = [
    "// Which stage tells which story, and when. Columns, separated by tabs:",
    "//   stage   trigger (0 = before the stage starts, 1 = after it is over)   group   background",
]


def story_group(n, trigger):
    return n * 10 + trigger


def replace_section(path, header, lines):
    """Keeps the file's lines above the campaign's mark and puts the campaign's below it."""
    kept = header
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            kept = f.read().split("\n")
        if STORY_MARK in kept:
            kept = kept[:kept.index(STORY_MARK)]
        while kept and kept[-1] == "":
            kept.pop()
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(kept + [STORY_MARK] + lines) + "\n")


def update_stories():
    os.makedirs(DIALOGS, exist_ok=True)
    events, lines = [], []
    for (n, trigger), story in sorted(STORIES.items()):
        group = story_group(n, trigger)
        events.append("\t".join([str(n), str(trigger), str(group), "None"]))
        for speaker, item, key, _, _ in story:
            lines.append("\t".join([str(group), speaker, HEADS[0], HEADS[1], item, "0", key]))
    replace_section(os.path.join(DIALOGS, "DialogEvent.txt"), EVENT_HEADER, events)
    replace_section(os.path.join(DIALOGS, "Dialog.txt"), DIALOG_HEADER, lines)


def grid_of(s):
    cells = [[CELLS[ch] if ch != " " else 0 for ch in row] for row in s["board"]]
    for x in range(9):
        for y in range(9):
            if cells[y][x]:
                cells[y][x] |= BIRTH
                break
    for (fx, fy), (tx, ty), _ in s["portals"]:
        assert cells[fy][fx] and cells[ty][tx], (s["n"], fx, fy, tx, ty)
        cells[fy][fx] |= PORTAL | PORTAL_START
        cells[ty][tx] |= PORTAL | PORTAL_END
    return cells


def level_text(s, tuned):
    n = s["n"]
    timed = s["seconds"] > 0
    collect = (s["collect"] + [(0, 0, 0)] * 3)[:3]
    nut1, nut2 = s["fruit"]
    init, most, fewest, step = s["fruit_flow"] if s["target"] == FRUIT_T else (0, 0, 0, 0)
    plus_start, plus_min, plus_max = s["plus"]
    cells = grid_of(s)
    keys = [
        ("Target", s["target"]),
        ("StepLimit", 0 if timed else tuned["limit"]),
        ("TimeLimit", tuned["limit"] if timed else 0),
        ("ColorCount", s["colours"]),
        ("Nut1Count", nut1 if s["target"] == FRUIT_T else 0),
        ("Nut2Count", nut2 if s["target"] == FRUIT_T else 0),
        ("NutInitCount", init), ("NutMaxCount", most), ("NutMinCount", fewest),
        ("NutStep", step), ("PlusInitCount", 0), ("PlusMaxCount", 0),
        ("PlusStartTime", plus_start if timed else 0),
        ("PlusStepMin", plus_min), ("PlusStepMax", plus_max),
        ("Seed", 101 * n), ("NewFormat", 1),
        ("StarScore", "".join("%d," % v for v in tuned["stars"])),
        ("CollectColors", "".join("%d," % c[1] for c in collect)),
        ("CollectSpecial", "".join("%d," % c[2] for c in collect)),
        ("CollectCount", "".join("%d," % c[0] for c in collect)),
        ("GridDataArray", "".join("%d," % cells[y][x] for y in range(9) for x in range(9))),
        ("PortalArray", "".join("%d,%d,%d,%d,%d," % (f[0], f[1], t[0], t[1], v)
                                for f, t, v in s["portals"])),
        ("SpecialArray", "".join("%d,%d,%d," % sp for sp in s["specials"])),
    ]
    lines = ["// Stage %d: %s" % (n, s["note"]),
             "// Written by assets/levels/campaign.py; change the stage there."]
    lines += ["%s\t\t\t%s" % (k, v) for k, v in keys]
    return "\n".join(lines) + "\n"


# Cells a tutorial lights where the stage's obstacles and specials do not say it: the fruit
# exits, the portals' two ends.
TUTORIAL_CELLS = {
    18: [(x, 8) for x in range(2, 7)],
    27: [(3, 2), (3, 5), (5, 2), (5, 5)],
}


def tutorial_text(n):
    """One page before the first move: the stage's first obstacles (at most eight) and its
    waiting specials lit, or the cells TUTORIAL_CELLS names."""
    name, pages = TUTORIALS[n]
    s = STAGES[n - 1]
    cells = []
    if n in TUTORIAL_CELLS:
        for x, y in TUTORIAL_CELLS[n]:
            cells += [x, y]
    else:
        for y, row in enumerate(s["board"]):
            for x, ch in enumerate(row):
                if ch not in ". f" and len(cells) < 16:
                    cells += [x, y]
        for x, y, _ in s["specials"]:
            cells += [x, y]
    lit = ",".join(str(v) for v in cells) if cells else "None"
    lines = ["// Stage %d tutorial (%s), shown before the first move. Columns: trigger, head," % (n, name),
             "// text keys, swap from, swap to, lit cells, picture, highlight mode, dialogPos,picturePos."]
    keys = "@".join(key for key, _, _ in pages)
    lines.append("\t".join(["0", "Revoride", keys, "None", "None", lit, "None", "2", "0,9"]))
    return "\n".join(lines) + "\n"


def stage_type(s):
    return 0 if s["seconds"] > 0 else TYPE_OF_TARGET[s["target"]]


def update_config():
    with open(CONFIG, encoding="utf-8") as f:
        text = f.read()
    types = "|".join(str(stage_type(s)) for s in STAGES)
    text = re.sub(r"(?m)^(TotalStageCount\t+)\d+", r"\g<1>%d" % len(STAGES), text)
    text = re.sub(r"(?m)^(StageTypeArray\t+)[0-9|]+", r"\g<1>" + types, text)
    with open(CONFIG, "w", encoding="utf-8") as f:
        f.write(text)


def update_texts():
    entries = []
    for _, pages in TUTORIALS.values():
        entries += pages
    for story in STORIES.values():
        entries += [line[2:] for line in story]
    for language, column in (("English", 1), ("Chinese", 2)):
        path = os.path.join(I18N, language + ".json")
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        # The first stage's texts belong to its tutorial window; they are only filled in here
        # when nobody has written them yet.
        for entry in STAGE1_TEXTS:
            table.setdefault(entry[0], entry[column])
        for entry in entries:
            table[entry[0]] = entry[column]
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(table, indent=2, ensure_ascii=False) + "\n")


def load_tuning():
    if os.path.exists(TUNING):
        with open(TUNING, encoding="utf-8") as f:
            return {int(k): v for k, v in json.load(f).items()}
    return {}


def default_tuning(s):
    limit = s["seconds"] or s["moves"]
    return {"limit": limit, "stars": [20000, 40000, 60000]}


OBSTACLES = [("jelly", "jJCF"), ("double jelly", "JD"), ("stone", "s"), ("iron", "iIK"),
             ("cage", "cCD"), ("chocolate", "h")]
TARGET_NAMES = {SCORE_T: "score", JELLY_T: "clear the jelly", FRUIT_T: "bring fruit down",
                COLLECT_T: "collect"}
COLOUR_NAMES = {1: "purple", 2: "green", 3: "blue", 4: "yellow", 5: "red", 6: "orange"}
SPECIAL_NAMES = {0: "", LINE0: "line clearer", LINE1: "line clearer", LINE2: "line clearer",
                 BOMB: "bomb", COLOUR_CLEARER: "colour clearer"}


def goal_of(s, tuned):
    if s["target"] == SCORE_T:
        return "score %d" % tuned["stars"][0]
    if s["target"] == FRUIT_T:
        return "%d fruit" % sum(s["fruit"])
    if s["target"] == COLLECT_T:
        parts = []
        for count, colour, special in s["collect"]:
            words = [str(count), COLOUR_NAMES.get(colour, ""), SPECIAL_NAMES[special]]
            parts.append(" ".join(w for w in words if w))
        return "collect " + " + ".join(parts)
    return "clear the jelly"


def write_docs(tuning):
    rows = ["# The campaign", "",
            "Fifty stages, written by `assets/levels/campaign.py` (boards, targets, tutorials, the",
            "aimed win rate) and tuned by its `tune` command, which sets each stage's limit (a score",
            "stage's first star) so that the greedy bot of `tovos-sim` wins about as often as the",
            "stage aims at. Each new thing is taught once by a tutorial (`FTUE<N>.txt`) and then mixed",
            "with what came before; after each hard stage comes an easier one.", "",
            "| Stage | Teaches or asks | Target | Limit | Colours | Obstacles and specials | Tutorial | Aim |",
            "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for s in STAGES:
        tuned = tuning.get(s["n"]) or default_tuning(s)
        cells = "".join(s["board"])
        things = [name for name, chars in OBSTACLES if any(c in cells for c in chars)]
        if s["portals"]:
            hidden = any(not v for _, _, v in s["portals"])
            things.append("hidden portals" if hidden and all(not v for _, _, v in s["portals"])
                          else "portals")
        if "f" in cells or "F" in cells:
            things.append("fruit exits")
        things += sorted({SPECIAL_NAMES[sp] for _, _, sp in s["specials"]})
        if s["seconds"]:
            things.append("plus tovos")
        limit = "%d s" % tuned["limit"] if s["seconds"] else "%d moves" % tuned["limit"]
        tutorial = "FTUE%d" % s["n"] if s["n"] in TUTORIALS or s["n"] == 1 else ""
        rows.append("| %d | %s | %s | %s | %d | %s | %s | %d %% |" % (
            s["n"], s["note"], goal_of(s, tuned), limit, s["colours"], ", ".join(things) or "none",
            tutorial, round(s["aim"] * 100)))
    rows += ["", "## Measured", "",
             "`make campaign` plays every stage 100 times with the greedy bot, at 1.5 s of game time",
             "before each move (the pace of a quick player; on a timed stage the clock runs meanwhile),",
             "and writes the table `docs/campaign.csv`, the plot `docs/campaign.svg` and the bot's speed",
             "`docs/campaign-speed.csv`. Run i of stage N is built on the stage's seed + i, so the table",
             "and the plot are the same on every machine and for any number of jobs.", "",
             "![Win rate by stage](campaign.svg)", "",
             "After a change to the board's rules, `python3 assets/levels/campaign.py tune` finds the",
             "limits again (about a minute), and `make campaign` measures the result.", ""]
    with open(os.path.join(ROOT, "docs", "stages.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(rows))


def write_all(tuning):
    for s in STAGES:
        n = s["n"]
        tuned = tuning.get(n) or default_tuning(s)
        with open(os.path.join(HERE, "Level%d.txt" % n), "w", encoding="utf-8") as f:
            f.write(level_text(s, tuned))
        if n in TUTORIALS:
            with open(os.path.join(HERE, "FTUE%d.txt" % n), "w", encoding="utf-8") as f:
                f.write(tutorial_text(n))
    for name in os.listdir(HERE):
        m = re.fullmatch(r"(Level|FTUE)(\d+)\.txt", name)
        if m and (int(m.group(2)) > len(STAGES) or
                  (m.group(1) == "FTUE" and int(m.group(2)) not in TUTORIALS and m.group(2) != "1")):
            os.remove(os.path.join(HERE, name))
    update_config()
    update_texts()
    update_stories()
    write_docs(tuning)
    with open(TUNING, "w", encoding="utf-8") as f:
        json.dump({str(k): tuning[k] for k in sorted(tuning)}, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- tuning

def play(s, tuned, folder):
    """Runs the greedy bot on the stage as tuned; returns (win rate, mean score)."""
    path = os.path.join(folder, "Level%d.txt" % s["n"])
    with open(path, "w", encoding="utf-8") as f:
        f.write(level_text(s, tuned))
    out = subprocess.run([SIM, "play", "--level", path, "--runs", str(TUNE_RUNS),
                          "--think-ms", str(THINK_MS)], capture_output=True, text=True, check=True)
    summary = json.loads(out.stdout)
    return summary["winRate"], summary["meanScore"]


def round_score(v):
    return max(1000, int(round(v / 1000.0)) * 1000)


def tune_stage(s):
    """Searches the limit (a score stage: the first star's score) for the aimed win rate."""
    with tempfile.TemporaryDirectory() as folder:
        timed = s["seconds"] > 0
        if s["target"] == SCORE_T:
            limit = s["seconds"] or s["moves"]
            lo, hi = 5, 400  # thousands of points; a higher first star is harder
            best = None
            while lo <= hi:
                mid = (lo + hi) // 2
                tuned = {"limit": limit, "stars": [mid * 1000, round_score(mid * 1250),
                                                   round_score(mid * 1500)]}
                rate, _ = play(s, tuned, folder)
                if best is None or abs(rate - s["aim"]) < abs(best[0] - s["aim"]):
                    best = (rate, tuned)
                if rate > s["aim"]:
                    lo = mid + 1
                else:
                    hi = mid - 1
            return best
        lo, hi = (40, 240) if timed else (10, 60)
        best = None
        provisional = {"limit": 0, "stars": [1000, 2000, 3000]}
        while lo <= hi:
            mid = (lo + hi) // 2
            provisional["limit"] = mid
            rate, _ = play(s, provisional, folder)
            if best is None or abs(rate - s["aim"]) < abs(best[0] - s["aim"]):
                best = (rate, dict(provisional))
            if rate < s["aim"]:
                lo = mid + 1
            else:
                hi = mid - 1
        # Stars from the scores the bot makes: one for the target, two and three above it.
        tuned = best[1]
        _, mean = play(s, tuned, folder)
        tuned["stars"] = [round_score(mean * 0.3), round_score(mean * 0.95),
                          round_score(mean * 1.3)]
        rate, _ = play(s, tuned, folder)
        return rate, tuned


def tune(first, last):
    # One tune at a time: every tune rewrites the whole tuning file.
    tuning = load_tuning()
    chosen = [s for s in STAGES if first <= s["n"] <= last]
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("JOBS", "3"))) as pool:
        for s, (rate, tuned) in zip(chosen, pool.map(tune_stage, chosen)):
            tuning[s["n"]] = tuned
            print("stage %2d: aim %.2f, got %.2f with %s" % (s["n"], s["aim"], rate, tuned),
                  flush=True)
    write_all(tuning)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "tune":
        first, last = 1, len(STAGES)
        if len(sys.argv) > 2:
            parts = sys.argv[2].split("-")
            first, last = int(parts[0]), int(parts[-1])
        tune(first, last)
    else:
        write_all(load_tuning())


if __name__ == "__main__":
    main()
