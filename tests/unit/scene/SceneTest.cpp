/*
 * Covers the scene's object tree: searches by name, path and component type, handles and deferred
 * destruction, component hooks, copying, reparenting and world positions. Objects are reached
 * through handles that the scene resolves with get(). Destroying an object or removing a component
 * takes effect at once for behaviour, but the memory goes only in flushDestroyed(), so tests check
 * the state both before and after that call. Hook counts kept in a small component show when the
 * scene calls it.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"

namespace tovos::platform {
namespace {

// Counts the hooks the scene calls, so tests can see exactly when they run.
class Probe : public ClonableComponent<Probe> {
  public:
    std::string_view typeName() const override { return "Probe"; }
    int value = 0;
    int enables = 0;
    int disables = 0;
    int frames = 0;
    int destroys = 0;
    // Points at a counter outside the component, because the component's own fields can no longer
    // be read once the flush has freed it.
    int* destroyedCounter = nullptr;

  protected:
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    void onFrame(float) override { ++frames; }
    void onDestroy() override {
        ++destroys;
        if (destroyedCounter != nullptr) {
            ++*destroyedCounter;
        }
    }
};

class Marker : public ClonableComponent<Marker> {
  public:
    std::string_view typeName() const override { return "Marker"; }
};

// root
// ├── A (inactive)
// │   └── Target        <- inactive first-level child's subtree
// ├── B
// │   ├── Inner (inactive)
// │   │   └── Deep
// │   └── Target        <- first active-path match
// └── Target
struct SearchTree : ::testing::Test {
    Scene scene;
    // The order of these members matters twice: each parent must exist before its children, and
    // the order of creation sets the order of siblings that the searches follow.
    ObjectHandle root = scene.create("root");
    ObjectHandle a = scene.create("A", root);
    ObjectHandle aTarget = scene.create("Target", a);
    ObjectHandle b = scene.create("B", root);
    ObjectHandle inner = scene.create("Inner", b);
    ObjectHandle deep = scene.create("Deep", inner);
    ObjectHandle bTarget = scene.create("Target", b);
    ObjectHandle rootTarget = scene.create("Target", root);

    void SetUp() override {
        scene.get(a)->setActive(false);
        scene.get(inner)->setActive(false);
    }
};

TEST_F(SearchTree, FindChildTakesFirstMatchDepthFirstIncludingInactive) {
    // Three objects share this name. A comes before B, so the one inside A wins although A is
    // inactive, and the direct child of the root comes last.
    EXPECT_EQ(findChild(scene, root, "Target"), aTarget);
    EXPECT_EQ(findChild(scene, root, "Deep"), deep);
    EXPECT_EQ(findChild(scene, b, "Target"), bTarget);
    EXPECT_FALSE(findChild(scene, root, "root")) << "the parent itself is not tested";
    EXPECT_FALSE(findChild(scene, root, "Nobody"));
}

TEST_F(SearchTree, FindChildCheckActiveSkipsOnlyInactiveFirstLevelChildren) {
    // A is inactive and directly below the root, so its whole subtree is skipped and the match
    // inside B comes first.
    EXPECT_EQ(findChildCheckActive(scene, root, "Target"), bTarget);
    EXPECT_FALSE(findChildCheckActive(scene, root, "A"));
    // Inner is inactive too, but it lies one level further down, where the flag is not looked at.
    EXPECT_EQ(findChildCheckActive(scene, root, "Deep"), deep) << "inactive deeper objects count";
}

TEST_F(SearchTree, FindPathFollowsDirectChildrenOnly) {
    EXPECT_EQ(findPath(scene, root, "B/Inner/Deep"), deep);
    // Only direct children are compared at each step, so the deeper objects of the same name do
    // not get in the way.
    EXPECT_EQ(findPath(scene, root, "Target"), rootTarget);
    EXPECT_FALSE(findPath(scene, root, "Deep"));
    EXPECT_FALSE(findPath(scene, root, "B/Deep"));
    EXPECT_FALSE(findPath(scene, root, ""));
}

TEST_F(SearchTree, FindObjectSearchesWholeSceneAndSkipsObjectsBeingDestroyed) {
    EXPECT_EQ(findObject(scene, "root"), root);
    EXPECT_EQ(findObject(scene, "Deep"), deep);
    scene.destroy(a);
    // Without the destroy this would give the Target inside A. Marking A covers its subtree at
    // once, with no flush needed.
    EXPECT_EQ(findObject(scene, "Target"), bTarget);
}

TEST_F(SearchTree, TypedSearchesArePreOrderAndIncludeInactiveObjects) {
    auto& onRoot = scene.get(root)->addComponent<Marker>();
    auto& onATarget = scene.get(aTarget)->addComponent<Marker>();
    auto& onDeep = scene.get(deep)->addComponent<Marker>();
    auto& onRootTarget = scene.get(rootTarget)->addComponent<Marker>();

    std::vector<Marker*> all;
    findComponents(scene, root, all);
    // A parent comes before its children and siblings follow in order, so the root's own Target is
    // last. Here the starting object is included, unlike in findComponentBelow().
    EXPECT_EQ(all, (std::vector<Marker*>{&onRoot, &onATarget, &onDeep, &onRootTarget}));

    EXPECT_EQ(findComponentBelow<Marker>(scene, root), &onATarget) << "parent not tested";
    EXPECT_EQ(findComponentBelow<Marker>(scene, b), &onDeep);
    EXPECT_EQ(findComponent<Marker>(scene, root, "Deep"), &onDeep);
    // B carries no Marker itself, and the one on Deep beneath it does not count.
    EXPECT_EQ(findComponent<Marker>(scene, root, "B"), nullptr);
}

TEST(SceneHandles, GoStaleAfterDestroyEvenWhenTheSlotIsReused) {
    Scene scene;
    const ObjectHandle first = scene.create("first");
    scene.destroy(first);
    EXPECT_NE(scene.get(first), nullptr) << "destruction waits for the end of the frame";
    scene.flushDestroyed();
    EXPECT_EQ(scene.get(first), nullptr);

    const ObjectHandle second = scene.create("second");
    // The freed slot is used again, so both handles have the same index. The rest of the handle
    // must tell them apart, otherwise the old one would now resolve to "second".
    EXPECT_EQ(second.index, first.index);
    EXPECT_EQ(scene.get(first), nullptr);
    EXPECT_EQ(scene.get(second)->name(), "second");
    EXPECT_EQ(scene.get(ObjectHandle{}), nullptr);
    // An index beyond the existing slots must give null, not a read out of bounds.
    EXPECT_EQ(scene.get(ObjectHandle{999, 1}), nullptr);
}

TEST(SceneDestroy, IsDeferredAndFreesTheWholeSubtreeOnce) {
    Scene scene;
    const ObjectHandle parent = scene.create("parent");
    const ObjectHandle child = scene.create("child", parent);
    const ObjectHandle sibling = scene.create("sibling");
    int destroyed = 0;
    auto& probe = scene.get(child)->addComponent<Probe>();
    probe.destroyedCounter = &destroyed;

    scene.destroy(parent);
    // A second destroy of a marked object must change nothing: the disable hook has run once, and
    // the destroy hook will too.
    scene.destroy(child);  // already marked through the parent
    EXPECT_EQ(probe.disables, 1) << "a marked object stops at once";
    // A step does not free anything by itself; it only leaves the marked object out, which is why
    // the probe can still be read here.
    scene.step(0.02f);
    EXPECT_EQ(probe.frames, 0);
    EXPECT_EQ(destroyed, 0);

    scene.flushDestroyed();
    // From here on the probe reference is dead, so only the outside counter is read.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(scene.isAlive(parent));
    EXPECT_FALSE(scene.isAlive(child));
    EXPECT_EQ(scene.objectCount(), 1u);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0], sibling);
}

TEST(SceneDestroy, SceneChangeKeepsOnlyFlaggedRoots) {
    Scene scene;
    const ObjectHandle kept = scene.create("GlobalObject");
    // The flag is set on the root alone; its child survives because it belongs to that root.
    scene.get(kept)->setKeepAcrossSceneChanges(true);
    const ObjectHandle keptChild = scene.create("child", kept);
    const ObjectHandle dropped = scene.create("Stage");
    scene.unloadForSceneChange();
    scene.flushDestroyed();
    EXPECT_TRUE(scene.isAlive(kept));
    EXPECT_TRUE(scene.isAlive(keptChild));
    EXPECT_FALSE(scene.isAlive(dropped));
}

TEST(SceneComponents, LiveStateFollowsActiveFlagsAndEnabled) {
    Scene scene;
    const ObjectHandle parent = scene.create("parent");
    const ObjectHandle child = scene.create("child", parent);
    auto& probe = scene.get(child)->addComponent<Probe>();
    EXPECT_EQ(probe.enables, 1);

    scene.get(parent)->setActive(false);
    EXPECT_FALSE(scene.get(child)->activeInHierarchy());
    EXPECT_TRUE(scene.get(child)->activeSelf());
    EXPECT_EQ(probe.disables, 1);

    // The parent is already off, so the probe is not live and hears nothing. When the parent comes
    // back, the child's own flag still holds it off, and enables stays at 1 until the child is
    // switched on again.
    scene.get(child)->setActive(false);  // already not live: no second notice
    scene.get(parent)->setActive(true);
    EXPECT_EQ(probe.enables, 1);
    scene.get(child)->setActive(true);
    EXPECT_EQ(probe.enables, 2);

    probe.setEnabled(false);
    scene.step(0.02f);
    EXPECT_EQ(probe.frames, 0);
    probe.setEnabled(true);
    scene.step(0.02f);
    EXPECT_EQ(probe.frames, 1);
    EXPECT_EQ(probe.enables, 3);
    // One from switching the parent off and one from setEnabled(false). The child's own
    // setActive(false) adds none.
    EXPECT_EQ(probe.disables, 2);
}

TEST(SceneComponents, RemovalStopsAtOnceAndFreesAfterTheFrame) {
    Scene scene;
    SceneObject& object = *scene.get(scene.create("o"));
    auto& probe = object.addComponent<Probe>();
    object.addComponent<Marker>();
    int destroyed = 0;
    probe.destroyedCounter = &destroyed;

    EXPECT_TRUE(object.removeComponent<Probe>());
    // The first call already took the component out of reach, so there is nothing left to remove.
    EXPECT_FALSE(object.removeComponent<Probe>());
    EXPECT_EQ(object.getComponent<Probe>(), nullptr);
    // Reading the removed probe is allowed only until the flush, which frees it.
    EXPECT_EQ(probe.disables, 1);
    EXPECT_EQ(destroyed, 0);
    scene.flushDestroyed();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_NE(object.getComponent<Marker>(), nullptr);
}

TEST(SceneInstantiate, CopiesAreDeepAndIndependent) {
    Scene scene;
    const ObjectHandle templ = scene.create("Item");
    scene.get(templ)->setLocalPosition({10, 20, 0});
    scene.get(templ)->addComponent<Probe>().value = 7;
    const ObjectHandle label = scene.create("Label", templ);
    // An inactive child must be copied as well, and must keep its own flag in the copy.
    scene.get(label)->setActive(false);
    const ObjectHandle parent = scene.create("List");

    const ObjectHandle copy = scene.instantiate(templ, parent);
    ASSERT_TRUE(scene.isAlive(copy));
    EXPECT_EQ(scene.get(copy)->parent(), parent);
    EXPECT_EQ(scene.get(copy)->name(), "Item");
    EXPECT_EQ(scene.get(copy)->localPosition(), (Vec3{10, 20, 0}));
    const ObjectHandle copiedLabel = findPath(scene, copy, "Label");
    ASSERT_TRUE(copiedLabel);
    EXPECT_NE(copiedLabel, label);
    EXPECT_FALSE(scene.get(copiedLabel)->activeSelf());

    Probe* copiedProbe = scene.get(copy)->getComponent<Probe>();
    ASSERT_NE(copiedProbe, nullptr);
    // The copied component has to refer to its new object, not to the template it came from.
    EXPECT_EQ(copiedProbe->object(), copy);
    copiedProbe->value = 99;
    scene.get(copy)->setLocalPosition({0, 0, 0});
    scene.get(copiedLabel)->setName("Renamed");
    EXPECT_EQ(scene.get(templ)->getComponent<Probe>()->value, 7);
    EXPECT_EQ(scene.get(templ)->localPosition(), (Vec3{10, 20, 0}));
    EXPECT_EQ(scene.get(label)->name(), "Label");

    // The copy must not depend on the template in any way, so it outlives it.
    scene.destroy(templ);
    scene.flushDestroyed();
    EXPECT_TRUE(scene.isAlive(copiedLabel));
}

TEST(SceneInstantiate, IntoItsOwnSubtreeCopiesOnlyTheOriginal) {
    Scene scene;
    const ObjectHandle templ = scene.create("T");
    scene.create("child", templ);
    scene.instantiate(templ, templ);
    // T, its child and one copy of each. If the copying also visited children added while it runs,
    // it would meet its own copy and the count would grow.
    EXPECT_EQ(scene.objectCount(), 4u);
}

TEST(SceneTree, ReparentingRefusesCyclesAndUpdatesActivity) {
    Scene scene;
    const ObjectHandle a = scene.create("a");
    const ObjectHandle b = scene.create("b", a);
    const ObjectHandle off = scene.create("off");
    scene.get(off)->setActive(false);
    // b is a child of a, so this move would close a loop and cut both off from the roots. A
    // refused move returns false.
    EXPECT_FALSE(scene.setParent(a, b));
    EXPECT_FALSE(scene.setParent(a, a));
    EXPECT_TRUE(scene.setParent(b, off));
    // b's own flag was not touched; it is inactive only because its new parent is, and it comes
    // back when it leaves that parent.
    EXPECT_FALSE(scene.get(b)->activeInHierarchy());
    EXPECT_TRUE(scene.get(a)->children().empty());
    EXPECT_TRUE(scene.setParent(b, {}));
    EXPECT_TRUE(scene.get(b)->activeInHierarchy());
    // An empty parent handle made b a root, next to a and off.
    EXPECT_EQ(scene.roots().size(), 3u);
}

TEST(SceneTree, WorldPositionComposesParentsAndRoundTrips) {
    Scene scene;
    const ObjectHandle parent = scene.create("parent");
    scene.get(parent)->setLocalPosition({100, 50, 1});
    scene.get(parent)->setLocalScale({2, 2, 1});
    scene.get(parent)->setLocalRotation(90);
    const ObjectHandle child = scene.create("child", parent);
    scene.get(child)->setLocalPosition({10, 0, 2});

    const Vec3 world = scene.worldPosition(child);
    EXPECT_NEAR(world.x, 100, 1e-3);
    // The child's (10, 0) is scaled to (20, 0), turned to (0, 20) and then moved by (100, 50),
    // which gives (100, 70). Depth is added: 1 + 2 = 3.
    EXPECT_NEAR(world.y, 70, 1e-3);
    EXPECT_FLOAT_EQ(world.z, 3);

    // The same steps backwards: (80, 50) less the parent's (100, 50) is (-20, 0), turned back to
    // (0, 20) and halved to (0, 10).
    scene.setWorldPosition(child, {80, 50, 1});
    EXPECT_NEAR(scene.get(child)->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(scene.get(child)->localPosition().y, 10, 1e-3);
    EXPECT_FLOAT_EQ(scene.get(child)->localPosition().z, 0);
}

}  // namespace
}  // namespace tovos::platform
