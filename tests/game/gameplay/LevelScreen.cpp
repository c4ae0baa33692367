/*
 * Puts a whole level on screen for tests without the game's own level controller. The constructor
 * mounts folders, fills the settings keys and hands the shared settings and fonts to the board,
 * the ambient and the controls before they load. Load then reads a level's XML, acquires its
 * textures and fires the start event on the shared hub; Play opens cells, and Update and Draw run
 * frames. One flag tracks whether level textures are held, so a reload or the destructor releases
 * them once.
 */
#include "tests/game/gameplay/LevelScreen.h"

#include "engine/graphics/SceneResources.h"
#include "engine/text/HotSpot.h"
#include "game/gameplay/GameplayEvents.h"
#include "tests/support/EngineScopes.h"

namespace level_testing {

namespace {

const char* const kFolders[] = {"data/share/font", "data/share/main/board",
                                "data/share/main/gameplay", "data/share/main/backgrounds",
                                "data/share/main/gui"};

// The gameplay settings' keys of the shipped description files.
const char* const kFiles[][2] = {
    {"numbers", "numbers.xml"},           {"effects", "effects.xml"},
    {"ambient", "ambient.xml"},           {"check_mode", "check_mode.xml"},
    {"hint_button", "hint_button.xml"},   {"pause_button", "pause_button.xml"},
    {"store_button", "store_button.xml"}, {"reset_selection", "reset_selection.xml"},
};

}  // namespace

LevelScreen::LevelScreen() {
    bool mounted = true;
    // The call stands before the && so that every folder is still mounted after one has failed;
    // swapping the operands would stop at the first failure.
    for (const char* folder : kFolders) mounted = resources.Mount(folder) == 1 && mounted;
    // Values have the form "folder file", split by a space. They must be set before the effects
    // are read below, since that path comes from the "effects" key.
    for (const auto& [key, file] : kFiles)
        gameplaySettings.SetString(key, std::string("data/share/main/gameplay ") + file);
    const bool haveFonts = fonts.Load("data/share/font fonts.xml") > 0;
    pugi::xml_document* effects = ZAR::AcquireSceneXml(gameplaySettings.GetString("effects"));
    const bool haveEffects = effects && settings.LoadEffects(effects->document_element(), &fonts);
    if (effects) ZAR::ReleaseSceneXml(effects);
    board.SetGameplaySettings(&gameplaySettings);
    board.SetFontLibrary(&fonts);
    ambient.SetGameplaySettings(&gameplaySettings);
    ambient.SetFontLibrary(&fonts);
    controls.Context().gameplaySettings = &gameplaySettings;
    controls.Build([] { return 0; });
    // LoadAll runs last and only if the earlier steps succeeded, because && stops at the first
    // false.
    ready_ = mounted && haveFonts && haveEffects && controls.LoadAll();
}

LevelScreen::~LevelScreen() {
    // Level textures go first, then the effects, which were loaded against the fonts, and the font
    // textures last.
    ReleaseLevel();
    settings.effectsAnimations.clear();
    fonts.ReleaseTextures();
}

std::array<ZAR::G_SPRITE*, 3> LevelScreen::LevelSprites() {
    return {&settings.blockSprite, &settings.fillSelectionSprite, &settings.crossSelectionSprite};
}

void LevelScreen::ReleaseLevel() {
    if (!textured_) return;
    background.ReleaseTexture();
    ambient.ReleaseTextures();
    controls.ReleaseTextures();
    for (ZAR::G_SPRITE* sprite : LevelSprites()) sprite->ReleaseTexture();
    board.ReleaseTextures();
    textured_ = false;
}

bool LevelScreen::Load(const std::string& pack, const std::string& file, uint32_t hints,
                       int32_t allowedErrors) {
    // Releasing comes before the background sprite is replaced further down. A failed load returns
    // with no level textures held.
    ReleaseLevel();
    ambient.ResetLevel();
    level.reset();
    if (!level.load_file((resources.Resources() / pack / file).c_str())) return false;
    const pugi::xml_node root = level.document_element();
    if (!settings.Load(root.child("settings")) || !board.Load(root.child("gElements")) ||
        !ambient.Load())
        return false;
    ambient.SetErrorLimit(allowedErrors);
    controls.SetHintCount(hints);
    background = ZAR::G_SPRITE("bg_" + pack + ".png");
    background.AcquireTexture();
    background.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotUpperLeft);
    ambient.AcquireTextures();
    controls.AcquireTextures();
    for (ZAR::G_SPRITE* sprite : LevelSprites()) sprite->AcquireTexture();
    board.AcquireTextures();
    textured_ = true;
    hub.Fire(GEGame::kLevelStarted, false);
    return true;
}

void LevelScreen::Play(int rows, int wrong) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < settings.grid.x; ++c) {
            const gcElement* cell = board.CellAt(c, r);
            if (board.BeginSelectionAt(cell->type, {c, r}, true))
                board.CommitSelection(cell->type, true);
        }
    // Goes up from the bottom row and places at most one wrong cross per row, so fewer land if
    // rows run out. With 5 rows, Play(2, 1) tries row 4 first and never reaches rows 0 and 1.
    for (int r = settings.grid.y - 1; r >= rows && wrong > 0; --r)
        for (int c = 0; c < settings.grid.x && wrong > 0; ++c)
            if (board.CellAt(c, r)->type == GEElement::Square &&
                board.BeginSelectionAt(GEElement::Cross, {c, r}, true)) {
                board.CommitSelection(GEElement::Cross, true);
                --wrong;
                break;
            }
    testkit::FrameDeltaScope delta(1.0f / 30.0f);
    // 150 frames of 1/30 s make 5 s of level time.
    for (int i = 0; i < 150; ++i) Update();
}

void LevelScreen::Update() {
    ambient.Update();
    controls.Update();
    board.Update();
}

void LevelScreen::Draw() {
    background.Draw();
    ambient.RenderUnderBoard();
    board.Render();
    ambient.Render();
    controls.Render();
}

}  // namespace level_testing
