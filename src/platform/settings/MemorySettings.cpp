/*
 * Keeps settings in a map from key to a variant, so a value carries its type with it. The typed
 * getters share one lookup and turn its null into the fallback; the setters replace the whole
 * variant, and with it the type.
 */
#include "platform/settings/MemorySettings.h"

namespace tovos::platform {

template <class T>
const T* MemorySettings::find(std::string_view key) const {
    auto it = m_values.find(key);
    // Null covers both an absent key and a value of another type: after setInt("a", 3),
    // getFloat("a", 1.5f) gives 1.5. The pointer aims into the map, so it must be read before the
    // entry changes.
    return it == m_values.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t MemorySettings::getInt(std::string_view key, int32_t fallback) const {
    const int32_t* value = find<int32_t>(key);
    return value ? *value : fallback;
}

float MemorySettings::getFloat(std::string_view key, float fallback) const {
    const float* value = find<float>(key);
    return value ? *value : fallback;
}

std::string MemorySettings::getString(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

Status MemorySettings::setInt(std::string_view key, int32_t value) {
    m_values.insert_or_assign(std::string(key), value);
    return {};
}

Status MemorySettings::setFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), value);
    return {};
}

Status MemorySettings::setString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
    return {};
}

bool MemorySettings::hasKey(std::string_view key) const {
    return m_values.contains(key);
}

StoredType MemorySettings::typeOf(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return StoredType::Absent;
    }
    // Indexed by the variant's position, so the order must follow Value: int32_t is 0, float 1,
    // std::string 2. A key last set by setFloat has index 1 and gives Float.
    constexpr StoredType kTypes[] = {StoredType::Integer, StoredType::Float, StoredType::Text};
    return kTypes[it->second.index()];
}

Status MemorySettings::deleteKey(std::string_view key) {
    auto it = m_values.find(key);
    // Removing an absent key succeeds too.
    if (it != m_values.end()) {
        m_values.erase(it);
    }
    return {};
}

Status MemorySettings::deleteAll() {
    m_values.clear();
    return {};
}

}  // namespace tovos::platform
