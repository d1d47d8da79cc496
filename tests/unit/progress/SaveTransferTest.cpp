/*
 * Checks that a player's progress survives being written to a save text and read back, and that a
 * faulty text changes nothing. fillProgress sets the progress keys in a store, exportSave turns
 * them into text and importSave puts them back. snapshot flattens types and values into one
 * string, so two states of a store can be compared. An import either replaces the whole set of
 * progress keys or returns an error that names the file and the fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings/MemorySettings.h"
#include "progress/SaveTransfer.h"
#include "progress/SettingsKeys.h"

namespace tovos {
namespace {

using platform::MemorySettings;
using platform::StoredType;

// A player well into the game: every progress key the game keeps, each in its stored type.
void fillProgress(MemorySettings& s) {
    (void)s.setInt(keys::kCoin, 345);
    (void)s.setInt(keys::kHeartCount, 3);
    (void)s.setString(keys::kGetHeartTime, "2026-12-23T06:23:27.123Z");
    (void)s.setInt(keys::kMusic, 0);
    (void)s.setInt(keys::kSFX, 1);
    (void)s.setFloat(keys::kPlayTime, 812.5f);
    (void)s.setInt(keys::kStageAvailableCount, 7);
    (void)s.setInt(keys::kHeadStagePos, 6);
    (void)s.setString(keys::kStageStars, "3|2|1|3|0|0|0");
    (void)s.setString(keys::kStageScores, "9100|4200|2300|12000|0|0|0");
    (void)s.setString(keys::kStageFailed, "0|4|1|0|2|0|0");
    (void)s.setInt(keys::kStageFTUEFinished, 5);
    (void)s.setInt(keys::kStageStartDialogFinished, 6);
    (void)s.setInt(keys::kStageEndDialogFinished, 5);
    (void)s.setInt(keys::kUsedItemCount, 9);
    (void)s.setString(keys::kShowAdTime, "1766471007");
    (void)s.setInt(keys::kMusicVolume, 40);
    (void)s.setInt(keys::kEffectsVolume, 70);
    (void)s.setInt(keys::kHintDelay, 10);
    (void)s.setInt(keys::kLeftHanded, 1);
    (void)s.setInt(keys::kColourAid, 1);
    (void)s.setInt(keys::kLargerText, 1);
    (void)s.setInt(keys::kReducedMotion, 1);
    (void)s.setInt(keys::kClickToSwap, 1);
}

// Holds the same keys that fillProgress sets, matched by hand. A key added there but not here
// would be missing from snapshot, and its loss in a transfer would go unnoticed.
const std::vector<std::string_view> kAllKeys = {keys::kCoin,
                                                keys::kHeartCount,
                                                keys::kGetHeartTime,
                                                keys::kMusic,
                                                keys::kSFX,
                                                keys::kPlayTime,
                                                keys::kStageAvailableCount,
                                                keys::kHeadStagePos,
                                                keys::kStageStars,
                                                keys::kStageScores,
                                                keys::kStageFailed,
                                                keys::kStageFTUEFinished,
                                                keys::kStageStartDialogFinished,
                                                keys::kStageEndDialogFinished,
                                                keys::kUsedItemCount,
                                                keys::kShowAdTime,
                                                keys::kMusicVolume,
                                                keys::kEffectsVolume,
                                                keys::kHintDelay,
                                                keys::kLeftHanded,
                                                keys::kColourAid,
                                                keys::kLargerText,
                                                keys::kReducedMotion,
                                                keys::kClickToSwap};

// Every key's type and value as text, to compare two stores.
std::string snapshot(const MemorySettings& s) {
    std::string out;
    // Walking the fixed list, not the store, gives equal stores equal text whatever order the keys
    // were written in.
    for (std::string_view key : kAllKeys) {
        out += std::string(key) + "=";
        // The letter before the value keeps types apart: an integer 5 under coin gives "coin=i5",
        // a text 5 gives "coin=t5".
        switch (s.typeOf(key)) {
            case StoredType::Integer:
                out += 'i';
                out += std::to_string(s.getInt(key));
                break;
            case StoredType::Float:
                out += 'f';
                // std::to_string writes six decimals, so 812.5 becomes 812.500000 and a difference
                // smaller than that would not show.
                out += std::to_string(s.getFloat(key));
                break;
            case StoredType::Text:
                out += 't';
                out += s.getString(key);
                break;
            // An absent key ends up here and gets a bare dash, so a deleted key differs from one
            // stored as 0.
            default:
                out += "-";
        }
        out += "\n";
    }
    return out;
}

TEST(SaveTransfer, ExportWipeImportRestoresEveryProgressField) {
    MemorySettings store;
    fillProgress(store);
    // Taken before the wipe, as it is the only record of the old state that the import is measured
    // against.
    const std::string before = snapshot(store);
    const std::string file = exportSave(store);

    ASSERT_TRUE(store.deleteAll());
    (void)store.setInt(keys::kCoin, 100);  // a fresh game stores its first coins
    // Makes sure the wipe took effect. Otherwise an import that does nothing would still pass the
    // comparison below.
    ASSERT_NE(snapshot(store), before);

    const Status imported = importSave(store, file, "tovos-save.json");
    ASSERT_TRUE(imported) << imported.error().message;
    EXPECT_EQ(snapshot(store), before);
    // This needs a stable export: the same values must give the same key order and the same number
    // format each time.
    EXPECT_EQ(exportSave(store), file) << "the file reads back to itself";
}

TEST(SaveTransfer, KeysTheFileLeavesOutAreDeletedAndOtherKeysAreLeftAlone) {
    MemorySettings store;
    fillProgress(store);
    (void)store.setString("leaderboard_best", "900");  // not progress: neither saved nor touched
    // The file counts as the complete progress, not as a patch. It holds coin alone, so the stars
    // and the hint delay set above must go and not mix with the imported game.
    const Status imported = importSave(
        store, R"({"format": "tovos-save", "version": 1, "values": {"coin": 5}})", "s.json");
    ASSERT_TRUE(imported) << imported.error().message;
    EXPECT_EQ(store.getInt(keys::kCoin), 5);
    EXPECT_FALSE(store.hasKey(keys::kStageStars));
    EXPECT_FALSE(store.hasKey(keys::kHintDelay));
    EXPECT_EQ(store.getString("leaderboard_best"), "900");
    // Searches for part of the key's name, so the foreign key is found in whatever form it might
    // be written.
    EXPECT_EQ(exportSave(store).find("leaderboard"), std::string::npos);
}

TEST(SaveTransfer, NewerOrBrokenFilesAreRefusedAndNothingChanges) {
    // Wraps entries in an otherwise valid save, so that the entry under test is the only fault.
    // The raw string opens the values object and "}}" closes both levels.
    const auto withValues = [](const std::string& values) {
        return R"({"format": "tovos-save", "version": 1, "values": {)" + values + "}}";
    };
    struct Case {
        std::string text;
        // A part of the expected error, not the whole text.
        std::string message;
    };
    // The first seven rows fail on the frame around the values, the second because its last brace
    // is missing; the others fail on a single key. Values that GlobalVars would limit when
    // reading, such as 9 hearts, are refused here. List entries are counted from 1, so "3|4|1" is
    // faulted at entry 2.
    const Case cases[] = {
        {R"({"format": "tovos-save", "version": 2, "values": {}})", "made by a newer version"},
        {"{\"format\": \"tovos-save\", \"version\": 1, \"values\": {\"coin\": 5}", "does not read"},
        {"[1, 2]", "not a saved game"},
        {R"({"format": "other-game", "version": 1, "values": {}})", "not a saved game"},
        {R"({"format": "tovos-save", "values": {}})", "\"version\" is missing"},
        {R"({"format": "tovos-save", "version": 1})", "\"values\" is missing"},
        {R"({"format": "tovos-save", "version": 1, "values": {}, "extra": 1})",
         "unknown entry \"extra\""},
        {withValues(R"("coin": 5, "gems": 3)"), "unknown key \"gems\""},
        {withValues(R"("coin": "lots")"), "\"coin\" is not a whole number"},
        {withValues(R"("coin": -1)"), "\"coin\" -1 is out of range"},
        {withValues(R"("HeartCount": 9)"), "\"HeartCount\" 9 is out of range (expected 0 to 5)"},
        {withValues(R"("HintDelay": 4)"), "not one of the hint waits"},
        {withValues(R"("PlayTime": -3.5)"), "\"PlayTime\" is out of range"},
        {withValues(R"("StageStars": "3|x|1")"), "\"StageStars\""},
        {withValues(R"("StageStars": "3|4|1")"), "\"StageStars\" entry 2 is 4"},
        {withValues(R"("StageScores": 12)"), "\"StageScores\" is not a text"},
        {withValues(R"("GetHeartTime": "yesterday")"), "is not a date and time: \"yesterday\""},
        {withValues(R"("show_ad_time": "12ab")"), "is not a count of seconds"},
    };
    for (const Case& c : cases) {
        MemorySettings store;
        fillProgress(store);
        // Shows up a half-done import. With "coin": 5 followed by the unknown "gems", writing key
        // by key would already have replaced the 345 coins before the refusal.
        const std::string before = snapshot(store);
        const Status imported = importSave(store, c.text, "s.json");
        ASSERT_FALSE(imported) << c.text;
        // The name passed in by the caller has to appear in the error, so the player can tell
        // which file was meant.
        EXPECT_NE(imported.error().message.find("s.json: "), std::string::npos)
            << imported.error().message;
        EXPECT_NE(imported.error().message.find(c.message), std::string::npos)
            << imported.error().message << "\n  wanted: " << c.message;
        EXPECT_EQ(snapshot(store), before) << c.text;
    }

    MemorySettings store;
    // One byte over the limit. Blanks alone are no saved game either, so the message is checked to
    // prove that the size was the reason.
    const std::string huge(kMaxSaveFileBytes + 1, ' ');
    const Status tooBig = importSave(store, huge, "s.json");
    ASSERT_FALSE(tooBig);
    EXPECT_NE(tooBig.error().message.find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace tovos
