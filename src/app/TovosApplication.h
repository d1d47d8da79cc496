#pragma once
// The game's application: start-up in its order, the two states, the player's play time, pause,
// resume and quit, and the singletons of the run (configuration, resources, player state, the
// board engine and what it shows through).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "app/BoardPresenter.h"
#include "app/BrellApplication.h"
#include "app/GameRecording.h"
#include "app/ScreenOperations.h"
#include "app/ServiceBoardAnalytics.h"
#include "board/BoardTuning.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Result.h"
#include "platform/i18n/Localization.h"
#include "services/ServiceSet.h"

namespace tovos {

class GameLogic;
class GlobalVars;
class InterstitialPacing;
class ResourceManager;
class TovosConfig;
class AppBoardPresenter;
class BoardTouchInput;
class UIWindowManager;

// The scene's start-up picture: the object over the whole screen from the first frame until
// the title screen (or a developer stage) has come in.
inline constexpr std::string_view kStartUpPictureObject = "FirstTimeBackground";

struct TovosApplicationOptions {
    // Development desktop: enter this stage directly instead of the title screen (0: none).
    int32_t developerStage = 0;
    // Makes what the board shows on the scene (sprites, particles, numbers, sounds, music);
    // nothing is shown without it. Called once, when the first stage begins.
    std::function<std::unique_ptr<BoardPresenter>(AppPlatform&)> makeScenePresenter;
    // Registers the screens' window classes with the window manager, before the first window
    // is made; without it every window is a plain one.
    std::function<void(UIWindowManager&)> registerScreens;
    // The outside services; the ones left empty get the desktop's local forms.
    ServiceSet services;
    // Where the player's files go (replays, the exported save); empty: no such files.
    std::filesystem::path dataFolder;
};

class TovosApplication final : public BrellApplication {
  public:
    // The one application; fails (without touching the first one) when one exists.
    static Result<std::unique_ptr<TovosApplication>> create(AppPlatform& platform,
                                                            TovosApplicationOptions options = {});
    static TovosApplication* Singleton() { return s_singleton; }
    ~TovosApplication() override;

    // The state last created: Login or Game.
    StateEnum CurStateEnum = Login;

    // Total foreground play time in seconds: stored time plus this span of real time.
    float GetPlayTime() const;
    // The analytics hook of a booster use or purchase: sent while analytics is switched on.
    void SubmitUseItemData(std::string_view itemName);
    // A paced interstitial advert (at most one every 40 s), and the banner.
    void ShowInterstitialAd();
    void ShowBannerAd();
    // The rewarded video, when one is ready; `rewarded` runs once the player has earned it.
    void showRewardedVideo(std::function<void()> rewarded);

    // Ends the game: stores the play time, then asks the host to quit (once).
    void quit();

    // Why the run failed at what it was asked to do (the developer stage could not be entered);
    // empty while nothing has. The desktop game exits non-zero with it.
    const std::string& fatalError() const { return m_fatalError; }

    void OnQuit() override;
    void OnPause(bool paused) override;

    // --- what the states and screens use ---

    // Loads stage `stage` as the screens do (number, fresh record, level file, a heart), shows
    // "UILoading" and switches to the stage once it is shown. False (logged, nothing changed)
    // when the level file does not load.
    bool enterStage(int32_t stage);

    // The board engine, made on the first stage and kept for the run; null before.
    GameLogic* board() const { return m_board.get(); }
    // The tuning every board of this run is made with, from the configuration.
    const BoardTuning& boardTuningOfConfig() const { return m_boardTuning; }
    // Makes the board engine when there is none yet; false (logged) when it cannot be made. The
    // player's hint wait goes into its tuning then, so a change reaches the next board made.
    bool ensureBoard();
    // Gives the sound device the player's music and effect volumes.
    void applyVolumes();
    // The stored click-to-swap choice, to the board's touch input.
    void applyClickToSwap();
    const BoardTouchInput* touchInput() const { return m_touchInput.get(); }
    // Hands what the board recorded since the last call to its touch input, the windows and
    // the scene. Called after each board frame and fixed step, after the verbs run outside a
    // frame, and before the frame is drawn.
    void showBoardEvents();
    // After the store was replaced (an imported save): the progress, the sound and comfort
    // choices and the hearts are read again, and the map shows them.
    void reloadProgress();

    GlobalVars& vars() const { return *m_vars; }
    TovosConfig& config() const { return *m_config; }
    ResourceManager& resources() const { return *m_resources; }
    platform::Localization& texts() { return m_localization; }
    ScreenOperations& screens() { return m_screens; }
    platform::MusicSource& music() { return m_music; }
    // Every service is set from start-up on.
    const ServiceSet& services() const { return m_options.services; }
    // The game being played, for its replay file.
    GameRecording& recording() { return m_recording; }
    const std::filesystem::path& dataFolder() const { return m_options.dataFolder; }

  protected:
    std::unique_ptr<State> CreateState(int32_t state) override;
    void DoInit() override;
    // The frame's state switch, clock and delayed action, then what the board recorded in
    // them (the board's own delayed actions run there).
    void DoUpdate() override;
    void onScreenChanged() override;

  private:
    // The board's tutorial hooks, answered by the tutorial screen's operations.
    void connectTutorial(GameLogic& board);
    TovosApplication(AppPlatform& platform, TovosApplicationOptions options);
    void storePlayTime();
    void readSoundOptions();
    void createConfiguration();
    void showLoginLater();
    void enterDeveloperStage();
    void createServices();
    // On resume from stage 10 on: a paced interstitial, then the banner.
    void showResumeAdverts();

    static inline TovosApplication* s_singleton = nullptr;

    TovosApplicationOptions m_options;
    float m_startAppTime = 0.0f;
    float m_playTime = 0.0f;
    bool m_quitRequested = false;
    ScreenOperations m_screens;
    platform::Localization m_localization;
    platform::MusicSource m_music;
    std::unique_ptr<GlobalVars> m_vars;
    std::unique_ptr<TovosConfig> m_config;
    std::unique_ptr<ResourceManager> m_resources;
    std::unique_ptr<BoardPresenter> m_scenePresenter;
    std::unique_ptr<AppBoardPresenter> m_boardPresenter;
    std::unique_ptr<BoardTouchInput> m_touchInput;  // rings clicked tovos on the scene presenter
    BoardTuning m_boardTuning;
    std::unique_ptr<GameLogic> m_board;
    GameRecording m_recording;
    std::unique_ptr<InterstitialPacing> m_interstitials;
    ServiceBoardAnalytics m_boardAnalytics;
    std::string m_fatalError;
};

}  // namespace tovos
