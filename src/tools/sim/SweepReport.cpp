/*
 * Turns the rows of a sweep into three texts, a stage table, a speed table and an SVG plot, and
 * parses the stage table back into rows. Writer and reader share the type names, and the reader
 * insists on the exact header and field count that the writer produces. Decimals go through one
 * formatter and the plot takes its rates from the win counts, so a plot drawn from a table read
 * back agrees with one drawn from the sweep itself. The functions work on text in memory; files
 * are left to the caller.
 */
#include "tools/sim/SweepReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace tovos::sim {

namespace {

// A number with a fixed count of decimals, the same on every machine and locale.
std::string fixed(double value, int decimals) {
    // to_chars writes no terminating zero, so the string is built from the pointer pair. A value
    // whose digits do not fit in the 64 characters comes out as "0". With 3 decimals, 0.33333
    // becomes "0.333".
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

std::string_view typeName(StageType type) {
    switch (type) {
        case StageType::Time:
            return "time";
        case StageType::Score:
            return "score";
        case StageType::Jelly:
            return "jelly";
        case StageType::Nut:
            return "nut";
        case StageType::Collect:
            return "collect";
    }
    // Reached only by a value outside the enumerators. typeByName does not know "?", so a table
    // holding it is refused on reading.
    return "?";
}

// The plot's colour for each target, in GameTarget order, and its legend text.
struct TargetStyle {
    std::string_view colour;
    std::string_view name;
};
constexpr std::array<TargetStyle, 4> kTargetStyles = {{
    {"#d9468c", "clear the jelly"},
    {"#8a5a2b", "bring fruit down"},
    {"#f09a1a", "reach the score"},
    {"#2f78d0", "collect"},
}};

const TargetStyle& styleOf(GameTarget target) {
    const auto index = static_cast<size_t>(target);
    // The clamp keeps the index inside the table: a target past the last entry is drawn in the
    // last style. The entries are found by position, so reordering GameTarget means reordering
    // them too.
    return kTargetStyles[std::min(index, kTargetStyles.size() - 1)];
}

// Escapes in a single pass, so the ampersands it inserts are not escaped again. The result fits
// element text and double-quoted attributes; an apostrophe passes unchanged.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// sweepTableCsv writes this same text from a literal of its own. The reader compares the whole
// line, so a column changed in only one of the two makes new tables unreadable.
constexpr std::string_view kTableHeader =
    "stage,type,target,limit,runs,wins,win_rate,mean_stars,mean_left,mean_score";

// The plotted win rate, from the counts: the same for a row a sweep made and for one read back
// from its table, where the rate itself is rounded.
double winRateOf(const StageRow& row) {
    // One win in 3 runs is plotted at 0.33333 although the table says 0.333. With no runs there is
    // nothing to divide by, and the stored rate is used.
    return row.runs > 0 ? static_cast<double>(row.wins) / row.runs : row.winRate;
}

// The band of win rates the hardest stages are tuned into.
constexpr double kHardLow = 0.25;
constexpr double kHardHigh = 0.40;

// Plot geometry in SVG units.
constexpr double kWidth = 960;
constexpr double kHeight = 470;
constexpr double kLeft = 64;
constexpr double kRight = 940;
constexpr double kTop = 64;
// SVG's y grows downwards, so a rate of 0 lies here and a rate of 1 at kTop: 320 units, or 3.2 for
// each percent. The 86 units left below hold the stage labels, the axis title and the legend.
constexpr double kBottom = 384;

}  // namespace

// Goal and limit are written without quotes, so neither may contain a comma or a line break, or
// the reader would count the wrong number of fields. Rows keep their given order, while the reader
// accepts only rising stage numbers.
std::string sweepTableCsv(const std::vector<StageRow>& rows) {
    std::string csv =
        "stage,type,target,limit,runs,wins,win_rate,mean_stars,mean_left,mean_score\n";
    for (const StageRow& row : rows) {
        csv += std::to_string(row.stage) + ',' + std::string(typeName(row.type)) + ',' + row.goal +
               ',' + row.limit + ',' + std::to_string(row.runs) + ',' + std::to_string(row.wins) +
               ',' + fixed(row.winRate, 3) + ',' + fixed(row.meanStars, 2) + ',' +
               fixed(row.meanLeft, 1) + ',' + fixed(row.meanScore, 0) + '\n';
    }
    return csv;
}

namespace {

// The fields are views into the line and must not outlive its text. Empty fields are kept: "a,,b"
// gives three, and an empty line gives one.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // For the last field comma is npos; the count is then huge and substr cuts it off at the
        // end of the line.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// Succeeds only when the number takes up the whole text, so "12x", " 12" and an empty field all
// fail. from_chars ignores the locale, which matches how fixed writes.
template <class Number>
bool readNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Looks for the type whose typeName equals the name, so the spellings live in one place. A new
// StageType has to be added to this list as well, or its rows cannot be read.
std::optional<StageType> typeByName(std::string_view name) {
    for (StageType type : {StageType::Time, StageType::Score, StageType::Jelly, StageType::Nut,
                           StageType::Collect}) {
        if (typeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

// The target a goal text names by its first word.
std::optional<GameTarget> targetOfGoal(std::string_view goal) {
    // Without a space find gives npos and the whole goal is the word: "score 5000" and plain
    // "score" both give "score".
    const std::string_view word = goal.substr(0, goal.find(' '));
    if (word == "score") {
        return GameTarget::GetScore;
    }
    if (word == "jelly") {
        return GameTarget::ClearJelly;
    }
    if (word == "fruit") {
        return GameTarget::BringFruitDown;
    }
    if (word == "collect") {
        return GameTarget::Collect;
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first line it cannot accept and returns the error alone, without the rows read so
// far. Goal and limit are copied into the rows, so the result does not depend on the csv text
// staying alive.
Result<std::vector<StageRow>> readSweepTable(std::string_view csv) {
    std::vector<StageRow> rows;
    size_t start = 0;
    // Blank lines are counted too, so the number in an error matches what an editor shows.
    for (int lineNumber = 1; start < csv.size(); ++lineNumber) {
        // A last line without a newline ends at the end of the text; start then lies past it and
        // the loop stops.
        const size_t newline = std::min(csv.find('\n', start), csv.size());
        std::string_view line = csv.substr(start, newline - start);
        start = newline + 1;
        // Accepts tables saved with CRLF line ends.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (lineNumber == 1) {
            // Only the first line may be the header. A second one left in by a merge is read as a
            // stage line and refused, because "stage" is not a number.
            if (line != kTableHeader) {
                return Error{where + "expected the header \"" + std::string(kTableHeader) + "\""};
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = fieldsOf(line);
        // This check also guards the indexing up to fields[9] below.
        if (fields.size() != 10) {
            return Error{where + std::to_string(fields.size()) + " fields, not 10"};
        }
        StageRow row;
        const std::optional<StageType> type = typeByName(fields[1]);
        const std::optional<GameTarget> target = targetOfGoal(fields[2]);
        // The chain stops at the first field that fails and leaves the later numbers unread; the
        // row is then dropped by the check below.
        const bool numbers =
            readNumber(fields[0], row.stage) && readNumber(fields[4], row.runs) &&
            readNumber(fields[5], row.wins) && readNumber(fields[6], row.winRate) &&
            readNumber(fields[7], row.meanStars) && readNumber(fields[8], row.meanLeft) &&
            readNumber(fields[9], row.meanScore);
        if (!numbers || !type || !target || row.stage < 1 || row.winRate < 0.0 ||
            row.winRate > 1.0) {
            return Error{where + "cannot read the stage line \"" + std::string(line) + "\""};
        }
        // Stages must strictly rise, so a duplicate is refused as well and merged lines have to be
        // sorted by stage first.
        if (!rows.empty() && row.stage <= rows.back().stage) {
            return Error{where + "stage " + std::to_string(row.stage) + " comes after stage " +
                         std::to_string(rows.back().stage)};
        }
        row.type = *type;
        row.target = *target;
        row.goal = std::string(fields[2]);
        row.limit = std::string(fields[3]);
        // The table has no column for this, so it is derived from the limit's text: "60 s" is
        // timed, a limit with any other ending is not.
        row.timed = row.limit.ends_with(" s");
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        return Error{"no stage lines"};
    }
    return rows;
}

// The last line divides all moves by the wall time, not by the sum of the stage times. Two stages
// of 1000 moves, each taking 2 s side by side, show 500 a second each and 1000 in the last line.
std::string sweepSpeedCsv(const std::vector<StageRow>& rows, double wallSeconds, int32_t jobs) {
    const auto perSecond = [](double moves, double seconds) {
        // A time of zero gives a rate of 0 instead of a division by zero.
        return seconds > 0.0 ? moves / seconds : 0.0;
    };
    std::string csv = "stage,moves,seconds,moves_per_second\n";
    int64_t moves = 0;
    for (const StageRow& row : rows) {
        moves += row.moves;
        csv += std::to_string(row.stage) + ',' + std::to_string(row.moves) + ',' +
               fixed(row.seconds, 3) + ',' +
               fixed(perSecond(static_cast<double>(row.moves), row.seconds), 0) + '\n';
    }
    // The whole sweep: wall time of all jobs together.
    csv += "all (" + std::to_string(jobs) + (jobs == 1 ? " job)," : " jobs),") +
           std::to_string(moves) + ',' + fixed(wallSeconds, 3) + ',' +
           fixed(perSecond(static_cast<double>(moves), wallSeconds), 0) + '\n';
    return csv;
}

// SVG paints in document order, so the order of the blocks matters: background, band, grid, curve,
// then the marks on top. Without rows the axes and the legend are still drawn.
std::string sweepPlotSvg(const std::vector<StageRow>& rows, int32_t thinkMilliseconds) {
    // Counting at least one row keeps the step finite for an empty table.
    const double count = static_cast<double>(std::max<size_t>(rows.size(), 1));
    const double step = (kRight - kLeft) / count;
    const auto xOf = [&](size_t index) {
        // Each stage sits in the middle of its slot. With 4 rows a slot is 219 wide and the points
        // lie from 173.5 to 830.5, clear of both edges.
        return kLeft + (static_cast<double>(index) + 0.5) * step;
    };
    // A rate of 0.25 gives y 304 and 0.40 gives 256, so the band below is 48 units high.
    const auto yOf = [](double rate) { return kBottom - rate * (kBottom - kTop); };
    // The caption quotes the first row's count, which speaks for the whole plot only when the
    // stages were run equally often.
    const int32_t runs = rows.empty() ? 0 : rows.front().runs;

    std::string svg;
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(kWidth, 0) +
           "\" height=\"" + fixed(kHeight, 0) + "\" viewBox=\"0 0 " + fixed(kWidth, 0) + ' ' +
           fixed(kHeight, 0) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + fixed(kLeft, 0) + "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" +
           "Greedy bot win rate by stage</text>\n";
    svg += "<text x=\"" + fixed(kLeft, 0) + "\" y=\"42\" fill=\"#555555\">" + std::to_string(runs) +
           " runs a stage, " + std::to_string(thinkMilliseconds) +
           " ms of game time before each move</text>\n";

    // The band the hardest stages aim for, then the grid.
    svg += "<rect x=\"" + fixed(kLeft, 1) + "\" y=\"" + fixed(yOf(kHardHigh), 1) + "\" width=\"" +
           fixed(kRight - kLeft, 1) + "\" height=\"" + fixed(yOf(kHardLow) - yOf(kHardHigh), 1) +
           "\" fill=\"#f6d6d6\"/>\n";
    // The percentages are fixed text; change them together with kHardLow and kHardHigh.
    svg += "<text x=\"" + fixed(kLeft + 6, 1) + "\" y=\"" + fixed(yOf(kHardLow) - 4, 1) +
           "\" fill=\"#a04040\">hardest stages: 25 to 40 %</text>\n";
    for (int percent = 0; percent <= 100; percent += 20) {
        const std::string y = fixed(yOf(percent / 100.0), 1);
        svg += "<line x1=\"" + fixed(kLeft, 1) + "\" y1=\"" + y + "\" x2=\"" + fixed(kRight, 1) +
               "\" y2=\"" + y + "\" stroke=\"" + (percent == 0 ? "#444444" : "#dddddd") + "\"/>\n";
        svg += "<text x=\"" + fixed(kLeft - 6, 1) + "\" y=\"" + fixed(yOf(percent / 100.0) + 4, 1) +
               "\" text-anchor=\"end\">" + std::to_string(percent) + " %</text>\n";
    }
    // Up to 20 rows each get a label. Beyond that the first row and the stage numbers divisible by
    // 5 do: 1, 5, 10 and so on. The test goes by stage number, not by position, so gaps in the
    // table keep round labels.
    const size_t labelEvery = rows.size() <= 20 ? 1 : 5;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool labelled = labelEvery == 1 || i == 0 || rows[i].stage % 5 == 0;
        if (labelled) {
            svg += "<text x=\"" + fixed(xOf(i), 1) + "\" y=\"" + fixed(kBottom + 18, 1) +
                   "\" text-anchor=\"middle\">" + std::to_string(rows[i].stage) + "</text>\n";
        }
    }
    svg += "<text x=\"" + fixed((kLeft + kRight) / 2, 1) + "\" y=\"" + fixed(kBottom + 38, 1) +
           "\" text-anchor=\"middle\">stage</text>\n";

    // The curve, then a mark per stage.
    if (!rows.empty()) {
        svg += "<polyline fill=\"none\" stroke=\"#888888\" stroke-width=\"1.5\" points=\"";
        for (size_t i = 0; i < rows.size(); ++i) {
            svg += i == 0 ? "" : " ";
            svg += fixed(xOf(i), 1) + ',' + fixed(yOf(winRateOf(rows[i])), 1);
        }
        svg += "\"/>\n";
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const StageRow& row = rows[i];
        const std::string x = fixed(xOf(i), 1);
        const double rate = winRateOf(row);
        const std::string y = fixed(yOf(rate), 1);
        const std::string colour(styleOf(row.target).colour);
        // Viewers show a group's title as a tooltip. The goal and limit may come from a table that
        // was read in, so they are escaped.
        svg += "<g><title>" +
               xmlEscaped("stage " + std::to_string(row.stage) + ": " + row.goal + ", " +
                          row.limit + ", " + fixed(rate * 100.0, 1) + " % won") +
               "</title>";
        if (row.timed) {
            // A rect is placed by its corner and a circle by its centre; taking off half the side
            // of 10 centres the square on the point.
            svg += "<rect x=\"" + fixed(xOf(i) - 5, 1) + "\" y=\"" + fixed(yOf(rate) - 5, 1) +
                   "\" width=\"10\" height=\"10\" fill=\"" + colour + "\" stroke=\"#222222\"/>";
        } else {
            svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"5.5\" fill=\"" + colour +
                   "\" stroke=\"#222222\"/>";
        }
        svg += "</g>\n";
    }

    // Legend: the targets, then the two limits.
    double legendX = kLeft;
    const std::string legendY = fixed(kHeight - 14, 1);
    for (const TargetStyle& style : kTargetStyles) {
        svg += "<circle cx=\"" + fixed(legendX + 6, 1) + "\" cy=\"" + fixed(kHeight - 18, 1) +
               "\" r=\"5.5\" fill=\"" + std::string(style.colour) + "\" stroke=\"#222222\"/>";
        svg += "<text x=\"" + fixed(legendX + 16, 1) + "\" y=\"" + legendY + "\">" +
               std::string(style.name) + "</text>\n";
        // The four targets move x from 64 to 664, where "moves" stands, and "seconds" follows at
        // 744, inside the width of 960. A fifth target would push that to 894, with its text
        // starting at 910.
        legendX += 150;
    }
    svg += "<circle cx=\"" + fixed(legendX + 6, 1) + "\" cy=\"" + fixed(kHeight - 18, 1) +
           "\" r=\"5.5\" fill=\"#ffffff\" stroke=\"#222222\"/><text x=\"" + fixed(legendX + 16, 1) +
           "\" y=\"" + legendY + "\">moves</text>\n";
    legendX += 80;
    // The offsets put the square's centre at legendX + 6 and kHeight - 18, level with the circles.
    svg += "<rect x=\"" + fixed(legendX + 1, 1) + "\" y=\"" + fixed(kHeight - 23, 1) +
           "\" width=\"10\" height=\"10\" fill=\"#ffffff\" stroke=\"#222222\"/><text x=\"" +
           fixed(legendX + 16, 1) + "\" y=\"" + legendY + "\">seconds</text>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace tovos::sim
