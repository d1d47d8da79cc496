/*
 * Works out the image layers of every board cell from the board's state, keeping the results
 * between passes so that unchanged image names are not rewritten. update() walks the grid, drops
 * cells without marks and has updateCell() fill in the rest; at() then lends out the result. The
 * only thing remembered beyond the board's state is whether a cell's chocolate grew in play, which
 * chocolateGrew() records and a new build clears.
 */
#include "present/CellLayers.h"

#include <string_view>

namespace tovos {

namespace {

// The cover a cell shows: the first of these it carries.
struct Cover {
    GridFlags flag;
    std::string_view image;
};
// The order is the priority: a cell flagged both Stone and Cage shows Stone.
constexpr Cover kCovers[] = {
    {GridFlag::Stone, "Stone"}, {GridFlag::Iron, "Iron"},           {GridFlag::Iron1, "Iron1"},
    {GridFlag::Iron2, "Iron2"}, {GridFlag::Iron3, "Iron3"},         {GridFlag::Iron4, "Iron4"},
    {GridFlag::Iron5, "Iron5"}, {GridFlag::Iron6, "Iron6"},         {GridFlag::Iron7, "Iron7"},
    {GridFlag::Iron8, "Iron8"}, {GridFlag::Chocolate, "Chocolate"}, {GridFlag::Cage, "Cage"},
};

// Depths of the layers; a lit cell's ground and cover rise above the tovos around it.
constexpr int kGroundDepth = 0;
constexpr int kLitGroundDepth = 4;
constexpr int kTipDepth = 1;
constexpr int kCoverDepth = 2;
constexpr int kGrownCoverDepth = 3;
constexpr int kLitCoverDepth = 6;

// The jelly tip runs over the cells one after another, each fading in and out.
constexpr float kTipFadeMs = 300.0f;
// Must stay negative, as updateCell() shows the tip for any clock of 0 or more.
constexpr float kNoTip = -1.0f;

void setImage(std::string& image, std::string_view name, std::string_view suffix = {}) {
    // Compares in place and assigns only on a difference, which spares building a string per cell
    // and pass. With the length fixed, matching both ends means matching the whole name.
    if (image.size() != name.size() + suffix.size() || !image.starts_with(name) ||
        !image.ends_with(suffix)) {
        image.assign(name).append(suffix);
    }
}

}  // namespace

void CellLayers::clear() {
    for (auto& column : m_cells) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
    // With no build remembered, the next update() counts as a new build.
    m_build.reset();
}

void CellLayers::chocolateGrew(Position cell) {
    if (!GameLogic::CheckPosAvailable(cell)) {
        return;
    }
    // The slot may not exist before the first update; if the cell turns out to have no marks,
    // update() drops it again, growth included.
    auto& slot = m_cells[cell.x][cell.y];
    if (!slot) {
        slot.emplace();
    }
    slot->grown = true;
}

const CellLook* CellLayers::at(Position cell) const {
    if (!GameLogic::CheckPosAvailable(cell) || !m_cells[cell.x][cell.y]) {
        return nullptr;
    }
    // The pointer goes into the cell's slot, so it must not be kept past a clear() or an update()
    // that drops the cell.
    return &m_cells[cell.x][cell.y]->look;
}

void CellLayers::update(const GameLogic& board) {
    const BoardState& state = board.State();
    // An empty m_build differs from any count, so the first update after clear() also comes
    // through here. Growth reported before that update is lost, so chocolateGrew() has to follow
    // the first update of its build.
    if (m_build != state.m_buildCount) {
        // A rebuild (a restart) builds its covers afresh.
        for (auto& column : m_cells) {
            for (auto& cell : column) {
                if (cell) {
                    cell->grown = false;
                }
            }
        }
        m_build = state.m_buildCount;
    }
    // Milliseconds into the jelly tip of this build, if one runs.
    const bool tipRuns =
        state.m_iceTipStartTime > 0.0f && state.m_iceTipBuild == state.m_buildCount;
    const float tipClock =
        tipRuns ? (GameLogic::Now() - state.m_iceTipStartTime) * 1000.0f : kNoTip;
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            if (!state.m_cellMarks[x][y]) {
                m_cells[x][y].reset();
                continue;
            }
            if (!m_cells[x][y]) {
                m_cells[x][y].emplace();
            }
            updateCell(board, x, y, tipClock);
        }
    }
}

void CellLayers::updateCell(const GameLogic& board, int32_t x, int32_t y, float tipClock) {
    const BoardState& state = board.State();
    const StageData& stage = state.PlayingStageData;
    // Relies on update() calling only for cells that have marks; the dereference is not checked
    // here.
    const bool lit = state.m_cellMarks[x][y]->highlighted;
    CellLayersCell& cell = *m_cells[x][y];
    CellLook& look = cell.look;

    const bool jelly = stage.CheckFlag(x, y, GridFlag::Jelly);
    const bool jellyDouble = !jelly && stage.CheckFlag(x, y, GridFlag::JellyDouble);
    const std::string_view lightSuffix = lit ? "_f" : "";
    if (jelly) {
        setImage(look.ground.image, "Jelly", lightSuffix);
    } else if (jellyDouble) {
        setImage(look.ground.image, "JellyDouble", lightSuffix);
    } else {
        static constexpr std::string_view kTiles[] = {"Grid0", "Grid1", "Grid2"};
        // Tiles repeat every three cells up a column, with odd columns shifted by one: (0, 0) gets
        // Grid0, (1, 0) Grid1 and (1, 2) Grid0.
        setImage(look.ground.image, kTiles[(y + x % 2) % 3], lightSuffix);
    }
    look.ground.shown = true;
    look.ground.depth = lit ? kLitGroundDepth : kGroundDepth;
    look.ground.alpha = 1.0f;

    const Cover* cover = nullptr;
    for (const Cover& candidate : kCovers) {
        if (stage.CheckFlag(x, y, candidate.flag)) {
            cover = &candidate;
            break;
        }
    }
    if (cover != nullptr) {
        setImage(look.cover.image, cover->image);
    } else {
        cell.grown = false;  // the grown chocolate is gone; the image stays for a later cover
    }
    look.cover.shown = cover != nullptr;
    // Being lit outranks having grown, so a lit cover always uses the highest depth.
    look.cover.depth = lit ? kLitCoverDepth : cell.grown ? kGrownCoverDepth : kCoverDepth;
    look.cover.alpha = 1.0f;

    if (!jelly && !jellyDouble) {
        look.tip = {};
        return;
    }
    setImage(look.tip.image, jelly ? "JellySpark" : "JellyDoubleSpark");
    look.tip.depth = kTipDepth;
    look.tip.shown = tipClock >= 0.0f;
    look.tip.alpha = 0.0f;
    if (look.tip.shown) {
        // Cell by cell in board order, `interval` ms apart: kTipFadeMs in, kTipFadeMs out.
        const float interval = static_cast<float>(state.m_curIceTipInterval);
        // With an interval of 100 and a width of 9, cell (2, 1) is number 11 and starts at 1100
        // ms. At 1250 ms its alpha is 0.5 rising, at 1400 ms it is 1, at 1550 ms 0.5 falling, and
        // from 1700 ms 0.
        const float t = tipClock - interval * static_cast<float>(x + y * state.BlockAreaWidth);
        if (t > 0.0f) {
            look.tip.alpha = t < kTipFadeMs       ? t / kTipFadeMs
                             : t < 2 * kTipFadeMs ? 1.0f - (t - kTipFadeMs) / kTipFadeMs
                                                  : 0.0f;
        }
    }
}

}  // namespace tovos
