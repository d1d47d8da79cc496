#pragma once
// A small, copyable reference to a scene object. It goes stale safely: once the object is
// destroyed, Scene::get() answers null for it, even if the slot is reused.

#include <cstdint>
#include <functional>

namespace tovos::platform {

struct ObjectHandle {
    static constexpr std::uint32_t kNoIndex = 0xffffffffu;

    std::uint32_t index = kNoIndex;
    std::uint32_t generation = 0;

    // True when the handle names some object (alive or not); the scene decides liveness.
    bool isSet() const { return index != kNoIndex; }
    explicit operator bool() const { return isSet(); }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace tovos::platform

template <>
struct std::hash<tovos::platform::ObjectHandle> {
    std::size_t operator()(tovos::platform::ObjectHandle h) const noexcept {
        return (static_cast<std::size_t>(h.generation) << 32) ^ h.index;
    }
};
