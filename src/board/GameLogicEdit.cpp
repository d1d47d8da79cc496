// The stage editor's tools on the live board: recolouring, specials, cell paint, removal and
// portals. Edits of the stage's design (cell values, portals) go to the working copy and to the
// loaded record alike, so a restart shows them and a save writes them, while what play changed
// (jelly cleared, stone broken) stays in the working copy alone.

#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "stage/GridFlag.h"

namespace tovos {

namespace {

constexpr GridFlags kPortalBits = GridFlag::Portal | GridFlag::PortalStart | GridFlag::PortalEnd;
// Cells that hold no tovo: painting one of these takes the tovo away. Iron too: the board
// treats iron cells as empty, and a tovo left there would be drawn under the iron and counted.
constexpr GridFlags kNoTovoBits = GridFlag::Stone | GridFlag::Chocolate | GridFlag::AnyIron;

}  // namespace

std::optional<GameLogic::PortalTap> GameLogic::ApplyEditTool(Position cell, const EditTool& tool,
                                                             Portal& portal) {
    if (!CheckPosAvailable(cell)) {
        return std::nullopt;
    }
    switch (tool.state) {
        case TEditState::None:
            break;
        case TEditState::ChangeColor:
            EditChangeColor(cell, tool.color);
            break;
        case TEditState::ChangeSpecial:
            EditChangeSpecial(cell, tool.special);
            break;
        case TEditState::EditStageGrid:
            EditPaintCell(cell, tool.grid);
            break;
        case TEditState::Eat:
            EditEat(cell);
            break;
        case TEditState::EditPortal:
            return EditPlacePortal(cell, portal);
    }
    return std::nullopt;
}

void GameLogic::EditChangeColor(Position cell, TBlockColor color) {
    if (GetBlock(cell) == nullptr) {
        return;
    }
    ChangeColor(cell, color);
    RecountFruit();
}

void GameLogic::EditChangeSpecial(Position cell, TSpecialBlock special) {
    TovoBlock* block = GetBlock(cell);
    if (block == nullptr) {
        return;
    }
    block->special = special;
    block->RefreshBlockSprite(PlayingStageData.GridData[cell.x][cell.y], m_loadedStage);
    RefreshLineColor(cell);
    // Kept with the stage's pre-placed specials, which a save writes.
    if (special == ESpecial_Normal) {
        PlayingStageData.SpecialBlock->erase(cell.ToInt());
    } else {
        (*PlayingStageData.SpecialBlock)[cell.ToInt()] = special;
    }
}

void GameLogic::EditPaintCell(Position cell, GridFlags value) {
    // Portal ends are placed and cleared with the portal tools; paint leaves them be. A cell
    // painted off the board is gone with its portal bits.
    const auto painted = [&](GridFlags old) {
        return value == 0 ? 0 : (value & ~kPortalBits) | (old & kPortalBits);
    };
    GridFlags& playing = PlayingStageData.GridData[cell.x][cell.y];
    GridFlags& loaded = m_loadedStage.GridData[cell.x][cell.y];
    playing = painted(playing);
    loaded = painted(loaded);
    PlayingStageData.recountObstacles();
    m_loadedStage.recountObstacles();

    if (TovoBlock* block = GetBlock(cell)) {
        if (value == 0 || (value & kNoTovoBits) != 0) {
            FreeCell(cell.x, cell.y);
            PlayingStageData.SpecialBlock->erase(cell.ToInt());
            RecountFruit();
        } else if ((value & GridFlag::Cage) != 0) {
            block->RefreshBlockSprite(playing, m_loadedStage);
            RefreshLineColor(cell);
        }
    }
    RefreshEditedCell(cell);
}

void GameLogic::RefreshEditedCell(Position cell) {
    if (PlayingStageData.GridData[cell.x][cell.y] == 0) {
        m_cellMarks[cell.x][cell.y].reset();
    } else {
        ProcessGridSprites(cell.x, cell.y);
        CellMarks& marks = *m_cellMarks[cell.x][cell.y];
        marks.fruitExitMarker = PlayingStageData.Target == GameTarget::BringFruitDown &&
                                PlayingStageData.CheckFlag(cell.x, cell.y, GridFlag::FruitExit);
        for (const auto& [key, portal] : *PlayingStageData.PortalToMap) {
            if (portal.flag == Portal::kVisible && (portal.from == cell || portal.to == cell)) {
                marks.portalMarker = true;
            }
        }
    }
}

void GameLogic::EditEat(Position cell) {
    if (GetBlock(cell) == nullptr) {
        return;
    }
    ClearHelpPoint();
    EatBlock(cell, TovosConfig::EatEffect, 0.0f);
    if (m_counts.EatingBlockCount == 0) {
        DropDown();
    }
}

GameLogic::PortalTap GameLogic::EditPlacePortal(Position cell, Portal& portal) {
    PortalMap& byExit = *PlayingStageData.PortalToMap;
    PortalMap& byEntry = *PlayingStageData.PortalFromMap;
    if (!portal.from.IsAvailable()) {
        // A cell is the entry of one portal at most; the map decides, not the cell's bits.
        if (PlayingStageData.CheckFlag(cell.x, cell.y, GridFlag::PortalStart) ||
            byEntry.contains(cell.ToInt())) {
            return PortalTap::FromTaken;
        }
        portal.from = cell;
        return PortalTap::FromChosen;
    }
    if (cell == portal.from) {
        return PortalTap::SameCell;
    }
    if (PlayingStageData.CheckFlag(cell.x, cell.y, GridFlag::PortalEnd) ||
        byExit.contains(cell.ToInt())) {
        return PortalTap::ToTaken;
    }
    portal.to = cell;
    byExit[portal.to.ToInt()] = portal;
    byEntry[portal.from.ToInt()] = portal;
    for (StageData* stage : {&PlayingStageData, &m_loadedStage}) {
        stage->AddFlag(portal.from.x, portal.from.y, GridFlag::Portal | GridFlag::PortalStart);
        stage->AddFlag(portal.to.x, portal.to.y, GridFlag::Portal | GridFlag::PortalEnd);
    }
    if (portal.flag == Portal::kVisible) {
        for (Position end : {portal.from, portal.to}) {
            if (CellMarks* marks = MarksOf(end.x, end.y)) {
                marks->portalMarker = true;
            }
        }
    }
    portal = Portal{.flag = portal.flag};
    return PortalTap::Added;
}

void GameLogic::ClearAllPortals() {
    PlayingStageData.PortalToMap->clear();
    PlayingStageData.PortalFromMap->clear();
    for (int32_t x = 0; x < BlockCountX; ++x) {
        for (int32_t y = 0; y < BlockCountY; ++y) {
            PlayingStageData.ClearFlag(x, y, kPortalBits);
            m_loadedStage.ClearFlag(x, y, kPortalBits);
            if (CellMarks* marks = MarksOf(x, y)) {
                marks->portalMarker = false;
            }
        }
    }
}

void GameLogic::RevertStage(StageData fresh) {
    PlayingStageData = std::move(fresh);
    if (PlayingStageData.Target == GameTarget::BringFruitDown) {
        PlayingStageData.Nut1Count = 0;
        PlayingStageData.Nut2Count = 0;
    }
    if (PlayingStageData.Target == GameTarget::Collect) {
        PlayingStageData.CollectCount.fill(0);
    }
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            RefreshEditedCell(Position(x, y));
        }
    }
}

}  // namespace tovos
