/*
 * Runs buildAtlas over SVG files written into a temporary folder and checks the PNG pages and JSON
 * index it leaves behind. In the AtlasBuild fixture a test writes its sources under art, builds
 * with options(), then reads out/test.json through AtlasIndex, or as raw JSON where the presence
 * of a key matters. Sources must be in place before the build, and a second build in the same test
 * works on the same folders. Bad input is covered by a parameterised suite and by a run of the
 * command line tool.
 */
#include "tools/atlas/AtlasBuilder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/widgets/AtlasIndex.h"
#include "support/TempDir.h"
#include "tools/atlas/Image.h"

namespace tovos::atlas {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since ofstream does not. The stream is a temporary that closes
// at the end of the statement, so the text is on disk before a build starts.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that can't be opened reads as an empty string, so callers that compare contents need a
// separate check that there was something to compare.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sprite that is one opaque colour edge to edge, so every pixel of its rectangle is known.
std::string solidSvg(int w, int h, const char* colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + colour + "\"/></svg>";
}

// Gtest makes a new fixture object for each test, so m_dir is not carried over between tests. The
// atlas name and output folder set in options() must match the path that index() reads.
class AtlasBuild : public ::testing::Test {
  protected:
    AtlasBuildOptions options() const {
        AtlasBuildOptions o;
        o.sourceDir = m_dir.path() / "art";
        o.outputDir = m_dir.path() / "out";
        o.atlasName = "test";
        return o;
    }
    // Parses the file again on each call, so the result reflects the latest build.
    nlohmann::json index() const {
        return nlohmann::json::parse(readFile(m_dir.path() / "out" / "test.json"));
    }

    testing::TempDir m_dir;
};

TEST_F(AtlasBuild, WritesEverySpriteAtItsIndexedPlace) {
    writeFile(m_dir.path() / "art" / "Red.svg", solidSvg(10, 6, "#ff0000"));
    writeFile(m_dir.path() / "art" / "nested" / "Blue.svg", solidSvg(7, 9, "#0000ff"));
    AtlasBuildOptions o = options();
    o.scale = 2.0;
    const auto report = buildAtlas(o);
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(report.value().spriteCount, 2);

    // Read back the way the game reads it.
    const auto read =
        platform::AtlasIndex::parse("test.json", readFile(m_dir.path() / "out" / "test.json"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    const platform::AtlasIndex& atlas = read.value();
    ASSERT_EQ(atlas.pages(), std::vector<std::string>{"test_0.png"});
    EXPECT_EQ(atlas.size(), 2u);
    EXPECT_DOUBLE_EQ(index().at("scale").get<double>(), 2.0);
    const auto page = readPng(m_dir.path() / "out" / atlas.pages()[0]);
    ASSERT_TRUE(page.ok()) << page.error().message;

    // Sizes are the source sizes times the scale of 2, so Red goes from 10 x 6 to 20 x 12. Pixels
    // are packed as alpha, red, green, blue from the high byte down.
    const struct {
        const char* name;
        int w, h;
        std::uint32_t pixel;
    } expected[] = {{"Red", 20, 12, 0xffff0000u}, {"Blue", 14, 18, 0xff0000ffu}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const platform::AtlasSprite* s = atlas.find(e.name);
        ASSERT_NE(s, nullptr);
        const int x = s->x, y = s->y, w = s->width, h = s->height;
        EXPECT_EQ(s->page, 0);
        EXPECT_EQ(w, e.w);
        EXPECT_EQ(h, e.h);
        // Two pixels must remain to the right and below, which also keeps the padding reads at x +
        // w and y + h inside the page.
        ASSERT_LE(x + w + 2, page.value().width);
        ASSERT_LE(y + h + 2, page.value().height);
        // The far corner uses w - 1 and h - 1 because the rectangle excludes its end: with w = 20
        // the last column is x + 19, and x + 20 is already padding.
        for (const auto& [px, py] : {std::pair{x, y}, {x + w - 1, y + h - 1}, {x + w / 2, y}}) {
            EXPECT_EQ(page.value().at(px, py), e.pixel) << px << "," << py;
        }
        // The padding around it stays clear.
        EXPECT_EQ(page.value().alphaAt(x - 1, y), 0);
        EXPECT_EQ(page.value().alphaAt(x + w, y + h - 1), 0);
        EXPECT_EQ(page.value().alphaAt(x, y + h), 0);
    }
}

// A 20 x 16 canvas with one opaque rectangle on it and nothing else.
std::string rectOnCanvas(int x, int y, int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"16\"><rect x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"#00ff00\"/></svg>";
}

TEST_F(AtlasBuild, TransparentMarginsAreCutAwayAndTheCutIsRecorded) {
    struct Case {
        const char* name;
        std::string svg;
        platform::PixelRect kept;  // inside the 20 x 16 sprite, one clear pixel kept round
    };
    // Inner is opaque from 5,3 for 6 x 4 pixels; one clear pixel on each side gives 4,2 and 8 x 6.
    // AtTheEdge touches the left and bottom edges, where no margin can be added, so it grows only
    // to the right and upwards: 4 + 1 = 5 wide, 6 + 1 = 7 high. A sprite with no visible pixel
    // still keeps one pixel.
    const Case cases[] = {
        {"Inner", rectOnCanvas(5, 3, 6, 4), {4, 2, 8, 6}},
        {"AtTheEdge", rectOnCanvas(0, 10, 4, 6), {0, 9, 5, 7}},
        {"Empty",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"16\"/>",
         {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        writeFile(m_dir.path() / "art" / (std::string(c.name) + ".svg"), c.svg);
    }
    writeFile(m_dir.path() / "art" / "Solid.svg", solidSvg(20, 16, "#ff0000"));
    ASSERT_TRUE(buildAtlas(options()).ok());
    const auto read =
        platform::AtlasIndex::parse("test.json", readFile(m_dir.path() / "out" / "test.json"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto page = readPng(m_dir.path() / "out" / "test_0.png");
    ASSERT_TRUE(page.ok()) << page.error().message;

    const nlohmann::json sprites = index().at("sprites");
    EXPECT_FALSE(sprites.at("Solid").contains("trim")) << "nothing to cut";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::AtlasSprite* s = read.value().find(c.name);
        ASSERT_NE(s, nullptr);
        // Width and height remain those of the uncut sprite; only the trim rectangle tells how
        // much was stored.
        EXPECT_EQ(s->width, 20);
        EXPECT_EQ(s->height, 16);
        ASSERT_TRUE(s->trim.has_value());
        EXPECT_EQ((std::array{s->trim->x, s->trim->y, s->trim->width, s->trim->height}),
                  (std::array{c.kept.x, c.kept.y, c.kept.width, c.kept.height}));
        // The stored pixels are the sprite's own at the recorded offset.
        const auto svgPixel = [&](int x, int y) {
            // Maps a point of the uncut sprite to the page: the index gives where the kept part
            // begins, so the kept offset is subtracted. For Inner, 5,3 lands one pixel right of
            // and one below the stored corner.
            const nlohmann::json& sprite = sprites.at(c.name);
            return page.value().at(sprite.at("x").get<int>() + x - c.kept.x,
                                   sprite.at("y").get<int>() + y - c.kept.y);
        };
        // The opaque part spans 5,3 to 10,6. Points 4,2 and 11,7 are the outer corners of the kept
        // 8 x 6 part and must be clear.
        if (std::string_view(c.name) == "Inner") {
            EXPECT_EQ(svgPixel(5, 3), 0xff00ff00u);
            EXPECT_EQ(svgPixel(10, 6), 0xff00ff00u);
            EXPECT_EQ(svgPixel(4, 2) >> 24, 0u);
            EXPECT_EQ(svgPixel(11, 7) >> 24, 0u);
        }
    }

    // Without trimming every sprite is stored whole and the index says nothing of a cut.
    AtlasBuildOptions whole = options();
    whole.trim = false;
    ASSERT_TRUE(buildAtlas(whole).ok());
    const nlohmann::json inner = index().at("sprites").at("Inner");
    EXPECT_FALSE(inner.contains("trim"));
    EXPECT_EQ(inner.at("w").get<int>(), 20);
    EXPECT_EQ(inner.at("h").get<int>(), 16);
}

TEST_F(AtlasBuild, SameSourcesGiveTheSameBytes) {
    writeFile(m_dir.path() / "art" / "A.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\">"
              "<circle cx=\"15\" cy=\"10\" r=\"9\" fill=\"#3a7\"/></svg>");
    writeFile(m_dir.path() / "art" / "B.svg", solidSvg(5, 25, "#123456"));
    ASSERT_TRUE(buildAtlas(options()).ok());
    const std::string firstIndex = readFile(m_dir.path() / "out" / "test.json");
    const std::string firstPage = readFile(m_dir.path() / "out" / "test_0.png");
    // Clearing the output makes the second build start from nothing, so the comparison can't pass
    // on files left by the first.
    fs::remove_all(m_dir.path() / "out");
    ASSERT_TRUE(buildAtlas(options()).ok());
    EXPECT_EQ(readFile(m_dir.path() / "out" / "test.json"), firstIndex);
    EXPECT_EQ(readFile(m_dir.path() / "out" / "test_0.png"), firstPage);
    // Two missing pages would both read as empty and compare equal; this rules that out.
    EXPECT_FALSE(firstPage.empty());
}

TEST_F(AtlasBuild, ASmallerBuildRemovesPagesItNoLongerWrites) {
    for (int i = 0; i < 6; ++i) {
        writeFile(m_dir.path() / "art" / ("S" + std::to_string(i) + ".svg"),
                  solidSvg(30, 30, "#808080"));
    }
    AtlasBuildOptions o = options();
    // Two sprites of 30 side by side need 60 pixels, more than 40, so the six sprites fill
    // test_0.png to test_5.png. At 256 they share one page and the other five files must go.
    o.pack.pageSize = 40;  // one sprite a page
    ASSERT_TRUE(buildAtlas(o).ok());
    EXPECT_TRUE(fs::exists(m_dir.path() / "out" / "test_5.png"));
    o.pack.pageSize = 256;
    ASSERT_TRUE(buildAtlas(o).ok());
    EXPECT_EQ(index().at("pages").size(), 1u);
    EXPECT_FALSE(fs::exists(m_dir.path() / "out" / "test_1.png"));
    EXPECT_FALSE(fs::exists(m_dir.path() / "out" / "test_5.png"));
}

// A 40 x 30 sprite asking for nine-slice borders.
std::string slicedSvg(const char* slice) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"") + slice +
           "\" width=\"40\" height=\"30\"><rect width=\"40\" height=\"30\" fill=\"#abc\"/></svg>";
}

TEST_F(AtlasBuild, SliceBordersOfTheSourceAreIndexedInPixelsOfTheScale) {
    // Values may be separated by spaces, commas or both. At scale 1.5, 10 4 12 6 becomes 15 6 18
    // 9.
    writeFile(m_dir.path() / "art" / "Panel.svg", slicedSvg("10 4 12 6"));
    writeFile(m_dir.path() / "art" / "Commas.svg", slicedSvg("3,0, 3 ,0"));
    writeFile(m_dir.path() / "art" / "Plain.svg", solidSvg(8, 8, "#fff"));
    AtlasBuildOptions o = options();
    o.scale = 1.5;
    ASSERT_TRUE(buildAtlas(o).ok());
    const auto read =
        platform::AtlasIndex::parse("test.json", readFile(m_dir.path() / "out" / "test.json"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto border = [&](const char* name) {
        const platform::AtlasSprite* s = read.value().find(name);
        // A missing sprite yields -1 values, which match no expected border, so the check fails
        // without dereferencing null.
        return s ? std::array{s->border[0], s->border[1], s->border[2], s->border[3]}
                 : std::array{-1, -1, -1, -1};
    };
    EXPECT_EQ(border("Panel"), (std::array{15, 6, 18, 9}));
    EXPECT_EQ(border("Commas"), (std::array{5, 0, 5, 0}));  // 4.5 rounds away from zero
    EXPECT_EQ(border("Plain"), (std::array{0, 0, 0, 0}));
    // A sprite without borders reads as four zeros although the index has no border entry for it.
    EXPECT_FALSE(index().at("sprites").at("Plain").contains("border"));
}

struct BadSource {
    const char* label;
    const char* file;
    const char* text;
    const char* fault;  // part of the message besides the file name
};

class AtlasBuildErrors : public AtlasBuild, public ::testing::WithParamInterface<BadSource> {};

// Good.svg is valid, so the build must fail as a whole because of the one bad file beside it, and
// must not leave an index covering only the good one.
TEST_P(AtlasBuildErrors, NameTheFileAndWriteNothing) {
    writeFile(m_dir.path() / "art" / "Good.svg", solidSvg(4, 4, "#fff"));
    writeFile(m_dir.path() / "art" / GetParam().file, GetParam().text);
    const auto report = buildAtlas(options());
    ASSERT_FALSE(report.ok());
    const std::string& message = report.error().message;
    EXPECT_NE(message.find(GetParam().file), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(m_dir.path() / "out" / "test.json"));
}

// Sprite names ignore folders, so deeper/Good.svg clashes with the Good.svg that the test writes;
// its text has no size either, yet the clash is the fault expected. In the last case 20 + 21 = 41
// exceeds the width of 40, though neither value does alone. Labels become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasBuildErrors,
    ::testing::Values(
        BadSource{"malformedXml", "Broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" <rect",
                  "not a readable SVG"},
        BadSource{"notXmlAtAll", "Text.svg", "just some words", "not a readable SVG"},
        BadSource{
            "noSize", "NoSize.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>",
            "width and height"},
        BadSource{"sameNameTwice", "deeper/Good.svg", "<svg/>", "also used by"},
        BadSource{"sliceNotANumber", "Slice.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"4 x 4 4\" "
                  "width=\"40\" height=\"30\"/>",
                  "\"x\" is not a number"},
        BadSource{"sliceNegative", "Slice.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"4 -1 4 4\" "
                  "width=\"40\" height=\"30\"/>",
                  "at least 0"},
        BadSource{"sliceThreeValues", "Slice.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"4 4 4\" "
                  "width=\"40\" height=\"30\"/>",
                  "expected four values"},
        BadSource{"sliceWiderThanSprite", "Slice.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"20 4 21 4\" "
                  "width=\"40\" height=\"30\"/>",
                  "larger than the 40 x 30"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AtlasBuild, MissingSourceFolderIsAnError) {
    // Nothing has been written, so the art folder does not exist at this point.
    const auto report = buildAtlas(options());
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.error().message.find("art"), std::string::npos);
}

TEST_F(AtlasBuild, CommandLineFailsOnABadSvgAndSaysWhichFile) {
    writeFile(m_dir.path() / "art" / "Broken.svg", "<svg");
    const fs::path log = m_dir.path() / "stderr.txt";
    // The command goes through the shell: quotes keep paths with spaces whole, and 2> sends the
    // error output to a log that lies outside both the source and output folders.
    const std::string command = std::string("\"") + TOVOS_ATLAS_TOOL + "\" \"" +
                                (m_dir.path() / "art").string() + "\" \"" +
                                (m_dir.path() / "out").string() + "\" 2> \"" + log.string() + "\"";
    const int status = std::system(command.c_str());
    // The exit code has meaning only if the process ended normally, so this comes first. A POSIX
    // shell that can't find the tool returns 127, so expecting exactly 1 tells a rejected SVG from
    // a tool that never ran.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(log).find("Broken.svg"), std::string::npos) << readFile(log);
}

}  // namespace
}  // namespace tovos::atlas
