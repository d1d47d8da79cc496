#pragma once
// The launcher: the one part of the game a host drives. On start it builds the scene from the
// scene file "Main" with every component reader the game's assets use, creates the application
// and runs its start-up; then it forwards every host call to it, runs the routines the
// application starts, steps the scene, hands taps to the controls under them and frees what was
// destroyed during the frame.
//
// The application ends in OnQuit, while the host's services still exist: a host must deliver
// OnQuit before it goes away.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPlatform.h"
#include "app/BrellApplication.h"
#include "app/GameComponents.h"
#include "app/TovosApplication.h"
#include "platform/assets/JsonAssets.h"
#include "platform/host/Application.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameDamage.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace tovos::platform {
class TextInput;
}

namespace tovos {

namespace platform {
class AtlasIndex;
class UICamera;
}  // namespace platform

struct LauncherSetup {
    // All four must outlive the launcher.
    platform::TextAssetSource& textAssets;
    const platform::JsonAssetSource& jsonAssets;
    platform::Settings& settings;
    const WallClock& wallClock;
    TovosApplicationOptions application;
    // Sprite sizes of the loaded atlas (may be null); must outlive the launcher.
    const platform::AtlasIndex* atlas = nullptr;
};

// The sprite the start-up picture shows, read from the scene file "Main"; empty when the scene
// has no such picture or cannot be read. A host can get its art ready before the scene is built.
std::string startUpPictureSprite(const platform::JsonAssetSource& assets);

class TovosAppLaugher final : public platform::Application, public RoutineHost {
  public:
    explicit TovosAppLaugher(LauncherSetup setup);
    ~TovosAppLaugher() override;

    // platform::Application
    void onStart(platform::HostServices& host) override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnRepaint() override;
    void onFrameEnd() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    // Typing goes to the text field last tapped, while it is shown.
    void onTextTyped(std::string_view text) override;
    void onEditKey(EditKey key) override;
    // Worked out at the end of each frame from what it drew and what still moves.
    platform::FramePacing framePacing() const override { return m_pacing; }

    // RoutineHost: the routine is first resumed in the next frame.
    void StartRoutine(Routine routine) override;

    // The sprite sizes of the atlas the renderer loaded; set before the host starts.
    void setAtlas(const platform::AtlasIndex* atlas) { m_setup.atlas = atlas; }
    // Where the renderer puts a label's text, so a changed label damages only its own part of
    // the screen; set before the host starts.
    void setLabelBounds(platform::FrameDamage::LabelBounds bounds) {
        m_damage.setLabelBounds(std::move(bounds));
    }

    // Null before onStart, or when the scene could not be built.
    TovosApplication* application() const { return m_application.get(); }
    // Why the game could not do what it was started for (no scene, no application, the
    // developer stage not entered); empty when nothing went wrong.
    std::string fatalError() const;
    platform::Scene& scene() { return m_scene; }
    // What the last frame drew, through the scene's UI camera; taps are hit-tested against it.
    const platform::DrawList& drawList() const { return m_drawList; }
    const platform::UICamera* camera() const;

  private:
    bool buildScene();
    void onTap(const platform::Gesture& gesture);
    // The text field that takes typing: selected, active and alive; null when none is.
    platform::TextInput* selectedInput();
    void updatePacing();

    LauncherSetup m_setup;
    // Declared so that the application goes first, then the scene it lives in, then the
    // component readers and libraries the scene's components were read with.
    GameComponentLibraries m_libraries;
    platform::ComponentRegistry m_registry;
    platform::Scene m_scene;
    platform::DrawList m_drawList;
    platform::ObjectHandle m_cameraObject;
    platform::HostServices* m_host = nullptr;
    std::optional<AppPlatform> m_platform;
    std::vector<Routine> m_routines;
    std::vector<Routine> m_startedRoutines;  // started during the frame, resumed from the next
    std::optional<platform::GestureHandlerId> m_tapHandler;
    std::unique_ptr<TovosApplication> m_application;
    std::string m_fatalError;
    platform::FrameDamage m_damage;
    platform::FramePacing m_pacing;
};

}  // namespace tovos
