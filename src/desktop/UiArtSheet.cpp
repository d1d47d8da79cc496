// The ui art sheet. Sections: layout, head display, stage info, map row, stage notice, item bar.
#include "desktop/UiArtSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/SceneParts.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"

namespace tovos {

using namespace platform;
using desktop::addLabel;
using desktop::addSprite;
using desktop::place;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kBrown = Color::fromBytes(106, 52, 18);
const Color kOutline = Color::fromBytes(40, 20, 60);

Sprite& sliced(Scene& scene, ObjectHandle object, std::string_view sprite, Vec2 size, int depth) {
    Sprite& s = addSprite(scene, object, sprite, size, kWhite, depth);
    s.setType(SpriteType::Sliced);
    return s;
}

// Passes no alignment, so the text is centred by addLabel's default.
Label& outlinedLabel(Scene& scene, ObjectHandle object, std::string text, int fontSize, Vec2 size) {
    Label& label = addLabel(scene, object, std::move(text), fontSize, size);
    label.setEffect(TextEffect::Outline);
    label.setEffectColor(kOutline);
    label.setEffectDistance({2, 2});
    return label;
}

}  // namespace

// Keeps a pointer to the host for OnFrame, so the host must outlive the sheet's frames. The layout
// made here already sizes sprites, which is why the atlas has to be set earlier.
void UiArtSheet::onStart(HostServices& host) {
    m_host = &host;
    host.setTargetFrameRate(60);
    layout(host.screenSize());
}

// The order matters: a changed screen size rebuilds the scene first, then the scene steps, and the
// draw list is built last, so the list describes the tree of this frame. Without a host the step
// is zero seconds long.
void UiArtSheet::OnFrame() {
    const float dt = m_host != nullptr ? m_host->frameTime() : 0.0f;
    // layout() records the size it was given, so one resize causes one rebuild and not one in each
    // later frame.
    if (m_host != nullptr && !(m_host->screenSize() == m_screen)) {
        layout(m_host->screenSize());
    }
    m_time += dt;
    m_scene.step(dt);
    // The camera is looked up by handle each frame because layout() replaces it. If the lookup
    // finds nothing, the previous draw list stays as it was.
    if (const SceneObject* camera = m_scene.get(m_camera)) {
        m_drawList.build(m_scene, *camera->getComponent<UICamera>());
    }
}

// Draws the list last built by OnFrame or layout() and leaves the scene untouched.
void UiArtSheet::paint(SdlRenderer& renderer) {
    renderer.render(m_drawList);
}

// ---- layout ---------------------------------------------------------------------------------

void UiArtSheet::layout(ScreenSize screen) {
    m_screen = screen;
    // A relayout starts again from nothing. Destroying the camera and the UI root is enough,
    // because every other object of the sheet is placed below the UI root. onFrameEnd then flushes
    // what was destroyed.
    if (m_camera) {
        m_scene.destroy(m_camera);
    }
    if (m_uiRoot) {
        m_scene.destroy(m_uiRoot);
    }
    m_camera = m_scene.create("Camera");
    UICamera& camera = m_scene.get(m_camera)->addComponent<UICamera>();
    // The camera works with the real screen size in pixels, while everything placed below the UI
    // root uses UI units.
    camera.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    const Vec2 ui = desktop::uiSize(screen);
    m_uiRoot = m_scene.create("UI Root");
    UIRoot& root = m_scene.get(m_uiRoot)->addComponent<UIRoot>();
    // The logical height is fixed first and the real height applied after it. On a 1920x1080
    // screen 960 units cover 1080 pixels, so one unit is 1.125 pixels.
    root.setScaling(UIScaling::Constrained);
    root.setManualHeight(static_cast<int>(ui.y));
    root.applyScreenHeight(screen.height);

    // The background covers the screen whatever its shape.
    const float cover = std::max(ui.x / 720.0f, ui.y / 1280.0f);
    // Taking the larger ratio keeps the 720x1280 shape and leaves no gap. A 1706x960 UI gives a
    // sprite of about 1706x3033, which runs past the top and bottom edges. Depth -10 keeps it
    // behind the other sprites, which start at 0.
    addSprite(m_scene, place(m_scene, "Background", m_uiRoot, {}), "Game_Background",
              {720.0f * cover, 1280.0f * cover}, kWhite, -10);

    // The UI's origin is the screen centre with y pointing up, so a height of 1137 runs from 568.5
    // down to -568.5. The head and window are placed from the top, the notice and item bar from
    // the bottom.
    const float top = ui.y / 2;
    const float bottom = -ui.y / 2;
    buildHead(m_uiRoot, top, ui.x);
    // The window sits under the head; the map row and the notice share what is left above the
    // item bar.
    const float windowCentre = top - 150 - 245;
    // The centre lies below the head's 150 units by half the window's height of 470 plus a gap of
    // 10. For a height of 1137 that is 173.5, which puts the window's lower edge at -61.5 and the
    // map row at -181.5.
    buildStageInfo(m_uiRoot, windowCentre);
    const float below = windowCentre - 235;
    const float barTop = bottom + 140;
    buildMapRow(m_uiRoot, below - 120);
    // 62 is half the notice's height, so its lower edge rests on the top of the item bar.
    buildNotice(m_uiRoot, barTop + 62, ui.x);
    buildItemBar(m_uiRoot, bottom, ui.x);
    // Building the list here as well gives paint() something to draw before the first OnFrame.
    m_drawList.build(m_scene, camera);
}

void UiArtSheet::digitRow(ObjectHandle parent, std::string_view family, int number, Vec2 at,
                          Vec2 digitSize, float advance, int depth) {
    // Negative numbers show as 0. The text has at least one character, so size() - 1 below cannot
    // wrap round.
    const std::string text = std::to_string(std::max(0, number));
    // Half the distance between the first and last digit is taken off the centre. For 1250 at x
    // -125 with an advance of 20, the digits stand at -155, -135, -115 and -95. An advance smaller
    // than the digit width makes neighbours overlap.
    const float start = at.x - advance * static_cast<float>(text.size() - 1) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const ObjectHandle digit =
            place(m_scene, "Digit", parent, {start + advance * static_cast<float>(i), at.y});
        // The digit's character completes the sprite name, so "NumGold" and 1 give "NumGold1".
        addSprite(m_scene, digit, std::string(family) + text[i], digitSize, kWhite, depth);
    }
}

// ---- head display ---------------------------------------------------------------------------

void UiArtSheet::buildHead(ObjectHandle root, float top, float width) {
    // The bar is 150 high and centred 75 below the top, so it touches the screen's upper edge.
    const ObjectHandle head = place(m_scene, "Head", root, {0, top - 75});
    sliced(m_scene, head, "Header_Bar", {width, 150}, 0);

    addSprite(m_scene, place(m_scene, "Hearts", head, {-250, 18}), "Large_4", {72, 66}, kWhite, 2);
    addSprite(m_scene, place(m_scene, "Coin", head, {-190, 18}), "Coin", {44, 44}, kWhite, 2);
    // The amounts on this sheet are fixed samples; none is read from a game.
    digitRow(head, "NumGold", 1250, {-125, 18}, {24, 33}, 20, 2);
    addSprite(m_scene, place(m_scene, "Plus", head, {-62, 18}), "BtnRound_Plus", {40, 40}, kWhite,
              2);

    const ObjectHandle moves = place(m_scene, "Moves", head, {20, 18});
    sliced(m_scene, moves, "Panel_Dark", {110, 64}, 1);
    addSprite(m_scene, place(m_scene, "Icon", moves, {-28, 0}), "Icon_Moves", {40, 40}, kWhite, 2);
    digitRow(moves, "NumWhite", 25, {20, 0}, {26, 36}, 21, 2);

    const ObjectHandle score = place(m_scene, "Score", head, {190, 18});
    sliced(m_scene, score, "ProgressBack", {200, 30}, 1);
    Sprite& fill = addSprite(m_scene, place(m_scene, "Fill", score, {0, 0}), "ProgressFill",
                             {184, 22}, kWhite, 2);
    // Only 62% of the fill's 184 units shows, about 114.
    fill.setType(SpriteType::Filled);
    fill.setFillDirection(FillDirection::Horizontal);
    fill.setFillAmount(0.62f);
    const char* stars[] = {"LightStar", "LightStar", "Start"};
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -30, 16 and 62 on the progress bar, and depth 3 keeps them above
        // its fill.
        addSprite(m_scene, place(m_scene, "Star", score, {-30.0f + 46.0f * i, 2}), stars[i],
                  {40, 38}, kWhite, 3);
    }
    // These digits hang on the head and not on the score bar, so their position repeats the bar's
    // x of 190 and lies 48 units below it.
    digitRow(head, "NumWhite", 4820, {190, -30}, {22, 30}, 18, 2);
}

// ---- stage info -----------------------------------------------------------------------------

void UiArtSheet::buildStageInfo(ObjectHandle root, float centreY) {
    const ObjectHandle window = place(m_scene, "StageInfo", root, {0, centreY});
    sliced(m_scene, window, "Panel_Window", {560, 470}, 0);
    // The window's top edge is at 235 and the ribbon reaches 222 + 46 = 268, so it sticks out 33
    // units above the window.
    const ObjectHandle ribbon = place(m_scene, "Ribbon", window, {0, 222});
    sliced(m_scene, ribbon, "Ribbon_Title", {400, 92}, 2);
    outlinedLabel(m_scene, place(m_scene, "Title", ribbon, {0, 8}), "Level 12", 34, {300, 50});
    addSprite(m_scene, place(m_scene, "Close", window, {250, 205}), "BtnRound_Close", {76, 76},
              kWhite, 3);

    const char* stars[] = {"Star_Large", "Star_Large", "Star_Dark"};
    for (int i = 0; i < 3; ++i) {
        const float x = -110.0f + 110.0f * i;
        // The middle star stands 18 units higher than its neighbours, which makes an arc.
        addSprite(m_scene, place(m_scene, "Star", window, {x, i == 1 ? 150.0f : 132.0f}), stars[i],
                  {92, 88}, kWhite, 2);
    }
    const ObjectHandle target = place(m_scene, "Target", window, {0, 62});
    sliced(m_scene, target, "Panel_Inner", {460, 58}, 1);
    addSprite(m_scene, place(m_scene, "Icon", target, {-190, 0}), "MapPoint_Type2", {52, 52},
              kWhite, 2);
    Label& goal = addLabel(m_scene, place(m_scene, "Text", target, {10, 0}), "Clear all the jelly",
                           24, {340, 40});
    goal.setColor(kBrown);

    const char* boosters[] = {"ItemPreGame_PlusStep", "ItemPreGame_AddEatColor",
                              "ItemPreGame_ExtraScore"};
    for (int i = 0; i < 3; ++i) {
        const float x = -160.0f + 160.0f * i;
        const ObjectHandle slot = place(m_scene, "Slot", window, {x, -40});
        addSprite(m_scene, slot, "Item_Large", {120, 120}, kWhite, 1);
        addSprite(m_scene, place(m_scene, "Icon", slot, {0, 2}), boosters[i], {86, 86}, kWhite, 2);
        // Only the last slot carries a tick, so both the chosen and the plain look are on show.
        if (i == 2) {
            addSprite(m_scene, place(m_scene, "Tick", slot, {42, 40}), "CheckBox_On", {44, 44},
                      kWhite, 3);
        }
        // The price is a child of the window and not of its slot, so it needs the slot's x again.
        // The three tags read 30, 50 and 70.
        const ObjectHandle price = place(m_scene, "Price", window, {x, -125});
        sliced(m_scene, price, "PriceTag", {120, 46}, 2);
        digitRow(price, "NumBrown", 30 + 20 * i, {16, 0}, {22, 30}, 18, 3);
    }
    const ObjectHandle play = place(m_scene, "Play", window, {0, -195});
    sliced(m_scene, play, "Btn_Green", {280, 88}, 2);
    outlinedLabel(m_scene, place(m_scene, "Text", play, {0, -2}), "Play", 36, {240, 44});
}

// ---- map row --------------------------------------------------------------------------------

void UiArtSheet::buildMapRow(ObjectHandle root, float y) {
    const ObjectHandle row = place(m_scene, "MapRow", root, {0, y});
    addSprite(m_scene, place(m_scene, "Cloud", row, {-200, 70}), "MapCloud2", {180, 90},
              Color{1, 1, 1, 0.85f}, 0);
    struct Button {
        int stage;
        int type;
        bool current;
        int stars;
    };
    // The samples cover one, two and three digit stages, five types, the current stage and zero to
    // three stars.
    const Button buttons[] = {{7, 1, false, 3},
                              {9, 4, false, 2},
                              {12, 2, true, 0},
                              {26, 3, false, 1},
                              {105, 0, false, 0}};
    for (int i = 0; i < 5; ++i) {
        const Button& b = buttons[i];
        const ObjectHandle button = place(m_scene, "Stage", row, {-240.0f + 120.0f * i, 0});
        // The background art depends on how many digits the number has: stage 12 of type 2, being
        // current, uses "CurMapPoint_Type2Num2", and stage 105 uses "MapPoint_Type0Num3". Numbers
        // above 999 would also take the three digit art.
        const int digits = b.stage >= 100 ? 3 : b.stage >= 10 ? 2 : 1;
        const std::string sprite = std::string(b.current ? "CurMapPoint_Type" : "MapPoint_Type") +
                                   std::to_string(b.type) + "Num" + std::to_string(digits);
        // The current stage's art is larger and has its own offset from the button's origin, so
        // the number can stay at the origin in both cases. It also gets a head marker above it.
        if (b.current) {
            addSprite(m_scene, place(m_scene, "BtnBackground", button, {2, 25}), sprite, {122, 112},
                      kWhite, 1);
            addSprite(m_scene, place(m_scene, "Head", button, {0, 100}), "MapHead", {80, 93},
                      kWhite, 4);
        } else {
            addSprite(m_scene, place(m_scene, "BtnBackground", button, {4, 18}), sprite, {74, 74},
                      kWhite, 1);
        }
        digitRow(button, "MapNum", b.stage, {0, 0}, {16, 21}, 13, 2);
        // Stars fill from the left, at x -24, 0 and 24, so two stars leave the right place empty
        // and zero draws none.
        for (int s = 0; s < b.stars; ++s) {
            addSprite(m_scene, place(m_scene, "Star", button, {-24.0f + 24.0f * s, -30}), "MapStar",
                      {26, 25}, kWhite, 3);
        }
    }
}

// ---- stage notice ---------------------------------------------------------------------------

void UiArtSheet::buildNotice(ObjectHandle root, float y, float width) {
    const ObjectHandle notice = place(m_scene, "Notice", root, {0, y});
    sliced(m_scene, notice, "TargetBar", {width, 124}, 0);
    addSprite(m_scene, place(m_scene, "Jelly", notice, {-150, 0}), "Icon_JellyDouble", {70, 60},
              kWhite, 1);
    outlinedLabel(m_scene, place(m_scene, "Text", notice, {40, 0}), "× 24  in 25 moves", 30,
                  {340, 50});
}

// ---- item bar -------------------------------------------------------------------------------

void UiArtSheet::buildItemBar(ObjectHandle root, float bottom, float width) {
    // Half the bar's height of 140 is added to the bottom, so the bar sits on the screen's lower
    // edge.
    const ObjectHandle bar = place(m_scene, "ItemBar", root, {0, bottom + 70});
    sliced(m_scene, bar, "Bottom_Bar", {width, 140}, 0);
    const char* items[] = {"ItemInGame_Resort", "ItemInGame_Hammer", "item_timeStop"};
    for (int i = 0; i < 3; ++i) {
        const ObjectHandle button = place(m_scene, "Item", bar, {-140.0f + 140.0f * i, -8});
        addSprite(m_scene, button, "Item_Slot", {108, 108}, kWhite, 1);
        addSprite(m_scene, place(m_scene, "Icon", button, {0, 2}), items[i], {84, 84}, kWhite, 2);
        // The last item shows the cooldown cover, drawn above its icon at the full size of the
        // slot.
        if (i == 2) {
            addSprite(m_scene, place(m_scene, "CoolDown", button, {}), "CoolDown", {108, 108},
                      kWhite, 3);
        }
    }
    // Placed from the right edge, so it follows the screen's width while the three items stay
    // centred. At a width of 640 it is centred at 260 and ends 22 units before the edge.
    addSprite(m_scene, place(m_scene, "Menu", bar, {width / 2 - 60, -8}), "BtnRound_Menu", {76, 76},
              kWhite, 1);
}

}  // namespace tovos
