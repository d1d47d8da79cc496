#pragma once
// Type name -> reader, for the components of UI assets and scene files. Each module registers
// its own kinds ("Sprite", "TweenPosition", ...); copies are made by Component::clone().

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/FieldReader.h"

namespace tovos::platform {

// Reads the fields of one component object. On a bad field it records the error in the reader
// (and may return null); the loader checks the reader, not the pointer.
using ComponentReader = std::function<std::unique_ptr<Component>(FieldReader&)>;

class ComponentRegistry {
  public:
    // Registers (or replaces) the reader of a type name.
    void add(std::string typeName, ComponentReader reader);
    bool contains(std::string_view typeName) const;

    // Reads {"type": "<name>", ...fields}; an unknown type is an error at the "type" key.
    std::unique_ptr<Component> read(FieldReader& fields) const;

  private:
    std::map<std::string, ComponentReader, std::less<>> m_readers;
};

}  // namespace tovos::platform
