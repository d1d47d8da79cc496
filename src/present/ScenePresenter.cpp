// The board on the scene. Sections:
//   creation      finding the templates, the start pools, the tovo copies
//   drawing       tovo records, cell layers and markers, outline corners, portal shadows
//   effects       particles, score numbers
//   sound         sounds and the stage music
//   overlays      stopper icons, editor and debug marks (through the immediate drawer)
//   notices       game area slide, hurry-up sprite, hint pointer
//   teardown

#include "present/ScenePresenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "config/TovosConfig.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Sprite.h"
#include "present/BoardSounds.h"
#include "present/EditorMarkers.h"
#include "progress/GlobalVars.h"
#include "ui/UIDrawer.h"

namespace tovos {

using platform::ObjectHandle;
using platform::SceneObject;
using platform::Sprite;
using platform::Vec3;

namespace {

// Seconds a tovo takes to fade in when a sweep reveals it.
constexpr float kFadeInTime = 0.25f;
// Scale a collected tovo shrinks to on its way to the target display.
constexpr float kFlightScale = 0.6f;
// Covers are drawn at the size of the cell art, whatever the template's size.
constexpr platform::Vec2 kCoverSize{84.0f, 84.0f};
// Markers lie under the tovos, with the jelly tip.
constexpr int kMarkerDepth = 1;
// The art's cell: circumradius 65 / 1.5 units; the top-right vertex is the corner of direction 0.
// Its turned corners are cut to kCornerCut squares centred on their vertex.
constexpr platform::Vec2 kCornerVertex{65.0f / 1.5f / 2.0f, 65.0f / 1.5f * 0.8660254f};
constexpr float kCornerCut = 56.0f;
// A cover that grows onto the board during play (spreading chocolate) pops in from this scale.
constexpr float kGrowFromScale = 0.2f;
constexpr float kGrowSeconds = 0.3f;

// The effects that flash over the whole board or a whole line of it: the bright beams of the big
// line sweeps, the big bomb's wide rings and the white glow that runs over every tovo in the
// start, restart and reshuffle sweeps. Reduced motion leaves them out (their sounds still play).
bool flashesAcrossTheBoard(std::string_view effect) {
    static constexpr std::array<std::string_view, 6> kFlashes{"Dir0BigEffect",
                                                              "Dir1BigEffect",
                                                              "Dir2BigEffect",
                                                              "BigBombEffect",
                                                              TovosConfig::ResortInEffect,
                                                              TovosConfig::ResortOutEffect};
    return std::find(kFlashes.begin(), kFlashes.end(), effect) != kFlashes.end();
}

Sprite* spriteOf(platform::Scene& scene, ObjectHandle object) {
    SceneObject* o = scene.get(object);
    return o != nullptr ? o->getComponent<Sprite>() : nullptr;
}

void setSpriteName(Sprite& sprite, std::string_view name) {
    if (sprite.spriteName() != name) {
        sprite.setSpriteName(std::string(name));
    }
}

void setActive(SceneObject& object, bool active) {
    if (object.activeSelf() != active) {
        object.setActive(active);
    }
}

}  // namespace

float drawnEntryFill(float shareIn, float cellHeight, float spriteHeight) {
    if (shareIn >= 1.0f) {
        return 1.0f;
    }
    if (spriteHeight <= 0.0f) {
        return shareIn;
    }
    // The sprite's centre lies (1 - shareIn) cells above the centre of the cell it enters; the
    // part below that cell's edge (half a cell above its centre) is what shows.
    const float below = (cellHeight + spriteHeight) / 2.0f - (1.0f - shareIn) * cellHeight;
    return std::clamp(below / spriteHeight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- creation

const std::vector<ScenePresenter::PoolSize>& ScenePresenter::startPools() {
    static const std::vector<PoolSize> pools = {
        {"AddSpecialEffect", 10}, {"ResortOut", 81},        {"EatEffect", 3},
        {"Dir0Effect", 3},        {"Dir1Effect", 3},        {"Dir2Effect", 3},
        {"BombEffect", 3},        {"BombEatEffect", 20},    {"LineEatEffect", 20},
        {"EatEffectFlower1", 10}, {"EatEffectFlower2", 10}, {"EatEffectFlower3", 10},
        {"EatEffectFlower4", 10}, {"EatEffectFlower5", 10}, {"EatEffectFlower6", 10},
        {"EatEffectFlower7", 10},
    };
    return pools;
}

Result<std::unique_ptr<ScenePresenter>> ScenePresenter::create(ScenePresenterSetup setup) {
    const platform::Scene& scene = setup.scene;
    if (setup.effects == nullptr) {
        return Error{"board scene: no particle library"};
    }
    Templates t;
    struct Named {
        const char* name;
        ObjectHandle* handle;
    };
    const Named named[] = {
        {"TovosPool", &t.pool},          {"GameArea", &t.gameArea},   {"TovoInstance", &t.tovo},
        {"GridInstance", &t.grid},       {"Angle", &t.angle},         {"Angle2", &t.angle2},
        {"Angle3", &t.angle3},           {"ShadowSprite", &t.shadow}, {"NumberInstance", &t.number},
        {"HelpPointer", &t.helpPointer}, {"HurryUp", &t.hurryUp},
    };
    for (const Named& n : named) {
        *n.handle = platform::findObject(scene, n.name);
        if (!*n.handle) {
            return Error{std::string("board scene: no object named \"") + n.name + "\""};
        }
    }
    if (!platform::findChild(scene, t.tovo, "Body")) {
        return Error{"board scene: \"TovoInstance\" has no child \"Body\""};
    }
    return std::unique_ptr<ScenePresenter>(new ScenePresenter(std::move(setup), t));
}

ScenePresenter::ScenePresenter(ScenePresenterSetup setup, Templates templates)
    : m_setup(std::move(setup)),
      m_scene(m_setup.scene),
      m_templates(templates),
      m_particles(m_scene, *m_setup.effects, templates.pool, m_setup.factor3D),
      m_numbers(m_scene, templates.number) {
    for (ObjectHandle& shadow : m_shadows) {
        shadow = copyTemplate(m_templates.shadow);
        if (Sprite* sprite = spriteOf(m_scene, shadow)) {
            // The shadow sinks into the portal: what is left of it is its upper part.
            sprite->setType(platform::SpriteType::Filled);
            sprite->setFillDirection(platform::FillDirection::Vertical);
            sprite->setInvertFill(true);
        }
    }
    for (const PoolSize& pool : startPools()) {
        m_particles.fill(pool.name, pool.count);
    }
}

ScenePresenter::~ScenePresenter() = default;

ObjectHandle ScenePresenter::copyTemplate(ObjectHandle source) {
    const SceneObject* templ = m_scene.get(source);
    if (templ == nullptr) {
        return {};
    }
    const ObjectHandle copy = m_scene.instantiate(source, templ->parent());
    m_scene.get(copy)->setActive(false);
    return copy;
}

void ScenePresenter::makeTovoObjects() {
    m_tovos.resize(GameLogic::kPoolSize);
    for (TovoObject& object : m_tovos) {
        makeTovoObject(object);
    }
}

void ScenePresenter::makeTovoObject(TovoObject& object) {
    object = {};
    object.root = copyTemplate(m_templates.tovo);
    object.body = platform::findChild(m_scene, object.root, "Body");
    object.glow = platform::findChild(m_scene, object.body, "Glow");
    if (const Sprite* body = spriteOf(m_scene, object.body)) {
        // The aid's art is drawn on the tovo's canvas: it covers the body exactly.
        object.aid = m_scene.create("Aid", object.body);
        m_scene.get(object.aid)->addComponent<Sprite>().setSize(body->size());
    }
    for (ObjectHandle part : {object.body, object.glow, object.aid}) {
        if (Sprite* sprite = spriteOf(m_scene, part)) {
            // Filled from the bottom, so a tovo entering over the top of its column grows in.
            sprite->setType(platform::SpriteType::Filled);
            sprite->setFillDirection(platform::FillDirection::Vertical);
        }
    }
}

// ---------------------------------------------------------------- drawing

const BoardLayout& ScenePresenter::layout() const {
    static const BoardLayout kBeforeFirstStage;
    return m_board != nullptr ? m_board->Layout() : kBeforeFirstStage;
}

Vec3 ScenePresenter::cellCentre(Position cell) const {
    return {layout().GetXPosF(cell.x), -layout().GetYPosF(cell.x, cell.y), 0.0f};
}

void ScenePresenter::drawBoard(const GameLogic& board) {
    m_tovosDue = true;
    m_sameBuild = board.State().m_buildCount == m_markersBuild;
    if (!m_sameBuild) {
        // A new build (a restart included) places its own markers: the old ones go first.
        for (auto& column : m_cells) {
            for (CellObjects& cell : column) {
                for (ObjectHandle* marker : {&cell.portal, &cell.fruitExit}) {
                    if (*marker) {
                        m_scene.destroy(*marker);
                        *marker = {};
                    }
                }
            }
        }
        m_markersBuild = board.State().m_buildCount;
    }
    m_cellLayers.update(board);
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            drawCell(board, x, y);
        }
    }
    drawCorners(board);
    m_portalShadows.update(board);
    drawShadows(board);
    drawOverlays(board);
    m_particles.step(GameLogic::Now());
    m_numbers.step(GameLogic::NowMs());
}

void ScenePresenter::eventsDelivered(const GameLogic& board) {
    if (m_tovosDue) {
        m_tovosDue = false;
        drawTovos(board);
        m_flights.step(
            GameLogic::Now(), [this](const FlyParticleEvent& flight) { startFlight(flight); },
            [this](std::string_view name) { m_particles.land(name); });
    }
}

void ScenePresenter::drawTovos(const GameLogic& board) {
    m_views.draw(board, GameLogic::Now());
    const auto& pool = board.TovoPool();
    for (size_t i = 0; i < pool.size() && i < m_tovos.size(); ++i) {
        const TovoView& view = m_views[static_cast<int>(i)];
        TovoObject& object = m_tovos[i];
        if (drawnAsItIs(view, object)) {
            continue;
        }
        drawTovo(pool[i], view, object, board.Tuning().EATBLOCK_TIME, board.Tuning().BLOCKHEIGHT);
        object.drawn = view;
        object.drawnWithAid = m_setup.vars.Comfort.colourAid;
        const Sprite* body = spriteOf(m_scene, object.body);
        object.drawnBodyAlpha = body != nullptr ? body->alpha() : -1.0f;
    }
}

bool ScenePresenter::drawnAsItIs(const TovoView& view, const TovoObject& object) const {
    // What a drawing puts on a record's objects follows from its view, the colour-aid switch, the
    // board's tuning (the same until the next stage, which draws every record afresh) and the
    // body's alpha (the colour aid copies it). Between drawings only clips and tweens move those
    // objects: the clips animate the body's pose and the glow's alpha, which the drawing leaves
    // to them unless the view changes; a fade tween changes the body's alpha, caught below; a
    // flight's tweens move the root, and flying records are drawn every pass.
    if (!object.drawn || *object.drawn != view || view.flying ||
        object.drawnWithAid != m_setup.vars.Comfort.colourAid) {
        return false;
    }
    const Sprite* body = spriteOf(m_scene, object.body);
    return body == nullptr || body->alpha() == object.drawnBodyAlpha;
}

void ScenePresenter::drawTovo(const TovoBlock& block, const TovoView& view, TovoObject& object,
                              float plainEatSeconds, float cellHeight) {
    SceneObject* root = m_scene.get(object.root);
    if (root == nullptr) {
        return;
    }
    if (!view.visible) {
        if (root->activeSelf()) {
            root->setActive(false);
        }
        return;
    }
    setActive(*root, true);

    if (view.flying != object.flying) {
        if (view.flying) {
            const float seconds = block.EatDuration > 0.0f ? block.EatDuration : 1.0f;
            platform::TweenPosition::begin(m_scene, object.root, seconds,
                                           {view.flyToX, -view.flyToY, 0.0f});
            platform::TweenScale::begin(m_scene, object.root, seconds,
                                        {kFlightScale, kFlightScale, 1.0f});
        } else {
            if (auto* move = root->getComponent<platform::TweenPosition>()) {
                move->stop();
            }
            if (auto* scale = root->getComponent<platform::TweenScale>()) {
                scale->stop();
            }
        }
        object.flying = view.flying;
    }
    if (!view.flying) {
        root->setLocalPosition({view.posX, view.posY, 0.0f});
        root->setLocalScale({view.scaleX, 1.0f, 1.0f});
    }

    float fill = view.fill;
    if (Sprite* body = spriteOf(m_scene, object.body)) {
        fill = drawnEntryFill(view.fill, cellHeight, body->size().y);
        setSpriteName(*body, view.sprite);
        body->setDepth(view.spriteDepth);
        body->setFillAmount(fill);
        if (view.fade != object.fade) {
            switch (view.fade) {
                case TovoView::Fade::None:
                    if (auto* fade =
                            m_scene.get(object.body)->getComponent<platform::TweenAlpha>()) {
                        fade->stop();
                    }
                    break;
                case TovoView::Fade::Out:
                    platform::TweenAlpha::begin(
                        m_scene, object.body,
                        block.EatDuration > 0.0f ? block.EatDuration : plainEatSeconds, 0.0f);
                    break;
                case TovoView::Fade::In:
                    body->setAlpha(0.0f);
                    platform::TweenAlpha::begin(m_scene, object.body, kFadeInTime, 1.0f);
                    break;
            }
            object.fade = view.fade;
        }
        if (view.fade == TovoView::Fade::None) {
            body->setAlpha(view.spriteAlpha);
        }
    }
    if (Sprite* glow = spriteOf(m_scene, object.glow)) {
        setSpriteName(*glow, view.glowSprite);
        glow->setDepth(view.spriteDepth);
        glow->setFillAmount(fill);
        // A clip may animate the glow (the hint pulses it): the board's alpha is put back only
        // when it changes or another clip takes over.
        if (view.glowAlpha != object.glowAlpha || view.animation != object.animation) {
            glow->setAlpha(view.glowAlpha);
            object.glowAlpha = view.glowAlpha;
        }
    }
    drawColourAid(block, view, object, fill);
    playClip(view, view.landedAt, object);
}

void ScenePresenter::drawColourAid(const TovoBlock& block, const TovoView& view, TovoObject& object,
                                   float fill) {
    SceneObject* aid = m_scene.get(object.aid);
    if (aid == nullptr) {
        return;
    }
    // Plain colours only: the rainbow and the fruit are told apart by their own drawings.
    const bool coloured = block.color >= EColor_Purple && block.color <= EColor_Cyan &&
                          block.special != ESpecial_EatAColor;
    const bool shown = m_setup.vars.Comfort.colourAid && coloured;
    setActive(*aid, shown);
    Sprite* sprite = aid->getComponent<Sprite>();
    const Sprite* body = spriteOf(m_scene, object.body);
    if (!shown || sprite == nullptr || body == nullptr) {
        return;
    }
    if (object.aidOf != view.sprite) {
        object.aidOf = view.sprite;
        sprite->setSpriteName(object.aidOf + "Aid");
    }
    // Over the body and its glow, fading and growing in with the body.
    sprite->setDepth(view.spriteDepth);
    sprite->setFillAmount(fill);
    sprite->setAlpha(body->alpha());
}

void ScenePresenter::playClip(const TovoView& view, float landing, TovoObject& object) {
    SceneObject* root = m_scene.get(object.root);
    auto* player = root->getComponent<platform::AnimationPlayer>();
    if (player == nullptr) {
        return;
    }
    const auto rest = [&] {
        player->stop();
        if (SceneObject* body = m_scene.get(object.body)) {
            body->setLocalPosition({});
            body->setLocalScale({1.0f, 1.0f, 1.0f});
            body->setLocalRotation(0.0f);
        }
    };
    // A clip plays when the board names a new one (or lands the tovo again); clearing the name
    // or disabling the animation puts the tovo back in its rest pose.
    if (view.animation != object.animation || landing != object.animationKey) {
        if (view.animation.empty()) {
            rest();
        } else if (!player->play(view.animation)) {
            if (m_missingClips.emplace(view.animation).second) {
                logError("Tovo animation \"" + std::string(view.animation) + "\" has no clip");
            }
        }
        object.animation = view.animation;
        object.animationKey = landing;
    }
    if (object.animationEnabled && !view.animationEnabled && player->isPlaying()) {
        rest();
    }
    object.animationEnabled = view.animationEnabled;
}

ObjectHandle ScenePresenter::makeMarker(std::string_view spriteName, std::string_view name) {
    const ObjectHandle marker = m_scene.create(std::string(name), m_templates.pool);
    auto& sprite = m_scene.get(marker)->addComponent<Sprite>();
    sprite.setSpriteName(std::string(spriteName));
    sprite.setDepth(kMarkerDepth);
    if (!sprite.makePixelPerfect()) {
        sprite.setSize({88.0f, 76.0f});
    }
    return marker;
}

void ScenePresenter::drawCell(const GameLogic& board, int32_t x, int32_t y) {
    CellObjects& cell = m_cells[x][y];
    const Position here(x, y);
    const CellLook* look = m_cellLayers.at(here);
    const CellMarks* marks = board.GetCellMarks(x, y);
    if (look == nullptr || marks == nullptr) {
        destroyCell(cell);
        return;
    }
    const Vec3 centre = cellCentre(here);
    const auto apply = [&](ObjectHandle object, const CellLayer& layer) {
        SceneObject* o = m_scene.get(object);
        if (o == nullptr) {
            return;
        }
        if (Sprite* sprite = o->getComponent<Sprite>()) {
            setSpriteName(*sprite, layer.image);
            sprite->setDepth(layer.depth);
            sprite->setAlpha(layer.alpha);
        }
        setActive(*o, layer.shown);
    };
    const auto ensure = [&](ObjectHandle& object, const char* name) {
        if (!m_scene.isAlive(object)) {
            object = copyTemplate(m_templates.grid);
            if (name != nullptr) {
                m_scene.get(object)->setName(name);
            }
        }
        return m_scene.get(object);
    };

    SceneObject* ground = ensure(cell.layer0, nullptr);
    ground->setLocalPosition(centre);
    apply(cell.layer0, look->ground);

    if (!look->cover.image.empty()) {
        SceneObject* cover = ensure(cell.layer1, nullptr);
        cover->setLocalPosition({static_cast<float>(layout().GetXPos(x)),
                                 static_cast<float>(-layout().GetYPos(x, y)), 0.0f});
        const auto* grow = cover->getComponent<platform::TweenScale>();
        if (grow == nullptr || !grow->isRunning()) {
            cover->setLocalScale({1.0f, 1.0f, 1.0f});
        }
        if (Sprite* sprite = cover->getComponent<Sprite>()) {
            sprite->setSize(kCoverSize);
        }
    }
    apply(cell.layer1, look->cover);
    const std::string_view shownCover =
        look->cover.shown ? std::string_view(look->cover.image) : std::string_view();
    if (shownCover != cell.cover) {
        // Chocolate spreading onto a cell during play grows in; covers of a new build are just
        // there.
        if (m_sameBuild && shownCover == "Chocolate") {
            m_scene.get(cell.layer1)->setLocalScale({kGrowFromScale, kGrowFromScale, 1.0f});
            platform::TweenScale::begin(m_scene, cell.layer1, kGrowSeconds, {1.0f, 1.0f, 1.0f});
        }
        cell.cover = shownCover;
    }

    if (!look->tip.image.empty()) {
        SceneObject* tip = ensure(cell.layer4, "JellyTip");
        tip->setLocalPosition(centre);
        apply(cell.layer4, look->tip);
    } else if (SceneObject* tip = m_scene.get(cell.layer4)) {
        setActive(*tip, false);
    }

    const auto marker = [&](ObjectHandle& object, bool wanted, std::string_view spriteName,
                            std::string_view name) {
        if (!wanted) {
            if (object) {
                m_scene.destroy(object);
                object = {};
            }
            return;
        }
        if (!m_scene.isAlive(object)) {
            object = makeMarker(spriteName, name);
        }
        m_scene.get(object)->setLocalPosition(centre);
    };
    const bool portalEnd = board.State().PlayingStageData.CheckFlag(x, y, GridFlag::PortalEnd);
    marker(cell.portal, marks->portalMarker, portalEnd ? "PortalEnd" : "PortalStart", "Portal");
    marker(cell.fruitExit, marks->fruitExitMarker, "FruitExit", "FruitExit");
}

void ScenePresenter::drawCorners(const GameLogic& board) {
    const BoardShape shape = shapeOf(board.State().PlayingStageData);
    if (m_cornerShape == shape) {
        return;
    }
    m_cornerShape = shape;
    const std::vector<GridAngle> angles = outlineCorners(shape);
    // Corners are kept while the new list starts with the same ones; from the first difference
    // on (an edit, or a new stage built without a teardown) they are made again.
    size_t same = 0;
    while (same < m_corners.size() && same < angles.size() && m_cornerKeys[same] == angles[same]) {
        ++same;
    }
    while (m_corners.size() > same) {
        m_scene.destroy(m_corners.back());
        m_corners.pop_back();
        m_cornerKeys.pop_back();
    }
    for (size_t i = same; i < angles.size(); ++i) {
        const GridAngle& angle = angles[i];
        const ObjectHandle source = angle.templateName == "Angle2"   ? m_templates.angle2
                                    : angle.templateName == "Angle3" ? m_templates.angle3
                                                                     : m_templates.angle;
        const ObjectHandle corner =
            m_scene.instantiate(source, m_cells[angle.cell.x][angle.cell.y].layer0);
        if (SceneObject* o = m_scene.get(corner)) {
            placeCorner(*o, angle);
        }
        m_corners.push_back(corner);
        m_cornerKeys.push_back(angle);
    }
}

void ScenePresenter::placeCorner(SceneObject& corner, const GridAngle& angle) {
    // The corner turned by -60 x d degrees about the cell centre, drawn as the art's pre-turned
    // cut of it ("Angle_d") at its vertex: the same picture, without a turned sprite, which
    // software renderers draw many times slower.
    const float turn = static_cast<float>(angle.direction) * std::numbers::pi_v<float> / 3.0f;
    const float x = kCornerVertex.x * std::cos(turn) + kCornerVertex.y * std::sin(turn);
    const float y = -kCornerVertex.x * std::sin(turn) + kCornerVertex.y * std::cos(turn);
    corner.setLocalPosition({x, y, 0.0f});
    corner.setLocalScale({1.0f, 1.0f, 1.0f});
    corner.setLocalRotation(0.0f);
    if (Sprite* sprite = corner.getComponent<Sprite>()) {
        sprite->setSpriteName(std::string(angle.templateName) + "_" +
                              std::to_string(angle.direction));
        sprite->setSize({kCornerCut, kCornerCut});
    }
    corner.setActive(true);
}

void ScenePresenter::drawShadows(const GameLogic& board) {
    for (size_t i = 0; i < m_shadows.size(); ++i) {
        SceneObject* o = m_scene.get(m_shadows[i]);
        if (o == nullptr) {
            continue;
        }
        const PortalShadow& shadow = m_portalShadows.shadows()[i];
        setActive(*o, shadow.shown);
        if (!shadow.shown) {
            continue;
        }
        o->setLocalPosition({shadow.posX, shadow.posY, 0.0f});
        o->setLocalScale({shadow.scaleX, 1.0f, 1.0f});
        if (Sprite* sprite = o->getComponent<Sprite>()) {
            setSpriteName(*sprite, shadow.sprite);
            // What is left above the start cell's lower edge, as a tovo enters below the edge.
            sprite->setFillAmount(
                drawnEntryFill(shadow.fill, board.Tuning().BLOCKHEIGHT, sprite->size().y));
        }
    }
}

void ScenePresenter::drawOverlays(const GameLogic& board) {
    UIDrawer* drawer = UIDrawer::Singleton();
    if (drawer == nullptr) {
        return;
    }
    const GlobalVars& vars = m_setup.vars;
    const auto sprite = [&](std::string_view key, int32_t x, int32_t y, std::string_view image) {
        if (Sprite* drawn = drawer->DrawSprite(key, x, y, image)) {
            drawn->setDepth(5);
        }
    };
    if (board.State().IsStopingChocoGrow) {
        sprite("ItemInGame_ChocoStoper", 200, 100, "ItemInGame_ChocoStoper");
    }
    if (board.State().IsStoppingTime) {
        sprite("ItemInGame_TimeStoper", 300, 100, "ItemInGame_TimeStoper");
    }
    drawEditorMarkers(board, vars, *drawer, m_scene, m_templates.gameArea);
    drawSelectionRing(board, *drawer);
}

void ScenePresenter::drawSelectionRing(const GameLogic& board, UIDrawer& drawer) {
    if (!m_clickSelection.IsAvailable() || !GameLogic::CheckPosAvailable(m_clickSelection)) {
        return;
    }
    constexpr std::string_view kKey = "ClickSelectionRing";
    Sprite* ring =
        drawer.DrawSprite(kKey, board.GetXPos(m_clickSelection.x),
                          board.GetYPos(m_clickSelection.x, m_clickSelection.y), "SelectRing");
    if (ring == nullptr) {
        return;
    }
    ring->setDepth(5);
    // Under the game area the ring's position is the cell's own, and it moves with the board.
    const UIDrawerData* drawn = drawer.find(kKey);
    const SceneObject* object = drawn != nullptr ? m_scene.get(drawn->transform) : nullptr;
    if (object != nullptr && object->parent() != m_templates.gameArea) {
        m_scene.setParent(drawn->transform, m_templates.gameArea);
    }
}

// ---------------------------------------------------------------- effects

void ScenePresenter::playParticle(std::string_view name, Position cell) {
    if (m_setup.vars.Comfort.reducedMotion && flashesAcrossTheBoard(name)) {
        return;
    }
    m_particles.play(name, {static_cast<float>(layout().GetXPos(cell.x)),
                            static_cast<float>(-layout().GetYPos(cell.x, cell.y)), -200.0f});
}

void ScenePresenter::frameEnded(float now) {
    m_effects.endFrame(
        now, [this](std::string_view name, Position cell) { playParticle(name, cell); },
        [this](AudioEnum audio) { playSound(audio); });
}

void ScenePresenter::startFlight(const FlyParticleEvent& flight) {
    const auto at = [this](Position p) {
        return Vec3{static_cast<float>(layout().GetXPos(p.x)),
                    static_cast<float>(-layout().GetYPos(p.x, p.y)), -200.0f};
    };
    m_particles.fly(flight.name, at(flight.from), at(flight.to), flight.duration, GameLogic::Now());
    playSound(flight.audio);
}

void ScenePresenter::showNumber(int number, int screenX, int screenY, TBlockColor color) {
    m_numbers.show(number, static_cast<float>(screenX), static_cast<float>(screenY), color,
                   GameLogic::NowMs());
}

void ScenePresenter::prepareStage(const GameLogic& board) {
    if (&board != m_board) {
        // Another board: its pool's records start as new, and it has asked for no flight, delayed
        // particle or sound yet.
        m_views.reset();
        m_flights.clear();
        m_effects.clear();
    }
    m_board = &board;
    m_cellLayers.clear();
    m_portalShadows.clear();
    if (m_tovos.empty()) {
        makeTovoObjects();  // once: the board's pool of tovo records lives as long as the board
    }
    for (TovoObject& object : m_tovos) {
        object.drawn.reset();  // another stage may bring another tuning: every record is drawn
    }
    const StageData& stage = board.State().PlayingStageData;
    m_numbers.fillIfEmpty(81);
    int jelly = 0;
    int chocolate = 0;
    int stone = 0;
    int iron = 0;
    int cage = 0;
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            jelly += stage.CheckFlag(x, y, GridFlag::Jelly | GridFlag::JellyDouble) ? 1 : 0;
            chocolate += stage.CheckFlag(x, y, GridFlag::Chocolate) ? 1 : 0;
            stone += stage.CheckFlag(x, y, GridFlag::Stone) ? 1 : 0;
            iron += stage.CheckFlag(x, y,
                                    GridFlag::Iron | GridFlag::Iron1 | GridFlag::Iron2 |
                                        GridFlag::Iron3 | GridFlag::Iron4 | GridFlag::Iron5 |
                                        GridFlag::Iron6 | GridFlag::Iron7 | GridFlag::Iron8)
                        ? 1
                        : 0;
            cage += stage.CheckFlag(x, y, GridFlag::Cage) ? 1 : 0;
        }
    }
    if (stage.Target == GameTarget::ClearJelly || jelly > 0) {
        m_particles.fill("JellyEffect", 10);
    }
    if (chocolate > 0) {
        m_particles.fill("ChocolateEffect", chocolate / 2);
    }
    if (stone > 0) {
        m_particles.fill("StoneEffect", stone / 3);
    }
    // Iron and cages break with effects of their own; pooled the same way.
    if (iron > 0) {
        m_particles.fill("IronEffect", iron / 3);
    }
    if (cage > 0) {
        m_particles.fill("CageEffect", cage / 2);
    }
}

// ---------------------------------------------------------------- sound

void ScenePresenter::playSound(AudioEnum audio) {
    if (audio == Audio_None || !m_setup.vars.UseSFX) {
        return;
    }
    const std::string_view clip = clipOfSound(m_setup.audioList, audio);
    if (!clip.empty()) {
        m_setup.audio.playOneShot(clip);
    }
}

void ScenePresenter::playMusic(std::string_view clipKey) {
    if (!m_setup.vars.UseMusic) {
        return;
    }
    const std::string_view clip = clipOfMusic(m_setup.audioList, clipKey);
    if (clip.empty()) {
        return;
    }
    m_setup.music.setClip(clip);
    m_setup.music.setLoop(true);
    m_setup.music.play();
}

// ---------------------------------------------------------------- notices

void ScenePresenter::notify(BoardNotice notice, int value) {
    switch (notice) {
        case BoardNotice::SlideBoardIn:
        case BoardNotice::SlideBoardOut: {
            SceneObject* area = m_scene.get(m_templates.gameArea);
            auto* slide = area != nullptr ? area->getComponent<platform::TweenPosition>() : nullptr;
            if (slide != nullptr) {
                slide->setDuration(static_cast<float>(value) / 1000.0f);
                slide->play(notice == BoardNotice::SlideBoardIn);
            }
            return;
        }
        case BoardNotice::HurryUpSteps:
        case BoardNotice::HurryUpTime: {
            SceneObject* hurry = m_scene.get(m_templates.hurryUp);
            if (hurry == nullptr) {
                return;
            }
            if (Sprite* sprite = hurry->getComponent<Sprite>()) {
                sprite->setSpriteName(notice == BoardNotice::HurryUpSteps ? "HurryUpStep"
                                                                          : "HurryUpTime");
            }
            hurry->setActive(true);
            if (auto* move = hurry->getComponent<platform::TweenPosition>()) {
                move->restart();
                move->playForward();
            }
            return;
        }
        case BoardNotice::ShowHelpPointer: {
            SceneObject* pointer = m_scene.get(m_templates.helpPointer);
            const GameLogic* board = m_board;
            if (pointer == nullptr || board == nullptr) {
                return;
            }
            const Position cell = board->State().m_saveHelpBlocks[0];
            if (!GameLogic::CheckPosAvailable(cell)) {
                return;
            }
            pointer->setLocalPosition(cellCentre(cell));
            pointer->setLocalRotation(static_cast<float>(value));
            pointer->setActive(true);
            return;
        }
        case BoardNotice::HideHelpPointer:
            if (SceneObject* pointer = m_scene.get(m_templates.helpPointer)) {
                pointer->setActive(false);
            }
            return;
        default:
            if (m_setup.otherNotices) {
                m_setup.otherNotices(notice, value);
            }
            return;
    }
}

// ---------------------------------------------------------------- teardown

void ScenePresenter::destroyCell(CellObjects& cell) {
    cell.cover.clear();
    for (ObjectHandle* object :
         {&cell.layer0, &cell.layer1, &cell.layer4, &cell.portal, &cell.fruitExit}) {
        if (*object) {
            m_scene.destroy(*object);
            *object = {};
        }
    }
}

void ScenePresenter::releaseBoard() {
    m_clickSelection = Position::UnAvailablePos;
    m_flights.clear();
    m_effects.dropParticles();
    for (ObjectHandle shadow : m_shadows) {
        if (SceneObject* o = m_scene.get(shadow)) {
            o->setActive(false);
        }
    }
    m_numbers.releaseAll();
    m_particles.releaseAll();
    for (ObjectHandle corner : m_corners) {
        m_scene.destroy(corner);
    }
    m_corners.clear();
    m_cornerKeys.clear();
    m_cornerShape.reset();
    m_cellLayers.clear();
    m_portalShadows.clear();
    for (auto& column : m_cells) {
        for (CellObjects& cell : column) {
            destroyCell(cell);
        }
    }
}

// ---------------------------------------------------------------- queries

ObjectHandle ScenePresenter::tovoObject(int poolIndex) const {
    return poolIndex >= 0 && static_cast<size_t>(poolIndex) < m_tovos.size()
               ? m_tovos[static_cast<size_t>(poolIndex)].root
               : ObjectHandle{};
}

ObjectHandle ScenePresenter::cellLayer(Position cell, int layer) const {
    if (!GameLogic::CheckPosAvailable(cell)) {
        return {};
    }
    const CellObjects& objects = m_cells[cell.x][cell.y];
    const ObjectHandle h = layer == 0   ? objects.layer0
                           : layer == 1 ? objects.layer1
                                        : objects.layer4;
    return m_scene.isAlive(h) ? h : ObjectHandle{};
}

ObjectHandle ScenePresenter::portalMarker(Position cell) const {
    return GameLogic::CheckPosAvailable(cell) && m_scene.isAlive(m_cells[cell.x][cell.y].portal)
               ? m_cells[cell.x][cell.y].portal
               : ObjectHandle{};
}

ObjectHandle ScenePresenter::fruitExitMarker(Position cell) const {
    return GameLogic::CheckPosAvailable(cell) && m_scene.isAlive(m_cells[cell.x][cell.y].fruitExit)
               ? m_cells[cell.x][cell.y].fruitExit
               : ObjectHandle{};
}

ObjectHandle ScenePresenter::shadowObject(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_shadows.size()
               ? m_shadows[static_cast<size_t>(index)]
               : ObjectHandle{};
}

}  // namespace tovos
