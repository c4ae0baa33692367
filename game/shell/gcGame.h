#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/graphics/ZS_GAME_CURSOR.h"
#include "engine/scene/Closure.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/CommandWords.h"
#include "game/gameplay/WindowControlServices.h"
#include "game/gameplay/gcGameplay.h"
#include "game/shell/AdTriggers.h"
#include "game/shell/GameCommand.h"
#include "game/shell/GameLevelServices.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/ZCGameCenter_Delegate.h"
#include "game/shell/ZIAdDelegate.h"
#include "game/shell/ZIPlayerManagerDelegate.h"
#include "game/shell/gcPlayer.h"

namespace ZAR {
class ZCProperty;
class ZCWindow;
class ZCWindowManager;
}  // namespace ZAR
class gcApplication;
class gcRuntime;
class TutorialSteps;
class ZCStoreItem;

// The game's top object. Loads everything on the loader thread (Init, PrepareWindows); then,
// once per frame on the main thread, updates and draws the level, the windows and the game's
// cursor, routes input to the windows and then the level, routes command strings, moves
// between the screens, starts levels, saves, reports trophies, and answers the player manager,
// the ad networks and the game-center service. Made once by the application's start-up and
// never deleted.
class gcGame : public ZIAdDelegate,
               public ZIPlayerManagerDelegate,
               public ZAR::gListener,
               public ZCGameCenter_Delegate {
public:
    static constexpr const char* kSoundsResource = "data/share/main/other sound.xml";
    static constexpr const char* kFontsResource = "data/share/font fonts.xml";
    static constexpr const char* kCursorResource = "data/share/main/other gCursor.xml";
    static constexpr const char* kAllTrophies = "achievements_txt_alltrophies_name";

    // Registers the option events' handlers and listens to the application's event hub.
    explicit gcGame(gcApplication& application,
                    ZCAdWrapperRegistry& adRegistry = ZCAdWrapperRegistry::Instance());
    ~gcGame() override;
    gcGame(const gcGame&) = delete;
    gcGame& operator=(const gcGame&) = delete;

    // --- loading, on the loader thread ---------------------------------------------------------

    // The new player's template, the packs, sounds, trophies, fonts, saved players, ad
    // networks, tutorial, store, leaderboards, the cursor (desktop), the windows, then the
    // gameplay's files. False when the packs, trophies, fonts, cursor or windows do not load;
    // a missing player template, sound list, trophies file, ad list or store is a fatal load
    // error naming it.
    bool Init();
    // Every window's resources given back, then those of the menu windows loaded. True.
    bool PrepareWindows();

    // --- every frame, on the main thread -----------------------------------------------------

    // The level, the windows, the current player's lives, then the hub's queued events. 1.
    int32_t Update();
    // The level while one runs, the shown windows from the bottom up, the game's cursor.
    void Render();
    // The windows first, then the level whatever the windows did. 1.
    int32_t OnMouseDown(int32_t button);
    int32_t OnMouseUp(int32_t button);
    int32_t OnMouseMove();

    // A copy of the template with that name, added to the profiles; the only profile becomes
    // the current one. None when a profile of that name exists.
    gcPlayer* CreatePlayer(const std::wstring& name);
    // The current player's "money_max" and the packs' stars to the game-center service.
    void UpdateLeaderboards();
    // Closes the level, gives back every window's resources and the sounds, then saves; the
    // save's result.
    bool Shutdown();
    // On the desktop platforms: the game draws its own cursor when the current player's
    // "game_cursor" is on (the template's without a player), and the system cursor shows
    // exactly when the game draws none. Applied on the main thread (queued from others).
    void ApplyCursorMode();

    // --- commands and navigation, main thread --------------------------------------------------

    // "gameplay::..." to the level, "windows::open::X" and "windows::close::X", "focus_lost"
    // to its advertisement; anything else does nothing.
    void ExecuteCommand(const std::string& command);
    // The words after "windows": "open" or "close" and a window name.
    void ExecuteWindowsCommand(const gameplay::CommandWords& words);

    // The screens. Each hides the other screens, leaves a running level and shows the bars.
    void StartGame();
    void ShowLevels(bool immediate);
    void ShowTrophies();
    void ShowTutorial();
    void ReturnToMenu();
    // Hides the screens other than the target ("Packs", "Levels", "Tutorial", "Trophy").
    void HideOtherTitles(const std::string& target);
    // Hides the menu bars at once.
    void CloseMenuBars();
    // Hides the level screen and the bars at once; `done` runs when the first bar that was
    // shown has hidden, or at once when none was.
    void CloseLevelScreens(ZAR::Closure<void()> done);
    // Shows "Fade_Transition"; when it has covered the screen, `switchScreens` runs and the
    // fade hides again. Without the fade window the switch runs at once.
    void ShowThroughFade(std::function<void()> switchScreens);

    // Loads a level of the current pack and starts it: the tutorial question, the tutorial's
    // first step or the level intro. False, nothing else done, when it cannot be loaded.
    bool StartLevel(const std::string& levelName);
    // Whether starting the current level asks to play the tutorial first: the first level of
    // the first regular pack while no tutorial pack was played, and there is one.
    bool NeedsTutorialQuestion() const;
    // 1: the tutorial screen; otherwise the level intro.
    void OnTutorialQuestionResult(int32_t result);
    // The menu windows give back their resources. True.
    bool UnloadMenuWindows();
    // In editions with lives, outside the tutorial packs: a life lost, then a save.
    void LoseLife();
    // Progress, "players.xml", "game.xml"; false when any was not written.
    bool SaveGame();

    // --- trophies ------------------------------------------------------------------------------

    // With a current player: the trophy's coins, the leaderboards, the trophy pop-up, and the
    // all-trophies trophy when this one completed the set.
    void AwardTrophy(const std::string& name);
    // After a won level: training, packs, runs, time, stars and coins, each awarded when its
    // report achieves it.
    void CheckLevelTrophies();
    // One trophy tested with a whole number, awarded when that achieves it.
    void ReportTrophy(const std::string& name, uint32_t value);
    // The profile's trophies rebuilt from its progress, without coins or pop-ups; nothing for
    // the profile replayed last (by name).
    void ReplayTrophies(gcPlayer* profile);
    // Every trophy but the all-trophies one achieved (true for none).
    bool AreAllTrophiesAchieved() const;

    // --- advertising ---------------------------------------------------------------------------

    void ShowAd(const std::string& trigger);
    void ShowBanners();
    void HideBanners();
    void NotifyAdColony();

    // --- delegates -----------------------------------------------------------------------------

    void OnAdReward(int32_t amount) override;
    void OnAdStarting() override;
    void OnAdBannersOff() override;
    void OnAdFinished(int32_t networkId) override;
    void OnAdState(int32_t networkId, int32_t kind, const std::string& text) override;
    void OnOfferwallResult(int32_t networkId) override;

    // Run on the loader thread while the profiles load, on the main thread afterwards.
    void OnPlayerSelected(ZCPlayerManager* manager, ZCPlayer* profile) override;
    void OnPlayersLoaded(ZCPlayerManager* manager) override;

    void OnGameCenterSignedIn() override;
    void OnGameCenterSignInChanged() override;

    // The option events 0 to 3.
    void OnSoundVolumeChanged();
    void OnMusicVolumeChanged();
    void OnDisplayModeChanged();
    void OnCursorModeChanged();
    // The change callback of the selected profile's statistics: hub event 28 at once.
    static void StatisticChanged(intptr_t game, const std::string& key, ZAR::ZCProperty* value);

    // --- parts ---------------------------------------------------------------------------------

    gcGameplay& Gameplay() { return gameplay_; }
    const gcGameplay& Gameplay() const { return gameplay_; }
    gcPlayer& PlayerTemplate() { return template_; }
    ZAR::ZS_GAME_CURSOR& Cursor() { return cursor_; }
    AdTriggers& Ads() { return ads_; }
    GameLevelServices& LevelServicesForTesting() { return levelServices_; }
    gcApplication& Application() { return application_; }
    gcRuntime& Runtime() { return runtime_; }
    // The current profile; none without one.
    gcPlayer* CurrentPlayer() const;
    // The tutorial manager (gcTutorialManager's by default); none runs no tutorial.
    void SetTutorialSteps(TutorialSteps* steps) { tutorial_ = steps; }
    TutorialSteps* Tutorial() const { return tutorial_; }
    // The name of the profile whose trophies were replayed last.
    const std::wstring& LastReplayedProfile() const { return lastReplayed_; }
    // Where the system cursor is shown or hidden (the main window's by default).
    void SetSystemCursorForTesting(std::function<void(bool show)> show);

private:
    // The commands' view of the game.
    class Commands : public GameCommandTarget {
    public:
        explicit Commands(gcGame& game) : game_(game) {}
        void GameplayCommand(const gameplay::CommandWords& words) override;
        void OpenWindow(const std::string& name) override;
        void CloseWindow(const std::string& name) override;
        void ShowAd(const std::string& trigger) override;

    private:
        gcGame& game_;
    };

    ZAR::ZCWindowManager& Windows() const;
    // Command strings go nowhere once the game has shut down (or is gone).
    void StopRoutingCommands();
    bool IsDesktop() const;
    bool InTutorialPack() const;
    void SetGroupVolume(const char* group, float volume);
    void ApplyCursorMode(bool gameCursor);
    void RefreshWindows();
    // Shows the window at once when the show queue is empty, and queues it.
    void QueueWindow(const std::string& name);
    void HideActive(const std::string& name, bool immediate);
    void ShowLevelIntro();
    void ReleaseWindowResources(ZAR::ZCWindow& window, bool waitForTransition);
    static void OnFadeShown(void* game);
    static void OnLevelBarHidden(void* game);

    gcApplication& application_;
    gcRuntime& runtime_;
    WindowControlServices controlServices_;
    GameLevelServices levelServices_;
    gcGameplay gameplay_;
    ZAR::ZS_GAME_CURSOR cursor_;
    gcPlayer template_;
    AdTriggers ads_;
    ZCAdWrapperRegistry& adRegistry_;
    Commands commands_{*this};
    TutorialSteps* tutorial_ = nullptr;
    bool routingCommands_ = false;
    std::wstring lastReplayed_;
    std::function<void(bool)> systemCursor_;
    // The screen switch waiting for the fade, and the bar whose hide ends CloseLevelScreens.
    std::function<void()> fadeSwitch_;
    ZAR::ZCWindow* closingBar_ = nullptr;
    ZAR::Closure<void()> levelScreensClosed_;
};

// The store item the current player can still buy, or none (none without a player).
const ZCStoreItem* FindStoreItemForPlayer(const gcRuntime& runtime, const std::string& itemName);
// The same for the application's runtime.
const ZCStoreItem* FindStoreItemForPlayer(const std::string& itemName);
