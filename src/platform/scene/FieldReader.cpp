/*
 * Turns JSON nodes into typed values for loaders that read straight through. Getters find a field
 * with require() or optional(), check and convert its value, and give a fallback when something is
 * wrong. Readers for nested nodes come from object() and array() and share one error text with
 * their parent, so a failure deep in the file is seen from the top. Readers only point into the
 * JSON, so the document has to outlive them.
 */
#include "platform/scene/FieldReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonExcerpt.h"
#include "platform/core/TextCodes.h"

namespace tovos::platform {
namespace {

using nlohmann::json;

}  // namespace

FieldReader::FieldReader(const json& node, std::string file)
    : m_node(&node), m_shared(std::make_shared<Shared>()) {
    m_shared->file = std::move(file);
}

FieldReader::FieldReader(const json& node, std::string path, std::shared_ptr<Shared> shared)
    : m_node(&node), m_path(std::move(path)), m_shared(std::move(shared)) {}

bool FieldReader::has(std::string_view key) const {
    return optional(key) != nullptr;
}

// A node that is not an object gives null without an error, so has() is false and optional getters
// give their fallback. A key whose value is JSON null is found, and then fails as a wrong type.
const json* FieldReader::optional(std::string_view key) const {
    if (!m_node->is_object()) {
        return nullptr;
    }
    const auto it = m_node->find(key);
    return it == m_node->end() ? nullptr : &*it;
}

const json* FieldReader::require(std::string_view key) {
    if (!m_node->is_object()) {
        fail("expected an object, got " + jsonExcerpt(*m_node));
        return nullptr;
    }
    const json* value = optional(key);
    if (value == nullptr) {
        failAt(key, "missing field");
    }
    return value;
}

std::string FieldReader::childPath(std::string_view key) const {
    // The top node's path is empty, so "size" there becomes "/size", and under "/children/0" it
    // becomes "/children/0/size".
    return m_path + "/" + jsonPointerToken(key);
}

void FieldReader::fail(std::string_view message) {
    // The first error stays, as later ones may only follow from reading on with fallbacks. The
    // separators put before the message make the text non-empty even for an empty message, which
    // is what ok() tests.
    if (ok()) {
        m_shared->error =
            m_shared->file + ": " + (m_path.empty() ? "/" : m_path) + ": " + std::string(message);
    }
}

void FieldReader::failAt(std::string_view key, std::string_view message) {
    if (ok()) {
        m_shared->error = m_shared->file + ": " + childPath(key) + ": " + std::string(message);
    }
}

void FieldReader::failWithValue(std::string_view key, std::string_view expected, const json& got) {
    failAt(key, "expected " + std::string(expected) + ", got " + jsonExcerpt(got));
}

float FieldReader::toNumber(std::string_view key, const json& value, float fallback) {
    if (!value.is_number()) {
        failWithValue(key, "a number", value);
        return fallback;
    }
    const double d = value.get<double>();
    // Checked as a double, since a value such as 1e39 is a finite double but lies beyond the
    // largest float (about 3.4e38).
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        failWithValue(key, "a number in range", value);
        return fallback;
    }
    return static_cast<float>(d);
}

Vec3 FieldReader::toVector(std::string_view key, const json& value, int minSize, Vec3 fallback) {
    const char* expected = "[x, y] or [x, y, z]";
    if (!value.is_array() || value.size() < static_cast<std::size_t>(minSize) || value.size() > 3) {
        failWithValue(key, expected, value);
        return fallback;
    }
    // With minSize 2, a two-element array keeps the fallback's z: [4, 5] with fallback z 7 gives
    // (4, 5, 7).
    float parts[3] = {0.0f, 0.0f, minSize == 3 ? 0.0f : fallback.z};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            failWithValue(key, expected, value);
            return fallback;
        }
        parts[i] = toNumber(key, value[i], 0.0f);
    }
    // ok() covers the whole file, so after an earlier error in another field even a good array
    // gives the fallback.
    return ok() ? Vec3{parts[0], parts[1], parts[2]} : fallback;
}

Color FieldReader::toColor(std::string_view key, const json& value, Color fallback) {
    if (value.is_string()) {
        std::string_view text = value.get_ref<const std::string&>();
        if (!text.empty() && text.front() == '#') {
            text.remove_prefix(1);
        }
        // Two hex digits per channel, with alpha staying 255 when there are only six: "#ff8000"
        // has lost its '#' by now and gives 255, 128, 0, 255. A negative digit value clears
        // `good`, and the bytes are then not used.
        if (text.size() == 6 || text.size() == 8) {
            int bytes[4] = {0, 0, 0, 255};
            bool good = true;
            for (std::size_t i = 0; i < text.size() / 2; ++i) {
                const int hi = hexDigitValue(text[2 * i]);
                const int lo = hexDigitValue(text[2 * i + 1]);
                good = good && hi >= 0 && lo >= 0;
                bytes[i] = hi * 16 + lo;
            }
            if (good) {
                return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
            }
        }
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Once `good` is false no further element is read, which keeps get<double>() away from
        // values that are not numbers. With three elements alpha stays 1.
        float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        bool good = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            good = good && value[i].is_number();
            if (good) {
                parts[i] = static_cast<float>(value[i].get<double>());
                good = parts[i] >= 0.0f && parts[i] <= 1.0f;
            }
        }
        if (good) {
            return {parts[0], parts[1], parts[2], parts[3]};
        }
    }
    failWithValue(key, "a colour (\"rrggbb\", \"rrggbbaa\" or [r, g, b, a] in 0..1)", value);
    return fallback;
}

float FieldReader::number(std::string_view key) {
    const json* v = require(key);
    return v != nullptr ? toNumber(key, *v, 0.0f) : 0.0f;
}

float FieldReader::number(std::string_view key, float fallback) {
    const json* v = optional(key);
    return v != nullptr ? toNumber(key, *v, fallback) : fallback;
}

int FieldReader::integer(std::string_view key) {
    // require() is called for its missing-key error; the optional form then looks the key up again
    // and checks the type, so both forms share one check. boolean() and string() work the same
    // way.
    if (require(key) == nullptr) {
        return 0;
    }
    return integer(key, 0);
}

int FieldReader::integer(std::string_view key, int fallback) {
    const json* v = optional(key);
    if (v == nullptr) {
        return fallback;
    }
    if (v->is_number_integer()) {
        // Unsigned values count as integers too and are compared as unsigned, so one above the
        // int64 range cannot turn negative and slip through. 3000000000 fails the bound, and 3.0
        // is refused earlier because it is stored as a float.
        if (v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                    : (v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                       v->get<std::int64_t>() <= std::numeric_limits<int>::max())) {
            return static_cast<int>(v->get<std::int64_t>());
        }
    }
    failWithValue(key, "an integer", *v);
    return fallback;
}

bool FieldReader::boolean(std::string_view key) {
    if (require(key) == nullptr) {
        return false;
    }
    return boolean(key, false);
}

bool FieldReader::boolean(std::string_view key, bool fallback) {
    const json* v = optional(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        failWithValue(key, "true or false", *v);
        return fallback;
    }
    return v->get<bool>();
}

std::string FieldReader::string(std::string_view key) {
    if (require(key) == nullptr) {
        return {};
    }
    return string(key, std::string{});
}

std::string FieldReader::string(std::string_view key, std::string fallback) {
    const json* v = optional(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        failWithValue(key, "a text", *v);
        return fallback;
    }
    return v->get<std::string>();
}

Vec2 FieldReader::vec2(std::string_view key) {
    const json* v = require(key);
    // toVector() also accepts a third element, which xy() drops: [1, 2, 9] gives (1, 2).
    return v != nullptr ? toVector(key, *v, 2, {}).xy() : Vec2{};
}

Vec2 FieldReader::vec2(std::string_view key, Vec2 fallback) {
    const json* v = optional(key);
    return v != nullptr ? toVector(key, *v, 2, {fallback.x, fallback.y, 0.0f}).xy() : fallback;
}

Vec3 FieldReader::vec3(std::string_view key) {
    const json* v = require(key);
    return v != nullptr ? toVector(key, *v, 2, {}) : Vec3{};
}

Vec3 FieldReader::vec3(std::string_view key, Vec3 fallback) {
    const json* v = optional(key);
    return v != nullptr ? toVector(key, *v, 2, fallback) : fallback;
}

Color FieldReader::color(std::string_view key) {
    const json* v = require(key);
    return v != nullptr ? toColor(key, *v, {}) : Color{};
}

Color FieldReader::color(std::string_view key, Color fallback) {
    const json* v = optional(key);
    return v != nullptr ? toColor(key, *v, fallback) : fallback;
}

FieldReader FieldReader::object(std::string_view key) {
    // Gives the returned reader a node to point at after an error; static, because that pointer
    // must stay valid after this call. Required reads on it fail again, but the first error is
    // kept.
    static const json kEmptyObject = json::object();
    const json* v = require(key);
    if (v == nullptr) {
        return {kEmptyObject, childPath(key), m_shared};
    }
    if (!v->is_object()) {
        failWithValue(key, "an object", *v);
        return {kEmptyObject, childPath(key), m_shared};
    }
    return {*v, childPath(key), m_shared};
}

std::vector<FieldReader> FieldReader::array(std::string_view key, bool required) {
    std::vector<FieldReader> elements;
    const json* v = required ? require(key) : optional(key);
    if (v == nullptr) {
        return elements;
    }
    if (!v->is_array()) {
        failWithValue(key, "an array", *v);
        return elements;
    }
    // Each element's path ends in its index, so the third entry of a top-level "children" is
    // "/children/2".
    const std::string base = childPath(key);
    elements.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        elements.push_back(FieldReader((*v)[i], base + "/" + std::to_string(i), m_shared));
    }
    return elements;
}

float FieldReader::asNumber() {
    if (!m_node->is_number()) {
        fail("expected a number, got " + jsonExcerpt(*m_node));
        return 0.0f;
    }
    const double d = m_node->get<double>();
    // Same limits as toNumber(), but the error is placed at this node's own path, since an array
    // element has no key.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        fail("expected a number in range, got " + jsonExcerpt(*m_node));
        return 0.0f;
    }
    return static_cast<float>(d);
}

std::string FieldReader::asString() {
    if (!m_node->is_string()) {
        fail("expected a text, got " + jsonExcerpt(*m_node));
        return {};
    }
    return m_node->get<std::string>();
}

bool FieldReader::isObject() const {
    return m_node->is_object();
}

}  // namespace tovos::platform
