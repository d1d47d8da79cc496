#pragma once
// The gallery: a scene that shows the backends working before the game is wired in. Every atlas
// sprite by name in a clipped, scrolling panel; labels in English, Chinese and both mixed, with
// outline, shadow and colour tags; a button that counts its presses and plays a sound; a toggle
// that starts and stops the music; a particle system that bursts again and again.
//
// Taps reach the button and the toggle through the draw list's hit test; a vertical swipe over
// the sprite panel scrolls it (it also scrolls by itself after a few seconds of rest).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/Application.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/input/TouchGestures.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameDamage.h"
#include "platform/scene/Scene.h"

namespace tovos {

struct GallerySetup {
    std::vector<std::string> spriteNames;  // shown in this order
    const platform::AtlasIndex* atlas = nullptr;
    platform::ParticleSettings particles;  // its sprite falls back to a white square if missing
    std::string clickClip;                 // one-shot of the button; empty plays nothing
    std::string musicClip;                 // looped while the toggle is on; empty plays nothing
};

class Gallery final : public platform::Application, public platform::FramePainter {
  public:
    // The order the gallery shows sprites in: the board's pieces "Item1".."Item9" first, then
    // every other name as given.
    static std::vector<std::string> showingOrder(std::vector<std::string> names);

    // The sprite panel's grid, in UI units.
    static constexpr float kCellWidth = 200.0f;
    static constexpr float kCellHeight = 64.0f;
    static constexpr float kIconSize = 52.0f;

    explicit Gallery(GallerySetup setup);
    // The sprites to show and the atlas that sizes them; takes effect at the next layout
    // (onStart, or a change of screen size).
    void setSprites(std::vector<std::string> names, const platform::AtlasIndex* atlas);

    void onStart(platform::HostServices& host) override;
    void OnFrame() override;
    void onFrameEnd() override { m_scene.flushDestroyed(); }
    // Its burst timer and scrolling run in every frame; only a frame that shows the same as the
    // last goes undrawn.
    platform::FramePacing framePacing() const override {
        return {m_damage.changed(), m_damage.area(), 0.0};
    }

    void paint(platform::SdlRenderer& renderer) override;

    // Draws the current frame into any SDL renderer (the host's, or an off-screen canvas).
    void draw(platform::SdlRenderer& renderer);

    int presses() const { return m_presses; }
    bool toggleOn() const;
    // The screen rectangle (pixels, origin bottom-left) of the named sprite's icon in the
    // panel, as of the last frame; empty when it is not shown.
    platform::Rect iconRect(std::string_view spriteName) const;
    platform::ObjectHandle buttonObject() const { return m_button; }
    platform::ObjectHandle toggleObject() const { return m_toggle; }
    const platform::DrawList& drawList() const { return m_drawList; }

  private:
    void layout(platform::ScreenSize screen);
    void buildSpritePanel(platform::ObjectHandle root, platform::Rect area);
    void buildTexts(platform::ObjectHandle root, platform::Rect area);
    void buildControls(platform::ObjectHandle root, platform::Rect area);
    void onTap(platform::Vec2 screen);
    void onSwipe(const platform::Gesture& gesture);
    void scrollBy(float units);

    GallerySetup m_setup;
    platform::HostServices* m_host = nullptr;
    platform::Scene m_scene;
    platform::DrawList m_drawList;
    platform::FrameDamage m_damage;
    platform::ObjectHandle m_camera;
    platform::ObjectHandle m_uiRoot;
    platform::ObjectHandle m_content;  // scrolled inside the clipped panel
    platform::ObjectHandle m_button;
    platform::ObjectHandle m_buttonLabel;
    platform::ObjectHandle m_toggle;
    platform::ObjectHandle m_particleEffect;
    std::vector<platform::ObjectHandle> m_icons;  // parallel to m_setup.spriteNames
    platform::ScreenSize m_screen;
    float m_scroll = 0.0f;  // UI units the content is moved up
    float m_maxScroll = 0.0f;
    float m_scrollSpeed = 40.0f;  // units per second while scrolling by itself
    float m_idle = 0.0f;          // seconds since the last swipe on the panel
    float m_dragY = 0.0f;         // finger 0's last height while dragging, pixels
    float m_burstTimer = 0.0f;
    float m_uiScale = 1.0f;  // pixels per UI unit
    int m_presses = 0;
};

}  // namespace tovos
