#pragma once
// Reading JSON asset files field by field, so that a fault is reported with the file, the JSON
// path (RFC 6901 pointer) and the bad text, and an unknown key is a fault rather than ignored.
// Used by the clip and particle readers; only their .cpp files include it.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::platform {

// Parses a whole file's text; a syntax error names the file and the byte offset.
Result<nlohmann::json> parseJsonText(std::string_view text, std::string_view fileName);

// The first fault met while reading one file; later faults are not recorded.
class JsonFaults {
  public:
    explicit JsonFaults(std::string_view fileName) : m_fileName(fileName) {}

    void fail(const std::string& path, std::string_view problem);
    bool failed() const { return m_error.has_value(); }
    Error error() const { return m_error.value_or(Error{m_fileName + ": unknown fault"}); }

    // "expected a number, got \"abc\"" with the value's text shortened.
    void wrongType(const std::string& path, std::string_view expected, const nlohmann::json& got);

  private:
    std::string m_fileName;
    std::optional<Error> m_error;
};

// The path of a member or an element below a path.
std::string jsonPath(const std::string& parent, std::string_view key);
std::string jsonPath(const std::string& parent, size_t index);

enum class Need { Required, Optional };

// Reads the members of one JSON object. Each getter records the key as known; finish() fails on
// any other key. Getters leave `out` untouched when the key is absent or bad.
class JsonObjectReader {
  public:
    JsonObjectReader(JsonFaults& faults, const nlohmann::json& value, std::string path);

    bool ok() const { return !m_faults.failed(); }
    const std::string& path() const { return m_path; }

    bool number(std::string_view key, float& out, Need need, float min, float max);
    bool integer(std::string_view key, int& out, Need need, int min, int max);
    bool boolean(std::string_view key, bool& out, Need need);
    bool string(std::string_view key, std::string& out, Need need);
    // The member if it has the type (object, array); null when absent (and optional) or bad.
    const nlohmann::json* object(std::string_view key, Need need);
    const nlohmann::json* array(std::string_view key, Need need);
    // The member whatever its type, for fields that take more than one form.
    const nlohmann::json* any(std::string_view key, Need need) { return member(key, need); }

    // Fails on the first key that no getter asked for. Returns ok().
    bool finish();

  private:
    const nlohmann::json* member(std::string_view key, Need need);

    JsonFaults& m_faults;
    const nlohmann::json* m_value;
    std::string m_path;
    std::vector<std::string> m_known;
};

// A number element (not a member), range checked; reports through faults.
bool readJsonNumber(JsonFaults& faults, const nlohmann::json& value, const std::string& path,
                    float& out, float min, float max);

}  // namespace tovos::platform
