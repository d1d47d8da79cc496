#pragma once
// The whole game on the headless host: the launcher over the shipped assets (with text assets a
// test may replace by name), an in-memory store and a standing wall clock. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TovosAppLaugher.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/host/HeadlessHost.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"
#include "screens/RegisterScreens.h"

namespace tovos::test {

// The shipped text assets, with the ones a test sets in memory read first. With saves allowed,
// a save lands in memory like a development save on the desktop: the next load reads it.
class OverlayTextAssets final : public platform::TextAssetSource {
  public:
    explicit OverlayTextAssets(const platform::TextAssetSource& shipped) : m_shipped(shipped) {}
    void set(std::string name, std::string text) { m_texts[std::move(name)] = std::move(text); }
    void allowSaves() { m_canSave = true; }
    // Names saved, oldest first.
    const std::vector<std::string>& savedNames() const { return m_savedNames; }

    std::optional<std::string> loadText(std::string_view name) const override {
        const auto found = m_texts.find(std::string(name));
        return found != m_texts.end() ? std::optional(found->second) : m_shipped.loadText(name);
    }
    bool canSave() const override { return m_canSave; }
    Status saveText(std::string_view name, std::string_view content) override {
        if (m_canSave) {
            m_texts[std::string(name)] = std::string(content);
            m_savedNames.emplace_back(name);
        }
        return {};
    }

  private:
    const platform::TextAssetSource& m_shipped;
    std::map<std::string, std::string> m_texts;
    std::vector<std::string> m_savedNames;
    bool m_canSave = false;
};

// The shipped JSON assets, with the ones a test sets in memory read first.
class OverlayJsonAssets final : public platform::JsonAssetSource {
  public:
    explicit OverlayJsonAssets(const platform::JsonAssetSource& shipped) : m_shipped(shipped) {}
    void set(platform::JsonAssetKind kind, std::string name, std::string text) {
        m_memory.setText(kind, std::move(name), std::move(text));
    }

    Result<std::optional<platform::JsonAsset>> loadJson(platform::JsonAssetKind kind,
                                                        std::string_view name) const override {
        auto own = m_memory.loadJson(kind, name);
        if (!own.ok() || own.value()) {
            return own;
        }
        return m_shipped.loadJson(kind, name);
    }
    std::vector<std::string> names(platform::JsonAssetKind kind) const override {
        std::vector<std::string> all = m_shipped.names(kind);
        for (std::string& name : m_memory.names(kind)) {
            all.push_back(std::move(name));
        }
        return all;
    }

  private:
    const platform::JsonAssetSource& m_shipped;
    platform::MemoryJsonAssets m_memory;
};

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        Timer::reset();
        // The shipped tutorials and stories hold the board on their stages; tests of other
        // things play as a player who has been taught and told. Their own tests delete the keys.
        for (const char* key :
             {"StageFTUEFinished", "StageStartDialogFinished", "StageEndDialogFinished"}) {
            (void)settings.setInt(key, kAllTaught);
        }
    }
    static constexpr int32_t kAllTaught = 1000;
    ~AppFixture() override { stop(); }

    // The game quits as a player leaves it; the stores stay, so start() runs it again over them.
    void stop() {
        if (host) {
            host->quit();
        }
        host.reset();
        launcher.reset();
        Timer::reset();
    }

    // Builds the launcher and the host and runs the start-up (no frame yet).
    void start(TovosApplicationOptions options = {}, platform::HeadlessOptions hostOptions = {}) {
        if (!options.registerScreens) {
            options.registerScreens = registerScreens;
        }
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, jsonAssets, settings, wallClock, std::move(options)});
        host = std::make_unique<platform::HeadlessHost>(*launcher, hostOptions);
        host->start();
    }

    TovosApplication& app() { return *launcher->application(); }
    GlobalVars& vars() { return app().vars(); }
    bool isOpen(std::string_view window) { return frame::isOpen(window); }
    void frames(int count) { host->runFrames(count); }
    void seconds(double duration) { host->runFor(duration); }
    double now() const { return host->realTimeSinceStartup(); }
    // A tap on the active, shown control of that name, where the window system finds it.
    void tap(std::string_view control) {
        const std::optional<platform::PixelPoint> point = frame::controlTapPoint(control);
        ASSERT_TRUE(point.has_value()) << "no shown control " << control;
        host->queueTap(now(), 0, *point);
        frames(2);
    }
    void pressBack() {
        host->queueBackKey(now(), platform::KeyAction::Down);
        host->queueBackKey(now(), platform::KeyAction::Up);
        frames(1);
    }

    platform::MemorySettings settings;
    ManualWallClock wallClock{1'700'000'000'000};
    platform::AssetStore shipped{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    OverlayTextAssets texts{shipped};
    platform::JsonAssetStore shippedJson{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    OverlayJsonAssets jsonAssets{shippedJson};
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace tovos::test
