/*
 * Loads the game's settings from a key/value asset into typed fields, answers lookups by stage or
 * item, and writes the fields back. Create runs Load on a fresh object and publishes it as the
 * single instance only when that succeeds; the static price lookup goes through that instance.
 * Malformed numbers stop the load, except in the difficulty list, while odd but readable values
 * are only logged. The parsed file stays in memory, so Save updates its entries instead of
 * building a new text.
 */
#include "config/TovosConfig.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/TextJoin.h"

namespace tovos {
namespace {

// Lengths of the zero-filled lists used when the file gives no value for the key.
constexpr size_t kDefaultStageTypeCount = 50;
constexpr size_t kDefaultItemListCount = 10;
// The board's grid, 9 columns by 9 rows, for the size of its touch area.
constexpr float kBoardColumns = 9.0f;
constexpr float kBoardRows = 9.0f;

using platform::inQuotes;

// A "|"-separated list of integers; an absent or empty value is `fallbackSize` zeros. A
// trailing "|" is allowed, any other empty piece is malformed.
Result<std::vector<int32_t>> ReadList(const ConfigOperator& file, std::string_view key,
                                      size_t fallbackSize) {
    const std::string text = file.GetStringValue(key);
    if (text.empty()) {
        return std::vector<int32_t>(fallbackSize, 0);
    }
    std::string_view rest = text;
    if (rest.ends_with('|')) {
        rest.remove_suffix(1);
    }
    // Worked example: "3|0|12|" loses its last "|" and gives 3, 0, 12. "3||12" fails on the empty
    // piece in the middle, and a lone "|" fails too, because the empty rest is still parsed as one
    // piece.
    std::vector<int32_t> values;
    size_t start = 0;
    while (true) {
        // find gives npos after the last separator; min turns that into the end of the text, which
        // is also the test that ends the loop.
        const size_t end = std::min(rest.find('|', start), rest.size());
        const std::string_view piece = rest.substr(start, end - start);
        std::optional<int32_t> value = ParseConfigInt(piece);
        if (!value) {
            return Error{std::string(TovosConfig::kAssetName) + ": key " + inQuotes(key) + ": " +
                         inQuotes(text) + " is not a list of integers (bad piece " +
                         inQuotes(piece) + ")"};
        }
        values.push_back(*value);
        if (end == rest.size()) {
            return values;
        }
        start = end + 1;
    }
}

// The reverse of ReadList: 3, 0, 12 becomes "3|0|12". It puts no blanks between entries, since a
// value in this format must stay a single word.
std::string JoinList(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += '|';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

// Reads a float that must stay above 0: a missing, 0 or negative value keeps `field`.
Status ReadPositive(const ConfigOperator& file, std::string_view key, float& field) {
    float value = 0.0f;
    Result<bool> found = file.GetFloatValue(key, value);
    if (!found) {
        return found.error();
    }
    // A malformed value has already returned as an error, so found.value() being false here means
    // only that the key is missing. Both cases log and succeed, so the load goes on with the old
    // field value.
    if (!found.value() || value <= 0.0f) {
        logWarning(
            std::string(TovosConfig::kAssetName) + ": " + std::string(key) +
            (found.value() ? " is " + file.GetStringValue(key) : std::string(" is missing")) +
            ", keeping " + FormatConfigFloat(field));
        return {};
    }
    field = value;
    return {};
}

// A missing key is not an error here: the lookup yields 0, which overwrites whatever the field
// held. Only malformed text fails, leaving the field as it was.
Status ReadInt(const ConfigOperator& file, std::string_view key, int32_t& field) {
    Result<int32_t> value = file.GetIntValue(key);
    if (!value) {
        return value.error();
    }
    field = value.value();
    return {};
}

Status ReadFloat(const ConfigOperator& file, std::string_view key, float& field) {
    Result<float> value = file.GetFloatValue(key);
    if (!value) {
        return value.error();
    }
    field = value.value();
    return {};
}

// Entry `index` of a list, or 0 with a log line when the list does not reach it.
int32_t EntryOrZero(const std::vector<int32_t>& list, int64_t index, std::string_view listName) {
    // The index is 64-bit so that callers can subtract 1 from a stage number without overflow, and
    // so that it compares with the list size as a signed value.
    if (index < 0 || index >= static_cast<int64_t>(list.size())) {
        logError(std::string(listName) + " has no entry " + std::to_string(index) + " (it has " +
                 std::to_string(list.size()) + "); using 0");
        return 0;
    }
    return list[static_cast<size_t>(index)];
}

void Warn(std::string_view key, const std::string& what) {
    logWarning(std::string(TovosConfig::kAssetName) + ": key " + inQuotes(key) + ": " + what);
}

// The difficulty list with every entry range-checked; each fault is logged once here, and the
// entries it touches read as unmeasured. An absent list is empty and silent.
std::vector<int32_t> ReadDifficulties(const ConfigOperator& file, int32_t stageCount) {
    constexpr std::string_view kKey = "StageDifficultyArray";
    if (!file.HasKey(kKey)) {
        return {};
    }
    Result<std::vector<int32_t>> read = ReadList(file, kKey, 0);
    // Unlike the other lists, a malformed difficulty list does not stop the load; the game just
    // runs without difficulties.
    if (!read) {
        logWarning(read.error().message + "; no stage shows a difficulty");
        return {};
    }
    std::vector<int32_t> values = std::move(read).value();
    for (size_t i = 0; i < values.size(); ++i) {
        // Stage numbers start at 1, so a 7 at index 2 is reported for stage 3 and then set to 0.
        // GetStageDifficulty relies on this when it casts entries to the enum.
        if (values[i] < kUnmeasuredDifficulty || values[i] > kHardestDifficulty) {
            Warn(kKey, "stage " + std::to_string(i + 1) + " has " + std::to_string(values[i]) +
                           ", not " + std::to_string(kUnmeasuredDifficulty) + ".." +
                           std::to_string(kHardestDifficulty) + "; it shows no difficulty");
            values[i] = kUnmeasuredDifficulty;
        }
    }
    // cmp_less compares the unsigned size with the signed count by value. A list longer than the
    // stage count is accepted without a warning.
    if (std::cmp_less(values.size(), stageCount)) {
        Warn(kKey, std::to_string(values.size()) + " entries for " + std::to_string(stageCount) +
                       " stages; the rest show no difficulty");
    }
    return values;
}

// Values that load but can only be mistakes; the game runs on them (or on the board's own
// timings, which take only values above 0).
void WarnAboutOddValues(const TovosConfig& config, const ConfigOperator& file,
                        const platform::TextAssetSource& assets) {
    // The HasKey tests keep absent keys quiet: a missing number also reads as 0, and would
    // otherwise be reported as if someone had written it.
    if (file.HasKey("GetHeartInterval") && config.GetHeartInterval <= 0) {
        Warn("GetHeartInterval",
             std::to_string(config.GetHeartInterval) + " seconds: hearts never refill");
    }
    if (file.HasKey("MoveTime") && config.MoveTime < 0) {
        Warn("MoveTime", "is negative; the board keeps its own swap time");
    }
    if (file.HasKey("EatTime") && config.EatTime < 0.0f) {
        Warn("EatTime", "is negative; the board keeps its own removal time");
    }
    if (file.HasKey("TotalStageCount")) {
        // Only the last level is looked up, so a count of 120 checks for "Level120" and a gap
        // among earlier levels is not noticed.
        const std::string last = "Level" + std::to_string(config.TotalStageCount);
        if (config.TotalStageCount == 0) {
            Warn("TotalStageCount", "is 0: no stage can be played");
        } else if (!assets.loadText(last)) {
            Warn("TotalStageCount", std::to_string(config.TotalStageCount) +
                                        " stages, but there is no level file " + last);
        }
    }
    if (file.HasKey("ItemPriceArray") &&
        config.ItemPriceArray.size() < static_cast<size_t>(kPricedItemCount)) {
        Warn("ItemPriceArray", "prices " + std::to_string(config.ItemPriceArray.size()) +
                                   " items of " + std::to_string(kPricedItemCount) +
                                   "; the others cost 0");
    }
}

}  // namespace

TovosConfig::TovosConfig() : m_file(std::string(kAssetName)) {}

TovosConfig::~TovosConfig() {
    // An object whose Load failed was never published, so destroying it must not clear the
    // pointer.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

Result<std::unique_ptr<TovosConfig>> TovosConfig::Create(const platform::TextAssetSource& assets) {
    if (s_instance) {
        return Error{"重复的实例"};
    }
    std::unique_ptr<TovosConfig> config(new TovosConfig());
    // On failure the unpublished object is destroyed on return and s_instance stays null, so
    // Create can be called again.
    if (Status loaded = config->Load(assets); !loaded) {
        return loaded.error();
    }
    s_instance = config.get();
    return config;
}

Status TovosConfig::Load(const platform::TextAssetSource& assets) {
    // The result is not checked: with no such asset the map stays empty and each key below reads
    // as missing. Numbers then become 0, lists get their fallback, and the ReadPositive fields
    // keep their initial values.
    m_file.Read(assets);
    const ConfigOperator& file = m_file;

    // Each read either stores its value or stops the load; the order is the file's contract.
    if (Status s = ReadInt(file, "TotalStageCount", TotalStageCount); !s) {
        return s;
    }
    if (TotalStageCount < 0) {
        return Error{std::string(kAssetName) + ": key \"TotalStageCount\": " +
                     inQuotes(file.GetStringValue("TotalStageCount")) + " is not a stage count"};
    }
    // Zero and negative values are accepted for these three, unlike GameSpeed below, which must
    // stay above 0.
    for (auto [key, field] : {std::pair<std::string_view, float*>{"DropAccelarate", &DropAcc},
                              {"DropSpeed", &DropSpeed},
                              {"SlideSpeed", &SlideSpeed}}) {
        if (Status s = ReadFloat(file, key, *field); !s) {
            return s;
        }
    }
    if (Status s = ReadPositive(file, "GameSpeed", GameSpeed); !s) {
        return s;
    }
    if (Status s = ReadFloat(file, "EatTime", EatTime); !s) {
        return s;
    }
    if (Status s = ReadInt(file, "MoveTime", MoveTime); !s) {
        return s;
    }
    if (Status s = ReadInt(file, "GetHeartInterval", GetHeartInterval); !s) {
        return s;
    }
    version = file.GetStringValue("version");

    Result<std::vector<int32_t>> stageTypes =
        ReadList(file, "StageTypeArray", kDefaultStageTypeCount);
    if (!stageTypes) {
        return stageTypes.error();
    }
    Result<std::vector<int32_t>> prices = ReadList(file, "ItemPriceArray", kDefaultItemListCount);
    if (!prices) {
        return prices.error();
    }
    Result<std::vector<int32_t>> unlocks = ReadList(file, "ItemUnLockArray", kDefaultItemListCount);
    if (!unlocks) {
        return unlocks.error();
    }
    // The three lists are stored only after all of them have parsed, so an error in one leaves
    // every list member unchanged.
    StageTypeArray = std::move(stageTypes).value();
    ItemPriceArray = std::move(prices).value();
    ItemUnLockLevelArray = std::move(unlocks).value();
    // Needs TotalStageCount, read above, to tell whether the list covers all stages.
    StageDifficultyArray = ReadDifficulties(file, TotalStageCount);

    if (Status s = ReadPositive(file, "BLOCKWIDTH", BLOCKWIDTH); !s) {
        return s;
    }
    if (Status s = ReadPositive(file, "BLOCKHEIGHT", BLOCKHEIGHT); !s) {
        return s;
    }
    // Derived from the block size, so both sizes must be read first. The height has an extra half
    // block: a BLOCKHEIGHT of 80 gives 40 + 720 = 760. Save does not write these two.
    gameAreaWidth = BLOCKWIDTH * kBoardColumns;
    gameAreaHeight = BLOCKHEIGHT * 0.5f + BLOCKHEIGHT * kBoardRows;
    WarnAboutOddValues(*this, file, assets);
    return {};
}

int32_t TovosConfig::GetItemPrice(PurchasedItem item) {
    // None has the value 11, past the priced items, so it is answered here rather than logged as a
    // missing entry.
    if (item == PurchasedItem::None) {
        return 0;
    }
    if (!s_instance) {
        logError("no configuration to price " + std::string(PurchasedItemName(item)));
        return 0;
    }
    return EntryOrZero(s_instance->ItemPriceArray, static_cast<int32_t>(item), "ItemPriceArray");
}

int32_t TovosConfig::GetStageType(int32_t stageNumber) const {
    // Stage 1 is entry 0. Widening before the subtraction keeps even the smallest int32_t from
    // overflowing; stage 0 becomes -1, which EntryOrZero logs and answers with 0.
    return EntryOrZero(StageTypeArray, static_cast<int64_t>(stageNumber) - 1, "StageTypeArray");
}

void TovosConfig::SetStageType(int32_t stageNumber, StageType type) {
    if (stageNumber < 1) {
        logError("StageTypeArray has no stage " + std::to_string(stageNumber));
        return;
    }
    const auto index = static_cast<size_t>(stageNumber - 1);
    // The list grows to reach the stage, and skipped stages get 0, which is StageType::Time. With
    // 50 entries, setting stage 53 resizes to 53 and leaves stages 51 and 52 as Time.
    if (index >= StageTypeArray.size()) {
        StageTypeArray.resize(index + 1, 0);
    }
    StageTypeArray[index] = static_cast<int32_t>(type);
}

std::optional<StageDifficulty> TovosConfig::GetStageDifficulty(int32_t stageNumber) const {
    // A stage beyond the list is normal here, since the list may be short or absent, so nothing is
    // logged.
    if (stageNumber < 1 || std::cmp_greater(stageNumber, StageDifficultyArray.size())) {
        return std::nullopt;
    }
    const int32_t value = StageDifficultyArray[static_cast<size_t>(stageNumber - 1)];
    if (value == kUnmeasuredDifficulty) {
        return std::nullopt;
    }
    return static_cast<StageDifficulty>(value);
}

int32_t TovosConfig::GetItemUnLockLevel(PurchasedItem item) const {
    // None gets no special case, unlike in GetItemPrice: it is looked up as entry 11, and a list
    // too short for it logs an error and gives 0.
    return EntryOrZero(ItemUnLockLevelArray, static_cast<int32_t>(item), "ItemUnLockArray");
}

Status TovosConfig::Save(platform::TextAssetSource& assets) {
    // Writing into the map that Load filled keeps the file's comments, descriptions, key order and
    // keys not known here; keys it lacked are added at the end. The key spellings must match those
    // in Load, or the values would not be read back.
    m_file.Write("TotalStageCount", TotalStageCount);
    m_file.Write("DropAccelarate", DropAcc);
    m_file.Write("DropSpeed", DropSpeed);
    m_file.Write("SlideSpeed", SlideSpeed);
    m_file.Write("GameSpeed", GameSpeed);
    m_file.Write("EatTime", EatTime);
    m_file.Write("MoveTime", MoveTime);
    m_file.Write("GetHeartInterval", GetHeartInterval);
    // Skipped when empty, so that a file without a version does not gain a key with no text. The
    // difficulty list below is treated the same way, which keeps an absent list absent and silent
    // on the next load.
    if (!version.empty()) {
        m_file.Write("version", std::string_view(version));
    }
    m_file.Write("StageTypeArray", std::string_view(JoinList(StageTypeArray)));
    m_file.Write("ItemPriceArray", std::string_view(JoinList(ItemPriceArray)));
    m_file.Write("ItemUnLockArray", std::string_view(JoinList(ItemUnLockLevelArray)));
    if (!StageDifficultyArray.empty()) {
        m_file.Write("StageDifficultyArray", std::string_view(JoinList(StageDifficultyArray)));
    }
    m_file.Write("BLOCKWIDTH", BLOCKWIDTH);
    m_file.Write("BLOCKHEIGHT", BLOCKHEIGHT);
    return m_file.Save(assets);
}

}  // namespace tovos
