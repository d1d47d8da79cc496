// The packed ui atlas of this build holds every sprite of the list the window assets are written
// against (assets/art/ui/README.md), at the listed size and with the listed slices.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/widgets/AtlasIndex.h"
#include "tools/atlas/Image.h"

namespace tovos::atlas {
namespace {

namespace fs = std::filesystem;

const fs::path kAtlasDir = fs::path(TOVOS_GENERATED_DIR) / "atlas";
// The list is a Markdown file read at run time, so editing its table changes what these tests
// demand.
const fs::path kSpriteList = fs::path(TOVOS_ASSET_DIR) / "art" / "ui" / "README.md";

struct ListedSprite {
    std::string name;
    int width = 0;
    int height = 0;
    // Left empty when the list gives no slices; the packed border must then be all zeros.
    std::optional<std::array<int, 4>> slice;  // left, bottom, right, top in units
};

// Returns an empty string when the file can't be opened, so callers check for that before parsing.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows "| `Name` | W x H | l, b, r, t | use |" (the slice cell may be empty).
std::vector<ListedSprite> listedSprites() {
    // Only rows with a name in backticks and a size match, so headings, separator lines and prose
    // are skipped. The fourth group accepts digits, commas and spaces, which lets a blank slice
    // cell through.
    const std::regex row(R"(^\| `([A-Za-z0-9_]+)` \| (\d+) x (\d+) \| ([0-9, ]*)\|)");
    std::vector<ListedSprite> out;
    std::ifstream in(kSpriteList);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) {
            continue;
        }
        ListedSprite s{m[1], std::stoi(m[2]), std::stoi(m[3]), std::nullopt};
        const std::string cut = m[4];
        // A blank cell still matches as spaces, so a digit is what tells a slice from none. A cell
        // such as "8, 4, 8, 4" becomes left 8, bottom 4, right 8, top 4.
        if (cut.find_first_of("0123456789") != std::string::npos) {
            std::array<int, 4> v{};
            // sscanf returns how many numbers it read, so a row with fewer than four is reported
            // along with its text.
            EXPECT_EQ(std::sscanf(cut.c_str(), "%d, %d, %d, %d", &v[0], &v[1], &v[2], &v[3]), 4)
                << line;
            s.slice = v;
        }
        out.push_back(std::move(s));
    }
    return out;
}

class UiAtlas : public ::testing::Test {
  protected:
    // Loads everything before each test. A failed ASSERT here ends SetUp and keeps the test body
    // from running on half-filled members.
    void SetUp() override {
        const std::string text = readText(kAtlasDir / "ui.json");
        ASSERT_FALSE(text.empty()) << "no ui atlas in " << kAtlasDir;
        // The raw document is kept beside the parsed index: it supplies the scale and lets the
        // tests walk over the packed names, while m_index answers lookups by name.
        m_document = nlohmann::json::parse(text);
        auto index = platform::AtlasIndex::parse("ui.json", text);
        ASSERT_TRUE(index.ok()) << index.error().message;
        m_index = std::move(index).value();
        m_scale = m_document.at("scale").get<double>();
        m_listed = listedSprites();
    }

    nlohmann::json m_document;
    platform::AtlasIndex m_index;
    double m_scale = 1.0;
    std::vector<ListedSprite> m_listed;
};

TEST_F(UiAtlas, EveryListedSpriteIsPackedAtItsSizeWithItsSlices) {
    // Without this an unreadable or reformatted list would leave the loop empty and the test would
    // pass having checked nothing.
    ASSERT_GT(m_listed.size(), 150u) << "the sprite list in " << kSpriteList << " was not read";
    // Turns list units into pixels, rounding halves away from zero: 5 units at a scale of 1.5 are
    // 7.5 and become 8. Each slice edge is rounded by itself.
    const auto px = [&](int units) { return static_cast<int>(std::lround(units * m_scale)); };
    for (const ListedSprite& listed : m_listed) {
        SCOPED_TRACE(listed.name);
        const platform::AtlasSprite* s = m_index.find(listed.name);
        ASSERT_NE(s, nullptr) << "listed but not in the ui atlas";
        EXPECT_EQ(s->width, px(listed.width));
        EXPECT_EQ(s->height, px(listed.height));
        // The index's border must run in the same order as the listed slice: left, bottom, right,
        // top.
        const std::array<int, 4> border{s->border[0], s->border[1], s->border[2], s->border[3]};
        if (listed.slice) {
            const auto& v = *listed.slice;
            EXPECT_EQ(border, (std::array{px(v[0]), px(v[1]), px(v[2]), px(v[3])}));
        } else {
            EXPECT_EQ(border, (std::array{0, 0, 0, 0}));
        }
    }
}

// The opposite direction to the test above: it starts from the packed names and looks each one up
// in the list.
TEST_F(UiAtlas, PacksNothingUnlistedAndNothingBlank) {
    std::set<std::string> listed;
    for (const ListedSprite& s : m_listed) {
        listed.insert(s.name);
    }
    std::vector<Image> pages;
    // Keeps the index's page order, since a sprite's page number is used as a position in this
    // vector.
    for (const std::string& page : m_index.pages()) {
        auto image = readPng(kAtlasDir / page);
        ASSERT_TRUE(image.ok()) << image.error().message;
        pages.push_back(std::move(image).value());
    }
    for (const auto& [name, entry] : m_document.at("sprites").items()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.contains(name)) << "packed but missing from " << kSpriteList;
        const platform::AtlasSprite* s = m_index.find(name);
        ASSERT_NE(s, nullptr);
        const Image& page = pages.at(static_cast<std::size_t>(s->page));
        // Something is drawn: at least a few pixels of the sprite are nearly opaque.
        int opaque = 0;
        for (int y = s->y; y < s->y + s->storedHeight(); ++y) {
            for (int x = s->x; x < s->x + s->storedWidth(); ++x) {
                // The top byte of a pixel is its alpha; 201 and above counts. At least 17 such
                // pixels are needed in the stored rectangle.
                opaque += (page.at(x, y) >> 24) > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 16);
    }
}

// The game loads both atlases into one index: a name in both would hide one of the sprites.
TEST_F(UiAtlas, SharesNoNameWithTheBoardAtlas) {
    const std::string board = readText(kAtlasDir / "board.json");
    // Stops before parsing, which would throw on empty text.
    ASSERT_FALSE(board.empty());
    const nlohmann::json boardIndex = nlohmann::json::parse(board);
    for (const auto& [name, entry] : boardIndex.at("sprites").items()) {
        EXPECT_FALSE(m_document.at("sprites").contains(name)) << name << " is in both atlases";
    }
}

// The sprites a window's asset names (its "sprite" fields).
std::set<std::string> spritesOfWindow(const std::string& window) {
    const std::string text = readText(fs::path(TOVOS_ASSET_DIR) / "ui" / (window + ".json"));
    // A missing asset is recorded as a failure, and the empty text then gives an empty set.
    EXPECT_FALSE(text.empty()) << window;
    // The opening quote belongs to the pattern, so a longer field name that merely ends in sprite
    // isn't taken, and neither is an empty value. The raw string needs its own delimiter because
    // the pattern contains a parenthesis followed by a quote.
    const std::regex field(R"re("sprite":\s*"([^"]+)")re");
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

TEST_F(UiAtlas, TheTitleScreenDrawsFromOnePageThatHoldsNoMapOrStageArt) {
    // A page is decoded when first drawn: the title would wait for (and keep) every page its
    // art is spread over.
    std::set<int> titlePages;
    std::set<std::string> title;
    for (const char* window : {"UILogin", "UIQuitConfirm", "UIMessageBox", "UILoading"}) {
        for (const std::string& name : spritesOfWindow(window)) {
            // Names the ui atlas doesn't hold are passed over and don't count toward the title's
            // pages.
            if (const platform::AtlasSprite* sprite = m_index.find(name)) {
                titlePages.insert(sprite->page);
                title.insert(name);
            }
        }
    }
    // Also guarantees that begin() below points at a page: an empty set fails here as well.
    ASSERT_EQ(titlePages.size(), 1u) << "the title's art is spread over pages";
    for (const char* window : {"UIMap", "UIGameHead1", "UIGameBottom1", "UIRetry"}) {
        for (const std::string& name : spritesOfWindow(window)) {
            const platform::AtlasSprite* sprite = m_index.find(name);
            // Art the title uses too must be on its page, so only sprites that belong to the other
            // windows alone are held to a different one.
            if (sprite != nullptr && !title.contains(name)) {
                EXPECT_NE(sprite->page, *titlePages.begin()) << name << " of " << window;
            }
        }
    }
}

}  // namespace
}  // namespace tovos::atlas
