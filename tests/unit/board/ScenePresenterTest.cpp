/*
 * Checks how tovo records reach the scene. The presenter finds a template object, makes hidden
 * copies of it beside the template, and ApplyTovo later writes a record's view to the copy whose
 * number the record holds. The scene is built before the presenter in each test, since the
 * presenter works on what it finds there.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/GameLogic.h"
#include "board/ScenePresenter.h"
#include "board/TovoBlock.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettings.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"

namespace tovos {
namespace {

TEST(ScenePresenterTest, EveryRecordGetsItsOwnHiddenCopyOfTheTemplate) {
    platform::Scene scene;
    const platform::ObjectHandle pool = scene.create("TovosPool");
    const platform::ObjectHandle tovo = scene.create("TovoInstance", pool);
    scene.get(tovo)->addComponent<platform::Sprite>().setSpriteName("Item1");
    // A scale other than 1 shows that the copies get their own scale and do not inherit this one.
    scene.get(tovo)->setLocalScale({2.0f, 2.0f, 1.0f});

    ScenePresenter presenter(scene);
    ASSERT_TRUE(presenter.HasTemplate());
    std::set<uint32_t> objects;
    for (int i = 0; i < 3; ++i) {
        const int object = presenter.createTovoObject(i);
        const platform::SceneObject* copy = scene.get(presenter.TovoObject(object));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), pool);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_FLOAT_EQ(copy->localScale().x, 1.0f);
        objects.insert(presenter.TovoObject(object).index);
    }
    EXPECT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects.count(tovo.index), 0u) << "the template itself is never used";

    TovoBlock block;
    // Ties the record to the second copy made above; ApplyTovo finds its object by this number
    // alone.
    block.view.object = 1;
    block.view.visible = true;
    block.view.sprite = "Bomb4";
    block.view.posX = 48.0f;
    block.view.posY = -165.0f;
    block.view.spriteAlpha = 0.5f;
    presenter.ApplyTovo(block);
    const platform::SceneObject* shown = scene.get(presenter.TovoObject(1));
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FLOAT_EQ(shown->localPosition().y, -165.0f);
    EXPECT_EQ(shown->getComponent<platform::Sprite>()->spriteName(), "Bomb4");
    EXPECT_FLOAT_EQ(shown->getComponent<platform::Sprite>()->alpha(), 0.5f);
    // The copy took the new sprite name without changing the template's, so the two do not share a
    // Sprite.
    EXPECT_EQ(scene.get(tovo)->getComponent<platform::Sprite>()->spriteName(), "Item1");
}

TEST(ScenePresenterTest, BoardEngineMakesAPoolOfAHundredCopies) {
    platform::Scene scene;
    const platform::ObjectHandle pool = scene.create("TovosPool");
    scene.create("TovoInstance", pool);
    ScenePresenter presenter(scene);
    platform::MemorySettings settings;
    // The settings, clock and vars are declared before the board, so they are destroyed after it.
    ManualWallClock clock;
    GlobalVars vars(settings, clock);
    float gameSpeed = 1.0f;
    auto board = GameLogic::Create(GameLogicServices{vars, presenter, gameSpeed});
    ASSERT_TRUE(board.ok());
    // The 2 stands for the pool object and the template; below, the pool has the template as one
    // child besides the copies.
    EXPECT_EQ(scene.objectCount(), 2u + GameLogic::kPoolSize);
    EXPECT_EQ(scene.get(pool)->children().size(), 1u + GameLogic::kPoolSize);
}

TEST(ScenePresenterTest, WithoutTheTemplateNoObjectsAreMade) {
    platform::Scene scene;
    ScenePresenter presenter(scene);
    EXPECT_FALSE(presenter.HasTemplate());
    // -1 means that no object was made, and the call must not fail for lack of a template.
    EXPECT_EQ(presenter.createTovoObject(0), -1);
    TovoBlock block;
    presenter.ApplyTovo(block);  // a record without an object is left alone
    EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
}  // namespace tovos
