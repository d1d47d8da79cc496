// Every label of every window, in English and in Chinese, measured with the fonts the game draws
// with: its text fits its rectangle as authored, and at the player's larger text size the size
// the renderer settles on still fits. Labels the screens fill at run time are measured with the
// texts of kFilledTexts; the other filled labels (numbers, names) are not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/render/sdl/SdlLibraries.h"
#include "platform/text/sdl/TextRaster.h"
#include "progress/ComfortSettings.h"

namespace tovos::platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw. Such a value is not an object, which is what the callers assert on.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// One text to measure in one label's box. A label that can show several texts gives several of
// these, and the path starts with the language's name so that a failure tells which language it
// was.
struct AuthoredLabel {
    std::string where;  // window/object path
    std::string text;
    TextStyle style;
    int boxWidth = 0;
    int boxHeight = 0;
};

// One label component measured with one of its texts.
void collectLabel(const json& c, const std::string& where, const std::string& text,
                  std::vector<AuthoredLabel>& out) {
    AuthoredLabel label;
    label.where = where;
    label.text = text;
    // Fields left out of the window file get these defaults: 24 pixels, a wrap width of 0 and a
    // box of 100 by 100.
    label.style.pixelSize = c.value("fontSize", 24);
    label.style.wrapPixels = static_cast<int>(c.value("wrapWidth", 0.0));
    const json size = c.value("size", json::array({100, 100}));
    // Fractions are cut off, not rounded: a width of 120.6 is checked as 120, so the box is never
    // taken as wider than authored.
    label.boxWidth = static_cast<int>(size[0].get<double>());
    label.boxHeight = static_cast<int>(size[1].get<double>());
    const std::string effect = c.value("effect", "None");
    const json distance = c.value("effectDistance", json::array({1, 1}));
    // An outline has a single width, the larger of the two distances cut to a whole number but at
    // least 1: [0.5, 2.7] gives 2 and [0.5, 0.5] gives 1. A shadow keeps both distances with their
    // signs. With any other effect the style keeps its default.
    if (effect == "Outline") {
        label.style.effect = TextOutlineKind::Outline;
        label.style.outline = std::max(
            1, static_cast<int>(std::max(distance[0].get<double>(), distance[1].get<double>())));
    } else if (effect == "Shadow") {
        label.style.effect = TextOutlineKind::Shadow;
        label.style.shadowX = static_cast<int>(distance[0].get<double>());
        label.style.shadowY = static_cast<int>(distance[1].get<double>());
    }
    out.push_back(std::move(label));
}

// Labels a screen fills from the language, by object name, with every key it may show.
const std::map<std::string, std::vector<std::string>> kFilledTexts = {
    {"DifficultyLabel",
     {"StageInfo_Difficulty1", "StageInfo_Difficulty2", "StageInfo_Difficulty3",
      "StageInfo_Difficulty4"}},
    {"StageInfoLabel",
     {"StageInfoHelpType0", "StageInfoHelpType1", "StageInfoHelpType2", "StageInfoHelpType3",
      "StageInfoHelpType4"}},
    {"HintDelayText",
     {"Settings_Hint_0", "Settings_Hint_3", "Settings_Hint_6", "Settings_Hint_10"}},
};

// The labels under `object` with their text in the language (texts "@Key" looked up).
void collectLabels(const json& object, const std::string& path,
                   const std::map<std::string, std::string>& language,
                   std::vector<AuthoredLabel>& out) {
    // The path grows by one name per level, with "?" for an object that has none.
    const std::string here = path + "/" + object.value("name", "?");
    for (const json& c : object.value("components", json::array())) {
        if (c.value("type", "") != "Label") {
            continue;
        }
        // Keys come from the label's own "@Key" text or, when the text is empty, from the table by
        // object name. An empty label whose name is not in the table ends up with no texts and is
        // not measured.
        std::vector<std::string> keys;
        std::string text = c.value("text", "");
        if (text.starts_with('@')) {
            keys.push_back(text.substr(1));
        } else if (text.empty()) {
            const auto filled = kFilledTexts.find(object.value("name", ""));
            if (filled != kFilledTexts.end()) {
                keys = filled->second;
            }
        }
        std::vector<std::string> shown;
        for (const std::string& key : keys) {
            const auto found = language.find(key);
            // A missing key fails the test but does not stop it, so one run reports all the
            // missing keys along with the labels that do not fit.
            EXPECT_TRUE(found != language.end()) << here << ": no text " << key;
            if (found != language.end()) {
                shown.push_back(found->second);
            }
        }
        // Text written straight into the window file is the same in both languages and is measured
        // once for each.
        if (keys.empty() && !text.empty()) {
            shown.push_back(text);
        }
        // One entry per text: a StageInfoLabel with empty text gives five for each language, and
        // each must fit the same box.
        for (const std::string& each : shown) {
            collectLabel(c, here, each, out);
        }
    }
    for (const json& child : object.value("children", json::array())) {
        collectLabels(child, here, language, out);
    }
}

class LabelFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the body can use the fonts
        // without checking them.
        ASSERT_TRUE(libraries.ok()) << libraries.error();
        Result<FontSet> found = FontSet::create();
        ASSERT_TRUE(found.ok()) << found.error().message;
        fonts.emplace(std::move(found).value());
    }
    // Lets go of the fonts while `libraries` is still alive; the declaration order below keeps to
    // the same rule.
    void TearDown() override { fonts.reset(); }

    // Measures the label at another size with its wrap width and effect unchanged. These do not
    // grow with the text, so a larger size has to fit with the same wrapping width.
    TextExtent measure(const AuthoredLabel& label, int pixelSize) {
        TextStyle style = label.style;
        style.pixelSize = pixelSize;
        const TextPiece piece{label.text, {}};
        return measureText(*fonts, std::span(&piece, 1), style);
    }

    SdlLibraries libraries{SDL_INIT_EVENTS};
    // Empty until SetUp fills it, because the set comes from a create() that can fail.
    std::optional<FontSet> fonts;
};

TEST_F(LabelFitTest, EveryWindowsLabelsFitTheirBoxesAtBothTextSizes) {
    const fs::path assets = TOVOS_DEFAULT_ASSET_DIR;
    std::vector<AuthoredLabel> labels;
    for (const char* languageName : {"English", "Chinese"}) {
        const json texts = readJson(assets / "i18n" / (std::string(languageName) + ".json"));
        ASSERT_TRUE(texts.is_object()) << languageName;
        std::map<std::string, std::string> language;
        for (const auto& [key, value] : texts.items()) {
            // Entries that are not strings are left out, so a label that asks for one is reported
            // as having no text.
            if (value.is_string()) {
                language[key] = value.get<std::string>();
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(assets / "ui")) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            const json window = readJson(entry.path());
            ASSERT_TRUE(window.is_object()) << entry.path();
            collectLabels(window, languageName, language, labels);
        }
    }
    // Without this the loop below would pass with nothing to measure, for example if the window
    // files changed their layout.
    ASSERT_GT(labels.size(), 100u) << "the windows' labels were not found";

    size_t grown = 0;
    for (const AuthoredLabel& label : labels) {
        const int authored = label.style.pixelSize;
        // First check: the text at its authored size, with no fitting to help it.
        const TextExtent asAuthored = measure(label, authored);
        EXPECT_TRUE(fitsBox(asAuthored, authored, label.boxWidth, label.boxHeight))
            << label.where << " \"" << label.text << "\": " << asAuthored.width << "x"
            << asAuthored.height << " in " << label.boxWidth << "x" << label.boxHeight;

        TextStyle larger = label.style;
        // The size wished for: the authored one times the larger-text scale, rounded to a whole
        // pixel.
        larger.pixelSize = static_cast<int>(
            std::lround(static_cast<float>(authored) * ComfortSettings::kLargerTextScale));
        const TextPiece piece{label.text, {}};
        // Takes the enlarged style as the wish and the authored size as the floor. The result must
        // lie between the two, both included; a label with no room to spare may stay at its
        // authored size.
        const int settled = fitPixelSize(*fonts, std::span(&piece, 1), larger, authored,
                                         label.boxWidth, label.boxHeight);
        EXPECT_GE(settled, authored) << label.where;
        EXPECT_LE(settled, larger.pixelSize) << label.where;
        // Measured afresh at the settled size, so the check does not rest on the fitting's own
        // word.
        const TextExtent drawn = measure(label, settled);
        EXPECT_TRUE(fitsBox(drawn, settled, label.boxWidth, label.boxHeight))
            << label.where << " \"" << label.text << "\" at " << settled << " px: " << drawn.width
            << "x" << drawn.height << " in " << label.boxWidth << "x" << label.boxHeight;
        // Counts the labels that gained at least one pixel. The last check wants more than half of
        // them: of 200 labels, 101 are enough and 100 are not.
        grown += settled > authored ? 1 : 0;
    }
    // Puts the counts into the test report, so they can be read there even when the test passes.
    RecordProperty("labels", static_cast<int>(labels.size()));
    RecordProperty("grown", static_cast<int>(grown));
    // The setting must make a difference a player sees, not shrink everything back.
    EXPECT_GT(grown * 2, labels.size()) << grown << " of " << labels.size() << " labels grew";
}

}  // namespace
}  // namespace tovos::platform
