/*
 * Serves text files from a packaged folder tree and, in development mode, files saved over them.
 * The constructor walks the tree once and fills maps by extension and then by file name; packaged
 * lookups use only those maps, so a file added later is not seen. Saves bypass the index: loadText
 * looks in saveDir on disk first, so a save counts from the next load on. A missing asset and an
 * unreadable file both load as nullopt, but the unreadable one is also logged.
 */
#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/assets/AssetNames.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"

namespace tovos::platform {
namespace fs = std::filesystem;

namespace {

// Turns a read error into a log line plus nullopt, because the loadText interface has no way to
// return an error.
std::optional<std::string> readWholeFile(const fs::path& path) {
    Result<std::string> text = readAssetFile(path);
    if (!text) {
        logError(text.error().message);
        return std::nullopt;
    }
    return std::move(text).value();
}

// The error_code overload does not throw; a path that is missing or cannot be examined counts as
// no file.
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

AssetStore::AssetStore(AssetStoreOptions options) : m_options(std::move(options)) {
    buildIndex();
}

void AssetStore::buildIndex() {
    std::error_code ec;
    if (!fs::is_directory(m_options.root, ec)) {
        logError("asset folder " + m_options.root.string() + " does not exist");
        // The index stays empty, so packaged lookups find nothing, while development saves can
        // still be written and read.
        return;
    }
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(m_options.root, kAssetFolderWalk, ec);
    // A successful increment clears ec, so an entry whose type cannot be read is just left out;
    // only a failed step ends the walk. Files collected before that are still indexed.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        stopBelowMaxDepth(it);
        if (it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        logError("cannot list asset folder " + m_options.root.string() + ": " + ec.message());
    }
    // Directory order differs between file systems; sorting makes "first wins" the same
    // everywhere.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        NameIndex& names = m_filesByExtension[file.extension().string()];
        // emplace keeps an existing entry, which is what makes the first path in sorted order win.
        // For a/Level12.txt and b/Level12.txt, "Level12" stays with the one under a/.
        auto [pos, added] = names.emplace(file.stem().string(), file);
        // Only text assets share one name space; JSON assets are told apart by their kind's
        // folder (the JSON asset store), so the same name under ui/ and particles/ is fine.
        if (!added && file.extension() == ".txt") {
            logError("duplicate asset name \"" + file.stem().string() + "\": " + file.string() +
                     " is ignored, " + pos->second.string() + " is used");
        }
    }
}

std::optional<fs::path> AssetStore::findFile(std::string_view name,
                                             std::string_view extension) const {
    if (!checkAssetName(name)) {
        return std::nullopt;
    }
    auto kind = m_filesByExtension.find(extension);
    if (kind == m_filesByExtension.end()) {
        return std::nullopt;
    }
    auto file = kind->second.find(name);
    if (file == kind->second.end()) {
        return std::nullopt;
    }
    return file->second;
}

std::optional<std::string> AssetStore::loadText(std::string_view name) const {
    if (!checkAssetName(name)) {
        return std::nullopt;
    }
    if (m_options.developmentSaves) {
        // A level saved in development mode is what the next load of that level reads.
        fs::path saved = m_options.saveDir / (std::string(name) + ".txt");
        if (isRegularFile(saved)) {
            // An existing save that cannot be read gives nullopt; there is no fallback to the
            // packaged file.
            return readWholeFile(saved);
        }
    }
    std::optional<fs::path> file = findFile(name, ".txt");
    if (!file) {
        return std::nullopt;
    }
    return readWholeFile(*file);
}

Status AssetStore::saveText(std::string_view name, std::string_view content) {
    if (!canSave()) {
        return {};
    }
    if (!checkAssetName(name)) {
        return Error{"cannot save asset \"" + printableName(name) + "\": not a plain asset name"};
    }
    std::error_code ec;
    fs::create_directories(m_options.saveDir, ec);
    if (ec) {
        return Error{"cannot create " + m_options.saveDir.string() + ": " + ec.message()};
    }
    const fs::path target = m_options.saveDir / (std::string(name) + ".txt");
    // The temporary file sits in the same folder as the target so that the rename stays within one
    // file system. Its extension is ".saving", so it is never taken for a ".txt" asset.
    const fs::path temporary = m_options.saveDir / (std::string(name) + ".txt.saving");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string bytes = withBom(content);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a late write failure such as a full disk shows in
        // the check below, before the old save is replaced.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return Error{"cannot write " + temporary.string()};
        }
    }
    // Replacing in one step means a crash mid-save never leaves a half-written level behind.
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Error{"cannot replace " + target.string() + ": " + ec.message()};
    }
    return {};
}

}  // namespace tovos::platform
