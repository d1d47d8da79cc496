/*
 * Keeps text assets in a map that loads and saves share, following the same name checks and
 * byte-order mark rule as the disk store.
 */
#include "platform/assets/AssetNames.h"
#include "platform/assets/TextAssets.h"

namespace tovos::platform {

MemoryTextAssets::MemoryTextAssets(TextMap texts, bool canSave)
    : m_texts(std::move(texts)), m_canSave(canSave) {}

std::optional<std::string> MemoryTextAssets::loadText(std::string_view name) const {
    if (!checkAssetName(name)) {
        return std::nullopt;
    }
    auto it = m_texts.find(name);
    if (it == m_texts.end()) {
        return std::nullopt;
    }
    return it->second;
}

Status MemoryTextAssets::saveText(std::string_view name, std::string_view content) {
    // Tested before the name, so with saving off even a refused name succeeds.
    if (!m_canSave) {
        return {};
    }
    if (!checkAssetName(name)) {
        return Error{"cannot save asset \"" + printableName(name) + "\": not a plain asset name"};
    }
    m_texts.insert_or_assign(std::string(name), withBom(content));
    // Saving a name twice lists it twice.
    m_savedNames.emplace_back(name);
    return {};
}

// Stores the text exactly as given, whatever canSave() says, and does not add to savedNames().
void MemoryTextAssets::setText(std::string name, std::string text) {
    m_texts.insert_or_assign(std::move(name), std::move(text));
}

}  // namespace tovos::platform
