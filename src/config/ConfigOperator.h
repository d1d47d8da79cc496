#pragma once
// The key/value text format shared by every hand-edited data file: one key and one value per
// line, "//" comments, first definition wins. Reads a text into an ordered map, answers typed
// lookups and writes the map back out.
//
// Typed lookups never throw. A value that does not parse is an Error whose message names the
// asset, the key and the bad text, e.g.
//     Level3: key "StepLimit": "2x5" is not an integer
// Two forms per type, both giving the type's default (0, 0.0, false, "") for a missing key:
//     Result<int32_t> v = table.GetIntValue("StepLimit");        // missing -> 0
//     int32_t step;  Result<bool> found = table.GetIntValue("StepLimit", step);
//     // found.value() is true when the key is present; step is set in every case (0 on a
//     // missing or malformed key). Note: `if (found)` tests "not malformed", not "present".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"

namespace tovos {

struct ConfigItem {
    // The value exactly as written (never contains a blank, a tab or "//").
    std::string Value;
    // A key line's trailing comment starting with "//" (or empty); a comment line's whole text.
    std::string Description;
};

class ConfigOperator {
  public:
    ConfigOperator() = default;
    // A table for the asset of that name (used by Read and Save).
    explicit ConfigOperator(std::string path);

    // Reads the asset named by the path, replacing the map. False (map untouched) when there is
    // no path or no such asset.
    bool Read(const platform::TextAssetSource& assets);
    // Parses the text into the map; keys already present (also from earlier texts when
    // clearExist is false) keep their first value. A leading byte-order mark is ignored.
    void Read(std::string_view content, bool clearExist);

    // Row reader: every line that is not empty and holds no "//", split at any of the separator
    // strings, empty pieces dropped; lines with no pieces are skipped. Does not touch a map.
    static std::vector<std::vector<std::string>> ReadTextTable(
        std::string_view content, const std::vector<std::string>& split);

    Result<int32_t> GetIntValue(std::string_view key) const;
    Result<float> GetFloatValue(std::string_view key) const;
    Result<bool> GetBoolValue(std::string_view key) const;
    std::string GetStringValue(std::string_view key) const;

    Result<bool> GetIntValue(std::string_view key, int32_t& out) const;
    Result<bool> GetFloatValue(std::string_view key, float& out) const;
    Result<bool> GetBoolValue(std::string_view key, bool& out) const;
    bool GetStringValue(std::string_view key, std::string& out) const;

    bool HasKey(std::string_view key) const;
    // The entry of the key, or nullptr; valid until the map next changes.
    const ConfigItem* Find(std::string_view key) const;
    // Keys in the order they were first added (comment entries included, as "//" + line index).
    std::vector<std::string_view> Keys() const;

    // Sets the key's value text: integers in decimal, floats with up to seven significant
    // digits and '.', texts unchanged. A new key goes to the end with no description; an
    // existing key keeps its description and position.
    void Write(std::string_view key, int32_t value);
    void Write(std::string_view key, float value);
    void Write(std::string_view key, std::string_view value);
    void Write(std::string_view key, const char* value) { Write(key, std::string_view(value)); }
    // Say which: a double would silently round to float text or truncate to an int.
    void Write(std::string_view key, double value) = delete;

    // The map in file form: comment entries as read, then key, three tabs, value, four tabs,
    // description; each line ends with "\n"; UTF-8 with a leading byte-order mark.
    std::string ToText() const;
    // Writes ToText() to the asset named by the path through assets.saveText (which writes
    // nothing where saving is not allowed). Fails, writing nothing, for a table without a path
    // or one holding a key or value that is not a single word (it would not read back).
    Status Save(platform::TextAssetSource& assets) const;
    // Save, then empty the map.
    Status Dispose(platform::TextAssetSource& assets);

    const std::optional<std::string>& Path() const { return _path; }
    size_t Count() const { return m_order.size(); }
    void Clear();

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // Adds the entry unless the key exists; the first definition wins.
    void AddIfNew(std::string_view key, std::string_view value, std::string_view description);
    std::string AssetLabel() const;
    // Free of blanks, tabs, line breaks and "//": what one piece of a key line can hold.
    static bool IsSingleWord(std::string_view text);
    Error Malformed(std::string_view key, const std::string& text, std::string_view what) const;

    std::optional<std::string> _path;
    std::unordered_map<std::string, ConfigItem, KeyHash, std::equal_to<>> _dictValues;
    std::vector<std::string> m_order;
};

// Parsers of the format's value texts, shared with readers of lists inside values.
// Optional sign and decimal digits only; nullopt on anything else or outside 32 bits.
std::optional<int32_t> ParseConfigInt(std::string_view text);
// A finite decimal number with '.' as decimal point (exponent allowed), whatever the locale.
std::optional<float> ParseConfigFloat(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseConfigBool(std::string_view text);
// The float's text form: up to seven significant digits, '.' as decimal point.
std::string FormatConfigFloat(float value);

}  // namespace tovos
