/*
 * Runs packSprites on small sprite lists and checks the resulting layout by its rules instead of
 * against stored coordinates. Valid lists go through PackLayout, which compares names and sizes
 * with the input and then tests page bounds and pairwise spacing. Separate tests cover
 * independence from input order, the use of space beside a tall sprite, page groups and empty
 * input. Lists that must be refused go through PackErrors, which looks for the sprite's name in
 * the error message.
 */
#include "platform/core/TextJoin.h"
#include "tools/atlas/AtlasPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tovos::atlas {
namespace {

std::vector<SpriteSize> mixedSprites(int count, int maxSide) {
    // A fixed spread of sizes, tall and wide ones mixed, so shelves of uneven height form.
    std::vector<SpriteSize> sprites;
    // The fixed seed makes a given count and maxSide produce the same list on each call. Unsigned
    // arithmetic wraps by definition, so the multiplication may overflow without harm.
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        // The shift drops the low bits, which repeat quickly in a generator of this kind. The
        // remainder plus one keeps the side within 1 to maxSide, so no sprite is empty.
        const int w = 1 + static_cast<int>((state >> 8) % static_cast<unsigned>(maxSide));
        state = state * 1103515245u + 12345u;
        const int h = 1 + static_cast<int>((state >> 8) % static_cast<unsigned>(maxSide));
        sprites.push_back({platform::joinText("s", std::to_string(i)), w, h});
    }
    return sprites;
}

bool overlapWithPadding(const PackedSprite& a, const PackedSprite& b, int pad) {
    if (a.page != b.page) {
        return false;
    }
    // Sprites may stand exactly pad apart. With a.x 2, a.width 10 and pad 2, b.x 14 counts as
    // apart and 13 as overlapping when the rows also meet.
    return a.x < b.x + b.width + pad && b.x < a.x + a.width + pad && a.y < b.y + b.height + pad &&
           b.y < a.y + a.height + pad;
}

struct PackCase {
    const char* label;
    std::vector<SpriteSize> sprites;
    PackOptions options;
    // A lower bound only, so a case doesn't fix how tightly the packer must fill its pages.
    std::size_t minPages;
};

class PackLayout : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackLayout, EverySpriteOnceInsideItsPageAndApartFromTheOthers) {
    const PackCase& c = GetParam();
    const auto packed = packSprites(c.sprites, c.options);
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    const AtlasLayout& layout = packed.value();
    ASSERT_EQ(layout.sprites.size(), c.sprites.size());
    EXPECT_GE(layout.pages.size(), c.minPages);

    std::map<std::string, SpriteSize> wanted;
    for (const SpriteSize& s : c.sprites) {
        wanted[s.name] = s;
    }
    const int pad = c.options.padding;
    for (const PackedSprite& s : layout.sprites) {
        // Checked before wanted is indexed, because operator[] would insert a default entry for an
        // unknown name.
        ASSERT_EQ(wanted.count(s.name), 1u) << s.name;
        EXPECT_EQ(s.width, wanted[s.name].width) << s.name;
        EXPECT_EQ(s.height, wanted[s.name].height) << s.name;
        // A negative page number turns into a huge unsigned value here, so it fails too. The
        // assert must come before the page is indexed.
        ASSERT_LT(static_cast<std::size_t>(s.page), layout.pages.size()) << s.name;
        const PageSize& page = layout.pages[static_cast<std::size_t>(s.page)];
        EXPECT_LE(page.width, c.options.pageSize);
        EXPECT_LE(page.height, c.options.pageSize);
        // Padding is owed at the page edges as well as between sprites. In exactlyFillsThePage
        // that gives 2 + 60 + 2 = 64, the full page size.
        EXPECT_GE(s.x, pad) << s.name;
        EXPECT_GE(s.y, pad) << s.name;
        EXPECT_LE(s.x + s.width + pad, page.width) << s.name;
        EXPECT_LE(s.y + s.height + pad, page.height) << s.name;
    }
    for (std::size_t i = 0; i < layout.sprites.size(); ++i) {
        for (std::size_t j = i + 1; j < layout.sprites.size(); ++j) {
            EXPECT_FALSE(overlapWithPadding(layout.sprites[i], layout.sprites[j], pad))
                << layout.sprites[i].name << " and " << layout.sprites[j].name;
        }
    }
}

// In wideRow two sprites side by side would need 2 + 100 + 2 + 100 + 2 = 206 of 128 units, so the
// three must stack. The labels become test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackLayout,
    ::testing::Values(PackCase{"one", {{"a", 10, 20}}, {64, 2}, 1},
                      PackCase{"exactlyFillsThePage", {{"a", 60, 60}}, {64, 2}, 1},
                      PackCase{"mixedOnOnePage", mixedSprites(60, 40), {1024, 2}, 1},
                      PackCase{"spillsOntoMorePages", mixedSprites(150, 70), {256, 2}, 3},
                      PackCase{"noPadding", mixedSprites(40, 30), {128, 0}, 1},
                      PackCase{
                          "wideRow", {{"a", 100, 5}, {"b", 100, 5}, {"c", 100, 5}}, {128, 2}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PackSprites, InputOrderDoesNotChangeTheLayout) {
    std::vector<SpriteSize> sprites = mixedSprites(80, 50);
    const auto first = packSprites(sprites, {256, 2});
    std::reverse(sprites.begin(), sprites.end());
    // Rotating after the reversal means the second list is neither the original nor its mirror: it
    // starts with s62.
    std::rotate(sprites.begin(), sprites.begin() + 17, sprites.end());
    const auto second = packSprites(sprites, {256, 2});
    ASSERT_TRUE(first.ok() && second.ok());
    ASSERT_EQ(first.value().sprites.size(), second.value().sprites.size());
    // Comparing by index requires the sprites to be returned in the same order too, not just at
    // the same places.
    for (std::size_t i = 0; i < first.value().sprites.size(); ++i) {
        const PackedSprite& a = first.value().sprites[i];
        const PackedSprite& b = second.value().sprites[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(std::tie(a.page, a.x, a.y), std::tie(b.page, b.x, b.y)) << a.name;
    }
}

TEST(PackSprites, SmallSpritesFillTheRoomBesideATallOne) {
    // A 100 x 200 sprite and sixteen 40 x 40 ones: stacked in columns beside it, the page stays
    // as tall as the tall sprite (a row of shelves would have left the space under them empty).
    std::vector<SpriteSize> sprites{{"tall", 100, 200}};
    for (int i = 0; i < 16; ++i) {
        sprites.push_back({"small" + std::to_string(i), 40, 40});
    }
    const auto packed = packSprites(sprites, {512, 2});
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    ASSERT_EQ(packed.value().pages.size(), 1u);
    // 2 + 200 + 2: the tall sprite alone sets the height.
    EXPECT_EQ(packed.value().pages[0].height, 204);
    // The tall sprite takes 2 + 100 + 2 = 104 units. A column holds four small sprites, as 2 + 4 *
    // 42 = 170 fits in 204 and a fifth would need 212, so sixteen need four columns of 42.
    EXPECT_LE(packed.value().pages[0].width, 104 + 4 * 42);
}

TEST(PackSprites, EachGroupStartsItsOwnPagesLowerGroupsFirst) {
    // The fourth value is the group. All four sprites would fit on one 256 page, so the three
    // pages expected below come from the groups alone.
    const auto packed = packSprites({{"late", 10, 10, 2},
                                     {"early", 10, 10, 0},
                                     {"alsoEarly", 30, 30, 0},
                                     {"middle", 50, 50, 1}},
                                    {256, 2});
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    std::map<std::string, int> pageOf;
    for (const PackedSprite& s : packed.value().sprites) {
        pageOf[s.name] = s.page;
    }
    EXPECT_EQ(pageOf["early"], 0);
    EXPECT_EQ(pageOf["alsoEarly"], 0);
    EXPECT_EQ(pageOf["middle"], 1);
    EXPECT_EQ(pageOf["late"], 2);
    EXPECT_EQ(packed.value().pages.size(), 3u);
}

TEST(PackSprites, NothingToPackGivesNoPages) {
    // An empty list is a success with no pages, not an error.
    const auto packed = packSprites({}, {});
    ASSERT_TRUE(packed.ok());
    EXPECT_TRUE(packed.value().pages.empty());
}

struct BadPack {
    const char* label;
    std::vector<SpriteSize> sprites;
    const char* named;  // what the message must name
};

class PackErrors : public ::testing::TestWithParam<BadPack> {};

TEST_P(PackErrors, NameTheSprite) {
    const auto packed = packSprites(GetParam().sprites, {64, 2});
    ASSERT_FALSE(packed.ok());
    EXPECT_NE(packed.error().message.find(GetParam().named), std::string::npos)
        << packed.error().message;
}

// With padding 2 on a 64 page the longest side that fits is 60, so 61 is the first to fail. A zero
// side is refused, and so is a repeated name even when the sizes differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackErrors,
    ::testing::Values(BadPack{"tooWide", {{"ok", 4, 4}, {"wide", 61, 4}}, "wide"},
                      BadPack{"tooTall", {{"tall", 4, 61}}, "tall"},
                      BadPack{"empty", {{"flat", 4, 0}}, "flat"},
                      BadPack{"twice", {{"same", 4, 4}, {"other", 2, 2}, {"same", 3, 3}}, "same"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tovos::atlas
