#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/scene/gBroadcaster.h"
#include "game/shell/G_TROPHY.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/ZIPlayerManagerDelegate.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/GameFakes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/ResourceFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

namespace shell_testing {

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The project's own Resources folder and tests/game/shell.
std::filesystem::path ShippedResources();
std::filesystem::path ShellTestFiles();

// A wall clock that stands still until the test moves it, for the object's life.
class FakeWallClock {
public:
    explicit FakeWallClock(int64_t start);
    ~FakeWallClock();
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;

    void Set(int64_t seconds) { now_ = seconds; }
    void Advance(int64_t seconds) { now_ += seconds; }
    int64_t Now() const { return now_; }

private:
    int64_t now_;
};

// Writes down what the player manager tells its delegate: "selected <name>" and "loaded".
class RecordingPlayerDelegate : public ZIPlayerManagerDelegate {
public:
    void OnPlayerSelected(ZCPlayerManager* manager, ZCPlayer* profile) override;
    void OnPlayersLoaded(ZCPlayerManager* manager) override;

    std::vector<std::string> calls;
};

// A resource repository at g_Repository over a Resources folder, the current folder for the
// object's life (the previous folder and repository come back at the end).
class RepositoryScope {
public:
    explicit RepositoryScope(const std::filesystem::path& startFolder);
    ~RepositoryScope();
    RepositoryScope(const RepositoryScope&) = delete;
    RepositoryScope& operator=(const RepositoryScope&) = delete;

    int Mount(const std::string& folder) { return repository_.MountRepository(folder.c_str()); }
    ZAR::ZC_RESOURCE_REPOSITORY& Repository() { return repository_; }

private:
    std::filesystem::path previousFolder_;
    ZAR::ZC_RESOURCE_REPOSITORY repository_;
    ZAR::ZC_RESOURCE_REPOSITORY* previousRepository_ = nullptr;
};

// Records the trophy events of the hub: the names of the trophies achieved.
class TrophyEvents : public ZAR::gListener {
public:
    explicit TrophyEvents(ZAR::gBroadcaster& hub) {
        Subscribe<&TrophyEvents::OnTrophy>(ZAR::gBroadcaster::kEventTrophy, this);
        hub.AddListener(this);
    }
    void OnTrophy(ZAR::G_TROPHY* trophy) { names.push_back(trophy->name); }
    std::vector<std::string> names;
};

// An ad network's wrapper that accepts its settings unless they say "refuse" true, and writes
// every call into a shared log as "<network id> <call> [kind] [text]".
class RecordingAdWrapper : public ZIAdWrapper {
public:
    RecordingAdWrapper(int32_t networkId, std::vector<std::string>& log)
        : id_(networkId), log_(log) {}

    bool Init(const ZAR::ZCPropertyMap& settings) override;
    void ShowOfferwall() override { Write("offerwall"); }
    void Request(AdKind kind, const std::string& text) override { Write("request", kind, text); }
    void Show(AdKind kind, const std::string& text) override { Write("show", kind, text); }
    void Hide(AdKind kind, const std::string& text) override { Write("hide", kind, text); }
    void AfterAd() override { Write("after"); }
    void Notify(const std::string& text) override { Write("notify " + text); }
    void ClaimOffer(const std::string& text) override { Write("claim " + text); }

private:
    void Write(const std::string& call);
    void Write(const std::string& call, AdKind kind, const std::string& text);

    int32_t id_;
    std::vector<std::string>& log_;
};

// A registry whose wrappers are RecordingAdWrappers writing into log.
void UseRecordingWrappers(ZCAdWrapperRegistry& registry, std::vector<std::string>& log);
// A settings map that names a network.
ZAR::ZCPropertyMap NetworkSettings(const std::string& name);

using testkit::EngineSettingsScope;

// What a game over the project's own Resources stands on: the engine's settings, a recording
// device, a repository over those Resources, fatal load errors that throw and XDG_DATA_HOME at a
// temporary folder.
struct ShippedGameScopes {
    EngineSettingsScope settings;
    testkit::RecordingDevice device;
    testkit::ShippedRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome{"data-home"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
};

// An application over a temporary Resources folder of its own: the engine's settings, a
// recording device and a repository, fatal load errors that throw, XDG_DATA_HOME at a
// temporary folder, and the files a start-up needs (see WriteStartupData).
class ApplicationScene {
public:
    ApplicationScene();

    // "game.xml" in the data folder (company "maker", product "puzzle", edition "desk", lang
    // "en", fullscreen 0), an editions file with the edition "desk", its gameplay settings
    // list, the language folder's "strings.xml", "data data.xml" and the edge pictures.
    void WriteStartupData();
    void Write(const std::string& relative, const std::string& text) const {
        scene.resources.Write(relative, text);
    }
    // The settings folder the options above give.
    std::filesystem::path SettingsFolder() const { return dataHome.path() / "maker" / "puzzle"; }

    EngineSettingsScope settings;
    testkit::RecordingScene scene;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome{"data-home"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
    gcApplication app;
};

// A started application over ApplicationScene's files with its game object, which draws the
// windows the test adds and shows or hides the system cursor into a log.
class GameScene : public ApplicationScene {
public:
    // `moreFiles` writes more files below Resources before the start-up.
    explicit GameScene(const std::function<void(ApplicationScene&)>& moreFiles = {});

    gcGame& Game() { return *app.Game(); }
    gcRuntime& Runtime() { return *app.Runtime(); }
    ZAR::ZCWindowManager& Windows() { return Runtime().windowManager; }
    // A window of that name that logs its hooks into `log`: shown and hidden by a slide of a
    // second (so a show or hide at once ends in the next frame, any other takes ten).
    testkit::RecordingWindow* AddWindow(const std::string& name);
    // The same of the class that stands for the trophy pop-up, the offer wall and the level
    // result windows.
    testkit::RecordingScreenWindow* AddScreenWindow(const std::string& name);
    // Frames of the game of a tenth of a second.
    void Frames(int count);
    // The log's entries that hold the text.
    std::vector<std::string> Only(const std::string& part) const;

    testkit::EventLog log;
    std::vector<bool> systemCursor;  // true: shown
};

// A small pack folder below Resources: its level files (never read by the pack), "main/pack.xml"
// with a title label "title" (id 11) and the given "param" elements, and "main/pages.xml" of
// a 2 by 2 grid whose item k has the label "cell k" (id 4) and the property "item" k, then
// those of `itemParams`.
struct PackFolderFiles {
    std::vector<std::string> levels = {"lvl01.xml", "lvl02.xml", "lvl03.xml"};
    int items = -1;  // one per level file
    std::string settingsParams = {};
    std::string itemParams = {};
};
void WritePackFolder(const testkit::ResourceFolder& resources, const std::string& folder,
                     const PackFolderFiles& files = {});
// The settings file's name in these folders.
inline constexpr const char* kPackSettings = "pack.xml";

// A spreadsheet "strings.xml" of one row.
std::string OneRowStrings(const std::string& key, const std::string& text);

}  // namespace shell_testing
