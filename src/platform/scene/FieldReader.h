#pragma once
// Reads the fields of one JSON object of an asset file (a component, an object, a keyframe),
// keeping the JSON path for messages. A missing field or a wrong type records the first error
// ("Login.json: /children/2/components/0/size: expected [x, y], got \"big\"") and the getter
// answers the fallback, so readers stay straight-line code and check ok() once at the end.

#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/scene/Math.h"

namespace tovos::platform {

class FieldReader {
  public:
    // A reader of a whole file's top node; `file` is the name used in messages.
    FieldReader(const nlohmann::json& node, std::string file);

    const std::string& file() const { return m_shared->file; }
    // JSON pointer of this node ("" for the top, "/children/0" ...).
    const std::string& path() const { return m_path; }
    const nlohmann::json& node() const { return *m_node; }

    bool has(std::string_view key) const;

    // Required fields: a missing key is an error.
    float number(std::string_view key);
    int integer(std::string_view key);
    bool boolean(std::string_view key);
    std::string string(std::string_view key);
    Vec2 vec2(std::string_view key);
    Vec3 vec3(std::string_view key);
    // A colour is "rrggbb" / "rrggbbaa" (optionally with '#') or [r, g, b] / [r, g, b, a] in 0..1.
    Color color(std::string_view key);

    // Optional fields: a missing key gives the fallback, a wrong type is still an error.
    float number(std::string_view key, float fallback);
    int integer(std::string_view key, int fallback);
    bool boolean(std::string_view key, bool fallback);
    std::string string(std::string_view key, std::string fallback);
    Vec2 vec2(std::string_view key, Vec2 fallback);
    Vec3 vec3(std::string_view key, Vec3 fallback);
    Color color(std::string_view key, Color fallback);

    // A text field that must be one of the names; optional form gives the fallback when absent.
    template <class E>
    E choice(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names,
             E fallback) {
        if (!has(key)) {
            return fallback;
        }
        return requireChoice(key, names, fallback);
    }
    template <class E>
    E requireChoice(std::string_view key,
                    std::initializer_list<std::pair<std::string_view, E>> names, E fallback) {
        const std::string text = string(key);
        if (!ok()) {
            return fallback;
        }
        for (const auto& [name, value] : names) {
            if (name == text) {
                return value;
            }
        }
        failAt(key, "unknown value \"" + text + "\"");
        return fallback;
    }

    // A required nested object.
    FieldReader object(std::string_view key);
    // The elements of a required array (an optional one when `required` is false: an absent
    // key gives no elements).
    std::vector<FieldReader> array(std::string_view key, bool required = true);

    // This node itself as a value (for array elements).
    float asNumber();
    std::string asString();
    bool isObject() const;

    // Records an error at this node's path (or at a key under it).
    void fail(std::string_view message);
    void failAt(std::string_view key, std::string_view message);

    // False once any reader of the same file has recorded an error.
    bool ok() const { return m_shared->error.empty(); }
    // The first error, with file and JSON path.
    Error error() const { return Error{m_shared->error}; }

  private:
    struct Shared {
        std::string file;
        std::string error;
    };
    FieldReader(const nlohmann::json& node, std::string path, std::shared_ptr<Shared> shared);
    // The field's node, or null after recording "missing field".
    const nlohmann::json* require(std::string_view key);
    const nlohmann::json* optional(std::string_view key) const;
    std::string childPath(std::string_view key) const;
    void failWithValue(std::string_view key, std::string_view expected, const nlohmann::json& got);

    float toNumber(std::string_view key, const nlohmann::json& value, float fallback);
    Vec3 toVector(std::string_view key, const nlohmann::json& value, int minSize, Vec3 fallback);
    Color toColor(std::string_view key, const nlohmann::json& value, Color fallback);

    const nlohmann::json* m_node;
    std::string m_path;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace tovos::platform
