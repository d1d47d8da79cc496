/*
 * Holds a key/value text table that can be read, queried by type, changed and written back.
 * _dictValues finds an entry by key, while m_order keeps the order for ToText, so an entry must be
 * added to both or removed from both. Full-line comments are stored as entries too, under keys
 * that begin with "//". Values stay text until a typed getter parses them, so a malformed number
 * is reported at lookup, not while reading.
 */
#include "config/ConfigOperator.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "config/TextLines.h"

namespace tovos {

ConfigOperator::ConfigOperator(std::string path) : _path(std::move(path)) {}

// Returns false when there is no asset name or no text; the table is cleared just after a
// successful load, so a failure keeps the old entries.
bool ConfigOperator::Read(const platform::TextAssetSource& assets) {
    if (!_path) {
        return false;
    }
    std::optional<std::string> text = assets.loadText(*_path);
    if (!text) {
        return false;
    }
    Read(*text, true);
    return true;
}

// Without clearExist the text is merged into the table, and keys already present keep their
// values.
void ConfigOperator::Read(std::string_view content, bool clearExist) {
    if (clearExist) {
        Clear();
    }
    size_t lineIndex = 0;
    ForEachLine(WithoutBom(content), [&](std::string_view line) {
        // Counted before the blank-line test, so blank lines passed in also use up a number.
        const size_t index = lineIndex++;
        if (line.empty()) {
            return;
        }
        if (line.starts_with("//")) {
            // The line's index makes the key unique within one text: a comment at index 4 is
            // stored as "//4", with its text in the description.
            AddIfNew("//" + std::to_string(index), "", line);
            return;
        }
        std::string_view comment;
        // The first "//" starts the comment even inside a word: "path a//b" gives the value "a"
        // and the comment "//b".
        const size_t commentAt = line.find("//");
        if (commentAt != std::string_view::npos) {
            comment = line.substr(commentAt);
            line = line.substr(0, commentAt);
        }
        std::string_view pieces[2];
        size_t count = 0;
        // Pieces past the second are counted but not stored, so that a line with three words can
        // be told from a valid one. Lines without exactly two words are skipped, along with their
        // comment.
        ForEachPiece(line, " \t", [&](std::string_view piece) {
            if (count < 2) {
                pieces[count] = piece;
            }
            ++count;
        });
        if (count == 2) {
            AddIfNew(pieces[0], pieces[1], comment);
        }
    });
}

// Splits each line into cells at the given separators. A line with "//" anywhere in it is left out
// whole, not just from the comment onwards.
std::vector<std::vector<std::string>> ConfigOperator::ReadTextTable(
    std::string_view content, const std::vector<std::string>& split) {
    std::vector<std::vector<std::string>> rows;
    ForEachLine(WithoutBom(content), [&](std::string_view line) {
        if (line.empty() || line.find("//") != std::string_view::npos) {
            return;
        }
        std::vector<std::string> row;
        size_t pieceStart = 0;
        size_t pos = 0;
        while (pos < line.size()) {
            size_t matched = 0;
            // The first separator that matches wins, so a longer one must come before its own
            // prefix: "a->b" split by "-" then "->" gives "a" and ">b", but in the other order "a"
            // and "b".
            for (const std::string& separator : split) {
                // An empty separator would match everywhere and split nothing.
                if (!separator.empty() && line.substr(pos).starts_with(separator)) {
                    matched = separator.size();
                    break;
                }
            }
            if (matched == 0) {
                ++pos;
                continue;
            }
            // Empty cells are dropped: "a,,b" split by "," gives two cells, so a cell's index is
            // not a fixed column number.
            if (pos > pieceStart) {
                row.emplace_back(line.substr(pieceStart, pos - pieceStart));
            }
            pos += matched;
            pieceStart = pos;
        }
        if (line.size() > pieceStart) {
            row.emplace_back(line.substr(pieceStart));
        }
        if (!row.empty()) {
            rows.push_back(std::move(row));
        }
    });
    return rows;
}

// ---- typed lookups ----

Result<int32_t> ConfigOperator::GetIntValue(std::string_view key) const {
    int32_t value = 0;
    // A missing key is not an error here: the lookup succeeds with false and the caller gets 0.
    // Just a value that cannot be parsed returns an error. The float and bool versions work alike.
    Result<bool> found = GetIntValue(key, value);
    if (!found) {
        return found.error();
    }
    return value;
}

Result<float> ConfigOperator::GetFloatValue(std::string_view key) const {
    float value = 0.0f;
    Result<bool> found = GetFloatValue(key, value);
    if (!found) {
        return found.error();
    }
    return value;
}

Result<bool> ConfigOperator::GetBoolValue(std::string_view key) const {
    bool value = false;
    Result<bool> found = GetBoolValue(key, value);
    if (!found) {
        return found.error();
    }
    return value;
}

std::string ConfigOperator::GetStringValue(std::string_view key) const {
    const ConfigItem* item = Find(key);
    return item ? item->Value : std::string();
}

// Has three outcomes: true with the parsed value, false for a missing key, or an error for
// malformed text. In the last two, out is 0, because it is reset first.
Result<bool> ConfigOperator::GetIntValue(std::string_view key, int32_t& out) const {
    out = 0;
    const ConfigItem* item = Find(key);
    if (!item) {
        return false;
    }
    std::optional<int32_t> value = ParseConfigInt(item->Value);
    if (!value) {
        return Malformed(key, item->Value, "an integer");
    }
    out = *value;
    return true;
}

Result<bool> ConfigOperator::GetFloatValue(std::string_view key, float& out) const {
    out = 0.0f;
    const ConfigItem* item = Find(key);
    if (!item) {
        return false;
    }
    std::optional<float> value = ParseConfigFloat(item->Value);
    if (!value) {
        return Malformed(key, item->Value, "a number");
    }
    out = *value;
    return true;
}

Result<bool> ConfigOperator::GetBoolValue(std::string_view key, bool& out) const {
    out = false;
    const ConfigItem* item = Find(key);
    if (!item) {
        return false;
    }
    std::optional<bool> value = ParseConfigBool(item->Value);
    if (!value) {
        return Malformed(key, item->Value, "true or false");
    }
    out = *value;
    return true;
}

bool ConfigOperator::GetStringValue(std::string_view key, std::string& out) const {
    const ConfigItem* item = Find(key);
    out = item ? item->Value : std::string();
    return item != nullptr;
}

bool ConfigOperator::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// Comment entries are found as well, under their "//" keys. The pointer refers into the table and
// must not be used after Clear.
const ConfigItem* ConfigOperator::Find(std::string_view key) const {
    auto it = _dictValues.find(key);
    return it == _dictValues.end() ? nullptr : &it->second;
}

// The views refer to the strings in m_order and include the comment keys; do not keep them across
// Clear or the addition of a new key.
std::vector<std::string_view> ConfigOperator::Keys() const {
    return std::vector<std::string_view>(m_order.begin(), m_order.end());
}

// ---- writing ----

void ConfigOperator::Write(std::string_view key, int32_t value) {
    // The explicit string_view selects the text overload; the temporary string lives until that
    // call has returned.
    Write(key, std::string_view(std::to_string(value)));
}

void ConfigOperator::Write(std::string_view key, float value) {
    Write(key, std::string_view(FormatConfigFloat(value)));
}

// An existing key keeps its place and its description, and a new key goes to the end with no
// description.
void ConfigOperator::Write(std::string_view key, std::string_view value) {
    auto it = _dictValues.find(key);
    if (it != _dictValues.end()) {
        it->second.Value = value;
        return;
    }
    _dictValues.emplace(std::string(key), ConfigItem{std::string(value), {}});
    m_order.emplace_back(key);
}

std::string ConfigOperator::ToText() const {
    std::string text(platform::kUtf8Bom);
    for (const std::string& key : m_order) {
        const ConfigItem& item = _dictValues.at(key);
        // A comment entry is written as its original text, since its key is made up while reading.
        // Other entries are written as key, value and description, separated by tabs, which Read
        // accepts as separators.
        if (key.find("//") != std::string::npos) {
            text += item.Description;
        } else {
            text += key;
            text += "\t\t\t";
            text += item.Value;
            text += "\t\t\t\t";
            text += item.Description;
        }
        text += '\n';
    }
    return text;
}

Status ConfigOperator::Save(platform::TextAssetSource& assets) const {
    // A source that cannot save is not treated as an error; nothing is written, and the checks
    // below are not reached.
    if (!assets.canSave()) {
        return {};
    }
    if (!_path) {
        return Error{"cannot save a key/value table that has no asset name"};
    }
    // A key or value the format cannot hold would read back as a different table; refuse the
    // whole save rather than write a file that silently loses entries.
    for (const std::string& key : m_order) {
        const bool isComment = key.find("//") != std::string::npos;
        const std::string& value = _dictValues.at(key).Value;
        if (!isComment && (!IsSingleWord(key) || (!value.empty() && !IsSingleWord(value)))) {
            return Error{"cannot save " + *_path + ": key \"" + key + "\" with value \"" + value +
                         "\" is not one word each"};
        }
    }
    return assets.saveText(*_path, ToText());
}

// The table is emptied even when saving fails, so the returned status is the caller's one sign
// that changes were lost.
Status ConfigOperator::Dispose(platform::TextAssetSource& assets) {
    Status saved = Save(assets);
    Clear();
    return saved;
}

void ConfigOperator::Clear() {
    _dictValues.clear();
    m_order.clear();
}

// The first entry for a key wins; a later duplicate in the text is ignored, together with its
// comment.
void ConfigOperator::AddIfNew(std::string_view key, std::string_view value,
                              std::string_view description) {
    if (_dictValues.contains(key)) {
        return;
    }
    _dictValues.emplace(std::string(key), ConfigItem{std::string(value), std::string(description)});
    m_order.emplace_back(key);
}

bool ConfigOperator::IsSingleWord(std::string_view text) {
    return !text.empty() && text.find_first_of(" \t\r\n") == std::string_view::npos &&
           text.find("//") == std::string_view::npos;
}

std::string ConfigOperator::AssetLabel() const {
    return _path ? *_path : std::string("(text)");
}

// Builds a message such as: (text): key "speed": "5x" is not an integer.
Error ConfigOperator::Malformed(std::string_view key, const std::string& text,
                                std::string_view what) const {
    return Error{AssetLabel() + ": key \"" + std::string(key) + "\": \"" + text + "\" is not " +
                 std::string(what)};
}

// ---- value parsers ----

std::optional<int32_t> ParseConfigInt(std::string_view text) {
    // from_chars takes a '-' itself but no '+'; one sign at most, then digits only.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    // Requiring a digit after the optional sign refuses "", "-", "++5" and "+-5".
    const size_t firstDigit = text.starts_with('-') ? 1 : 0;
    if (text.size() <= firstDigit || !std::isdigit(static_cast<unsigned char>(text[firstDigit]))) {
        return std::nullopt;
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused, and so is 2147483648, which does not
    // fit in 32 bits.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseConfigFloat(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    const size_t firstChar = text.starts_with('-') ? 1 : 0;
    if (text.size() <= firstChar) {
        return std::nullopt;
    }
    // Only digits or a point may start a number: this refuses "inf", "nan" and hex forms.
    const char lead = text[firstChar];
    if (lead != '.' && !std::isdigit(static_cast<unsigned char>(lead))) {
        return std::nullopt;
    }
    float value = 0.0f;
    // The general format also takes an exponent: "1e3" is 1000, while "1e99" is out of range for a
    // float and refused.
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseConfigBool(std::string_view text) {
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) {
            return false;
        }
        for (size_t i = 0; i < word.size(); ++i) {
            // Just the text is lowered, so the word passed in must already be in lower case.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    return std::nullopt;
}

// Writes up to seven significant digits without trailing zeros: 2.5 gives "2.5" and 16777216 gives
// "1.677722e+07", so a value needing more digits reads back slightly changed.
std::string FormatConfigFloat(float value) {
    char buffer[32];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

}  // namespace tovos
