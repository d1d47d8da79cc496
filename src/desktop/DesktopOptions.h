#pragma once
// The command line of the desktop game `tovos`, and where its files live.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/host/HostServices.h"

namespace tovos {

struct DesktopOptions {
    std::filesystem::path dataDir;          // --data-dir; empty: defaultDataDir()
    bool developmentMode = false;           // --dev
    int stage = 0;                          // --stage N (with --dev): play stage N at once
    std::string language;                   // --lang English|Chinese; empty: the device's
    platform::ScreenSize window{480, 800};  // --window WxH
    int frames = 0;                         // --frames N: stop after N frames; 0 runs until closed
    std::filesystem::path screenshot;       // --screenshot FILE: the last frame as PNG
    bool gallery = false;                   // --gallery
    bool uiSheet = false;                   // --ui-sheet: the windows' art put together
    std::filesystem::path assets;           // --assets DIR
    bool offscreen = false;                 // --offscreen: no window, software drawing in memory
    bool help = false;                      // --help
};

// Parses the arguments after the program name. An error names the option and the bad text.
Result<DesktopOptions> parseDesktopOptions(std::span<const std::string_view> args);

// Ok when the screenshot's folder exists (the game makes no folders outside its data folder).
Status checkScreenshotFolder(const std::filesystem::path& screenshot);

// The help text.
std::string desktopUsage();

// $XDG_DATA_HOME/tovos, else $HOME/.local/share/tovos, else ./tovos-data.
std::filesystem::path defaultDataDir();

// Where the game's assets are: the --assets folder alone when given; else the installed
// folder beside the binary (<bin>/../share/tovos/assets) when it exists; else the source
// tree's assets and the build tree's generated ones. Earlier folders win.
// The icon of the window: the installed one beside the binary
// (<bin>/../share/icons/hicolor/scalable/apps/tovos.svg), else the source tree's.
std::filesystem::path findWindowIcon(const std::filesystem::path& executable);

std::vector<std::filesystem::path> findAssetRoots(const std::filesystem::path& given,
                                                  const std::filesystem::path& executable);

}  // namespace tovos
