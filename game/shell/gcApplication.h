#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "game/shell/EdgeSpriteLayout.h"
#include "game/shell/gcRuntime.h"

namespace ZAR {
class G_SPRITE;
}

// The window manager's item-sound callback: the sound of that name of the group "sounds" of
// the application's (the user value's) sound library.
void PlayItemSound(void* application, const std::string& sound);

// The one process-wide object of the game: the user options, the edition record, the gameplay
// settings and the runtime that owns the managers. Start-up and shutdown run on the main
// thread.
class gcApplication {
public:
    static constexpr const char* kOptionsFile = "game.xml";
    static constexpr const char* kEditionsResource = "data/share/main/other editions.xml";
    static constexpr const char* kEdgeSpritesResource = "data data.xml";

    // The application that started last and has not shut down; without one, the one built
    // on first use. The screens reach the game through it.
    static gcApplication& Instance();

    // Empty maps and a new runtime.
    gcApplication();
    ~gcApplication();
    gcApplication(const gcApplication&) = delete;
    gcApplication& operator=(const gcApplication&) = delete;

    // Mounts the resource folders and reads the options, the edition, the strings and the edge
    // sprites, then applies the saved full-screen option. False when no edition matches or the
    // edge sprites are missing; a missing options, editions, gameplay settings or strings file
    // is a fatal load error.
    bool Startup();
    // Frees the edge sprites, the language and the mounts, then deletes the runtime.
    void Shutdown();

    // Writes the options to "game.xml" of the settings folder (created when missing),
    // atomically. False, with a line on stderr, when nothing could be written.
    bool Save();
    // The settings folder, ending with "/"; empty when it cannot be named (see
    // SettingsFolderProblem).
    std::string GetSettingsFolder() const;
    std::string SettingsFolderProblem() const;
    // The first time in the run that a save is refused for want of a settings folder, one line
    // on stderr says why; false then.
    bool CheckSettingsFolder();

    // Whether the desktop is known and smaller than the game's 1024 by 768.
    static bool IsDesktopBelowGameSize();
    // Full screen on a desktop smaller than the game, the mode applied, the edge layout chosen.
    // Off the main thread the whole of it waits for the main thread's next frame.
    void ApplyDisplayMode();
    void SetFullscreen(bool fullscreen);
    // The edition's platform code; 0 and 1 are the desktop platforms.
    int Platform() const;
    bool IsMobilePlatform() const;
    // The edge sprites over the margins of a full screen; once per frame.
    void DrawEdgeSprites();
    void MuteSound();
    // The current player's volumes, or 0.8 without one.
    void RestoreVolumes();

    // Steps of start-up and shutdown.
    bool LoadEdition();
    bool LoadSavedOptions();
    void MountDataFolders();
    void UnmountDataFolders();
    bool LoadEdgeSprites();

    ZAR::ZCPropertyMap& Options() { return options_; }
    ZAR::ZCPropertyMap& GameplaySettings() { return gameplaySettings_; }
    ZAR::ZCPropertyMap& Edition() { return edition_; }
    const ZAR::ZCPropertyMap& Options() const { return options_; }
    const ZAR::ZCPropertyMap& Edition() const { return edition_; }
    // None after Shutdown.
    gcRuntime* Runtime() const { return runtime_.get(); }
    // The game object start-up made; none before (and after Shutdown, though it lives on).
    gcGame* Game() const { return runtime_ ? runtime_->game : nullptr; }
    // The paths under "data/share" in the order they are mounted.
    const std::vector<std::string>& DataFolders() const { return dataFolders_; }
    EdgeLayout Layout() const { return layout_; }
    ZAR::G_SPRITE* TileSprite() const { return tileSprite_.get(); }
    ZAR::G_SPRITE* LineSprite() const { return lineSprite_.get(); }

    // The text of the saved options.
    std::string WriteOptionsXml() const;

private:
    void ApplyDisplayModeNow();
    void LoadLanguage();
    void CollectDataFolders(const std::string& path);
    void SetGroupVolume(const char* group, float volume);

    ZAR::ZCPropertyMap options_;
    ZAR::ZCPropertyMap gameplaySettings_;
    ZAR::ZCPropertyMap edition_;
    std::unique_ptr<gcRuntime> runtime_;
    std::unique_ptr<ZAR::G_SPRITE> tileSprite_;
    std::unique_ptr<ZAR::G_SPRITE> lineSprite_;
    EdgeLayout layout_ = EdgeLayout::kNone;
    std::vector<std::string> dataFolders_;
    bool settingsProblemReported_ = false;
};
