#pragma once
// The stage map: a tall scrolling picture with one button per stage, the player's marker over
// the newest unlocked stage and its slide to a newly unlocked one, the heart and coin panel
// "UIMapHeart", clouds, the help effect and the blur behind the stage info.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/ObjectHandle.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenWindow.h"

namespace tovos {

class UIMap final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIMap";
    static constexpr std::string_view kHeartPanelName = "UIMapHeart";
    static constexpr float HeadMoveTime = 1.0f;  // seconds of the marker's slide
    static constexpr float HeadYOffset = 90.0f;  // the marker stands this far above a button
    static constexpr int32_t kMapHeight = 2046;  // units of the map picture

    void RefreshButtons();
    // Index = stage number - 1.
    void RefreshButton(int32_t index);
    void RefreshButtonStar(int32_t stage);
    void OpenNewButton(int32_t stage);
    // Scrolls the map so that the local position is in view.
    void MoveTo(platform::Vec3 position);
    void OnStageClicked(int32_t stage);

    // The marker's slide toward this stage, -1 when none runs.
    int32_t newStageNumber() const { return m_newStageNumber; }
    platform::ObjectHandle stageButton(int32_t stage) const;

    // Runs a map tutorial (part 1 before the first marker slide, part 2 after it). The tutorial
    // window owns its steps; without one the tutorial ends at once.
    void startMapTutorial(int part);

    void OnCreate() override;
    void OnShow() override;
    void OnShowEffectPlayOver() override;
    void OnHide() override;
    void OnHideEffectPlayOver() override;
    void OnUpdate() override;

  private:
    struct StageSlot {
        platform::ObjectHandle button;
        platform::ObjectHandle number;
    };

    platform::SceneObject* object(platform::ObjectHandle handle) const;
    platform::Vec3 headPositionOver(int32_t stage) const;
    void setActive(platform::ObjectHandle handle, bool active) const;
    void updateHeartPanel();
    void updateMarker(float frameTime);
    void finishMarker(int32_t stage);
    void updateClouds();
    void updateBlur();
    void SetStageHelp(bool on);
    void AddStagePartile(int32_t stage);
    void onHeartButton();
    void onStoreButton();
    bool stageInfoVisible() const;

    int32_t m_newStageNumber = -1;
    float m_newStageMoveTime = 0.0f;
    platform::ObjectHandle m_mapObj;
    platform::ObjectHandle m_head;
    platform::ObjectHandle m_blocker;
    std::array<platform::ObjectHandle, 2> m_clouds{};
    std::array<platform::ObjectHandle, 3> m_blurSprites{};
    platform::ObjectHandle m_helpParticle;
    bool m_helpMade = false;
    std::vector<StageSlot> m_stages;  // entry n - 1 for stage n
};

}  // namespace tovos
