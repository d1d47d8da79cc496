/*
 * Writes the state of a live board as one line of JSON and changes nothing on the board. Progress
 * and cell flags come from the playing copy of the stage, while the loaded stage supplies the
 * target that decides whether the fruit and collect counters are reported. The JSON object keeps
 * insertion order, so the order of the assignments in dumpBoard is the order of the keys in the
 * text.
 */
#include "tools/sim/BoardDump.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "board/GameLogic.h"
#include "stage/GridFlag.h"

namespace tovos::sim {

namespace {

// Indexed by the numeric value of the flow, so the order has to follow the enumeration; a
// misplaced entry mislabels states without any error.
constexpr std::array<std::string_view, 9> kFlowNames = {
    "EGameState_ResortAnim",
    "EGameState_Playing",
    "EGameState_EffectTime",
    "EGameState_ZivuvArezaAnim",
    "EGameState_EndEatingSpecial",
    "EGameState_EndStepRewarding",
    "EGameState_End",
    "EGameState_UnStart",
    "EGameState_FTUE",
};
// Indexed like the flow names. The size is written out, so a forgotten last name would compile and
// print as empty text.
constexpr std::array<std::string_view, 10> kEffectNames = {
    "ENone",    "EAllDir",          "EAllDirBig",    "EEatAColor",     "EEatAllColor",
    "EBigBomb", "EEatAColorNDBomb", "EResortEffect", "ERestartEffect", "EStartEffect",
};

template <size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, int32_t value) {
    // With the 9 flow names, 8 gives the last one, while 9 and -1 both give "?".
    return value >= 0 && static_cast<size_t>(value) < N ? names[value] : std::string_view("?");
}

// The float's shortest decimal form as a JSON number (14.98f prints as 14.98, not as the
// nearest double 14.979999542236328).
double shortestDecimal(float value) {
    std::array<char, 32> text{};
    // The argument must stay a float: the fewest digits that read back to the same float are
    // chosen, and widening it first would bring the long digits back.
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) {
        return value;
    }
    // Starting from the plain widened value keeps a usable result should the parse fail.
    double result = value;
    std::from_chars(text.data(), end, result);
    return result;
}

int32_t countCells(const StageData& stage, GridFlags flags) {
    int32_t count = 0;
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            count += stage.CheckFlag(x, y, flags) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

std::string_view flowName(TGameFlow flow) {
    return nameAt(kFlowNames, flow);
}

std::string_view effectName(TSpecialEffect effect) {
    return nameAt(kEffectNames, effect);
}

std::string dumpBoard(const GameLogic& board, int32_t stars) {
    const StageData& played = board.State().PlayingStageData;
    const StageData& goal = board.CurStageData();
    const bool fruitStage = goal.Target == GameTarget::BringFruitDown;
    const bool collectStage = goal.Target == GameTarget::Collect;

    nlohmann::ordered_json out;
    out["flow"] = flowName(board.GetGameFlow());
    out["effect"] = effectName(board.State().m_curSpecialEffect);
    out["score"] = board.GetProgress();
    out["stepLimit"] = played.StepLimit;
    out["timeRemain"] = shortestDecimal(board.GetTimeRemain());
    out["combo"] = board.State().m_comboCount;
    out["nut"] = fruitStage ? nlohmann::ordered_json::array({played.Nut1Count, played.Nut2Count})
                            : nlohmann::ordered_json::array({0, 0});
    out["nutOnBoard"] = {board.State().m_nut1Count, board.State().m_nut2Count};
    out["collect"] =
        collectStage ? nlohmann::ordered_json::array(
                           {played.CollectCount[0], played.CollectCount[1], played.CollectCount[2]})
                     : nlohmann::ordered_json::array({0, 0, 0});
    // Stone and iron cells share one count, and a cell adds at most one to it.
    out["stones"] = countCells(played, GridFlag::Stone | GridFlag::AnyIron);
    out["chocolates"] = countCells(played, GridFlag::Chocolate);
    out["jelly"] = played.GetSingleJellyCount();
    out["doubleJelly"] = played.GetDoubleJellyCount();

    const auto& hint = board.State().m_saveHelpBlocks;
    // The third cell stands for the whole hint: when it is not available, both hint keys are still
    // written, as null.
    if (hint[2].IsAvailable()) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const Position& p : hint) {
            // Two numbers in braces become the array [x, y]; only a leading string could make the
            // library read them as a key and value.
            cells.push_back({p.x, p.y});
        }
        out["hint"] = std::move(cells);
        out["hintDir"] = static_cast<int32_t>(board.State().m_saveHelpBlockDir);
    } else {
        out["hint"] = nullptr;
        out["hintDir"] = nullptr;
    }
    out["stars"] = stars;
    out["resortFailed"] = board.State().ResortFailed;

    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            const GridFlags flags = played.GridData[x][y];
            // Cells with no flags are left out, so readers must go by x and y, not by the index in
            // the list.
            if (flags == 0) {
                continue;
            }
            const TovoBlock* block = board.GetBlock(x, y);
            nlohmann::ordered_json cell;
            cell["x"] = x;
            cell["y"] = y;
            cell["flags"] = flags;
            cell["color"] = block != nullptr ? static_cast<int32_t>(block->color) : -1;
            cell["special"] = block != nullptr ? static_cast<int32_t>(block->special) : -1;
            cell["state"] = block != nullptr ? static_cast<int32_t>(block->CurState) : -1;
            cells.push_back(std::move(cell));
        }
    }
    out["cells"] = std::move(cells);
    return out.dump();
}

}  // namespace tovos::sim
