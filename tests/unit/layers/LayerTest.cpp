// Keeps the layers of src/ honest: no include runs up the layer order, the platform's own modules
// form no cycle, and every library or program links exactly the modules its sources include.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tovos {
namespace {
namespace fs = std::filesystem;

// The root comes from the build, so the tests read the real source tree whatever folder they are
// started in.
const fs::path kSourceRoot = fs::path(TOVOS_SOURCE_DIR) / "src";

// The layer order, bottom up (the device backends sit at 1, just above the platform they
// implement). Modules on one layer do not include each other.
const std::map<std::string, int> kLayers = {
    {"platform", 0},  {"config", 2},      {"stage", 3},       {"progress", 4},
    {"runtime", 5},   {"services", 5},    {"ui", 6},          {"board", 6},
    {"app", 7},       {"present", 8},     {"screens", 8},     {"desktop", 9},
    {"tools/sim", 9}, {"tools/atlas", 9}, {"tools/sound", 9}, {"tools/host", 9},
};

// The library each module builds; modules absent here build none of their own.
const std::map<std::string, std::string> kModuleLibrary = {
    {"platform_sdl", "tovos_platform_sdl"},
    {"platform_sqlite", "tovos_platform_sqlite"},
    {"tools/sim", "tovos_sim"},
    {"tools/atlas", "tovos_atlas_tool"},
    {"tools/sound", "tovos_sound_tool"},
    {"tools/host", ""},
};

// The module of a path below src/: its first folder ("board"), the tool's folder for tools
// ("tools/sim"), and the backend for device code ("platform_sdl").
std::string moduleOf(const std::string& relative) {
    // A file directly in src/ has no slash, so its whole name becomes the module; no layer has
    // that name, and the folder test reports it.
    const auto slash = relative.find('/');
    const std::string first = relative.substr(0, slash);
    if (first == "tools") {
        const auto second = relative.find('/', slash + 1);
        return relative.substr(0, second);
    }
    if (first == "platform") {
        // The backend folder may sit at any depth: a path like platform/audio/sdl/X.h counts as
        // platform_sdl, not as platform.
        if (relative.find("/sdl/") != std::string::npos) {
            return "platform_sdl";
        }
        if (relative.find("/sqlite/") != std::string::npos) {
            return "platform_sqlite";
        }
    }
    return first;
}

// Gives the library to link for a module: board becomes tovos_board by the plain rule, while
// listed modules take their own entry. The result is empty for a module that builds no library, so
// callers must check for that.
std::string libraryOf(const std::string& module) {
    if (const auto it = kModuleLibrary.find(module); it != kModuleLibrary.end()) {
        return it->second;
    }
    return "tovos_" + module;
}

bool isBackend(const std::string& module) {
    return module == "platform_sdl" || module == "platform_sqlite";
}

// The platform folder of a path below src/platform ("scene" for "platform/scene/Scene.h").
std::string platformFolder(const std::string& relative) {
    const auto first = relative.find('/');
    // For platform/scene/Scene.h the slashes are at 8 and 14, so 5 characters from 9 on give
    // "scene". With no second slash the rest of the path is taken, so a file directly in platform/
    // counts as a folder of its own.
    return relative.substr(first + 1, relative.find('/', first + 1) - first - 1);
}

struct Include {
    std::string from;  // below src/
    // As written in the include, which is already a path below src/.
    std::string to;
    int line = 0;
};

// The project includes ("x/y.h" naming a file below src/) of one source file.
std::vector<Include> includesOf(const fs::path& file) {
    // Compiled once, because this runs for every source file. The raw string needs its own
    // delimiter since the pattern contains a parenthesis followed by a quote. An include behind //
    // does not match, as only blanks may stand before the #.
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    const std::string from = fs::relative(file, kSourceRoot).generic_string();
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        // Names that do not exist below src/, such as those of outside libraries, are dropped
        // here, so the callers see project files only.
        if (std::regex_search(text, match, includeLine) &&
            fs::exists(kSourceRoot / match[1].str())) {
            found.push_back({from, match[1].str(), line});
        }
    }
    return found;
}

// Walks and reads the whole tree again on each call. Directory order is not fixed, so callers must
// not depend on the order of the result.
std::vector<Include> allIncludes() {
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            const auto found = includesOf(entry.path());
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

std::string describe(const Include& include) {
    return include.from + ":" + std::to_string(include.line) + " includes \"" + include.to + "\"";
}

// An empty result means that the module has no place in the order. EveryFolderOfSrcHasALayer turns
// that into a failure, so the other tests may skip it.
std::optional<int> layerOf(const std::string& module) {
    if (isBackend(module)) {
        return 1;
    }
    if (const auto it = kLayers.find(module); it != kLayers.end()) {
        return it->second;
    }
    return std::nullopt;
}

TEST(LayerTest, EveryFolderOfSrcHasALayer) {
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")) {
            // Without this check, files in a new folder would drop out of the include test
            // unnoticed, because modules without a layer are skipped there.
            const auto module = moduleOf(fs::relative(entry.path(), kSourceRoot).generic_string());
            EXPECT_TRUE(layerOf(module)) << "no layer for the folder " << module;
        }
    }
}

TEST(LayerTest, NoIncludeRunsUpTheLayerOrder) {
    for (const auto& include : allIncludes()) {
        const auto from = moduleOf(include.from);
        const auto to = moduleOf(include.to);
        if (from == to || !layerOf(from) || !layerOf(to)) {
            continue;
        }
        // Backends need their own rule: at layer 1 they lie below nearly everything, so the
        // comparison further down would let board or ui include them.
        if (isBackend(to)) {
            EXPECT_TRUE(from == "desktop" || from.starts_with("tools/") || isBackend(from))
                << describe(include) << ": only hosts and tools may use a device backend";
            continue;
        }
        // Strictly below, so neighbours fail too: app (7) may include board (6), but board may not
        // include ui, which is also 6.
        EXPECT_LT(*layerOf(to), *layerOf(from))
            << describe(include) << ": " << to << " is not below " << from;
    }
}

// Platform folders include each other only downward: no cycle, and core includes no other.
TEST(LayerTest, PlatformFoldersFormNoCycle) {
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& include : allIncludes()) {
        if (include.from.starts_with("platform/") && include.to.starts_with("platform/")) {
            const auto from = platformFolder(include.from);
            const auto to = platformFolder(include.to);
            if (from != to) {
                // Records an edge from the including folder to the included one; the set keeps it
                // once however many files repeat it.
                uses[from].insert(to);
                EXPECT_NE(from, "core") << describe(include) << ": core stands on nothing";
            }
        }
    }
    // Depth-first search for a back edge.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    // Needs std::function with a declared type, since the lambda calls itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        // A folder that includes no other gets an empty entry through uses[folder], even while the
        // loop below walks the same map. That works because inserting into a std::map leaves
        // iterators and references valid; an unordered_map could rehash under the loop.
        for (const auto& next : uses[folder]) {
            // A folder still on the current path was reached again, which closes a cycle. The
            // message prints the path from where the search began, so it may show folders that
            // lead to the cycle: a -> b -> c -> b.
            if (state[next] == 1) {
                std::string cycle;
                for (const auto& step : path) {
                    cycle += step + " -> ";
                }
                ADD_FAILURE() << "platform folders include each other: " << cycle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        // Done folders are not searched again, so two routes to the same folder are neither
        // repeated nor taken for a cycle.
        state[folder] = 2;
    };
    // Starts from each folder not yet reached, as the graph may fall into separate parts.
    for (const auto& [folder, _] : uses) {
        if (state[folder] == 0) {
            visit(folder);
        }
    }
}

// One target of the build as CMake wrote it: its name, its sources and what it links.
struct Target {
    std::string name;
    fs::path dir;  // relative sources are below it
    std::vector<std::string> sources;
    std::set<std::string> links;
};

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ';');) {
        // Empty items are dropped, so an empty value gives an empty list and not one empty name.
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

std::vector<Target> builtTargets() {
    std::ifstream in(TOVOS_TARGET_LIST);
    std::vector<Target> targets;
    for (std::string line; std::getline(in, line);) {
        // Only the first space separates key and value, so paths with spaces stay whole.
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        // Without the check, npos + 1 would wrap to 0 and a line without a value would get its own
        // key as the value.
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "target") {
            // A target line opens a new entry, and the dir, sources and links lines after it fill
            // the latest one. Such lines before the first target are ignored.
            targets.push_back({value, {}, {}, {}});
        } else if (key == "dir" && !targets.empty()) {
            targets.back().dir = value;
        } else if (key == "sources" && !targets.empty()) {
            targets.back().sources = splitList(value);
        } else if (key == "links" && !targets.empty()) {
            for (const auto& link : splitList(value)) {
                // Only the project's own libraries are kept; outside ones have no module here to
                // compare with.
                if (link.starts_with("tovos_")) {
                    targets.back().links.insert(link);
                }
            }
        }
    }
    return targets;
}

TEST(LayerTest, EveryTargetLinksExactlyWhatItIncludes) {
    const auto targets = builtTargets();
    // A list that cannot be read comes back empty, and the loop below would then pass without
    // checking anything.
    ASSERT_GE(targets.size(), 10u)
        << "the build's target list " << TOVOS_TARGET_LIST << " is missing or short";
    for (const auto& target : targets) {
        // Its sources and the headers beside them.
        std::set<fs::path> files;
        for (const auto& source : target.sources) {
            // An absolute source replaces the target's folder in this join, so both forms work.
            // Normalising removes .. parts, so one file is not held under two spellings.
            const fs::path path = (target.dir / source).lexically_normal();
            // A relative path that begins with .. lies outside src/ and has no module, so it is
            // left out.
            if (fs::relative(path, kSourceRoot).native().starts_with("..")) {
                continue;
            }
            files.insert(path);
            // Headers are not always listed as sources, so those in the same folder are read too.
            // Targets that share a folder are therefore all charged with what its headers include.
            for (const auto& entry : fs::directory_iterator(path.parent_path())) {
                if (entry.path().extension() == ".h") {
                    files.insert(entry.path());
                }
            }
        }
        std::set<std::string> needed;
        for (const auto& file : files) {
            for (const auto& include : includesOf(file)) {
                const auto library = libraryOf(moduleOf(include.to));
                // Skips modules that build no library and the target's own library, which it
                // cannot link to itself.
                if (!library.empty() && library != target.name) {
                    needed.insert(library);
                }
            }
        }
        // Checks both directions: a needed library that is not linked, then a linked one that is
        // not needed. Only direct includes count, so a library reached through another module's
        // header is not required here.
        for (const auto& library : needed) {
            EXPECT_TRUE(target.links.contains(library))
                << target.name << " includes headers of " << library << " but does not link it";
        }
        for (const auto& library : target.links) {
            EXPECT_TRUE(needed.contains(library))
                << target.name << " links " << library << " but includes none of its headers";
        }
    }
}

}  // namespace
}  // namespace tovos
