/*
 * Checks how TovosConfig turns the GameConfig text into typed fields, and which bad input is
 * refused, replaced or only logged. Text that does not parse mostly fails Create, while values
 * that parse but make no sense load with a warning or a default. Create also registers the result
 * as the single instance that the static GetItemPrice reads, so each config must be destroyed
 * before the next Create can succeed. ScopedLogCapture collects the log lines that the tests then
 * search or count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/TovosConfig.h"
#include "platform/core/Log.h"

namespace tovos {
namespace {

using platform::MemoryTextAssets;
using TextMap = MemoryTextAssets::TextMap;

// Loads a config from GameConfig text alone. A failed load is recorded without ending the test and
// gives null, so callers assert on the pointer before using it. The assets are local and gone on
// return, so what callers read must already be held by the config.
std::unique_ptr<TovosConfig> create(const std::string& text) {
    MemoryTextAssets assets(TextMap{{"GameConfig", text}});
    Result<std::unique_ptr<TovosConfig>> config = TovosConfig::Create(assets);
    EXPECT_TRUE(config.ok()) << (config.ok() ? "" : config.error().message);
    return config.ok() ? std::move(config).value() : nullptr;
}

TEST(TovosConfigTest, ShippedFileCoversEveryPricedItemAndStage) {
    platform::AssetStore assets({TOVOS_DEFAULT_ASSET_DIR});
    ScopedLogCapture log;
    Result<std::unique_ptr<TovosConfig>> created = TovosConfig::Create(assets);
    ASSERT_TRUE(created.ok()) << created.error().message;
    const TovosConfig& config = *created.value();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(config.ItemPriceArray.size(), static_cast<size_t>(kPricedItemCount));
    // The lists may be longer than the stage count, but a shorter one would leave the last stages
    // without an entry.
    EXPECT_GE(config.StageTypeArray.size(), static_cast<size_t>(config.TotalStageCount));
    EXPECT_GE(config.StageDifficultyArray.size(), static_cast<size_t>(config.TotalStageCount));
    EXPECT_TRUE(config.GetStageDifficulty(1).has_value());
    EXPECT_GT(TovosConfig::GetItemPrice(PurchasedItem::Item_Hearts), 0);
    EXPECT_FLOAT_EQ(config.BLOCKWIDTH, 65.0f);
    EXPECT_FLOAT_EQ(config.BLOCKHEIGHT, 75.05553f);
    // The area is 9 cells wide and 9.5 cells high, so 9 * 65 gives 585.
    EXPECT_FLOAT_EQ(config.gameAreaWidth, 585.0f);
    EXPECT_FLOAT_EQ(config.gameAreaHeight, 75.05553f * 9.5f);
    EXPECT_FLOAT_EQ(config.GameSpeed, 1.0f);
    EXPECT_EQ(config.MoveTime, 200);
    EXPECT_EQ(config.GetHeartInterval, 300);
}

TEST(TovosConfigTest, ReadsEveryKeyIntoItsField) {
    // Two keys differ from their fields: DropAccelarate fills DropAcc, and ItemUnLockArray fills
    // ItemUnLockLevelArray.
    auto config = create(
        "TotalStageCount 12\nDropAccelarate 6.5\nDropSpeed 4\nSlideSpeed 9\nGameSpeed 2\n"
        "EatTime 0.3\nMoveTime 180\nGetHeartInterval 600\nversion 2.1b\n"
        "StageTypeArray 4|0|2\nItemPriceArray 1|2|3\nItemUnLockArray 5|6|\n"
        "BLOCKWIDTH 60\nBLOCKHEIGHT 70\n");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->TotalStageCount, 12);
    EXPECT_FLOAT_EQ(config->DropAcc, 6.5f);
    EXPECT_FLOAT_EQ(config->DropSpeed, 4.0f);
    EXPECT_FLOAT_EQ(config->SlideSpeed, 9.0f);
    EXPECT_FLOAT_EQ(config->GameSpeed, 2.0f);
    EXPECT_FLOAT_EQ(config->EatTime, 0.3f);
    EXPECT_EQ(config->MoveTime, 180);
    EXPECT_EQ(config->GetHeartInterval, 600);
    EXPECT_EQ(config->version, "2.1b");
    EXPECT_EQ(config->ItemPriceArray, (std::vector<int32_t>{1, 2, 3}));
    // The bar that ends "5|6|" adds no third entry.
    EXPECT_EQ(config->ItemUnLockLevelArray, (std::vector<int32_t>{5, 6}));
    // Derived from the cell size in the file, not the default one: 60 * 9 = 540 and 70 * 9.5 =
    // 665.
    EXPECT_FLOAT_EQ(config->gameAreaWidth, 540.0f);
    EXPECT_FLOAT_EQ(config->gameAreaHeight, 665.0f);

    // Stage 1 is a collect stage, stage 2 a time stage, stage 3 a jelly stage.
    EXPECT_EQ(config->GetStageType(1), static_cast<int32_t>(StageType::Collect));
    // Stages count from 1, so stage 2 reads the second entry of 4|0|2. These checks also tie the
    // numbers in the file to the enumerators: Collect is 4, Time 0 and Jelly 2.
    EXPECT_EQ(config->GetStageType(2), static_cast<int32_t>(StageType::Time));
    EXPECT_EQ(config->GetStageType(3), static_cast<int32_t>(StageType::Jelly));
}

// An absent file is not an error: plain numbers read as 0, while the clock speed and cell size
// fall back to usable values.
TEST(TovosConfigTest, MissingFileReadsAsZerosWithGuardedDefaults) {
    MemoryTextAssets none;
    ScopedLogCapture log;
    Result<std::unique_ptr<TovosConfig>> created = TovosConfig::Create(none);
    ASSERT_TRUE(created.ok());
    const TovosConfig& config = *created.value();
    EXPECT_EQ(config.TotalStageCount, 0);
    EXPECT_EQ(config.MoveTime, 0);  // the board then keeps its own swap time
    EXPECT_EQ(config.GetHeartInterval, 0);
    // An absent list gets a fixed length of zeros, 50 for stage types and 10 for the item lists,
    // whereas a list that is present keeps its own length.
    EXPECT_EQ(config.StageTypeArray, std::vector<int32_t>(50, 0));
    EXPECT_EQ(config.ItemPriceArray, std::vector<int32_t>(10, 0));
    EXPECT_EQ(config.ItemUnLockLevelArray, std::vector<int32_t>(10, 0));
    EXPECT_FLOAT_EQ(config.GameSpeed, 1.0f);
    EXPECT_FLOAT_EQ(config.BLOCKWIDTH, 65.0f);
    EXPECT_FLOAT_EQ(config.BLOCKHEIGHT, 75.05553f);
    EXPECT_TRUE(log.contains("GameSpeed is missing, keeping 1"));
}

// Values that can only be mistakes still load, with a warning naming the file and the key.
TEST(TovosConfigTest, MistakenValuesWarnNamingTheKey) {
    // Each pair is a GameConfig line and a part of the warning it must cause. Only Level1 is
    // supplied below, so a count of 2 has to report Level2.
    const std::pair<const char*, const char*> cases[] = {
        {"GetHeartInterval 0\n", "GameConfig: key \"GetHeartInterval\": 0 seconds"},
        {"GetHeartInterval -30\n", "key \"GetHeartInterval\": -30 seconds"},
        {"MoveTime -5\n", "key \"MoveTime\": is negative"},
        {"EatTime -0.5\n", "key \"EatTime\": is negative"},
        {"TotalStageCount 0\n", "key \"TotalStageCount\": is 0"},
        {"TotalStageCount 2\n",
         "key \"TotalStageCount\": 2 stages, but there is no level "
         "file Level2"},
        {"ItemPriceArray 60|90|60\n", "key \"ItemPriceArray\": prices 3 items of 11"},
    };
    for (const auto& [line, warning] : cases) {
        MemoryTextAssets assets(TextMap{{"GameConfig", line}, {"Level1", ""}});
        ScopedLogCapture log;
        // The config dies at the end of each pass, which frees the single instance slot for the
        // next Create.
        Result<std::unique_ptr<TovosConfig>> config = TovosConfig::Create(assets);
        ASSERT_TRUE(config.ok()) << line;
        EXPECT_TRUE(log.contains(warning)) << line;
    }
    // The counterpart: a count whose level file exists must not be reported. Only that key is
    // checked, since the other absent keys may log lines of their own.
    MemoryTextAssets sound(
        TextMap{{"GameConfig", "TotalStageCount 1\nGetHeartInterval 300\n"}, {"Level1", ""}});
    ScopedLogCapture log;
    ASSERT_TRUE(TovosConfig::Create(sound).ok());
    EXPECT_FALSE(log.contains("key \"TotalStageCount\"")) << "stage 1 has its file";
}

TEST(TovosConfigTest, StageDifficultiesAreRangeCheckedAndEachFaultLoggedOnce) {
    // The warnings serve twice: each text must appear in the log, and their number must equal the
    // count of lines naming the key.
    struct Case {
        const char* line;
        std::vector<std::optional<StageDifficulty>> stages;  // stages 1, 2, 3
        std::vector<const char*> warnings;
    };
    using D = StageDifficulty;
    // 0 is a valid entry that means no difficulty, so it logs nothing, as does an absent key. 5
    // and -1 lie outside 0..4 and cost only their own stage. A short list gives one warning for
    // all the stages it lacks. A word in the list voids every entry, yet the load succeeds, unlike
    // the other lists, where it is an error.
    const Case cases[] = {
        {"StageDifficultyArray 1|4|0\n", {D::Easy, D::VeryHard, std::nullopt}, {}},
        {"", {std::nullopt, std::nullopt, std::nullopt}, {}},
        {"StageDifficultyArray 2|5|-1\n",
         {D::Medium, std::nullopt, std::nullopt},
         {"stage 2 has 5, not 0..4", "stage 3 has -1"}},
        {"StageDifficultyArray 3\n", {D::Hard, std::nullopt, std::nullopt}, {"1 entries for 3"}},
        {"StageDifficultyArray 1|hard|2\n",
         {std::nullopt, std::nullopt, std::nullopt},
         {"\"1|hard|2\" is not a list of integers"}},
    };
    for (const Case& c : cases) {
        MemoryTextAssets assets(TextMap{
            {"GameConfig", std::string("TotalStageCount 3\n") + c.line},
            {"Level3", ""},
        });
        ScopedLogCapture log;
        Result<std::unique_ptr<TovosConfig>> created = TovosConfig::Create(assets);
        ASSERT_TRUE(created.ok()) << c.line << created.error().message;
        const TovosConfig& config = *created.value();
        // The log is counted after these reads, so a reader that repeated a load warning would
        // break the count.
        for (int32_t stage = 1; stage <= 3; ++stage) {
            EXPECT_EQ(config.GetStageDifficulty(stage), c.stages[static_cast<size_t>(stage - 1)])
                << c.line << " stage " << stage;
        }
        // 0 and 4 are the nearest numbers outside the stages 1..3, and they too read as no
        // difficulty.
        EXPECT_FALSE(config.GetStageDifficulty(0).has_value());
        EXPECT_FALSE(config.GetStageDifficulty(4).has_value());
        const auto logged = std::ranges::count_if(log.lines(), [](const std::string& line) {
            return line.find("StageDifficultyArray") != std::string::npos;
        });
        // std::ssize is signed like the result of count_if, which keeps the comparison free of
        // mixed signs.
        EXPECT_EQ(logged, std::ssize(c.warnings)) << c.line;
        for (const char* warning : c.warnings) {
            EXPECT_TRUE(log.contains(warning)) << c.line << warning;
        }
    }
}

// Holds the values expected after the load; a key left out of the line, or given a value that is
// not positive, expects its default.
struct GuardCase {
    const char* line;
    float gameSpeed;
    float blockWidth;
    float blockHeight;
};

TEST(TovosConfigTest, ClockAndCellSizeKeepDefaultsWhenNotPositive) {
    // Each guard works alone: the second line loses its speed of -1 but keeps its width of 50. The
    // 0.5 in the third shows that any positive speed passes, not just whole ones.
    const GuardCase cases[] = {
        {"GameSpeed 0\nBLOCKWIDTH 0\nBLOCKHEIGHT -3\n", 1.0f, 65.0f, 75.05553f},
        {"GameSpeed -1\nBLOCKWIDTH 50\n", 1.0f, 50.0f, 75.05553f},
        {"GameSpeed 0.5\nBLOCKHEIGHT 80\n", 0.5f, 65.0f, 80.0f},
    };
    for (const GuardCase& c : cases) {
        ScopedLogCapture log;
        auto config = create(c.line);
        ASSERT_NE(config, nullptr) << c.line;
        EXPECT_FLOAT_EQ(config->GameSpeed, c.gameSpeed) << c.line;
        EXPECT_FLOAT_EQ(config->BLOCKWIDTH, c.blockWidth) << c.line;
        EXPECT_FLOAT_EQ(config->BLOCKHEIGHT, c.blockHeight) << c.line;
        EXPECT_FLOAT_EQ(config->gameAreaWidth, c.blockWidth * 9) << c.line;
        // Each line leaves at least one guarded key absent or not positive, so no load here may be
        // silent.
        EXPECT_FALSE(log.lines().empty()) << c.line;
    }
}

// The expected message is matched as a part, so more text may follow the quoted value.
struct MalformedCase {
    const char* line;
    const char* expectedMessage;
};

TEST(TovosConfigTest, MalformedValueFailsTheLoadNamingKeyAndText) {
    // A stage count of -2 is an error although 0 only warns. 99999999999 is past the int32_t limit
    // of 2147483647, and "75,05" must not be read as 75. An empty entry between bars, or a lone
    // bar, fails even though a bar after the last number is accepted.
    const MalformedCase cases[] = {
        {"TotalStageCount four", "GameConfig: key \"TotalStageCount\": \"four\""},
        {"TotalStageCount -2", "GameConfig: key \"TotalStageCount\": \"-2\""},
        {"MoveTime 99999999999", "GameConfig: key \"MoveTime\": \"99999999999\""},
        {"GameSpeed fast", "GameConfig: key \"GameSpeed\": \"fast\""},
        {"BLOCKHEIGHT 75,05", "GameConfig: key \"BLOCKHEIGHT\": \"75,05\""},
        {"StageTypeArray 1|x|2", "GameConfig: key \"StageTypeArray\": \"1|x|2\""},
        {"ItemPriceArray 10||20", "GameConfig: key \"ItemPriceArray\": \"10||20\""},
        {"ItemUnLockArray |", "GameConfig: key \"ItemUnLockArray\": \"|\""},
    };
    for (const MalformedCase& c : cases) {
        MemoryTextAssets assets(TextMap{{"GameConfig", c.line}});
        Result<std::unique_ptr<TovosConfig>> config = TovosConfig::Create(assets);
        ASSERT_FALSE(config.ok()) << c.line;
        EXPECT_NE(config.error().message.find(c.expectedMessage), std::string::npos)
            << config.error().message;
        // A failed load must not leave an instance registered, or the next Create would be refused
        // as a duplicate.
        EXPECT_EQ(TovosConfig::Instance(), nullptr) << c.line;
    }
}

TEST(TovosConfigTest, OnlyOneInstanceAtATime) {
    auto first = create("TotalStageCount 7\n");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TovosConfig::Instance(), first.get());

    MemoryTextAssets assets;
    Result<std::unique_ptr<TovosConfig>> second = TovosConfig::Create(assets);
    ASSERT_FALSE(second.ok());
    // The message is Chinese for "duplicate instance".
    EXPECT_EQ(second.error().message, "重复的实例");
    // The refused Create must leave the first config registered.
    EXPECT_EQ(TovosConfig::Instance(), first.get());

    first.reset();
    EXPECT_EQ(TovosConfig::Instance(), nullptr);
}

TEST(TovosConfigTest, ListReadsPastTheEndGiveZeroAndALogLine) {
    // Ten prices are one short of the 11 priced items, so Item_Hearts falls past the end. The
    // hammer reads 10, the sixth price.
    auto config = create("ItemPriceArray 5|6|7|8|9|10|11|12|13|14\nStageTypeArray 1|2\n");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(TovosConfig::GetItemPrice(PurchasedItem::None), 0);
    EXPECT_EQ(TovosConfig::GetItemPrice(PurchasedItem::ItemInGame_Hammer), 10);
    {
        ScopedLogCapture log;
        EXPECT_EQ(TovosConfig::GetItemPrice(PurchasedItem::Item_Hearts), 0);
        EXPECT_EQ(TovosConfig::GetItemPrice(static_cast<PurchasedItem>(-1)), 0);
        EXPECT_EQ(config->GetStageType(3), 0);
        EXPECT_EQ(config->GetStageType(0), 0);
        // Each of the four reads above logs exactly one line, whether its index is too high or too
        // low.
        EXPECT_EQ(log.lines().size(), 4u);
    }
    // With no config alive the static lookup answers 0, so callers need not check for an instance
    // first.
    config.reset();
    EXPECT_EQ(TovosConfig::GetItemPrice(PurchasedItem::ItemInGame_Hammer), 0);
}

TEST(TovosConfigTest, SavedStageTypesAreReadBack) {
    // The same assets serve both loads, since Save writes into them and the second Create reads
    // the result back.
    MemoryTextAssets assets(TextMap{{"GameConfig", "// shipped\nStageTypeArray 1|2 // types\n"}},
                            true);
    {
        auto created = TovosConfig::Create(assets);
        ASSERT_TRUE(created.ok());
        // Stage 4 is the fourth entry, so the list 1|2 grows, with 0 filling the gap at stage 3:
        // 1|2|0|3.
        created.value()->SetStageType(4, StageType::Nut);
        ASSERT_TRUE(created.value()->Save(assets).ok());
    }
    auto again = TovosConfig::Create(assets);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again.value()->StageTypeArray, (std::vector<int32_t>{1, 2, 0, 3}));
    // Saving changes the value in place and keeps the comments around it, both on their own line
    // and behind the value.
    EXPECT_NE(assets.loadText("GameConfig")->find("// shipped\n"), std::string::npos);
    EXPECT_NE(assets.loadText("GameConfig")->find("// types"), std::string::npos);
}

}  // namespace
}  // namespace tovos
