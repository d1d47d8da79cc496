/*
 * Holds the parts of a stage record that need no file access: construction, counts over the grid,
 * the map category and copying. The counts share one walk over the grid and differ only in the
 * test they pass to it. Copying treats values and maps separately: copyValues takes the plain
 * values, and CopyStageData then also points this record at the maps of the source.
 */
#include "stage/StageData.h"

namespace tovos {

// Every record starts with maps of its own because LoadStageData writes through these pointers
// without testing them for null.
StageData::StageData()
    : FTUEMap(std::make_shared<FTUEMapType>()),
      PortalToMap(std::make_shared<PortalMap>()),
      PortalFromMap(std::make_shared<PortalMap>()),
      SpecialBlock(std::make_shared<SpecialMap>()) {}

StageData StageData::CreateStageData() {
    StageData data;
    data.GridData = {};
    return data;
}

// The predicate sees every in-range cell once, so it may index the grid without a bounds check.
template <class Predicate>
int32_t StageData::countCells(Predicate predicate) const {
    int32_t count = 0;
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            if (predicate(x, y)) {
                ++count;
            }
        }
    }
    return count;
}

// A cell with both bits counts once here, yet once in each of the two counts below, so their sum
// can be larger than this.
int32_t StageData::GetJellyCount() const {
    return countCells([this](int32_t x, int32_t y) {
        return CheckFlag(x, y, GridFlag::Jelly | GridFlag::JellyDouble);
    });
}

int32_t StageData::GetSingleJellyCount() const {
    return countCells([this](int32_t x, int32_t y) { return CheckFlag(x, y, GridFlag::Jelly); });
}

int32_t StageData::GetDoubleJellyCount() const {
    return countCells(
        [this](int32_t x, int32_t y) { return CheckFlag(x, y, GridFlag::JellyDouble); });
}

void StageData::recountObstacles() {
    ChocolateCount =
        countCells([this](int32_t x, int32_t y) { return CheckFlag(x, y, GridFlag::Chocolate); });
    StoneCount =
        countCells([this](int32_t x, int32_t y) { return CheckFlag(x, y, GridFlag::Stone); }) +
        countCells([this](int32_t x, int32_t y) { return CheckFlag(x, y, GridFlag::AnyIron); });
}

StageType StageData::getStageType() const {
    // The time limit is tested first, so a Collect stage with a limit of 60 is Time, not Collect.
    if (TimeLimit > 0) {
        return StageType::Time;
    }
    switch (Target) {
        case GameTarget::ClearJelly:
            return StageType::Jelly;
        case GameTarget::BringFruitDown:
            return StageType::Nut;
        case GameTarget::GetScore:
            return StageType::Score;
        case GameTarget::Collect:
            return StageType::Collect;
    }
    // Each enumerator returns above, so just a Target holding some other number ends here.
    return StageType::Score;
}

void StageData::CopyStageData(const StageData& source) {
    copyValues(source);
    PortalToMap = source.PortalToMap;
    PortalFromMap = source.PortalFromMap;
    SpecialBlock = source.SpecialBlock;
    FTUEMap = source.FTUEMap;
}

// A new value field must be added to this list by hand; otherwise both a load and a working copy
// would silently keep the old value.
void StageData::copyValues(const StageData& source) {
    Target = source.Target;
    StepLimit = source.StepLimit;
    TimeLimit = source.TimeLimit;
    ColorCount = source.ColorCount;
    Nut1Count = source.Nut1Count;
    Nut2Count = source.Nut2Count;
    NutInitCount = source.NutInitCount;
    NutMaxCount = source.NutMaxCount;
    NutMinCount = source.NutMinCount;
    NutStep = source.NutStep;
    PlusInitCount = source.PlusInitCount;
    PlusMaxCount = source.PlusMaxCount;
    PlusStartTime = source.PlusStartTime;
    PlusStepMin = source.PlusStepMin;
    PlusStepMax = source.PlusStepMax;
    Seed = source.Seed;
    StarScore = source.StarScore;
    CollectCount = source.CollectCount;
    CollectColors = source.CollectColors;
    CollectSpecial = source.CollectSpecial;
    GridData = source.GridData;
    ChocolateCount = source.ChocolateCount;
    StoneCount = source.StoneCount;
}

}  // namespace tovos
