/*
 * Reads JSON values with type and range checks, and keeps the first fault with its file and path.
 * A JsonObjectReader wraps one object; its getters go through member(), which notes the key and
 * looks it up. After a fault, member() returns null, so callers can run through their getters and
 * test ok() once. Call finish() last, since it treats keys not yet asked for as unknown.
 */
#include "platform/anim/JsonObjectReader.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {
namespace {

// Renders a value for an error message. Objects and arrays are only named, since their text could
// be huge.
std::string describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        default: {
            // By default dump() throws on invalid UTF-8; replacing the bad bytes lets the fault
            // still be reported.
            std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            constexpr size_t kMaxShown = 40;
            if (text.size() > kMaxShown) {
                text = text.substr(0, kMaxShown) + "...";
            }
            return text;
        }
    }
}

// Drops the padding of std::to_string: "0.500000" becomes "0.5", and "3600.000000" becomes "3600."
// and then "3600". The decimal point stops the erase, so zeros of the whole part survive.
std::string formatNumber(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

Result<nlohmann::json> parseJsonText(std::string_view text, std::string_view fileName) {
    // The parse_error handler has to come first, as that type also derives from std::exception;
    // only it carries the byte offset.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return Error{std::string(fileName) + ": not valid JSON at byte " + std::to_string(e.byte)};
    } catch (const std::exception& e) {
        return Error{std::string(fileName) + ": not valid JSON (" + e.what() + ")"};
    }
}

void JsonFaults::fail(const std::string& path, std::string_view problem) {
    // Keeps the first fault, as later ones may merely follow from it. An empty path, meaning the
    // root value, is shown as "/".
    if (!m_error) {
        m_error =
            Error{m_fileName + ": " + (path.empty() ? "/" : path) + ": " + std::string(problem)};
    }
}

void JsonFaults::wrongType(const std::string& path, std::string_view expected,
                           const nlohmann::json& got) {
    fail(path, "expected " + std::string(expected) + ", got " + describe(got));
}

// Escapes the key as a JSON Pointer needs: "a/b" below "/tracks/0" gives "/tracks/0/a~1b". Going
// character by character keeps the inserted "~" from being escaped again.
std::string jsonPath(const std::string& parent, std::string_view key) {
    std::string path = parent + "/";
    for (char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
    return path;
}

std::string jsonPath(const std::string& parent, size_t index) {
    return parent + "/" + std::to_string(index);
}

bool readJsonNumber(JsonFaults& faults, const nlohmann::json& value, const std::string& path,
                    float& out, float min, float max) {
    if (!value.is_number()) {
        faults.wrongType(path, "a number", value);
        return false;
    }
    const double number = value.get<double>();
    // Both limits are allowed. NaN would slip through the two comparisons, hence isfinite().
    // Checking the double before narrowing refuses 3600.00001 against a limit of 3600, though as a
    // float it would round to 3600.
    if (!std::isfinite(number) || number < min || number > max) {
        faults.fail(path, "value " + describe(value) + " is outside " + formatNumber(min) + " to " +
                              formatNumber(max));
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// Keeps a pointer to the value and a reference to the faults, so both must outlive the reader. For
// a value that is not an object the pointer becomes null, which turns later lookups into misses.
JsonObjectReader::JsonObjectReader(JsonFaults& faults, const nlohmann::json& value,
                                   std::string path)
    : m_faults(faults), m_value(&value), m_path(std::move(path)) {
    if (!value.is_object()) {
        m_faults.wrongType(m_path, "an object", value);
        m_value = nullptr;
    }
}

const nlohmann::json* JsonObjectReader::member(std::string_view key, Need need) {
    // Recorded before any early return, so an optional key counts as known whether or not it is
    // present.
    m_known.emplace_back(key);
    if (m_value == nullptr || m_faults.failed()) {
        return nullptr;
    }
    const auto it = m_value->find(key);
    if (it == m_value->end()) {
        if (need == Need::Required) {
            m_faults.fail(jsonPath(m_path, key), "missing");
        }
        return nullptr;
    }
    return &*it;
}

// False means either an absent member or a fault; ok() tells the two apart.
bool JsonObjectReader::number(std::string_view key, float& out, Need need, float min, float max) {
    const nlohmann::json* value = member(key, need);
    return value != nullptr &&
           readJsonNumber(m_faults, *value, jsonPath(m_path, key), out, min, max);
}

bool JsonObjectReader::integer(std::string_view key, int& out, Need need, int min, int max) {
    const nlohmann::json* value = member(key, need);
    if (value == nullptr) {
        return false;
    }
    // Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and
    // fails.
    if (!value->is_number_integer()) {
        m_faults.wrongType(jsonPath(m_path, key), "a whole number", *value);
        return false;
    }
    // Unsigned beyond the signed range is out of range anyway, so clamp before comparing.
    const long long number = value->is_number_unsigned()
                                 ? static_cast<long long>(std::min<unsigned long long>(
                                       value->get<unsigned long long>(), 1ULL << 62))
                                 : value->get<long long>();
    // An input of 2^64 - 1 arrives here as 2^62 and fails the upper limit; a plain cast would have
    // made it -1, which a range starting at -1 would accept.
    if (number < min || number > max) {
        m_faults.fail(jsonPath(m_path, key), "value " + describe(*value) + " is outside " +
                                                 std::to_string(min) + " to " +
                                                 std::to_string(max));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonObjectReader::boolean(std::string_view key, bool& out, Need need) {
    const nlohmann::json* value = member(key, need);
    if (value == nullptr) {
        return false;
    }
    // Nothing is converted: 0, 1 and "true" are faults.
    if (!value->is_boolean()) {
        m_faults.wrongType(jsonPath(m_path, key), "true or false", *value);
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool JsonObjectReader::string(std::string_view key, std::string& out, Need need) {
    const nlohmann::json* value = member(key, need);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        m_faults.wrongType(jsonPath(m_path, key), "a text", *value);
        return false;
    }
    out = value->get<std::string>();
    return true;
}

// Null covers both an absent member and one of the wrong type; only the latter, or a missing
// required key, notes a fault.
const nlohmann::json* JsonObjectReader::object(std::string_view key, Need need) {
    const nlohmann::json* value = member(key, need);
    if (value != nullptr && !value->is_object()) {
        m_faults.wrongType(jsonPath(m_path, key), "an object", *value);
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonObjectReader::array(std::string_view key, Need need) {
    const nlohmann::json* value = member(key, need);
    if (value != nullptr && !value->is_array()) {
        m_faults.wrongType(jsonPath(m_path, key), "an array", *value);
        return nullptr;
    }
    return value;
}

// Getters for optional keys must have run too, or their keys would be reported as unknown.
bool JsonObjectReader::finish() {
    if (m_value == nullptr || m_faults.failed()) {
        return ok();
    }
    for (const auto& [key, value] : m_value->items()) {
        if (std::find(m_known.begin(), m_known.end(), key) == m_known.end()) {
            m_faults.fail(jsonPath(m_path, key), "unknown key");
            // One unknown key is enough, because JsonFaults drops later ones.
            break;
        }
    }
    return ok();
}

}  // namespace tovos::platform
