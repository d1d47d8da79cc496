/*
 * Puts together the real presentation for the board tests and keeps it in step with the board. The
 * constructor registers the component types, loads the main scene with them, creates the presenter
 * over that scene and finally the board that draws through the presenter. From then on the scene
 * advances once after each frame of the board fixture.
 */
#include "PresentFixture.h"

#include <string>

#include "app/AudioListComponent.h"
#include "platform/anim/RegisterAnimation.h"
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
    // The names count from 1 and the list from 0, so Combo1 is at index 0 and Combo8 at index 7.
    for (int i = 1; i <= 8; ++i) {
        list.ComboClip.push_back("Combo" + std::to_string(i));
    }
    return list;
}

// The base is told to make no board yet, since the board needs the presenter and the presenter
// needs the loaded scene.
PresentFixture::PresentFixture() : BoardFixture(WithoutBoard{}) {
    // All component types have to be in the registry before the scene file is loaded, because the
    // load is given the registry to work with.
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

    auto created =
        ScenePresenter::create({scene, effects, audio, music, audioList, vars, 1.0f, {}});
    EXPECT_TRUE(created.ok()) << created.error().message;
    m_presenter = std::move(created).value();
    createBoard(*m_presenter);
}

// The board goes before the presenter and the scene it draws into.
PresentFixture::~PresentFixture() {
    // C++ destroys this class's members before its base, so the board has to be taken down here,
    // while the presenter and the scene still exist.
    destroyBoard();
}

void PresentFixture::afterFrame(float frameTime) {
    scene.step(frameTime);
    // Flushing after the step removes the objects that the step marked for destruction within the
    // same frame.
    scene.flushDestroyed();
}

void PresentFixture::build(int32_t seed) {
    BoardFixture::build(seed);
    // A fatal failure in the base's build only returns from that function, so without this check a
    // frame would run on a board that was not built.
    if (!HasFatalFailure()) {
        runFrames(1);
    }
}

// The time limit is turned into frames at 60 a second, so the default of 10 seconds allows 600
// frames.
bool PresentFixture::runUntilStill(double maxSeconds) {
    return runUntil(
        [this] {
            return board().State().m_counts.DropingBlockCount == 0 &&
                   board().State().m_counts.EatingBlockCount == 0;
        },
        static_cast<int>(maxSeconds * 60.0));
}

}  // namespace tovos::testing
