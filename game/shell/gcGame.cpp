/*
 * Loads the game's data, runs it frame by frame and saves it at the end. Init fills the runtime's
 * libraries in an order that later steps depend on, and PrepareWindows then activates the menu
 * windows. After that Update, Render and the mouse handlers pass frames and input on to the level
 * and the windows. CreatePlayer copies the template that Init reads first. While it lives, this
 * object is a listener, a delegate and the target of command strings, and the destructor takes
 * those roles back.
 */
#include "game/shell/gcGame.h"

#include <iostream>
#include <pugixml.hpp>

#include "engine/core/FatalLoadError.h"
#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "game/gameplay/gcBot_Message.h"
#include "game/shell/OptionEvents.h"
#include "game/shell/SaveGame.h"
#include "game/shell/WindowNames.h"
#include "game/shell/ZCGameCenter.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcTutorialManager.h"

namespace {

// Without a main window the request is dropped, not remembered for later.
void ShowMainWindowCursor(bool show) {
    if (ZAR::g_Window) ZAR::g_Window->ShowSystemCursor(show);
}

// One line on stderr for a step of the loading that failed; false.
bool LoadFailed(const std::string& what) {
    std::cerr << "The game cannot load " << what << '\n';
    return false;
}

// The document of that name, or the fatal load error naming it.
pugi::xml_document* RequiredDocument(const std::string& name) {
    // Init uses the result unchecked, so a missing document must not get past FatalLoadError.
    pugi::xml_document* document = ZAR::AcquireSceneXml(name);
    if (!document) ZAR::FatalLoadError(name);
    return document;
}

}  // namespace

// Members are built in the order the header declares them: runtime_ before the services made from
// it, and levelServices_ before gameplay_, which receives it. Moving a declaration would hand out
// an object that is not built yet. The application must already have its runtime, because the
// pointer is dereferenced here.
gcGame::gcGame(gcApplication& application, ZCAdWrapperRegistry& adRegistry)
    : application_(application),
      runtime_(*application.Runtime()),
      controlServices_(&runtime_.windowManager, &runtime_.soundLibrary),
      levelServices_(*this, runtime_.windowManager),
      gameplay_(runtime_.eventHub, levelServices_),
      ads_(adRegistry),
      adRegistry_(adRegistry),
      tutorial_(&gcTutorialManager::Instance()),
      systemCursor_(&ShowMainWindowCursor) {
    // Holds until ApplyCursorMode decides from a profile or from the template.
    cursor_.drawOwnCursor = true;
    Subscribe<&gcGame::OnCursorModeChanged>(option_events::kCursorMode, this);
    Subscribe<&gcGame::OnDisplayModeChanged>(option_events::kDisplayMode, this);
    Subscribe<&gcGame::OnMusicVolumeChanged>(option_events::kMusicVolume, this);
    Subscribe<&gcGame::OnSoundVolumeChanged>(option_events::kSoundVolume, this);
    runtime_.eventHub.AddListener(this);
    ZCGameCenter::Instance().SetDelegate(this);
    // These are pointers into the application, the runtime and this object, so all of them must
    // stay alive while gameplay_ uses them.
    gameplay_.SetContext({&application.GameplaySettings(), &runtime_.fontLibrary,
                          &runtime_.stringTable, &controlServices_});
}

gcGame::~gcGame() {
    // The router's lambda captures this object, so it has to go before the object does.
    StopRoutingCommands();
    runtime_.eventHub.RemoveListener(this);
    // Each delegate slot is cleared only while it still points here. A delegate that another
    // object has installed since then keeps its place.
    if (runtime_.playerManager.Delegate() == this) runtime_.playerManager.SetDelegate(nullptr);
    if (adRegistry_.Delegate() == this) adRegistry_.SetDelegate(nullptr);
    if (ZCGameCenter::Instance().Delegate() == this) ZCGameCenter::Instance().SetDelegate(nullptr);
}

ZAR::ZCWindowManager& gcGame::Windows() const {
    return runtime_.windowManager;
}

// The cast gives null both when no profile is current and when the current one is not a gcPlayer,
// so callers need a single test.
gcPlayer* gcGame::CurrentPlayer() const {
    return dynamic_cast<gcPlayer*>(runtime_.playerManager.GetCurrentPlayer());
}

bool gcGame::IsDesktop() const {
    return !application_.IsMobilePlatform();
}

void gcGame::SetSystemCursorForTesting(std::function<void(bool show)> show) {
    // An empty function restores the default. systemCursor_ is therefore never empty, which
    // matters because ApplyCursorMode calls it without a test.
    systemCursor_ = show ? std::move(show) : std::function<void(bool)>(&ShowMainWindowCursor);
}

// ---- loading ----

bool gcGame::Init() {
    const ZAR::ZCPropertyMap& edition = application_.Edition();

    // Read before the profiles, since the default profile is a copy of this template and a start
    // without a profile takes its volumes and cursor mode. Each document acquired in Init is
    // released as soon as it has been read.
    pugi::xml_document* player = RequiredDocument(edition.GetString("player"));
    template_.LoadXml(player->document_element());
    ZAR::ReleaseSceneXml(player);

    // Packs must be present before a profile is selected: OnPlayerSelected loads the profile's
    // progress into them and then tests the trophies against it.
    if (!runtime_.packManager.LoadPacks(&runtime_.stringTable, edition.GetString("pack_item")))
        return LoadFailed("the packs");

    // The groups have to exist before the profiles load, because SetGroupVolume ignores a group it
    // cannot find and a profile's volumes would be lost.
    pugi::xml_document* sounds = RequiredDocument(kSoundsResource);
    runtime_.soundLibrary.LoadFromXml(sounds->child("sound"));
    for (const char* group :
         {ZAR::ZC_SOUND_LIBRARY::kMusicGroup, ZAR::ZC_SOUND_LIBRARY::kEffectsGroup})
        if (ZAR::ZS_SOUND_GROUP* found = runtime_.soundLibrary.FindGroup(group))
            found->LoadSounds();
    ZAR::ReleaseSceneXml(sounds);

    // A trophies file that is missing is a broken installation, not a quiet end of the run.
    const std::string trophies = edition.GetString("trophies");
    // The document is acquired only to make that test; Load below receives the name, not the
    // document.
    ZAR::ReleaseSceneXml(RequiredDocument(trophies));
    if (!runtime_.trophyList.Load(trophies))
        return LoadFailed("the trophies: \"" + trophies + "\" has no \"trophies\" element");

    if (runtime_.fontLibrary.Load(kFontsResource) == 0)
        return LoadFailed(std::string("the fonts of \"") + kFontsResource + "\"");

    // Without a settings folder there is no profiles file to read: the game starts as on a
    // first run.
    runtime_.playerManager.SetDelegate(this);
    // The delegate is already set, so a profile selected during LoadPlayers reaches
    // OnPlayerSelected. Without a folder the loaded callback is made by hand, which still creates
    // the default profile in editions that want one.
    const std::string folder = application_.GetSettingsFolder();
    if (folder.empty())
        OnPlayersLoaded(&runtime_.playerManager);
    else
        runtime_.playerManager.LoadPlayers(folder);

    const std::string ad = edition.GetString("ad");
    if (!ad.empty()) {
        pugi::xml_document* networks = RequiredDocument(ad);
        // Set before Load, so that whatever is reported while the networks load arrives here.
        adRegistry_.SetDelegate(this);
        adRegistry_.Load(networks->child("ad"));
        ZAR::ReleaseSceneXml(networks);
        NotifyAdColony();
    }

    // The commands of the tutorial's steps and of the level's bots come here from now on.
    SetGameCommandRouter([this](const std::string& command) { ExecuteCommand(command); });
    // Remembers that the router is this game's own, so that StopRoutingCommands does not clear one
    // it never set.
    routingCommands_ = true;
    if (tutorial_) {
        tutorial_->Connect(&runtime_.eventHub,
                           {[this](const std::string& level) { return StartLevel(level); }});
        tutorial_->Build(runtime_.packManager, &Windows(), edition.GetString("tutorial_postfix"));
    }

    pugi::xml_document* store = RequiredDocument(edition.GetString("store"));
    ZCStoreItem::LoadList(runtime_.storeItems, store->document_element());
    ZAR::ReleaseSceneXml(store);

    const std::string leaderboard = edition.GetString("leaderboard");
    if (!leaderboard.empty()) runtime_.leaderboards.Load(leaderboard);

    // Elsewhere than on the desktop the file is not even tried, so its absence cannot fail the
    // loading.
    if (IsDesktop() && !cursor_.Load(kCursorResource))
        return LoadFailed(std::string("the cursor \"") + kCursorResource + "\"");

    if (!Windows().LoadScenes(edition.GetString("scenes"))) return LoadFailed("the windows");

    gameplay_.LoadSettings();
    gameplay_.LoadControls();
    gameplay_.LoadEffects();
    return true;
}

// A window that is not activated is left alone. PrepareWindows passes true; Shutdown passes false,
// since it must leave nothing for a later frame.
void gcGame::ReleaseWindowResources(ZAR::ZCWindow& window, bool waitForTransition) {
    if (!window.IsActivated()) return;
    if (waitForTransition)
        window.Deactivate();
    else
        window.DeactivateNow();
}

bool gcGame::PrepareWindows() {
    for (const auto& window : Windows().Windows()) ReleaseWindowResources(*window, true);
    // Collected between giving back and activating, so that resources held only by the released
    // windows can go before the menu windows load theirs.
    ZAR::CollectResourceGarbage();
    if (IsDesktop()) {
        // Shutdown gives this texture back.
        if (cursor_.sprite) cursor_.sprite->AcquireTexture();
        for (const char* name : {window_names::kTitle, window_names::kTitleTop})
            if (ZAR::ZCWindow* window = Windows().FindWindow(name)) window->Activate();
    }
    // A name that the edition's scenes do not define is skipped.
    for (const char* name : {window_names::kOptions, window_names::kConfirmExit,
                             window_names::kPlayers, window_names::kPacks, window_names::kSidebar,
                             window_names::kTrophies, window_names::kLevels})
        if (ZAR::ZCWindow* window = Windows().FindWindow(name)) window->Activate();
    return true;
}

// ---- every frame ----

int32_t gcGame::Update() {
    gameplay_.Update();
    Windows().Update();
    if (gcPlayer* player = CurrentPlayer(); player && player->health.refilling) {
        // With 0.01 left and a frame of 0.016 the countdown reaches -0.006 and one refill happens.
        // A long frame also gives just one. RefillOne has to restart the countdown or end the
        // refilling, or the next frame would refill again.
        player->health.countdown -= static_cast<double>(ZAR::FrameDelta());
        if (player->health.countdown <= 0.0) player->health.RefillOne();
    }
    // Dispatched last, so events queued by the level and the windows in this frame go out in the
    // same frame.
    runtime_.eventHub.DispatchQueued();
    return 1;
}

void gcGame::Render() {
    if (gameplay_.IsRunning()) gameplay_.Render();
    Windows().Render();
    // Drawn last to lie above the windows.
    if (IsDesktop() && ZAR::g_Input)
        cursor_.Draw(static_cast<float>(ZAR::g_Input->pointer.x),
                     static_cast<float>(ZAR::g_Input->pointer.y));
}

int32_t gcGame::OnMouseDown(int32_t button) {
    Windows().OnMouseDown(button);
    gameplay_.OnMouseDown(button);
    return 1;
}

int32_t gcGame::OnMouseUp(int32_t button) {
    Windows().OnMouseUp(button);
    gameplay_.OnMouseUp(button);
    return 1;
}

int32_t gcGame::OnMouseMove() {
    Windows().OnMouseMove();
    gameplay_.OnMouseMove();
    return 1;
}

// ---- profiles ----

gcPlayer* gcGame::CreatePlayer(const std::wstring& name) {
    ZCPlayerManager& players = runtime_.playerManager;
    if (players.FindPlayer(name)) return nullptr;
    auto player = std::make_unique<gcPlayer>(template_);
    player->name = name;
    // Taken before the move, after which `player` is empty.
    gcPlayer* made = player.get();
    if (!players.AddPlayer(std::move(player))) return nullptr;
    // A new profile of the name replayed last is not that profile: its trophies are its own.
    if (lastReplayed_ == name) lastReplayed_.clear();
    // The first profile becomes current; adding a second leaves the current one as it was.
    if (players.Players().size() == 1) players.SetCurrentPlayer(made);
    return made;
}

void gcGame::UpdateLeaderboards() {
    const gcPlayer* player = CurrentPlayer();
    if (!player) return;
    ZCGameCenter& service = ZCGameCenter::Instance();
    // An empty id means the edition has no such leaderboard, and that score is not sent.
    const std::string score = runtime_.leaderboards.FindId("Score");
    if (!score.empty()) service.ReportScore(score, player->statistics.GetUnsigned("money_max"));
    const std::string stars = runtime_.leaderboards.FindId("Stars");
    if (!stars.empty()) service.ReportScore(stars, runtime_.packManager.TotalStars());
}

void gcGame::ApplyCursorMode() {
    const gcPlayer* player = CurrentPlayer();
    ApplyCursorMode(player ? player->gameCursor : template_.gameCursor);
}

void gcGame::ApplyCursorMode(bool gameCursor) {
    if (!IsDesktop()) return;
    // The flag is read by every frame and the system cursor belongs to the main thread.
    ZAR::RunOnMainThread([this, gameCursor] {
        // Exactly one cursor shows: true draws the game's and hides the system's, false does the
        // reverse. The value is captured by copy because the task may run after the caller has
        // returned.
        cursor_.drawOwnCursor = gameCursor;
        systemCursor_(!gameCursor);
    });
}

void gcGame::SetGroupVolume(const char* group, float volume) {
    if (ZAR::ZS_SOUND_GROUP* found = runtime_.soundLibrary.FindGroup(group))
        found->SetVolume(volume);
}

void gcGame::RefreshWindows() {
    for (const auto& window : Windows().Windows()) window->Refresh();
}

// ---- shutdown ----

bool gcGame::Shutdown() {
    if (IsDesktop() && cursor_.sprite) cursor_.sprite->ReleaseTexture();
    // The level closes before its textures are released.
    gameplay_.CloseLevel();
    gameplay_.ReleaseTextures();
    // The tutorial holds step windows, which are destroyed after this.
    if (tutorial_) tutorial_->Clear();
    // From here on, command strings sent while the windows are torn down no longer reach the game.
    StopRoutingCommands();
    UnloadMenuWindows();
    for (const auto& window : Windows().Windows()) ReleaseWindowResources(*window, false);
    ZAR::CollectResourceGarbage();
    runtime_.fontLibrary.ReleaseTextures();
    for (const char* group :
         {ZAR::ZC_SOUND_LIBRARY::kMusicGroup, ZAR::ZC_SOUND_LIBRARY::kEffectsGroup})
        if (ZAR::ZS_SOUND_GROUP* found = runtime_.soundLibrary.FindGroup(group)) {
            // Released while the group still lists its sounds, then the list is emptied.
            found->ReleaseSounds();
            found->Clear();
        }
    return SaveGame();
}

void gcGame::StopRoutingCommands() {
    // Makes the second call harmless when the destructor follows Shutdown.
    if (!routingCommands_) return;
    SetGameCommandRouter(nullptr);
    routingCommands_ = false;
}

bool gcGame::SaveGame() {
    // The `::` is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return ::SaveGame(application_);
}

// ---- the store ----

const ZCStoreItem* FindStoreItemForPlayer(const gcRuntime& runtime, const std::string& itemName) {
    const ZCPlayer* player = runtime.playerManager.GetCurrentPlayer();
    if (!player) return nullptr;
    // The count the player already owns takes part in the search, so the answer can change after a
    // purchase.
    return ZCStoreItem::Find(runtime.storeItems, itemName, player->GetItemCount(itemName));
}

const ZCStoreItem* FindStoreItemForPlayer(const std::string& itemName) {
    const gcRuntime* runtime = gcApplication::Instance().Runtime();
    return runtime ? FindStoreItemForPlayer(*runtime, itemName) : nullptr;
}
