// tovos: the desktop game, or with --gallery the gallery of what the backends draw.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/TovosAppLaugher.h"
#include "app/TovosApplication.h"
#include "desktop/DesktopOptions.h"
#include "desktop/Gallery.h"
#include "desktop/UiArtSheet.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/render/sdl/AtlasPagePrefetch.h"
#include "platform/settings/OpeningSettings.h"
#include "platform/settings/sqlite/SqliteSettings.h"
#include "present/AppScenePresenter.h"
#include "progress/WallClock.h"
#include "screens/RegisterScreens.h"

namespace {

using namespace tovos;
using namespace tovos::platform;

// On Linux the link names the running binary whatever the current folder is. Where it cannot be
// read, argv[0] is resolved against the current folder. Both calls report through the error code
// and do not throw; if the second fails too, the path is empty.
std::filesystem::path executablePath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = std::filesystem::absolute(argv0, ec);
    }
    return self;
}

// Gold sparks in bursts, falling and fading to orange.
ParticleSettings galleryParticles() {
    ParticleSettings sparks;
    sparks.sprite = "Spark";
    sparks.duration = 0.5f;
    sparks.lifetime = {0.8f, 1.3f};
    sparks.speed = {60.0f, 170.0f};
    sparks.size = {18.0f, 34.0f};
    sparks.radius = 10.0f;
    sparks.bursts = {{0.0f, 36}};
    sparks.gravityY = -140.0f;
    // The last colour key has zero alpha, so sparks have faded out when their life ends.
    sparks.colorOverLife = {{0.0f, {1.0f, 1.0f, 0.8f, 1.0f}},
                            {0.5f, {1.0f, 0.85f, 0.3f, 0.95f}},
                            {1.0f, {1.0f, 0.45f, 0.1f, 0.0f}}};
    // One burst's 36 sparks fit under this limit.
    sparks.maxParticles = 40;
    return sparks;
}

// Atlas names for which the store finds no file are left out, so the result may be shorter than
// the list of names, or empty.
std::vector<std::filesystem::path> atlasIndexFiles(const JsonAssetStore& assets) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : assets.names(JsonAssetKind::Atlas)) {
        if (auto file = assets.findFile(JsonAssetKind::Atlas, name)) {
            files.push_back(std::move(*file));
        }
    }
    return files;
}

// An atlas that fails to load is logged and the others are still tried. Having no sprites at all
// is only a warning, so the program goes on.
void loadAtlases(const JsonAssetStore& assets, SdlRenderer& renderer) {
    for (const std::filesystem::path& file : atlasIndexFiles(assets)) {
        const Status loaded = renderer.loadAtlas(file);
        if (!loaded.ok()) {
            logError("Atlas not loaded: " + loaded.error().message);
        }
    }
    if (renderer.spriteNames().empty()) {
        logWarning("No sprite atlas found under the asset folders; build the project to pack it");
    }
}

// Draws what the game's scene showed in the frame. The first frame may find its atlas page
// decoded ahead (the start-up picture's); later pages are decoded when first drawn.
class GamePainter final : public FramePainter {
  public:
    // Keeps a reference to the launcher, which must outlive the painter. The prefetch may be null,
    // and then pages take the renderer's usual way.
    GamePainter(const TovosAppLaugher& launcher, std::unique_ptr<AtlasPagePrefetch> firstPage)
        : m_launcher(launcher), m_firstPage(std::move(firstPage)) {}

    // Called once the host has made the renderer. The callback holds this painter's address, so
    // the painter must stay alive and in place until the first paint removes the callback.
    void attach(SdlRenderer& renderer) {
        if (m_firstPage) {
            renderer.setPageSource(
                [this](const std::filesystem::path& file) { return m_firstPage->take(file); });
        }
    }

    void paint(SdlRenderer& renderer) override {
        // Set again in every paint, so a resized window gets the right scale at once.
        renderer.setArtScale(artScale(renderer.outputSize()));
        renderer.render(m_launcher.drawList());
        // After the first frame the prefetch is dropped. The page source has to be cleared before
        // the reset, because its callback reads m_firstPage.
        if (m_firstPage) {
            renderer.setPageSource({});
            m_firstPage.reset();
        }
    }

  private:
    // The screen pixels per pixel of art: the art is made for the UI's logical size.
    float artScale(ScreenSize screen) const {
        // Before the application exists or knows its size, the scale is 1, which also avoids
        // dividing by zero. Otherwise the smaller ratio wins: a 1920x1080 screen with a 1706x960
        // UI gives 1.125.
        const TovosApplication* game = m_launcher.application();
        if (game == nullptr || game->Width() <= 0 || game->Height() <= 0) {
            return 1.0f;
        }
        return std::min(static_cast<float>(screen.width) / static_cast<float>(game->Width()),
                        static_cast<float>(screen.height) / static_cast<float>(game->Height()));
    }

    const TovosAppLaugher& m_launcher;
    std::unique_ptr<AtlasPagePrefetch> m_firstPage;
};

// The stores, launcher and painter are declared before the host, so they are destroyed after it
// and the host never outlives what it was given. The text store reads from the first root only, so
// the list of roots must not be empty.
int runGame(const DesktopOptions& options, const std::vector<std::filesystem::path>& roots,
            const std::filesystem::path& dataDir, const JsonAssetStore& assets,
            const SdlHostOptions& hostOptions) {
    // The title's first frame shows the start-up picture: its page decodes while SDL opens the
    // window. A developer stage's first frame shows other art.
    std::unique_ptr<AtlasPagePrefetch> startUpPage;
    if (options.stage == 0) {
        // Without a picture name no prefetch is made, and the painter works without one.
        if (std::string picture = startUpPictureSprite(assets); !picture.empty()) {
            startUpPage =
                std::make_unique<AtlasPagePrefetch>(atlasIndexFiles(assets), std::move(picture));
        }
    }
    // Development saves go to the data folder's "levels", read before the packaged levels; the
    // installed assets are never written.
    AssetStore texts(AssetStoreOptions{.root = roots.front(),
                                       .developmentSaves = options.developmentMode,
                                       .saveDir = dataDir / "levels"});
    // The player's store opens (for a new player it is made and synced to disk) while SDL opens
    // the window; the game's first use of it waits for it.
    OpeningSettings settings([dataDir] { return std::make_unique<SqliteSettings>(dataDir); });
    const SystemWallClock wallClock;
    TovosApplicationOptions game;
    game.developerStage = options.stage;
    game.makeScenePresenter = makeAppScenePresenter;
    game.registerScreens = registerScreens;
    game.dataFolder = dataDir;
    TovosAppLaugher launcher(LauncherSetup{texts, assets, settings, wallClock, std::move(game)});
    GamePainter painter(launcher, std::move(startUpPage));
    Result<std::unique_ptr<SdlHost>> host = SdlHost::create(launcher, painter, hostOptions);
    if (!host.ok()) {
        std::fprintf(stderr, "tovos: %s\n", host.error().message.c_str());
        return 1;
    }
    // From here to run(), the renderer owned by the host is connected to the painter and launcher.
    // This cannot come earlier, as the renderer does not exist before the host, and it is finished
    // before the first frame runs.
    loadAtlases(assets, host.value()->renderer());
    painter.attach(host.value()->renderer());
    launcher.setAtlas(&host.value()->renderer().atlas());
    // The callback refers to the host's renderer, so it may be called only while the host lives.
    launcher.setLabelBounds([&renderer = host.value()->renderer()](const DrawItem& item) {
        return renderer.labelBounds(item);
    });
    const int status = host.value()->run();
    // A fatal error in the launcher takes precedence over the host's status: the exit code is 1
    // even when run() returned 0.
    const std::string fatal = launcher.fatalError();
    if (!fatal.empty()) {
        std::fprintf(stderr, "tovos: %s\n", fatal.c_str());
        return 1;
    }
    return status;
}

// One object serves as both application and painter. It is declared before the host so that it is
// destroyed after it.
int runUiArtSheet(const JsonAssetStore& assets, const SdlHostOptions& hostOptions) {
    UiArtSheet sheet;
    Result<std::unique_ptr<SdlHost>> host = SdlHost::create(sheet, sheet, hostOptions);
    if (!host.ok()) {
        std::fprintf(stderr, "tovos: %s\n", host.error().message.c_str());
        return 1;
    }
    loadAtlases(assets, host.value()->renderer());
    // Must come before run(), since the sheet's first layout already needs sprite sizes.
    sheet.setAtlas(&host.value()->renderer().atlas());
    return host.value()->run();
}

}  // namespace

// Exit code 2 means a bad command line or screenshot folder, 1 means unusable assets or a failed
// host, and 0 follows the help text. Otherwise the code comes from the mode that ran.
int main(int argc, char** argv) {
    // Read before anything else, so that times measured from it include option parsing and the
    // asset search.
    const Micros processStart = SteadyClock().now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Result<DesktopOptions> parsed = parseDesktopOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tovos: %s\n\n%s", parsed.error().message.c_str(),
                     desktopUsage().c_str());
        return 2;
    }
    const DesktopOptions& options = parsed.value();
    if (options.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    // Checked before the data folder is made or a window opens, so a bad path ends the program
    // early.
    if (const Status shot = checkScreenshotFolder(options.screenshot); !shot.ok()) {
        std::fprintf(stderr, "tovos: %s\n", shot.error().message.c_str());
        return 2;
    }

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::error_code ec;
    // A failure here is only a warning, and the program carries on with the same path.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        logWarning("Data folder " + dataDir.string() + " cannot be made: " + ec.message());
    }
    // Only a folder named on the command line is checked. The second lookup just picks the
    // message, telling a plain file from a missing path.
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets, ec)) {
        const bool exists = std::filesystem::exists(options.assets, ec);
        std::fprintf(stderr, "tovos: %s: %s\n", options.assets.c_str(),
                     exists ? "is a file, not the asset folder" : "no such asset folder");
        return 1;
    }
    const std::vector<std::filesystem::path> roots =
        findAssetRoots(options.assets, executablePath(argv[0]));
    const JsonAssetStore assets(JsonAssetStoreOptions{roots});

    // These options are shared by the game, the art sheet and the gallery.
    SdlHostOptions hostOptions;
    hostOptions.window = options.window;
    hostOptions.icon = findWindowIcon(executablePath(argv[0]));
    hostOptions.offscreen = options.offscreen;
    hostOptions.deviceLanguage = options.language;
    hostOptions.platformKind =
        options.developmentMode ? PlatformKind::DesktopDev : PlatformKind::Desktop;
    hostOptions.maxFrames = options.frames;
    hostOptions.screenshotOnExit = options.screenshot;
    hostOptions.screenshotFolder = dataDir;
    // Sound clips are searched for in the same roots as the other assets.
    hostOptions.audio.clipFolders = roots;
    hostOptions.processStart = processStart;

    // Tested first, so the art sheet wins if the gallery is asked for too. With neither, the game
    // runs.
    if (options.uiSheet) {
        return runUiArtSheet(assets, hostOptions);
    }
    if (!options.gallery) {
        return runGame(options, roots, dataDir, assets, hostOptions);
    }

    // The sprite names and atlas are left empty here because they are known only after the host's
    // renderer has loaded the atlases.
    GallerySetup setup;
    setup.particles = galleryParticles();
    setup.clickClip = "ButtonClip";
    setup.musicClip = "MapMusic";
    Gallery gallery(std::move(setup));

    Result<std::unique_ptr<SdlHost>> host = SdlHost::create(gallery, gallery, hostOptions);
    if (!host.ok()) {
        std::fprintf(stderr, "tovos: %s\n", host.error().message.c_str());
        return 1;
    }
    SdlRenderer& renderer = host.value()->renderer();
    loadAtlases(assets, renderer);
    // Has to come before run(): the gallery takes up new sprites at its next layout, and the first
    // one happens in onStart.
    gallery.setSprites(Gallery::showingOrder(renderer.spriteNames()), &renderer.atlas());
    return host.value()->run();
}
