#pragma once
// The board with its real presentation: the scene of assets/scene/Main.json with the shipped
// clips and particle files, the null audio backend, and the board engine driven by the headless
// host (board passes, game clock, scene step and deferred destruction, as the game runs them).
//
// Layout: one line per row ('/' also ends a row), one blank-separated token per column:
//   .  no cell   o  a tovo at build   e  starts empty   b  birth cell
//   j  jelly     s  stone             c  cage           f  fruit exit

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "board/GameLogic.h"
#include "config/AudioList.h"
#include "platform/anim/AssetLibrary.h"
#include "platform/assets/JsonAssets.h"
#include "platform/audio/NullAudio.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettings.h"
#include "present/ScenePresenter.h"
#include "progress/GlobalVars.h"
#include "progress/WallClock.h"

namespace tovos::testing {

// Every clip of the audio list named after its field, as the sound builder names the files.
AudioList NamedAudioList();

class PresentFixture : public ::testing::Test {
  protected:
    PresentFixture();
    ~PresentFixture() override;

    void layout(std::string_view text);
    void addPortal(Position from, Position to);
    // Builds the board from the loaded stage and draws one frame.
    void build(int32_t seed = 7);
    void runFrames(int count);
    void runFor(double seconds);
    // A swipe from the centre of `from` toward its neighbour in `dir`, as pointer events.
    void swipe(Position from, TDirection dir);
    // Runs until nothing falls or is being removed; false after maxSeconds.
    bool runUntilStill(double maxSeconds = 10.0);

    // The object's T, or null when the object is gone or has none.
    template <class T>
    T* componentOf(platform::ObjectHandle handle) {
        platform::SceneObject* o = scene.get(handle);
        return o != nullptr ? o->getComponent<T>() : nullptr;
    }

    GameLogic& board() { return *m_board; }
    ScenePresenter& presenter() { return *m_presenter; }

    platform::JsonAssetStore assets{{{TOVOS_DEFAULT_ASSET_DIR}}};
    platform::ComponentRegistry registry;
    platform::Scene scene;
    std::shared_ptr<platform::ParticleLibrary> effects;
    platform::NullAudio audio;
    platform::MusicSource music{audio};
    AudioList audioList = NamedAudioList();

  private:
    platform::MemorySettings m_settings;
    ManualWallClock m_wallClock;

  protected:
    GlobalVars vars{m_settings, m_wallClock};
    StageData& stage = vars.CurStageData;
    float gameSpeed = 1.0f;

  private:
    class HostApp;
    std::unique_ptr<HostApp> m_app;
    std::unique_ptr<platform::HeadlessHost> m_host;
    std::unique_ptr<ScenePresenter> m_presenter;
    std::unique_ptr<GameLogic> m_board;
};

}  // namespace tovos::testing
