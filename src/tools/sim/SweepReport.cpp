#include "tools/sim/SweepReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace tovos::sim {

namespace {

// A number with a fixed count of decimals, the same on every machine and locale.
std::string fixed(double value, int decimals) {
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
    return kTargetStyles[std::min(index, kTargetStyles.size() - 1)];
}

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

// The band of win rates the hardest stages are tuned into.
constexpr double kHardLow = 0.25;
constexpr double kHardHigh = 0.40;

// Plot geometry in SVG units.
constexpr double kWidth = 960;
constexpr double kHeight = 470;
constexpr double kLeft = 64;
constexpr double kRight = 940;
constexpr double kTop = 64;
constexpr double kBottom = 384;

}  // namespace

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

std::string sweepSpeedCsv(const std::vector<StageRow>& rows, double wallSeconds, int32_t jobs) {
    const auto perSecond = [](double moves, double seconds) {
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

std::string sweepPlotSvg(const std::vector<StageRow>& rows, int32_t thinkMilliseconds) {
    const double count = static_cast<double>(std::max<size_t>(rows.size(), 1));
    const double step = (kRight - kLeft) / count;
    const auto xOf = [&](size_t index) {
        return kLeft + (static_cast<double>(index) + 0.5) * step;
    };
    const auto yOf = [](double rate) { return kBottom - rate * (kBottom - kTop); };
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
    svg += "<text x=\"" + fixed(kLeft + 6, 1) + "\" y=\"" + fixed(yOf(kHardLow) - 4, 1) +
           "\" fill=\"#a04040\">hardest stages: 25 to 40 %</text>\n";
    for (int percent = 0; percent <= 100; percent += 20) {
        const std::string y = fixed(yOf(percent / 100.0), 1);
        svg += "<line x1=\"" + fixed(kLeft, 1) + "\" y1=\"" + y + "\" x2=\"" + fixed(kRight, 1) +
               "\" y2=\"" + y + "\" stroke=\"" + (percent == 0 ? "#444444" : "#dddddd") + "\"/>\n";
        svg += "<text x=\"" + fixed(kLeft - 6, 1) + "\" y=\"" + fixed(yOf(percent / 100.0) + 4, 1) +
               "\" text-anchor=\"end\">" + std::to_string(percent) + " %</text>\n";
    }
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
            svg += (i == 0 ? "" : " ") + fixed(xOf(i), 1) + ',' + fixed(yOf(rows[i].winRate), 1);
        }
        svg += "\"/>\n";
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const StageRow& row = rows[i];
        const std::string x = fixed(xOf(i), 1);
        const std::string y = fixed(yOf(row.winRate), 1);
        const std::string colour(styleOf(row.target).colour);
        svg += "<g><title>" +
               xmlEscaped("stage " + std::to_string(row.stage) + ": " + row.goal + ", " +
                          row.limit + ", " + fixed(row.winRate * 100.0, 1) + " % won") +
               "</title>";
        if (row.timed) {
            svg += "<rect x=\"" + fixed(xOf(i) - 5, 1) + "\" y=\"" +
                   fixed(yOf(row.winRate) - 5, 1) + "\" width=\"10\" height=\"10\" fill=\"" +
                   colour + "\" stroke=\"#222222\"/>";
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
        legendX += 150;
    }
    svg += "<circle cx=\"" + fixed(legendX + 6, 1) + "\" cy=\"" + fixed(kHeight - 18, 1) +
           "\" r=\"5.5\" fill=\"#ffffff\" stroke=\"#222222\"/><text x=\"" + fixed(legendX + 16, 1) +
           "\" y=\"" + legendY + "\">moves</text>\n";
    legendX += 80;
    svg += "<rect x=\"" + fixed(legendX + 1, 1) + "\" y=\"" + fixed(kHeight - 23, 1) +
           "\" width=\"10\" height=\"10\" fill=\"#ffffff\" stroke=\"#222222\"/><text x=\"" +
           fixed(legendX + 16, 1) + "\" y=\"" + legendY + "\">seconds</text>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace tovos::sim
