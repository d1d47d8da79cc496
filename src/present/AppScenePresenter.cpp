/*
 * Gathers what the board's presenter needs from the platform and the running application, then
 * hands back the finished presenter or null.
 */
#include "present/AppScenePresenter.h"

#include "app/AppPlatform.h"
#include "app/TovosApplication.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "present/ScenePresenter.h"

namespace tovos {

std::unique_ptr<BoardPresenter> makeAppScenePresenter(AppPlatform& platform) {
    TovosApplication* app = TovosApplication::Singleton();
    // Checked before the setup is built, since music, configuration, variables and the 3D factor
    // are all read through this pointer.
    if (app == nullptr) {
        logError("The board's scene presenter needs the application");
        return nullptr;
    }
    ScenePresenterSetup setup{
        platform.scene,
        std::make_shared<platform::ParticleLibrary>(
            platform::makeParticleLibrary(platform.jsonAssets)),
        platform.host.audio(),
        app->music(),
        app->config().CurAudioList,
        app->vars(),
        app->Factor3D(),
        {},
    };
    auto presenter = ScenePresenter::create(std::move(setup));
    if (!presenter) {
        logError(presenter.error().message);
        return nullptr;
    }
    return std::move(presenter).value();
}

}  // namespace tovos
