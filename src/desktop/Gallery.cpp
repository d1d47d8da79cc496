// The gallery scene. Sections: layout (screen metrics and the three areas), sprite panel,
// texts, controls, frame and input.
#include "desktop/Gallery.h"

#include <algorithm>
#include <cmath>

#include "desktop/SceneParts.h"

#include "platform/audio/AudioDevice.h"
#include "platform/i18n/DeviceLanguage.h"
#include "platform/input/TouchGestures.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/widgets/AtlasIndex.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"

namespace tovos {

using namespace platform;
using desktop::addLabel;
using desktop::addSprite;
using desktop::place;
using desktop::uiSize;

namespace {

// Heights in UI units. The title, sprite panel, texts and controls are stacked from the top down,
// and the panel gets what these three and the margin leave over.
constexpr float kTitleHeight = 72.0f;
constexpr float kTextsHeight = 230.0f;
constexpr float kControlsHeight = 160.0f;
constexpr float kMargin = 16.0f;
constexpr float kRestBeforeScrolling = 3.0f;  // seconds
constexpr float kBurstEvery = 1.0f;           // seconds

const Color kPanelColor = Color::fromBytes(28, 36, 64);
const Color kBackground = Color::fromBytes(14, 18, 34);
const Color kNameColor = Color::fromBytes(210, 220, 240);

}  // namespace

// Puts Item1 to Item9 first, by digit, and gives all other names the same rank 10. The sort is
// stable, so those keep their given order: Bg, Item2, Item10, Item1 becomes Item1, Item2, Bg,
// Item10, as "Item10" is six characters long and has no piece rank.
std::vector<std::string> Gallery::showingOrder(std::vector<std::string> names) {
    auto pieceRank = [](const std::string& name) {
        if (name.size() == 5 && name.starts_with("Item") && name[4] >= '1' && name[4] <= '9') {
            return name[4] - '0';
        }
        return 10;
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return pieceRank(a) < pieceRank(b);
    });
    return names;
}

// Goes through setSprites so that the particle sprite is checked against the atlas from the start.
// The names are moved out into the by-value parameter before being moved back, so the round trip
// loses nothing.
Gallery::Gallery(GallerySetup setup) : m_setup(std::move(setup)) {
    setSprites(std::move(m_setup.spriteNames), m_setup.atlas);
}

// Changes the data but not the objects already built: new names appear at the next layout. The
// atlas is held as a bare pointer and read again by later layouts, so it must outlive its use
// here.
void Gallery::setSprites(std::vector<std::string> names, const AtlasIndex* atlas) {
    m_setup.spriteNames = std::move(names);
    m_setup.atlas = atlas;
    m_scene.setAtlasIndex(atlas);
    // A particle sprite the atlas does not hold is replaced by the plain white one. The
    // replacement overwrites the setup, so a later atlas that does hold the first name does not
    // bring it back.
    if (atlas != nullptr && atlas->find(m_setup.particles.sprite) == nullptr) {
        m_setup.particles.sprite = std::string(SdlRenderer::kWhiteSprite);
    }
}

void Gallery::onStart(HostServices& host) {
    // Must be set before layout runs, which asks the host for the device language.
    m_host = &host;
    host.setTargetFrameRate(60);
    host.gestures().addHandler(GestureKind::Tap, [this](const Gesture& g) {
        onTap({g.position.x, g.position.y});
    });
    // Remembers where the first finger went down, so that the first swipe step is measured from
    // there and not from the end of an earlier drag.
    host.gestures().addHandler(GestureKind::TouchStart, [this](const Gesture& g) {
        if (g.finger == 0) {
            m_dragY = g.position.y;
        }
    });
    host.gestures().addHandler(GestureKind::Swipe, [this](const Gesture& g) { onSwipe(g); });
    layout(host.screenSize());
}

// ---- layout ---------------------------------------------------------------------------------

void Gallery::layout(ScreenSize screen) {
    // Rebuilds the whole scene for a screen size, at the start and whenever the size changes. The
    // press count and scroll position live in members and so survive, while every handle into the
    // old scene is replaced.
    m_screen = screen;
    if (m_camera) {
        m_scene.destroy(m_camera);
    }
    if (m_uiRoot) {
        m_scene.destroy(m_uiRoot);
    }
    // buildSpritePanel appends to this list. Without the clearing, old handles would stay in front
    // and iconRect would pair names with the wrong icons.
    m_icons.clear();

    m_camera = m_scene.create("Camera");
    UICamera& camera = m_scene.get(m_camera)->addComponent<UICamera>();
    camera.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    const Vec2 ui = uiSize(screen);
    m_uiRoot = m_scene.create("UI Root");
    UIRoot& root = m_scene.get(m_uiRoot)->addComponent<UIRoot>();
    root.setScaling(UIScaling::Constrained);
    root.setManualHeight(static_cast<int>(ui.y));
    root.applyScreenHeight(screen.height);
    // Screen pixels per UI unit: a screen 1600 pixels high over a UI of 800 units gives 2. onSwipe
    // divides by it.
    m_uiScale = static_cast<float>(screen.height) / ui.y;

    // The origin is the middle of the screen and y grows upwards, so a UI 800 units high runs from
    // 400 down to -400.
    const float left = -ui.x / 2;
    const float top = ui.y / 2;
    const float width = ui.x;
    addSprite(m_scene, place(m_scene, "Background", m_uiRoot, {}), SdlRenderer::kWhiteSprite, ui,
              kBackground, -10);

    Label& title = addLabel(m_scene, place(m_scene, "Title", m_uiRoot, {0, top - kTitleHeight / 2}),
                            "Tovos gallery", 36, {width, kTitleHeight});
    title.setEffect(TextEffect::Outline);
    title.setEffectColor(Color::fromBytes(20, 40, 110));
    title.setEffectDistance({2, 2});

    // The language the game would choose on this device (--lang sets it).
    const bool chinese =
        m_host != nullptr && gameLanguageForDevice(m_host->deviceLanguage()) == "Chinese";
    Label& language = addLabel(
        m_scene, place(m_scene, "Language", m_uiRoot, {width / 2 - 70 - kMargin, top - 36}),
        chinese ? "中文" : "English", 18, {140, 30}, TextAlignment::Right);
    language.setColor(kNameColor);

    // The panel takes the remaining height: of 800 units, 800 - 72 - 230 - 160 - 16 leaves 322.
    // Its bottom edge is then at 400 - 72 - 322 = 6, the texts end at -224 and the controls at
    // -384. Below 638 units the minimum of 160 applies and the lower blocks reach past the bottom
    // margin.
    const float panelHeight =
        std::max(160.0f, ui.y - kTitleHeight - kTextsHeight - kControlsHeight - kMargin);
    const Rect panel{left + kMargin, top - kTitleHeight - panelHeight, width - 2 * kMargin,
                     panelHeight};
    buildSpritePanel(m_uiRoot, panel);
    buildTexts(m_uiRoot, {left, panel.y - kTextsHeight, width, kTextsHeight});
    buildControls(m_uiRoot,
                  {left, panel.y - kTextsHeight - kControlsHeight, width, kControlsHeight});
    // Built at once so that a tap or iconRect before the next OnFrame already finds the new
    // objects.
    m_drawList.build(m_scene, camera);
}

// ---- sprite panel ---------------------------------------------------------------------------

void Gallery::buildSpritePanel(ObjectHandle root, Rect area) {
    const ObjectHandle panelObject =
        place(m_scene, "SpritePanel", root, {area.x + area.width / 2, area.y + area.height / 2});
    Panel& panel = m_scene.get(panelObject)->addComponent<Panel>();
    panel.setDepth(1);
    panel.setClipping(true);
    panel.setClipRegion({0, 0}, {area.width, area.height});
    addSprite(m_scene, place(m_scene, "PanelBackground", panelObject, {}),
              SdlRenderer::kWhiteSprite, {area.width, area.height}, kPanelColor, -1);

    // The content hangs from the panel's top edge and moves up as it scrolls.
    m_content = place(m_scene, "Content", panelObject, {0, area.height / 2});
    // Whole cells that fit, at least one so that the divisions below hold; the spare width is
    // shared out. An area 2.5 cells wide gets 2 columns, each 1.25 times kCellWidth.
    const int columns = std::max(1, static_cast<int>(area.width / kCellWidth));
    const float cellWidth = area.width / static_cast<float>(columns);
    for (std::size_t i = 0; i < m_setup.spriteNames.size(); ++i) {
        const std::string& name = m_setup.spriteNames[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // x is the cell's left edge and y its middle, measured down from the content's top. With 2
        // columns, sprite 5 falls in column 1, row 2, at -2.5 times kCellHeight.
        const float x = -area.width / 2 + static_cast<float>(column) * cellWidth;
        const float y = -(static_cast<float>(row) + 0.5f) * kCellHeight;

        // The icon keeps the sprite's proportions inside a square cell.
        Vec2 size{kIconSize, kIconSize};
        if (m_setup.atlas != nullptr) {
            if (const AtlasSprite* s = m_setup.atlas->find(name);
                s && s->width > 0 && s->height > 0) {
                // Scales the longer side to kIconSize, so a 100 by 50 sprite becomes a full width
                // and half a height. A sprite that is unknown or has no size keeps the square,
                // which also avoids dividing by zero.
                const float fit = kIconSize / static_cast<float>(std::max(s->width, s->height));
                size = {static_cast<float>(s->width) * fit, static_cast<float>(s->height) * fit};
            }
        }
        const ObjectHandle icon = place(m_scene, "Icon", m_content, {x + 8 + kIconSize / 2, y});
        addSprite(m_scene, icon, name, size, Color{}, 1);
        // One entry per name, in the same order; iconRect relies on the matching index.
        m_icons.push_back(icon);

        // The caption starts 8 units after the icon, which itself starts 8 units into the cell;
        // taking off 20 leaves a gap of 4 at the right.
        const float labelWidth = cellWidth - kIconSize - 20;
        const ObjectHandle caption =
            place(m_scene, "Name", m_content, {x + 16 + kIconSize + labelWidth / 2, y});
        Label& label = addLabel(m_scene, caption, name, 15, {labelWidth, 24}, TextAlignment::Left);
        label.setColor(kNameColor);
        // Names are shown literally, so brackets in one are not taken for colour tags.
        label.setColorTags(false);
    }
    // Rounds up, so 7 names in 2 columns need 4 rows. When all rows fit, m_maxScroll is 0, and
    // that also stops the automatic scrolling in OnFrame.
    const int rows = (static_cast<int>(m_setup.spriteNames.size()) + columns - 1) / columns;
    m_maxScroll = std::max(0.0f, static_cast<float>(rows) * kCellHeight - area.height);
    m_scroll = std::clamp(m_scroll, 0.0f, m_maxScroll);
    // Moves the new content to the scroll position kept from before the rebuild, now clamped to
    // the new range.
    scrollBy(0.0f);
}

// Positive units move the content up and show later rows. The position is worked out afresh from
// the panel's top edge and m_scroll, so rounding does not build up over many small steps.
void Gallery::scrollBy(float units) {
    m_scroll = std::clamp(m_scroll + units, 0.0f, m_maxScroll);
    if (SceneObject* content = m_scene.get(m_content)) {
        const Vec3 at = content->localPosition();
        const SceneObject* panel = m_scene.get(content->parent());
        const Panel* clip = panel != nullptr ? panel->getComponent<Panel>() : nullptr;
        const float top = clip != nullptr ? clip->clipSize().y / 2 : 0.0f;
        content->setLocalPosition({at.x, top + m_scroll, at.z});
    }
}

// ---- texts ----------------------------------------------------------------------------------

void Gallery::buildTexts(ObjectHandle root, Rect area) {
    struct Line {
        const char* text;
        TextEffect effect;
    };
    static constexpr Line kLines[] = {
        {"Swap two tovos to line up three of a colour", TextEffect::None},
        {"交换两个相邻的托沃，连成三个同色！", TextEffect::None},
        {"Mixed 混合: 分数 Score 12345, 步数 Moves 20", TextEffect::None},
        {"[ffd040]Gold[-], [60c0ff]blue[-] and [ff6080]red 红色[-] tags", TextEffect::Outline},
        {"A shadow under the text · 阴影文字", TextEffect::Shadow},
    };
    // The lines share the area evenly: 230 units over five lines gives 46 each, with the first
    // centred 23 below the top.
    const float lineHeight = area.height / static_cast<float>(std::size(kLines));
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const float y = area.top() - (static_cast<float>(i) + 0.5f) * lineHeight;
        Label& label = addLabel(m_scene, place(m_scene, "Text", root, {area.x + area.width / 2, y}),
                                kLines[i].text, 25, {area.width - 2 * kMargin, lineHeight});
        label.setEffect(kLines[i].effect);
        label.setEffectDistance({2, 2});
        label.setEffectColor(Color{0, 0, 0, 0.85f});
    }
}

// ---- controls -------------------------------------------------------------------------------

void Gallery::buildControls(ObjectHandle root, Rect area) {
    const float y = area.y + area.height / 2;
    // Button, toggle and particles stand in the middle of three equal columns: for a width of 480
    // the centres are 80, 240 and 400 from the left.
    const float third = area.width / 3;

    m_button = place(m_scene, "Button", root, {area.x + third / 2, y});
    addSprite(m_scene, m_button, SdlRenderer::kWhiteSprite, {180, 64},
              Color::fromBytes(40, 120, 230), 2);
    m_scene.get(m_button)->addComponent<BoxCollider>().setSize({180, 64});
    // Reached from a tap through onTap and the scene's click. The label is looked up by handle at
    // that moment, because each layout creates a new one.
    m_scene.get(m_button)->addComponent<Button>().setOnClick([this] {
        ++m_presses;
        if (Label* label = m_scene.get(m_buttonLabel)->getComponent<Label>()) {
            label->setText("Pressed " + std::to_string(m_presses));
        }
        if (m_host != nullptr && !m_setup.clickClip.empty()) {
            m_host->audio().playOneShot(m_setup.clickClip);
        }
    });
    m_buttonLabel = place(m_scene, "Label", m_button, {});
    addLabel(m_scene, m_buttonLabel,
             m_presses == 0 ? "Press me" : "Pressed " + std::to_string(m_presses), 24, {170, 60});

    m_toggle = place(m_scene, "Toggle", root, {area.x + third * 1.5f, y});
    m_scene.get(m_toggle)->addComponent<BoxCollider>().setSize({170, 64});
    const ObjectHandle box = place(m_scene, "Box", m_toggle, {-50, 0});
    addSprite(m_scene, box, SdlRenderer::kWhiteSprite, {52, 52}, Color::fromBytes(90, 100, 130), 2);
    const ObjectHandle check = place(m_scene, "Check", box, {});
    addSprite(m_scene, check, SdlRenderer::kWhiteSprite, {34, 34}, Color::fromBytes(80, 220, 120),
              3);
    addLabel(m_scene, place(m_scene, "Label", m_toggle, {30, 0}), "Music", 24, {100, 50});
    Toggle& toggle = m_scene.get(m_toggle)->addComponent<Toggle>();
    // The path follows the object names given above, Box and then Check, so renaming either means
    // changing it here too.
    toggle.setActiveSpritePath("Box/Check");
    // Set without notice, so that building the scene neither starts nor stops music.
    toggle.setValueWithoutNotice(false);
    toggle.setOnChange([this](bool on) {
        if (m_host == nullptr || m_setup.musicClip.empty()) {
            return;
        }
        if (on) {
            m_host->audio().startMusic(m_setup.musicClip, true);
        } else {
            m_host->audio().stopMusic();
        }
    });

    // The effect sits on its own child: a particle system keeps its sprites below its object.
    const ObjectHandle particles = place(m_scene, "Particles", root, {area.x + third * 2.5f, y});
    addLabel(m_scene, place(m_scene, "Label", particles, {0, -area.height / 2 + 16}),
             "Particles 粒子", 18, {third, 28});
    m_particleEffect = place(m_scene, "Effect", particles, {});
    ParticleSystem& effect =
        m_scene.get(m_particleEffect)->addComponent<ParticleSystem>(m_setup.particles);
    // Above the depths 2 and 3 used by the button and toggle sprites.
    effect.setDepth(6);
    effect.play();
    // The effect has just been played, so the next burst comes a full kBurstEvery from now.
    m_burstTimer = 0.0f;
}

// Also false before the first layout, when there is no toggle to ask.
bool Gallery::toggleOn() const {
    const SceneObject* object = m_scene.get(m_toggle);
    const Toggle* toggle = object != nullptr ? object->getComponent<Toggle>() : nullptr;
    return toggle != nullptr && toggle->value();
}

// ---- frame and input ------------------------------------------------------------------------

void Gallery::OnFrame() {
    const float dt = m_host != nullptr ? m_host->frameTime() : 0.0f;
    // Done before anything else moves, since layout replaces the handles that the rest of the
    // frame uses.
    if (m_host != nullptr && !(m_host->screenSize() == m_screen)) {
        layout(m_host->screenSize());
    }
    m_idle += dt;
    // Scrolling starts once nothing has reset m_idle for three seconds; a drag on the panel and
    // each turn at an end do so. If a drag left the list at the end it was heading for, the
    // clamped step turns the direction and one more rest follows.
    if (m_idle > kRestBeforeScrolling && m_maxScroll > 0.0f) {
        scrollBy(m_scrollSpeed * dt);
        if (m_scroll >= m_maxScroll || m_scroll <= 0.0f) {
            m_scrollSpeed = -m_scrollSpeed;
            m_idle = 0.0f;  // rest at either end before turning
        }
    }
    m_burstTimer += dt;
    if (m_burstTimer >= kBurstEvery) {
        // Reset to zero rather than reduced by the interval, so a frame of 2.5 seconds plays one
        // burst and not two.
        m_burstTimer = 0.0f;
        if (SceneObject* effect = m_scene.get(m_particleEffect)) {
            effect->getComponent<ParticleSystem>()->play();
        }
    }
    // The scene moves first, then the draw list is built from it, then the damage is taken from
    // that list; in another order the picture or the damage would lag a frame behind.
    m_scene.step(dt);
    if (const SceneObject* camera = m_scene.get(m_camera)) {
        m_drawList.build(m_scene, *camera->getComponent<UICamera>());
    }
    m_damage.update(m_drawList.items());
}

void Gallery::paint(SdlRenderer& renderer) {
    draw(renderer);
}

// Renders the list as last built and changes nothing in the scene, so drawing again without a new
// frame gives the same picture.
void Gallery::draw(SdlRenderer& renderer) {
    renderer.render(m_drawList);
}

// Gives the icon's place on the screen, or an empty Rect when the name is unknown or its icon is
// not in the draw list. The loop is bounded by both lists because setSprites can change the number
// of names before the icons are rebuilt.
Rect Gallery::iconRect(std::string_view spriteName) const {
    for (std::size_t i = 0; i < m_setup.spriteNames.size() && i < m_icons.size(); ++i) {
        if (m_setup.spriteNames[i] != spriteName) {
            continue;
        }
        for (const DrawItem& item : m_drawList.items()) {
            if (item.object == m_icons[i]) {
                return item.screenRect;
            }
        }
    }
    return {};
}

void Gallery::onTap(Vec2 screen) {
    // Tested against the last built draw list, so a tap meets what was in place at that frame.
    const ObjectHandle hit = m_drawList.hitTest(m_scene, screen);
    if (hit) {
        m_scene.click(hit);
    }
}

void Gallery::onSwipe(const Gesture& gesture) {
    // m_dragY follows finger 0 alone; a second finger would make the list jump.
    if (gesture.finger != 0) {
        return;
    }
    const SceneObject* content = m_scene.get(m_content);
    const SceneObject* panel = content != nullptr ? m_scene.get(content->parent()) : nullptr;
    if (panel == nullptr) {
        return;
    }
    // Only drags that began over the panel scroll it.
    const Panel* clip = panel->getComponent<Panel>();
    // Not checked for null: layout creates the camera before the panel, so a panel found above
    // implies a camera.
    const SceneObject* camera = m_scene.get(m_camera);
    // Read from right to left: panel units to world, then world to screen pixels, the units of the
    // gesture.
    const Affine2 toScreen = camera->getComponent<UICamera>()->worldToScreenTransform() *
                             m_scene.worldTransform(panel->handle());
    // The start of the drag decides, not the present position, so a drag that leaves the panel
    // goes on scrolling.
    if (!toScreen.bounds(clip->localClipRect())
             .contains({gesture.startPosition.x, gesture.startPosition.y})) {
        return;
    }
    m_idle = 0.0f;
    // Only the movement since the last step counts: y going from 600 to 640 at a scale of 2 adds
    // 20 units. m_dragY must then move along, or the same distance would be added again.
    scrollBy((gesture.position.y - m_dragY) / m_uiScale);
    m_dragY = gesture.position.y;
}

}  // namespace tovos
