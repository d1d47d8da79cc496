/*
 * Turns the desktop game's command line into one options value and works out where its data, icon
 * and assets lie. The parser goes through the arguments once and stops at the first bad one, so a
 * caller gets either a full set of options or an error text. The path functions work apart from
 * the parser, from the environment, the disk and paths fixed at build time. No state is kept
 * between calls.
 */
#include "desktop/DesktopOptions.h"

#include <charconv>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace tovos {

namespace {

// True only when the whole text is a decimal int: from_chars takes no leading space or plus sign,
// and the end check refuses a tail, as in "12x". A number too large for int is an error too. On
// false, value may already have been written.
bool parseInt(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

Error badValue(std::string_view option, std::string_view text, std::string_view expected) {
    return Error{"option " + std::string(option) + ": \"" + std::string(text) + "\" is not " +
                 std::string(expected)};
}

}  // namespace

Result<DesktopOptions> parseDesktopOptions(std::span<const std::string_view> args) {
    constexpr int kMaxSide = 16384;
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Steps i onto the next argument, so the loop's own ++i then passes over it; at the last
        // argument i stays put. Whatever follows counts as the value, even another option: "--lang
        // --dev" fails with --dev as the bad language.
        auto value = [&]() -> const std::string_view* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--dev") {
            options.developmentMode = true;
        } else if (arg == "--gallery") {
            options.gallery = true;
        } else if (arg == "--ui-sheet") {
            options.uiSheet = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir" || arg == "--screenshot" || arg == "--assets" ||
                   arg == "--lang" || arg == "--window" || arg == "--frames" || arg == "--stage") {
            const std::string_view* text = value();
            if (text == nullptr || text->empty()) {
                return Error{"option " + std::string(arg) + " needs a value"};
            }
            if (arg == "--data-dir") {
                options.dataDir = std::string(*text);
            } else if (arg == "--screenshot") {
                // The picture is always PNG; another name would hold data it does not promise.
                if (!text->ends_with(".png")) {
                    return badValue(arg, *text, "a file name ending in .png");
                }
                options.screenshot = std::string(*text);
            } else if (arg == "--assets") {
                options.assets = std::string(*text);
            } else if (arg == "--lang") {
                if (*text != "English" && *text != "Chinese") {
                    return badValue(arg, *text, "English or Chinese");
                }
                options.language = std::string(*text);
            } else if (arg == "--window") {
                // The first x splits the text: 480x800 gives 480 and 800, while 480x800x2 leaves
                // "800x2", which parseInt refuses. The npos test must come first, since npos + 1
                // wraps to 0 and the height would be read from the whole text.
                const std::size_t x = text->find('x');
                int w = 0, h = 0;
                if (x == std::string_view::npos || !parseInt(text->substr(0, x), w) ||
                    !parseInt(text->substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSide ||
                    h > kMaxSide) {
                    return badValue(arg, *text, "a size WIDTHxHEIGHT such as 480x800");
                }
                options.window = {w, h};
            } else if (arg == "--stage") {
                int stage = 0;
                if (!parseInt(*text, stage) || stage < 1) {
                    return badValue(arg, *text, "a stage number from 1");
                }
                options.stage = stage;
            } else {
                // What remains of the list above is --frames; an option added to that list needs
                // its own branch before this one.
                int frames = 0;
                if (!parseInt(*text, frames) || frames < 1) {
                    return badValue(arg, *text, "a whole number of frames above 0");
                }
                options.frames = frames;
            }
        } else {
            return Error{"unknown option \"" + std::string(arg) + "\""};
        }
    }
    // Tested after the loop so that --stage may come before --dev. A given stage is at least 1, so
    // 0 means the option was absent.
    if (options.stage > 0 && !options.developmentMode) {
        return Error{"option --stage needs --dev"};
    }
    return options;
}

std::string desktopUsage() {
    return "Usage: tovos [options]\n"
           "  --gallery          show the gallery of sprites, text and widgets\n"
           "  --ui-sheet         show the windows' art put together as the screens use it\n"
           "  --data-dir DIR     where progress and screenshots are kept\n"
           "                     (default $XDG_DATA_HOME/tovos)\n"
           "  --dev              development mode: every stage open, the developer board,\n"
           "                     development saves, the stage editor\n"
           "  --stage N          with --dev: play stage N at once\n"
           "  --lang LANG        English or Chinese (default: the system's language)\n"
           "  --window WxH       window size in pixels (default 480x800)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame as a PNG before stopping\n"
           "  --assets DIR       the game's asset folder\n"
           "  --offscreen        draw without a window or display (for CI)\n"
           "Keys: F11 full screen, F12 screenshot into the data folder, Escape back.\n";
}

Status checkScreenshotFolder(const std::filesystem::path& screenshot) {
    const std::filesystem::path folder = screenshot.parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder, so it passes. With ec the
    // test returns false instead of throwing.
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) {
        return {};
    }
    return Error{"--screenshot: the folder " + folder.string() + " does not exist"};
}

std::filesystem::path defaultDataDir() {
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tovos";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "tovos";
    }
    return "tovos-data";
}

std::filesystem::path findWindowIcon(const std::filesystem::path& executable) {
    std::error_code ec;
    // Two parents up from the binary: /usr/bin/tovos leads to /usr/share/icons. An empty
    // executable would turn this into a path relative to the current folder, hence the test below.
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" /
                                            "icons" / "hicolor" / "scalable" / "apps" / "tovos.svg";
    if (!executable.empty() && std::filesystem::is_regular_file(installed, ec)) {
        return installed;
    }
    return TOVOS_DESKTOP_ICON;
}

std::vector<std::filesystem::path> findAssetRoots(const std::filesystem::path& given,
                                                  const std::filesystem::path& executable) {
    // A given folder is returned without a check and with no fallback behind it.
    if (!given.empty()) {
        return {given};
    }
    std::error_code ec;
    if (!executable.empty()) {
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "tovos" / "assets";
        if (std::filesystem::is_directory(installed, ec)) {
            return {installed};
        }
    }
    return {TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR};
}

}  // namespace tovos
