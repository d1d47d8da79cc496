/*
 * Turns tutorial text into pages grouped by trigger number, checking each line while it is read.
 * TableLines splits the text into columns and tracks the line number; for each data line
 * TutorialReader fills one reused page and appends a copy of it under its trigger. The helpers
 * hand faults up as errors built by fail, which names the line TableLines is on at that moment, so
 * a check has to run while its line is being visited. The first fault ends the work and no pages
 * are returned.
 */
#include "stage/TutorialFile.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigOperator.h"
#include "stage/CommaList.h"
#include "stage/TableLines.h"

namespace tovos {
namespace {

// Compared exactly, case included. It has this meaning for cells and highlights; in the head and
// dialog columns the word is stored like other text.
constexpr std::string_view kNone = "None";
constexpr size_t kRequiredColumns = 6;

class TutorialReader {
  public:
    TutorialReader(std::string_view assetName, const CellOnBoard& onBoard)
        : m_lines(assetName), m_onBoard(onBoard) {}

    Result<FTUEMapType> read(std::string_view text) {
        FTUEMapType pages;
        // Empty until the first page is accepted, which keeps "no line yet" apart from every
        // possible trigger number, 0 included.
        std::optional<int32_t> lastTrigger;
        const Status read =
            m_lines.read(text, [&](const std::vector<std::string_view>& columns) -> Status {
                Result<int32_t> trigger = readPage(columns, m_page);
                if (!trigger) {
                    return trigger.error();
                }
                // Triggers 0, 0, 3 pass: the second 0 equals the last trigger and 3 is new. With
                // 0, 3, 0 the third line fails, because the last trigger is 3 while the map
                // already holds 0.
                if (lastTrigger != trigger.value() && pages.contains(trigger.value())) {
                    return fail("trigger " + quoted(columns[0]) +
                                " comes back after another trigger; its pages must stand together");
                }
                lastTrigger = trigger.value();
                // The page is copied, so m_page can be refilled for the next line. Pages of one
                // trigger keep the order of their lines.
                pages[trigger.value()].push_back(m_page);
                return {};
            });
        if (!read) {
            return read.error();
        }
        return pages;
    }

  private:
    Error fail(const std::string& what) const { return m_lines.fail(what); }
    // Control characters and marks in bad text are shown escaped, never swallowed.
    static std::string quoted(std::string_view text) { return TableLines::quoted(text); }

    // Fills `page` from the columns and returns its trigger number.
    Result<int32_t> readPage(const std::vector<std::string_view>& columns, FTUEData& page) const {
        // Must come before the fixed indexes 0 to 5 below. The later columns are optional and
        // tested one by one.
        if (columns.size() < kRequiredColumns) {
            return fail("has " + std::to_string(columns.size()) + " columns, needs at least " +
                        std::to_string(kRequiredColumns) +
                        " (trigger, head, dialog, from, to, highlights)");
        }
        const std::optional<int32_t> trigger = ParseConfigInt(columns[0]);
        if (!trigger) {
            return fail("trigger " + quoted(columns[0]) + " is not an integer");
        }
        // The page still holds the previous line's data. Without this reset, a line with no
        // placement column would inherit the placement of the page before it.
        page = FTUEData{};
        page.headImage = columns[1];
        page.dialog = columns[2];
        if (Status s = readCell(columns[3], "from", page.from); !s) {
            return s.error();
        }
        if (Status s = readCell(columns[4], "to", page.to); !s) {
            return s.error();
        }
        if (Status s = readHighlights(columns[5], page.highLightPosList); !s) {
            return s.error();
        }
        page.pic = columns.size() > 6 ? std::string(columns[6]) : std::string(kNone);
        // A line without this column behaves as mode 0: the blocks are lit and the background is
        // not.
        if (Status s = readHighlightMode(columns.size() > 7 ? columns[7] : "0", page); !s) {
            return s.error();
        }
        if (columns.size() > 8) {
            if (Status s = readPlacement(columns[8], page); !s) {
                return s.error();
            }
        }
        // Runs last because it compares both cells, which must be parsed and inside the grid by
        // then. The column texts are passed along just for the messages.
        if (Status s = checkSwap(page, columns[3], columns[4]); !s) {
            return s.error();
        }
        return *trigger;
    }

    Status checkInside(Position cell, std::string_view column, std::string_view text) const {
        if (!isInsideGrid(cell.x, cell.y)) {
            return fail(std::string(column) + " " + quoted(text) + " is outside the 9 x 9 grid");
        }
        return {};
    }

    // A required swap joins two neighbouring cells of the board; a page names both or neither.
    Status checkSwap(const FTUEData& page, std::string_view fromText,
                     std::string_view toText) const {
        // Two cells of None mean that the page asks for no swap, so there is nothing more to
        // check.
        if (!page.from.IsAvailable() && !page.to.IsAvailable()) {
            return {};
        }
        if (page.from.IsAvailable() != page.to.IsAvailable()) {
            return fail("swap " + quoted(fromText) + " to " + quoted(toText) +
                        " names only one cell");
        }
        if (!areNeighbours(page.from, page.to)) {
            return fail("swap " + quoted(fromText) + " to " + quoted(toText) +
                        " does not join two neighbouring cells");
        }
        // An empty function skips only the board test; the neighbour test above applies either
        // way.
        if (m_onBoard) {
            for (const auto& [cell, text] : {std::pair{page.from, fromText}, {page.to, toText}}) {
                if (!m_onBoard(cell)) {
                    return fail("swap cell " + quoted(text) + " is not on the stage's board");
                }
            }
        }
        return {};
    }

    Status readCell(std::string_view text, std::string_view column, Position& cell) const {
        if (text == kNone) {
            // Returns before the grid check, which this marker position is not meant to pass.
            cell = Position::UnAvailablePos;
            return {};
        }
        const auto pair = parseIntPair(text);
        if (!pair) {
            return fail(std::string(column) + " " + quoted(text) + " is not \"x,y\" or None");
        }
        cell = Position(pair->first, pair->second);
        return checkInside(cell, column, text);
    }

    Status readHighlights(std::string_view text, std::vector<Position>& cells) const {
        cells.clear();
        if (text == kNone) {
            return {};
        }
        const std::vector<std::string_view> pieces = splitCommaList(text);
        // Numbers come in pairs; an odd last one is ignored.
        for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
            // The text "1,2,3,4,5" gives the cells (1,2) and (3,4); the 5 is never parsed. A
            // single number gives no cells and no error.
            const std::optional<int32_t> x = ParseConfigInt(pieces[i]);
            const std::optional<int32_t> y = ParseConfigInt(pieces[i + 1]);
            if (!x || !y) {
                return fail("highlights " + quoted(text) + " are not \"x1,y1,x2,y2,...\" or None");
            }
            cells.emplace_back(*x, *y);
            // The whole column is passed as the bad text, so the message shows the full list and
            // not the one pair that is outside.
            if (Status s = checkInside(cells.back(), "highlight", text); !s) {
                return s;
            }
        }
        return {};
    }

    // An unknown number is accepted here, unlike the picture slot in readPlacement, which is held
    // to its range.
    Status readHighlightMode(std::string_view text, FTUEData& page) const {
        const std::optional<int32_t> mode = ParseConfigInt(text);
        if (!mode) {
            return fail("highlight mode " + quoted(text) + " is not an integer");
        }
        // Any other number lights nothing.
        page.bHighLightBackground = *mode == 1 || *mode == 2;
        page.bHighLightBlock = *mode == 0 || *mode == 2;
        return {};
    }

    Status readPlacement(std::string_view text, FTUEData& page) const {
        const auto pair = parseIntPair(text);
        if (!pair) {
            return fail("placement " + quoted(text) + " is not \"dialogPos,picturePos\"");
        }
        // Only the second number has a range; the first is stored as read. With "4,0" the line
        // fails before either field of the page is changed.
        if (pair->second < 1 || pair->second > 9) {
            return fail("picture slot in " + quoted(text) + " is outside 1 to 9");
        }
        page.dialogPos = pair->first;
        page.picturePos = pair->second;
        return {};
    }

    // Its line counter starts at 0 and is not reset by a read, so a reader serves one text only.
    // It also keeps just a view of the asset name, which must outlive the reader.
    TableLines m_lines;
    // A reference, so the caller's function must outlive the reader. readTutorialText meets this
    // by using the reader as a temporary within one expression.
    const CellOnBoard& m_onBoard;
    FTUEData m_page;
};

}  // namespace

Result<FTUEMapType> readTutorialText(std::string_view assetName, std::string_view text,
                                     const CellOnBoard& onBoard) {
    return TutorialReader(assetName, onBoard).read(text);
}

}  // namespace tovos
