// The level reader on arbitrary text. Whatever loads must survive a save and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "stage/LevelFile.h"

namespace {

// Lets the level writer ask for specials cell by cell while they still sit in the stage's map. It
// keeps a reference, so the stage must outlive it; the temporary passed to writeLevelTable lasts
// until that whole statement ends.
class SpecialsOf : public tovos::BoardSpecialSource {
  public:
    explicit SpecialsOf(const tovos::StageData& stage) : m_stage(stage) {}
    tovos::TSpecialBlock specialAt(int32_t x, int32_t y) const override {
        // The map is keyed by the packed position, and a cell with no entry reads as Normal.
        auto it = m_stage.SpecialBlock->find(tovos::Position(x, y).ToInt());
        return it == m_stage.SpecialBlock->end() ? tovos::ESpecial_Normal : it->second;
    }

  private:
    const tovos::StageData& m_stage;
};

// The writer stores only real specials; an entry of kind Normal stands for a plain tovo.
tovos::SpecialMap placedSpecials(const tovos::StageData& stage) {
    // Filters a copy, so the stage being compared keeps its Normal entries.
    tovos::SpecialMap placed = *stage.SpecialBlock;
    std::erase_if(placed, [](const auto& entry) { return entry.second == tovos::ESpecial_Normal; });
    return placed;
}

// Compares field by field, so a field added to StageData goes unchecked until it is listed here
// too. The portal maps are dereferenced to compare their contents rather than the pointers, which
// must not be null. Specials go through placedSpecials: a stage with one Normal entry equals a
// reloaded one with none.
bool sameStage(const tovos::StageData& a, const tovos::StageData& b) {
    return a.Target == b.Target && a.StepLimit == b.StepLimit && a.TimeLimit == b.TimeLimit &&
           a.ColorCount == b.ColorCount && a.Seed == b.Seed && a.Nut1Count == b.Nut1Count &&
           a.Nut2Count == b.Nut2Count && a.NutMaxCount == b.NutMaxCount &&
           a.NutMinCount == b.NutMinCount && a.NutInitCount == b.NutInitCount &&
           a.NutStep == b.NutStep && a.PlusMaxCount == b.PlusMaxCount &&
           a.PlusInitCount == b.PlusInitCount && a.PlusStepMin == b.PlusStepMin &&
           a.PlusStepMax == b.PlusStepMax && a.PlusStartTime == b.PlusStartTime &&
           a.ChocolateCount == b.ChocolateCount && a.StoneCount == b.StoneCount &&
           a.StarScore == b.StarScore && a.GridData == b.GridData &&
           a.CollectSpecial == b.CollectSpecial && a.CollectColors == b.CollectColors &&
           a.CollectCount == b.CollectCount && *a.PortalToMap == *b.PortalToMap &&
           *a.PortalFromMap == *b.PortalFromMap && placedSpecials(a) == placedSpecials(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovos::setLogSink(nullptr), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tovos::StageData stage;
    if (!tovos::readLevelText("Level1", text, stage).ok()) {
        return 0;
    }
    const std::string saved = tovos::writeLevelTable("Level1", stage, SpecialsOf(stage)).ToText();
    // A fresh stage, so a value lost in saving shows up as a difference instead of being hidden by
    // what the first read left behind.
    tovos::StageData reloaded;
    // The order matters: sameStage runs only when the reload succeeded. The saved text is read
    // under the same level name it was written with.
    if (!tovos::readLevelText("Level1", saved, reloaded).ok() || !sameStage(stage, reloaded)) {
        __builtin_trap();
    }
    return 0;
}
