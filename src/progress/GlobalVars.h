#pragma once
// The player's progress and the shared state of the current run: hearts, coins, unlocked stages,
// per-stage stars, scores and failures, options, the loaded stage, boosters and editor tools.
//
// One GlobalVars is owned by the application for the whole run and handed by reference to the
// screens and the board; a test makes a fresh one over an in-memory store and a manual clock.
// The operations below store what they change at once; code that changes a persistent field
// directly stores it at once too (setPlayerData, the storeStage... calls).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/PurchasedItem.h"
#include "platform/settings/Settings.h"
#include "progress/ComfortSettings.h"
#include "progress/WallClock.h"
#include "stage/BlockTypes.h"
#include "stage/GridFlag.h"
#include "stage/Portal.h"
#include "stage/Position.h"
#include "stage/StageData.h"
#include "stage/TEditState.h"

namespace tovos {

class GlobalVars {
  public:
    static constexpr int32_t kMaxHearts = 5;
    static constexpr int32_t kDefaultHeartInterval = 300;  // seconds, as the configuration ships

    // The store and the clock must outlive this object.
    GlobalVars(platform::Settings& settings, const WallClock& clock);
    GlobalVars(const GlobalVars&) = delete;
    GlobalVars& operator=(const GlobalVars&) = delete;

    platform::Settings& settings() { return m_settings; }
    const WallClock& wallClock() const { return m_clock; }

    // Seconds to refill one heart, copied from the configuration at start-up. An interval of
    // 0 or below refills nothing.
    void setHeartInterval(int32_t seconds) { m_heartInterval = seconds; }
    int32_t heartInterval() const { return m_heartInterval; }

    // --- hearts ---

    // Start-up: the stored hearts and refill time; a first launch has 5 hearts from now and
    // stores nothing. A stored count outside 0..5 is brought into it; an unreadable stored time
    // restarts the refill period now.
    void ReadHeart();
    // Takes a heart for starting a stage, never going below 0. At full hearts the refill period
    // starts now.
    void UseHeart();
    // Adds count hearts (negative takes away), keeping 0..5; the refill time is not touched.
    void AddHeart(int32_t count);
    // Grants every heart a whole interval since GetHeartTime has refilled (strictly more than
    // one interval must have passed) and moves GetHeartTime on by those intervals, so the time
    // left over counts toward the next heart. A GetHeartTime in the future refills nothing.
    void RefreshHeart();
    // Whole milliseconds from GetHeartTime to now (negative if the clock was set back); what
    // the countdowns to the next heart are drawn from.
    int64_t millisecondsSinceHeartTime() const;

    // --- stored integers and stars ---

    // The stored integer under the key; 0 when absent.
    int32_t getPlayerData(std::string_view key) const;
    void setPlayerData(std::string_view key, int32_t value);
    // The sum of StageStarArray.
    int32_t getStars() const;

    // --- per-stage progress ---

    // What the stage map loads when it is created: the unlocked stage and the marker (0 becomes
    // 1; lowered to TotalStageCount) and the three per-stage lists with TotalStageCount entries.
    // A list stored shorter than that (the game has grown new stages) is padded with zeros,
    // never cut short; an unreadable one starts again from zeros.
    void loadStageProgress();
    // Each stores its whole list; false when the store could not keep it (or it is empty).
    bool storeStageStars();
    bool storeStageScores();
    bool storeStageFailed();

    // --- progress (persistent) ---
    int32_t AvailabeStageCount = 3;         // highest unlocked stage
    int32_t HeadStagePos = 1;               // stage at which the map shows the player's marker
    std::vector<int32_t> StageStarArray;    // entry i for stage i + 1; empty until loaded
    std::vector<int32_t> StageScoreArray;   // as above
    std::vector<int32_t> StageFailedArray;  // as above
    int32_t HeartCount = kMaxHearts;
    int64_t GetHeartTime = 0;  // UTC milliseconds since 1970: start of the current refill period
    bool UseSFX = true;
    bool UseMusic = true;
    ComfortSettings Comfort;  // read at start-up beside the sound options

    // --- the current run ---
    int32_t TotalStageCount = 4;  // copied from the configuration at start-up
    int32_t CurStageNum = 1;      // the stage being shown or played
    int32_t LastStage = 1;        // the stage entered last
    bool DeveloperMode = false;
    std::array<PurchasedItem, 3> StartStageItem{PurchasedItem::None, PurchasedItem::None,
                                                PurchasedItem::None};
    PurchasedItem UsingItem = PurchasedItem::None;        // booster being bought or used
    Position UsingItemTarget = Position::UnAvailablePos;  // the hammer's cell
    bool InMapFTUE = false;                               // a map tutorial is running
    // The stage is played for practice (a stage already won): it took no heart, and its result
    // changes nothing stored.
    bool Practice = false;
    // Run when the not-enough-coins prompt or the store closes; kept until an opener replaces it.
    std::function<void()> OnCancelFunc;

    // --- the stage editor ---
    bool EditStageMode = false;
    TEditState EditState = TEditState::None;
    Portal EditingPortal;
    std::string EditingPortalTip;
    TBlockColor EditingColor = EColor_None;
    TSpecialBlock EditingSpecial = ESpecial_Normal;
    GridFlags EditingGrid = 0;
    bool ShowFlagInfo = false;
    bool ShowXYInfo = false;

    // The loaded stage (the board plays a working copy of it).
    StageData CurStageData;

  private:
    void storeHeartCount();
    void storeHeartTime();
    std::vector<int32_t> loadStageArray(std::string_view key) const;

    platform::Settings& m_settings;
    const WallClock& m_clock;
    int32_t m_heartInterval = kDefaultHeartInterval;
};

}  // namespace tovos
