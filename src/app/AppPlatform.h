#pragma once
// What the application runs on: the host, the scene with the component readers its assets use,
// the packaged assets and the stored settings. The launcher builds it; everything in it outlives
// the application.

#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/host/HostServices.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/settings/Settings.h"
#include "progress/WallClock.h"

namespace tovos {

struct AppPlatform {
    platform::HostServices& host;
    platform::Scene& scene;
    const platform::ComponentRegistry& registry;
    platform::TextAssetSource& textAssets;
    const platform::JsonAssetSource& jsonAssets;
    platform::Settings& settings;
    const WallClock& wallClock;
};

}  // namespace tovos
