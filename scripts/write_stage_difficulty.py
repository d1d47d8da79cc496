#!/usr/bin/env python3
"""Writes each stage's bot-measured difficulty into the game's configuration.

Reads the campaign table (docs/campaign.csv, written by `tovos-sim sweep`) and rewrites the
`StageDifficultyArray` line of assets/config/GameConfig.txt, one entry per shipped stage
(TotalStageCount), so the stage info window can show it without reading docs/. Re-run it
after every sweep (`make campaign` does):

    python3 scripts/write_stage_difficulty.py [--csv FILE] [--config FILE] [--check]

Bands by the greedy bot's win rate:

    win rate >= 80 %    1  easy
    60 % .. < 80 %      2  medium
    40 % .. < 60 %      3  hard
    below 40 %          4  very hard
    not in the table    0  (shows nothing)

With --check nothing is written; the exit code is 1 when the configuration is out of date.
"""

import argparse
import csv
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEY = "StageDifficultyArray"
COMMENT = ("// Bot-measured difficulty per stage: 0 unmeasured, 1 easy, 2 medium, 3 hard, "
           "4 very hard\n// (written by scripts/write_stage_difficulty.py from docs/campaign.csv).")
BANDS = ((0.80, 1), (0.60, 2), (0.40, 3))


def band(win_rate):
    for floor, value in BANDS:
        if win_rate >= floor:
            return value
    return 4


def read_table(path):
    """Stage number -> band, for every row with a usable win rate."""
    bands = {}
    with open(path, newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            try:
                stage = int(row["stage"])
                win_rate = float(row["win_rate"])
            except (KeyError, TypeError, ValueError):
                print("%s: skipping a row without stage and win_rate: %r" % (path, row),
                      file=sys.stderr)
                continue
            if stage >= 1 and 0.0 <= win_rate <= 1.0:
                bands[stage] = band(win_rate)
    return bands


def stage_count(config_text):
    found = re.search(r"(?m)^TotalStageCount\s+(\d+)", config_text)
    if not found:
        sys.exit("GameConfig has no TotalStageCount")
    return int(found.group(1))


def with_difficulties(config_text, bands):
    values = "|".join(str(bands.get(n, 0)) for n in range(1, stage_count(config_text) + 1))
    line = KEY + "\t\t\t" + values
    if re.search(r"(?m)^" + KEY + r"\s", config_text):
        return re.sub(r"(?m)^" + KEY + r"\s.*$", lambda _: line, config_text)
    # New: below the stage categories, with its comment.
    found = re.search(r"(?m)^StageTypeArray\s.*$", config_text)
    at = found.end() if found else len(config_text.rstrip("\n"))
    return config_text[:at] + "\n" + COMMENT + "\n" + line + config_text[at:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--csv", default=os.path.join(ROOT, "docs", "campaign.csv"))
    parser.add_argument("--config", default=os.path.join(ROOT, "assets", "config",
                                                         "GameConfig.txt"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    with open(args.config, encoding="utf-8") as f:
        before = f.read()
    after = with_difficulties(before, read_table(args.csv))
    if args.check:
        if after != before:
            print("%s: %s is out of date; run %s" % (args.config, KEY, sys.argv[0]),
                  file=sys.stderr)
            return 1
        return 0
    if after != before:
        with open(args.config, "w", encoding="utf-8") as f:
            f.write(after)
    return 0


if __name__ == "__main__":
    sys.exit(main())
