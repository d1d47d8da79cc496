// The level and tutorial files we ship must load and be playable: a board that refills, portals
// whose cells carry their bits, a target that can be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "config/ConfigOperator.h"
#include "config/TextLines.h"
#include "platform/core/Log.h"
#include "stage/StageData.h"
#include "support/ShippedStages.h"

namespace tovos {
namespace {

using tovos::testing::shippedAssets;
using tovos::testing::shippedStageCount;

// Each shipped stage number becomes a test of its own, so one broken level is reported by number
// and does not hide the others. The asset store is shared between them.
class ShippedLevelsTest : public ::testing::TestWithParam<int> {
  protected:
    static platform::AssetStore& assets() { return shippedAssets(); }
};

// Loads one stage and checks rules the loader doesn't enforce or only warns about. The general
// checks come first, then the maps against the grid bits, and last the data that the stage's own
// target needs.
TEST_P(ShippedLevelsTest, LoadsAndIsPlayable) {
    const int number = GetParam();
    StageData stage;
    // Has to exist before the load, or the lines logged during it would be missed.
    ScopedLogCapture log;
    const Status loaded = stage.LoadStageData(number, assets());
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    // A broken tutorial would only be logged while the stage plays untaught: here it fails.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("FTUE"), std::string::npos) << line;
    }
    // A stage may ship without a tutorial; only where the file exists must it yield at least one
    // page.
    if (assets().loadText("FTUE" + std::to_string(number)).has_value()) {
        EXPECT_FALSE(stage.FTUEMap->empty()) << "the stage's tutorial has no page";
    }

    // A level file without the Seed key loads with 0, so this also catches a forgotten key.
    EXPECT_GT(stage.Seed, 0) << "a shipped stage builds the same board every time";
    EXPECT_TRUE(stage.StepLimit > 0 || stage.TimeLimit > 0);
    // The loader lets -1 and 1 through and merely warns about 2 colours, so the lower bound of 3
    // is held here.
    EXPECT_GE(stage.ColorCount, 3);
    EXPECT_LE(stage.ColorCount, kTotalColorCount);
    EXPECT_GT(stage.StarScore[0], 0);
    // Falling star scores load with a warning. Here each threshold must be strictly above the one
    // before, so 100, 100, 300 fails as well.
    EXPECT_LT(stage.StarScore[0], stage.StarScore[1]);
    EXPECT_LT(stage.StarScore[1], stage.StarScore[2]);

    // Refill enters through birth cells: every column's top cell must be one.
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        // Row 0 is the top. The loop stops at the first cell that is on the board, so holes above
        // it are skipped and the cells below it are not asked for the bit. A column with no board
        // cell passes.
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            if (stage.isCellOnBoard(x, y)) {
                EXPECT_TRUE(stage.CheckFlag(x, y, GridFlag::Birth)) << "column " << x;
                break;
            }
        }
    }

    // Grid and map are compared in both directions. The lookup finds a flagged cell without a
    // portal, and the equal totals find a portal without a flagged cell: three flagged cells
    // against four map entries fails even though each of the three is found.
    int portalEnds = 0;
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            if (stage.CheckFlag(x, y, GridFlag::PortalEnd)) {
                ++portalEnds;
                EXPECT_TRUE(stage.PortalToMap->contains(Position(x, y).ToInt()));
            }
        }
    }
    EXPECT_EQ(portalEnds, static_cast<int>(stage.PortalToMap->size()));
    for (const auto& [key, portal] : *stage.PortalToMap) {
        // The two bits need separate calls, because CheckFlag is true as soon as one of the bits
        // it is given is set.
        EXPECT_TRUE(stage.CheckFlag(portal.from.x, portal.from.y, GridFlag::PortalStart));
        EXPECT_TRUE(stage.CheckFlag(portal.from.x, portal.from.y, GridFlag::Portal));
        EXPECT_TRUE(stage.CheckFlag(portal.to.x, portal.to.y, GridFlag::Portal));
    }
    for (const auto& [key, special] : *stage.SpecialBlock) {
        // The map is keyed by the packed cell: 73 unpacks to x 3, y 7.
        const Position cell = Position::FromInt(key);
        EXPECT_TRUE(stage.CheckFlag(cell.x, cell.y, GridFlag::GenerateTovo)) << key;
    }
    for (const auto& [trigger, pages] : *stage.FTUEMap) {
        for (const FTUEData& page : pages) {
            for (const Position& cell : page.highLightPosList) {
                // Lying inside the 9 by 9 grid is not enough, since a grid cell without flags is
                // not part of the board.
                EXPECT_TRUE(stage.isCellOnBoard(cell.x, cell.y)) << "trigger " << trigger;
            }
        }
    }

    // Looks at the goal the stage sets and asks whether its data offers something to reach it
    // with.
    switch (stage.Target) {
        case GameTarget::ClearJelly:
            EXPECT_GT(stage.GetJellyCount(), 0);
            break;
        case GameTarget::BringFruitDown: {
            // Either kind of nut is enough, so the sum is tested and not each count.
            EXPECT_GT(stage.Nut1Count + stage.Nut2Count, 0);
            int exits = 0;
            for (const auto& column : stage.GridData) {
                for (GridFlags cell : column) {
                    exits += (cell & GridFlag::FruitExit) ? 1 : 0;
                }
            }
            EXPECT_GT(exits, 0);
            break;
        }
        case GameTarget::Collect:
            for (size_t i = 0; i < 3; ++i) {
                // A slot with count 0 is unused, and a goal for colour clearers is counted by
                // special, so neither has a colour to check. For the rest, the colour must be
                // among those in play: with ColorCount 5, a goal on colour 6 fails.
                if (stage.CollectCount[i] > 0 && stage.CollectSpecial[i] != ESpecial_EatAColor) {
                    EXPECT_GE(stage.CollectColors[i], EColor_Purple);
                    EXPECT_LE(stage.CollectColors[i], stage.ColorCount);
                }
            }
            // Without this a stage whose three counts are all 0 would pass, as the loop above
            // skips each slot.
            EXPECT_GT(stage.CollectCount[0] + stage.CollectCount[1] + stage.CollectCount[2], 0);
            break;
        // A score goal needs no cells or counts; the star thresholds were checked above.
        case GameTarget::GetScore:
            break;
    }
}

// Range leaves out its end, hence the + 1: with 50 stages the parameters run from 1 to 50.
INSTANTIATE_TEST_SUITE_P(Stages, ShippedLevelsTest, ::testing::Range(1, shippedStageCount() + 1));

TEST(ShippedLevelsCatalogTest, FirstStageTeachesAndConfigurationKnowsEveryStageType) {
    const int stageCount = shippedStageCount();
    ASSERT_GE(stageCount, 50) << "the campaign ships fifty stages";
    ConfigOperator config("GameConfig");
    ASSERT_TRUE(config.Read(shippedAssets()));
    std::vector<std::string_view> types;
    // The pieces collected below are views, so the text they are cut from is kept in a variable
    // that lives as long as they do.
    const std::string typeList = config.GetStringValue("StageTypeArray");
    ForEachPiece(typeList, "|", [&](std::string_view piece) { types.push_back(piece); });
    // Guards types[number - 1] in the loop. Surplus entries are tolerated, missing ones are not.
    ASSERT_GE(types.size(), static_cast<size_t>(stageCount));

    for (int number = 1; number <= stageCount; ++number) {
        StageData stage;
        ASSERT_TRUE(stage.LoadStageData(number, shippedAssets()).ok());
        // Entry 0 belongs to stage 1. ParseConfigInt gives an optional, so a piece that is not a
        // number compares unequal and fails here with the stage's number.
        EXPECT_EQ(ParseConfigInt(types[number - 1]), static_cast<int32_t>(stage.getStageType()))
            << "stage " << number;
        if (number == 1) {
            EXPECT_TRUE(stage.FTUEMap->contains(0)) << "stage 1 opens with its tutorial";
        }
    }
}

using Languages = std::vector<std::pair<std::string, nlohmann::json>>;

// Reads the language files straight from the asset directory, one JSON value per language, for the
// tests that look up text keys.
Languages shippedLanguages() {
    Languages languages;
    for (const char* language : {"English", "Chinese"}) {
        std::ifstream in(std::filesystem::path(TOVOS_DEFAULT_ASSET_DIR) / "i18n" /
                         (std::string(language) + ".json"));
        // The last argument turns exceptions off: an absent or malformed file gives a discarded
        // value instead of ending the test run. Such a value is not an object, and hasText finds
        // no key in it.
        languages.emplace_back(language, nlohmann::json::parse(in, nullptr, false));
    }
    return languages;
}

// An entry that is empty or not a string counts as missing, since the player would have nothing to
// read.
bool hasText(const nlohmann::json& texts, std::string_view key) {
    const auto text = texts.find(std::string(key));
    return text != texts.end() && text->is_string() && !text->get<std::string>().empty();
}

// Every text key a shipped tutorial page shows has its text in English and in Chinese; a page
// whose key is missing would show the bare key to the player.
TEST(ShippedLevelsCatalogTest, EveryTutorialTextIsInBothLanguages) {
    const Languages languages = shippedLanguages();
    for (const auto& [language, texts] : languages) {
        // Stops at a file that did not parse, which would otherwise show up as one failure per
        // text key.
        ASSERT_TRUE(texts.is_object()) << language;
    }
    int tutorials = 0;
    for (int number = 1; number <= shippedStageCount(); ++number) {
        StageData stage;
        ASSERT_TRUE(stage.LoadStageData(number, shippedAssets()).ok()) << "stage " << number;
        tutorials += stage.FTUEMap->empty() ? 0 : 1;
        for (const auto& [trigger, pages] : *stage.FTUEMap) {
            for (const FTUEData& page : pages) {
                // A page can show several texts in turn; its dialog field then holds their keys
                // joined by "@", and each key is looked up on its own.
                ForEachPiece(page.dialog, "@", [&](std::string_view key) {
                    for (const auto& [language, texts] : languages) {
                        EXPECT_TRUE(hasText(texts, key))
                            << "stage " << number << ": no " << language << " text for " << key;
                    }
                });
            }
        }
    }
    EXPECT_GE(tutorials, 10) << "each new thing is taught the first time it appears";
}

// The stories: at least six stages tell one before they start and one when they are over, every
// event's group has lines, and every line's text is in both languages.
TEST(ShippedLevelsCatalogTest, SixStagesAtLeastTellAStoryAtTheirStartAndTheirEnd) {
    const std::optional<std::string> events = shippedAssets().loadText("DialogEvent");
    const std::optional<std::string> dialog = shippedAssets().loadText("Dialog");
    ASSERT_TRUE(events && dialog);
    const std::vector<std::string> split = {"\t", " "};
    // Collects a set of triggers for each stage, so a trigger listed on several rows still counts
    // once.
    std::map<int32_t, std::set<int32_t>> triggersByStage;
    std::set<int32_t> groupsCalled;
    for (const std::vector<std::string>& row : ConfigOperator::ReadTextTable(*events, split)) {
        ASSERT_GE(row.size(), 3u);
        // Column 0 holds the stage, column 1 the trigger and column 2 the dialog group. A cell
        // that is not a number is entered as -1.
        triggersByStage[ParseConfigInt(row[0]).value_or(-1)].insert(
            ParseConfigInt(row[1]).value_or(-1));
        groupsCalled.insert(ParseConfigInt(row[2]).value_or(-1));
    }
    int toldBothWays = 0;
    for (const auto& [stage, triggers] : triggersByStage) {
        EXPECT_LE(stage, shippedStageCount());
        // Trigger 0 is the start of the stage and 1 its end. A stage with only one of them adds
        // nothing.
        toldBothWays += triggers.contains(0) && triggers.contains(1) ? 1 : 0;
    }
    EXPECT_GE(toldBothWays, 6);

    const Languages languages = shippedLanguages();
    std::set<int32_t> groupsWithLines;
    for (const std::vector<std::string>& row : ConfigOperator::ReadTextTable(*dialog, split)) {
        // The text key sits in column 6, so a row needs at least seven columns before it can be
        // read.
        ASSERT_GE(row.size(), 7u);
        groupsWithLines.insert(ParseConfigInt(row[0]).value_or(-1));
        for (const auto& [language, texts] : languages) {
            EXPECT_TRUE(hasText(texts, row[6])) << "no " << language << " text for " << row[6];
        }
    }
    // Runs in one direction only: lines of a group that no event calls are not reported.
    for (int32_t group : groupsCalled) {
        EXPECT_TRUE(groupsWithLines.contains(group)) << "group " << group << " has no lines";
    }
}

// The campaign teaches one thing at a time: the first stage with a new obstacle, portals, a new
// kind of waiting special, a collection target or a time limit has a tutorial.
TEST(ShippedLevelsCatalogTest, EachNewThingFirstAppearsOnAStageThatTeachesIt) {
    // AnyIron is a mask over the iron levels, so iron that takes 2 hits and iron that takes 5
    // count as the same thing to teach.
    const std::pair<const char*, GridFlags> obstacles[] = {
        {"jelly", GridFlag::Jelly},     {"double jelly", GridFlag::JellyDouble},
        {"stone", GridFlag::Stone},     {"iron", GridFlag::AnyIron},
        {"cage", GridFlag::Cage},       {"chocolate", GridFlag::Chocolate},
        {"fruit", GridFlag::FruitExit}, {"portals", GridFlag::Portal}};
    // Carries what earlier stages have shown, which is why the stages must be visited in ascending
    // order.
    std::set<std::string> seen;
    for (int number = 1; number <= shippedStageCount(); ++number) {
        StageData stage;
        ASSERT_TRUE(stage.LoadStageData(number, shippedAssets()).ok()) << "stage " << number;
        // Gathered as a set first, so a thing found on many cells is judged once per stage.
        std::set<std::string> things;
        for (const auto& column : stage.GridData) {
            for (GridFlags cell : column) {
                for (const auto& [name, flags] : obstacles) {
                    if (cell & flags) {
                        things.insert(name);
                    }
                }
            }
        }
        for (const auto& [key, special] : *stage.SpecialBlock) {
            // Whatever is neither a bomb nor a colour clearer is named a line clearer, so line
            // clearers of different directions share one introduction.
            things.insert(special == ESpecial_Bomb        ? "bomb"
                          : special == ESpecial_EatAColor ? "colour clearer"
                                                          : "line clearer");
        }
        if (stage.Target == GameTarget::Collect) {
            things.insert("collection");
        }
        if (stage.TimeLimit > 0) {
            things.insert("time limit");
        }
        for (const std::string& thing : things) {
            // The insertion succeeds only at the first appearance. The check asks that the stage
            // has a tutorial, not that its pages mention the thing, so two new things on one stage
            // can share it.
            if (seen.insert(thing).second) {
                EXPECT_FALSE(stage.FTUEMap->empty())
                    << "stage " << number << " brings " << thing << " without a tutorial";
            }
        }
    }
    // The full list is 8 obstacles, 3 kinds of special, the collection goal and the time limit:
    // 13. A smaller number means that something never appears and its check never ran.
    EXPECT_GE(seen.size(), 13u);
}

// Between them the shipped stages show the player every target, both kinds of limit and every
// obstacle the board knows.
TEST(ShippedLevelsCatalogTest, TogetherTheStagesUseEveryTargetLimitAndObstacle) {
    std::set<GameTarget> targets;
    bool moveLimit = false;
    bool timeLimit = false;
    bool portals = false;
    // Bits from the cells of all stages are merged here, so one cell anywhere is enough to count
    // an obstacle as used.
    GridFlags cellsSeen = 0;
    for (int number = 1; number <= shippedStageCount(); ++number) {
        StageData stage;
        ASSERT_TRUE(stage.LoadStageData(number, shippedAssets()).ok()) << "stage " << number;
        targets.insert(stage.Target);
        moveLimit = moveLimit || stage.StepLimit > 0;
        timeLimit = timeLimit || stage.TimeLimit > 0;
        // Taken from the portal map and not from the grid bits, which is why portals are absent
        // from the obstacle table below.
        portals = portals || !stage.PortalToMap->empty();
        for (const auto& column : stage.GridData) {
            for (GridFlags cell : column) {
                cellsSeen |= cell;
            }
        }
    }
    // One for each target: clearing jelly, bringing fruit down, collecting and scoring.
    EXPECT_EQ(targets.size(), 4u);
    EXPECT_TRUE(moveLimit);
    EXPECT_TRUE(timeLimit);
    EXPECT_TRUE(portals);
    const std::pair<const char*, GridFlags> obstacles[] = {
        {"jelly", GridFlag::Jelly},         {"double jelly", GridFlag::JellyDouble},
        {"stone", GridFlag::Stone},         {"iron", GridFlag::AnyIron},
        {"cage", GridFlag::Cage},           {"chocolate", GridFlag::Chocolate},
        {"fruit exit", GridFlag::FruitExit}};
    for (const auto& [name, flags] : obstacles) {
        EXPECT_NE(cellsSeen & flags, 0) << "no shipped stage has " << name;
    }
}

}  // namespace
}  // namespace tovos
