#pragma once
// Clip and particle files by name, read once on first use and shared from then on. Where the
// text comes from is a function, so the asset store, a directory or a test can stand behind it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tovos::platform {

class Clip;
struct ParticleSettings;

struct AssetText {
    std::string fileName;  // named in load errors
    std::string text;
};

// The text of the asset with that name, or nullopt when there is none.
using AssetTextLoader = std::function<std::optional<AssetText>(std::string_view name)>;

// Loads "<folder>/<name>.json"; names that could leave the folder are refused (nullopt).
AssetTextLoader jsonFolderLoader(std::filesystem::path folder);

template <class T>
class AssetLibrary {
  public:
    using Reader = Result<T> (*)(std::string_view text, std::string_view fileName);

    AssetLibrary(std::string kind, Reader reader, AssetTextLoader loader = {})
        : m_kind(std::move(kind)), m_reader(reader), m_loader(std::move(loader)) {}

    // Makes the asset known under the name, replacing any loaded one.
    void add(std::string name, T value) {
        m_loaded[std::move(name)] = std::make_shared<const T>(std::move(value));
    }

    // The asset, read on first use. A missing asset is an error naming it; a malformed one
    // gives its reader's error (file and JSON path) and is tried again on the next request.
    Result<std::shared_ptr<const T>> find(std::string_view name) {
        if (const auto it = m_loaded.find(name); it != m_loaded.end()) {
            return it->second;
        }
        std::optional<AssetText> text = m_loader ? m_loader(name) : std::nullopt;
        if (!text) {
            return Error{"no " + m_kind + " named \"" + std::string(name) + "\""};
        }
        Result<T> read = m_reader(text->text, text->fileName);
        if (!read) {
            return read.error();
        }
        auto shared = std::make_shared<const T>(std::move(read).value());
        m_loaded.emplace(std::string(name), shared);
        return shared;
    }

  private:
    std::string m_kind;
    Reader m_reader;
    AssetTextLoader m_loader;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> m_loaded;
};

using ClipLibrary = AssetLibrary<Clip>;
using ParticleLibrary = AssetLibrary<ParticleSettings>;

// Libraries reading the clip and particle file formats.
ClipLibrary makeClipLibrary(AssetTextLoader loader);
ParticleLibrary makeParticleLibrary(AssetTextLoader loader);

}  // namespace tovos::platform
