#pragma once
// One stage: target, limits, fruit and plus-tovo settings, star thresholds, collection goals, the
// 9 x 9 grid of cell flags, portals, pre-placed specials and tutorial pages.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/StageType.h"
#include "platform/core/Result.h"
#include "stage/BlockTypes.h"
#include "stage/BoardSize.h"
#include "stage/FTUEData.h"
#include "stage/GridFlag.h"
#include "stage/Portal.h"
#include "stage/StageEnums.h"

namespace tovos {

namespace platform {
class TextAssetSource;
}
class BoardSpecialSource;

// Maps keyed by the cell key x + 10 * y (Position::ToInt).
using PortalMap = std::map<int32_t, Portal>;
using SpecialMap = std::map<int32_t, TSpecialBlock>;
// Tutorial pages by trigger number (moves made so far when they are shown).
using FTUEMapType = std::map<int32_t, std::vector<FTUEData>>;

class StageData {
  public:
    using Grid = std::array<std::array<GridFlags, kBlockCountY>, kBlockCountX>;

    // A record with the construction values and four empty maps of its own.
    StageData();
    // A new record whose grid cells are all 0.
    static StageData CreateStageData();

    // Copying would silently share the maps; say so with CopyStageData. A moved-from record is
    // only fit to be assigned to.
    StageData(const StageData&) = delete;
    StageData& operator=(const StageData&) = delete;
    StageData(StageData&&) = default;
    StageData& operator=(StageData&&) = default;

    // True when the cell has any of the given bits.
    bool CheckFlag(int32_t x, int32_t y, GridFlags flag) const {
        return (GridData[x][y] & flag) > 0;
    }
    void AddFlag(int32_t x, int32_t y, GridFlags flag) { GridData[x][y] |= flag; }
    void ClearFlag(int32_t x, int32_t y, GridFlags flag) { GridData[x][y] &= ~flag; }
    // True when (x, y) is on the grid and part of this stage's board.
    bool isCellOnBoard(int32_t x, int32_t y) const {
        return isInsideGrid(x, y) && GridData[x][y] != 0;
    }

    // Cells with Jelly or JellyDouble / with Jelly / with JellyDouble.
    int32_t GetJellyCount() const;
    int32_t GetSingleJellyCount() const;
    int32_t GetDoubleJellyCount() const;

    // ChocolateCount and StoneCount counted from the grid as a load counts them: one per
    // chocolate cell, one per stone and one per iron layer bit (a stone read with a level is
    // iron by now, and still counts). Play uses them as "any left" marks.
    void recountObstacles();

    // The stage's category on the map: Time with a time limit, else by target.
    StageType getStageType() const;

    // Makes this record a working copy of `source`: every value and grid cell is copied, while
    // the portal, special and tutorial maps are shared, so edits through either record (and a
    // reload of the source) show in both.
    void CopyStageData(const StageData& source);

    // Loads "Level" + N and, when there is one, "FTUE" + N. All or nothing: on failure this
    // record is unchanged and the error names the file, the key or line and the bad text. On
    // success every value is replaced and the maps are emptied and refilled in place, so a
    // working copy that shares them sees the new stage's portals, specials and tutorial.
    Status LoadStageData(int32_t stageNumber, const platform::TextAssetSource& assets);
    // Writes this record to "Level" + N with the specials of the live board. Writes only where
    // the asset source allows development saves; elsewhere it succeeds without writing.
    Status SaveStageData(int32_t stageNumber, const BoardSpecialSource& board,
                         platform::TextAssetSource& assets) const;

    GameTarget Target = GameTarget::ClearJelly;
    int32_t StepLimit = 0;  // in the working copy: the moves left
    int32_t TimeLimit = 0;  // seconds; 0 = no time limit
    int32_t ColorCount = 7;
    int32_t Seed = 0;
    int32_t Nut1Count = 3;
    int32_t Nut2Count = 3;
    int32_t NutMaxCount = 3;
    int32_t NutMinCount = 0;
    int32_t NutInitCount = 1;
    int32_t NutStep = 10;
    int32_t PlusMaxCount = 3;
    int32_t PlusInitCount = 1;
    int32_t PlusStepMin = 5;
    int32_t PlusStepMax = 10;
    int32_t PlusStartTime = 0;   // seconds
    int32_t ChocolateCount = 0;  // counted at load
    int32_t StoneCount = 0;      // counted at load
    std::array<int32_t, 3> StarScore{};
    Grid GridData{};  // indexed [x][y]
    std::array<TSpecialBlock, 3> CollectSpecial{};
    std::array<TBlockColor, 3> CollectColors{};
    std::array<int32_t, 3> CollectCount{};  // in the working copy: the number collected

    // Never null. The two portal maps hold the same portals, one by exit and one by entry cell.
    std::shared_ptr<FTUEMapType> FTUEMap;
    std::shared_ptr<PortalMap> PortalToMap;
    std::shared_ptr<PortalMap> PortalFromMap;
    std::shared_ptr<SpecialMap> SpecialBlock;

  private:
    // Every value and grid cell, not the maps.
    void copyValues(const StageData& source);
    template <class Predicate>
    int32_t countCells(Predicate predicate) const;
};

}  // namespace tovos
