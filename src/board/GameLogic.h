#pragma once
// GameLogic: the board engine. One class, created on the first stage and kept for the run, spread
// over source files by concern:
//
//   setup     GameLogicSetup.cpp      pool of tovo records, board build, new tovos, clearing
//   geometry  GameLogicGeometry.cpp   hex neighbours, cell centres, used area and placement
//   swap      GameLogicSwap.cpp       touch handlers, selection, swap animation and outcome
//   match     GameLogicMatch.cpp      line tests, line removal, special creation, combo
//   specials  GameLogicSpecials.cpp   what special tovos and their pairings do when fired
//   eat       GameLogicEat.cpp        every removal (EatBlock) and the obstacle layers
//   drop      GameLogicDrop.cpp       gravity, side and portal fills, refill, landing
//   flow      GameLogicFlow.cpp       the flow state machine, frame and fixed-step passes, clock
//   score     GameLogicScore.cpp      points, stage target and limits, stage end
//   hint      GameLogicHint.cpp       idle hint, reshuffle, jelly tip, cell highlight
//   items     GameLogicItems.cpp      chocolate growth, stoppers, boosters in play
//   tutorial  GameLogicFTUE.cpp       the tutorial's triggers and its hold on the board
//   present   GameLogicPresent.cpp    particles, sounds, tovo looks, cell sprites (as BoardEvents)
//
// Its data is one BoardState, inherited privately: the member code uses the fields by name, and
// everything outside reads them through State(). Only the board's own steps (and the verbs below)
// change them.
//
// All timing is on the game clock (Timer): seconds as float, milliseconds as int64. Scans run over
// the used area, columns ascending (outer) and rows ascending (inner), unless a call says
// otherwise.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardAnalytics.h"
#include "board/BoardEvents.h"
#include "board/BoardOptions.h"
#include "board/BoardRules.h"
#include "board/BoardState.h"
#include "board/BoardTuning.h"
#include "board/BoardTypes.h"
#include "board/TovoBlock.h"
#include "config/PurchasedItem.h"
#include "platform/core/Result.h"
#include "runtime/Timer.h"
#include "stage/BlockTypes.h"
#include "stage/GridFlag.h"
#include "stage/MyRandom.h"
#include "stage/Position.h"
#include "stage/StageData.h"
#include "stage/TEditState.h"

namespace tovos {

// What the board needs from the application around it.
struct GameLogicServices {
    // The loaded record of the stage being played, the application's: the board copies it at
    // each build, reads its goals and grants, and grows it by the pre-game move and time
    // boosters. It outlives the board.
    StageData& loadedStage;
    float& gameSpeed;  // the configuration's GameSpeed: the game clock's rate, 0 pauses the board
    float logicalWidth = 640.0f;  // the application's logical screen size (Width, Height)
    float logicalHeight = 960.0f;
    float screenPixelHeight = 960.0f;  // device screen height, for touch positions
    // Whole seconds since the game scene was loaded: the clock seed of unseeded stages.
    std::function<int32_t()> secondsSinceSceneLoad = [] { return 0; };
    // The application's total play time in seconds (real time).
    std::function<float()> playTime = [] { return 0.0f; };
    // Cell size, speeds and waits of this board (BoardTuning::FromConfig in the game).
    BoardTuning tuning = {};
    // Whether anyone draws or plays this board. A board nobody shows skips the pure drawing
    // work of its frame (tovo positions, entry clipping, portal shadows, the jelly tip's wave),
    // which no rule reads, and records only the events a host acts on: notices and the stage's
    // preparing and release.
    bool drawn = true;
};

class GameLogic : private BoardState {
  public:
    // --- constants
    static constexpr int32_t BlockCountX = 9;
    static constexpr int32_t BlockCountY = 9;
    static constexpr int32_t TotalColorCount = 7;
    using BoardState::kPoolSize;
    static constexpr int32_t kNoSlopeLock = 10;
    // Attempts of the board fill before a build gives up on a stage.
    static constexpr int kMaxFillAttempts = 1000;
    // Drop passes with new tovos in one cascade after which new tovos avoid making a line, so
    // even a stage of two or three colours, where refills keep lining up, ends its cascade.
    static constexpr int32_t kMaxLineMakingRefillRounds = 100;

    // Creates a board engine; several may live side by side, each with its own tuning.
    static Result<std::unique_ptr<GameLogic>> Create(const GameLogicServices& services);
    ~GameLogic();
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    // Everything the rules read and write, for reading; only the board's own steps change it.
    const BoardState& State() const { return *this; }
    const BoardTuning& Tuning() const { return m_tuning; }
    // The tuning of the stages built from here on: the player's comfort choices may change
    // between two stages. Called before Init, never while a stage plays.
    void SetTuning(const BoardTuning& tuning);
    // The cell size and the game area's origin of the stage built last.
    const BoardLayout& Layout() const { return m_layout; }

    // --- geometry (GameLogicGeometry.cpp)
    // The cell reached by `step` moves in `direction`; parity is taken afresh at every step. No
    // bounds check; a direction outside 0..5 returns pos.
    static Position GoTo(Position pos, int32_t direction, int32_t step) {
        if (direction < 0 || direction > 5) {
            return pos;
        }
        for (int32_t i = 0; i < step; ++i) {
            pos = StepToward(pos, direction);
        }
        return pos;
    }
    static TDirection GetOtherDirection(TDirection dir);
    static bool CheckTwoPosLinked(Position position1, Position position2);
    static bool CheckPosAvailable(Position p) { return isInsideGrid(p.x, p.y); }
    // The direction in which `to` lies from its neighbour `from`, or -1 when not neighbours.
    static int32_t DirectionBetween(Position from, Position to);
    // The tovo in a cell of the grid, or null.
    TovoBlock* GetBlock(Position p) const { return m_blocks[p.x][p.y]; }
    TovoBlock* GetBlock(int32_t x, int32_t y) const { return m_blocks[x][y]; }
    int32_t GetXPos(int32_t x) const { return m_layout.GetXPos(x); }
    float GetXPosF(int32_t x) const { return m_layout.GetXPosF(x); }
    int32_t GetYPos(int32_t x, int32_t y) const { return m_layout.GetYPos(x, y); }
    float GetYPosF(int32_t x, int32_t y) const { return m_layout.GetYPosF(x, y); }
    void ChangeColor(Position pos, TBlockColor color);
    // Puts a tovo of this colour and kind in a cell of the grid, taking a pool record when the
    // cell is empty (for the stage editor, the simulator's scripts and test boards). The fruit
    // counters are left as they are: RecountFruit counts them again.
    void PaintCell(Position pos, TBlockColor color, TSpecialBlock special);
    void RecountFruit();
    // Used area of the stage (BlockXStart..) and the board's placement (gameAreaX, gameAreaY).
    // wholeGrid widens the scans to the 9 x 9 grid (tutorial stages, editor) but keeps the
    // placement centred on the used cells.
    void ComputeUsedArea(const StageData& stage, bool wholeGrid);
    bool CellExists(int32_t x, int32_t y) const;
    // The application's logical screen size and the device's pixel height changed (a resized
    // window): touches are read with them from now on, and a stage on the board is placed anew,
    // centred on the same cells.
    void SetScreen(float logicalWidth, float logicalHeight, float screenPixelHeight);
    // Tutorial stages and the stage editor scan the whole grid.
    bool ScansWholeGrid() const {
        return !m_loadedStage.FTUEMap->empty() || m_options.developerMode;
    }

    // --- setup (GameLogicSetup.cpp)
    // Builds the loaded stage with the choices made around it: presentation, board, music. seed
    // -1 keeps the stage's own seed. Fails (naming the stage) when no board without lines can be
    // filled.
    Status Init(const BoardOptions& options, int32_t seed);
    // Builds the board of the stage Init was given anew (a restart).
    Status InitLogic(int32_t seed);
    bool CreateBlock(int32_t x, int32_t y, bool avoidLine);
    // Gives the tovo at (x, y) the next colours in turn until it makes no line; false when
    // every colour makes one (the tovo keeps the last colour tried).
    bool RecolourAgainstLines(int32_t x, int32_t y, TovoBlock& block);
    TBlockColor GetRandomColor(bool bGenerateNut);
    TBlockColor GetNextColor(TBlockColor color) const;
    // A random plain, normal tovo (not colour clearer; plain kind when excludeSpecial), or
    // UnAvailablePos. Draws once even when nothing qualifies.
    Position FindRandomPos(TBlockColor excludeColor, const std::vector<Position>* excludePos,
                           bool excludeSpecial);
    void FreeAllBlocks();
    // Returns the cell's tovo to the pool and empties the cell.
    void FreeCell(int32_t x, int32_t y);
    // The first cell whose kept line colour differs from its tovo's, if any: none ever should.
    std::optional<Position> StaleLineColorCell() const;
    void ClearSelected();
    void ClearLogic(bool RestartEffectClear);
    void ClearGame();
    // Takes a record from the pool for a new tovo.
    TovoBlock* GetFreeTovoBlock(TBlockColor color);
    int FreeTovoCount() const { return static_cast<int>(m_tovoBlockFreeList.size()); }
    MyRandom& Random() { return *m_random; }

    // --- swap (GameLogicSwap.cpp)
    struct TouchPoint {
        int finger = 0;
        float x = 0.0f;  // screen pixels, origin bottom-left, y up
        float y = 0.0f;
    };
    void OnTouchBegin(const TouchPoint& gesture);
    void OnTouchMove(const TouchPoint& gesture);
    void OnTouchEnd(const TouchPoint& gesture);
    void OnTap(const TouchPoint& gesture);
    // What the touch handlers ask around the board; an empty hook means "no booster in use",
    // "the tutorial accepts" and "nothing to do".
    struct BoosterHooks {
        std::function<PurchasedItem()> usingItem;
        // The hammer booster's chosen cell, handed to the booster confirmation window.
        std::function<void(Position)> setHammerTarget;
    };
    // The stage editor's tap in an editing mode, with the tapped cell and where the tap landed
    // (a tap on the editor's panel over the board is the panel's); true when the editor took it.
    using EditorTap = std::function<bool(Position, const TouchPoint&)>;
    struct TutorialHooks {
        std::function<bool(Position)> checkMoveFrom;
        std::function<bool(Position)> checkMoveTo;
        std::function<void()> hideHighlight;
        std::function<void()> endStep;
        // Shows the tutorial pages of a trigger; true when the tutorial took them (it then holds
        // the board until it ends). Empty: the stage is played untaught.
        std::function<bool(int32_t trigger, const std::vector<FTUEData>& pages)> show;
    };
    void SetBoosterHooks(BoosterHooks hooks) { m_touchHooks.booster = std::move(hooks); }
    // An empty tap: the editor takes no taps.
    void SetEditorTap(EditorTap tap) { m_touchHooks.editorTap = std::move(tap); }
    void SetTutorialHooks(TutorialHooks hooks) { m_touchHooks.tutorial = std::move(hooks); }
    // Whether a tap now belongs to a booster or the stage editor rather than to the tovos.
    bool TapsTakenElsewhere() const { return IsItemInUse() || m_touchHooks.editorTap; }
    // Whether a move may start at the cell: anywhere, unless a tutorial step names its cell.
    bool TutorialAllowsMoveFrom(Position cell) const;

    // The cell under a screen pixel (origin bottom-left, y up), or UnAvailablePos; the cell may
    // be one the stage does not have.
    Position GetBlockByTouch(float xPos, float yPos) const;
    // The screen pixel at a cell's centre, finger 0: GetBlockByTouch's way back, for input that
    // names cells rather than points (a click on one tovo, then on its neighbour).
    TouchPoint CellTouchPoint(Position cell) const;
    // The swipe direction of a drag from `from` to `to` (logical units, y down): 0 degrees is
    // EDir_DownRight, 45 degrees EDir_UpRight, 90 degrees EDir_Up.
    static TDirection SwipeDirection(Position from, Position to);
    void MoveSelected();
    void MoveBlockPair(Position position1, Position position2);
    void ExchangeBlock(Position position1, Position position2);
    void ProcessMoveBlock(Position from, Position to, int64_t moveTime);
    void ChangeBackSelected();
    void ProcessExchange();

  private:
    struct TouchHooks {
        BoosterHooks booster;
        EditorTap editorTap;
        TutorialHooks tutorial;
    };
    TouchHooks m_touchHooks;

    // A touch point in logical screen units (y down).
    Position TouchToLogical(const TouchPoint& gesture) const;
    bool IsItemInUse() const;
    bool IsSelectableCell(Position p) const;

  public:
    // --- match (GameLogicMatch.cpp)
    TBlockColor GetBlockColor(Position p) const { return LineColorAt(m_blocks, p); }
    bool IsHaveLine(Position position, bool saveBlocks);
    bool IsHaveLine();
    // Removes the lines through the cell and creates the special earned; true when a line was.
    bool EatLine(Position position) {
        if (!CheckPosAvailable(position)) {
            return false;
        }
        // Most cells a landing tests make no line: the quick test says so without a call.
        const TBlockColor color = m_lineColors.at(position);
        return color != EColor_None && !isFruitColor(color) &&
               HasLineThrough(m_lineColors, position) && RemoveLinesThrough(position, color);
    }
    // Points of a match of `matchSize` tovos with the shape's bonus, at the current combo step.
    int32_t LineScore(int32_t matchSize, int32_t bonus) const;

  private:
    // EatLine's work once a line of `color` passes through the cell.
    bool RemoveLinesThrough(Position position, TBlockColor color);
    // The cells of one axis through a cell: the cell itself, then each direction outward.
    struct LineRun {
        std::array<Position, kMaxRunCells> cells{};
        int32_t length = 0;
    };
    static constexpr int kMaxMatchCells = 1 + 3 * (BlockCountX + BlockCountY);

    bool CanTakeNewSpecial(Position p) const;
    void CreateEarnedSpecial(Position cell, TSpecialBlock special);
    void CountComboStep();
    void ClearStoneMarks();

    // Scratch buffers of EatLine, kept so that a cascade allocates nothing.
    std::array<LineRun, 3> m_lineRuns{};
    std::array<Position, kMaxMatchCells> m_matchCells{};

  public:
    // --- specials (GameLogicSpecials.cpp)
    void EatDirLine(Position startPos, float startDelay, float intervalTime, TDirection dir);
    void EatALLDirLine(Position startPos, bool extraEat, float startDelay, float intervalTime,
                       int32_t dir);
    void EatAColor(TBlockColor color, Position startPos, bool bExchange, float delay);
    void BigBomb(Position pos);
    // The effect of a special tovo whose removal starts `delay` seconds from now.
    void FireSpecial(Position pos, TovoBlock& block, float delay);
    // A swap that stands as a pairing: the moved tovo is at p1, its partner at p0.
    void FireSpecialPair(Position p0, Position p1);

  private:
    // A timed board effect is over: back to play, and the cascade it left goes on (or ends when
    // the board is already still).
    void ReturnToPlayAfterEffect();

  public:
    // --- eat (GameLogicEat.cpp)
    // eatEffectName is fixed text (a configuration name or a literal): the record keeps a view.
    void EatBlock(Position position, std::string_view eatEffectName, float delay);
    void AddDelayProceedGrid(int32_t x, int32_t y, float delay, TovoBlock* block);
    void ProcessEatChanges(const DelayProceedGrid& processGrid, bool showProgress,
                           bool addBlockProgress);
    void ClearChocolateAround(int32_t x, int32_t y);
    void ClearStoneAround(int32_t x, int32_t y);
    void EatFruit(int32_t x, int32_t y);
    bool CheckCageAgain();
    // The stage clock gains a plus tovo's seconds, while it runs.
    void AddPlusTime();

  private:
    // One hit on a cell's obstacles; `block` is the tovo whose removal it belongs to, or null.
    void HitCell(const DelayProceedGrid& processGrid, TovoBlock* block, bool showProgress,
                 bool addBlockProgress);
    void StartRemovalEffect(Position position, TovoBlock& block, float delay);
    void OpenCage(int32_t x, int32_t y);
    void RemoveChocolate(int32_t x, int32_t y);
    // One hit on the cell's iron or stone; false when it has neither.
    bool HitStoneLayer(int32_t x, int32_t y);
    void OnJellyHit(int32_t x, int32_t y);

  public:
    // --- drop (GameLogicDrop.cpp)
    // The drop pass: starts every fall, slide, portal pass and refill that is possible. Does
    // nothing during EGameState_EffectTime. True when some fall started.
    bool DropDown();
    bool DropDownStraight(int32_t x);
    bool DropDownIndirect(int32_t x);
    bool KeepDroping(int32_t x, int32_t y);
    // An empty cell of the stage that a tovo may fall into (no stone, iron or chocolate).
    bool CheckPosCanDropDown(int32_t x, int32_t y) const {
        if (!CheckPosAvailable(Position(x, y)) || m_blocks[x][y] != nullptr) {
            return false;
        }
        const GridFlags flags = PlayingStageData.GridData[x][y];
        return flags != 0 && (flags & GridFlag::Blocking) == 0;
    }
    void UpdateSlopeLock();
    // The lock the cell puts on its column when a scan from the top reaches it, or
    // kSlopeScanGoesOn when the scan goes on below it.
    static constexpr int32_t kSlopeScanGoesOn = std::numeric_limits<int32_t>::min();
    int32_t SlopeLockFrom(int32_t x, int32_t y) const;
    // Moves every falling tovo's drawn fall to the clock reading, and notes the slope lock the
    // board then has (m_slopeLockAfterFalls).
    void AdvanceDrawnFalls(float now);
    void ProcessDropPic(Position from, Position to);
    // ProcessDropPic for the tovo in `to`, at the frame's clock reading.
    void MoveDrawnFall(TovoBlock& block, Position from, Position to, float now);
    void ProcessMoveEnd();
    void OnDropEnd();
    void ProcessTempBlocks();

    // --- flow (GameLogicFlow.cpp)
    void OnFrame();
    void OnFixedStep();
    void ProcessState();
    void TimerWork();
    TGameFlow GetGameFlow() const { return m_gameFlow; }
    void SetGameFlow(TGameFlow flow) { m_gameFlow = flow; }
    void StartGame();
    void PauseGame();
    void ResumeGame();
    void ShowUI();
    void HideUI();
    void PlayStartEffect();
    void PlayRestartEffect();
    void PlayAutoResortEffect();
    void PlayZivuvArezaEffect();
    void HideStartBanner();
    void PlayEndGameAnim();
    // Turns every move still left into its end-of-stage reward at once, as the rewards one by one
    // would have: the same cells, specials and points. Only while the rewards run; false else.
    bool FinishStepRewards();
    void AddGameTime(int32_t seconds);
    void SetGameTime(int32_t seconds);
    float GetTimeRemain() const;
    // Sets the moves left on a stage of moves, as if the player had made the others.
    void SetMovesLeft(int32_t moves) { PlayingStageData.StepLimit = moves; }
    float GetStagePlayTime() const;
    bool IsMoveAble() const;
    void PlaySoundNextFrame(AudioEnum audio);
    void ProcessResortEffectStartTime(int64_t curTime, int64_t interval, bool bResort);
    // The game clock, in seconds and in milliseconds. Inline: the heaviest frames read it once
    // per landing or new tovo.
    static float Now() { return Timer::GetRealTimeSinceStartUp(); }
    static int64_t NowMs() { return Timer::millisecondNow(); }

    // --- score (GameLogicScore.cpp)
    void AddProgress(int32_t progress, int32_t x, int32_t y);
    void AddNumber(int32_t number, int32_t x, int32_t y, TBlockColor color);
    int32_t GetProgress() const { return m_progress; }
    bool IsStageFinish() const;
    bool CheckLimit() const;
    bool CheckGetEnoughScore() const;
    void ProcessCheckStageFinish();
    void EndGameFailed();
    // Whether a special tovo (plus tovos included) is left that the end sequence still fires.
    bool AnySpecialOnBoard() const;
    // A special the end sequence fires: not plain, and a colour EatBlock takes (fruit never are).
    static bool IsEndSequenceSpecial(const TovoBlock& block);
    // Points of the k-th move turned into a line clearer at the end (k from 0).
    static int32_t StepReward(int32_t k);
    // Stars earned by the current score: 3, 2 or 1 by the thresholds; a win always earns 1.
    int32_t GetStarCount() const;
    // The hooks the board's design events (stage start, loss) go to; null sends none.
    void SetAnalytics(BoardAnalytics* analytics) { m_analytics = analytics; }

  private:
    // Enters the effect time of `effect` at its first step, its steps timed from `startTime`.
    void BeginEffect(TSpecialEffect effect, int32_t duration, int64_t startTime);
    // The design events of a loss declared at a cascade end (analytics on only).
    void SendLossEvents();
    // "Stage" N ":Start" when a stage without stars is built (analytics on only).
    void SendStageStartEvent();

  public:
    // The end notice: the flow runs the celebration, fires the specials left and ends the stage.
    void StartEndNotice();
    // The player gave up: the stage ends here with its clock stopped, so nothing the board still
    // runs can end it a second time. Does nothing once the stage has ended.
    void GiveUp();
    // Where the head display shows the count of collect target `index` (0..2), in screen units:
    // collected tovos fly there.
    void SetCollectTarget(int index, Position screenPos);

    // --- hint (GameLogicHint.cpp)
    bool Help();
    void ShowHelpAnim();
    void HideHelp();
    void ClearHelpPoint();
    void StopHelpAnimation();
    bool IsHaveLine_2();
    void AutoResort();
    void ShowIceTip(int32_t interval);
    // Shows every tovo the reshuffle sweep hid, at once (a reshuffle that gave up).
    void RevealAfterFailedResort();
    // Ends the jelly tip when its time is over. Called once per frame.
    void UpdateIceTip();
    void SetHighLight(bool bVal, int32_t x, int32_t y, bool bLightBackground, bool bLightBlock);
    void SetHighLight(bool bVal, Position p, bool bLightBackground, bool bLightBlock);

    // --- items (GameLogicItems.cpp)
    void ChocolateGrow();
    void UseStopChocoItem();
    void UserStopTimeItem();
    // In-game boosters, run when their purchase is confirmed. Each returns false and changes
    // nothing when the board cannot take it now (no swap could start, or a hammer target that is
    // not a plain tovo at rest); the move count never changes.
    bool UseResortItem();
    bool UseHammerItem(Position target);
    bool UseChocoStopperItem();
    bool UseTimeStopperItem();
    // Play-on boosters after a lost stage: 5 more moves, or exactly 15 s left; play resumes.
    // False (nothing changes) unless the stage has ended.
    bool PlayOnPlusSteps();
    bool PlayOnPlusTime();
    // Any board booster by its item; false for the pre-game items, which act when the board is
    // built, and for items that are not board items. The hammer takes `target`, or else the
    // cell last tapped for it. True when the booster acted: the caller then counts it as used.
    bool UseItem(PurchasedItem item, Position target = Position::UnAvailablePos);

    // --- edit (GameLogicEdit.cpp): the stage editor's tools on the live board
    // The editor's tool as a tap applies it, with its colour, special kind or cell value.
    struct EditTool {
        TEditState state = TEditState::None;
        TBlockColor color = EColor_None;
        TSpecialBlock special = ESpecial_Normal;
        GridFlags grid = 0;
    };
    // How one tap of the portal tool went.
    enum class PortalTap { FromChosen, FromTaken, SameCell, ToTaken, Added };
    // The editing branch of a tap on a cell of the board. `portal` is the portal being placed;
    // the portal tool advances it and says how the tap went, the other tools give nothing.
    std::optional<PortalTap> ApplyEditTool(Position cell, const EditTool& tool, Portal& portal);
    // Each tool on its own. Colour, special kind and cage paint need a tovo in the cell and do
    // nothing without one.
    void EditChangeColor(Position cell, TBlockColor color);
    void EditChangeSpecial(Position cell, TSpecialBlock special);
    // The cell value of the working copy and of the loaded record becomes `value`, keeping the
    // cell's portal bits. Stone, chocolate and iron remove the tovo; a cage locks it.
    void EditPaintCell(Position cell, GridFlags value);
    void EditEat(Position cell);
    PortalTap EditPlacePortal(Position cell, Portal& portal);
    // Removes every portal: both maps, and the portal bits of both records' grids.
    void ClearAllPortals();
    // The working copy becomes `fresh`, with maps of its own; the tovos stay. The fruit and
    // collection counters start again as at a build.
    void RevertStage(StageData fresh);
    // The working copy's target (the editor's target modes).
    void EditSetTarget(GameTarget target) { PlayingStageData.Target = target; }

  private:
    // Rebuilds a cell's layer records and markers after an edit of its value.
    void RefreshEditedCell(Position cell);

  public:
    // --- tutorial (GameLogicFTUE.cpp)
    // Shows the tutorial pages due now (trigger = moves made so far), if any, and holds the
    // board in EGameState_FTUE. Only from EGameState_Playing: a stage that has ended is never
    // taught.
    void CheckFTUE();
    // No more tutorial for the rest of this stage (cleared when its presentation is released).
    void StopFTUE() { m_bStopFTUE = true; }
    // The tutorial lets go of the board: back to EGameState_Playing at once, and only from
    // EGameState_FTUE, so no effect or end state is ever overwritten.
    void EndFTUE();
    // Triggers from this number on are stored with a stage and never shown.
    static constexpr int32_t kNeverShownTrigger = 1000;

    // --- present (GameLogicPresent.cpp)
    // Prepares a stage's presentation: used area, cell marks, flow EGameState_UnStart.
    void InitRes();
    void ReleaseAll();
    // Gives a cell its marks afresh; a rebuild of the same stage drops the cell's markers and
    // light until the build sets them again.
    void ProcessGridSprites(int32_t x, int32_t y);
    void DrawGraphics();
    void AddPartile(std::string_view name, AudioEnum audio, int32_t x, int32_t y,
                    bool addToGameArea, float delay);
    // A flight asked for `delay` seconds from now; whoever shows the board keeps and times it.
    void AddFlyParticle(std::string_view name, AudioEnum audio, Position from, Position to,
                        float duration, float delay);
    void MakeSpriteFree(int32_t x, int32_t y);
    void PlaySound(AudioEnum audio);
    void PlayMusic();
    // The marks of a cell on the board; nullptr for a cell that has none.
    const CellMarks* GetCellMarks(int32_t x, int32_t y) const;
    // What the board asked to be shown or played since the events were last taken, oldest
    // first.
    const BoardEvents& Events() const { return m_events; }
    // Those events, handed over; the board's list is empty afterwards.
    BoardEvents TakeEvents() { return std::exchange(m_events, {}); }
    // Hands each event to `handle` as BoardEvents::drain does.
    template <class Handle>
    void DrainEvents(Handle&& handle) {
        m_events.Drain(std::forward<Handle>(handle));
    }
    bool Drawn() const { return m_drawn; }
    // Every tovo record of the pool, in use or free.
    const std::array<TovoBlock, kPoolSize>& TovoPool() const { return m_tovoPool; }
    // A record's handle: its index in the pool.
    int TovoHandle(const TovoBlock& block) const {
        return static_cast<int>(&block - m_tovoPool.data());
    }
    // How much of a tovo in cell (x, y) shows while it comes in over the top of its column or
    // out of a gap or portal: the share of its height from its bottom edge, and its horizontal
    // squeeze (both 1 at rest).
    struct EntryClip {
        float fill = 1.0f;
        float scaleX = 1.0f;
        bool overEdge = false;  // partly shown, coming in over the edge
    };
    EntryClip EnteringClip(const TovoBlock& block, int32_t x, int32_t y) const;
    // The current stage as loaded: the goals and the granted limits (grown by the pre-game move
    // and time boosters).
    const StageData& CurStageData() const { return m_loadedStage; }
    const BoardOptions& Options() const { return m_options; }

  private:
    friend struct BoardTestAccess;  // tests/support: states no short play reaches
    explicit GameLogic(const GameLogicServices& services);

    // Keeps the line colours of BoardState: after every write of a cell's tovo or of that
    // tovo's colour, kind or state.
    void RefreshLineColor(int32_t x, int32_t y) {
        m_lineColors.set({x, y}, LineColor(m_blocks[x][y]));
    }
    void RefreshLineColor(Position p) { RefreshLineColor(p.x, p.y); }
    // After the whole grid was rewritten (a reshuffle).
    void RefreshLineColors() { m_lineColors = LineColors(m_blocks); }

    // The fill of a new board from `startColumn`; false when every attempt left a line.
    bool FillBoard(int32_t startColumn);
    void ApplyPreGameBoosters();
    void ClearPreGameItems();
    void SetGameSpeed(float speed) { m_gameSpeed = speed; }
    // The removal pass of TimerWork; true when some cell was emptied.
    bool ProcessEatingBlocks();
    void ShowRemoval(TovoBlock& block, Position cell, bool collectStage, bool fruitStage);
    void StartFlight(TovoBlock& block, Position screenTarget, float seconds);
    // A change in how a tovo is shown, or a clip on it, recorded for whoever draws the board.
    // Inline, so that a board nobody draws skips them without a call on every landing.
    void ShowLook(const TovoBlock& block, TovoLook look) {
        if (m_drawn) {
            m_events.Add(TovoLookEvent{TovoHandle(block), look});
        }
    }
    void PlayClip(const TovoBlock& block, std::string_view clip, float landedAt = 0.0f) {
        if (m_drawn) {
            m_events.Add(TovoClipEvent{TovoHandle(block), clip, landedAt});
        }
    }
    // After cells were emptied: starts the falls, and ends the cascade when none can start.
    void EndCascadeIfNothingFalls();
    void ProcessSwapAnimation();
    void ProcessEffectState();
    // Hides (or reveals) every tovo whose sweep time has passed; true while some are pending.
    bool ProcessSweep(int64_t elapsed, bool reveal);
    void ProcessResortOrRestart(int64_t elapsed);
    void ProcessColorToBomb();
    void ConvertToBomb(TovoBlock& block, int32_t x, int32_t y);
    void ProcessEndEatingSpecial();
    void ProcessStepReward();
    void ScheduleStageEndDialog();
    void MoveFallingBlock(int32_t x, int32_t fromY, int32_t toY);
    // Settles a tovo that arrived; true when it made a line or left through a fruit exit.
    bool LandBlock(int32_t x, int32_t y, float now);
    // The board came to rest: a new line (or a freed cage's line) continues the cascade,
    // otherwise the cascade ends.
    void FinishStillBoard(bool newMatch);
    int32_t LowestAcceptingRow(int32_t x, int32_t belowY) const;
    void StartSideFall(TovoBlock& block, Position from, Position to, bool throughPortal);
    bool AnyBlockInState(BlockState state) const;
    // Whether a tovo is at the end of its fall; scans the grid only when one may be.
    bool AnyFallEnded();
    CellMarks* MarksOf(int32_t x, int32_t y);

    StageData& m_loadedStage;
    BoardOptions m_options;
    void Notify(BoardNotice notice, int value) { m_events.Add(NoticeEvent{notice, value}); }

    BoardEvents m_events;
    // Particles, numbers, sounds and music are recorded only when true.
    bool m_drawn;
    BoardAnalytics* m_analytics = nullptr;
    // Runs `action` on this board after `seconds` of game clock, unless the board is gone.
    void Later(float seconds, std::function<void(GameLogic&)> action);

    BoardTuning m_tuning;
    BoardLayout m_layout;
    // Shared with the board's delayed actions, which act only while it lives.
    std::shared_ptr<GameLogic*> m_self;
    float m_logicalWidth;
    float m_logicalHeight;
    float m_screenPixelHeight;
    std::function<int32_t()> m_secondsSinceSceneLoad;
    std::function<float()> m_playTime;
    float& m_gameSpeed;
    std::vector<DelayProceedGrid> m_dueDelayCells;  // scratch of the frame pass
};

}  // namespace tovos
