/*
 * Carries the game from start-up to quit and joins the board engine to the screens, the scene, the
 * outside services and the stored progress. DoInit builds the parts in a fixed order, then queues
 * the title screen or a developer stage. enterStage loads a level into the player state and
 * switches to Game once "UILoading" is shown; ensureBoard makes the engine from that state, and
 * showBoardEvents then passes on what it records during updates. Play time is a stored base plus
 * real time since a mark, so the two must be reset together. Delayed callbacks look the
 * application up again, as it may be gone by then.
 */
#include "app/TovosApplication.h"

#include <string>

#include "app/AppBoardPresenter.h"
#include "app/AudioListComponent.h"
#include "app/BoardTouchInput.h"
#include "app/GameState.h"
#include "app/LoginState.h"
#include "app/StageBoardOptions.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TextTable.h"
#include "config/TovosConfig.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "progress/GlobalVars.h"
#include "progress/SettingsKeys.h"
#include "progress/StoredValues.h"
#include "runtime/ResourceManager.h"
#include "runtime/Timer.h"
#include "services/InterstitialPacing.h"
#include "services/LocalAdvertising.h"
#include "services/LocalAnalytics.h"
#include "services/LocalLeaderboard.h"
#include "services/SandboxStore.h"
#include "stage/StageData.h"
#include "ui/UIDrawer.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

constexpr float kLoginShowDelay = 0.3f;  // game-clock seconds

// Matches these exact spellings only; DoInit gives any other device language the English texts.
bool isChinese(std::string_view language) {
    return language == "Chinese" || language == "Chinese (Simplified)" ||
           language == "Chinese (Traditional)";
}

// About 31 years in the foreground; more is a damaged store, and would not store back finite.
constexpr float kMaxPlayTimeSeconds = 1.0e9f;

// Start-up, resume and reloadProgress all read the time through here, so the same limits hold in
// each.
float readStoredPlayTime(const platform::Settings& settings) {
    return readStoredFloat(settings, keys::kPlayTime, {0.0f, kMaxPlayTimeSeconds, 0.0f});
}

}  // namespace

Result<std::unique_ptr<TovosApplication>> TovosApplication::create(
    AppPlatform& platform, TovosApplicationOptions options) {
    if (s_singleton != nullptr) {
        return Error{"TovosApplication: an application exists already"};
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<TovosApplication>(new TovosApplication(platform, std::move(options)));
}

TovosApplication::TovosApplication(AppPlatform& platform, TovosApplicationOptions options)
    : BrellApplication(platform),
      m_options(std::move(options)),
      m_localization(platform.jsonAssets),
      m_music(platform.host.audio()),
      m_vars(std::make_unique<GlobalVars>(platform.settings, platform.wallClock)) {
    s_singleton = this;
    m_music.setLoop(true);
    // UIToolkits gets the address of a member, which the destructor has to take back before
    // m_music goes.
    UIToolkits::setMusicSource(&m_music);
}

// Undoes the links in order: the music source and the touch input let go of what they point to
// before the board is destroyed.
TovosApplication::~TovosApplication() {
    UIToolkits::setMusicSource(nullptr);
    if (m_touchInput) {
        m_touchInput->attach(nullptr);
    }
    // Reset by hand because members die in reverse order of declaration: m_boardAnalytics, whose
    // address the board was given, would otherwise go before the board.
    m_board.reset();
    if (s_singleton == this) {
        s_singleton = nullptr;
    }
}

void TovosApplication::DoUpdate() {
    BrellApplication::DoUpdate();
    showBoardEvents();
}

void TovosApplication::DoInit() {
    platform::HostServices& host = m_platform.host;
    platform::Settings& settings = m_platform.settings;

    m_startAppTime = static_cast<float>(host.realTimeSinceStartup());
    m_playTime = readStoredPlayTime(settings);

    readSoundOptions();

    createServices();
    if (m_options.registerScreens) {
        m_options.registerScreens(*windows());
    }

    host.setTargetFrameRate(60);
    if (host.platformKind() == platform::PlatformKind::Desktop) {
        host.setWindowSize({480, 800}, false);
    }

    createConfiguration();
    // Off a phone both switches are cleared whatever the configuration says, so SubmitUseItemData
    // returns at its first check and leaves UsedItemCount alone.
    if (!platform::isPhone(host.platformKind())) {
        m_config->EnableAnalytics = false;
        m_config->EnableSecondAnalytics = false;
    }
    auto resources = ResourceManager::create(m_platform.textAssets);
    if (resources) {
        m_resources = std::move(resources).value();
    } else {
        // Only a second manager fails; take over the one there is.
        logError(resources.error().message);
    }
    // Taken from the singleton, not from m_resources, which stays empty when a manager existed
    // already.
    ResourceManager& resourceManager = *ResourceManager::Singleton();
    resourceManager.setUiAssets(m_platform.jsonAssets, m_platform.registry);
    resourceManager.setIconAtlas(m_platform.scene.atlasIndex());

    UIDrawer::Singleton()->registerDefaultPrefabs(resourceManager);
    TextTable::Singleton()->AddTextMap("baseText");
    TextTable::Singleton()->AddTextMap("errorcode");

    ChangeState(Login);

    // These values come from the configuration, so they wait for createConfiguration; the heart
    // interval is in place before ReadHeart runs.
    m_vars->TotalStageCount = m_config->TotalStageCount;
    m_vars->setHeartInterval(m_config->GetHeartInterval);
    m_boardTuning = BoardTuning::FromConfig(*m_config);

    m_vars->ReadHeart();

    // Created before either path below, because both may show "UILogin" by name from a delayed
    // callback and showWindow skips a name that has no window.
    windows()->CreateWindow("UILogin", Anchor::Center);
    if (m_options.developerStage > 0) {
        enterDeveloperStage();
    } else {
        showLoginLater();
    }

    // Two languages are chosen from: "Chinese (Traditional)" gives "Chinese", "French" gives
    // "English". A failure to set it is logged and start-up goes on.
    const std::string_view language = isChinese(host.deviceLanguage()) ? "Chinese" : "English";
    const Status languageSet = m_localization.setLanguage(language);
    if (!languageSet.ok()) {
        logError(languageSet.error().message);
    }
}

// The "Music" key alone tells whether the choices were ever stored. Without it both are written as
// 1 and switched on, and they stay on for this run even if the writes fail.
void TovosApplication::readSoundOptions() {
    platform::Settings& settings = m_platform.settings;
    if (settings.hasKey("Music")) {
        // Only a stored 1 means on; any other number reads as off.
        m_vars->UseMusic = m_vars->getPlayerData("Music") == 1;
        m_vars->UseSFX = m_vars->getPlayerData("SFX") == 1;
    } else {
        (void)settings.setInt("Music", 1);
        (void)settings.setInt("SFX", 1);
        m_vars->UseMusic = true;
        m_vars->UseSFX = true;
    }
    m_vars->Comfort =
        ComfortSettings::load(settings, !platform::isPhone(m_platform.host.platformKind()));
    applyVolumes();
    applyClickToSwap();
}

void TovosApplication::reloadProgress() {
    readSoundOptions();
    m_vars->ReadHeart();
    m_vars->loadStageProgress();
    m_playTime = readStoredPlayTime(m_platform.settings);
    // The mark moves with the base. With 500 s imported after 120 s of running, GetPlayTime gives
    // 500 now; the old mark would add those 120 s to the imported time.
    m_startAppTime = static_cast<float>(m_platform.host.realTimeSinceStartup());
    // Map music starts only in the Login state and when none is playing, so an import never puts
    // it over a stage's own music.
    if (!m_vars->UseMusic) {
        UIToolkits::StopMusic();
    } else if (!UIToolkits::IsPlayingMusic() && CurStateEnum == Login) {
        UIToolkits::PlayMusic(m_config->CurAudioList.MapMusic);
    }
    m_screens.run("UIMap", "RefreshButtons");
}

void TovosApplication::createConfiguration() {
    auto config = TovosConfig::Create(m_platform.textAssets);
    if (!config) {
        // A broken configuration file must not stop the game: run on the built-in values.
        logError(config.error().message + "; the game runs on its built-in configuration");
        const platform::MemoryTextAssets none;
        config = TovosConfig::Create(none);
    }
    m_config = std::move(config).value();
    // The audio list is looked up in the scene, not read from the file, so it is set here for the
    // built-in configuration too.
    m_config->CurAudioList = findAudioList(m_platform.scene);
}

void TovosApplication::createServices() {
    ServiceSet& services = m_options.services;
    if (!services.leaderboard) {
        services.leaderboard = std::make_shared<LocalLeaderboard>(m_platform.settings);
    }
    if (!services.advertising) {
        services.advertising = std::make_shared<LocalAdvertising>();
    }
    if (!services.analytics) {
        services.analytics = std::make_shared<LocalAnalytics>();
    }
    // A product list that fails to load still yields a store, built on an empty list, so the
    // purchase slot is filled either way.
    if (!services.purchase) {
        auto products = ProductList::Load(m_platform.textAssets);
        if (!products) {
            logError(products.error().message + "; the store sells nothing");
            products = ProductList{};
        }
        services.purchase = std::make_shared<SandboxStore>(std::move(products).value());
    }
    // Made last, since it dereferences the advertising slot, which is sure to be filled only after
    // the steps above.
    m_interstitials = std::make_unique<InterstitialPacing>(
        *services.advertising, m_platform.settings, m_platform.wallClock);
}

// Works in two waits: the delay, then the window's show effect. The start-up picture goes only in
// the second callback, so it covers the screen until the title has come in.
void TovosApplication::showLoginLater() {
    Timer::AddDelayFunc(kLoginShowDelay, [] {
        frame::showWindow("UILogin", [] {
            TovosApplication* app = TovosApplication::Singleton();
            if (app == nullptr) {
                return;
            }
            platform::Scene& scene = app->platform().scene;
            scene.destroy(platform::findObject(scene, kStartUpPictureObject));
        });
    });
}

void TovosApplication::enterDeveloperStage() {
    // Once the front end exists (its first frame), as if its Play had been pressed.
    const int32_t stage = m_options.developerStage;
    Timer::AddDelayFunc(0.0f, [stage] {
        TovosApplication* app = TovosApplication::Singleton();
        if (app == nullptr) {
            return;
        }
        platform::Scene& scene = app->platform().scene;
        scene.destroy(platform::findObject(scene, kStartUpPictureObject));
        // The start-up picture is gone by now, so on failure "UILogin" is shown in its place, and
        // fatalError reports, for stage 7, "Stage 7 not entered".
        if (!app->enterStage(stage)) {
            app->m_fatalError = "Stage " + std::to_string(stage) + " not entered";
            frame::showWindow("UILogin");
        }
    });
}

// CurStateEnum is set first, so a state already sees itself as current while it is constructed. A
// number other than Game or Login gives null.
std::unique_ptr<State> TovosApplication::CreateState(int32_t state) {
    CurStateEnum = static_cast<StateEnum>(state);
    switch (state) {
        case Game:
            return std::make_unique<GameState>(*this);
        case Login:
            return std::make_unique<LoginState>(*this);
        default:
            return nullptr;
    }
}

// The level is read into a local record, and the player state is touched only after that succeeds,
// so a bad file costs no heart and leaves the current stage as it was.
bool TovosApplication::enterStage(int32_t stage) {
    StageData record = StageData::CreateStageData();
    const Status loaded = record.LoadStageData(stage, m_platform.textAssets);
    if (!loaded.ok()) {
        logError("Stage " + std::to_string(stage) + " not entered: " + loaded.error().message);
        return false;
    }
    m_vars->CurStageNum = stage;
    m_vars->CurStageData = std::move(record);
    m_vars->LastStage = stage;
    m_vars->Practice = false;
    m_vars->UseHeart();
    // True is returned while "UILoading" may still be coming in. The switch to Game is asked for
    // in this callback, so a caller must not count on the new state at return.
    frame::showWindow("UILoading", [] {
        if (TovosApplication* app = TovosApplication::Singleton()) {
            app->ChangeState(Game);
        }
    });
    return true;
}

void TovosApplication::connectTutorial(GameLogic& board) {
    // Through the screen operations: the tutorial window may come and go during the run.
    ScreenOperations::TutorialOperations& tutorial = m_screens.Tutorial;
    // The hooks hold a reference to m_screens, which outlives the board, and look at each
    // operation when called. While an operation is unset, the three questions answer false and
    // hideHighlight does nothing.
    GameLogic::TutorialHooks hooks;
    hooks.show = [&tutorial](int32_t trigger, const std::vector<FTUEData>& pages) {
        return tutorial.show && tutorial.show(trigger, pages);
    };
    hooks.checkMoveFrom = [&tutorial](Position cell) {
        return tutorial.checkMoveFrom && tutorial.checkMoveFrom(cell);
    };
    hooks.checkMoveTo = [&tutorial](Position cell) {
        return tutorial.checkMoveTo && tutorial.checkMoveTo(cell);
    };
    hooks.hideHighlight = [&tutorial] {
        if (tutorial.hideHighlight) {
            tutorial.hideHighlight();
        }
    };
    hooks.endStep = [&tutorial, &board] {
        if (tutorial.endStep) {
            tutorial.endStep();
        }
        // Whatever the window does, the board is let go.
        board.EndFTUE();
    };
    board.SetTutorialHooks(std::move(hooks));
}

// Works in two parts that can succeed separately. The presenters and touch input are made once; if
// the engine then fails, they stay, and the next call tries only the engine again.
bool TovosApplication::ensureBoard() {
    if (m_board) {
        return true;
    }
    if (!m_scenePresenter) {
        m_scenePresenter =
            m_options.makeScenePresenter ? m_options.makeScenePresenter(m_platform) : nullptr;
        if (!m_scenePresenter) {
            m_scenePresenter = std::make_unique<NullPresenter>();
        }
        BoardAdvertHooks adverts{[this] { ShowBannerAd(); }, [this] { ShowInterstitialAd(); }};
        m_boardPresenter =
            std::make_unique<AppBoardPresenter>(*windows(), m_screens, std::move(adverts));
        m_touchInput =
            std::make_unique<BoardTouchInput>(m_platform.host.gestures(), *m_scenePresenter);
        // Earlier calls, such as the one at start-up, found no touch input and did nothing, so the
        // stored choice is applied here.
        applyClickToSwap();
    }
    // The stage record is taken from the player state, so enterStage must have filled CurStageData
    // before this point.
    GameLogicServices services{m_vars->CurStageData, m_config->GameSpeed};
    services.drawn = m_scenePresenter->drawsBoard();
    services.logicalWidth = static_cast<float>(Width());
    services.logicalHeight = static_cast<float>(Height());
    services.screenPixelHeight = static_cast<float>(m_platform.host.screenSize().height);
    platform::HostServices& host = m_platform.host;
    services.secondsSinceSceneLoad = [&host] {
        // Whole seconds since the host started, cut rather than rounded: 12.9 gives 12.
        return static_cast<int32_t>(host.realTimeSinceStartup());
    };
    services.playTime = [this] { return GetPlayTime(); };
    services.tuning = stageBoardTuning(m_boardTuning, m_vars->Comfort);
    auto board = GameLogic::Create(services);
    if (!board) {
        logError("The board cannot be made: " + board.error().message);
        return false;
    }
    m_board = std::move(board).value();
    m_touchInput->attach(m_board.get());
    // Connected to the service and configuration before the board is given its address.
    m_boardAnalytics.connect(m_options.services.analytics.get(), m_config.get());
    m_board->SetAnalytics(&m_boardAnalytics);
    connectTutorial(*m_board);
    return true;
}

void TovosApplication::showBoardEvents() {
    if (m_board && m_touchInput) {
        // The touch input first: it connects before the stage is shown.
        deliverBoardEvents(*m_board,
                           {m_touchInput.get(), m_boardPresenter.get(), m_scenePresenter.get()});
    }
}

void TovosApplication::applyClickToSwap() {
    if (m_touchInput) {
        m_touchInput->setClickToSwap(m_vars->Comfort.clickToSwap);
    }
}

// The choices are kept in percent and handed over as fractions: 80 becomes 0.8.
void TovosApplication::applyVolumes() {
    constexpr float kPercent = 100.0f;
    platform::AudioDevice& audio = m_platform.host.audio();
    audio.setMusicVolume(static_cast<float>(m_vars->Comfort.musicVolume) / kPercent);
    audio.setEffectsVolume(static_cast<float>(m_vars->Comfort.effectsVolume) / kPercent);
}

// With 600 s stored, a mark at 20 and the clock at 50, this gives 630.
float TovosApplication::GetPlayTime() const {
    const auto now = static_cast<float>(m_platform.host.realTimeSinceStartup());
    return m_playTime + (now - m_startAppTime);
}

// Writes the total but moves neither base nor mark, so storing twice, as quit and then OnQuit may
// do, counts no time double.
void TovosApplication::storePlayTime() {
    (void)m_platform.settings.setFloat("PlayTime", GetPlayTime());
}

// Sends each use under both orders of the name, for example "Hammer:UsingItemStage12" and
// "UsingItemStage12:Hammer". UsedItemCount rises only when the check at the top passes, so the
// first-use events belong to the first use seen with analytics on.
void TovosApplication::SubmitUseItemData(std::string_view itemName) {
    if (!m_config || !m_config->EnableAnalytics || !m_options.services.analytics) {
        return;
    }
    AnalyticsService& analytics = *m_options.services.analytics;
    const std::string item(itemName);
    const std::string stage = "UsingItemStage" + std::to_string(m_vars->CurStageNum);
    analytics.DesignEvent(item + ":" + stage);
    analytics.DesignEvent(stage + ":" + item);
    const int32_t used = m_vars->getPlayerData("UsedItemCount");
    if (used == 0) {
        analytics.DesignEvent("FirstUseItemPlayTime:" + item, GetPlayTime());
        analytics.DesignEvent("FirstUseItemStageCount:" + item,
                              static_cast<float>(m_vars->AvailabeStageCount));
    }
    m_vars->setPlayerData("UsedItemCount", used + 1);
}

// Passes the same three sizes ensureBoard gives a new board, so a change before the first stage
// needs no handling.
void TovosApplication::onScreenChanged() {
    if (m_board) {
        m_board->SetScreen(static_cast<float>(Width()), static_cast<float>(Height()),
                           static_cast<float>(m_platform.host.screenSize().height));
    }
}

void TovosApplication::OnPause(bool paused) {
    if (paused) {
        storePlayTime();
        if (m_interstitials) {
            m_interstitials->OnAppPaused();
        }
    } else {
        // Base and mark start afresh, which leaves the time away uncounted: 300 s stored at the
        // pause is still 300 s after a minute in the background.
        m_playTime = readStoredPlayTime(m_platform.settings);
        m_startAppTime = static_cast<float>(m_platform.host.realTimeSinceStartup());
        // The resume an interstitial causes when it closes shows nothing.
        if (m_interstitials && m_interstitials->TakeResume()) {
            showResumeAdverts();
        }
    }
}

void TovosApplication::showResumeAdverts() {
    constexpr int32_t kFirstStageWithResumeAdverts = 10;
    // Stage 9 shows nothing, stage 10 does. The test reads CurStageNum, not the state, so being on
    // the title screen does not in itself hold the adverts back.
    if (m_vars->CurStageNum >= kFirstStageWithResumeAdverts) {
        ShowInterstitialAd();
        ShowBannerAd();
    }
}

void TovosApplication::ShowInterstitialAd() {
    if (m_interstitials) {
        m_interstitials->Show();
    }
}

// When no video is ready this returns without calling `rewarded`, so a caller must not wait for
// it.
void TovosApplication::showRewardedVideo(std::function<void()> rewarded) {
    AdvertisingService* adverts = m_options.services.advertising.get();
    if (adverts == nullptr || !adverts->IsRewardedVideoReady()) {
        return;
    }
    adverts->ShowRewardedVideo(std::move(rewarded),
                               m_interstitials ? m_interstitials->VideoShown() : nullptr);
}

void TovosApplication::ShowBannerAd() {
    if (m_options.services.advertising) {
        m_options.services.advertising->ShowBanner();
    }
}

void TovosApplication::quit() {
    storePlayTime();
    // Play time is stored on every call, but the host is asked once. OnQuit sets the same flag, so
    // a later quit() only stores.
    if (!m_quitRequested) {
        m_quitRequested = true;
        m_platform.host.requestQuit();
    }
}

void TovosApplication::OnQuit() {
    // The host is stopping: keep the play time, and never ask it to quit again from here.
    storePlayTime();
    m_quitRequested = true;
}

}  // namespace tovos
