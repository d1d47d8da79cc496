#pragma once
// JSON asset files of one kind by name, read from the JSON assets on first use and shared from then
// on, so a file is checked once however many players and effects use it.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/assets/JsonAssets.h"
#include "platform/core/Result.h"

namespace tovos::platform {

template <class T>
class AssetLibrary {
  public:
    using Reader = Result<T> (*)(const nlohmann::json& document, std::string_view fileName);

    // Reads assets of `kind` from `source` (which must outlive the library) with `reader`;
    // `what` names the kind in messages ("clip").
    AssetLibrary(const JsonAssetSource& source, JsonAssetKind kind, Reader reader, std::string what)
        : m_source(source), m_kind(kind), m_reader(reader), m_what(std::move(what)) {}

    // Makes an asset built in code known under the name, in place of any file of that name.
    void add(std::string name, T value) {
        m_loaded[std::move(name)] = std::make_shared<const T>(std::move(value));
    }

    // The asset, read on first use; null when there is none of that name. A malformed one is
    // an error naming the file and the JSON path, and is read again on the next request.
    Result<std::shared_ptr<const T>> find(std::string_view name) {
        if (const auto it = m_loaded.find(name); it != m_loaded.end()) {
            return it->second;
        }
        auto asset = m_source.loadJson(m_kind, name);
        if (!asset) {
            return asset.error();
        }
        if (!asset.value()) {
            return std::shared_ptr<const T>();
        }
        Result<T> read = m_reader(asset.value()->json, asset.value()->file);
        if (!read) {
            return read.error();
        }
        auto shared = std::make_shared<const T>(std::move(read).value());
        m_loaded.emplace(std::string(name), shared);
        return shared;
    }

    // find(), with a missing asset as an error "no <what> named "<name>"".
    Result<std::shared_ptr<const T>> require(std::string_view name) {
        auto found = find(name);
        if (found && found.value() == nullptr) {
            return Error{"no " + m_what + " named \"" + std::string(name) + "\""};
        }
        return found;
    }

  private:
    const JsonAssetSource& m_source;
    JsonAssetKind m_kind;
    Reader m_reader;
    std::string m_what;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> m_loaded;
};

}  // namespace tovos::platform
