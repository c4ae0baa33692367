#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/math/Vector.h"
#include "engine/scene/G_EFFECT_BASE.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/BonusCoins.h"
#include "game/gameplay/CommandWords.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/HintFlight.h"
#include "game/gameplay/LevelOperations.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/RuleValues.h"
#include "game/gameplay/gcAmbient.h"
#include "game/gameplay/gcControlSet.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "game/gameplay/gcGridSettings.h"
#include "game/gameplay/gcLevelResult.h"
#include "game/gameplay/gcProcess.h"

namespace ZAR {
class gBroadcaster;
class ZCPropertyMap;
class ZC_FONT_LIBRARY;
class ZC_STRING_TABLE;
}  // namespace ZAR
class ControlServices;

// What the level controller reads beyond the level: the gameplay settings (their keys name the
// description files), the game's fonts and string table, and the windows and sounds the
// controls reach. Not owned; set once before the files are loaded.
struct GameplayContext {
    const ZAR::ZCPropertyMap* gameplaySettings = nullptr;
    const ZAR::ZC_FONT_LIBRARY* fonts = nullptr;
    const ZAR::ZC_STRING_TABLE* strings = nullptr;
    ControlServices* controlServices = nullptr;
};

// The level controller: runs one level at a time on the board, its frame and the in-level
// controls; keeps the level's counters; applies the rules to the board's cell events (coins,
// bonus coins, hints, errors, the win and the loss); routes pointer input; pauses, draws,
// closes and restarts the level; runs the "gameplay::" commands. The game object embeds it and
// reaches the rest of the game for it through LevelServices.
//
// The board subscribes to the hub before the controller, so on every cell event the clue
// numbers run first, then the board (which counts the revealed cells), then the controller.
// Main thread only, except LoadSettings, LoadControls and LoadEffects (the loader thread).
class gcGameplay : public gcControl_Delegate, public ZAR::gListener {
public:
    gcGameplay(ZAR::gBroadcaster& hub, LevelServices& services);
    ~gcGameplay();
    gcGameplay(const gcGameplay&) = delete;
    gcGameplay& operator=(const gcGameplay&) = delete;

    // --- once, at game initialisation ------------------------------------------------------

    void SetContext(const GameplayContext& context);
    // The settings file into the default rule values; a missing file is the fatal load error
    // "gameplay.settings".
    bool LoadSettings();
    // Every in-level control from its description file; false when any did not load.
    bool LoadControls();
    // The effects file: animations, selection number style, effects settings, the hint's
    // flight and the bonus coin template; "gameplay.effects" when missing.
    bool LoadEffects();

    // --- the level -------------------------------------------------------------------------

    // Loads the level file (a resource name) onto the board and starts it; a level running
    // is closed first. False, with nothing running and no path kept, without a current player
    // or when the level's settings, cells or frame are refused. A missing file is the fatal
    // load error with the path as caption.
    bool LoadLevel(const std::string& path);
    // Stops the level and clears it (effects, hint, bonus coins, blocked input, the music
    // lowered by a win); hides the tutorial's step window. False when no level runs.
    bool CloseLevel();
    // The same level again from its start, with its textures and the tutorial's first step.
    void Restart();
    // Only while a level runs: the level's textures (background, frame, controls, block and
    // selection sprites, board, hint particles, bonus coins), once until released.
    void AcquireTextures();
    void ReleaseTextures();

    // --- every frame -----------------------------------------------------------------------

    // The win and loss timers always run; the rest only while a level runs and is not paused.
    // 0 when the level ran this frame, -1 otherwise.
    int32_t Update();
    // Only while a level runs: background, frame under the board, board, frame, controls,
    // the flying hint and its particles, the bonus coins.
    void Render();

    // --- input, after the windows have seen it (button codes: 1 left, 2 right, 4 middle) ---

    // Only while a level runs, is not paused and input is not blocked. With both buttons held
    // a selection is reset and the press consumed (-109); else the controls see it and the
    // left or right button begins a selection on the cell under the pointer. 0 otherwise.
    int32_t OnMouseDown(int32_t button);
    // Under the same conditions: the controls see the release, then the selection is
    // committed with the released button's tool. 0.
    int32_t OnMouseUp(int32_t button);
    // Under the same conditions: the controls see the move, the board hover changes (events
    // 9 and 10) and the selection follows the pointer with the hover tool. -1.
    int32_t OnMouseMove();

    // The tool of a button by the check-mode control: left the control's tool, right the
    // other, any other button fills.
    GEElement::Type ToolForButton(int32_t button) const;
    // The tool of a drag, from the held buttons.
    GEElement::Type HoverTool() const;

    // --- pause and commands ----------------------------------------------------------------

    // Queues event 7 when not paused yet.
    void Pause();
    // Queues event 8 when a level runs and is paused.
    void Resume();
    // The words after "gameplay" ("pause", "buy" "refill_hint" ...); a malformed command
    // gives one stderr line and does nothing.
    void ExecuteCommand(const gameplay::CommandWords& words);
    // The same from the text after "gameplay::" ("control::hint::visible::true").
    void ExecuteCommandString(const std::string& text);

    // --- what the game, the shop and the windows read --------------------------------------

    // The shop offers its hint refill: a current player, no hint left, a start hint owned.
    bool CanRefillHints() const;
    // The share of the filled cells revealed (the focus handling pauses an unsolved level).
    float SolvedRatio() const;
    bool IsRunning() const { return running_; }
    bool IsPaused() const { return paused_; }
    bool IsEnded() const { return ended_; }
    bool IsInputBlocked() const { return inputBlocked_; }
    bool IsOverBoard() const { return overBoard_; }
    // The level's counters; the finish window keeps this pointer.
    const gcLevelResult& Result() const { return result_; }
    // Empty when no level is loaded.
    const std::string& LevelPath() const { return levelPath_; }
    const RuleValues& DefaultRules() const { return defaultRules_; }
    const RuleValues& LevelRules() const { return levelRules_; }

    // The parts the game object and the tests reach.
    gcProcess& Process() { return process_; }
    gcAmbient& Ambient() { return ambient_; }
    gcControlSet& Controls() { return controls_; }
    gcGridSettings& Settings() { return settings_; }
    const HintFlight& Hint() const { return hintFlight_; }
    const BonusCoins& LiveBonusCoins() const { return bonusCoins_; }
    const GG_EFFECT_BONUS& BonusTemplate() const { return bonusTemplate_; }
    const ZAR::G_SPRITE& Background() const { return background_; }
    // Whether a hint is on its way to its cell.
    bool IsHintFlying() const { return hintCell_ != nullptr; }

    // The hint the hint button asks for when its slide-out ends: a random unopened filled cell
    // is opened when the hint reaches it. Nothing without such a cell. 0.
    int32_t UseHint();
    // The second chance bought after a loss: no errors, input back, the level resumed (and
    // won when it is solved). Nothing unless a lost level runs.
    void GrantSecondChance();

    // The reset-selection control's action resets the selection; other actions are ignored.
    void OnControlAction(int32_t action) override;

private:
    // The commands' view of the controller.
    class Commands : public LevelOperations {
    public:
        explicit Commands(gcGameplay& level) : level_(level) {}
        bool IsLevelRunning() const override;
        void Pause() override;
        void Resume() override;
        void CloseLevel() override;
        void Restart() override;
        void AnnouncePurchase(const std::string& item) override;
        void AddHints(int32_t count) override;
        void ReadAllowedErrors() override;
        void GrantSecondChance() override;
        void AddLevelMoney(int32_t amount) override;
        void ControlCommand(const gameplay::CommandWords& words) override;
        void AmbientCommand(const gameplay::CommandWords& words) override;
        void ProcessCommand(const gameplay::CommandWords& words) override;
        void NextTutorialStep() override;
        void SetHintLimit(uint32_t limit) override;

    private:
        gcGameplay& level_;
    };

    // Cell events (18 to 22).
    static void OnCellOpened(void* self, gcElement* cell);
    static void OnCellWrong(void* self, gcElement* cell);
    static void OnOpenDone(void* self, const CellList* cells);
    static void OnOpenDoneErrors(void* self, const CellList* cells);
    static void OnOpenUndone(void* self, const CellList* cells);
    void CellOpened(gcElement* cell, bool rightTool);
    void StrokeFinished(const CellList* cells);

    // Level lifetime.
    // The level from its document: settings, cells, frame, rules and hints; false, leaving
    // nothing behind.
    bool StartLevel(const std::string& path, const pugi::xml_document& document);
    void UnloadLevel();
    void ClearLevelEffects();
    void SetGridHover(bool inside);
    bool IsTutorialLevel() const;
    bool TakesInput() const;

    // Coins.
    void AddCoins(int32_t coins);
    void LaunchBonusEffect(gcElement* cell);

    // The hint.
    void FlyHint(gcElement* cell, ZAR::G_ANIMATION& hint);
    void ApplyHint(gcElement* cell);
    void LandHint();
    void StopHint();
    ZAR::G_ANIMATION* HintSprite();

    // The end of a level.
    void EndLevel(bool won);
    void OnLevelWon();
    void OnLevelLost();
    void LowerMusicDuringWin();
    void RestoreMusic();
    void ShowFinishWindow();
    bool OfferSecondChance();
    void AskRestart();
    void OnSecondChanceAnswer(int32_t answer);
    void OnRestartAnswer(bool yes);
    void LeaveLevel();
    // An answer of a confirmation asked for an earlier level is not this level's.
    bool IsCurrentLevel(uint32_t level) const { return running_ && level == levelNumber_; }

    ZAR::gBroadcaster& hub_;
    LevelServices& services_;
    GameplayContext context_;
    Commands commands_{*this};
    RuleValues defaultRules_;
    RuleValues levelRules_;
    std::string levelPath_;
    gcLevelResult result_;
    gcGridSettings settings_;
    ZAR::ZC_BOT_LIST ownBots_;
    ZAR::EffectList effects_;
    gcProcess process_;
    gcAmbient ambient_;
    gcControlSet controls_;
    ZAR::G_SPRITE background_;
    bool overBoard_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool inputBlocked_ = false;
    bool won_ = false;
    bool texturesAcquired_ = false;
    bool musicLowered_ = false;
    HintFlight hintFlight_;
    GG_EFFECT_BONUS bonusTemplate_;
    BonusCoins bonusCoins_;
    // The hint in flight: its cell, whether a hint was spent on it, where it started.
    gcElement* hintCell_ = nullptr;
    bool hintSpent_ = false;
    bool hintHomeKnown_ = false;
    ZAR::ZS_VECTOR2 hintHome_;
    // Counts the level loads, so that a late answer finds out whether its level still runs.
    uint32_t levelNumber_ = 0;
};
