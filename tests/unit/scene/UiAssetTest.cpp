/*
 * Parses small JSON texts into window assets and scene files, instantiates them into a Scene and
 * checks the resulting objects, or the error message when the text is faulty. Parsing needs a
 * component registry, so the tests share one that knows a single Box type. The library test adds
 * the layer on top, which finds assets by name in an in-memory source, keeps what it has read and
 * logs failures instead of returning them.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/scene/UiAssetLibrary.h"

namespace tovos::platform {
namespace {

// Minimal component with one field the reader demands and one it may leave out. It derives from
// ClonableComponent so that instances made from one asset can each hold their own Box.
class Box : public ClonableComponent<Box> {
  public:
    std::string_view typeName() const override { return "Box"; }
    Vec2 size;
    int depth = 0;
};

ComponentRegistry boxRegistry() {
    ComponentRegistry registry;
    registry.add("Box", [](FieldReader& f) {
        auto box = std::make_unique<Box>();
        // No default is passed here, so an asset without a size fails with "missing field", while
        // a missing depth simply becomes 0.
        box->size = f.vec2("size");
        box->depth = f.integer("depth", 0);
        return box;
    });
    return registry;
}

constexpr const char* kWindow = R"({
  "name": "UILogin",
  "children": [
    {"name": "Panel", "position": [0, -40], "components": [{"type": "Box", "size": [200, 80]}],
     "children": [{"name": "Button", "active": false}]},
    {"name": "Title", "scale": [2, 2, 1]}
  ]
})";

TEST(UiAsset, InstantiatesTheTreeUnderTheParentEachTimeAnew) {
    const auto registry = boxRegistry();
    auto asset = UiAsset::parse("UILogin.json", kWindow, registry);
    ASSERT_TRUE(asset) << asset.error().message;
    EXPECT_EQ(asset.value().rootName(), "UILogin");

    Scene scene;
    const ObjectHandle anchor = scene.create("CenterAnchor");
    const ObjectHandle first = asset.value().instantiate(scene, anchor);
    const ObjectHandle second = asset.value().instantiate(scene, anchor);
    // The handle returned is the window's own root, UILogin, placed below the anchor; it is not
    // the anchor itself.
    EXPECT_EQ(scene.get(first)->parent(), anchor);

    const ObjectHandle panel = findPath(scene, first, "Panel");
    ASSERT_TRUE(panel);
    // The asset gives two numbers for the position, and z is filled in as 0. The scale of Title
    // spells out all three.
    EXPECT_EQ(scene.get(panel)->localPosition(), (Vec3{0, -40, 0}));
    // Button is inactive in the asset, yet the path lookup still has to reach it; a search that
    // skipped inactive objects would break this line.
    EXPECT_FALSE(scene.get(findPath(scene, first, "Panel/Button"))->activeSelf());
    EXPECT_EQ(scene.get(findPath(scene, first, "Title"))->localScale(), (Vec3{2, 2, 1}));

    Box* box = scene.get(panel)->getComponent<Box>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec2{200, 80}));
    // Changing the first window's Box must not show in the second, which would happen if both
    // instances shared the component held by the asset.
    box->size = {1, 1};
    EXPECT_EQ(findComponent<Box>(scene, second, "Panel")->size, (Vec2{200, 80}));
}

// Each case is a text and a piece its error message must contain. The path counts array elements
// from 0, so /children/2 is the third child, and it ends at the faulty field even when that field
// is absent. A text that is not JSON at all has no path to report, only the file name.
TEST(UiAsset, FaultsNameTheFileAndJsonPathAndCreateNothing) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "W", "children": [{"name": "a"}, {"name": "b"},
            {"name": "c", "components": [{"type": "Box"}]}]})",
         "W.json: /children/2/components/0/size: missing field"},
        {R"({"name": "W", "components": [{"type": "Box", "size": "big"}]})",
         "W.json: /components/0/size: expected [x, y] or [x, y, z], got \"big\""},
        {R"({"name": "W", "components": [{"type": "Glow"}]})",
         "W.json: /components/0/type: unknown component \"Glow\""},
        {R"({"name": "W", "components": [{"type": "Box", "size": [1, 2], "depth": 1.5}]})",
         "W.json: /components/0/depth: expected an integer, got 1.5"},
        {R"({"children": []})", "W.json: /name: missing field"},
        {R"({"name": "W", "children": {"name": "x"}})", "W.json: /children: expected an array"},
        {R"({"name": "W", "children": [3]})", "W.json: /children/0: expected an object"},
        {R"({"name": "W", "active": "yes"})", "W.json: /active: expected true or false"},
        {R"([1, 2])", "W.json: /: expected an object"},
        {R"({"name": "W",)", "W.json: invalid JSON"},
    };
    const auto registry = boxRegistry();
    for (const Case& c : cases) {
        auto asset = UiAsset::parse("W.json", c.text, registry);
        ASSERT_FALSE(asset) << c.text;
        EXPECT_NE(asset.error().message.find(c.expected), std::string::npos)
            << "got: " << asset.error().message;
    }
}

TEST(SceneFile, CreatesEveryRootInOrderAndReportsFaults) {
    const auto registry = boxRegistry();
    auto file = SceneFile::parse(
        "Main.json", R"({"objects": [{"name": "GlobalObject", "keep": true}, {"name": "Camera"}]})",
        registry);
    ASSERT_TRUE(file) << file.error().message;
    Scene scene;
    const auto roots = file.value().instantiate(scene);
    // The returned handles follow the order of the objects array, which the index checks below
    // rely on.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(scene.get(roots[0])->name(), "GlobalObject");
    EXPECT_TRUE(scene.get(roots[0])->keepAcrossSceneChanges());
    EXPECT_EQ(findObject(scene, "Camera"), roots[1]);

    auto bad = SceneFile::parse("Main.json", R"({"objects": [{"name": 5}]})", registry);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find("Main.json: /objects/0/name: expected a text, got 5"),
              std::string::npos)
        << bad.error().message;

    // A file that cannot be opened comes back as an error carrying its full path, just as a parse
    // fault carries the file name.
    auto missing = SceneFile::load("/nonexistent/Main.json", registry);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("/nonexistent/Main.json"), std::string::npos);
}

TEST(UiAssetLibrary, FindsByNameOnceReportsMissingAsNoneAndMalformedAsError) {
    const auto registry = boxRegistry();
    MemoryJsonAssets source;
    source.setText(JsonAssetKind::UI, "UILogin", kWindow);
    source.setText(JsonAssetKind::UI, "UIBroken", R"({"name": "B", "components": [{"type": 1}]})");
    UiAssetLibrary library(source, registry);

    auto login = library.find("UILogin");
    ASSERT_TRUE(login) << login.error().message;
    ASSERT_NE(login.value(), nullptr);
    // The source now holds another text under the same name. Getting the same pointer again shows
    // that the second find did not parse anew.
    source.setText(JsonAssetKind::UI, "UILogin", R"({"name": "Changed"})");
    EXPECT_EQ(library.find("UILogin").value(), login.value()) << "read once, then kept";

    auto missing = library.find("UINope");
    // An absent asset is a successful result holding a null pointer, so callers must test both the
    // result and the pointer; only a malformed asset is an error.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.value(), nullptr);

    auto broken = library.find("UIBroken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().message.find("/components/0/type: expected a text, got 1"),
              std::string::npos)
        << broken.error().message;

    Scene scene;
    // The capture has to exist before the calls whose messages it checks. Here both kinds of
    // failure come out the same way, as an empty handle plus a log line, and the object count of 0
    // shows that neither left part of a tree behind.
    ScopedLogCapture log;
    EXPECT_FALSE(library.instantiate(scene, "UINope"));
    EXPECT_TRUE(log.contains("UI asset not found: UINope"));
    EXPECT_FALSE(library.instantiate(scene, "UIBroken"));
    EXPECT_TRUE(log.contains("/components/0/type"));
    EXPECT_EQ(scene.objectCount(), 0u);
    const ObjectHandle root = library.instantiate(scene, "UILogin");
    EXPECT_EQ(scene.get(root)->name(), "UILogin");
}

}  // namespace
}  // namespace tovos::platform
