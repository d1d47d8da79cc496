#include "PresentFixture.h"

#include <sstream>
#include <string>
#include <vector>

#include "app/Timer.h"
#include "app/frame/AudioListComponent.h"
#include "platform/anim/RegisterAnimation.h"
#include "platform/host/Application.h"
#include "platform/particles/RegisterParticles.h"
#include "platform/scene/UiAsset.h"
#include "platform/tween/RegisterTweens.h"
#include "platform/widgets/WidgetComponents.h"

namespace tovos::testing {

AudioList NamedAudioList() {
    AudioList list;
    list.BombAudioClip = "BombAudioClip";
    list.DropClip = "DropClip";
    list.EatClip = "EatClip";
    list.EatColorClip = "EatColorClip";
    list.ItemBirthClip = "ItemBirthClip";
    list.JellyClip = "JellyClip";
    list.Line1Clip = "Line1Clip";
    list.MoveFailedClip = "MoveFailedClip";
    list.StoneClip = "StoneClip";
    list.CageClip = "CageClip";
    list.ChocolateClip = "ChocolateClip";
    list.StepEndClip = "StepEndClip";
    list.TimeEndClip = "TimeEndClip";
    list.GameMusicScore = "GameMusicScore";
    list.GameMusicTime = "GameMusicTime";
    list.GameMusicCollect = "GameMusicCollect";
    list.GameMusicJelly = "GameMusicJelly";
    list.GameMusicNuts = "GameMusicNuts";
    list.Only5StepLeftClip = "Only5StepLeftClip";
    list.Only15SecLeftClip = "Only15SecLeftClip";
    list.EatNutClip = "EatNutClip";
    list.NutDropDownClip = "NutDropDownClip";
    list.Plus6EatClip = "Plus6EatClip";
    for (int i = 1; i <= 8; ++i) {
        list.ComboClip.push_back("Combo" + std::to_string(i));
    }
    return list;
}

class PresentFixture::HostApp final : public platform::Application {
  public:
    explicit HostApp(PresentFixture& fixture) : m_fixture(fixture) {}
    void OnStart(platform::HostServices& host) override { m_host = &host; }
    void OnFrame() override {
        if (m_fixture.m_board) {
            m_fixture.m_board->OnFrame();
        }
        Timer::advance(static_cast<double>(m_host->frameTime()) * m_fixture.gameSpeed);
        Timer::Update();
        m_fixture.scene.step(m_host->frameTime());
        m_fixture.scene.flushDestroyed();
    }
    void OnFixedStep() override {
        if (m_fixture.m_board) {
            m_fixture.m_board->OnFixedStep();
        }
    }

  private:
    PresentFixture& m_fixture;
    platform::HostServices* m_host = nullptr;
};

PresentFixture::PresentFixture() {
    Timer::reset();
    Timer::advance(1.0);
    platform::registerWidgetComponents(registry);
    platform::registerTweenComponents(registry);
    platform::registerAnimationComponents(
        registry, std::make_shared<platform::ClipLibrary>(platform::makeClipLibrary(assets)));
    effects = std::make_shared<platform::ParticleLibrary>(platform::makeParticleLibrary(assets));
    platform::registerParticleComponents(registry, effects);
    registerAppComponents(registry);
    auto file = platform::SceneFile::load(std::string(TOVOS_DEFAULT_ASSET_DIR) + "/scene/Main.json",
                                          registry);
    EXPECT_TRUE(file.ok()) << file.error().message;
    file.value().instantiate(scene);

    stage = StageData::CreateStageData();
    stage.Target = GameTarget::GetScore;
    stage.StepLimit = 20;
    stage.ColorCount = 5;
    stage.Seed = 7;
    stage.StarScore = {1000, 2000, 3000};

    m_app = std::make_unique<HostApp>(*this);
    platform::HeadlessOptions options;
    options.screen = {640, 960};
    m_host = std::make_unique<platform::HeadlessHost>(*m_app, options);
    m_host->start();

    auto presenter =
        ScenePresenter::Create({scene, effects, audio, music, audioList, vars, 1.0f, {}});
    EXPECT_TRUE(presenter.ok()) << presenter.error().message;
    m_presenter = std::move(presenter).value();

    GameLogicServices services{vars, *m_presenter, gameSpeed};
    services.gestures = &m_host->gestures();
    auto created = GameLogic::Create(services);
    EXPECT_TRUE(created.ok());
    m_board = std::move(created).value();
    GameLogic::ApplyTuning(65.0f, 75.05553f, 5.0f, 3.0f, 3.0f, 0.2f, 250);
}

PresentFixture::~PresentFixture() {
    m_board.reset();
    Timer::reset();
}

void PresentFixture::layout(std::string_view text) {
    stage.GridData = {};
    std::vector<std::string> rows(1);
    for (char c : text) {
        if (c == '\n' || c == '/') {
            rows.emplace_back();
        } else {
            rows.back() += c;
        }
    }
    int32_t y = 0;
    for (const std::string& row : rows) {
        std::istringstream tokens(row);
        int32_t x = 0;
        for (std::string token; tokens >> token; ++x) {
            GridFlags flags = 0;
            for (char letter : token) {
                switch (letter) {
                    case 'o':
                        flags |= GridFlag::GenerateTovo;
                        break;
                    case 'e':
                        flags |= GridFlag::NotGenerateTovo;
                        break;
                    case 'b':
                        flags |= GridFlag::Birth;
                        break;
                    case 'j':
                        flags |= GridFlag::Jelly;
                        break;
                    case 's':
                        flags |= GridFlag::Stone | GridFlag::NotGenerateTovo;
                        break;
                    case 'c':
                        flags |= GridFlag::Cage;
                        break;
                    case 'f':
                        flags |= GridFlag::FruitExit;
                        break;
                    default:
                        break;
                }
            }
            stage.GridData[x][y] = flags;
        }
        if (x > 0) {
            ++y;
        }
    }
}

void PresentFixture::addPortal(Position from, Position to) {
    const Portal portal{from, to, Portal::kVisible};
    (*stage.PortalToMap)[to.ToInt()] = portal;
    (*stage.PortalFromMap)[from.ToInt()] = portal;
    stage.AddFlag(from.x, from.y, GridFlag::Portal | GridFlag::PortalStart);
    stage.AddFlag(to.x, to.y, GridFlag::Portal | GridFlag::PortalEnd);
}

void PresentFixture::build(int32_t seed) {
    const Status built = m_board->Init(seed);
    ASSERT_TRUE(built.ok()) << built.error().message;
    runFrames(1);
}

void PresentFixture::runFrames(int count) {
    m_host->runFrames(count);
}

void PresentFixture::runFor(double seconds) {
    m_host->runFor(seconds);
}

void PresentFixture::swipe(Position from, TDirection dir) {
    const auto pixel = [](Position p) {
        return platform::PixelPoint{static_cast<float>(GameLogic::GetXPos(p.x)),
                                    static_cast<float>(960 - GameLogic::GetYPos(p.x, p.y))};
    };
    m_host->queueSwipe(m_host->realTimeSinceStartup(), 0, pixel(from),
                       pixel(GameLogic::GoTo(from, dir, 1)), 0.1, 6);
    runFor(0.15);
}

bool PresentFixture::runUntilStill(double maxSeconds) {
    return m_host->runUntil(
        [] { return TovoBlock::DropingBlockCount == 0 && TovoBlock::EatingBlockCount == 0; },
        static_cast<int>(maxSeconds * 60.0));
}

}  // namespace tovos::testing
