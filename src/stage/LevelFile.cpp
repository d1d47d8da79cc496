// Reading and writing the level file. Sections: names, reading (limits, lists, grid, portals,
// specials), writing.
#include "stage/LevelFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TextCodes.h"
#include "platform/core/TextJoin.h"
#include "stage/CommaList.h"

namespace tovos {
namespace {

// ---- reading ------------------------------------------------------------------------------

// The integer keys in the writer's order, with the field each fills.
struct IntKey {
    const char* key;
    // Pointer to member, so one loop can fill or write the field of whichever stage it is given.
    int32_t StageData::*field;
    int32_t whenAbsent;
};

// Shared by readNumbers and writeLevelTable, so a new integer field needs only a row here to be
// both loaded and saved. Target is left out because it is an enum whose range is checked before
// the cast.
constexpr std::array kIntKeys{
    IntKey{"StepLimit", &StageData::StepLimit, 0},
    IntKey{"TimeLimit", &StageData::TimeLimit, 0},
    IntKey{"ColorCount", &StageData::ColorCount, 0},
    IntKey{"Nut1Count", &StageData::Nut1Count, 0},
    IntKey{"Nut2Count", &StageData::Nut2Count, 0},
    IntKey{"NutInitCount", &StageData::NutInitCount, 0},
    IntKey{"NutMaxCount", &StageData::NutMaxCount, 0},
    IntKey{"NutMinCount", &StageData::NutMinCount, 0},
    IntKey{"NutStep", &StageData::NutStep, 0},
    IntKey{"PlusInitCount", &StageData::PlusInitCount, 0},
    IntKey{"PlusMaxCount", &StageData::PlusMaxCount, 0},
    IntKey{"PlusStartTime", &StageData::PlusStartTime, 0},
    IntKey{"PlusStepMin", &StageData::PlusStepMin, 5},
    IntKey{"PlusStepMax", &StageData::PlusStepMax, 10},
    IntKey{"Seed", &StageData::Seed, 0},
};

// Stands in for a ColorCount of 0, which is also what a file without that key gives.
constexpr int32_t kDefaultColorCount = 7;
// -1 makes every tovo colour 1; 0 means all seven.
constexpr int32_t kLowestColorCount = -1;

// Fills a StageData from one level text, for a single call of read. Each step looks keys up in
// m_table and returns the first error it meets, naming the asset and the key. The portal and
// special maps of the stage are added to and not cleared here, so the caller must hand in a stage
// whose maps exist and are empty; entries left from another level would be kept or reported as
// repeats.
class LevelReader {
  public:
    // m_table gets its own copy of the name while m_name only views it, so the caller's name must
    // live as long as the reader.
    LevelReader(std::string_view assetName, std::string_view text)
        : m_name(assetName), m_table(std::string(assetName)) {
        m_table.Read(text, true);
    }

    // The steps write straight into the stage, so after a failure it is partly filled and should
    // not be used. The warnings come last, when the whole level has been accepted, and they never
    // fail the load.
    Status read(StageData& stage) {
        if (Status s = readNumbers(stage); !s) {
            return s;
        }
        if (Status s = readGrid(stage); !s) {
            return s;
        }
        if (Status s = readPortals(stage); !s) {
            return s;
        }
        if (Status s = readSpecials(stage); !s) {
            return s;
        }
        warnAboutOddValues(stage);
        return {};
    }

  private:
    // The second argument follows the quoted key directly, so callers begin it with ": " or a
    // blank, as in: Level5: key "StarScore" is missing.
    Error fail(std::string_view key, const std::string& what) const {
        return Error{std::string(m_name) + ": key \"" + std::string(key) + "\"" + what};
    }

    // Control characters and marks in bad text are shown escaped, never swallowed.
    static std::string quoted(std::string_view text) {
        return platform::inQuotes(platform::visibleText(text));
    }
    static std::string cell(int32_t x, int32_t y) {
        return platform::joinText("(", std::to_string(x), ", ", std::to_string(y), ")");
    }

    // Three outcomes: a read error is passed on, a missing key gives whenAbsent, and a present key
    // gives its own value, even when that is 0.
    Result<int32_t> intKey(const char* key, int32_t whenAbsent) const {
        int32_t value = 0;
        Result<bool> present = m_table.GetIntValue(key, value);
        if (!present) {
            return present.error();
        }
        return present.value() ? value : whenAbsent;
    }

    // The first `count` pieces of a comma list as integers (later pieces are not read).
    Result<std::vector<int32_t>> intList(const char* key, size_t count) const {
        // The key must exist here: the callers test for it with HasKey or Find first.
        const std::string& text = m_table.Find(key)->Value;
        const std::vector<std::string_view> pieces = splitCommaList(text);
        if (pieces.size() < count) {
            return fail(key, ": " + quoted(text) + " has " + std::to_string(pieces.size()) +
                                 " numbers, needs " + std::to_string(count));
        }
        std::vector<int32_t> values;
        values.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const std::optional<int32_t> value = ParseConfigInt(pieces[i]);
            if (!value) {
                return fail(
                    key, ": " + quoted(pieces[i]) + " in " + quoted(text) + " is not an integer");
            }
            values.push_back(*value);
        }
        return values;
    }

    // Every complete group of `groupSize` integers; a partial group at the end is dropped with
    // a warning rather than failing the load.
    Result<std::vector<int32_t>> intGroups(const char* key, size_t groupSize) const {
        const ConfigItem* item = m_table.Find(key);
        if (item == nullptr) {
            return std::vector<int32_t>{};
        }
        // With groups of 5 and 13 numbers, used is 13 - 13 % 5 = 10: the last 3 are reported and
        // never parsed. The result's length is thus a multiple of groupSize, which lets the
        // callers index a whole group without further checks.
        const size_t pieceCount = splitCommaList(item->Value).size();
        const size_t used = pieceCount - pieceCount % groupSize;
        if (used != pieceCount) {
            logWarning(std::string(m_name) + ": key \"" + key + "\": ignoring " +
                       std::to_string(pieceCount - used) + " numbers after the last full group");
        }
        return intList(key, used);
    }

    Status readNumbers(StageData& stage) const {
        Result<int32_t> target = intKey("Target", 0);
        if (!target) {
            return target.error();
        }
        if (target.value() < 0 || target.value() >= kGameTargetCount) {
            return fail("Target", ": " + quoted(std::to_string(target.value())) +
                                      " is not a stage target (0 to 3)");
        }
        stage.Target = static_cast<GameTarget>(target.value());
        for (const IntKey& key : kIntKeys) {
            Result<int32_t> value = intKey(key.key, key.whenAbsent);
            if (!value) {
                return value.error();
            }
            stage.*key.field = value.value();
        }
        // Runs before 0 is replaced, so 0 passes here as a legal way to ask for all colours.
        if (stage.ColorCount < kLowestColorCount || stage.ColorCount > kTotalColorCount) {
            return fail("ColorCount", ": " + quoted(std::to_string(stage.ColorCount)) +
                                          " is not a colour count (-1, 0 or 1 to 7)");
        }
        // The replacement is stored in the stage, so a level that asked for 0 is saved with 7.
        if (stage.ColorCount == 0) {
            stage.ColorCount = kDefaultColorCount;
        }
        // Limits only count when above 0, so a stage without either would never end.
        if (stage.StepLimit <= 0 && stage.TimeLimit <= 0) {
            return fail("StepLimit",
                        ": the stage has neither a move limit nor a time limit "
                        "(TimeLimit), so it would never end");
        }

        if (!m_table.HasKey("StarScore")) {
            return fail("StarScore", " is missing");
        }
        Result<std::vector<int32_t>> stars = intList("StarScore", 3);
        if (!stars) {
            return stars.error();
        }
        std::copy_n(stars.value().begin(), 3, stage.StarScore.begin());

        // A file without a goal key has no such goals; it never inherits the last stage's.
        stage.CollectCount = {};
        stage.CollectColors = {};
        stage.CollectSpecial = {};
        // readGoals does the parsing and the lambda the checking and storing, so the three goal
        // lists differ only in their value rules; counts have none, and a negative one only brings
        // a warning later.
        if (Status s = readGoals("CollectCount",
                                 [&](size_t i, int32_t v) -> Status {
                                     stage.CollectCount[i] = v;
                                     return {};
                                 });
            !s) {
            return s;
        }
        if (Status s = readGoals("CollectColors",
                                 [&](size_t i, int32_t v) -> Status {
                                     if (!isValidColor(v)) {
                                         return fail("CollectColors",
                                                     ": " + quoted(std::to_string(v)) +
                                                         " is not a colour (0 to 9)");
                                     }
                                     stage.CollectColors[i] = static_cast<TBlockColor>(v);
                                     return {};
                                 });
            !s) {
            return s;
        }
        return readGoals("CollectSpecial", [&](size_t i, int32_t v) -> Status {
            if (!isValidSpecial(v)) {
                return fail("CollectSpecial",
                            ": " + quoted(std::to_string(v)) + " is not a special kind (0 to 6)");
            }
            stage.CollectSpecial[i] = static_cast<TSpecialBlock>(v);
            return {};
        });
    }

    template <class Store>
    Status readGoals(const char* key, Store store) const {
        // A missing key leaves the cleared values set by readNumbers; a key that is present must
        // hold at least 3 integers.
        if (!m_table.HasKey(key)) {
            return {};
        }
        Result<std::vector<int32_t>> values = intList(key, 3);
        if (!values) {
            return values.error();
        }
        for (size_t i = 0; i < 3; ++i) {
            if (Status s = store(i, values.value()[i]); !s) {
                return s;
            }
        }
        return {};
    }

    // One grid cell: "flags" or "flags:stoneLevel".
    Status readCell(std::string_view piece, int32_t x, int32_t y, StageData& stage) const {
        const size_t colon = piece.find(':');
        const std::string_view flagText = piece.substr(0, colon);
        std::optional<int32_t> flags = ParseConfigInt(flagText);
        // Starts as 0, not empty, so a cell without a level passes the test below; only a bad text
        // after the colon empties it.
        std::optional<int32_t> level = 0;
        if (colon != std::string_view::npos) {
            level = ParseConfigInt(piece.substr(colon + 1));
        }
        if (!flags || !level) {
            return fail("GridDataArray", ": cell " + cell(x, y) + " " + quoted(piece) +
                                             " is not flags or flags:level");
        }
        // Iron8 is bit 21, the highest flag, so the mask is (1 << 22) - 1, which covers bits 0 to
        // 21. A negative number has higher bits set and is refused too.
        constexpr GridFlags kKnownBits = (GridFlag::Iron8 << 1) - 1;
        if ((*flags & ~kKnownBits) != 0) {
            return fail("GridDataArray",
                        ": cell " + cell(x, y) + " " + quoted(piece) + " has unknown flag bits");
        }
        if (*flags & GridFlag::Chocolate) {
            ++stage.ChocolateCount;
        }
        // One per obstacle cell, whether written as a stone with a level or as its iron bit.
        if (*flags & (GridFlag::Stone | GridFlag::AnyIron)) {
            ++stage.StoneCount;
        }
        GridFlags value = *flags;
        // A stone with a level of 2 to 10 is stored as iron instead. For "33:3" the flags are 32 +
        // 1, Stone and GenerateTovo; ironFlagForHits(3) is Iron << 1 = Iron1, 16384, so the cell
        // becomes 16384 + 1 = 16385. For other levels, including the default 0, ironFlagForHits
        // gives 0 and the plain stone stays.
        if ((value & GridFlag::Stone) && ironFlagForHits(*level) != 0) {
            value = (value & ~GridFlag::Stone) | ironFlagForHits(*level);
        }
        stage.GridData[x][y] = value;
        return {};
    }

    Status readGrid(StageData& stage) const {
        const ConfigItem* item = m_table.Find("GridDataArray");
        if (item == nullptr) {
            return fail("GridDataArray", " is missing");
        }
        const std::vector<std::string_view> pieces = splitCommaList(item->Value);
        if (pieces.size() < static_cast<size_t>(kGridCellCount)) {
            return fail("GridDataArray", " has " + std::to_string(pieces.size()) +
                                             " cells, needs " + std::to_string(kGridCellCount));
        }
        if (pieces.size() > static_cast<size_t>(kGridCellCount)) {
            warn("GridDataArray", "has " + std::to_string(pieces.size()) + " cells; those after " +
                                      std::to_string(kGridCellCount) + " are ignored");
        }
        // readCell adds to these counts, so they start at 0 here, or a reused stage would carry
        // over the last level's obstacles.
        stage.ChocolateCount = 0;
        stage.StoneCount = 0;
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                // The list runs row by row, so cell (x, y) is piece x + y * 9; (2, 1) is piece 11.
                // The loop itself goes column by column, so of several bad cells the one with the
                // lowest x is reported.
                if (Status s = readCell(pieces[x + y * kBlockCountX], x, y, stage); !s) {
                    return s;
                }
            }
        }
        return {};
    }

    // Each portal is five numbers: entry x and y, exit x and y, and a flag kept as it is.
    // "0,8,4,0,1," leads from (0, 8) to (4, 0) with flag 1. A portal goes into both maps, by exit
    // and by entry, and a cell may be at most one exit and one entry; it may be both, which chains
    // two portals.
    Status readPortals(StageData& stage) const {
        constexpr size_t kGroup = 5;
        Result<std::vector<int32_t>> numbers = intGroups("PortalArray", kGroup);
        if (!numbers) {
            return numbers.error();
        }
        const std::vector<int32_t>& n = numbers.value();
        for (size_t j = 0; j < n.size(); j += kGroup) {
            Portal portal;
            portal.from = Position(n[j], n[j + 1]);
            portal.to = Position(n[j + 2], n[j + 3]);
            portal.flag = n[j + 4];
            const std::string label = ": portal " + std::to_string(j / kGroup + 1) + " ";
            for (const Position& end : {portal.from, portal.to}) {
                if (!isInsideGrid(end.x, end.y)) {
                    return fail("PortalArray", label + "cell " + cell(end.x, end.y) +
                                                   " is outside the 9 x 9 grid");
                }
            }
            if (portal.from == portal.to) {
                return fail("PortalArray", label + "leads from " +
                                               cell(portal.from.x, portal.from.y) +
                                               " onto its own cell");
            }
            if (!stage.PortalToMap->emplace(portal.to.ToInt(), portal).second) {
                return fail("PortalArray", label + "exit " + cell(portal.to.x, portal.to.y) +
                                               " is already the exit of another portal");
            }
            if (!stage.PortalFromMap->emplace(portal.from.ToInt(), portal).second) {
                return fail("PortalArray", label + "entry " + cell(portal.from.x, portal.from.y) +
                                               " is already the entry of another portal");
            }
        }
        // Checked only after the last portal, since a later one may close a loop begun earlier.
        return refusePortalLoops(*stage.PortalFromMap);
    }

    // A tovo entering a portal whose exits lead back to its entry would circle for ever. Entries
    // are unique, so following exit after exit either leaves the portals or comes back.
    Status refusePortalLoops(const PortalMap& byEntry) const {
        // Starts once at each entry and follows the exits. With (0, 0) to (1, 1) and (1, 1) to (0,
        // 0), the first lookup finds the second portal and the second lookup finds the starting
        // one, so the load fails.
        for (const auto& [key, first] : byEntry) {
            Position at = first.to;
            // A loop through all n portals is back at its start on lookup n, so n lookups are
            // enough, and the bound keeps the walk finite.
            for (size_t hops = 0; hops < byEntry.size(); ++hops) {
                const auto next = byEntry.find(at.ToInt());
                if (next == byEntry.end()) {
                    break;
                }
                if (next->second.from == first.from) {
                    return fail("PortalArray", ": the portal from " +
                                                   cell(first.from.x, first.from.y) + " to " +
                                                   cell(first.to.x, first.to.y) +
                                                   " leads through portals back to its entry");
                }
                at = next->second.to;
            }
        }
        return {};
    }

    // Each special is three numbers, x, y and kind: "4,4,5," puts a bomb at (4, 4). A cell may be
    // listed once only, even when the kind is the same.
    Status readSpecials(StageData& stage) const {
        constexpr size_t kGroup = 3;
        Result<std::vector<int32_t>> numbers = intGroups("SpecialArray", kGroup);
        if (!numbers) {
            return numbers.error();
        }
        const std::vector<int32_t>& n = numbers.value();
        for (size_t j = 0; j < n.size(); j += kGroup) {
            const int32_t x = n[j];
            const int32_t y = n[j + 1];
            const int32_t kind = n[j + 2];
            const std::string label =
                ": special " + std::to_string(j / kGroup + 1) + " at " + cell(x, y) + " ";
            if (!isInsideGrid(x, y)) {
                return fail("SpecialArray", label + "is outside the 9 x 9 grid");
            }
            if (!isValidSpecial(kind)) {
                return fail("SpecialArray", label + quoted(std::to_string(kind)) +
                                                " is not a special kind (0 to 6)");
            }
            if (!stage.SpecialBlock
                     ->emplace(Position(x, y).ToInt(), static_cast<TSpecialBlock>(kind))
                     .second) {
                return fail("SpecialArray", label + "repeats a cell that already has a special");
            }
        }
        return {};
    }

    // Unlike fail, this adds the colon itself, so the message starts with a plain word.
    void warn(std::string_view key, const std::string& what) const {
        logWarning(std::string(m_name) + ": key \"" + std::string(key) + "\": " + what);
    }

    // Values that load but that a designer can only have written by mistake.
    void warnAboutOddValues(const StageData& stage) const {
        // readNumbers has refused stages where neither limit is above 0, so when one is negative
        // here the other one counts.
        const std::pair<const char*, int32_t> limits[] = {{"StepLimit", stage.StepLimit},
                                                          {"TimeLimit", stage.TimeLimit}};
        for (const auto& [key, value] : limits) {
            if (value < 0) {
                warn(key, "is negative (" + std::to_string(value) + "); it counts as no limit");
            }
        }
        const std::pair<const char*, const std::array<int32_t, 3>*> lists[] = {
            {"StarScore", &stage.StarScore}, {"CollectCount", &stage.CollectCount}};
        for (const auto& [key, values] : lists) {
            if (std::any_of(values->begin(), values->end(), [](int32_t v) { return v < 0; })) {
                warn(key, "holds a negative number (" + commaText(*values) + ")");
            }
        }
        // Few colours keep lining up: cascades and the stage end run very long.
        if (stage.ColorCount >= 1 && stage.ColorCount <= 3) {
            warn("ColorCount", std::to_string(stage.ColorCount) +
                                   " colours keep making new lines; cascades run very long");
        }
        // Equal neighbours pass: 100,100,200 is quiet, 100,300,200 warns.
        if (!std::is_sorted(stage.StarScore.begin(), stage.StarScore.end())) {
            warn("StarScore", "falls (" + commaText(stage.StarScore) +
                                  "); each star should need at least the score of the one before");
        }
    }

    static std::string commaText(const std::array<int32_t, 3>& values) {
        return std::to_string(values[0]) + "," + std::to_string(values[1]) + "," +
               std::to_string(values[2]);
    }

    std::string_view m_name;
    ConfigOperator m_table;
};

// ---- writing ------------------------------------------------------------------------------

// Each number followed by a comma, as the reader expects.
template <class Numbers>
std::string commaList(const Numbers& numbers) {
    std::string text;
    for (const auto number : numbers) {
        // The cast lets one template take integers and the colour and special enums, which are
        // written as numbers: {1, 0, 3} becomes "1,0,3,".
        text += std::to_string(static_cast<int32_t>(number));
        text += ',';
    }
    return text;
}

}  // namespace

std::string levelAssetName(int32_t stageNumber) {
    return "Level" + std::to_string(stageNumber);
}
std::string tutorialAssetName(int32_t stageNumber) {
    return "FTUE" + std::to_string(stageNumber);
}

Status readLevelText(std::string_view assetName, std::string_view text, StageData& stage) {
    return LevelReader(assetName, text).read(stage);
}

// Builds the table that LevelReader can take back and leaves saving it to the caller. Specials are
// taken from the live board, not from stage.SpecialBlock, while the limits, goals, grid and
// portals come from the stage. The chocolate and stone counts are not written, because readCell
// counts them again on loading.
ConfigOperator writeLevelTable(std::string assetName, const StageData& stage,
                               const BoardSpecialSource& board) {
    ConfigOperator table(std::move(assetName));
    table.Write("Target", static_cast<int32_t>(stage.Target));
    for (const IntKey& key : kIntKeys) {
        table.Write(key.key, stage.*key.field);
    }
    // LevelReader does not look at this key.
    table.Write("NewFormat", 1);
    table.Write("StarScore", commaList(stage.StarScore));
    table.Write("CollectColors", commaList(stage.CollectColors));
    table.Write("CollectSpecial", commaList(stage.CollectSpecial));
    table.Write("CollectCount", commaList(stage.CollectCount));

    std::vector<int32_t> cells;
    std::vector<int32_t> specials;
    cells.reserve(kGridCellCount);
    // Rows outside, columns inside: this order makes cell (x, y) number x + y * 9, as readGrid
    // expects; swapped loops would save the board mirrored across its diagonal.
    for (int32_t y = 0; y < kBlockCountY; ++y) {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            // Iron is written as its own bit, without the flags:level form, and readCell takes it
            // unchanged.
            cells.push_back(stage.GridData[x][y]);
            const TSpecialBlock special = board.specialAt(x, y);
            if (special != ESpecial_Normal) {
                specials.insert(specials.end(), {x, y, static_cast<int32_t>(special)});
            }
        }
    }
    table.Write("GridDataArray", commaList(cells));

    std::vector<int32_t> portals;
    // readPortals puts each portal into both maps, so walking one of them writes each portal once.
    for (const auto& [key, portal] : *stage.PortalToMap) {
        portals.insert(portals.end(),
                       {portal.from.x, portal.from.y, portal.to.x, portal.to.y, portal.flag});
    }
    // Without portals or specials the text is empty, which intGroups reads as no groups.
    table.Write("PortalArray", commaList(portals));
    table.Write("SpecialArray", commaList(specials));
    return table;
}

}  // namespace tovos
