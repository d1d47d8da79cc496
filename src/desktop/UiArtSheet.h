#pragma once
// The ui art sheet: the windows' sprites put together the way the screens use them, so the art
// can be judged at its real size: the head display over the in-game background, a stage info
// window of sliced panels with stars, boosters and prices, stage buttons of the map with their
// numbers, the stage notice band and the item bar. It draws only; `tovos --ui-sheet` shows it.

#include "platform/host/Application.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"

namespace tovos {

class UiArtSheet final : public platform::Application, public platform::FramePainter {
  public:
    // The atlas the renderer loaded, which sizes the sprites (may be null); must outlive the
    // sheet. Set before the host starts.
    void setAtlas(const platform::AtlasIndex* atlas) { m_scene.setAtlasIndex(atlas); }

    void onStart(platform::HostServices& host) override;
    void OnFrame() override;
    void onFrameEnd() override { m_scene.flushDestroyed(); }
    void paint(platform::SdlRenderer& renderer) override;

    const platform::DrawList& drawList() const { return m_drawList; }

  private:
    void layout(platform::ScreenSize screen);
    void buildHead(platform::ObjectHandle root, float top, float width);
    void buildStageInfo(platform::ObjectHandle root, float centreY);
    void buildMapRow(platform::ObjectHandle root, float y);
    void buildNotice(platform::ObjectHandle root, float y, float width);
    void buildItemBar(platform::ObjectHandle root, float bottom, float width);
    // A row of digit sprites "<family><d>" centred on (x, y).
    void digitRow(platform::ObjectHandle parent, std::string_view family, int number,
                  platform::Vec2 at, platform::Vec2 digitSize, float advance, int depth);

    platform::HostServices* m_host = nullptr;
    platform::Scene m_scene;
    platform::DrawList m_drawList;
    platform::ObjectHandle m_camera;
    platform::ObjectHandle m_uiRoot;
    platform::ScreenSize m_screen;
    float m_time = 0.0f;
};

}  // namespace tovos
