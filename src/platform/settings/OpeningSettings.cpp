/*
 * Runs the opener in the background and forwards each settings call to the store it yields. All
 * the forwarding goes through store(), which collects the result once and keeps it in m_store.
 */
#include "platform/settings/OpeningSettings.h"

#include <utility>

namespace tovos::platform {

// The async policy is needed: with the default one the opener could be deferred until the first
// get().
OpeningSettings::OpeningSettings(Open open)
    : m_opening(std::async(std::launch::async, std::move(open))) {}

// Collects the store even when no call ever did, so m_store owns it and closes it as the members
// are destroyed.
OpeningSettings::~OpeningSettings() {
    (void)store();
}

Settings& OpeningSettings::store() const {
    // A future gives its result only once, so m_store marks it as taken. No lock guards this step.
    if (!m_store) {
        m_store = m_opening.get();
    }
    return *m_store;
}

int32_t OpeningSettings::getInt(std::string_view key, int32_t fallback) const {
    return store().getInt(key, fallback);
}
float OpeningSettings::getFloat(std::string_view key, float fallback) const {
    return store().getFloat(key, fallback);
}
std::string OpeningSettings::getString(std::string_view key, std::string_view fallback) const {
    return store().getString(key, fallback);
}
Status OpeningSettings::setInt(std::string_view key, int32_t value) {
    return store().setInt(key, value);
}
Status OpeningSettings::setFloat(std::string_view key, float value) {
    return store().setFloat(key, value);
}
Status OpeningSettings::setString(std::string_view key, std::string_view value) {
    return store().setString(key, value);
}
bool OpeningSettings::hasKey(std::string_view key) const {
    return store().hasKey(key);
}
StoredType OpeningSettings::typeOf(std::string_view key) const {
    return store().typeOf(key);
}
Status OpeningSettings::deleteKey(std::string_view key) {
    return store().deleteKey(key);
}
Status OpeningSettings::deleteAll() {
    return store().deleteAll();
}
std::string_view OpeningSettings::notice() const {
    // The view refers to text held by the inner store.
    return store().notice();
}

}  // namespace tovos::platform
