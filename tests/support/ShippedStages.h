#pragma once
// The stages the game ships: the packaged assets and the stage count their configuration gives.
// Programs that use it link tovos_config.

#include "config/ConfigOperator.h"
#include "platform/assets/TextAssets.h"

namespace tovos::testing {

inline platform::AssetStore& shippedAssets() {
    static platform::AssetStore store(platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR});
    return store;
}

// "TotalStageCount" of the shipped "GameConfig"; 0 when it cannot be read.
inline int shippedStageCount() {
    ConfigOperator config("GameConfig");
    if (!config.Read(shippedAssets())) {
        return 0;
    }
    const Result<int32_t> count = config.GetIntValue("TotalStageCount");
    return count ? count.value() : 0;
}

}  // namespace tovos::testing
