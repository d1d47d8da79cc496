/*
 * Converts a replay between its in-memory record and its line-based text. Writing is one pass of
 * string building. Reading goes through a reader object that takes a line at a time, splits it
 * into words and moves through a fixed order: header, stage, seed, then an optional pregame line,
 * moves and the end line. The first line that doesn't fit stops the read with an error, so a
 * caller gets a whole replay or none. The header constants hold the limits on stage, moves, time
 * and file size.
 */
#include "stage/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/TextCodes.h"
#include "platform/core/TextJoin.h"

namespace tovos {

namespace {

constexpr std::string_view kMagic = "tovos-replay";
constexpr std::size_t kMaxLineBytes = 200;
constexpr std::size_t kExcerptBytes = 40;

// Compares against the names the writer prints, so both directions share one spelling. The loop
// needs the pre-game items to have consecutive enum values from first to last; a pre-game item
// placed outside that range would be written but refused on reading.
std::optional<PurchasedItem> pregameItemByName(std::string_view name) {
    for (int32_t value = static_cast<int32_t>(PurchasedItem::ItemPreGame_PlusStep);
         value <= static_cast<int32_t>(PurchasedItem::ItemPreGame_ExtraScore); ++value) {
        const auto item = static_cast<PurchasedItem>(value);
        if (PurchasedItemName(item) == name) {
            return item;
        }
    }
    if (name == "None") {
        return PurchasedItem::None;
    }
    return std::nullopt;
}

// The returned views point into the line's own text, so they are valid only while that text lives.
// Runs of spaces or tabs count as one separator, and a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // For the last word the search finds no separator and gives npos; the minimum turns that
        // into the end of the line.
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        out.push_back(line.substr(start, end - start));
        at = end;
    }
    return out;
}

// Accepts a decimal integer only if it fills the whole word and lies in low..high, both included.
// "12a" stops before the end, an empty word or "+5" doesn't parse, and a value too big for 64 bits
// reports an error, so each gives nullopt.
std::optional<int64_t> number(std::string_view text, int64_t low, int64_t high) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Reads the lines in order, keeping the position for messages.
class ReplayReader {
  public:
    ReplayReader(std::string_view text, std::string_view fileName)
        : m_text(text), m_fileName(fileName) {}

    Result<Replay> read() {
        if (m_text.size() > Replay::kMaxFileBytes) {
            return Error{std::string(m_fileName) + ": larger than " +
                         std::to_string(Replay::kMaxFileBytes) + " bytes"};
        }
        Replay replay;
        bool ended = false;
        int step = 0;  // 0 header, 1 stage, 2 seed, 3 pregame or moves
        while (nextLine()) {
            const std::vector<std::string_view> w = words(m_line);
            // The empty test must come first, as w[0] doesn't exist on a blank line. Comment lines
            // are skipped before the length check, so they may be of any length, and they may also
            // follow "end".
            if (w.empty() || w[0].starts_with('#')) {
                continue;
            }
            if (ended) {
                return fail("text after \"end\"");
            }
            if (m_line.size() > kMaxLineBytes) {
                return fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            }
            if (step == 0) {
                if (w.size() != 2 || w[0] != kMagic) {
                    return fail("not a replay file (it starts with \"tovos-replay 1\")");
                }
                const std::optional<int64_t> version = number(w[1], 1, 1000000);
                if (!version) {
                    return fail("bad format version");
                }
                if (*version > Replay::kFormatVersion) {
                    return fail("made by a newer version of the game (format " + std::string(w[1]) +
                                ")");
                }
                step = 1;
            } else if (step == 1) {
                // The word count is tested before w[1] is read, so a lone "stage" gives nullopt
                // instead of an access past the list.
                const std::optional<int64_t> stage = w.size() == 2 && w[0] == "stage"
                                                         ? number(w[1], 1, Replay::kMaxStage)
                                                         : std::nullopt;
                if (!stage) {
                    return fail("expected \"stage N\" with N from 1 to " +
                                std::to_string(Replay::kMaxStage));
                }
                replay.stage = static_cast<int32_t>(*stage);
                step = 2;
            } else if (step == 2) {
                // Seeds start at 1 because MyRandom::forBoardBuild takes a stage seed below 1 as a
                // request for the clock, which would build a different board on playback.
                const std::optional<int64_t> seed =
                    w.size() == 2 && w[0] == "seed" ? number(w[1], 1, INT32_MAX) : std::nullopt;
                if (!seed) {
                    return fail("expected \"seed N\" with N from 1 to 2147483647");
                }
                replay.seed = static_cast<int32_t>(*seed);
                // The step stays at 3 from here on. A pregame line is accepted only while no move
                // has been read; after that it falls through to the last error.
                step = 3;
            } else if (w[0] == "pregame" && replay.moves.empty()) {
                if (w.size() != 4) {
                    return fail("expected \"pregame\" and three booster names");
                }
                for (size_t slot = 0; slot < 3; ++slot) {
                    const std::optional<PurchasedItem> item = pregameItemByName(w[slot + 1]);
                    if (!item) {
                        return fail("unknown pre-game booster " + platform::inQuotes(w[slot + 1]));
                    }
                    replay.pregame[slot] = *item;
                }
            } else if (w[0] == "move") {
                Result<ReplayMove> move = readMove(w, replay);
                if (!move) {
                    return move.error();
                }
                replay.moves.push_back(move.value());
            } else if (w[0] == "end" && w.size() == 1) {
                ended = true;
            } else {
                return fail("expected \"move MS X Y DIR\" or \"end\"");
            }
        }
        // A file cut off exactly between two moves would otherwise read as a valid shorter game.
        if (!ended) {
            m_lineNumber = 0;
            return Error{std::string(m_fileName) +
                         ": no \"end\" line (the file is cut short or not a replay)"};
        }
        return replay;
    }

  private:
    bool nextLine() {
        if (m_at >= m_text.size()) {
            return false;
        }
        const size_t end = std::min(m_text.find('\n', m_at), m_text.size());
        m_line = m_text.substr(m_at, end - m_at);
        if (m_line.ends_with('\r')) {
            m_line.remove_suffix(1);
        }
        // Steps past the line feed, or one past the text's end when the last line has none. Both
        // satisfy the test above, so "end" and "end\n" each give exactly one line.
        m_at = end + 1;
        ++m_lineNumber;
        return true;
    }

    // Quotes the current line, so it must be called before nextLine() moves on. Line numbers start
    // at 1 and count blank and comment lines too.
    Error fail(const std::string& what) const {
        const std::string_view excerpt = m_line.substr(0, kExcerptBytes);
        return Error{std::string(m_fileName) + ":" + std::to_string(m_lineNumber) + ": " + what +
                     ": " + platform::inQuotes(platform::visibleText(excerpt)) +
                     (m_line.size() > kExcerptBytes ? "..." : "")};
    }

    // Takes the moves read so far for two checks: the limit on their count, and that time never
    // runs backwards.
    Result<ReplayMove> readMove(const std::vector<std::string_view>& w,
                                const Replay& replay) const {
        if (replay.moves.size() == Replay::kMaxMoves) {
            return fail("more than " + std::to_string(Replay::kMaxMoves) + " moves");
        }
        if (w.size() != 5) {
            return fail("expected \"move MS X Y DIR\"");
        }
        const std::optional<int64_t> ms = number(w[1], 0, Replay::kMaxMilliseconds);
        const std::optional<int64_t> x = number(w[2], 0, 8);
        const std::optional<int64_t> y = number(w[3], 0, 8);
        const std::optional<int64_t> dir = number(w[4], 0, 5);
        if (!ms || !x || !y || !dir) {
            return fail("a move is MS (0 to " + std::to_string(Replay::kMaxMilliseconds) +
                        "), X and Y (0 to 8) and DIR (0 to 5)");
        }
        // Equal times pass: after a move at 1500, another at 1500 is accepted and one at 1499 is
        // refused.
        if (!replay.moves.empty() && *ms < replay.moves.back().milliseconds) {
            return fail("a move earlier than the one before it");
        }
        return ReplayMove{*ms, Position(static_cast<int32_t>(*x), static_cast<int32_t>(*y)),
                          static_cast<int32_t>(*dir)};
    }

    std::string_view m_text;
    std::string_view m_fileName;
    std::string_view m_line;
    size_t m_at = 0;
    int m_lineNumber = 0;
};

}  // namespace

// Values are written unchecked, so the replay must already keep the reader's limits to be read
// back. A default replay gives the lines "tovos-replay 1", "stage 1", "seed 1" and "end".
std::string writeReplay(const Replay& replay) {
    std::string out = std::string(kMagic) + " " + std::to_string(Replay::kFormatVersion) + "\n";
    out += "stage " + std::to_string(replay.stage) + "\n";
    out += "seed " + std::to_string(replay.seed) + "\n";
    // The pregame line is left out when all three slots are None, which is what the reader's fresh
    // replay already holds.
    if (replay.pregame != Replay{}.pregame) {
        out += "pregame";
        for (PurchasedItem item : replay.pregame) {
            out += ' ';
            out += PurchasedItemName(item);
        }
        out += "\n";
    }
    for (const ReplayMove& move : replay.moves) {
        out += "move " + std::to_string(move.milliseconds) + " " + std::to_string(move.cell.x) +
               " " + std::to_string(move.cell.y) + " " + std::to_string(move.direction) + "\n";
    }
    out += "end\n";
    return out;
}

Result<Replay> readReplay(std::string_view text, std::string_view fileName) {
    return ReplayReader(text, fileName).read();
}

}  // namespace tovos
