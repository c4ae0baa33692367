/*
 * Brings the game up, holds its options and runtime, and takes it down again. Startup is a chain
 * in which later steps need earlier ones: the mounted folders give the options, the options name
 * the edition and the language, and the edition names the gameplay settings. The saved full-screen
 * choice then overrides the default before the display mode is applied, and the game object is
 * made last. Shutdown releases the users of resources before the mounts and deletes the runtime at
 * the end, after which the sound methods do nothing.
 */
#include "game/shell/gcApplication.h"

#include <filesystem>
#include <iostream>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/FatalLoadError.h"
#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/SceneResources.h"
#include "engine/loop/Engine.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/resources/DirectoryListing.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/text/TextUtils.h"
#include "game/shell/AtomicFile.h"
#include "game/shell/SettingsFolder.h"
#include "game/shell/gcGame.h"

namespace {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;
constexpr float kVolumeWithoutPlayer = 0.8f;

void DesktopSize(int& width, int& height) {
    // Without engine settings both sizes are 0, which IsDesktopBelowGameSize takes as unknown.
    width = ZAR::g_Settings ? ZAR::g_Settings->desktopWidth : 0;
    height = ZAR::g_Settings ? ZAR::g_Settings->desktopHeight : 0;
}

// The first element of a document as a property list, on top of what the map holds.
void ReadPropertyList(ZAR::ZCPropertyMap& map, const pugi::xml_document& document) {
    map.LoadFromXml(document.document_element());
}

// Edge sprites repeat their texture in both directions.
void RepeatTexture(ZAR::G_SPRITE& sprite) {
    using ZAR::ZS_RENDER_STATE;
    // The old addressing bits are cleared first, so they cannot mix with the wrap bits.
    sprite.renderState = (sprite.renderState & ~ZS_RENDER_STATE::kAddressMask) |
                         ZS_RENDER_STATE::kWrapU | ZS_RENDER_STATE::kWrapV;
}

// The game object lives until the process ends; it is kept here so that nothing loses it.
gcGame* KeepGame(std::unique_ptr<gcGame> game) {
    // The vector is allocated and never deleted, so no static destructor ends a game at exit.
    // Growth moves the owning pointers, not the games, so the returned pointer stays valid.
    static std::vector<std::unique_ptr<gcGame>>* kept = new std::vector<std::unique_ptr<gcGame>>;
    kept->push_back(std::move(game));
    return kept->back().get();
}

}  // namespace

void PlayItemSound(void* application, const std::string& sound) {
    // After Shutdown there is no runtime, and the sound is dropped.
    if (gcRuntime* runtime = static_cast<gcApplication*>(application)->Runtime())
        runtime->soundLibrary.PlaySound(sound);
}

namespace {

// The application that started last, until it shuts down or goes.
gcApplication* g_Started = nullptr;

}  // namespace

gcApplication& gcApplication::Instance() {
    if (g_Started) return *g_Started;
    static gcApplication application;
    return application;
}

gcApplication::gcApplication() : runtime_(std::make_unique<gcRuntime>()) {
    // The window manager keeps a bare pointer to this object, which works because the application
    // cannot be copied and owns the runtime.
    runtime_->windowManager.itemSound = {this, &PlayItemSound};
}

gcApplication::~gcApplication() {
    if (g_Started == this) g_Started = nullptr;
}

bool gcApplication::Startup() {
    // The runtime is made in the constructor alone and deleted by Shutdown, so an application that
    // was shut down cannot start again.
    if (!ZAR::g_Repository || !runtime_) {
        std::cerr << "The game cannot start: no resource repository, or it was shut down\n";
        return false;
    }
    // Set before the loading, so Instance() already answers with this object during the steps
    // below.
    g_Started = this;
    if (ZAR::g_Settings) ZAR::g_Settings->keepAspect = true;
    ZAR::g_Repository->MountRepository("");
    ZAR::g_Repository->MountRepository("data");
    MountDataFolders();

    pugi::xml_document* defaults = ZAR::AcquireSceneXml(kOptionsFile);
    if (!defaults) ZAR::FatalLoadError(kOptionsFile);
    ReadPropertyList(options_, *defaults);
    ZAR::ReleaseSceneXml(defaults);

    if (!LoadEdition()) {
        std::cerr << "The game cannot start: \"" << kEditionsResource << "\" has no edition \""
                  << options_.GetString("edition") << "\"\n";
        return false;
    }
    LoadLanguage();
    if (!LoadEdgeSprites()) {
        std::cerr << "The game cannot start: the edge sprites \"" << kEdgeSpritesResource
                  << "\" are missing\n";
        return false;
    }
    // Must precede ApplyDisplayMode, which reads "fullscreen" from the options.
    LoadSavedOptions();
    ApplyDisplayMode();
    if (!runtime_->game) runtime_->game = KeepGame(std::make_unique<gcGame>(*this));
    return true;
}

bool gcApplication::LoadEdition() {
    pugi::xml_document* editions = ZAR::AcquireSceneXml(kEditionsResource);
    if (!editions) ZAR::FatalLoadError(kEditionsResource);
    // Each record is read on top of the ones before it; the first that names the wanted
    // edition ends the reading.
    const std::string wanted = options_.GetString("edition");
    bool matched = false;
    // If the third record matches, keys that only the first two set stay in edition_. If none
    // matches, edition_ ends as all records combined and the result is false.
    for (pugi::xml_node record = editions->document_element().first_child(); record && !matched;
         record = record.next_sibling()) {
        if (record.type() != pugi::node_element) continue;
        edition_.LoadFromXml(record);
        matched = edition_.GetString("type") == wanted;
    }
    ZAR::ReleaseSceneXml(editions);

    // Needs the edition read above, since that names the gameplay file.
    pugi::xml_document* gameplay = ZAR::AcquireSceneXml(edition_.GetString("gameplay"));
    if (!gameplay) ZAR::FatalLoadError("edition.gameplay");
    ReadPropertyList(gameplaySettings_, *gameplay);
    ZAR::ReleaseSceneXml(gameplay);
    return matched;
}

void gcApplication::LoadLanguage() {
    ZAR::ZCLanguage& language = runtime_->language;
    language.Unmount();
    language.baseFolder = "data/";
    language.defaultLanguage = options_.GetString("lang");
    language.fallbackLanguage = language.defaultLanguage;
    pugi::xml_document* strings = language.Select("");
    // A game without its texts would show keys everywhere: both are load failures.
    if (!strings) ZAR::FatalLoadError("strings.xml");
    ZAR::ZC_STRING_TABLE& table = runtime_->stringTable;
    table.keyColumn = 1;
    table.textColumn = 2;
    if (!table.LoadFromDocument(*strings)) ZAR::FatalLoadError("strings.xml");
}

bool gcApplication::LoadEdgeSprites() {
    pugi::xml_document* data = ZAR::AcquireSceneXml(kEdgeSpritesResource);
    if (!data) return false;
    const pugi::xml_node ear = data->document_element().child("ear");
    // A missing "ear" yields empty nodes, not a failure; the answer is false just when the whole
    // resource is missing.
    tileSprite_ = std::make_unique<ZAR::G_SPRITE>(ear.child("ear_tile"));
    lineSprite_ = std::make_unique<ZAR::G_SPRITE>(ear.child("ear_line"));
    for (ZAR::G_SPRITE* sprite : {tileSprite_.get(), lineSprite_.get()}) {
        RepeatTexture(*sprite);
        sprite->AcquireTexture();
    }
    ZAR::ReleaseSceneXml(data);
    return true;
}

bool gcApplication::LoadSavedOptions() {
    const std::string folder = GetSettingsFolder();
    if (folder.empty()) return false;
    const std::string path = folder + kOptionsFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // A file that does not parse reads as one without "fullscreen".
    pugi::xml_document document;
    document.load_file(path.c_str());
    ZAR::ZCPropertyMap saved;
    ReadPropertyList(saved, document);
    // This is the one key taken over: the other options keep their shipped values, although Save
    // writes them all.
    options_.SetString("fullscreen", saved.GetString("fullscreen"));
    return true;
}

void gcApplication::MountDataFolders() {
    dataFolders_.clear();
    CollectDataFolders("data/share");
    if (!ZAR::g_Repository) return;
    for (const std::string& path : dataFolders_) ZAR::g_Repository->MountRepository(path.c_str());
}

// If "data/share" holds a file f and a folder d, and d holds a file g, the order is d/g, f, d.
// "data/share" itself is not listed.
void gcApplication::CollectDataFolders(const std::string& path) {
    // Files, then folders; everything below an entry comes before the entry itself.
    const std::string folder = ZAR::GetPaths().resources + path;
    std::vector<std::string> names;
    ZAR::ListDirectory(folder, ZAR::kListFiles, "*", names);
    ZAR::ListDirectory(folder, ZAR::kListFolders, "*", names);
    for (const std::string& name : names) CollectDataFolders(path + "/" + name);
    for (const std::string& name : names) dataFolders_.push_back(path + "/" + name);
}

void gcApplication::UnmountDataFolders() {
    // Uses the recorded list instead of reading the disk again, so the paths are the ones that
    // were mounted.
    if (ZAR::g_Repository)
        for (const std::string& path : dataFolders_)
            ZAR::g_Repository->UnmountRepository(path.c_str());
    dataFolders_.clear();
}

void gcApplication::Shutdown() {
    tileSprite_.reset();
    lineSprite_.reset();
    if (runtime_) {
        // The game shuts down first, while the windows, packs and language it may use still exist.
        if (runtime_->game) runtime_->game->Shutdown();
        runtime_->windowManager.DestroyAllWindows();
        runtime_->packManager.Release();
        runtime_->language.Unmount();
    }
    if (ZAR::g_Repository) {
        // Collected once while the folders are still mounted, after the users above have let go,
        // and again after the unmounting.
        ZAR::g_Repository->CollectResourceGarbage();
        UnmountDataFolders();
        ZAR::g_Repository->UnmountRepository("data");
        ZAR::g_Repository->UnmountRepository("");
        ZAR::g_Repository->CollectResourceGarbage();
    }
    // The game object outlives this, because KeepGame owns it and the runtime holds a plain
    // pointer.
    runtime_.reset();
    if (g_Started == this) g_Started = nullptr;
}

std::string gcApplication::GetSettingsFolder() const {
    // Worked out at every call from the options, so it depends on "company" and "product" having
    // been loaded.
    return FindSettingsFolder(options_.GetString("company"), options_.GetString("product")).path;
}

std::string gcApplication::SettingsFolderProblem() const {
    return FindSettingsFolder(options_.GetString("company"), options_.GetString("product")).problem;
}

bool gcApplication::CheckSettingsFolder() {
    if (!GetSettingsFolder().empty()) return true;
    if (!settingsProblemReported_)
        std::cerr << "The game saves nothing: " << SettingsFolderProblem() << '\n';
    // Later refusals stay silent; the flag is not cleared again for this object.
    settingsProblemReported_ = true;
    return false;
}

std::string gcApplication::WriteOptionsXml() const {
    pugi::xml_document document;
    options_.SaveToXml(document.append_child("game"));
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    return text.str();
}

bool gcApplication::Save() {
    // Comes first because an empty folder would turn the path into a bare "game.xml" in the
    // working directory.
    if (!CheckSettingsFolder()) return false;
    const std::string folder = GetSettingsFolder();
    const std::string path = folder + kOptionsFile;
    if (!ZAR::MakeDirectories(folder)) {
        std::cerr << path << ": not saved: cannot create the folder " << folder << '\n';
        return false;
    }
    return WriteFileAtomically(path, WriteOptionsXml());
}

void gcApplication::ApplyDisplayMode() {
    // The options and the edge layout are read by every frame on the main thread.
    ZAR::RunOnMainThread([this] { ApplyDisplayModeNow(); });
}

bool gcApplication::IsDesktopBelowGameSize() {
    int width = 0, height = 0;
    DesktopSize(width, height);
    // One short side is enough: 1280 by 720 counts as below, because 720 is under 768, while 1024
    // by 768 does not.
    return width > 0 && height > 0 && (width < kGameWidth || height < kGameHeight);
}

void gcApplication::ApplyDisplayModeNow() {
    int width = 0, height = 0;
    DesktopSize(width, height);
    // Comes before the mode is applied, so the forced value is the one used. It changes the option
    // itself, so the next Save writes it too.
    if (IsDesktopBelowGameSize()) options_.SetBool("fullscreen", true);
    if (ZAR::g_Settings) ZAR::EngineSetDisplayMode(options_.GetBool("fullscreen"));
    // Window placements are computed in the game area itself (1024 by 768), whatever the mode.
    layout_ = EdgeLayoutFor(width, height);
}

void gcApplication::SetFullscreen(bool fullscreen) {
    // Changes the option alone; the window follows at the next ApplyDisplayMode.
    options_.SetBool("fullscreen", fullscreen);
}

int gcApplication::Platform() const {
    return ZAR::PlatformFromName(edition_.GetString("platform"));
}

bool gcApplication::IsMobilePlatform() const {
    const int platform = Platform();
    // Any code other than 0 and 1 counts as mobile.
    return platform != 0 && platform != 1;
}

void gcApplication::DrawEdgeSprites() {
    if (!tileSprite_ || !lineSprite_) return;
    // On a desktop platform a windowed game has no margins to cover; a mobile platform draws them
    // whatever the option says.
    if (!options_.GetBool("fullscreen") && !IsMobilePlatform()) return;
    int width = 0, height = 0;
    DesktopSize(width, height);
    const ZAR::ZS_TEXTURE* line = lineSprite_->texture;
    const float lineWidth = line ? static_cast<float>(line->width) : 0.0f;
    const float lineHeight = line ? static_cast<float>(line->height) : 0.0f;
    for (const EdgeSpriteDraw& draw :
         EdgeSpriteDraws(layout_, width, height, lineWidth, lineHeight)) {
        ZAR::G_SPRITE& sprite = draw.tile ? *tileSprite_ : *lineSprite_;
        // Two sprites serve all the draws, so size, texture coordinates and hot spot are set anew
        // for each. The coordinates are fitted after the size they depend on.
        sprite.SetSize(draw.width, draw.height);
        sprite.FitTexCoords();
        sprite.SetHotSpot(0.0f, 0.0f, draw.hotSpot);
        ZAR::ZC_MESH::DrawAt(sprite, draw.x, draw.y, 0.0f, 1.0f, 1.0f);
    }
}

void gcApplication::SetGroupVolume(const char* group, float volume) {
    if (!runtime_) return;
    // A group the library does not have is passed over.
    if (ZAR::ZS_SOUND_GROUP* found = runtime_->soundLibrary.FindGroup(group))
        found->SetVolume(volume);
}

void gcApplication::MuteSound() {
    // The player's stored volumes are left alone, which lets RestoreVolumes bring them back.
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kMusicGroup, 0.0f);
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup, 0.0f);
}

void gcApplication::RestoreVolumes() {
    // Read at the time of the call, so after a change of player this applies the new player's
    // volumes.
    const ZCPlayer* player = runtime_ ? runtime_->playerManager.GetCurrentPlayer() : nullptr;
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kMusicGroup,
                   player ? player->musicVolume : kVolumeWithoutPlayer);
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup,
                   player ? player->soundVolume : kVolumeWithoutPlayer);
}
