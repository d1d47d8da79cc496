#pragma once
// The game's configuration: tuning values read from "GameConfig", the scoring tables, the
// stage categories, booster prices and unlock stages, and the fixed points, effect timings and
// effect names the board refers to by name.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/AudioList.h"
#include "config/ConfigOperator.h"
#include "config/PurchasedItem.h"
#include "config/StageDifficulty.h"
#include "config/StageType.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"

namespace tovos {

class TovosConfig {
  public:
    // Reads "GameConfig" (a missing file reads as empty) and makes the result the one instance.
    // Fails without crashing when an instance exists ("重复的实例") or a value is malformed
    // (the error names the file, the key and the text); on failure no instance is set.
    static Result<std::unique_ptr<TovosConfig>> Create(const platform::TextAssetSource& assets);
    // The one configuration of this thread, or nullptr before Create succeeded / after it was
    // destroyed.
    static TovosConfig* Instance() { return s_instance; }

    ~TovosConfig();
    TovosConfig(const TovosConfig&) = delete;
    TovosConfig& operator=(const TovosConfig&) = delete;

    // Coin price of the item: 0 for None, and 0 with a log line for an item the price list
    // does not reach or when there is no configuration.
    static int32_t GetItemPrice(PurchasedItem item);
    // Map category of stage stageNumber (1-based): 0 with a log line outside the list.
    int32_t GetStageType(int32_t stageNumber) const;
    // Records the category of a saved stage (in memory); the list grows with zeros to reach it.
    void SetStageType(int32_t stageNumber, StageType type);
    // The bot-measured difficulty of stage stageNumber (1-based); none for an unmeasured stage
    // or one the list does not reach (a short or bad list was logged when it was read).
    std::optional<StageDifficulty> GetStageDifficulty(int32_t stageNumber) const;
    // Stage from which the pre-game booster may be chosen: 0 with a log line outside the list.
    int32_t GetItemUnLockLevel(PurchasedItem item) const;

    // Writes the current values back into "GameConfig" (development saves only).
    Status Save(platform::TextAssetSource& assets);

    // ---- read from the file; a missing key reads as 0 unless said otherwise
    int32_t TotalStageCount = 4;  // a negative count is malformed
    // The board takes these five only when above 0, so 0 leaves its own built-in values.
    float DropAcc = 5.0f;  // key "DropAccelarate"
    float DropSpeed = 3.0f;
    float SlideSpeed = 8.0f;
    float EatTime = 0.2f;    // seconds
    int32_t MoveTime = 200;  // milliseconds
    // Keeps 1 (with a log line) when 0, negative or missing: 0 would freeze the game clock.
    float GameSpeed = 1.0f;
    int32_t GetHeartInterval = 300;  // seconds per heart; 0 or below refills nothing
    std::string version;
    // The board's cell size, copied to the board when it is created; like GameSpeed, a value
    // that is 0, negative or missing keeps the default.
    float BLOCKWIDTH = 65.0f;
    float BLOCKHEIGHT = 75.05553f;
    float gameAreaWidth = 65.0f * 9;                       // BLOCKWIDTH x columns
    float gameAreaHeight = 75.05553f * 9 + 75.05553f / 2;  // BLOCKHEIGHT x rows + half a row

    // ---- lists ("|"-separated in the file); an absent list is all zeros
    std::vector<int32_t> StageTypeArray;        // entry n-1 for stage n
    std::vector<int32_t> ItemPriceArray;        // by PurchasedItem value
    std::vector<int32_t> ItemUnLockLevelArray;  // by PurchasedItem value, key "ItemUnLockArray"
    // Entry n-1 for stage n, StageDifficulty values or kUnmeasuredDifficulty. Only a comfort
    // for the player: a malformed list or entry is logged and reads as unmeasured instead of
    // failing the load.
    std::vector<int32_t> StageDifficultyArray;

    // ---- scoring tables
    int32_t MaxKQuanlity = 10;
    int32_t MaxKCombo = 9;
    std::array<int32_t, 9> KQuanlityTable = {1, 2, 3, 3, 3, 3, 3, 3, 3};
    std::array<int32_t, 9> KComboTable = {0, 1, 2, 3, 4, 5, 6, 6, 6};

    AudioList CurAudioList;
    bool EnableAnalytics = false;
    bool EnableSecondAnalytics = false;

    // ---- points
    static constexpr int32_t Plus5Point = 500;
    static constexpr int32_t ZivuvArezaStepReward = 1500;
    static constexpr int32_t ZivuvArezaStepIncrease = 100;
    static constexpr int32_t BombPoint = 600;
    static constexpr int32_t EatAColorPoint = 2000;
    static constexpr int32_t FruitDropDown = 1000;
    static constexpr int32_t EatJelly = 200;
    static constexpr int32_t EatJellyDouble = 200;
    static constexpr int32_t EatCagePoint = 400;
    static constexpr int32_t EatStonePoint = 400;
    static constexpr int32_t EatChocolate = 400;

    // ---- effect times, milliseconds
    static constexpr int32_t EffectAllDirTime = 1500;
    static constexpr int32_t EffectAllDirBigTime = 1800;
    static constexpr int32_t EffectEatAColorTime = 2000;
    static constexpr int32_t EffectEatAllColorTime = 2200;
    static constexpr int32_t EffectBigBombTime = 2000;
    static constexpr int32_t EffectEatAColorNDBombTime = 2000;
    static constexpr int32_t EffectResortTime = 600;
    static constexpr int32_t EatAllDirBigAnimTime = 1800;

    // ---- counts used by the board's flow and hints
    static constexpr int32_t EffectResortInterval = 15;
    static constexpr int32_t EffectStartInterval = 8;
    static constexpr int32_t EffectIceTipInterval = 8;

    // ---- effect intervals and delays, seconds
    static constexpr float EatLineEffectInterval = 0.05f;
    static constexpr float EatLineEffectStartInterval = 0.17f;
    static constexpr float Line_Line_EffectStartDelay = 0.0f;
    static constexpr float Line_Line_EffectInterval = 0.05f;
    static constexpr float Line_Bomb_EffectStartDelay = 0.0f;
    static constexpr float Line_Bomb_EffectInterval = 0.05f;
    static constexpr float Line_Rainbow_EffectStartDelay = 0.0f;
    static constexpr float Line_Rainbow_EffectInterval = 0.05f;
    static constexpr float BombEffectInterval = 0.08f;
    static constexpr float EatBombEffectStartInterval = 0.5f;
    static constexpr float BigBombEffectInterval = 0.0f;
    static constexpr float EatBigBombEffectStartInterval = 0.67f;
    static constexpr float Rainbow_EffectInterval = 0.1f;
    static constexpr float Rainbow_EffectStartDelay = 0.3f;
    static constexpr float Rainbow_EffectFlyDuration = 0.3f;
    static constexpr float Rainbow_Rainbow_EffectInterval = 0.1f;
    static constexpr float Rainbow_Rainbow_StartDelay = 0.3f;
    static constexpr float Rainbow_Rainbow_EffectFlyDuration = 0.3f;
    static constexpr float Rainbow_Bomb_EffectAddItemInterval = 0.2f;

    // ---- particle effect and animation names
    static constexpr std::string_view EatEffect = "EatEffect";
    static constexpr std::string_view BombEatEffect = "BombEatEffect";
    static constexpr std::string_view LineEatEffect = "LineEatEffect";
    static constexpr std::string_view Plus5EatEffect = "Plus6EatEffect";  // the plus tovo's
    static constexpr std::string_view RainbowEatEffect = "RainbowEatEffect";
    static constexpr std::string_view ResortInEffect = "ResortIn";
    static constexpr std::string_view ResortOutEffect = "ResortOut";
    static constexpr std::string_view AddSpecialEffect = "AddSpecialEffect";
    static constexpr std::string_view EatAnim = "EatAnim";
    static constexpr std::string_view LineEatAnim = "LineEatAnim";
    static constexpr std::string_view BombEatAnim = "BombEatAnim";
    static constexpr std::string_view RainbowEatAnim = "RainbowEatAnim";
    static constexpr std::string_view ResortInAnim = "ResortInAnim";
    static constexpr std::string_view ResortOutAnim = "ResortOutAnim";
    static constexpr std::string_view Bomb_Bomb_EatAnim = "Bomb_Bomb_EatAnim";
    static constexpr std::string_view Line_Line_EatAnim = "Line_Line_EatAnim";
    static constexpr std::string_view Line_Bomb_EatAnim = "Line_Bomb_EatAnim";
    static constexpr std::string_view Line_Rainbow_EatAnim = "Line_Rainbow_EatAnim";
    static constexpr std::string_view Rainbow_Bomb_EatAnim = "Rainbow_Bomb_EatAnim";
    static constexpr std::string_view Rainbow_Rainbow_EatAnim = "Rainbow_Rainbow_EatAnim";

    // The asset the configuration is read from and saved to.
    static constexpr std::string_view kAssetName = "GameConfig";

  private:
    TovosConfig();
    Status Load(const platform::TextAssetSource& assets);

    // One per thread: the game has one thread; the simulator's sweep runs a board on several.
    static inline thread_local TovosConfig* s_instance = nullptr;
    ConfigOperator m_file;
};

}  // namespace tovos
