// The board's cells, outline corners, entry clipping and portal shadows on the scene.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PresentFixture.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Sprite.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

using platform::ObjectHandle;
using platform::Sprite;

// Flattens each corner to text such as "Angle2 0,0 d2", so that a whole outline, its order
// included, is compared at once and a mismatch prints readably.
std::vector<std::string> cornerList(const ScenePresenter& presenter) {
    std::vector<std::string> out;
    for (const GridAngle& a : presenter.cornerList()) {
        out.push_back(std::string(a.templateName) + " " + std::to_string(a.cell.x) + "," +
                      std::to_string(a.cell.y) + " d" + std::to_string(a.direction));
    }
    return out;
}

class BoardDrawing : public PresentFixture {};

TEST_F(BoardDrawing, LoneCellGetsSixPlainCornersTurnedByDirection) {
    layout("o");
    build();
    EXPECT_EQ(cornerList(presenter()),
              (std::vector<std::string>{"Angle 0,0 d0", "Angle 0,0 d1", "Angle 0,0 d2",
                                        "Angle 0,0 d3", "Angle 0,0 d4", "Angle 0,0 d5"}));
    ASSERT_EQ(presenter().corners().size(), 6u);
    // Layer 0 is the cell's ground. The corners are its children, so the positions checked below
    // are relative to the centre of the cell.
    const ObjectHandle ground = presenter().cellLayer({0, 0}, 0);
    for (size_t d = 0; d < 6; ++d) {
        const platform::SceneObject* corner = scene.get(presenter().corners()[d]);
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->parent(), ground);
        EXPECT_TRUE(corner->activeInHierarchy());
        // Drawn as the pre-turned cut of the corner at its vertex of the cell's hexagon.
        EXPECT_EQ(corner->getComponent<Sprite>()->spriteName(), "Angle_" + std::to_string(d));
        // The chosen sprite is already turned, so a rotation on the object would turn the corner a
        // second time.
        EXPECT_EQ(corner->localRotation(), 0.0f);
        // The vertices go clockwise in steps of 60 degrees, starting at 60 degrees: with r =
        // 43.33, d = 0 lies at (21.67, 37.53) and d = 1 at (43.33, 0).
        const float turn = static_cast<float>(d) * 3.14159265f / 3.0f;
        const float r = 65.0f / 1.5f;  // the cell's circumradius
        EXPECT_NEAR(corner->localPosition().x,
                    r * std::cos(std::numbers::pi_v<float> / 3.0f - turn), 1e-3f);
        EXPECT_NEAR(corner->localPosition().y,
                    r * std::sin(std::numbers::pi_v<float> / 3.0f - turn), 1e-3f);
    }
}

TEST_F(BoardDrawing, NeighboursShareTheirCornersMadeByTheFirst) {
    // (0, 0) above (0, 1): the first makes the corners beside the second (Angle2, Angle3); the
    // second skips the two it shares with the first.
    layout("o / o");
    build();
    EXPECT_EQ(cornerList(presenter()),
              (std::vector<std::string>{
                  "Angle 0,0 d0", "Angle 0,0 d1", "Angle2 0,0 d2", "Angle3 0,0 d3", "Angle 0,0 d4",
                  "Angle 0,0 d5", "Angle 0,1 d1", "Angle 0,1 d2", "Angle 0,1 d3", "Angle 0,1 d4"}));
    // Six from the first cell and four from the second, which leaves out d0 and d5, its two
    // vertices on the shared edge.
    EXPECT_EQ(presenter().corners().size(), 10u);
}

TEST_F(BoardDrawing, EditedShapeRedrawsItsOutlineKeepingTheCornersBefore) {
    layout("o");
    build();
    // Kept to show that the very same object survives both edits, not just an equal one made anew.
    const ObjectHandle first = presenter().corners()[0];

    // Painting adds a cell below the first. The outline is redrawn when a frame runs, so the list
    // is read after one.
    board().EditPaintCell({0, 1}, GridFlag::GenerateTovo);
    runFrames(1);
    EXPECT_EQ(cornerList(presenter()),
              (std::vector<std::string>{
                  "Angle 0,0 d0", "Angle 0,0 d1", "Angle2 0,0 d2", "Angle3 0,0 d3", "Angle 0,0 d4",
                  "Angle 0,0 d5", "Angle 0,1 d1", "Angle 0,1 d2", "Angle 0,1 d3", "Angle 0,1 d4"}));
    EXPECT_EQ(presenter().corners().size(), 10u);
    EXPECT_EQ(presenter().corners()[0], first);
    // Index 6 is the first corner after the six of (0, 0), so it has to hang under the new cell.
    EXPECT_EQ(scene.get(presenter().corners()[6])->parent(), presenter().cellLayer({0, 1}, 0));

    // A flag of 0 takes the cell away again, and the list falls from ten corners back to the six
    // of a lone cell.
    board().EditPaintCell({0, 1}, 0);
    runFrames(1);
    EXPECT_EQ(presenter().cornerList().size(), 6u);
    EXPECT_EQ(presenter().corners()[0], first);
}

// Layer 0 holds the ground, or the jelly in its place, layer 1 a cover such as stone or cage, and
// layer 4 the spark used by the jelly tip.
TEST_F(BoardDrawing, CellLayersShowGroundCoverAndHiddenJellyTip) {
    layout("o j s / c o o");
    build();
    const auto spriteAt = [&](Position cell, int layer) {
        return componentOf<Sprite>(presenter().cellLayer(cell, layer));
    };
    ASSERT_NE(spriteAt({0, 0}, 0), nullptr);
    // By the rule noted below, (0, 0) gives 0, (1, 1) gives (1 + 1) mod 3 = 2 and (2, 1) gives (1
    // + 0) mod 3 = 1.
    EXPECT_EQ(spriteAt({0, 0}, 0)->spriteName(), "Grid0");
    EXPECT_EQ(spriteAt({1, 1}, 0)->spriteName(), "Grid2");  // (y + x mod 2) mod 3
    EXPECT_EQ(spriteAt({2, 1}, 0)->spriteName(), "Grid1");

    ASSERT_NE(spriteAt({1, 0}, 4), nullptr);
    EXPECT_EQ(spriteAt({1, 0}, 0)->spriteName(), "Jelly");
    EXPECT_EQ(spriteAt({1, 0}, 4)->spriteName(), "JellySpark");
    EXPECT_EQ(scene.get(presenter().cellLayer({1, 0}, 4))->name(), "JellyTip");
    // The spark is made with the board but stays inactive until a tip runs.
    EXPECT_FALSE(scene.get(presenter().cellLayer({1, 0}, 4))->activeSelf());

    for (const auto& [cell, cover] :
         {std::pair{Position(2, 0), "Stone"}, {Position(0, 1), "Cage"}}) {
        Sprite* sprite = spriteAt(cell, 1);
        ASSERT_NE(sprite, nullptr) << cover;
        EXPECT_EQ(sprite->spriteName(), cover);
        EXPECT_EQ(sprite->size().x, 84.0f);
        EXPECT_EQ(sprite->size().y, 84.0f);
        EXPECT_TRUE(scene.get(presenter().cellLayer(cell, 1))->activeSelf());
    }
    // A cell built without a cover has no object in layer 1. That differs from a cell that lost
    // its cover in a rebuild, where the object stays and is inactive.
    EXPECT_FALSE(presenter().cellLayer({0, 0}, 1));

    // The board counts y downwards and the scene upwards, hence the minus sign. The board's y
    // needs the column as well as the row.
    const platform::Vec3 at = scene.get(presenter().cellLayer({1, 1}, 0))->localPosition();
    EXPECT_FLOAT_EQ(at.x, board().GetXPosF(1));
    EXPECT_FLOAT_EQ(at.y, -board().GetYPosF(1, 1));
}

TEST_F(BoardDrawing, RebuildWithoutTeardownHidesGoneCoversAndRenewsMarkers) {
    // A restart rebuilds the same stage over the live board: the cover a cell lost is hidden,
    // a portal the stage lost takes its markers with it, and no corner is made twice.
    layout("o s o / o o o / o o o");
    addPortal({0, 2}, {2, 0});
    build();
    ASSERT_TRUE(presenter().cellLayer({1, 0}, 1));
    ASSERT_TRUE(presenter().portalMarker({0, 2}));
    ASSERT_TRUE(presenter().portalMarker({2, 0}));
    EXPECT_EQ(componentOf<Sprite>(presenter().portalMarker({0, 2}))->spriteName(), "PortalStart");
    EXPECT_EQ(componentOf<Sprite>(presenter().portalMarker({2, 0}))->spriteName(), "PortalEnd");
    const ObjectHandle firstMarker = presenter().portalMarker({0, 2});
    // ClearLogic followed by InitLogic, with no ClearGame between, leaves the scene objects
    // standing, so the rebuild has to match them against the stage.
    board().ClearLogic(true);
    ASSERT_TRUE(board().InitLogic(-1).ok());
    runFrames(1);
    EXPECT_FALSE(scene.isAlive(firstMarker)) << "the old marker goes before the new one is made";
    EXPECT_TRUE(presenter().portalMarker({0, 2}));
    // Both counts are taken after the first rebuild, so the comparison at the end shows just what
    // the edited stage changes.
    const size_t corners = presenter().corners().size();
    const size_t objects = scene.objectCount();

    // The stage data is edited before the logic is built from it again. The portal is recorded
    // twice, in the two maps and in flags on both of its cells, so both records are cleared.
    stage.ClearFlag(1, 0, GridFlag::Stone | GridFlag::NotGenerateTovo);
    stage.AddFlag(1, 0, GridFlag::GenerateTovo);
    stage.PortalToMap->clear();
    stage.PortalFromMap->clear();
    stage.ClearFlag(0, 2, GridFlag::Portal | GridFlag::PortalStart);
    stage.ClearFlag(2, 0, GridFlag::Portal | GridFlag::PortalEnd);
    board().ClearLogic(true);
    ASSERT_TRUE(board().InitLogic(-1).ok());
    runFrames(1);

    // The cover object is still there, merely inactive, which is why the object count drops by the
    // two markers alone.
    ASSERT_TRUE(presenter().cellLayer({1, 0}, 1));
    EXPECT_FALSE(scene.get(presenter().cellLayer({1, 0}, 1))->activeSelf());
    EXPECT_FALSE(presenter().portalMarker({0, 2}));
    EXPECT_FALSE(presenter().portalMarker({2, 0}));
    EXPECT_EQ(presenter().corners().size(), corners);
    EXPECT_EQ(presenter().cornerList().size(), corners);
    EXPECT_EQ(scene.objectCount(), objects - 2);  // only the two markers went
}

TEST_F(BoardDrawing, TeardownLeavesNoStageObjectsBehind) {
    layout("o j s / c o f / o o o");
    addPortal({0, 2}, {2, 0});
    // The fruit target adds an exit marker to the jelly, covers and portal, so the teardown has
    // several kinds of object to clear.
    stage.Target = GameTarget::BringFruitDown;
    stage.Nut1Count = 1;
    const size_t before = scene.objectCount();
    build();
    ASSERT_TRUE(presenter().fruitExitMarker({2, 1}));
    EXPECT_EQ(componentOf<Sprite>(presenter().fruitExitMarker({2, 1}))->spriteName(), "FruitExit");
    board().ClearGame();
    runFrames(1);
    EXPECT_FALSE(presenter().cellLayer({0, 0}, 0));
    EXPECT_FALSE(presenter().portalMarker({0, 2}));
    EXPECT_TRUE(presenter().corners().empty());
    // The baseline is taken after one full build and teardown, because the first stage leaves
    // pooled objects behind. A second round that ends on the same count shows that nothing piles
    // up from stage to stage.
    const size_t afterFirst = scene.objectCount();

    build();
    board().ClearGame();
    runFrames(1);
    // The numbers and stage pools made by the first stage are kept and reused.
    EXPECT_EQ(scene.objectCount(), afterFirst);
    EXPECT_GE(afterFirst, before);
}

TEST_F(BoardDrawing, JellyTipLightsTheJellyCellsOneAfterTheOtherThenHides) {
    layout("j j j / o o o");
    build();
    board().ShowIceTip(100);
    BoardTestAccess::state(board()).m_lastShowIceTipTime = 0.0f;  // no idle tip after this one
    const auto tip = [&](int32_t x) {
        return componentOf<Sprite>(presenter().cellLayer({x, 0}, 4));
    };
    ASSERT_NE(tip(0), nullptr);
    ASSERT_NE(tip(1), nullptr);
    runFor(0.3);  // cell 0 is well into its wave, cell 1 just started
    EXPECT_TRUE(scene.get(presenter().cellLayer({0, 0}, 4))->activeSelf());
    EXPECT_GT(tip(0)->alpha(), 0.5f);
    EXPECT_LT(tip(1)->alpha(), tip(0)->alpha());
    // With the 0.3 s already run this makes 2.3 s, while the tip ends after 600 + 1200 = 1800 ms.
    runFor(2.0);  // past 100 ms x 3 x 2 + 1200 ms
    EXPECT_FALSE(scene.get(presenter().cellLayer({0, 0}, 4))->activeSelf());
    EXPECT_FALSE(scene.get(presenter().cellLayer({1, 0}, 4))->activeSelf());
}

TEST_F(BoardDrawing, ARestartDuringTheJellyTipHidesItForTheRestOfThatTip) {
    layout("j j j / o o o");
    build();
    board().ShowIceTip(100);
    BoardTestAccess::state(board()).m_lastShowIceTipTime = 0.0f;
    runFor(0.3);
    ASSERT_TRUE(scene.get(presenter().cellLayer({0, 0}, 4))->activeSelf());
    board().ClearLogic(true);
    ASSERT_TRUE(board().InitLogic(-1).ok());
    runFrames(1);
    // The restart hides the sparks but keeps the start time of the tip. The next ShowIceTip call
    // therefore falls inside a tip that still counts as running, although nothing of it is seen,
    // and has no effect.
    ASSERT_GT(board().State().m_iceTipStartTime, 0.0f) << "the tip's time is not over yet";
    EXPECT_FALSE(scene.get(presenter().cellLayer({0, 0}, 4))->activeSelf());
    board().ShowIceTip(100);
    runFor(0.1);
    EXPECT_FALSE(scene.get(presenter().cellLayer({0, 0}, 4))->activeSelf())
        << "a running tip is not restarted";
    // About 2.4 s have now passed since the first call, more than the 1.8 s of a tip on this
    // layout, so the following call can start a new one.
    runFor(2.0);
    board().ShowIceTip(100);
    runFor(0.3);
    EXPECT_TRUE(scene.get(presenter().cellLayer({0, 0}, 4))->activeSelf()) << "the next tip shows";
}

// ---------------------------------------------------------------- entry clipping

struct ClipCase {
    // Also becomes the name of the test once the spaces are removed, so it must be unique and
    // otherwise hold only letters, digits or underscores.
    const char* what;
    const char* layout;
    Position cell;
    float rowsAbove;  // -y_move in rows
    float fill;       // the board's share of the way in
    float scaleX;
    float drawnFill;  // of the body sprite: only what lies below the cell's upper edge
};

class EntryClipping : public PresentFixture, public ::testing::WithParamInterface<ClipCase> {};

// Lifts one block by the given number of rows, draws once and checks the result in three stages:
// the fill and squeeze in the view, the values the sprite and object took from them, and the
// height at which the drawn part is cut off.
TEST_P(EntryClipping, ShowsOnlyThePartInsideTheBoard) {
    const ClipCase& c = GetParam();
    layout(c.layout);
    build();
    TovoBlock* block = board().GetBlock(c.cell);
    ASSERT_NE(block, nullptr);
    // The offset is cut to whole units: half of a 75-unit row becomes 37, not 37.5. That is why
    // the expected fill is 1 - (37 / 75 - 0.001) = 0.508 rather than 0.5.
    block->y_move = -static_cast<int32_t>(c.rowsAbove * board().Tuning().BLOCKHEIGHT);
    drawBoard();
    const int pool = board().TovoHandle(*block);
    EXPECT_NEAR(presenter().views()[pool].fill, c.fill, 0.01f);
    // In the table the squeeze equals 1 - 0.6 * (1 - fill) for the fills 0.961 and 0.508, giving
    // 0.9766 and 0.7048, and stays at 0.7 for the smaller ones.
    EXPECT_NEAR(presenter().views()[pool].scaleX, c.scaleX, 0.01f);

    Sprite* body =
        componentOf<Sprite>(platform::findChild(scene, presenter().tovoObject(pool), "Body"));
    ASSERT_NE(body, nullptr);
    // The view's fill is a share of the row, this one a share of the shorter sprite. For 0.508,
    // 0.508 * 75 = 38.1 units of the row are inside; less the 5.5 units of margin below the body
    // that leaves 32.6, and 32.6 / 64 = 0.5094. At 0.055 the 4.1 units do not even cover the
    // margin, so nothing is drawn.
    EXPECT_NEAR(body->fillAmount(), c.drawnFill, 0.01f);
    EXPECT_NEAR(scene.get(presenter().tovoObject(pool))->localScale().x, c.scaleX, 0.01f);
    // The drawn part's top never rises above the upper edge of the cell being entered.
    const float height = board().Tuning().BLOCKHEIGHT;
    const float rows = static_cast<float>(-block->y_move) / height;
    // Subtracting 0.001 before the floor makes exactly one row count as a full row above the
    // entered cell, not as zero.
    const float centreAboveEntered = (rows - std::floor(rows - 0.001f)) * height;
    // Measured downwards from the centre of the entered cell: the bottom of the body minus its
    // drawn height. Half a row up this is -37 + 32 - 32.6 = -37.6, close to the upper edge at
    // -37.5.
    const float shownTop = -centreAboveEntered + body->size().y / 2 - c.drawnFill * body->size().y;
    // A body drawn in full or not at all has no cut edge to compare.
    if (c.drawnFill > 0.0f && c.drawnFill < 1.0f) {
        EXPECT_NEAR(shownTop, -height / 2, 0.5f);
    }
}

// fill = 1 - (m - floor m) with m = rows above - 0.001 (the offset is in whole units); the squeeze
// follows the fill above 0.25.
// The body (64 units in a 75-unit row) is drawn from its bottom up to the cell's upper edge.
INSTANTIATE_TEST_SUITE_P(
    Tovos, EntryClipping,
    ::testing::Values(
        ClipCase{"at rest", "o / o", {0, 0}, 0.0f, 1.0f, 1.0f, 1.0f},
        ClipCase{"just above row 0", "o / o", {0, 0}, 0.05f, 0.961f, 0.9766f, 1.0f},
        ClipCase{"half above row 0", "o / o", {0, 0}, 0.5f, 0.508f, 0.7048f, 0.5094f},
        ClipCase{"mostly above row 0", "o / o", {0, 0}, 0.8f, 0.2016f, 0.7f, 0.15f},
        ClipCase{"nearly a row above", "o / o", {0, 0}, 0.95f, 0.055f, 0.7f, 0.0f},
        ClipCase{"a whole row above the board", "o / o", {0, 0}, 1.5f, 0.0f, 0.7f, 0.0f},
        ClipCase{"over a cell of the board", "o / o", {0, 1}, 0.5f, 1.0f, 1.0f, 1.0f},
        ClipCase{"out of a gap", "o / . / o", {0, 2}, 0.5f, 0.508f, 0.7048f, 0.5094f}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in the name of a parameterised test.
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(BoardDrawing, PortalShadowSinksAtTheStartWhileTheTovoGrowsInAtTheEnd) {
    layout("o . o / o . o");
    addPortal({0, 1}, {2, 0});
    build();
    TovoBlock* block = board().GetBlock(2, 0);
    ASSERT_NE(block, nullptr);
    const int tovo = board().TovoHandle(*block);
    // Reports the portal entry by hand instead of playing a fall; the loop below then moves the
    // block through y_move.
    presenter().tovoEnteredPortal(tovo, block->DropingStartTime);
    // An index into the pool of shadows, or -1 when the tovo has none.
    const int shadow = presenter().portalShadows().shadowOf(tovo);
    ASSERT_GE(shadow, 0);
    // A reference, so the loop reads the values written by the latest drawBoard().
    const TovoView& view = presenter().views()[tovo];

    // Both start outside the range of a fill, so the first pass meets either comparison.
    float lastShadowFill = 2.0f;
    float lastTovoFill = -1.0f;
    for (float rows : {0.9f, 0.6f, 0.3f}) {
        block->y_move = -static_cast<int32_t>(rows * board().Tuning().BLOCKHEIGHT);
        drawBoard();
        const PortalShadow& record = presenter().portalShadows().shadows()[shadow];
        EXPECT_TRUE(record.shown);
        // What has not yet sunk at the start is what is still missing at the end: 0.6 rows above
        // the exit, the tovo is about 0.4 in and the shadow about 0.6 out.
        EXPECT_NEAR(record.fill + view.fill, 1.0f, 1e-5f);
        EXPECT_LT(record.fill, lastShadowFill);
        EXPECT_GT(view.fill, lastTovoFill);
        lastShadowFill = record.fill;
        lastTovoFill = view.fill;
        EXPECT_EQ(record.posX, static_cast<float>(board().GetXPos(0)));
        // Measured from row 2, one below the portal's start at (0, 1). With the tovo 0.9 rows
        // above its exit, the shadow stands almost at row 1, and it sinks towards row 2 as y_move
        // nears zero.
        EXPECT_EQ(record.posY, static_cast<float>(-block->y_move - board().GetYPos(0, 2)));
        // The shadow is narrowest halfway, where both branches give 0.775, and would be at full
        // width with a fill of 1 or 0.
        const float expectedScale =
            record.fill >= 0.5f ? 0.55f + 0.45f * record.fill : 1.0f - 0.45f * record.fill;
        EXPECT_FLOAT_EQ(record.scaleX, expectedScale);

        const platform::SceneObject* object = scene.get(presenter().shadowObject(shadow));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_EQ(object->getComponent<Sprite>()->spriteName(), view.sprite);
        const Sprite* drawn = object->getComponent<Sprite>();
        // The view's share of the row has to be converted into a share of the sprite's height,
        // because the sprite is not as tall as the row.
        EXPECT_NEAR(drawn->fillAmount(),
                    drawnEntryFill(record.fill, board().Tuning().BLOCKHEIGHT, drawn->size().y),
                    1e-5f);
    }

    // At rest the shadow goes back to the pool and off the screen.
    block->y_move = 0;
    drawBoard();
    EXPECT_EQ(presenter().portalShadows().shadowOf(tovo), -1);
    EXPECT_FALSE(presenter().portalShadows().shadows()[shadow].shown);
    EXPECT_FALSE(scene.get(presenter().shadowObject(shadow))->activeSelf());
}

TEST_F(BoardDrawing, ATovoFallingThroughAPortalCastsOneShadowUntilItIsOut) {
    // (0,1) feeds the empty (2,0) through a portal; the exit is in the top row.
    layout("o . e / o . o");
    addPortal({0, 1}, {2, 0});
    build();
    paint("1 . . / 2 . 3");
    const TovoBlock* entering = at(0, 1);
    const int tovo = board().TovoHandle(*entering);
    startPlay();
    // The logic has put the same block in the exit cell before a frame has run; what follows is
    // the drawing catching up with it.
    ASSERT_EQ(at(2, 0), entering) << render();
    runFrames(3);
    const int shadow = presenter().portalShadows().shadowOf(tovo);
    ASSERT_GE(shadow, 0) << "a shadow sinks at the portal entry";
    EXPECT_TRUE(presenter().portalShadows().shadows()[shadow].shown);
    EXPECT_TRUE(scene.get(presenter().shadowObject(shadow))->activeSelf());
    for (int i = 0; i < PortalShadows::kCount; ++i) {
        EXPECT_EQ(presenter().portalShadows().shadows()[i].shown, i == shadow) << "one shadow";
    }

    // Runs the fall to its end, since the shadow is given back once the tovo is at rest.
    ASSERT_TRUE(runUntilStill());
    EXPECT_EQ(presenter().portalShadows().shadowOf(tovo), -1);
    EXPECT_FALSE(scene.get(presenter().shadowObject(shadow))->activeSelf());
    // Every shadow is free again: the next ten entries each get one.
    for (int i = 0; i < PortalShadows::kCount; ++i) {
        presenter().tovoEnteredPortal(i, 0.0f);
        EXPECT_GE(presenter().portalShadows().shadowOf(i), 0) << i;
    }
    presenter().tovoEnteredPortal(PortalShadows::kCount, 0.0f);
    EXPECT_EQ(presenter().portalShadows().shadowOf(PortalShadows::kCount), -1) << "all taken";
}

// ---------------------------------------------------------------- tovos

TEST_F(BoardDrawing, TovoObjectsFollowTheirRecordsAndHideWhenFreed) {
    layout("o o / o o");
    build();
    TovoBlock* block = board().GetBlock(1, 1);
    ASSERT_NE(block, nullptr);
    const ObjectHandle root = presenter().tovoObject(board().TovoHandle(*block));
    // One handle leads to both the view and the scene object of a block, which is how the test
    // pairs them up.
    TovoView& view = presenter().views()[board().TovoHandle(*block)];
    ASSERT_TRUE(scene.get(root)->activeSelf());
    EXPECT_FLOAT_EQ(scene.get(root)->localPosition().x, static_cast<float>(board().GetXPos(1)));
    EXPECT_FLOAT_EQ(scene.get(root)->localPosition().y, static_cast<float>(-board().GetYPos(1, 1)));
    const Sprite* body = componentOf<Sprite>(platform::findChild(scene, root, "Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->spriteName(), view.sprite);
    // The glow sprite is named after the body sprite with "Additive" added, so the two have to
    // change together.
    const Sprite* glow = componentOf<Sprite>(platform::findChild(scene, root, "Glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->spriteName(), std::string(view.sprite) + "Additive");

    board().FreeCell(1, 1);
    drawBoard();
    // A freed tovo's object is hidden and not destroyed: the old handle still finds it.
    EXPECT_FALSE(scene.get(root)->activeSelf());
}

TEST_F(BoardDrawing, LandingPlaysItsClipAgainAndClearingRestoresTheRestPose) {
    layout("o o / o o");
    build();
    TovoBlock* block = board().GetBlock(0, 0);
    ASSERT_NE(block, nullptr);
    const ObjectHandle root = presenter().tovoObject(board().TovoHandle(*block));
    TovoView& view = presenter().views()[board().TovoHandle(*block)];
    auto* player = componentOf<platform::AnimationPlayer>(root);
    ASSERT_NE(player, nullptr);
    const ObjectHandle body = platform::findChild(scene, root, "Body");

    // Writes into the view what a landing would leave there, so the clip is tested without a fall.
    view.animation = "DropDown";
    view.animationEnabled = true;
    view.landedAt = GameLogic::Now();
    drawBoard();
    EXPECT_TRUE(player->isPlaying("DropDown"));
    runFrames(30);  // the clip is over, the pose held
    EXPECT_FALSE(player->isPlaying());

    // The clip name is unchanged, so the new landing time is what makes the clip play again.
    view.landedAt = GameLogic::Now();  // a second landing within the second
    drawBoard();
    EXPECT_TRUE(player->isPlaying("DropDown"));

    view.animation = "Help";
    drawBoard();
    runFrames(20);
    // Guards the last check: the body must really be off its rest size before the clip is cleared,
    // or a scale of 1 afterwards would prove nothing.
    ASSERT_NE(scene.get(body)->localScale().x, 1.0f);  // mid-pulse
    view.animation = {};
    view.animationEnabled = false;
    drawBoard();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(scene.get(body)->localScale().x, 1.0f);
}

TEST_F(BoardDrawing, TheHintGlowPulsesWithItsClipAndGoesOutWithIt) {
    layout("o o / o o");
    build();
    TovoBlock* block = board().GetBlock(1, 0);
    ASSERT_NE(block, nullptr);
    const ObjectHandle root = presenter().tovoObject(board().TovoHandle(*block));
    TovoView& view = presenter().views()[board().TovoHandle(*block)];
    const Sprite* glow = componentOf<Sprite>(platform::findChild(scene, root, "Glow"));
    ASSERT_NE(glow, nullptr);

    view.animation = "Help";
    view.animationEnabled = true;
    view.glowAlpha = 1.0f;
    // Both start outside the range of an alpha, so the first frame replaces them.
    float lowest = 2.0f;
    float highest = -1.0f;
    for (int frame = 0; frame < 60; ++frame) {  // more than one 0.8 s pulse
        runFrames(1);
        lowest = std::min(lowest, glow->alpha());
        highest = std::max(highest, glow->alpha());
    }
    // The view asks for a constant alpha of 1. If the draw pass wrote that over the pulse, the
    // lowest value would stay at 1 and this would fail.
    EXPECT_LT(lowest, 0.5f);
    EXPECT_GT(highest, 0.9f);

    // Ending the hint puts the board's alpha back, whatever the pulse had reached.
    view.animation = {};
    view.animationEnabled = false;
    view.glowAlpha = 0.0f;
    runFrames(3);
    EXPECT_EQ(glow->alpha(), 0.0f);
    // A glow lit without a clip (the tutorial's highlight) stays lit.
    view.glowAlpha = 1.0f;
    runFrames(3);
    EXPECT_EQ(glow->alpha(), 1.0f);
}

// A pass leaves the objects of records that did not change as they are: whatever changes after a
// still stretch is drawn on the next pass.
TEST_F(BoardDrawing, ATovoChangedAfterAStillStretchIsDrawnOnTheNextPass) {
    layout("o o / o o");
    build();
    ASSERT_TRUE(runUntilStill());
    // Thirty more frames after the board has settled, so the records have gone unchanged for many
    // passes when the edits below come.
    runFrames(30);
    TovoBlock* block = board().GetBlock(1, 1);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->color >= EColor_Purple && block->color <= EColor_Cyan);
    const int handle = board().TovoHandle(*block);
    platform::SceneObject* root = scene.get(presenter().tovoObject(handle));
    const ObjectHandle body = platform::findChild(scene, presenter().tovoObject(handle), "Body");
    platform::SceneObject* aid = scene.get(platform::findChild(scene, body, "Aid"));
    ASSERT_NE(aid, nullptr);
    ASSERT_FALSE(aid->activeSelf());

    // An offset on top of the cell's own x, so the object should stand 12 units to the side of its
    // cell.
    block->x_move = 12;
    drawBoard();
    EXPECT_FLOAT_EQ(root->localPosition().x, static_cast<float>(board().GetXPos(1) + 12));

    vars.Comfort.colourAid = true;  // no view changes: the switch alone
    drawBoard();
    EXPECT_TRUE(aid->activeSelf());

    // Fading in, the view stays the same from pass to pass; the aid follows the body up.
    presenter().changeTovo({handle, TovoLook::FadeIn});
    drawBoard();
    const Sprite* bodySprite = componentOf<Sprite>(body);
    const Sprite* aidSprite = componentOf<Sprite>(platform::findChild(scene, body, "Aid"));
    for (int frame = 0; frame < 5; ++frame) {
        // The scene step advances the fade of the body, and the draw pass after it has to carry
        // the new alpha to the aid although the view is the same as before.
        scene.step(0.02f);
        drawBoard();
        EXPECT_EQ(aidSprite->alpha(), bodySprite->alpha()) << "frame " << frame;
    }
    // After 5 * 0.02 = 0.1 s the fade must be under way and not over. Without this, the equality
    // above could hold for two alphas that never moved.
    EXPECT_GT(aidSprite->alpha(), 0.0f);
    EXPECT_LT(aidSprite->alpha(), 1.0f);
}

TEST_F(BoardDrawing, SpreadingChocolateGrowsInWhileBuiltChocolateIsJustThere) {
    layout("x o o / o o o");
    build();
    const ObjectHandle built = presenter().cellLayer({0, 0}, 1);
    ASSERT_TRUE(built);
    // Chocolate that belongs to the layout has its full size as soon as the board is built.
    EXPECT_EQ(scene.get(built)->localScale().x, 1.0f);

    const int32_t before = board().State().PlayingStageData.ChocolateCount;
    board().ChocolateGrow();
    ASSERT_EQ(board().State().PlayingStageData.ChocolateCount, before + 1);
    runFrames(1);
    // Starts as a cell off the board, so the check after the loop fails if no new chocolate is
    // found.
    Position grown(-1, -1);
    // The test does not assume which of these cells the chocolate spreads to, so it looks for the
    // flag.
    for (const Position p : {Position(1, 0), Position(0, 1), Position(1, 1)}) {
        if (board().State().PlayingStageData.CheckFlag(p.x, p.y, GridFlag::Chocolate)) {
            grown = p;
        }
    }
    ASSERT_TRUE(grown.IsAvailable());
    const platform::SceneObject* cover = scene.get(presenter().cellLayer(grown, 1));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(componentOf<Sprite>(presenter().cellLayer(grown, 1))->spriteName(), "Chocolate");
    // Over the built covers, which lie at 2.
    EXPECT_EQ(componentOf<Sprite>(presenter().cellLayer(grown, 1))->depth(), 3);
    EXPECT_EQ(componentOf<Sprite>(built)->depth(), 2);
    const float early = cover->localScale().x;
    // One frame in, the cover is still small. It must be larger three frames later and at full
    // size after another half second.
    EXPECT_LT(early, 0.7f);
    runFrames(3);
    EXPECT_GT(cover->localScale().x, early);
    runFor(0.5);
    EXPECT_FLOAT_EQ(cover->localScale().x, 1.0f);
    // The chocolate built with the stage must not have been drawn into the growth of the new one.
    EXPECT_FLOAT_EQ(scene.get(built)->localScale().x, 1.0f);
}

}  // namespace
}  // namespace tovos::testing
