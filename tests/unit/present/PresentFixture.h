#pragma once
// The board with its real presentation: the scene of assets/scene/Main.json with the shipped
// clips and particle files, the null audio backend, and the board engine driven by the headless
// host (board passes, game clock, scene step and deferred destruction, as the game runs them).
//
// Layouts are those of the board scenario fixture.

#include <memory>

#include "config/AudioList.h"
#include "platform/assets/JsonAssets.h"
#include "platform/audio/NullAudio.h"
#include "platform/particles/ParticleLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "present/ScenePresenter.h"
#include "scenario/BoardFixture.h"

namespace tovos::testing {

// Every clip of the audio list named after its field, as the sound builder names the files.
AudioList NamedAudioList();

// Builds on the board scenario fixture (layout, portals, swipes, the headless host) and swaps
// its recording presenter for the real one, stepping the scene after every frame.
class PresentFixture : public BoardFixture {
  protected:
    PresentFixture();
    ~PresentFixture() override;

    // Builds the board from the loaded stage and draws one frame.
    void build(int32_t seed = 7);
    // Runs until nothing falls or is being removed; false after maxSeconds.
    bool runUntilStill(double maxSeconds = 10.0);

    // The object's T, or null when the object is gone or has none.
    template <class T>
    T* componentOf(platform::ObjectHandle handle) {
        platform::SceneObject* o = scene.get(handle);
        return o != nullptr ? o->getComponent<T>() : nullptr;
    }

    ScenePresenter& presenter() { return *m_presenter; }
    // The board's drawing pass, put on the scene.
    void drawBoard() {
        board().DrawGraphics();
        deliverEvents();
    }

    platform::JsonAssetStore assets{{{TOVOS_DEFAULT_ASSET_DIR}}};
    platform::ComponentRegistry registry;
    platform::Scene scene;
    std::shared_ptr<platform::ParticleLibrary> effects;
    platform::NullAudio audio;
    platform::MusicSource music{audio};
    AudioList audioList = NamedAudioList();

  private:
    void afterFrame(float frameTime) override;

    std::unique_ptr<ScenePresenter> m_presenter;
};

}  // namespace tovos::testing
