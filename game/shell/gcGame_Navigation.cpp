// The game object's commands, screens, level start, lives and saving.
#include <cstdio>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "game/shell/TutorialSteps.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

namespace names = window_names;

// The menu screens with their title windows.
struct MenuScreen {
    const char* screen;
    const char* title;
};
constexpr MenuScreen kMenuScreens[] = {
    {names::kPacks, names::kPackTitle},
    {names::kLevels, names::kLevelTitle},
    {names::kTutorial, names::kTutorialTitle},
    {names::kTrophies, names::kTrophyTitle},
};

// The bars that stand beside the menu screens; the last ones only in some editions.
constexpr const char* kMenuBars[] = {names::kBack, names::kMoney, names::kStars, names::kLives,
                                     names::kSidebar};
// The bars that CloseLevelScreens hides. The first active one in this order carries the callback
// that tells when the hiding has ended, so the order decides which bar is waited for. The back bar
// is hidden there too, but is not waited for.
constexpr const char* kLevelScreenBars[] = {names::kMoney, names::kStars, names::kLives,
                                            names::kSidebar};

// The windows that UnloadMenuWindows deactivates on every platform; the two title windows it adds
// on desktop are named there.
constexpr const char* kMenuWindows[] = {names::kOptions, names::kConfirmExit, names::kPlayers,
                                        names::kPacks,   names::kSidebar,     names::kTrophies,
                                        names::kLevels};

}  // namespace

// ---- commands ----

void gcGame::ExecuteCommand(const std::string& command) {
    ExecuteGameCommandString(command, commands_);
}

// Puts "windows" in front of the words, so {"open", X} runs as {"windows", "open", X} through the
// same interpreter and handlers as a text command.
void gcGame::ExecuteWindowsCommand(const gameplay::CommandWords& words) {
    GameCommand command{"windows"};
    command.insert(command.end(), words.begin(), words.end());
    ExecuteGameCommand(command, commands_);
}

void gcGame::Commands::GameplayCommand(const gameplay::CommandWords& words) {
    game_.gameplay_.ExecuteCommand(words);
}

// A null result from Show is taken as an unknown name. It is only reported on stderr; the caller
// of the command learns nothing of it.
void gcGame::Commands::OpenWindow(const std::string& name) {
    if (!game_.Windows().Show(name, false))
        std::fprintf(stderr, "command \"windows::open::%s\": there is no such window\n",
                     name.c_str());
}

void gcGame::Commands::CloseWindow(const std::string& name) {
    game_.HideActive(name, false);
}

void gcGame::Commands::ShowAd(const std::string& trigger) {
    game_.ShowAd(trigger);
}

// ---- screens ----

void gcGame::HideActive(const std::string& name, bool immediate) {
    // The search covers active windows only, so a name that is not open is passed over without a
    // message.
    if (ZAR::ZCWindow* window = Windows().FindActiveWindow(name)) window->Hide(immediate);
}

// Skips only the row whose screen is the target, so that screen and its title stay as they are.
// With kLevels as target, the pack, tutorial and trophy pairs are hidden; a target found in no row
// would hide all four pairs.
void gcGame::HideOtherTitles(const std::string& target) {
    for (const MenuScreen& menu : kMenuScreens) {
        if (target == menu.screen) continue;
        HideActive(menu.title, false);
        HideActive(menu.screen, false);
    }
}

// Each menu screen goes through here, whether it is reached from a level or from another menu. The
// level is closed only when one is running, and the release then matches the AcquireTextures in
// StartLevel. Banners come back here because StartLevel may have hidden them.
void gcGame::ReturnToMenu() {
    if (gameplay_.IsRunning()) {
        ExecuteCommand("gameplay::close");
        gameplay_.ReleaseTextures();
    }
    ShowBanners();
    Windows().Show(names::kBack, true);
    Windows().Show(names::kSidebar, true);
    for (const char* bar : {names::kMoney, names::kStars, names::kLives}) Windows().Show(bar, true);
}

void gcGame::StartGame() {
    ShowAd("start_game");
    HideOtherTitles(names::kPacks);
    ReturnToMenu();
    Windows().Show(names::kPackTitle, true);
    Windows().Show(names::kPacks, true);
}

void gcGame::ShowLevels(bool immediate) {
    HideOtherTitles(names::kLevels);
    ReturnToMenu();
    Windows().Show(names::kLevelTitle, immediate);
    Windows().Show(names::kLevels, immediate);
}

void gcGame::ShowTrophies() {
    HideOtherTitles(names::kTrophies);
    ReturnToMenu();
    Windows().Show(names::kTrophies, false);
}

void gcGame::ShowTutorial() {
    HideOtherTitles(names::kTutorial);
    ReturnToMenu();
    Windows().Show(names::kTutorial, false);
}

void gcGame::CloseMenuBars() {
    for (const char* bar : kMenuBars) HideActive(bar, true);
}

// Hides the level screen and its bars, then calls done once. Only the first active bar is watched,
// and its hideEnd leads to OnLevelBarHidden. With no bar active, done runs before this method
// returns.
void gcGame::CloseLevelScreens(ZAR::Closure<void()> done) {
    for (const char* name : {names::kBack, names::kLevelTitle, names::kLevels})
        HideActive(name, true);
    // A close still waiting gives way to this one; its bar forgets it.
    if (closingBar_) closingBar_->observers.hideEnd.Clear();
    closingBar_ = nullptr;
    for (const char* name : kLevelScreenBars) {
        ZAR::ZCWindow* bar = Windows().FindActiveWindow(name);
        if (!bar) continue;
        if (!closingBar_) {
            closingBar_ = bar;
            bar->observers.hideEnd = {this, &OnLevelBarHidden};
        }
        bar->Hide(true);
    }
    if (closingBar_)
        levelScreensClosed_ = done;
    else
        done();  // nothing to wait for
}

// The observer passes a plain pointer, which is the gcGame that CloseLevelScreens stored with the
// callback.
void gcGame::OnLevelBarHidden(void* object) {
    auto* game = static_cast<gcGame*>(object);
    game->closingBar_->observers.hideEnd.Clear();
    game->closingBar_ = nullptr;
    // The closure is copied out and the member cleared before the call, so done can start another
    // close without its new closure being wiped afterwards.
    const ZAR::Closure<void()> done = game->levelScreensClosed_;
    game->levelScreensClosed_.Clear();
    done();
}

// Runs switchScreens once the fade window has finished showing, or at once when there is no such
// window. Only one switch can wait: a second call before the fade has shown replaces the first
// function, which then does not run.
void gcGame::ShowThroughFade(std::function<void()> switchScreens) {
    ZAR::ZCWindow* fade = Windows().Show(names::kFade, false);
    if (!fade) {
        switchScreens();
        return;
    }
    // Stored before the transition check below, because OnFadeShown may be called straight from
    // here and takes the function from this member.
    fadeSwitch_ = std::move(switchScreens);
    fade->observers.showEnd = {this, &OnFadeShown};
    // A fade that already covers the screen has no show left to end.
    if (!fade->IsInTransition()) OnFadeShown(this);
}

void gcGame::OnFadeShown(void* object) {
    auto* game = static_cast<gcGame*>(object);
    const std::function<void()> switchScreens = std::move(game->fadeSwitch_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. A later
    // call then finds nothing to run.
    game->fadeSwitch_ = nullptr;
    if (switchScreens) switchScreens();
    if (ZAR::ZCWindow* fade = game->Windows().FindWindow(names::kFade)) {
        fade->Hide(false);
        fade->observers.showEnd.Clear();
    }
}

// ---- levels ----

bool gcGame::InTutorialPack() const {
    // Having no current pack counts as being outside the tutorial.
    const ZCPack* pack = runtime_.packManager.GetCurrentPack();
    return pack && pack->Group() == ZCPack::kTutorialGroup;
}

void gcGame::QueueWindow(const std::string& name) {
    Windows().Enqueue(name);
}

void gcGame::ShowLevelIntro() {
    if (Windows().FindWindow(names::kLevelIntro)) QueueWindow(names::kLevelIntro);
}

// Returns true once the level is loaded, even if the tutorial question is put first. Textures,
// banners and the window queue are touched only after loading succeeds, but the pack manager's
// selection has already been made by then.
bool gcGame::StartLevel(const std::string& levelName) {
    ZCPackManager& packs = runtime_.packManager;
    packs.SelectLevel(levelName);
    const ZCLevel& level = packs.GetCurrentLevel();
    // SelectLevel's outcome is judged by reading the current level back. Comparing the name
    // catches the case where a different level is current.
    if (level.IsEmpty() || level.Name() != levelName) {
        std::fprintf(stderr, "levels: there is no level \"%s\" to start\n", levelName.c_str());
        return false;
    }
    if (!gameplay_.LoadLevel(level.properties.GetString("path"))) return false;
    gameplay_.AcquireTextures();
    if (!application_.Edition().GetBool("gameplay_ad")) HideBanners();
    // Drops windows still queued from before, ahead of the intro this level may queue.
    Windows().ClearQueue();
    // The cast makes sure the window exists and is a confirm window. If not, the level starts
    // without the question and is not paused for it.
    if (NeedsTutorialQuestion() &&
        dynamic_cast<ZAR::ZCWindow_Confirm*>(Windows().FindWindow(names::kTutorialQuestion))) {
        ExecuteCommand("gameplay::pause");
        Windows().ShowConfirm(names::kTutorialQuestion,
                              ZAR::MakeClosure<&gcGame::OnTutorialQuestionResult>(this));
        // Leaves out the intro and the sound; OnTutorialQuestionResult supplies them when the
        // answer is not 1.
        return true;
    }
    if (InTutorialPack()) {
        if (tutorial_) tutorial_->ShowStep(level.Name(), 0);
    } else {
        ShowLevelIntro();
    }
    runtime_.soundLibrary.PlaySound("levelshow");
    return true;
}

// True only for the first level of the first regular pack, and only while every tutorial pack has
// a completion of exactly 0. One tutorial at 0.25 is enough to stop the question.
bool gcGame::NeedsTutorialQuestion() const {
    if (InTutorialPack()) return false;
    const ZCPackManager& packs = runtime_.packManager;
    const ZCPackManager::Group& regular = packs.GetGroup(ZCPack::kRegularGroup);
    const ZCPackManager::Group& tutorials = packs.GetGroup(ZCPack::kTutorialGroup);
    // Without a tutorial pack there is nothing to offer.
    if (regular.empty() || tutorials.empty()) return false;
    const ZCLevel& level = packs.GetCurrentLevel();
    // Compares addresses, not names, so the current level must be the very object held by the
    // first regular pack.
    if (level.IsEmpty() || &level != &regular.front().GetFirstLevel()) return false;
    for (const ZCPack& tutorial : tutorials)
        if (tutorial.GetCompletion() != 0.0f) return false;
    return true;
}

// Result 1 opens the tutorial screen, which closes the running level through ReturnToMenu. Other
// results carry on with the steps StartLevel skipped.
void gcGame::OnTutorialQuestionResult(int32_t result) {
    if (result == 1) {
        ShowTutorial();
        return;
    }
    ShowLevelIntro();
    runtime_.soundLibrary.PlaySound("levelshow");
}

bool gcGame::UnloadMenuWindows() {
    if (IsDesktop())
        for (const char* name : {names::kTitle, names::kTitleTop}) Windows().DeactivateWindow(name);
    for (const char* name : kMenuWindows) Windows().DeactivateWindow(name);
    return true;
}

void gcGame::LoseLife() {
    gcPlayer* player = CurrentPlayer();
    // Lives count only in editions with "heart" set, with a current player, and outside tutorial
    // packs.
    if (!application_.Edition().GetBool("heart") || !player || InTutorialPack()) return;
    // Saves only when a life was really taken; at 0 lives gcHealth::LoseLife returns false and
    // nothing is written.
    if (player->health.LoseLife()) SaveGame();
}
