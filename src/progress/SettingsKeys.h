#pragma once
// Every stored-settings key the game reads or writes, spelled once.

#include <string_view>

namespace tovos::keys {

inline constexpr std::string_view kCoin = "coin";              // integer; 100 on a first launch
inline constexpr std::string_view kHeartCount = "HeartCount";  // integer, 0 to 5
inline constexpr std::string_view kGetHeartTime =
    "GetHeartTime";                                        // text, start of the refill period
inline constexpr std::string_view kMusic = "Music";        // integer, 1 = on
inline constexpr std::string_view kSFX = "SFX";            // integer, 1 = on
inline constexpr std::string_view kPlayTime = "PlayTime";  // float, seconds in the foreground
inline constexpr std::string_view kStageAvailableCount = "StageAvailableCount";  // highest unlocked
inline constexpr std::string_view kHeadStagePos = "HeadStagePos";  // stage of the map's marker
inline constexpr std::string_view kStageStars = "StageStars";      // integer array, per stage
inline constexpr std::string_view kStageScores = "StageScores";    // integer array, per stage
inline constexpr std::string_view kStageFailed = "StageFailed";    // integer array, per stage
inline constexpr std::string_view kStageFTUEFinished = "StageFTUEFinished";
inline constexpr std::string_view kStageStartDialogFinished = "StageStartDialogFinished";
inline constexpr std::string_view kStageEndDialogFinished = "StageEndDialogFinished";
inline constexpr std::string_view kUsedItemCount = "UsedItemCount";
inline constexpr std::string_view kShowAdTime = "show_ad_time";  // text, decimal seconds

// The player's comfort choices of the settings window (ComfortSettings).
inline constexpr std::string_view kMusicVolume = "MusicVolume";      // integer, percent
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";  // integer, percent
inline constexpr std::string_view kHintDelay = "HintDelay";      // integer, seconds; 0 = no hint
inline constexpr std::string_view kLeftHanded = "LeftHanded";    // integer, 1 = mirrored item bar
inline constexpr std::string_view kLargerText = "LargerText";    // integer, 1 = labels grow
inline constexpr std::string_view kColourAid = "ColourAid";      // integer, 1 = outline and symbol
inline constexpr std::string_view kClickToSwap = "ClickToSwap";  // integer, 1 = clicks pick tovos
inline constexpr std::string_view kReducedMotion = "ReducedMotion";  // integer, 1 = less motion

}  // namespace tovos::keys
