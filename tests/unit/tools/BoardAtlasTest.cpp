// The packed board atlas of this build holds every sprite the board asks for by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/widgets/AtlasIndex.h"
#include "tools/atlas/Image.h"

namespace tovos::atlas {
namespace {

namespace fs = std::filesystem;

// TOVOS_GENERATED_DIR is a macro that must be defined when this is compiled; the tests read what
// the build wrote there.
const fs::path kAtlasDir = fs::path(TOVOS_GENERATED_DIR) / "atlas";

// Builds the names by the same numbering the sprites use, so a new kind or a longer range must be
// added here to be checked.
std::vector<std::string> boardSpriteNames() {
    std::vector<std::string> tovos;
    for (int c = 1; c <= 9; ++c) {
        tovos.push_back("Item" + std::to_string(c));
    }
    // For c = 4 this gives TimeAdded4, Bomb4, Line4_1, Line4_2 and Line4_3.
    for (int c = 1; c <= 7; ++c) {
        const std::string n = std::to_string(c);
        for (const char* kind : {"TimeAdded", "Bomb"}) {
            tovos.push_back(kind + n);
        }
        for (const char* axis : {"_1", "_2", "_3"}) {
            tovos.push_back("Line" + n + axis);
        }
    }
    tovos.push_back("Rainbow");

    // Copied before the Additive names are added, so the loop walks tovos while names grows.
    // Iterating over names itself would invalidate the iterators. Sprites added further down get
    // no Additive twin.
    std::vector<std::string> names = tovos;
    for (const std::string& t : tovos) {
        names.push_back(t + "Additive");
    }
    for (int g = 0; g <= 2; ++g) {
        names.push_back("Grid" + std::to_string(g));
        names.push_back("Grid" + std::to_string(g) + "_f");
    }
    for (int i = 1; i <= 8; ++i) {
        names.push_back("Iron" + std::to_string(i));
    }
    for (int d = 0; d <= 9; ++d) {
        names.push_back("Digit" + std::to_string(d));
    }
    for (const char* n : {"Jelly",         "JellyDouble", "Jelly_f",
                          "JellyDouble_f", "JellySpark",  "JellyDoubleSpark",
                          "Stone",         "Iron",        "Chocolate",
                          "Cage",          "Birth",       "InviPortalStart",
                          "InviPortalEnd", "PortalStart", "PortalEnd",
                          "FruitExit",     "Angle",       "Angle2",
                          "Angle3",        "HelpPointer", "HurryUpStep",
                          "HurryUpTime",   "DigitPoint",  "Spark",
                          "Star_Small",    "Glow",        "Smoke"}) {
        names.push_back(n);
    }
    return names;
}

// A file that can't be opened yields an empty string rather than an error, so callers must check
// for empty text. Binary mode keeps the bytes unchanged.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BoardAtlas, GameReadsItAndEveryBoardSpriteIsDrawn) {
    const std::string text = readText(kAtlasDir / "board.json");
    ASSERT_FALSE(text.empty()) << "no board atlas in " << kAtlasDir;
    const auto index = platform::AtlasIndex::parse("board.json", text);
    ASSERT_TRUE(index.ok()) << index.error().message;
    std::vector<Image> pages;
    // Images are stored in the order of the index's page list, which lets a sprite's page number
    // pick its image below.
    for (const std::string& page : index.value().pages()) {
        auto image = readPng(kAtlasDir / page);
        ASSERT_TRUE(image.ok()) << image.error().message;
        pages.push_back(std::move(image).value());
    }

    for (const std::string& name : boardSpriteNames()) {
        SCOPED_TRACE(name);
        const platform::AtlasSprite* s = index.value().find(name);
        ASSERT_NE(s, nullptr);
        // This and the two size asserts keep the pixel loop inside an existing image.
        ASSERT_LT(static_cast<std::size_t>(s->page), pages.size());
        const Image& image = pages[static_cast<std::size_t>(s->page)];
        ASSERT_LE(s->x + s->storedWidth(), image.width);
        ASSERT_LE(s->y + s->storedHeight(), image.height);
        // Counts pixels more than about half opaque in the stored rectangle. The limit is taken
        // from the full width and height instead, so cutting away empty margins doesn't lower it:
        // a 64 x 64 canvas gives 4096 / 100 = 40, and at least 41 pixels must be covered.
        int covered = 0;
        for (int py = s->y; py < s->y + s->storedHeight(); ++py) {
            for (int px = s->x; px < s->x + s->storedWidth(); ++px) {
                covered += image.alphaAt(px, py) > 128 ? 1 : 0;
            }
        }
        // Thin outline corners cover the least of their canvas; anything drawn covers more.
        EXPECT_GT(covered, s->width * s->height / 100);
    }
}

// Reads the JSON directly because the check needs the atlas scale and the untrimmed size as
// written in the file.
TEST(BoardAtlas, TovoSpritesFitTheCell) {
    std::ifstream in(kAtlasDir / "board.json");
    ASSERT_TRUE(in);
    const nlohmann::json index = nlohmann::json::parse(in);
    const double scale = index.at("scale");
    // A sample with at least one name from each numbered family, plus Rainbow.
    for (const char* name : {"Item1", "Item9", "Line4_2", "Bomb7", "Rainbow", "TimeAdded2"}) {
        const nlohmann::json& entry = index.at("sprites").at(name);
        // The whole sprite, margins cut away by packing included.
        const nlohmann::json& s = entry.contains("trim") ? entry.at("trim") : entry;
        // A tovo sits inside a 65 x 75 cell: 64 x 64 units.
        EXPECT_NEAR(s.at("w").get<int>() / scale, 64.0, 1.0) << name;
        // Dividing by the scale turns pixels into units: at a scale of 2, 128 pixels are 64 units.
        // The tolerance of one unit leaves room for rounding to whole pixels.
        EXPECT_NEAR(s.at("h").get<int>() / scale, 64.0, 1.0) << name;
    }
}

}  // namespace
}  // namespace tovos::atlas
