#pragma once
// The board on the scene: the real presentation unit behind BoardPresenter. It copies the scene's
// board templates ("TovoInstance", "GridInstance", "Angle".."Angle3", "ShadowSprite",
// "NumberInstance") under "TovosPool", puts the board's cells (their images worked out by
// CellLayers), the portal shadows (PortalShadows), its own tovo view records (TovoViews) and the
// outline of the board's shape on them after every drawing pass, runs the pooled particles (timing
// the flying and the delayed ones) and score numbers, plays the board's sounds and the stage music,
// and moves the game area, the hurry-up sprite and the hint pointer. With the colour-blind aid on,
// each coloured tovo shows its "<sprite>Aid" sprite (an outline and its colour's symbol) over its
// body. Notices meant for windows are handed on untouched.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/BoardPresenter.h"
#include "app/FrameEffects.h"
#include "board/GameLogic.h"
#include "config/AudioList.h"
#include "platform/core/Result.h"
#include "platform/particles/ParticleLibrary.h"
#include "platform/scene/ObjectHandle.h"
#include "present/CellLayers.h"
#include "present/FlyingParticles.h"
#include "present/OutlineCorners.h"
#include "present/ParticlePool.h"
#include "present/PortalShadows.h"
#include "present/ScoreNumbers.h"
#include "present/TovoViews.h"

namespace tovos::platform {
class AudioDevice;
class MusicSource;
class Scene;
class SceneObject;
class Sprite;
class AnimationPlayer;
}  // namespace tovos::platform

namespace tovos {

class GlobalVars;
class UIDrawer;

// How much of a sprite entering a cell over its edge is drawn, from the edge's side: shareIn is
// the board's share of the way in (1 at rest), cellHeight and spriteHeight are in the same
// units. The board's share alone would let a sprite shorter than its cell show above the edge.
float drawnEntryFill(float shareIn, float cellHeight, float spriteHeight);

struct ScenePresenterSetup {
    platform::Scene& scene;  // holds the objects of assets/scene/Main.json
    std::shared_ptr<platform::ParticleLibrary> effects;  // particle files by effect name
    platform::AudioDevice& audio;
    platform::MusicSource& music;
    const AudioList& audioList;
    const GlobalVars& vars;  // the sound and music switches, the colour-blind aid
    float factor3D = 1.0f;   // the application's Factor3D
    // Notices the presenter does not act on itself (windows, adverts); may be empty.
    std::function<void(BoardNotice, int)> otherNotices;
};

class ScenePresenter final : public BoardPresenter {
  public:
    // Finds the board's scene objects and fills the pools the board engine starts with. Fails,
    // naming it, when an object the board needs is missing from the scene.
    static Result<std::unique_ptr<ScenePresenter>> create(ScenePresenterSetup setup);
    ~ScenePresenter() override;
    ScenePresenter(const ScenePresenter&) = delete;
    ScenePresenter& operator=(const ScenePresenter&) = delete;

    void playParticle(std::string_view name, Position cell) override;
    void delayParticle(const DelayedParticleEvent& particle) override { m_effects.delay(particle); }
    void flyParticle(const FlyParticleEvent& flight) override { m_flights.add(flight); }
    void showNumber(int number, int screenX, int screenY, TBlockColor color) override;
    // Plays the sound's clip at once when sound effects are on; Audio_None plays nothing.
    void playSound(AudioEnum audio) override;
    void queueSound(AudioEnum audio) override { m_effects.queueSound(audio); }
    // Plays the delayed particles due by `now`, then the frame's sounds.
    void frameEnded(float now) override;
    // Starts the music key's clip, looping, when music is on.
    void playMusic(std::string_view clipKey) override;
    void notify(BoardNotice notice, int value) override;
    void chocolateGrew(Position cell) override { m_cellLayers.chocolateGrew(cell); }
    void tovoEnteredPortal(int tovo, float startTime) override {
        m_portalShadows.tovoEnteredPortal(tovo, startTime);
    }
    void changeTovo(const TovoLookEvent& event) override { m_views.apply(event); }
    void playTovoClip(const TovoClipEvent& event) override { m_views.apply(event); }
    void flyTovo(const TovoFlightEvent& event) override { m_views.apply(event); }
    void prepareStage(const GameLogic& board) override;
    void drawBoard(const GameLogic& board) override;
    // The tovos are drawn, and the flying particles timed, once the frame's events are in: a
    // clip the frame started after its drawing pass shows in this frame.
    void eventsDelivered(const GameLogic& board) override;
    void releaseBoard() override;
    void markSelection(Position cell) override { m_clickSelection = cell; }

    // What is on the scene, for tests and tools.
    platform::ObjectHandle tovoObject(int poolIndex) const;
    // The images of each cell at the last drawing pass.
    const CellLayers& cellLayers() const { return m_cellLayers; }
    // How each tovo record is shown, by its handle.
    const TovoViews& views() const { return m_views; }
    TovoViews& views() { return m_views; }
    // The object of a cell's layer 0, 1 or 4; unset when the cell has none.
    platform::ObjectHandle cellLayer(Position cell, int layer) const;
    platform::ObjectHandle portalMarker(Position cell) const;
    platform::ObjectHandle fruitExitMarker(Position cell) const;
    const std::vector<platform::ObjectHandle>& corners() const { return m_corners; }
    // The outline corner each of corners() was made for.
    const std::vector<GridAngle>& cornerList() const { return m_cornerKeys; }
    platform::ObjectHandle shadowObject(int index) const;
    // The portal shadows at the last drawing pass.
    const PortalShadows& portalShadows() const { return m_portalShadows; }
    ParticlePool& particles() { return m_particles; }
    // Flights asked for that have not landed yet.
    const FlyingParticles& flights() const { return m_flights; }
    // Delayed particles and the frame's sounds not played yet.
    const FrameEffects& frameEffects() const { return m_effects; }
    ScoreNumbers& numbers() { return m_numbers; }

    // The effects and counts every board engine starts with.
    struct PoolSize {
        std::string_view name;
        int count;
    };
    static const std::vector<PoolSize>& startPools();

  private:
    struct Templates {
        platform::ObjectHandle pool;  // "TovosPool"
        platform::ObjectHandle gameArea;
        platform::ObjectHandle tovo;
        platform::ObjectHandle grid;
        platform::ObjectHandle angle;
        platform::ObjectHandle angle2;
        platform::ObjectHandle angle3;
        platform::ObjectHandle shadow;
        platform::ObjectHandle number;
        platform::ObjectHandle helpPointer;
        platform::ObjectHandle hurryUp;
    };
    // A tovo record's objects and what was last put on them.
    struct TovoObject {
        platform::ObjectHandle root;
        platform::ObjectHandle body;
        platform::ObjectHandle glow;
        platform::ObjectHandle aid;  // the colour-blind aid over the body, made here
        std::string aidOf;           // the body sprite the aid's sprite was named after
        std::string animation;
        float animationKey = 0.0f;  // the landing time, so a second landing replays its clip
        float glowAlpha = -1.0f;    // the board's glow alpha last put on the glow
        bool animationEnabled = true;
        TovoView::Fade fade = TovoView::Fade::None;
        bool flying = false;
        // The view, colour-aid switch and body alpha of the last drawing of the record, which
        // lets a pass leave a record that did not change as it is.
        std::optional<TovoView> drawn;
        bool drawnWithAid = false;
        float drawnBodyAlpha = -1.0f;
    };
    struct CellObjects {
        platform::ObjectHandle layer0;
        platform::ObjectHandle layer1;
        platform::ObjectHandle layer4;
        platform::ObjectHandle portal;
        platform::ObjectHandle fruitExit;
        std::string cover;  // the cover image shown at the last drawing pass
    };

    ScenePresenter(ScenePresenterSetup setup, Templates templates);

    // One copy of the scene template "TovoInstance" per record of the board's tovo pool.
    void makeTovoObjects();
    void makeTovoObject(TovoObject& object);
    void drawTovos(const GameLogic& board);
    // True when drawing the record again would put only the values it put last time.
    bool drawnAsItIs(const TovoView& view, const TovoObject& object) const;
    void startFlight(const FlyParticleEvent& flight);
    void drawTovo(const TovoBlock& block, const TovoView& view, TovoObject& object,
                  float plainEatSeconds, float cellHeight);
    void playClip(const TovoView& view, float landing, TovoObject& object);
    void drawColourAid(const TovoBlock& block, const TovoView& view, TovoObject& object,
                       float fill);
    void drawCell(const GameLogic& board, int32_t x, int32_t y);
    void drawCorners(const GameLogic& board);
    void placeCorner(platform::SceneObject& corner, const GridAngle& angle);
    void drawShadows(const GameLogic& board);
    void drawOverlays(const GameLogic& board);
    void drawSelectionRing(const GameLogic& board, UIDrawer& drawer);
    void destroyCell(CellObjects& cell);
    platform::ObjectHandle copyTemplate(platform::ObjectHandle source);
    platform::ObjectHandle makeMarker(std::string_view sprite, std::string_view name);
    // The cell's centre in the board's drawing space.
    platform::Vec3 cellCentre(Position cell) const;
    // The board's cell size and placement (the defaults before the first stage).
    const BoardLayout& layout() const;

    ScenePresenterSetup m_setup;
    platform::Scene& m_scene;
    Templates m_templates;
    ParticlePool m_particles;
    FlyingParticles m_flights;
    FrameEffects m_effects;
    ScoreNumbers m_numbers;
    TovoViews m_views;
    std::vector<TovoObject> m_tovos;  // by pool index
    CellLayers m_cellLayers;
    std::array<std::array<CellObjects, GameLogic::BlockCountY>, GameLogic::BlockCountX> m_cells{};
    std::vector<platform::ObjectHandle> m_corners;  // the board's outline corners
    std::vector<GridAngle> m_cornerKeys;            // the corner each object was made for
    std::optional<BoardShape> m_cornerShape;        // the shape the corners were made for
    PortalShadows m_portalShadows;
    std::array<platform::ObjectHandle, PortalShadows::kCount> m_shadows{};
    std::set<std::string, std::less<>> m_missingClips;  // reported once each
    uint32_t m_markersBuild = 0;                        // the board build the markers are of
    const GameLogic* m_board = nullptr;                 // the board of the last prepared stage
    bool m_sameBuild = false;                           // this pass draws the build the last drew
    bool m_tovosDue = false;  // a drawing pass ended and its tovos are not drawn yet
    Position m_clickSelection = Position::UnAvailablePos;  // ringed while available
};

}  // namespace tovos
