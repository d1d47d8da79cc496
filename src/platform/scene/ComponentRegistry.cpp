/*
 * Looks up a reader by the component's type text and runs it on the same FieldReader, so an
 * unknown type and a bad field end in one shared error state.
 */
#include "platform/scene/ComponentRegistry.h"

#include <utility>

namespace tovos::platform {

void ComponentRegistry::add(std::string typeName, ComponentReader reader) {
    m_readers[std::move(typeName)] = std::move(reader);
}

bool ComponentRegistry::contains(std::string_view typeName) const {
    return m_readers.find(typeName) != m_readers.end();
}

std::unique_ptr<Component> ComponentRegistry::read(FieldReader& fields) const {
    const std::string type = fields.string("type");
    if (!fields.ok()) {
        return nullptr;
    }
    const auto it = m_readers.find(type);
    if (it == m_readers.end()) {
        fields.failAt("type", "unknown component \"" + type + "\"");
        return nullptr;
    }
    std::unique_ptr<Component> component = it->second(fields);
    if (!fields.ok()) {
        return nullptr;
    }
    // A reader that returns null without recording an error becomes an error here, so a null
    // result always comes with ok() false.
    if (component == nullptr) {
        fields.fail("component \"" + type + "\" could not be read");
    }
    return component;
}

}  // namespace tovos::platform
