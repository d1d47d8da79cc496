/*
 * Turns the stage editor's typed fields into a stage record and writes that record as a level
 * table. The path runs through parseDesignInputs, designedStage and saveDesignedStage: the text is
 * checked in full, laid over a copy of the loaded stage, then read back and saved. The functions
 * share no state, so each step depends only on what the one before returned. A field that fails
 * comes back as an Error quoting its name and its text.
 */
#include "screens/StageDesign.h"

#include <optional>
#include <utility>
#include <vector>

#include "config/ConfigOperator.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "stage/BoardSpecialSource.h"
#include "stage/CommaList.h"
#include "stage/LevelFile.h"

namespace tovos {

namespace {

constexpr int32_t kAllColors = 7;
constexpr int32_t kOneColor = -1;  // every tovo colour 1

// The stage's pre-placed specials as the writer asks for them.
class SpecialMapSource final : public BoardSpecialSource {
  public:
    // Keeps only a reference, so the map must outlive this object.
    explicit SpecialMapSource(const SpecialMap& specials) : m_specials(specials) {}
    TSpecialBlock specialAt(int32_t x, int32_t y) const override {
        // The map is keyed by Position::ToInt, and a cell without an entry counts as
        // ESpecial_Normal.
        const auto found = m_specials.find(Position(x, y).ToInt());
        return found != m_specials.end() ? found->second : ESpecial_Normal;
    }

  private:
    const SpecialMap& m_specials;
};

Error badField(std::string_view name, std::string_view text, std::string_view what) {
    // Appended piece by piece: GCC 12 at -O3 warns wrongly about "\"" + std::string (-Wrestrict).
    std::string message = "\"";
    message += name;
    message += "\" ";
    message += what;
    message += ": \"";
    message += text;
    message += '"';
    return Error{std::move(message)};
}

// Reports the first rule the field breaks: not an integer, then below `lowest`. The bound itself
// is accepted, so with a lowest of 0 the text "0" passes and "-1" fails.
Result<int32_t> wholeNumber(const InputText& input, std::string_view name, int32_t lowest) {
    const std::string text = input(name);
    const std::optional<int32_t> value = ParseConfigInt(text);
    if (!value) {
        return badField(name, text, "is not a whole number");
    }
    if (*value < lowest) {
        return badField(name, text, "is below " + std::to_string(lowest));
    }
    return *value;
}

bool hasFreeBirthCell(const StageData& stage) {
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            if (stage.CheckFlag(x, y, GridFlag::Birth) && !stage.CheckFlag(x, y, GridFlag::Cage)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Result<int32_t> parseStageNumber(const InputText& input, int32_t totalStages) {
    Result<int32_t> number = wholeNumber(input, "LevelInput", 1);
    // wholeNumber has already refused anything below 1, so only the upper end is left to test.
    if (number && number.value() > totalStages) {
        return badField("LevelInput", input("LevelInput"),
                        "is not a stage from 1 to " + std::to_string(totalStages));
    }
    return number;
}

Result<DesignInputs> parseDesignInputs(const InputText& input, GameTarget target,
                                       int32_t totalStages) {
    DesignInputs parsed;
    // Pairs each field name with the member it fills, so that one loop applies the same lower
    // bound of 0 to them all. A new number field needs a member in DesignInputs, a row here and a
    // line in designedStage.
    const std::pair<std::string_view, int32_t*> fields[] = {
        {"StepLimit", &parsed.StepLimit},
        {"TimeLimit", &parsed.TimeLimit},
        {"Star1", &parsed.StarScore[0]},
        {"Star2", &parsed.StarScore[1]},
        {"Star3", &parsed.StarScore[2]},
        {"Nut1", &parsed.Nut1Count},
        {"Nut2", &parsed.Nut2Count},
        {"NutInitCount", &parsed.NutInitCount},
        {"NutMaxCount", &parsed.NutMaxCount},
        {"NutMinCount", &parsed.NutMinCount},
        {"NutStep", &parsed.NutStep},
        {"PlusInitCount", &parsed.PlusInitCount},
        {"PlusMaxCount", &parsed.PlusMaxCount},
        {"PlusStartTime", &parsed.PlusStartTime},
        {"PlusStepMin", &parsed.PlusStepMin},
        {"PlusStepMax", &parsed.PlusStepMax},
    };
    // The first bad field in table order ends the parse, and the partly filled record is dropped.
    for (const auto& [name, field] : fields) {
        Result<int32_t> value = wholeNumber(input, name, 0);
        if (!value) {
            return value.error();
        }
        *field = value.value();
    }
    Result<int32_t> colors = wholeNumber(input, "ColorCount", kOneColor);
    if (!colors) {
        return colors.error();
    }
    if (colors.value() > kAllColors) {
        return badField("ColorCount", input("ColorCount"), "is not -1, 0 or 1 to 7");
    }
    // A typed 0 is stored as 7, while 3 stays 3 and -1 stays -1, so the record never holds 0.
    parsed.ColorCount = colors.value() == 0 ? kAllColors : colors.value();

    Result<int32_t> stage = parseStageNumber(input, totalStages);
    if (!stage) {
        return stage.error();
    }
    parsed.stageNumber = stage.value();

    // For other targets collectGiven stays false throughout, and designedStage then keeps the
    // loaded goals.
    if (target != GameTarget::Collect) {
        return parsed;
    }
    for (size_t i = 0; i < 3; ++i) {
        const std::string name = "Collects" + std::to_string(i) + "Input";
        const std::string text = input(name);
        // An empty field is not an error: its slot keeps the loaded goal.
        if (text.empty()) {
            continue;
        }
        // The pieces are views into `text`, which must stay alive while they are parsed. "5,2,0"
        // gives a count of 5, colour 2 and special 0; "5,2" fails the size test below.
        const std::vector<std::string_view> pieces = splitCommaList(text);
        std::array<std::optional<int32_t>, 3> numbers;
        for (size_t k = 0; k < numbers.size() && k < pieces.size(); ++k) {
            numbers[k] = ParseConfigInt(pieces[k]);
        }
        if (pieces.size() < 3 || !numbers[0] || !numbers[1] || !numbers[2]) {
            return badField(name, text, "is not three numbers: count,colour,special");
        }
        // The ranges are tested before the casts below, so no number outside them becomes a colour
        // or special.
        if (*numbers[0] < 0 || !isValidColor(*numbers[1]) || !isValidSpecial(*numbers[2])) {
            return badField(name, text,
                            "needs a count of 0 or more, a colour 0 to 9 and a special 0 to 6");
        }
        parsed.collectGiven[i] = true;
        parsed.CollectCount[i] = *numbers[0];
        parsed.CollectColors[i] = static_cast<TBlockColor>(*numbers[1]);
        parsed.CollectSpecial[i] = static_cast<TSpecialBlock>(*numbers[2]);
    }
    return parsed;
}

// Builds the record in layers, each overriding the one before: the loaded stage, then the portals,
// specials, target and seed of `playing`, then the inputs. Any other field of `playing` is left
// out on purpose of the layering, so a new value edited on the working copy must be added here to
// be saved.
StageData designedStage(const StageData& loaded, const StageData& playing,
                        const DesignInputs& inputs) {
    StageData design;
    design.CopyStageData(loaded);
    design.PortalToMap = playing.PortalToMap;
    design.PortalFromMap = playing.PortalFromMap;
    design.SpecialBlock = playing.SpecialBlock;
    design.Target = playing.Target;
    design.Seed = playing.Seed;

    design.StepLimit = inputs.StepLimit;
    design.TimeLimit = inputs.TimeLimit;
    design.ColorCount = inputs.ColorCount;
    design.StarScore = inputs.StarScore;
    design.Nut1Count = inputs.Nut1Count;
    design.Nut2Count = inputs.Nut2Count;
    design.NutInitCount = inputs.NutInitCount;
    design.NutMaxCount = inputs.NutMaxCount;
    design.NutMinCount = inputs.NutMinCount;
    design.NutStep = inputs.NutStep;
    design.PlusInitCount = inputs.PlusInitCount;
    design.PlusMaxCount = inputs.PlusMaxCount;
    design.PlusStartTime = inputs.PlusStartTime;
    design.PlusStepMin = inputs.PlusStepMin;
    design.PlusStepMax = inputs.PlusStepMax;
    for (size_t i = 0; i < 3; ++i) {
        if (inputs.collectGiven[i]) {
            design.CollectCount[i] = inputs.CollectCount[i];
            design.CollectColors[i] = inputs.CollectColors[i];
            design.CollectSpecial[i] = inputs.CollectSpecial[i];
        }
    }
    return design;
}

// The order decides what is reported: the fruit rule, then the read-back, and only then whether
// saving is possible. A bad design is therefore an error even where saving is off.
Result<bool> saveDesignedStage(const StageData& design, int32_t stageNumber,
                               platform::TextAssetSource& assets) {
    if (design.Target == GameTarget::BringFruitDown && !hasFreeBirthCell(design)) {
        return Error{"a fruit stage needs a birth cell without a cage"};
    }
    const std::string name = levelAssetName(stageNumber);
    // The specials map is dereferenced here, so the design must carry one. The source object is a
    // temporary that lives until the table is built.
    const ConfigOperator table =
        writeLevelTable(name, design, SpecialMapSource(*design.SpecialBlock));
    // A throwaway record: only whether the text can be read matters, not what it holds.
    StageData check;
    if (Status readable = readLevelText(name, table.ToText(), check); !readable) {
        return Error{"the stage would not load again: " + readable.error().message};
    }
    if (!assets.canSave()) {
        logInfo("Level " + std::to_string(stageNumber) + " not saved: saving is off here");
        return false;
    }
    if (Status saved = table.Save(assets); !saved) {
        return saved.error();
    }
    logInfo("Level " + std::to_string(stageNumber) + " Saved");
    return true;
}

}  // namespace tovos
