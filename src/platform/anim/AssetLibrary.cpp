#include "platform/anim/AssetLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/anim/ClipReader.h"
#include "platform/assets/TextAssets.h"
#include "platform/particles/ParticleReader.h"

namespace tovos::platform {

AssetTextLoader jsonFolderLoader(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view name) -> std::optional<AssetText> {
        if (!isPlainAssetName(name)) {
            return std::nullopt;  // nothing outside the folder is ever opened
        }
        const std::filesystem::path path = folder / (std::string(name) + ".json");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return AssetText{path.string(), std::move(text).str()};
    };
}

ClipLibrary makeClipLibrary(AssetTextLoader loader) {
    return ClipLibrary("clip", &readClip, std::move(loader));
}

ParticleLibrary makeParticleLibrary(AssetTextLoader loader) {
    return ParticleLibrary("particle effect", &readParticleSettings, std::move(loader));
}

}  // namespace tovos::platform
