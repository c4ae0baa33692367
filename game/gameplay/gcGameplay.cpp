/*
 * Runs a level from its file to its finish window, joining the board, the frame around it, the
 * controls and the player's services. Pointer input goes to process_, whose openings come back
 * through the hub as cell events; these change result_, and a finished stroke may end the level.
 * The flags running_, paused_, ended_ and inputBlocked_ decide what still moves and what is
 * accepted. Queued effects point at cells, so they are dropped before the board is unloaded.
 * Answers from confirmation windows can come late and are matched to their level by levelNumber_.
 */
#include "game/gameplay/gcGameplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/FatalLoadError.h"
#include "engine/core/Instances.h"
#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/SceneResources.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/scene/BotMoveBezier.h"
#include "engine/scene/ZCBot_Tick.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/text/HotSpot.h"
#include "game/gameplay/BoardEffectBots.h"
#include "game/gameplay/GameplayCommand.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/GameplayFiles.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelRecords.h"

namespace {

// The two colours differ only in the top byte, so the hint sprite can be hidden and shown again
// without being stopped.
constexpr uint32_t kShownHint = 0xFFFFFFFF;
constexpr uint32_t kHiddenHint = 0x00FFFFFF;
constexpr float kOffScreen = -500.0f;
constexpr float kHintBurstSeconds = 0.5f;
// The finish window follows the win sweep by this much.
constexpr float kFinishAfterSweep = 3.0f;
// A confirmation after a loss waits this long before it shows.
constexpr float kConfirmationDelay = 2.0f;
constexpr const char* kHintTrophy = "achievements_txt_hints01_name";
constexpr const char* kSecondChanceWindow = "Confirm_SecondChance";
constexpr const char* kLevelCommands[] = {
    "control::hint::visible::true",
    "control::store::visible::true",
    "control::reset_selection::visible::true",
};

// Relies on the correct flag that each cell got when its opening was scheduled; no list counts as
// no wrong cells.
int32_t WrongCells(const CellList* cells) {
    if (!cells) return 0;
    return static_cast<int32_t>(
        std::count_if(cells->begin(), cells->end(), [](const gcElement* c) { return !c->correct; }));
}

// A key counter as a signed byte; 0 without an input state.
int32_t KeyCounter(int code) {
    return ZAR::g_Input ? ZAR::g_Input->Key(code) : 0;
}

// Also frees the particles already in flight, so nothing of the old burst is left for the next
// level.
void StopParticles(ZAR::G_PARTICLES& particles) {
    particles.system.emitting = false;
    particles.system.emissionTime = 0.0f;
    particles.system.FreeAllParticles();
}

}  // namespace

gcGameplay::gcGameplay(ZAR::gBroadcaster& hub, LevelServices& services)
    : hub_(hub),
      services_(services),
      process_(&settings_, hub),
      ambient_(&settings_, hub),
      controls_(hub) {
    controls_.Build([this] { return UseHint(); });
    controls_.AddDelegate(this);
    // Only the visible counter grows on arrival; result_.coins was already raised when the coin
    // was launched.
    bonusCoins_.onArrived = [this](int32_t amount) {
        ambient_.SetCoins(ambient_.coinCounter.value + amount);
    };
    Subscribe(GEGame::kCellOpened, this, &gcGameplay::OnCellOpened);
    Subscribe(GEGame::kCellWrong, this, &gcGameplay::OnCellWrong);
    Subscribe(GEGame::kOpenDone, this, &gcGameplay::OnOpenDone);
    Subscribe(GEGame::kOpenDoneWithErrors, this, &gcGameplay::OnOpenDoneErrors);
    Subscribe(GEGame::kOpenUndone, this, &gcGameplay::OnOpenUndone);
    // Last: the board and its clue numbers hear every cell event first.
    hub_.AddListener(this);
}

gcGameplay::~gcGameplay() {
    hub_.RemoveListener(this);
    // The effects point at the cells and the coins; they go before either.
    ZAR::DeleteEffects(effects_);
    bonusCoins_.Clear();
    // These ticks carry a pointer to this object.
    ownBots_.DeleteAll();
}

// --- game initialisation ---------------------------------------------------------------------

void gcGameplay::SetContext(const GameplayContext& context) {
    // The board, the frame and the controls are each handed the parts they need, so a changed
    // context must come through here. It has to be set before the three loads below, which read
    // it.
    context_ = context;
    process_.SetGameplaySettings(context.gameplaySettings);
    process_.SetFontLibrary(context.fonts);
    ambient_.SetGameplaySettings(context.gameplaySettings);
    ambient_.SetFontLibrary(context.fonts);
    ControlContext& controls = controls_.Context();
    controls.gameplaySettings = context.gameplaySettings;
    controls.strings = context.strings;
    controls.services = context.controlServices;
}

bool gcGameplay::LoadSettings() {
    // Fills the default rules, which each level copies at its start.
    return gameplay::LoadSettingsFile(context_.gameplaySettings, defaultRules_);
}

bool gcGameplay::LoadControls() {
    return controls_.LoadAll();
}

bool gcGameplay::LoadEffects() {
    return gameplay::LoadEffectsFile(context_.gameplaySettings, settings_, hintFlight_,
                                     bonusTemplate_, context_.fonts, context_.strings);
}

// --- the level -------------------------------------------------------------------------------

bool gcGameplay::LoadLevel(const std::string& path) {
    // A level still loaded is closed together with its tutorial step. Restart unloads by itself
    // first and arrives with an empty path, so the step survives a restart.
    if (!levelPath_.empty()) CloseLevel();
    // No level's textures outlive it.
    ReleaseTextures();
    // Reset before the checks below, so even a refused load leaves no trace of how the last level
    // ended.
    ended_ = false;
    won_ = false;
    inputBlocked_ = false;
    if (!services_.HasPlayer()) {
        std::fprintf(stderr, "level \"%s\": no current player; not started\n", path.c_str());
        return false;
    }
    pugi::xml_document* document = ZAR::AcquireSceneXml(path);
    // A file that cannot be had is fatal, while a level whose content is refused only returns
    // false.
    if (!document) ZAR::FatalLoadError(path);
    const bool started = StartLevel(path, *document);
    ZAR::ReleaseSceneXml(document);
    if (!started) return false;
    // The tutorial's level starts blocked; the level start below unblocks its cells again
    // and its steps block and unblock them by command.
    if (IsTutorialLevel()) ExecuteCommandString("process::is_block::true");
    // Fired last, when the rules, the counters and the path are set, so listeners find a level
    // ready to play.
    hub_.Fire(GEGame::kLevelStarted, false);
    return true;
}

bool gcGameplay::StartLevel(const std::string& path, const pugi::xml_document& document) {
    levelPath_ = path;
    // A copy, so a hint limit set by command ends with the level.
    levelRules_ = defaultRules_;
    const pugi::xml_node root = document.document_element();
    // The settings come first because the board and the frame hold a pointer to them. The chain
    // stops at the first part that fails.
    if (!settings_.Load(root.child("settings")) || !process_.Load(root.child("gElements")) ||
        !ambient_.Load()) {
        std::fprintf(stderr, "level \"%s\" refused; not started\n", path.c_str());
        // Nothing of it stays behind for the next load.
        process_.Unload();
        ambient_.ResetLevel();
        levelPath_.clear();
        return false;
    }
    background_.SetTextureName(services_.PackBackground());
    const gameplay::LevelStart start = gameplay::StartLevel(services_, result_.hints);
    // The limit goes into both sets of rules, and the frame gets the same number for its markers.
    defaultRules_.allowedErrors = levelRules_.allowedErrors = start.allowedErrors;
    ambient_.SetErrorLimit(start.allowedErrors);
    result_.hints = start.hints;
    // A negative count would wrap in the unsigned type, -1 becoming 4294967295, so it is shown as
    // 0.
    controls_.SetHintCount(static_cast<uint32_t>(std::max(result_.hints, 0)));
    for (const char* command : kLevelCommands) ExecuteCommandString(command);
    running_ = true;
    paused_ = false;
    // Every start gets a new number, a restart of the same file too, so windows asked for by an
    // earlier run no longer match.
    ++levelNumber_;
    return true;
}

void gcGameplay::UnloadLevel() {
    // Done even when no level runs, so a leftover hint, lowered music or blocked input is cleared
    // in any case.
    ClearLevelEffects();
    if (!running_) return;
    running_ = false;
    paused_ = false;
    levelPath_.clear();
    result_.Clear();
    process_.Unload();
    ambient_.ResetLevel();
    // Drops the finish tick too; otherwise a level left during its win sweep would still open its
    // finish window.
    ownBots_.DeleteAll();
}

void gcGameplay::ClearLevelEffects() {
    ZAR::DeleteEffects(effects_);
    bonusCoins_.Clear();
    StopHint();
    inputBlocked_ = false;
    // Needed here because unloading drops the tick that would have restored the volume.
    RestoreMusic();
}

bool gcGameplay::CloseLevel() {
    if (!running_) return false;
    UnloadLevel();
    services_.CloseTutorialStep();
    return true;
}

void gcGameplay::Restart() {
    if (levelPath_.empty()) {
        std::fprintf(stderr, "gameplay: no level to restart\n");
        return;
    }
    // Copied, because UnloadLevel clears levelPath_.
    const std::string path = levelPath_;
    UnloadLevel();
    ReleaseTextures();
    if (!LoadLevel(path)) {
        // Nothing runs: back to the level list rather than an empty board.
        LeaveLevel();
        return;
    }
    // Comes after the load, since textures are acquired only for a running level.
    AcquireTextures();
    services_.RestartTutorial();
}

void gcGameplay::AcquireTextures() {
    // The flag pairs each acquisition with one release, however often either method is called.
    if (texturesAcquired_ || !running_) return;
    texturesAcquired_ = true;
    background_.AcquireTexture();
    background_.transform->posX = 0.0f;
    background_.transform->posY = 0.0f;
    background_.transform->posZ = 0.0f;
    background_.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotUpperLeft);
    ambient_.AcquireTextures();
    controls_.AcquireTextures();
    settings_.blockSprite.AcquireTexture();
    settings_.fillSelectionSprite.AcquireTexture();
    settings_.crossSelectionSprite.AcquireTexture();
    process_.AcquireTextures();
    hintFlight_.finishParticles.AcquireTexture();
    hintFlight_.followParticles.AcquireTexture();
    bonusCoins_.AcquireTextures();
}

void gcGameplay::ReleaseTextures() {
    if (!texturesAcquired_) return;
    texturesAcquired_ = false;
    background_.ReleaseTexture();
    ambient_.ReleaseTextures();
    controls_.ReleaseTextures();
    settings_.blockSprite.ReleaseTexture();
    settings_.fillSelectionSprite.ReleaseTexture();
    settings_.crossSelectionSprite.ReleaseTexture();
    process_.ReleaseTextures();
    hintFlight_.finishParticles.ReleaseTexture();
    hintFlight_.followParticles.ReleaseTexture();
    bonusCoins_.ReleaseTextures();
}

bool gcGameplay::IsTutorialLevel() const {
    return services_.IsTutorialLevel();
}

// --- every frame -----------------------------------------------------------------------------

int32_t gcGameplay::Update() {
    // Runs ahead of the test, so the finish window and the return of the music are still counted
    // down during a pause.
    ownBots_.Update();
    if (!running_ || paused_) return -1;
    // The clock stops with the level: the finish window reads the time of the win.
    if (!ended_) result_.time += ZAR::FrameDelta();
    ambient_.Update();
    controls_.Update();
    process_.Update();
    ZAR::UpdateEffects(effects_);
    ZAR::G_ANIMATION* hint = HintSprite();
    // The effects have just moved the sprite, so new particles start from its place in this frame.
    // Once the hint has landed hintCell_ is null and the trail stays where it was.
    if (hint && hintCell_)
        hintFlight_.followParticles.system.MoveArea(hint->transform->posX, hint->transform->posY);
    hintFlight_.finishParticles.system.Update();
    hintFlight_.followParticles.system.Update();
    if (hint) hint->Update();
    bonusCoins_.Update();
    return 0;
}

void gcGameplay::Render() {
    if (!running_) return;
    // Drawn from back to front: the board over the background, the controls over the board, then
    // the flying hint and the coins on top. A paused level is still drawn.
    background_.Draw();
    ambient_.RenderUnderBoard();
    process_.Render();
    ambient_.Render();
    controls_.Render();
    if (ZAR::G_ANIMATION* hint = HintSprite(); hint && hint->playing) {
        hint->Draw();
        hintFlight_.finishParticles.system.Draw();
        hintFlight_.followParticles.system.MoveArea(hint->transform->posX,
                                                     hint->transform->posY);
        hintFlight_.followParticles.system.Draw();
    }
    bonusCoins_.Draw();
}

// --- input -----------------------------------------------------------------------------------

bool gcGameplay::TakesInput() const {
    // ended_ needs no test of its own here, because winning and losing both block the input.
    return running_ && !paused_ && !inputBlocked_;
}

int32_t gcGameplay::OnMouseDown(int32_t button) {
    if (!TakesInput()) return 0;
    // With both keys held, a press cancels the current selection. If ResetSelection reports false
    // the press goes on as a normal one.
    if (KeyCounter(1) > 0 && KeyCounter(2) > 0 && process_.ResetSelection(false))
        return gcControl_Base::kConsumed;
    controls_.OnMouseDown(button);
    if (button == 1 || button == 2) process_.BeginSelection(ToolForButton(button));
    return 0;
}

int32_t gcGameplay::OnMouseUp(int32_t button) {
    if (!TakesInput()) return 0;
    controls_.OnMouseUp(button);
    process_.CommitSelection(ToolForButton(button), false);
    return 0;
}

int32_t gcGameplay::OnMouseMove() {
    if (!TakesInput()) return -1;
    controls_.OnMouseMove();
    if (ZAR::g_PointerPosition) {
        const float x = static_cast<float>(ZAR::g_PointerPosition->x);
        const float y = static_cast<float>(ZAR::g_PointerPosition->y);
        const float left = settings_.originX;
        const float top = settings_.originY;
        // Both edges count as inside: a board 300 wide at x 100 takes the pointer from 100 to 400.
        SetGridHover(x >= left && x <= left + static_cast<float>(settings_.boardWidth) &&
                     y >= top && y <= top + static_cast<float>(settings_.boardHeight));
    }
    process_.ExtendSelection(HoverTool());
    return -1;
}

void gcGameplay::SetGridHover(bool inside) {
    // The pointer moves far more often than it crosses the border, so the events are fired only on
    // a change.
    if (inside == overBoard_) return;
    overBoard_ = inside;
    hub_.Fire(inside ? GEGame::kGridEntered : GEGame::kGridLeft, false);
}

GEElement::Type gcGameplay::ToolForButton(int32_t button) const {
    return gameplay::ToolForButton(button, controls_.IsFillTool());
}

GEElement::Type gcGameplay::HoverTool() const {
    return gameplay::HoverTool(KeyCounter(1), KeyCounter(2), controls_.IsFillTool());
}

void gcGameplay::OnControlAction(int32_t action) {
    // A switched tool needs no action, because the tool is asked from the controls each time it is
    // used.
    if (action == gcControl_Delegate::kResetSelection) process_.ResetSelection(false);
}

// --- pause and commands ----------------------------------------------------------------------

void gcGameplay::Pause() {
    if (paused_) return;
    // Set before the event, so a listener that asks for a pause again gets nothing more.
    paused_ = true;
    hub_.Fire(GEGame::kPaused, true);
}

void gcGameplay::Resume() {
    if (!running_ || !paused_) return;
    paused_ = false;
    hub_.Fire(GEGame::kResumed, true);
}

void gcGameplay::ExecuteCommand(const gameplay::CommandWords& words) {
    gameplay::ExecuteGameplayCommand(words, commands_);
}

void gcGameplay::ExecuteCommandString(const std::string& text) {
    gameplay::ExecuteGameplayCommandString(text, commands_);
}

bool gcGameplay::CanRefillHints() const {
    return gameplay::CanRefillHints(services_.HasPlayer(), result_.hints,
                                    services_.ItemCount("hint_start"));
}

float gcGameplay::SolvedRatio() const {
    return process_.SolvedRatio();
}

// --- cell events -----------------------------------------------------------------------------

void gcGameplay::OnCellOpened(void* self, gcElement* cell) {
    // Both cell events end in CellOpened; the flag tells it whether the tool was right.
    if (cell) static_cast<gcGameplay*>(self)->CellOpened(cell, true);
}

void gcGameplay::OnCellWrong(void* self, gcElement* cell) {
    if (cell) static_cast<gcGameplay*>(self)->CellOpened(cell, false);
}

void gcGameplay::CellOpened(gcElement* cell, bool rightTool) {
    const gameplay::CellReward reward = gameplay::RewardForCell(
        rightTool, cell->type, cell->bonus, !IsTutorialLevel(), levelRules_);
    services_.PlaySound(reward.sound);
    AddCoins(reward.coins);
    // The reward only decides whether a bonus coin flies; its amount is taken from the level's
    // rules at the launch.
    if (reward.bonusCoins > 0) LaunchBonusEffect(cell);
    // The board has heard the event first, so the ratio already includes this cell. The refill is
    // tried only when the reward asks for it, because it changes the result.
    if (reward.testsHintRefill &&
        gameplay::RefillHint(result_, levelRules_.hintLimit, SolvedRatio()))
        controls_.SetHintCount(static_cast<uint32_t>(result_.hints));
}

void gcGameplay::OnOpenDone(void* self, const CellList* cells) {
    static_cast<gcGameplay*>(self)->StrokeFinished(cells);
}

void gcGameplay::OnOpenDoneErrors(void* self, const CellList* cells) {
    static_cast<gcGameplay*>(self)->StrokeFinished(cells);
}

void gcGameplay::StrokeFinished(const CellList* cells) {
    // A stroke that reports after the level was unloaded must not change the cleared result.
    if (!running_) return;
    gameplay::StrokeFacts facts;
    facts.regularPack = !IsTutorialLevel();
    // Errors are settled once per stroke and not per cell; CellOpened leaves this number alone.
    facts.errors = result_.errors;
    facts.wrongCells = WrongCells(cells);
    facts.allowedErrors = levelRules_.allowedErrors;
    facts.solvedRatio = SolvedRatio();
    const gameplay::StrokeOutcome outcome = gameplay::FinishStroke(facts);
    result_.errors = outcome.errors;
    if (outcome.end != gameplay::LevelEnd::kNone) EndLevel(outcome.end == gameplay::LevelEnd::kWon);
}

void gcGameplay::OnOpenUndone(void* self, const CellList* cells) {
    auto* level = static_cast<gcGameplay*>(self);
    // Wrong cells are counted the same way as when the stroke finished, so the undo works with the
    // same number.
    level->result_.errors =
        gameplay::ErrorsAfterUndo(!level->IsTutorialLevel(), level->result_.errors, WrongCells(cells));
}

// --- coins -----------------------------------------------------------------------------------

void gcGameplay::AddCoins(int32_t coins) {
    // A plain reward reaches the result and the visible counter together, unlike a bonus coin.
    if (coins == 0) return;
    result_.coins += coins;
    ambient_.SetCoins(ambient_.coinCounter.value + coins);
}

void gcGameplay::LaunchBonusEffect(gcElement* cell) {
    const int32_t amount = levelRules_.bonusCoins;
    bonusCoins_.Launch(bonusTemplate_, cell->transform.posX, cell->transform.posY, amount);
    // Counted at the launch; the counter grows when the coin arrives.
    result_.coins += amount;
}

// --- the hint --------------------------------------------------------------------------------

ZAR::G_ANIMATION* gcGameplay::HintSprite() {
    // The pointer leads into the settings' map and is looked up on each use rather than kept
    // across levels.
    const auto found = settings_.effectsAnimations.find("hint");
    return found == settings_.effectsAnimations.end() ? nullptr : &found->second;
}

int32_t gcGameplay::UseHint() {
    // An ended level takes no hint; the button comes back with its count.
    if (!running_ || ended_ || hintCell_) return 0;
    // Picked before anything is spent, so a board with no cell to offer costs no hint.
    gcElement* cell = process_.PickHintCell();
    if (!cell) return 0;
    hub_.Fire(GEGame::kHintStarted, false);
    inputBlocked_ = true;
    hintCell_ = cell;
    // Remembered so that ApplyHint can give the hint back if it finds no cell to open.
    hintSpent_ = gameplay::SpendHint(result_);
    if (hintSpent_) controls_.SetHintCount(static_cast<uint32_t>(result_.hints));
    if (ZAR::G_ANIMATION* hint = HintSprite()) {
        FlyHint(cell, *hint);
    } else {
        std::fprintf(stderr, "effects: no animation \"hint\"; the hint lands at once\n");
        // Runs at once, so hintCell_ and hintSpent_ have to be set before this point.
        ApplyHint(cell);
    }
    return 0;
}

void gcGameplay::FlyHint(gcElement* cell, ZAR::G_ANIMATION& hint) {
    // Saved before the first flight moves the sprite; later flights start from here and StopHint
    // returns the sprite to it.
    if (!hintHomeKnown_) {
        hintHome_ = {hint.transform->posX, hint.transform->posY};
        hintHomeKnown_ = true;
    }
    hint.SetQuadColor(kShownHint);
    hint.transform->posX = hintHome_.x;
    hint.transform->posY = hintHome_.y;
    const ZAR::ZS_VECTOR2 target{cell->transform.posX, cell->transform.posY};
    const auto [control1, control2] = gameplay::HintControlPoints(
        hintHome_, target, hintFlight_.deflection1, hintFlight_.deflection2);
    auto* flight = new ZAR::G_EFFECT_T<gcElement*>();
    // The step holds the landing call and the track with the movement, so dropping the effect
    // cancels both.
    flight->AddStep<&gcGameplay::ApplyHint>(cell, this);
    flight->LastTrack().Add(new ZAR::ZC_BOT_MOVE_CUBEBEZIER(
        hint.transform, control1, control2, ZAR::ZS_VECTOR3{target.x, target.y, 0.0f}, 0.0f,
        hintFlight_.speed));
    effects_.Add(flight);
    ZAR::ZC_PARTICLE_SYSTEM_EX& follow = hintFlight_.followParticles.system;
    // Parked off screen until Update moves the area to the sprite; otherwise the first particles
    // could appear where the last flight ended.
    follow.MoveArea(kOffScreen, kOffScreen);
    follow.Start();
    hint.Restart();
}

void gcGameplay::ApplyHint(gcElement* cell) {
    // Cleared first, which lets the next hint start and stops Update from moving the trail.
    hintCell_ = nullptr;
    // A lost level keeps its input blocked under its confirmation.
    if (!ended_) inputBlocked_ = false;
    LandHint();
    // A stroke may have reached the cell while the hint flew: another one, or none.
    if (cell->opened || cell->IsBusy() || cell->blocked) cell = process_.PickHintCell();
    if (!cell) {
        // A spent hint goes back, for example from 1 to 2, and no longer counts as used. One that
        // cost nothing is not refunded.
        if (hintSpent_) {
            ++result_.hints;
            --result_.hintsUsed;
            controls_.SetHintCount(static_cast<uint32_t>(result_.hints));
        }
        hintSpent_ = false;
        return;
    }
    hintSpent_ = false;
    process_.OpenHintCell(cell);
    // Raised before the trophy is reported, so the value read there includes this hint.
    services_.ChangeStats({{gameplay::StatChange::kAdd, "hint_use", 1}});
    hub_.Fire(GEGame::kHintApplied, true);
    services_.ReportTrophy(kHintTrophy, static_cast<uint32_t>(services_.StatValue("hint_use")));
    process_.ResetSelection(true);
}

void gcGameplay::LandHint() {
    ZAR::G_ANIMATION* hint = HintSprite();
    ZAR::ZC_PARTICLE_SYSTEM_EX& finish = hintFlight_.finishParticles.system;
    if (hint) finish.MoveArea(hint->transform->posX, hint->transform->posY);
    finish.emissionTime = kHintBurstSeconds;
    finish.Start();
    // The trail only stops emitting and its last particles live on, while StopParticles would free
    // them at once.
    hintFlight_.followParticles.system.emitting = false;
    // Hidden by colour and left playing, because Render draws the landing burst only while the
    // sprite plays.
    if (hint) hint->SetQuadColor(kHiddenHint);
}

void gcGameplay::StopHint() {
    // Abandons a flight without giving the hint back; the callers drop the flight's effect
    // themselves before this.
    hintCell_ = nullptr;
    hintSpent_ = false;
    StopParticles(hintFlight_.finishParticles);
    StopParticles(hintFlight_.followParticles);
    if (ZAR::G_ANIMATION* hint = HintSprite()) {
        hint->SetQuadColor(kHiddenHint);
        hint->playing = false;
        if (hintHomeKnown_) {
            hint->transform->posX = hintHome_.x;
            hint->transform->posY = hintHome_.y;
        }
    }
}

// --- the end of a level ----------------------------------------------------------------------

void gcGameplay::EndLevel(bool won) {
    // The first end counts; strokes still opening when it came may report later and change
    // nothing.
    if (ended_) return;
    // Set before the calls below, so an event they raise cannot end the level a second time.
    ended_ = true;
    won_ = won;
    // A stroke being dragged stays uncommitted: its marks go.
    process_.ResetSelection(true);
    hub_.Fire(GEGame::kLevelEnded, false);
    if (won)
        OnLevelWon();
    else
        OnLevelLost();
}

void gcGameplay::OnLevelWon() {
    inputBlocked_ = true;
    const float sweep = settings_.EndLevelTime();
    // A missing glow costs only the effect; the finish window still waits for the sweep time.
    if (const ZAR::G_ANIMATION* glow = settings_.FindAnimation("end_level"))
        process_.StartEffect(gameplay::kEffectLine, process_.Cells(kFilledCells), sweep, 0.0f,
                             0.0f, *glow);
    else
        std::fprintf(stderr, "effects: no animation \"end_level\" for the win sweep\n");
    // A sweep of 2 seconds brings the window after 5.
    auto* finish = new ZAR::ZCBot_Tick(sweep + kFinishAfterSweep);
    finish->userValue = this;
    finish->completion = [](void* self) { static_cast<gcGameplay*>(self)->ShowFinishWindow(); };
    ownBots_.Add(finish);
    LowerMusicDuringWin();
    services_.PlaySound("levelwin");
    if (!gameplay::RecordWin(services_, result_))
        std::fprintf(stderr, "gameplay: no finish window \"%s\" takes the level's result\n",
                     gameplay::FinishWindowName(IsTutorialLevel()));
}

void gcGameplay::LowerMusicDuringWin() {
    // No value means that the music stays as it is and needs no restoring.
    const auto lowered = gameplay::LoweredMusicVolume(services_.MusicVolume());
    if (!lowered) return;
    services_.SetMusicGroupVolume(*lowered);
    musicLowered_ = true;
    auto* restore = new ZAR::ZCBot_Tick(services_.SoundLength("levelwin"));
    restore->userValue = this;
    restore->completion = [](void* self) { static_cast<gcGameplay*>(self)->RestoreMusic(); };
    ownBots_.Add(restore);
}

void gcGameplay::RestoreMusic() {
    if (!musicLowered_) return;
    // Cleared first, so the tick and an unload cannot both restore the volume.
    musicLowered_ = false;
    if (services_.HasPlayer()) services_.SetMusicGroupVolume(services_.MusicVolume());
}

void gcGameplay::ShowFinishWindow() {
    services_.CheckLevelTrophies();
    hub_.Fire(GEGame::kLevelCompleted, false);
    const char* window = gameplay::FinishWindowName(IsTutorialLevel());
    // Without a window nothing would lead out of the won level, whose input is blocked, so it goes
    // back to the list.
    if (!services_.QueueWindow(window)) {
        std::fprintf(stderr, "gameplay: no finish window \"%s\"; back to the levels\n", window);
        LeaveLevel();
    }
}

void gcGameplay::OnLevelLost() {
    gameplay::RecordLoss(services_);
    // The restart question is the fallback when no second-chance window could be asked for.
    if (!OfferSecondChance()) AskRestart();
}

bool gcGameplay::OfferSecondChance() {
    inputBlocked_ = true;
    // Copied into both callbacks, since the level may have been left or restarted by the time they
    // run.
    const uint32_t level = levelNumber_;
    return services_.AskConfirmation(
        kSecondChanceWindow, kConfirmationDelay,
        [this, level] {
            // Until this pause the lost level keeps animating, with its input blocked.
            if (IsCurrentLevel(level)) Pause();
        },
        [this, level](int32_t answer) {
            if (IsCurrentLevel(level)) OnSecondChanceAnswer(answer);
        });
}

void gcGameplay::AskRestart() {
    inputBlocked_ = true;
    const int32_t lives = services_.Lives();
    const char* window = gameplay::RestartConfirmationName(lives);
    // Fixed together with the choice of window, so the answer is read for the question that was
    // asked even if the lives change meanwhile. Without a life any answer leaves the level.
    const bool noLife = lives < 1;
    const uint32_t level = levelNumber_;
    const bool asked = services_.AskConfirmation(
        window, kConfirmationDelay,
        [this, level] {
            if (IsCurrentLevel(level)) Pause();
        },
        [this, level, noLife](int32_t answer) {
            if (!IsCurrentLevel(level)) return;
            if (noLife)
                LeaveLevel();
            else
                OnRestartAnswer(answer == 1);
        });
    if (!asked) {
        std::fprintf(stderr, "gameplay: no confirmation \"%s\"; back to the levels\n", window);
        LeaveLevel();
    }
}

void gcGameplay::OnSecondChanceAnswer(int32_t answer) {
    // A granted second chance has no case here; it comes in through the GrantSecondChance command.
    // AskRestart picks its window by the lives, so it serves the case without a life too.
    switch (gameplay::AfterSecondChanceAnswer(answer, services_.Lives())) {
        case gameplay::LossStep::kRestart:
            Restart();
            break;
        case gameplay::LossStep::kNoLifeConfirmation:
            AskRestart();
            break;
        case gameplay::LossStep::kLeave:
            LeaveLevel();
            break;
    }
}

void gcGameplay::OnRestartAnswer(bool yes) {
    if (gameplay::AfterRestartAnswer(yes) == gameplay::LossStep::kRestart)
        Restart();
    else
        LeaveLevel();
}

void gcGameplay::LeaveLevel() {
    services_.LeaveToLevelList();
}

void gcGameplay::GrantSecondChance() {
    if (!running_ || won_) {
        std::fprintf(stderr, "gameplay: a second chance needs a level that runs and is not won\n");
        return;
    }
    // Must be cleared before the test at the end, as EndLevel ignores a level that has already
    // ended.
    ended_ = false;
    // A hint that was in flight when the level was lost keeps the input blocked until it lands.
    inputBlocked_ = hintCell_ != nullptr;
    ambient_.ClearErrors();
    Resume();
    result_.errors = 0;
    // The stroke that used up the errors may also have opened the last needed cell; the level is
    // then won at once.
    if (SolvedRatio() >= 1.0f) EndLevel(true);
}

// --- commands --------------------------------------------------------------------------------

bool gcGameplay::Commands::IsLevelRunning() const {
    return level_.running_;
}

void gcGameplay::Commands::Pause() {
    level_.Pause();
}

void gcGameplay::Commands::Resume() {
    level_.Resume();
}

void gcGameplay::Commands::CloseLevel() {
    level_.CloseLevel();
}

void gcGameplay::Commands::Restart() {
    level_.Restart();
}

void gcGameplay::Commands::AnnouncePurchase(const std::string& item) {
    level_.hub_.FireString(item);
}

void gcGameplay::Commands::AddHints(int32_t count) {
    level_.result_.hints += count;
    // Only the shown count stops at 0; the result keeps a negative sum, so -1 plus 2 gives 1.
    level_.controls_.SetHintCount(static_cast<uint32_t>(std::max(level_.result_.hints, 0)));
}

void gcGameplay::Commands::ReadAllowedErrors() {
    const int32_t allowed = level_.services_.ItemCount("error");
    // Written to both sets of rules, so the new limit holds for the running level at once.
    level_.defaultRules_.allowedErrors = level_.levelRules_.allowedErrors = allowed;
    level_.ambient_.SetErrorLimit(allowed);
}

void gcGameplay::Commands::GrantSecondChance() {
    level_.GrantSecondChance();
}

void gcGameplay::Commands::AddLevelMoney(int32_t amount) {
    ZAR::ZCPropertyMap* properties = level_.services_.LevelProperties();
    // Nothing is paid without level properties, or when the play count rules it out.
    if (!properties ||
        !gameplay::PaysLevelMoney(static_cast<int32_t>(properties->GetUnsigned("play_count"))))
        return;
    level_.services_.ChangeStats({{gameplay::StatChange::kAdd, "money", amount}});
}

void gcGameplay::Commands::ControlCommand(const gameplay::CommandWords& words) {
    level_.controls_.ExecuteCommand(words);
}

void gcGameplay::Commands::AmbientCommand(const gameplay::CommandWords& words) {
    level_.ambient_.ExecuteCommand(words);
}

void gcGameplay::Commands::ProcessCommand(const gameplay::CommandWords& words) {
    level_.process_.ExecuteCommand(words);
}

void gcGameplay::Commands::NextTutorialStep() {
    level_.services_.NextTutorialStep();
}

void gcGameplay::Commands::SetHintLimit(uint32_t limit) {
    // Changes the level's copy only; the next start takes the default again.
    level_.levelRules_.hintLimit = limit;
}
