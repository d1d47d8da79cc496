/*
 * Finds and parses JSON assets from several root folders, keeping a separate name index for each
 * kind. The constructor indexes the roots in the order given and never refreshes them, while file
 * contents are read and parsed anew on each loadJson. Callers can tell three outcomes apart: an
 * asset, an empty optional for an unknown name, and an error for a refused name or a file that
 * cannot be read or parsed.
 */
#include <algorithm>
#include <system_error>

#include "platform/assets/AssetNames.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"

namespace tovos::platform {
namespace fs = std::filesystem;

namespace {

// indexRoot visits only the kinds listed here. A new JsonAssetKind must be added to this list as
// well as to jsonAssetFolder, or its files are never indexed and its assets look missing.
constexpr JsonAssetKind kAllKinds[] = {JsonAssetKind::UI,    JsonAssetKind::Particles,
                                       JsonAssetKind::Clips, JsonAssetKind::Atlas,
                                       JsonAssetKind::Scene, JsonAssetKind::Language};

}  // namespace

JsonAssetStore::JsonAssetStore(JsonAssetStoreOptions options) {
    for (const fs::path& root : options.roots) {
        indexRoot(root);
    }
}

void JsonAssetStore::indexRoot(const fs::path& root) {
    for (JsonAssetKind kind : kAllKinds) {
        const fs::path folder = root / jsonAssetFolder(kind);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            continue;  // a root need not carry every kind
        }
        std::vector<fs::path> files;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Other files in the folder are passed over silently, and the cheap extension test
            // comes before the file type query.
            if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
                files.push_back(it->path());
            }
        }
        if (ec) {
            logError("cannot list asset folder " + folder.string() + ": " + ec.message());
        }
        // Directory order differs between file systems; sorted, "first wins" is the same
        // everywhere.
        std::sort(files.begin(), files.end());
        // The index of a kind is shared by all roots, while sorting happens within one root. With
        // roots A and B that both hold atlas/main.json, A is indexed first, so its file stays and
        // B's is logged as ignored.
        NameIndex& names = m_index[kind];
        for (const fs::path& file : files) {
            auto [pos, added] = names.emplace(file.stem().string(), file);
            if (!added) {
                logError("duplicate " + std::string(jsonAssetFolder(kind)) + " asset \"" +
                         file.stem().string() + "\": " + file.string() + " is ignored, " +
                         pos->second.string() + " is used");
            }
        }
    }
}

std::optional<fs::path> JsonAssetStore::findFile(JsonAssetKind kind, std::string_view name) const {
    // A refused name is not logged here, unlike in AssetStore::findFile.
    if (!isPlainAssetName(name)) {
        return std::nullopt;
    }
    auto names = m_index.find(kind);
    if (names == m_index.end()) {
        return std::nullopt;
    }
    auto file = names->second.find(name);
    if (file == names->second.end()) {
        return std::nullopt;
    }
    return file->second;
}

Result<std::optional<JsonAsset>> JsonAssetStore::loadJson(JsonAssetKind kind,
                                                          std::string_view name) const {
    // Checked before findFile, whose nullopt for a refused name would otherwise be reported as a
    // missing asset instead of an error.
    if (!isPlainAssetName(name)) {
        return Error{"refused asset name \"" + printableName(name) + "\": not a plain asset name"};
    }
    std::optional<fs::path> file = findFile(kind, name);
    if (!file) {
        // This is a success holding an empty optional, so the caller decides whether a missing
        // asset matters.
        return std::optional<JsonAsset>{};
    }
    Result<std::string> text = readAssetFile(*file);
    if (!text) {
        return text.error();
    }
    Result<nlohmann::json> parsed = parseJsonText(text.value(), file->string());
    if (!parsed) {
        return parsed.error();
    }
    return std::optional<JsonAsset>{JsonAsset{file->string(), std::move(parsed).value()}};
}

std::vector<std::string> JsonAssetStore::names(JsonAssetKind kind) const {
    std::vector<std::string> out;
    if (auto names = m_index.find(kind); names != m_index.end()) {
        // The map iterates in key order, which gives the sorted, duplicate-free list the interface
        // promises.
        for (const auto& [name, file] : names->second) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace tovos::platform
