#pragma once
// The whole atlas build: every SVG below a folder, rasterized, packed onto pages, written as
// PNG pages and a JSON index.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "tools/atlas/AtlasPacker.h"

namespace tovos::atlas {

struct AtlasBuildOptions {
    std::filesystem::path
        sourceDir;  // searched recursively for *.svg; a sprite is named by its file
    std::filesystem::path outputDir;  // created if missing
    std::string atlasName = "board";  // index "<name>.json", pages "<name>_<n>.png"
    double scale = 1.0;               // pixels per SVG unit
    bool trim = true;                 // cut fully transparent margins away (Trim.h)
    PackOptions pack;
    // Page groups (PageGroups.h); empty: one group. Every sprite named must exist.
    std::filesystem::path groupsFile;
};

struct AtlasBuildReport {
    int spriteCount = 0;
    int pageCount = 0;
};

// Builds the atlas; the same sources give byte-identical output. Nothing is written unless
// every SVG renders, so a bad source never leaves a half-updated atlas. Pages of an earlier,
// larger build are removed.
Result<AtlasBuildReport> buildAtlas(const AtlasBuildOptions& options);

// The SVG files below a folder, sorted by path; an error when the folder cannot be read or two
// files share a name.
Result<std::vector<std::filesystem::path>> findSvgSources(const std::filesystem::path& dir);

}  // namespace tovos::atlas
