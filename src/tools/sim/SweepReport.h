#pragma once
// What the sweep writes: the table as CSV, its timings as a second CSV, and a plot of the win
// rate by stage as SVG text. The table and the plot hold only what the seeded runs decide, so
// they come out byte for byte the same for any number of jobs; the timings do not.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

#include "tools/sim/Sweep.h"

namespace tovos::sim {

// Header line and one line per stage:
//   stage,type,target,limit,runs,wins,win_rate,mean_stars,mean_left,mean_score
// `type` is the map category (time, score, jelly, nut, collect); `mean_left` is in the limit's
// unit. Rows of separate sweeps (one stage each) concatenate to the whole table once every
// header line but the first is dropped.
std::string sweepTableCsv(const std::vector<StageRow>& rows);

// Reads a table sweepTableCsv wrote, or one merged from the lines of several sweeps, back into
// rows (without timings), so a merged table can be plotted. The error names the line and the bad
// field.
Result<std::vector<StageRow>> readSweepTable(std::string_view csv);

// stage,moves,seconds,moves_per_second: the bot's speed, one line per stage and a last "all".
std::string sweepSpeedCsv(const std::vector<StageRow>& rows, double wallSeconds, int32_t jobs);

// The win rate of each stage as a line over the stages, each point marked by the stage's
// target (colour) and limit (circle: moves, square: seconds), over the band the hardest
// stages aim for.
std::string sweepPlotSvg(const std::vector<StageRow>& rows, int32_t thinkMilliseconds);

}  // namespace tovos::sim
