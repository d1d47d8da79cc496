/*
 * Builds a sprite atlas from a folder of SVG files. buildAtlas collects the sources, renders and
 * trims each one, packs the resulting sizes, draws the images onto pages and writes the pages
 * followed by the index. Images, trims and borders are kept in maps keyed by sprite name, which
 * works because findSvgSources refuses two files with the same name. Work that can fail because of
 * a source, the groups file or the packing comes before the output folder is touched.
 */
#include "tools/atlas/AtlasBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "tools/atlas/AtlasIndexFile.h"
#include "tools/atlas/Image.h"
#include "tools/atlas/PageGroups.h"
#include "tools/atlas/SliceBorder.h"
#include "tools/atlas/SvgRaster.h"
#include "tools/atlas/Trim.h"

namespace tovos::atlas {

namespace fs = std::filesystem;

Result<std::vector<fs::path>> findSvgSources(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return Error{dir.string() + ": not a folder"};
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // The extension is compared exactly, so a file ending in ".SVG" is passed over.
        if (it->is_regular_file(ec) && it->path().extension() == ".svg") {
            files.push_back(it->path());
        }
    }
    // A listing error ends the loop just as the last entry does, so this test is what tells a
    // broken walk from a complete one.
    if (ec) {
        return Error{dir.string() + ": cannot list: " + ec.message()};
    }
    // Directory order is unspecified. Sorting gives each run the same sprite order and makes the
    // duplicate error below name the same two files.
    std::sort(files.begin(), files.end());
    std::map<std::string, fs::path> byName;
    for (const fs::path& file : files) {
        // The name is the file name without folder and extension, so a/x.svg and b/x.svg collide.
        // A failed emplace leaves the first entry in place, which supplies the other path for the
        // message.
        const auto [it, added] = byName.emplace(file.stem().string(), file);
        if (!added) {
            return Error{file.string() + ": sprite name \"" + it->first + "\" is also used by " +
                         it->second.string()};
        }
    }
    return files;
}

namespace {

// Removes "<name>_<n>.png" files that the new build no longer writes.
void removeStalePages(const fs::path& dir, const std::string& atlasName, int pageCount) {
    std::error_code ec;
    for (int page = pageCount;; ++page) {
        const fs::path stale = dir / pageFileName(atlasName, page);
        // The result is false for a missing file as well as for a failed removal, and either ends
        // the loop. If the new build has 2 pages and the old one had 5, pages 2, 3 and 4 are
        // removed and the missing page 5 stops it.
        if (!fs::remove(stale, ec)) {
            break;
        }
    }
}

}  // namespace

Result<AtlasBuildReport> buildAtlas(const AtlasBuildOptions& options) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(options.scale > 0.0)) {
        return Error{"scale must be above 0, got " + std::to_string(options.scale)};
    }
    Result<std::vector<fs::path>> files = findSvgSources(options.sourceDir);
    if (!files) {
        return files.error();
    }
    std::map<std::string, int> groups;
    if (!options.groupsFile.empty()) {
        std::ifstream in(options.groupsFile, std::ios::binary);
        if (!in) {
            return Error{options.groupsFile.string() + ": cannot be read"};
        }
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        Result<std::map<std::string, int>> read = readPageGroups(options.groupsFile.string(), text);
        if (!read) {
            return read.error();
        }
        groups = std::move(read).value();
    }
    // Sprites no group names go last.
    const int ungrouped = static_cast<int>(groups.size()) + 1;

    std::map<std::string, Image> images;
    std::map<std::string, Trim> trims;
    std::map<std::string, SliceBorder> borders;
    std::vector<SpriteSize> sizes;
    for (const fs::path& file : files.value()) {
        Result<Image> image = rasterizeSvg(file, options.scale);
        if (!image) {
            return image.error();
        }
        const std::string name = file.stem().string();
        Image kept = std::move(image).value();
        std::ifstream source(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(source),
                               std::istreambuf_iterator<char>()};
        // Has to run before the crop below: it is given the size of the full picture, and after
        // trimming the width and height would be smaller.
        Result<std::optional<SliceBorder>> border =
            readSliceBorder(file.string(), text, options.scale, kept.width, kept.height);
        if (!border) {
            return border.error();
        }
        if (border.value()) {
            borders.emplace(name, *border.value());
        }
        if (options.trim) {
            const Trim trim = findTrim(kept);
            // A trim is recorded only when it cuts something, so a sprite missing from this map
            // was kept at full size.
            if (trim.cutsAnything()) {
                kept = cropToTrim(kept, trim);
                trims.emplace(name, trim);
            }
        }
        // Without a groups file the map is empty and the fallback number is 1, so all sprites
        // share one group. The sizes given to the packer are those after trimming.
        const auto group = groups.find(name);
        sizes.push_back(
            {name, kept.width, kept.height, group != groups.end() ? group->second : ungrouped});
        images.emplace(name, std::move(kept));
    }

    // Possible only after the loop, when the set of sprites is complete. It turns a misspelt name
    // in the groups file into an error.
    for (const auto& [name, group] : groups) {
        if (!images.contains(name)) {
            return Error{options.groupsFile.string() + ": no sprite \"" + name + "\" in " +
                         options.sourceDir.string()};
        }
    }

    Result<AtlasLayout> layout = packSprites(std::move(sizes), options.pack);
    if (!layout) {
        return layout.error();
    }

    std::vector<Image> pages;
    for (const PageSize& size : layout.value().pages) {
        pages.push_back(blankImage(size.width, size.height));
    }
    for (const PackedSprite& s : layout.value().sprites) {
        blit(images.at(s.name), pages[static_cast<std::size_t>(s.page)], s.x, s.y);
    }

    std::error_code ec;
    // The first change on disk. An existing folder is no error, which is why the error code is
    // tested and not the returned flag.
    fs::create_directories(options.outputDir, ec);
    if (ec) {
        return Error{options.outputDir.string() + ": cannot create: " + ec.message()};
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const fs::path file =
            options.outputDir / pageFileName(options.atlasName, static_cast<int>(i));
        if (Result<void> written = writePng(pages[i], file); !written) {
            return written.error();
        }
    }
    // Waits until all new pages are written, so a failed page write leaves the surplus old pages
    // in place.
    removeStalePages(options.outputDir, options.atlasName, static_cast<int>(pages.size()));

    const fs::path indexFile = options.outputDir / (options.atlasName + ".json");
    std::ofstream out(indexFile, std::ios::binary | std::ios::trunc);
    out << atlasIndexJson(layout.value(), options.atlasName, options.scale, trims, borders).dump(1)
        << '\n';
    // Closing flushes the buffer, so the test that follows also catches a write that fails only at
    // that point.
    out.close();
    if (!out) {
        return Error{indexFile.string() + ": cannot write"};
    }
    return AtlasBuildReport{static_cast<int>(layout.value().sprites.size()),
                            static_cast<int>(pages.size())};
}

}  // namespace tovos::atlas
