/*
 * Turns the progress keys of a settings store into one JSON text and puts such a text back. The
 * table kRules drives both directions: exportSave walks it to collect values, while importSave
 * looks up the file's keys in it and has checkValue judge each value. An import gathers checked
 * entries in memory, then copies the present values, and only then lets replaceAll delete and
 * write, so a refused text never reaches the store. The two file functions add disk access around
 * this, testing the size before loading the contents.
 */
#include "progress/SaveTransfer.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/TextCodes.h"
#include "platform/core/TextJoin.h"
#include "progress/ArrayText.h"
#include "progress/ComfortSettings.h"
#include "progress/SettingsKeys.h"
#include "progress/StoredValues.h"
#include "progress/TimeText.h"

namespace tovos {

namespace {

// exportSave writes it and importSave compares with it, but the error text there spells the word
// out again, so change both together. Files exported earlier are refused once it changes.
constexpr std::string_view kFormat = "tovos-save";
constexpr int32_t kMaxStage = 99999;
constexpr std::size_t kMaxArrayEntries = 100000;
constexpr std::size_t kMaxTextBytes = 64;  // the texts other than arrays (times)
// A float holds this value exactly, so comparing it with the double from the JSON adds no rounding
// at the edge. The error in checkValue repeats the limit as 1e9.
constexpr float kMaxPlayTimeSeconds = 1.0e9f;

// The last three are strings in the JSON: checkValue settles the first two inside its switch and
// lets these three leave it for the shared string check.
enum class Kind { Integer, Float, TimeText, SecondsText, IntArray };

// Float, TimeText and SecondsText leave low and high at 0, because their checks use other limits.
// The bounds are 64-bit so that a number from the file is compared before it is narrowed. A new
// rule also needs the size of kRules raised.
struct KeyRule {
    std::string_view key;
    Kind kind;
    int64_t low = 0;  // integers, and each entry of an array
    int64_t high = 0;
};

// The largest bound used in the table; with a low of 0 it guarantees that a number inside its
// range survives the cast to int32_t unchanged.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Every key of the progress, with what its value may be.
const std::array<KeyRule, 24> kRules = {{
    {keys::kCoin, Kind::Integer, 0, 999'999'999},
    {keys::kHeartCount, Kind::Integer, 0, 5},
    {keys::kGetHeartTime, Kind::TimeText},
    {keys::kMusic, Kind::Integer, 0, 1},
    {keys::kSFX, Kind::Integer, 0, 1},
    {keys::kPlayTime, Kind::Float},
    {keys::kStageAvailableCount, Kind::Integer, 0, kMaxStage},
    {keys::kHeadStagePos, Kind::Integer, 0, kMaxStage},
    {keys::kStageStars, Kind::IntArray, 0, 3},
    {keys::kStageScores, Kind::IntArray, 0, kInt32Max},
    {keys::kStageFailed, Kind::IntArray, 0, kInt32Max},
    {keys::kStageFTUEFinished, Kind::Integer, 0, kMaxStage},
    {keys::kStageStartDialogFinished, Kind::Integer, 0, kMaxStage},
    {keys::kStageEndDialogFinished, Kind::Integer, 0, kMaxStage},
    {keys::kUsedItemCount, Kind::Integer, 0, kInt32Max},
    {keys::kShowAdTime, Kind::SecondsText},
    {keys::kMusicVolume, Kind::Integer, 0, ComfortSettings::kFullVolume},
    {keys::kEffectsVolume, Kind::Integer, 0, ComfortSettings::kFullVolume},
    {keys::kHintDelay, Kind::Integer, 0, ComfortSettings::kHintDelays.back()},
    {keys::kLeftHanded, Kind::Integer, 0, 1},
    {keys::kColourAid, Kind::Integer, 0, 1},
    {keys::kLargerText, Kind::Integer, 0, 1},
    {keys::kReducedMotion, Kind::Integer, 0, 1},
    {keys::kClickToSwap, Kind::Integer, 0, 1},
}};

const KeyRule* ruleOf(std::string_view key) {
    for (const KeyRule& rule : kRules) {
        if (rule.key == key) {
            return &rule;
        }
    }
    return nullptr;
}

using StoredValue = std::variant<int32_t, float, std::string>;

// The key is only a view. Entries take it from a KeyRule and not from the parsed JSON, so it does
// not depend on the JSON staying alive.
struct Entry {
    std::string_view key;
    StoredValue value;
};

// The type comes from the store, not from rule.kind, so a value put back after a failed import
// returns in the type it had. Absent and Other both give nullopt, which exportSave skips.
std::optional<StoredValue> read(const platform::Settings& settings, const KeyRule& rule) {
    switch (settings.typeOf(rule.key)) {
        case platform::StoredType::Integer:
            return settings.getInt(rule.key);
        case platform::StoredType::Float:
            return settings.getFloat(rule.key);
        case platform::StoredType::Text:
            return settings.getString(rule.key);
        case platform::StoredType::Absent:
        case platform::StoredType::Other:
            break;
    }
    return std::nullopt;
}

Status store(platform::Settings& settings, const Entry& entry) {
    if (const auto* number = std::get_if<int32_t>(&entry.value)) {
        return settings.setInt(entry.key, *number);
    }
    if (const auto* number = std::get_if<float>(&entry.value)) {
        return settings.setFloat(entry.key, *number);
    }
    return settings.setString(entry.key, std::get<std::string>(entry.value));
}

// Puts exactly `entries` under the progress keys.
Status replaceAll(platform::Settings& settings, const std::vector<Entry>& entries) {
    // All deletions come before the first write, which is how keys missing from entries disappear.
    // The first failure returns at once and leaves the store half changed, so the caller has to
    // deal with putting values back.
    for (const KeyRule& rule : kRules) {
        if (settings.hasKey(rule.key)) {
            if (Status deleted = settings.deleteKey(rule.key); !deleted) {
                return deleted;
            }
        }
    }
    for (const Entry& entry : entries) {
        if (Status stored = store(settings, entry); !stored) {
            return stored;
        }
    }
    return {};
}

bool allDigits(std::string_view text) {
    // The empty test is needed because the search finds no foreign character in an empty text
    // either.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The file's value for the key as the store will hold it; the error says what is wrong.
Result<StoredValue> checkValue(const KeyRule& rule, const nlohmann::json& value) {
    const auto range = [&rule] {
        return " (expected " + std::to_string(rule.low) + " to " + std::to_string(rule.high) + ")";
    };
    switch (rule.kind) {
        case Kind::Integer: {
            if (!value.is_number_integer()) {
                return Error{"is not a whole number"};
            }
            const auto number = value.get<int64_t>();
            // Tested on the 64-bit number, before narrowing. A HeartCount of 7 gives "7 is out of
            // range (expected 0 to 5)", to which importSave adds the file name and key in front.
            if (number < rule.low || number > rule.high) {
                return Error{std::to_string(number) + " is out of range" + range()};
            }
            // The hint wait is a choice from a fixed set, so lying between 0 and the last choice
            // is not enough.
            if (rule.key == keys::kHintDelay &&
                !ComfortSettings::isHintDelay(static_cast<int32_t>(number))) {
                return Error{std::to_string(number) + " is not one of the hint waits"};
            }
            return StoredValue{static_cast<int32_t>(number)};
        }
        case Kind::Float: {
            // Whole numbers pass too, so a play time written as 812 is as good as 812.5.
            if (!value.is_number()) {
                return Error{"is not a number"};
            }
            const auto number = value.get<double>();
            if (!std::isfinite(number) || number < 0.0 || number > kMaxPlayTimeSeconds) {
                return Error{"is out of range (expected 0 to 1e9 seconds)"};
            }
            return StoredValue{static_cast<float>(number)};
        }
        case Kind::TimeText:
        case Kind::SecondsText:
        case Kind::IntArray:
            break;
    }
    if (!value.is_string()) {
        return Error{"is not a text"};
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (rule.kind == Kind::TimeText) {
        // The length is tested first, so parseUtcTime never sees an overlong text; the message
        // quotes at most kMaxTextBytes of it.
        if (text.size() > kMaxTextBytes || !parseUtcTime(text)) {
            return Error{"is not a date and time: " +
                         platform::inQuotes(platform::visibleText(text.substr(0, kMaxTextBytes)))};
        }
        return StoredValue{text};
    }
    if (rule.kind == Kind::SecondsText) {
        if (text.size() > 20 || !allDigits(text)) {
            return Error{"is not a count of seconds: " +
                         platform::inQuotes(platform::visibleText(text.substr(0, 20)))};
        }
        return StoredValue{text};
    }
    Result<std::vector<int32_t>> entries = parseIntArray(text);
    if (!entries) {
        return Error{entries.error().message};
    }
    if (entries.value().size() > kMaxArrayEntries) {
        return Error{"has more than " + std::to_string(kMaxArrayEntries) + " entries"};
    }
    for (size_t i = 0; i < entries.value().size(); ++i) {
        const int32_t entry = entries.value()[i];
        // Entries are counted from 1 in the message, matching stage numbers: "3|2|4" for the stars
        // gives "entry 3 is 4 (expected 0 to 3)".
        if (entry < rule.low || entry > rule.high) {
            return Error{"entry " + std::to_string(i + 1) + " is " + std::to_string(entry) +
                         range()};
        }
    }
    // The text is stored as the file wrote it; the parsed numbers served only for the checks.
    return StoredValue{text};
}

}  // namespace

std::string exportSave(const platform::Settings& settings) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const KeyRule& rule : kRules) {
        const std::optional<StoredValue> value = read(settings, rule);
        if (!value) {
            continue;
        }
        const std::string key(rule.key);
        // The alternative held decides the JSON type. A float widens to double without loss, so
        // the cast back in checkValue restores the same float.
        std::visit([&values, &key](const auto& v) { values[key] = v; }, *value);
    }
    nlohmann::ordered_json file;
    file["format"] = kFormat;
    file["version"] = kSaveFormatVersion;
    file["values"] = std::move(values);
    return file.dump(1) + "\n";
}

Status importSave(platform::Settings& settings, std::string_view text, std::string_view fileName) {
    const std::string name(fileName);
    if (text.size() > kMaxSaveFileBytes) {
        return Error{name + ": larger than " + std::to_string(kMaxSaveFileBytes) + " bytes"};
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // catches along with valid JSON that is not an object.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        return Error{name + ": not a saved game (the JSON does not read)"};
    }
    const auto format = file.find("format");
    if (format == file.end() || *format != kFormat) {
        return Error{name + ": not a saved game (no \"format\": \"tovos-save\")"};
    }
    const auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
        return Error{name + ": \"version\" is missing or not a version number"};
    }
    // Judged before the unknown entries below, so a newer file that has extra entries is reported
    // as newer and not as malformed. With the current version 1, a file saying 2 stops here and
    // one saying 0 stopped above.
    if (version->get<int64_t>() > kSaveFormatVersion) {
        return Error{name + ": made by a newer version of the game (save version " +
                     std::to_string(version->get<int64_t>()) + "); nothing was changed"};
    }
    for (const auto& [key, value] : file.items()) {
        if (key != "format" && key != "version" && key != "values") {
            return Error{name + ": unknown entry " + platform::inQuotes(key)};
        }
    }
    const auto values = file.find("values");
    if (values == file.end() || !values->is_object()) {
        return Error{name + ": \"values\" is missing or not an object"};
    }
    // Filled completely before the store is touched: an error at the last key still returns with
    // no change made. The parsed object holds a key once, so no key is stored twice.
    std::vector<Entry> entries;
    for (const auto& [key, value] : values->items()) {
        const KeyRule* rule = ruleOf(key);
        if (rule == nullptr) {
            return Error{name + ": unknown key " +
                         platform::inQuotes(platform::visibleText(key.substr(0, 40)))};
        }
        Result<StoredValue> checked = checkValue(*rule, value);
        if (!checked) {
            return Error{name + ": \"" + key + "\" " + checked.error().message +
                         "; nothing was changed"};
        }
        entries.push_back({rule->key, std::move(checked).value()});
    }

    // Must be read before replaceAll, which starts by deleting these same keys.
    std::vector<Entry> before;
    for (const KeyRule& rule : kRules) {
        if (std::optional<StoredValue> value = read(settings, rule)) {
            before.push_back({rule.key, std::move(*value)});
        }
    }
    // An empty "values" object is accepted and leaves entries empty, so this call then clears the
    // progress keys.
    if (Status replaced = replaceAll(settings, entries); !replaced) {
        (void)replaceAll(settings, before);
        return Error{name + ": the store could not keep the save (" + replaced.error().message +
                     "); the progress is as it was"};
    }
    return {};
}

Status exportSaveFile(const platform::Settings& settings, const std::filesystem::path& file) {
    // Binary mode keeps the line feeds as they are on Windows, so the bytes on disk equal the text
    // from exportSave.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << exportSave(settings);
    // Closing flushes the buffer, so a write that fails only now is still seen by the test below.
    // A failed open also shows there, since the stream stays in its failed state.
    out.close();
    if (!out) {
        return Error{file.string() + ": cannot be written"};
    }
    return {};
}

Status importSaveFile(platform::Settings& settings, const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a missing path, a folder and a
    // failed query all end here.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return Error{file.string() + ": no saved game there"};
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Keeps a huge file from being loaded into memory; importSave measures the text again once it
    // has been read.
    if (ec || size > kMaxSaveFileBytes) {
        return Error{file.string() + ": larger than " + std::to_string(kMaxSaveFileBytes) +
                     " bytes, or unreadable"};
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit and is caught here, so it is not
    // passed on as an empty text.
    if (!in.good() && !in.eof()) {
        return Error{file.string() + ": cannot be read"};
    }
    return importSave(settings, text, file.string());
}

}  // namespace tovos
