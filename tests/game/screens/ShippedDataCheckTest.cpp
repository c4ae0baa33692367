// The whole game's data check: the shipped Resources loaded headless as the game loads them
// (start-up, the loader's Init and PrepareWindows, the tutorial's step windows, every window
// activated and refreshed), then held to the code and to each other. Every window of the scene
// list is of the class of its "_type"; every window the code names is there, of the class the
// code needs; every widget a screen binds is there, of its kind; every string-table key that
// the code and the data use has an English text; every picture, font, sound and description
// named anywhere loads; every label names its colour; and every text fits its widget in its
// font. (That every pack pairs its level files with its layout items is ShippedPacks', in
// tests/game/shell.) A complaint names the file (and line) or the window and the widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_PANEL.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/platform/PlatformImage.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"
#include "engine/text/Utf8.h"
#include "engine/text/WideFormat.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcGameplay.h"
#include "game/screens/ProfileNameDialog.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_Help.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/screens/gcWindow_Sidebar.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/screens/gcWindow_TrophyGet.h"
#include "game/shell/G_TROPHY.h"
#include "game/shell/ScreenInterfaces.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCPack.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/gcTutorialManager.h"
#include "game/shell/gcWindow_TutorialStep.h"
#include "tests/game/screens/LoadedGame.h"
#include "tests/game/screens/ShippedDataFiles.h"
#include "tests/support/WidgetScene.h"

namespace {

namespace fs = std::filesystem;
using screen_testing::LoadedGame;
using ZAR::ZC_GUI_OBJECT;
using ZAR::ZCWindow;

// ---- classes and kinds ----

using WindowTest = bool (*)(const ZCWindow*);

// Demands the class itself and not one derived from it, since typeid on the dereferenced pointer
// gives the object's real class. The null test must come first: typeid of a dereferenced null
// pointer throws.
template <class W>
bool Exactly(const ZCWindow* window) {
    return window && typeid(*window) == typeid(W);
}

// Accepts the class, a class derived from it or an implementer of an interface, which is what a
// caller that casts the window needs. A null window gives a null cast and so false.
template <class W>
bool Implements(const ZCWindow* window) {
    return dynamic_cast<const W*>(window) != nullptr;
}

bool AnyWindow(const ZCWindow* window) {
    return window != nullptr;
}

// Each "_type" and the class its registration must make.
struct TypeClass {
    const char* type;
    WindowTest is;
    const char* className;
};

// The scene list check looks a file's "_type" up here and applies the test of its row. The rows
// all use Exactly, so a registration that makes a base or derived class fails. A type without a
// row is printed as a note and does not fail, so a new window class needs a row here to be held to
// its class.
const TypeClass kTypeClasses[] = {
    {ZAR::ZCWindow_Confirm::kType, &Exactly<ZAR::ZCWindow_Confirm>, "ZCWindow_Confirm"},
    {ZAR::ZCWindow_Editbox::kType, &Exactly<ZAR::ZCWindow_Editbox>, "ZCWindow_Editbox"},
    {ZAR::ZCWindow_Simple::kType, &Exactly<ZAR::ZCWindow_Simple>, "ZCWindow_Simple"},
    {gcWindow_ConfirmEx::kType, &Exactly<gcWindow_ConfirmEx>, "gcWindow_ConfirmEx"},
    {gcWindow_Players::kType, &Exactly<gcWindow_Players>, "gcWindow_Players"},
    {gcWindow_Title::kType, &Exactly<gcWindow_Title>, "gcWindow_Title"},
    {gcWindow_TitleTop::kType, &Exactly<gcWindow_TitleTop>, "gcWindow_TitleTop"},
    {gcWindow_GameStart::kType, &Exactly<gcWindow_GameStart>, "gcWindow_GameStart"},
    {gcWindow_GameMenu::kType, &Exactly<gcWindow_GameMenu>, "gcWindow_GameMenu"},
    {gcWindow_GameFinish::kType, &Exactly<gcWindow_GameFinish>, "gcWindow_GameFinish"},
    {gcWindow_TrophyGet::kType, &Exactly<gcWindow_TrophyGet>, "gcWindow_TrophyGet"},
    {gcWindow_BarHealth::kType, &Exactly<gcWindow_BarHealth>, "gcWindow_BarHealth"},
    {gcWindow_BarMoney::kType, &Exactly<gcWindow_BarMoney>, "gcWindow_BarMoney"},
    {gcWindow_Shop::kType, &Exactly<gcWindow_Shop>, "gcWindow_Shop"},
    {gcWindow_Offerwall::kType, &Exactly<gcWindow_Offerwall>, "gcWindow_Offerwall"},
    {gcWindow_Pack::kType, &Exactly<gcWindow_Pack>, "gcWindow_Pack"},
    {gcWindow_Level::kType, &Exactly<gcWindow_Level>, "gcWindow_Level"},
    {gcWindow_PackTutorial::kType, &Exactly<gcWindow_PackTutorial>, "gcWindow_PackTutorial"},
    {gcWindow_Trophy::kType, &Exactly<gcWindow_Trophy>, "gcWindow_Trophy"},
    {gcWindow_TutorialStep::kType, &Exactly<gcWindow_TutorialStep>, "gcWindow_TutorialStep"},
    {gcWindow_Options::kType, &Exactly<gcWindow_Options>, "gcWindow_Options"},
    {gcWindow_Sidebar::kType, &Exactly<gcWindow_Sidebar>, "gcWindow_Sidebar"},
    {gcWindow_Help::kType, &Exactly<gcWindow_Help>, "gcWindow_Help"},
    {gcWindow_HelpEx::kType, &Exactly<gcWindow_HelpEx>, "gcWindow_HelpEx"},
};

// The comparison is between a std::string and a C string, so it goes by content and by case. A
// type that has no row gives null.
const TypeClass* ClassOfType(const std::string& type) {
    for (const TypeClass& row : kTypeClasses)
        if (type == row.type) return &row;
    return nullptr;
}

// The values are indexes into the table in RowOf, so a new kind goes in the same place in both.
// kSlider has to stay last, because the size check there is counted from it.
enum class Kind {
    kAny,
    kLabel,
    kButton,
    kImage,
    kList,
    kLineBox,
    kPageNumber,
    kCheckBox,
    kSlider,
};

// dynamic_cast accepts a derived widget and turns null into null, so the test can be given a
// lookup's result as it comes. With ZC_GUI_OBJECT as W it asks nothing but that the widget exists.
template <class W>
bool IsWidget(const ZC_GUI_OBJECT* widget) {
    return dynamic_cast<const W*>(widget) != nullptr;
}

// Each kind's name for the messages and its test, in the order of Kind.
struct KindRow {
    const char* name;
    bool (*is)(const ZC_GUI_OBJECT*);
};

const KindRow& RowOf(Kind kind) {
    static const KindRow rows[] = {
        {"a widget", &IsWidget<ZC_GUI_OBJECT>},
        {"a label (WLABEL)", &IsWidget<ZAR::ZC_GUI_WLABEL>},
        {"a button (BUTTON5)", &IsWidget<ZAR::ZC_GUI_BUTTON5>},
        {"an image (IMAGE)", &IsWidget<ZAR::ZC_GUI_IMAGE>},
        {"a list (LISTBOX)", &IsWidget<ZAR::ZC_GUI_LISTBOX>},
        {"a line box (LINEBOX)", &IsWidget<ZAR::ZC_GUI_LINEBOX>},
        {"a page indicator (PAGE_NUMBER)", &IsWidget<ZAR::ZCGUI_PageNumber>},
        {"a check box or a switch (CHECKBOX, CHECKBOX_IOS)",
         &IsWidget<ZAR::ZC_GUI_CHECKBOX_INTERFACE>},
        {"a slider (SIMPLESLIDER)", &IsWidget<ZAR::ZC_GUI_SIMPLE_SLIDER>},
    };
    // kSlider is 8, so nine rows are required. This catches a kind added without its row, though
    // not two rows in the wrong order.
    static_assert(std::size(rows) == static_cast<size_t>(Kind::kSlider) + 1);
    return rows[static_cast<size_t>(kind)];
}

// The failure text when the tree has no widget of that id and kind; empty when it has.
std::string MissingWidget(const ZC_GUI_OBJECT* root, int32_t id, Kind kind) {
    const ZC_GUI_OBJECT* widget = root ? root->FindById(id) : nullptr;
    if (RowOf(kind).is(widget)) return "";
    return "widget " + std::to_string(id) + " should be " + RowOf(kind).name +
           (widget ? ", but is of another kind" : ", but there is none");
}

// ---- the loaded game ----

// A tree of widgets the game loaded, and where it comes from.
struct LoadedTree {
    std::string where;
    // Borrowed: the window, pack or level that holds the tree stays its owner, so the pointer is
    // good while the game is loaded.
    ZC_GUI_OBJECT* root;
    float width = 0.0f;  // a cell's; 0 for a window's tree
};

// Goes depth first and visits a widget before its children. A null root or child is passed over.
// The visitor may change a widget's text or visibility but must not add or remove children,
// because the loop is running over that list.
void Walk(ZC_GUI_OBJECT* widget, const std::function<void(ZC_GUI_OBJECT*)>& visit) {
    if (!widget) return;
    visit(widget);
    for (ZC_GUI_OBJECT* child : widget->Children()) Walk(child, visit);
}

// The paged grids a window runs.
std::vector<ZAR::ZCPages*> GridsOf(const ZCWindow& window) {
    // A window's grids are registered among the objects that take its input, so they are found
    // there by their class. Objects of other classes are left out, and a window without a grid
    // gives an empty list.
    std::vector<ZAR::ZCPages*> grids;
    for (size_t i = 0; i < window.InputBots().Count(); ++i)
        if (auto* grid = dynamic_cast<ZAR::ZCPages*>(window.InputBots().ObjectAt(i)))
            grids.push_back(grid);
    return grids;
}

// Where a window comes from, for the messages: its name and its file.
struct WindowFile {
    std::string name;
    std::string resource;
    std::string type;
};

// The window files of the scene list, in order, read through the repository as the game reads
// them.
std::vector<WindowFile> SceneListFiles(const std::string& sceneList) {
    std::vector<WindowFile> files;
    // A document that was acquired has its release further down; a failed acquire is reported and
    // has nothing to release, so the function returns or goes on to the next file. An unreadable
    // window file therefore has no entry in the result.
    pugi::xml_document* list = ZAR::AcquireSceneXml(sceneList);
    EXPECT_NE(list, nullptr) << sceneList;
    if (!list) return files;
    for (pugi::xml_node entry : list->document_element().children("window")) {
        const std::string resource = entry.attribute("file").value();
        pugi::xml_document* window = ZAR::AcquireSceneXml(resource);
        EXPECT_NE(window, nullptr) << sceneList << ": " << resource;
        if (!window) continue;
        const pugi::xml_node root = window->document_element();
        // Name, resource and type are copied into strings before the release, since pugixml's
        // value() points into the document.
        files.push_back(
            {root.attribute("_name").value(), resource, root.attribute("_type").value()});
        ZAR::ReleaseSceneXml(window);
    }
    ZAR::ReleaseSceneXml(list);
    return files;
}

// Loads the whole game anew for each test and keeps what the loading wrote to stderr. SetUp
// captures the output, builds the game and calls Prepare, which loads the tutorial's steps,
// activates and refreshes the windows and activates the level cells. The tests then read windows,
// trees and texts through the helpers. TearDown takes this apart in the opposite order.
class ShippedDataCheck : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        game = std::make_unique<LoadedGame>();
        if (game->ready) Prepare();
        // The captured text has to be fetched before the assertion below can leave SetUp;
        // otherwise stderr would stay redirected for the tests that follow.
        complaints = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(game->ready);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the game may be absent
        // or not ready here. The level cells were activated one by one in Prepare, outside their
        // screen, and are deactivated while the game still exists.
        if (game && game->ready) ForEachLevel([](ZCLevel& level) { level.Deactivate(); });
        // Cleared before the game goes, because the tutorial was built on the game's pack and
        // window managers.
        tutorial.Clear();
        game.reset();
    }

    // The tutorial's step windows, as the tutorial manager loads them, then every window
    // activated and refreshed, so that screens have filled their cells.
    void Prepare() {
        sceneList = SceneListFiles(game->app.Edition().GetString("scenes"));
        const std::string postfix = game->app.Edition().GetString("tutorial_postfix");
        // The tutorial manager puts its step windows into the game's window manager, next to those
        // of the scene list. The loop after it reads the step files again just to note name,
        // resource and type for the messages and for the window count.
        tutorial.Build(Runtime().packManager, &Windows(), postfix);
        for (const TutorialLevel& level : TutorialLevelsOf(Runtime().packManager))
            for (const std::string& resource : level.stepResources) {
                // The same postfix that Build was given decides here, so that steps the edition
                // leaves out are not listed as windows that should exist.
                if (!PassesPostfixFilter(resource, postfix)) continue;
                if (pugi::xml_document* step = ZAR::AcquireSceneXml(resource)) {
                    stepFiles.push_back({step->document_element().attribute("_name").value(),
                                         resource,
                                         step->document_element().attribute("_type").value()});
                    ZAR::ReleaseSceneXml(step);
                }
            }
        for (const auto& window : Windows().Windows()) {
            window->Activate();
            window->Refresh();
        }
        // The level cells, as the level screen activates its pack's.
        ForEachLevel([](ZCLevel& level) { level.Activate(); });
    }
    // Visits the levels of the regular and the tutorial packs. The packs are iterated as const,
    // yet Levels() yields plain ZCLevel pointers, so the visitor may change a level, as activating
    // it does.
    void ForEachLevel(const std::function<void(ZCLevel&)>& visit) {
        for (int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup})
            for (const ZCPack& pack : Runtime().packManager.GetGroup(group))
                for (ZCLevel* level : pack.Levels()) visit(*level);
    }

    gcRuntime& Runtime() { return game->Runtime(); }
    ZAR::ZCWindowManager& Windows() { return game->Windows(); }
    const ZAR::ZC_STRING_TABLE& Strings() { return Runtime().stringTable; }

    // The file a loaded window comes from.
    std::string FileOf(const std::string& name) const {
        // Searches the scene list first and the tutorial steps second; a name in neither gives
        // "?".
        for (const auto* files : {&sceneList, &stepFiles})
            for (const WindowFile& file : *files)
                if (file.name == name) return file.resource;
        return "?";
    }
    std::string WindowPlace(const ZCWindow& window) const {
        return "window \"" + window.name + "\" (" + FileOf(window.name) + ")";
    }

    // Every widget tree the game has loaded: each window's, its grids' items', and the packs'
    // and levels' cells, each once.
    std::vector<LoadedTree> LoadedTrees() {
        // The order decides the name a cell is reported under. The pack screen's grid holds the
        // packs' own cells, so those trees turn up twice: first as "pack ..." and later as "grid
        // item ...". As the packs are added first, the more telling name is the one kept.
        std::vector<LoadedTree> trees;
        std::set<const ZC_GUI_OBJECT*> seen;
        auto add = [&](const std::string& where, ZC_GUI_OBJECT* root, float width = 0.0f) {
            // A null root is skipped, and insert(...).second is true only the first time a root is
            // met, so no tree is walked or reported twice.
            if (root && seen.insert(root).second) trees.push_back({where, root, width});
        };
        for (int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup})
            for (const ZCPack& pack : Runtime().packManager.GetGroup(group)) {
                // The cell's width goes along because a cell's text may have no drawn widget
                // behind it; TextOverflow then measures it against this width. A window's tree
                // keeps 0, which stands for the screen's width there.
                add("pack " + pack.Name() + " (" + pack.Name() + "/main/pack.xml)", pack.Root(),
                    float(pack.width));
                for (const ZCLevel* level : pack.Levels())
                    add("level " + level->Name() + " (" + pack.Name() + "/main/pages.xml)",
                        level->Root(), float(level->width));
            }
        for (const auto& window : Windows().Windows()) {
            add(WindowPlace(*window), window->Root());
            for (ZAR::ZCPages* grid : GridsOf(*window))
                for (size_t i = 0; i < grid->Items().size(); ++i)
                    add(WindowPlace(*window) + ", grid item " + std::to_string(i),
                        grid->Items()[i]->Root(), float(grid->Items()[i]->width));
        }
        return trees;
    }

    // The text a key stands for; empty when the table has none.
    std::string EnglishText(const std::string& key) {
        // The table hands the key itself back when it has no entry, so an unchanged result is read
        // as no text. A text spelt just like its key would count as none too.
        const std::string text = Strings().Lookup(key);
        return text == key ? "" : text;
    }

    ZAR::ZC_SOUND_SYSTEM soundSystem;  // outlives the game, whose sounds it makes
    std::unique_ptr<LoadedGame> game;
    gcTutorialManager tutorial;
    std::vector<WindowFile> sceneList;
    std::vector<WindowFile> stepFiles;
    std::string complaints;
};

}  // namespace

TEST_F(ShippedDataCheck, TheGameLoadsWithoutAWord) {
    // What the loaders complained about is compared with the empty string, so a failure prints the
    // complaint itself. The two list checks make sure that the silence does not come from having
    // loaded nothing.
    EXPECT_EQ(complaints, "");
    EXPECT_FALSE(sceneList.empty());
    EXPECT_GE(stepFiles.size(), 5u) << "the tutorial's steps";
}

// ---- windows and their classes ----

TEST_F(ShippedDataCheck, EveryWindowOfTheSceneListIsOfTheClassOfItsType) {
    // One set covers the scene list and the tutorial steps, because both sorts of window live in
    // one manager. FindWindow goes by name, so a second window of the same name could not be told
    // from the first.
    std::set<std::string> names;
    for (const auto* files : {&sceneList, &stepFiles})
        for (const WindowFile& file : *files) {
            SCOPED_TRACE(file.resource);
            EXPECT_FALSE(file.name.empty()) << "a window without \"_name\"";
            EXPECT_TRUE(names.insert(file.name).second)
                << "a second window \"" << file.name << "\"";
            const ZCWindow* window = Windows().FindWindow(file.name);
            ASSERT_NE(window, nullptr) << "window \"" << file.name << "\" was not made";
            if (const TypeClass* row = ClassOfType(file.type)) {
                EXPECT_TRUE(row->is(window))
                    << "\"_type\" " << file.type << " should make " << row->className;
            } else {
                std::cout << "[ note ] " << file.resource << ": no class to compare for \"_type\" "
                          << file.type << "\n";
            }
        }
    // The loop goes from files to windows; this count closes the other direction. As the names are
    // distinct and a window was found for each, equal totals leave no window without a file.
    EXPECT_EQ(Windows().Windows().size(), sceneList.size() + stepFiles.size())
        << "windows that no file of the scene list or the tutorial made";
}

namespace {

// A window the code shows, hides or finds by name, and what it needs it to be.
struct NamedWindow {
    std::string name;
    WindowTest is;
    const char* needs;
};

// What the code needs of the windows it names beyond being there: the class of each screen,
// and the interfaces and dialogs that the callers cast to.
std::vector<NamedWindow> NamesTheCodeUses() {
    namespace names = window_names;
    // Exactly is used where the code expects one screen class, Implements where callers cast to a
    // dialog or an interface, so that a derived class still passes, and AnyWindow where being
    // there is enough.
    std::vector<NamedWindow> named = {
        {names::kFade, &Exactly<ZAR::ZCWindow_Simple>, "ZCWindow_Simple (the fade)"},
        {names::kTitle, &Exactly<gcWindow_Title>, "gcWindow_Title"},
        {names::kTitleTop, &Exactly<gcWindow_TitleTop>, "gcWindow_TitleTop"},
        {names::kConfirmExit, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {names::kPlayers, &Exactly<gcWindow_Players>, "gcWindow_Players"},
        {names::kPacks, &Exactly<gcWindow_Pack>, "gcWindow_Pack"},
        {names::kLevels, &Exactly<gcWindow_Level>, "gcWindow_Level"},
        {names::kTutorial, &Exactly<gcWindow_PackTutorial>, "gcWindow_PackTutorial"},
        {names::kTrophies, &Exactly<gcWindow_Trophy>, "gcWindow_Trophy"},
        {names::kMoney, &Exactly<gcWindow_BarMoney>, "gcWindow_BarMoney"},
        {names::kLives, &Exactly<gcWindow_BarHealth>, "gcWindow_BarHealth"},
        {names::kLevelIntro, &Exactly<gcWindow_GameStart>, "gcWindow_GameStart"},
        {names::kTutorialQuestion, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {names::kPauseMenu, &Exactly<gcWindow_GameMenu>, "gcWindow_GameMenu"},
        {names::kTrophyGet, &Implements<TrophyShowcase>, "a TrophyShowcase"},
        {names::kOfferwall, &Implements<OfferwallQueue>, "an OfferwallQueue"},
        {names::kShop, &Exactly<gcWindow_Shop>, "gcWindow_Shop"},
        {names::kOptions, &Exactly<gcWindow_Options>, "gcWindow_Options"},
        {names::kSidebar, &Exactly<gcWindow_Sidebar>, "gcWindow_Sidebar"},
        // The screens' own.
        {gcWindow_HelpEx::kHelp, &Exactly<gcWindow_HelpEx>, "gcWindow_HelpEx"},
        {gcWindow_HelpEx::kSolving, &Exactly<gcWindow_HelpEx>, "gcWindow_HelpEx"},
        {gcWindow_HelpEx::kGameplay, &Exactly<gcWindow_HelpEx>, "gcWindow_HelpEx"},
        {gcWindow_HelpEx::kTips, &Exactly<gcWindow_HelpEx>, "gcWindow_HelpEx"},
        {"Credits", &AnyWindow, "a window"},  // the options' own, named in their source file
        {profile_dialog::kWindowName, &Implements<ZAR::ZCWindow_Editbox>, "an edit box"},
        {gcWindow_Players::kConfirmDeleteName, &Implements<gcWindow_ConfirmEx>,
         "gcWindow_ConfirmEx"},
        {gcWindow_GameMenu::kRestartConfirm, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {gcWindow_GameMenu::kRestartConfirmTutorial, &Implements<ZAR::ZCWindow_Confirm>,
         "a confirmation"},
        {gcWindow_GameMenu::kExitConfirm, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {gcWindow_GameMenu::kExitConfirmTutorial, &Implements<ZAR::ZCWindow_Confirm>,
         "a confirmation"},
        {gcWindow_GameMenu::kShopWindow, &Exactly<gcWindow_Shop>, "gcWindow_Shop"},
        {gcWindow_GameFinish::kRestartConfirm, &Implements<ZAR::ZCWindow_Confirm>,
         "a confirmation"},
        {gcWindow_Pack::kClosedMessage, &AnyWindow, "a window"},
        {gcWindow_Pack::kBuyQuestion, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {gcWindow_Pack::kNoMoney, &AnyWindow, "a window"},
        {gcWindow_Level::kNoLives, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {gcWindow_BarHealth::kFeedback, &AnyWindow, "a window"},
        // The level's.
        {gcControl_ButtonResetSelection::kFeedbackWindow, &AnyWindow, "a window"},
        {gcControl_ButtonStore::kShopWindow, &Exactly<gcWindow_Shop>, "gcWindow_Shop"},
        {gcControl_ButtonPause::kMenuWindow, &Exactly<gcWindow_GameMenu>, "gcWindow_GameMenu"},
        {gcGameplay::kSecondChanceWindow, &Implements<ZAR::ZCWindow_Confirm>, "a confirmation"},
        {gameplay::RestartConfirmationName(0), &Implements<ZAR::ZCWindow_Confirm>,
         "a confirmation"},
        {gameplay::RestartConfirmationName(1), &Implements<ZAR::ZCWindow_Confirm>,
         "a confirmation"},
    };
    // The name of the finish window depends on whether the level is a tutorial one, so both
    // answers are listed. Either window has to implement LevelResultWindow.
    for (bool tutorial : {false, true})
        named.push_back({gameplay::FinishWindowName(tutorial), &Implements<LevelResultWindow>,
                         "a LevelResultWindow"});
    // The game object's other names: any window will do.
    for (const char* name : names::kEveryName)
        if (std::none_of(named.begin(), named.end(),
                         [&](const NamedWindow& entry) { return entry.name == name; }))
            named.push_back({name, &AnyWindow, "a window"});
    // By here each name of kEveryName is in the list at least once: with the need given above, or
    // through the loop as "a window". A name added to that array is thus checked for presence with
    // no change here.
    return named;
}

}  // namespace

TEST_F(ShippedDataCheck, EveryWindowTheCodeNamesIsThereOfTheClassItNeeds) {
    for (const NamedWindow& named : NamesTheCodeUses()) {
        const ZCWindow* window = Windows().FindWindow(named.name);
        // EXPECT and not ASSERT, so one run reports all the absent windows; the class is tested
        // only when there is a window to test.
        EXPECT_NE(window, nullptr) << "the code shows or finds window \"" << named.name
                                   << "\", which no file of the scene list makes";
        if (window) {
            EXPECT_TRUE(named.is(window)) << WindowPlace(*window) << " should be " << named.needs;
        }
    }

    // Commands of the data that open or close windows.
    static const std::regex command("windows::(open|close)::([^:]+)");
    // In a value such as "windows::open::Credits" the second group takes what follows "open::" up
    // to the next colon, here "Credits". The search may match in the middle of a longer value, and
    // it takes the first such command in it.
    for (const data_check::DataValue& value : data_check::ShippedDataValues()) {
        std::smatch match;
        if (std::regex_search(value.value, match, command)) {
            EXPECT_NE(Windows().FindWindow(match[2].str()), nullptr)
                << value.place.Text() << ": \"" << value.value << "\" names no window";
        }
    }
}

// Every name of WindowNames.h is in its list, so the check above sees each.
TEST(WindowNamesList, HoldsEveryNameOfTheHeader) {
    // The header is read as text from the source folder, because the program cannot list a
    // namespace's constants at run time.
    std::ifstream header(fs::path(SOURCE_DIR) / "game/shell/WindowNames.h");
    // Matches a declaration whose quoted value starts on the same line as its name, and a name
    // made of k and letters. The header has to keep its declarations in this form for the count
    // below to agree.
    static const std::regex declaration("inline constexpr const char\\* (k[A-Za-z]+) = \"");
    std::set<std::string> declared;
    for (std::string line; std::getline(header, line);) {
        std::smatch match;
        if (std::regex_search(line, match, declaration)) declared.insert(match[1].str());
    }
    ASSERT_FALSE(declared.empty());
    // The counts are compared and not the names, because the header gives identifiers while
    // kEveryName holds their values. One declared name that is not in the array makes the sizes
    // differ by one.
    EXPECT_EQ(declared.size(), std::size(window_names::kEveryName))
        << "a name of game/shell/WindowNames.h is missing from kEveryName";
    const std::set<std::string> listed(std::begin(window_names::kEveryName),
                                       std::end(window_names::kEveryName));
    // Copying into a set drops repeats, so an equal size proves the names distinct. Without this,
    // a name listed twice could make up for one left out.
    EXPECT_EQ(listed.size(), std::size(window_names::kEveryName)) << "a name listed twice";
}

// ---- widgets ----

namespace {

// A widget a class binds: a fixed id, or the id that a key of the window's settings names
// (a key that some windows of the class leave out when `optional`).
struct Bound {
    // Used when `setting` is null. With a setting the id is read from the window file instead,
    // which is why those rows write 0 here.
    int32_t id;
    Kind kind;
    const char* setting = nullptr;
    bool optional = false;
};

// `is` picks the windows that a row applies to. A window is held to each row it passes, so a class
// derived from a dialog answers to the dialog's row as well as to one of its own.
struct ClassWidgets {
    WindowTest is;
    std::vector<Bound> widgets;
};

// Lists per class the widgets its code looks up. The Implements rows reach derived dialogs as
// well, the Exactly rows just the named class. A row with no widgets still counts its class as
// covered, which keeps it out of the notes about classes without a row. The table is static, so it
// is built once, at the first call.
const std::vector<ClassWidgets>& WidgetsOfClasses() {
    using K = Kind;
    static const std::vector<ClassWidgets> table = {
        {&Implements<ZAR::ZCWindow_Confirm>,
         {{ZAR::ZCWindow_Confirm::kLabelId, K::kLabel},
          {ZAR::ZCWindow_Confirm::kYesId, K::kButton}}},
        {&Implements<ZAR::ZCWindow_Editbox>,
         {{ZAR::ZCWindow_Editbox::kLineBoxId, K::kLineBox},
          {ZAR::ZCWindow_Editbox::kOkId, K::kButton},
          {ZAR::ZCWindow_Editbox::kCancelId, K::kButton},
          {ZAR::ZCWindow_Editbox::kErrorLabelId, K::kLabel}}},
        {&Exactly<gcWindow_Title>,
         {{gcWindow_Title::kPlayId, K::kButton},
          {gcWindow_Title::kOptionsId, K::kButton},
          {gcWindow_Title::kExitId, K::kButton}}},
        {&Exactly<gcWindow_TitleTop>, {{gcWindow_TitleTop::kAnchorId, K::kAny}}},
        {&Exactly<gcWindow_Players>,
         {{gcWindow_Players::kListId, K::kList},
          {gcWindow_Players::kNewId, K::kButton},
          {gcWindow_Players::kDeleteId, K::kButton},
          {gcWindow_Players::kSelectId, K::kButton}}},
        {&Exactly<gcWindow_GameStart>,
         {{gcWindow_GameStart::kNumberLabel, K::kLabel},
          {gcWindow_GameStart::kTipLabel, K::kLabel},
          {gcWindow_GameStart::kCloseButton, K::kButton}}},
        {&Exactly<gcWindow_GameMenu>,
         {{gcWindow_GameMenu::kResume, K::kButton},
          {gcWindow_GameMenu::kRestart, K::kButton},
          {gcWindow_GameMenu::kExit, K::kButton},
          {gcWindow_GameMenu::kOptions, K::kButton},
          {gcWindow_GameMenu::kShop, K::kButton}}},
        {&Exactly<gcWindow_GameFinish>,
         {{gcWindow_GameFinish::kTimeLabel, K::kLabel},
          {gcWindow_GameFinish::kHintsLabel, K::kLabel},
          {gcWindow_GameFinish::kErrorsLabel, K::kLabel},
          {gcWindow_GameFinish::kCoinsLabel, K::kLabel},
          {gcWindow_GameFinish::kBestLabel, K::kLabel},
          {gcWindow_GameFinish::kNumberLabel, K::kLabel},
          {gcWindow_GameFinish::kMoneyLabel, K::kLabel},
          {gcWindow_GameFinish::kNext, K::kButton},
          {gcWindow_GameFinish::kRestart, K::kButton},
          {gcWindow_GameFinish::kLevels, K::kButton},
          {0, K::kImage, "star_one"},
          {0, K::kImage, "star_two"},
          {0, K::kImage, "star_three"},
          {0, K::kAny, "star_image_1"},
          {0, K::kAny, "star_image_2"},
          {0, K::kAny, "star_image_3"}}},
        {&Exactly<gcWindow_TrophyGet>,
         {{gcWindow_TrophyGet::kIcon, K::kImage},
          {gcWindow_TrophyGet::kBonusLabel, K::kLabel},
          {gcWindow_TrophyGet::kCloseButton, K::kButton}}},
        {&Exactly<gcWindow_BarHealth>,
         {{gcWindow_BarHealth::kLivesLabel, K::kLabel},
          {gcWindow_BarHealth::kCountdownLabel, K::kLabel}}},
        {&Exactly<gcWindow_BarMoney>,
         {{gcWindow_BarMoney::kStarsLabel, K::kLabel},
          {gcWindow_BarMoney::kMoneyLabel, K::kLabel}}},
        {&Exactly<gcWindow_Shop>,
         {{gcWindow_Shop::kCloseId, K::kButton},
          {gcWindow_Shop::kMoneyId, K::kLabel},
          {gcWindow_Shop::kOfferwallId, K::kButton}}},
        {&Exactly<gcWindow_Offerwall>,
         {{gcWindow_Offerwall::kOpenId, K::kButton},
          {gcWindow_Offerwall::kClaimId, K::kButton},
          {gcWindow_Offerwall::kEmptyId, K::kAny}}},
        {&Exactly<gcWindow_Level>, {{0, K::kPageNumber, "gui_pagination"}}},
        // The grid screens bind their grid's page indicator alone ("pages" "gui", below).
        {&Exactly<gcWindow_Pack>, {}},
        {&Exactly<gcWindow_PackTutorial>, {}},
        {&Exactly<gcWindow_Trophy>, {}},
        {&Exactly<gcWindow_TutorialStep>,
         {{0, K::kButton, "button_next", true},
          {0, K::kButton, "button_start_game", true},
          {0, K::kImage, "error_id", true}}},
        {&Exactly<gcWindow_Options>,
         {{gcWindow_Options::kOkId, K::kButton},
          {gcWindow_Options::kCancelId, K::kButton},
          {gcWindow_Options::kHelpId, K::kButton},
          {gcWindow_Options::kCreditsId, K::kButton},
          {gcWindow_Options::kFullscreenId, K::kCheckBox},
          {gcWindow_Options::kCursorId, K::kCheckBox},
          {gcWindow_Options::kSoundId, K::kSlider},
          {gcWindow_Options::kMusicId, K::kSlider},
          {gcWindow_Options::kFullscreenLabelId, K::kAny}}},
        {&Exactly<gcWindow_Sidebar>,
         {{gcWindow_Sidebar::kPacksId, K::kButton},
          {gcWindow_Sidebar::kTrophiesId, K::kButton},
          {gcWindow_Sidebar::kOptionsId, K::kButton},
          {gcWindow_Sidebar::kBackId, K::kButton},
          {gcWindow_Sidebar::kShopId, K::kButton},
          {gcWindow_Sidebar::kTutorialId, K::kButton},
          {gcWindow_Sidebar::kOfferwallId, K::kButton}}},
        {&Exactly<gcWindow_Help>, {{gcWindow_Help::kCloseId, K::kButton}}},
        {&Exactly<gcWindow_HelpEx>,
         {{0, K::kButton, "gui_solving", true},
          {0, K::kButton, "gui_gameplay", true},
          {0, K::kButton, "gui_tips", true},
          {0, K::kButton, "gui_close"},
          {0, K::kButton, "gui_back", true}}},
    };
    return table;
}

// The "settings" of a window file as key and value; the class reads the rest.
std::map<std::string, std::string> FileSettings(const std::string& resource) {
    std::map<std::string, std::string> settings;
    // A file that cannot be read gives an empty map, and the lookups of required settings then
    // fail in the caller. When a key stands twice, the later value replaces the earlier one.
    if (pugi::xml_document* document = ZAR::AcquireSceneXml(resource)) {
        for (pugi::xml_node param :
             document->document_element().child("settings").children("param"))
            settings[param.attribute("key").value()] = param.attribute("value").value();
        ZAR::ReleaseSceneXml(document);
    }
    return settings;
}

// The id of the page indicator that the window file's grid ("pages" "gui") names; 0 for none.
int32_t GridIndicatorOf(const std::string& resource) {
    // A file without "pages" or without "gui" gives 0, and so does one that cannot be read; the
    // caller takes 0 as nothing to check.
    int32_t id = 0;
    if (pugi::xml_document* document = ZAR::AcquireSceneXml(resource)) {
        id = document->document_element().child("pages").attribute("gui").as_int(0);
        ZAR::ReleaseSceneXml(document);
    }
    return id;
}

}  // namespace

TEST_F(ShippedDataCheck, EveryWidgetAScreenBindsIsThereOfItsKind) {
    // Holds the class names that matched some row, so the loop of notes further down can tell
    // which classes the table does not know.
    std::set<std::string> covered;
    for (const auto& window : Windows().Windows()) {
        const std::string where = WindowPlace(*window);
        const std::string file = FileOf(window->name);
        const std::map<std::string, std::string> settings = FileSettings(file);
        for (const ClassWidgets& row : WidgetsOfClasses()) {
            if (!row.is(window.get())) continue;
            covered.insert(typeid(*window).name());
            for (const Bound& bound : row.widgets) {
                int32_t id = bound.id;
                if (bound.setting) {
                    // A setting that is not in the file is a failure unless the row calls it
                    // optional; in both cases there is no id to look up, so the loop goes on. A
                    // setting that is there is checked even when optional: the widget it names
                    // must exist.
                    const auto named = settings.find(bound.setting);
                    if (named == settings.end()) {
                        EXPECT_TRUE(bound.optional)
                            << where << ": no setting \"" << bound.setting << "\"";
                        continue;
                    }
                    id = std::stoi(named->second);
                }
                const std::string missing = MissingWidget(window->Root(), id, bound.kind);
                EXPECT_EQ(missing, "")
                    << where
                    << (bound.setting ? std::string(", setting \"") + bound.setting + "\""
                                      : std::string())
                    << ": " << missing;
            }
        }
        if (const int32_t indicator = GridIndicatorOf(file)) {
            EXPECT_EQ(MissingWidget(window->Root(), indicator, Kind::kPageNumber), "")
                << where << ": the grid's \"pages\" \"gui\"";
        }
        for (const auto& [id, sound] : window->sounds)
            EXPECT_NE(window->Root()->FindById(id), nullptr)
                << where << ": the sound \"" << sound << "\" of widget " << id
                << ", which is not there";
    }
    // Widgets that a class binds in a window of another class.
    const struct {
        // The options screen binds the credits' close button by an id of its own, although the
        // button lies in the "Credits" window. The loop above goes by a window's own class and
        // cannot see that.
        const char* window;
        int32_t id;
        Kind kind;
    } elsewhere[] = {{"Credits", gcWindow_Options::kCreditsCloseId, Kind::kButton}};
    for (const auto& bound : elsewhere) {
        const ZCWindow* window = Windows().FindWindow(bound.window);
        ASSERT_NE(window, nullptr) << bound.window;
        EXPECT_EQ(MissingWidget(window->Root(), bound.id, bound.kind), "") << WindowPlace(*window);
    }
    for (const auto& window : Windows().Windows()) {
        const char* type = typeid(*window).name();
        // The insert at the end marks the class as seen, so a class with several windows gets one
        // note. Plain ZCWindow_Simple windows are left out of the notes.
        if (!covered.count(type) && !Exactly<ZAR::ZCWindow_Simple>(window.get()) &&
            covered.insert(type).second)
            std::cout << "[ note ] " << WindowPlace(*window)
                      << ": its class has no row of the widgets it binds\n";
    }

    // The cells: pack and level cells name their widgets in their properties, the shop's and
    // the trophy screen's cells are of their classes.
    auto cellWidget = [](const ZAR::ZCPagesItem& cell, const char* key, Kind kind) {
        // Tested first so that a cell without the property is reported as such, and not as a
        // widget that cannot be found.
        if (!cell.properties.Has(key)) return std::string("no property \"") + key + "\"";
        return MissingWidget(cell.Root(), cell.properties.GetInt(key), kind);
    };
    for (int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup})
        for (const ZCPack& pack : Runtime().packManager.GetGroup(group)) {
            const std::string where = pack.Name() + "/main/pack.xml";
            // The tutorial packs' cells show neither state nor stars.
            const bool regular = group == ZCPack::kRegularGroup;
            for (const auto& [key, kind] : {std::pair{"gui_open", Kind::kImage},
                                            {"gui_close", Kind::kImage},
                                            {"gui_active", Kind::kImage},
                                            {"gui_score", Kind::kLabel},
                                            {"gui_required", Kind::kLabel}})
                if (regular || pack.properties.Has(key)) {
                    // A regular pack must have all five properties. A tutorial pack may leave them
                    // out, but one it does have must name a widget of the right kind.
                    EXPECT_EQ(cellWidget(pack, key, kind), "") << where << ": " << key;
                }
            for (const ZCLevel* level : pack.Levels()) {
                const std::string at = pack.Name() + "/main/pages.xml, " + level->Name();
                for (const char* key : {"gui_open", "gui_close", "gui_active"})
                    EXPECT_EQ(cellWidget(*level, key, Kind::kImage), "") << at << ": " << key;
                EXPECT_EQ(cellWidget(*level, "gui_number", Kind::kLabel), "") << at;
                // The cell names the first star, and the other two follow by id: with "gui_star"
                // at 10 the stars are 10, 11 and 12.
                for (int32_t star = 0; star < 3; ++star)
                    EXPECT_EQ(
                        MissingWidget(level->Root(), level->properties.GetInt("gui_star") + star,
                                      Kind::kImage),
                        "")
                        << at << ": star " << star;
            }
        }
    // Counted because the loop below checks whatever cells it meets; without the totals it would
    // also pass with none.
    int shopCards = 0, trophyCells = 0;
    for (const auto& window : Windows().Windows())
        for (ZAR::ZCPages* grid : GridsOf(*window))
            for (ZAR::ZCPagesItem* item : grid->Items()) {
                const std::string where =
                    WindowPlace(*window) + ", grid item " + std::to_string(item->Index());
                // Stays empty for the cells of other grids, such as the packs', which were checked
                // above through their properties.
                std::vector<std::pair<int32_t, Kind>> widgets;
                if (dynamic_cast<gcPagesItem_Shop*>(item)) {
                    ++shopCards;
                    widgets = {{gcPagesItem_Shop::kBuyId, Kind::kButton},
                               {gcPagesItem_Shop::kTitleId, Kind::kLabel},
                               {gcPagesItem_Shop::kAnnotationId, Kind::kLabel},
                               {gcPagesItem_Shop::kPriceId, Kind::kLabel},
                               {gcPagesItem_Shop::kPictureId, Kind::kImage},
                               {gcPagesItem_Shop::kSoldOutId, Kind::kAny}};
                } else if (dynamic_cast<gcPagesItem_Trophy*>(item)) {
                    ++trophyCells;
                    widgets = {{gcPagesItem_Trophy::kClosedIcon, Kind::kImage},
                               {gcPagesItem_Trophy::kOpenIcon, Kind::kImage},
                               {gcPagesItem_Trophy::kTitle, Kind::kLabel},
                               {gcPagesItem_Trophy::kDescription, Kind::kLabel},
                               {gcPagesItem_Trophy::kBonus, Kind::kLabel}};
                }
                for (const auto& [id, kind] : widgets)
                    EXPECT_EQ(MissingWidget(item->Root(), id, kind), "") << where;
            }
    EXPECT_EQ(shopCards, static_cast<int>(Runtime().storeItems.size()));
    EXPECT_EQ(trophyCells, static_cast<int>(Runtime().trophyList.Trophies().size()));
}

// ---- texts ----

TEST_F(ShippedDataCheck, EveryKeyTheCodeAndTheDataUseHasAnEnglishText) {
    // Every label of the data: a key, unless it holds no word (a number filled in later).
    int keys = 0;
    for (const data_check::DataLabel& label : data_check::ShippedDataLabels()) {
        // A label such as "0/36" holds no letter; it is a place for a number and is not looked up.
        if (!data_check::HasLetter(label.text)) continue;
        ++keys;
        EXPECT_NE(EnglishText(label.text), "")
            << label.place.Text() << ": label " << label.id << " \"" << label.text
            << "\" is no key of the string table with an English text";
    }
    EXPECT_GT(keys, 100);
    // Every other value of the data in the form of a key: settings, tips, trophies, the store.
    for (const data_check::DataValue& value : data_check::ShippedDataValues()) {
        // The form of the value alone makes it a key here, so a value in that form must have a
        // text whatever element of the data holds it.
        if (!data_check::IsStringKey(value.value)) continue;
        EXPECT_NE(EnglishText(value.value), "")
            << value.place.Text() << ": <" << value.element << "> " << value.name << " \""
            << value.value << "\" has no English text";
    }
    // Every key of the game's sources.
    const std::vector<data_check::SourceKey> sourceKeys = data_check::SourceStringKeys();
    EXPECT_FALSE(sourceKeys.empty());
    for (const data_check::SourceKey& key : sourceKeys)
        EXPECT_NE(EnglishText(key.key), "")
            << key.place.Text() << ": \"" << key.key << "\" has no English text";

    // What the readers take as keys: the store's titles (the items' names) and annotations,
    // the trophies, the intro's tips.
    std::function<void(const StoreItemList&)> store = [&](const StoreItemList& items) {
        // The lambda is held in a std::function so that it can call itself: an item's tiers are
        // items as well and may have tiers in turn. The walk ends at items whose list of tiers is
        // empty.
        for (const auto& item : items) {
            EXPECT_NE(EnglishText(item->GetString("name")), "")
                << "store item \"" << item->GetString("name") << "\": no title text";
            EXPECT_NE(EnglishText(item->GetString("annotation")), "")
                << "store item \"" << item->GetString("name") << "\": no annotation text";
            store(item->Tiers());
        }
    };
    store(Runtime().storeItems);
    for (const auto& trophy : Runtime().trophyList.Trophies()) {
        EXPECT_NE(EnglishText(trophy->name), "") << "trophy " << trophy->name;
        EXPECT_NE(EnglishText(trophy->desc), "")
            << "trophy " << trophy->name << ": " << trophy->desc;
    }
    auto& intro = game->Window<gcWindow_GameStart>(window_names::kLevelIntro);
    // The loop below would pass over an empty list of tips, so a minimum is asserted first.
    ASSERT_GE(intro.Tips().Entries().size(), 2u);
    for (const auto& [index, key] : intro.Tips().Entries())
        EXPECT_NE(EnglishText(key.AsString()), "")
            << FileOf(intro.name) << ": tip " << index << " \"" << key.AsString() << "\"";

    // And what the loaded labels show: no key left as it stands.
    for (const LoadedTree& tree : LoadedTrees())
        Walk(tree.root, [&](ZC_GUI_OBJECT* widget) {
            auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(widget);
            if (!label) return;
            // The loaded labels also show texts that code has set or put together, which the scan
            // of the data files cannot see. "_txt_" anywhere in the shown text means that a key
            // went through untranslated.
            EXPECT_EQ(label->Text().find(L"_txt_"), std::wstring::npos)
                << tree.where << ": label " << label->Id() << " shows a key: \""
                << ZAR::WideToUtf8(label->Text()) << "\"";
        });
}

TEST_F(ShippedDataCheck, EveryLabelNamesItsColour) {
    const std::vector<data_check::DataLabel> labels = data_check::ShippedDataLabels();
    EXPECT_GT(labels.size(), 100u);
    for (const data_check::DataLabel& label : labels)
        EXPECT_TRUE(label.namesColour)
            << label.place.Text() << ": label " << label.id
            << " names no FONT_COLOR (the readers' white does not read on the light panels)";
}

// ---- files ----

namespace {

// What loading a named file gives: empty when it loads, else why not.
std::string LoadNamedFile(const std::string& name) {
    const std::string extension = fs::path(name).extension().string();
    // The form of the name decides how it is read. A qualified resource name has a blank between
    // folder and file, as in "data/share/main/windows file.xml", and goes to the repository, as
    // does a plain name without a slash. A name with a slash and no blank is a path on disk.
    if (name.find(' ') == std::string::npos && name.find('/') != std::string::npos) {
        // A path below the Resources folder, read straight from disk (the loading splashes).
        const fs::path path = testkit::ShippedResources() / name;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!fs::is_regular_file(path)) return "there is no such file";
        return ZAR::PlatformDecodeImageFile(path.string(), width, height, rgba)
                   ? ""
                   : "the picture does not decode";
    }
    // The null test covers a run in which no repository is set up; the name then counts as not
    // found.
    if (!ZAR::g_Repository || !ZAR::g_Repository->FindQualified(name))
        return "there is no such resource";
    if (extension == ".png" || extension == ".jpg") {
        ZAR::ZS_TEXTURE* texture = ZAR::AcquireSceneTexture(name);
        // A picture that cannot be loaded shows up as the default texture, so having got a texture
        // proves nothing by itself. The comparison is made before the release, while the texture
        // is still held.
        const bool real = !ZAR::IsDefaultTexture(texture);
        ZAR::ReleaseSceneTexture(texture);
        return real ? "" : "the picture does not decode";
    }
    if (extension == ".xml") {
        pugi::xml_document* document = ZAR::AcquireSceneXml(name);
        const bool parsed = document != nullptr;
        ZAR::ReleaseSceneXml(document);
        return parsed ? "" : "the description does not parse";
    }
    return "";  // sounds: through the sound library below
}

// Whether the loaded widget has the picture or font it names.
std::string MissingArt(ZC_GUI_OBJECT* widget) {
    // A widget is tried against the classes in turn, and the first thing found lacking is
    // returned. For a label the font itself comes first, because the question about its picture
    // makes sense only once the font is loaded.
    if (auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(widget)) {
        if (!label->IsLoaded()) return "no font \"" + label->FontDescriptionName() + "\"";
        if (ZAR::IsDefaultTexture(label->font.Texture()))
            return "no font picture \"" + label->FontTextureName() + "\"";
    }
    // No quad means that the button has nothing to draw with; the default texture means that its
    // own picture did not load. The panel is judged the same way.
    if (auto* button = dynamic_cast<ZAR::ZC_GUI_BUTTON5*>(widget))
        if (!button->Quad() || ZAR::IsDefaultTexture(button->Quad()->texture))
            return "no picture \"" + button->TextureName() + "\"";
    if (auto* panel = dynamic_cast<ZAR::ZC_GUI_PANEL*>(widget))
        if (!panel->Quad() || ZAR::IsDefaultTexture(panel->Quad()->texture))
            return "no picture \"" + panel->TextureName() + "\"";
    if (auto* image = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(widget))
        if (!image->animation.HasRealTexture())
            return "no picture \"" + image->animation.TextureName() + "\"";
    if (auto* dots = dynamic_cast<ZAR::ZCGUI_PageNumber*>(widget))
        if (!dots->DotSprite().HasRealTexture())
            return "no picture \"" + dots->DotSprite().TextureName() + "\"";
    if (auto* box = dynamic_cast<ZAR::ZC_GUI_LINEBOX*>(widget))
        if (!box->Font()) return "no font";
    // Also reached by widgets of other classes, which have no picture or font that is checked
    // here.
    return "";
}

}  // namespace

TEST_F(ShippedDataCheck, EveryFileTheDataNamesIsThereAndLoads) {
    // Every value of the data that names a file, as the game looks it up once everything is
    // mounted: a plain or qualified resource name, or a path below Resources.
    const std::string packSettings = game->app.Edition().GetString("pack_item");
    // The map loads a file once however often the data names it: emplace keeps the first place and
    // ignores later ones, and that place goes into the message. The pack settings name is left out
    // because it is a bare file name that stands for one file in each pack's folder; the loop
    // below checks those.
    std::map<std::string, data_check::Place> named;
    for (const data_check::DataValue& value : data_check::ShippedDataValues())
        if (data_check::NamesFile(value.value) && value.value != packSettings)
            named.emplace(value.value, value.place);
    EXPECT_GT(named.size(), 200u);
    for (const auto& [name, place] : named) {
        const std::string problem = LoadNamedFile(name);
        EXPECT_EQ(problem, "") << place.Text() << ": \"" << name << "\": " << problem;
    }
    // The edition's pack settings file, in every pack's "main" folder.
    for (int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup})
        for (const ZCPack& pack : Runtime().packManager.GetGroup(group))
            EXPECT_TRUE(fs::is_regular_file(testkit::ShippedResources() / pack.Name() / "main" /
                                            packSettings))
                << pack.Name() << ": no main/" << packSettings;

    // The fonts the text styles name, in the fonts list.
    for (const data_check::DataValue& value : data_check::ShippedDataValues()) {
        // These are the three names under which the data gives a font by its name; other values
        // are passed over.
        if (value.name != "fntName" && value.name != "font" && value.name != "font_extra_text")
            continue;
        EXPECT_NE(Runtime().fontLibrary.Find(value.value), nullptr)
            << value.place.Text() << ": <" << value.element << "> " << value.name << " \""
            << value.value << "\" is no font of the fonts list";
    }
    for (const auto& [fontName, font] : Runtime().fontLibrary.Fonts()) {
        EXPECT_GT(font->GlyphCount(), 90u) << "font \"" << fontName << "\"";
        EXPECT_FALSE(ZAR::IsDefaultTexture(font->Texture())) << "font \"" << fontName << "\"";
    }
    ASSERT_NE(game->Game().Cursor().sprite, nullptr);
    EXPECT_TRUE(game->Game().Cursor().sprite->HasRealTexture()) << gcGame::kCursorResource;

    // Every widget of every loaded tree has its picture and its font.
    for (const LoadedTree& tree : LoadedTrees())
        Walk(tree.root, [&](ZC_GUI_OBJECT* widget) {
            const std::string missing = MissingArt(widget);
            EXPECT_EQ(missing, "") << tree.where << ": widget " << widget->Id() << ": " << missing;
        });
    for (const auto& window : Windows().Windows()) {
        if (!window->background) continue;
        EXPECT_TRUE(window->background->HasRealTexture())
            << WindowPlace(*window) << ": no background \"" << window->background->TextureName()
            << "\"";
    }
}

TEST_F(ShippedDataCheck, EverySoundLoadsAndEverySoundTheGameNamesIsThere) {
    // The game's sounds decoded from their files, through the library the game read.
    game->resources.Repository().SetSoundFactory(soundSystem.GetSoundFactory());
    ZAR::ZS_SOUND_GROUP* effects =
        Runtime().soundLibrary.FindGroup(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup);
    ZAR::ZS_SOUND_GROUP* music =
        Runtime().soundLibrary.FindGroup(ZAR::ZC_SOUND_LIBRARY::kMusicGroup);
    ASSERT_NE(effects, nullptr) << gcGame::kSoundsResource << ": no group \"sounds\"";
    ASSERT_NE(music, nullptr) << gcGame::kSoundsResource << ": no group \"music\"";
    EXPECT_FALSE(music->entries.empty()) << gcGame::kSoundsResource << ": no music";
    for (const auto& [groupName, group] : Runtime().soundLibrary.Groups()) {
        // Loading fills the entries' `sound`; one that is still null afterwards belongs to a file
        // that is absent or does not decode.
        group->LoadSounds();
        for (const auto& [name, entry] : group->entries)
            EXPECT_NE(entry->sound, nullptr)
                << gcGame::kSoundsResource << ": " << groupName << " \"" << name << "\" ("
                << entry->path << ") does not load";
    }

    // The effects the code plays, and those the windows give their widgets.
    std::vector<std::string> played = {"levelshow", "levelloose", "levelwin", "hint"};
    // Runs the reward rule over right and wrong cells of both element types, four cases, and
    // collects the sound it names for each. The names thus come from the rule itself and are not
    // repeated here.
    const RuleValues rules;
    for (bool right : {false, true})
        for (int32_t type : {GEElement::Square, GEElement::Cross})
            played.push_back(gameplay::RewardForCell(right, type, false, true, rules).sound);
    for (const std::string& name : played)
        EXPECT_NE(effects->FindSound(name), nullptr) << "the game plays \"" << name << "\"";
    for (const auto& window : Windows().Windows())
        for (const auto& [id, sound] : window->sounds)
            EXPECT_NE(effects->FindSound(sound), nullptr)
                << WindowPlace(*window) << ": widget " << id << " plays \"" << sound
                << "\", which is no sound of the group \"sounds\"";
}

// ---- texts in their widgets ----

namespace {

// Room a text keeps free inside its widget on either side: a nine-slice panel's frame (its ink
// stroke is 3 pixels wide), or a picture's edge.
constexpr float kPanelMargin = 12.0f;
constexpr float kPictureMargin = 8.0f;
// The number a label's format is measured with: the widest a count of the game reaches.
constexpr int kWidestNumber = 8888;

// The edges of what was drawn. With `drawn` false nothing was, and the edges then say nothing.
struct Box {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool drawn = false;
    float Width() const { return right - left; }
};

// What the widget's own drawing covers on the screen (its children left out), as if shown.
Box DrawnBox(testkit::RecordingDevice& device, ZC_GUI_OBJECT* widget) {
    // A hidden widget could not be measured, so it is made visible for one Draw and then put back
    // as it was. The box is the bounds of the quads that this Draw recorded on the device.
    const bool visible = widget->visible;
    widget->visible = true;
    const testkit::DrawnBox drawn = testkit::BoundsOf(device.Record([&] { widget->Draw(); }));
    widget->visible = visible;
    return {drawn.left, drawn.top, drawn.right, drawn.bottom, drawn.quads > 0};
}

// Whether a text is a format the window fills with a number.
bool IsNumberFormat(const std::wstring& text) {
    // These are the two conversions looked for; a text with another one, such as "%s", is measured
    // as it stands.
    return text.find(L"%d") != std::wstring::npos || text.find(L"%i") != std::wstring::npos;
}

// The text's lines measured in a font, the widest first.
uint32_t WidestLine(const ZAR::ZC_FONT& font, const std::wstring& text) {
    uint32_t widest = 0;
    // For "ab\ncd" the first line runs from 0 to 2 and the second from 3 to 5; start then becomes
    // 6 and the loop ends. At the last line find gives npos, which min turns into the length. An
    // empty text is measured once, as an empty line.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        widest =
            std::max(widest, font.MeasureLine(std::wstring_view(text).substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

// Where a label's text runs past the widget it lies on (the nearest one above it that draws);
// empty when it fits, or when it lies over the screen alone. A format is measured filled.
std::string TextOverflow(testkit::RecordingDevice& device, ZAR::ZC_GUI_WLABEL& label,
                         float alone = 0.0f) {
    // The label is changed in place for the measurement, so its text is kept here and put back
    // before the first return. The message uses the text as measured, with the number filled in.
    const std::wstring shown = label.Text();
    // "%d" is measured as "8888": the width of the conversion says nothing about the width of the
    // number that will stand there.
    if (IsNumberFormat(shown))
        label.SetText(ZAR::WideToUtf8(ZAR::FormatWideString(shown, {kWidestNumber})));
    const Box text = DrawnBox(device, &label);
    const std::string measured = ZAR::WideToUtf8(label.Text());
    label.SetText(ZAR::WideToUtf8(shown));
    // The widget the text lies on: the nearest one above it that draws across the text's middle
    // (a caption under an icon lies on what holds the icon).
    const float middle = (text.top + text.bottom) / 2.0f;
    ZC_GUI_OBJECT* holder = label.Parent();
    Box room;
    // Climbs from the label's parent to the first widget that drew something and spans the height
    // of the text's middle. With a caption at y 120 under an icon drawn from 40 to 100, the icon
    // is passed over and the panel behind both is taken. `holder` ends as null when no widget up
    // to the root will do.
    for (; holder; holder = holder->Parent()) {
        room = DrawnBox(device, holder);
        if (room.drawn && room.top <= middle && middle <= room.bottom) break;
    }
    // `alone` is the cell's width, or 0 for a tree that has none, which means the screen's width.
    // The box is centred on 0, though just its width is used from here on.
    if (!holder) {
        // A text over a cell or the screen alone: within the cell's width, or the screen's.
        const float width = alone > 0.0f ? alone : ZAR::kWindowAreaWidth;
        room = {-width / 2.0f, 0.0f, width / 2.0f, 0.0f, true};
    }
    // A text lying alone and one on a nine-slice panel get the wider margin; a text on another
    // sort of widget gets the picture's.
    const float margin =
        !holder || holder->Type() == ZAR::GUI_TYPE_PANEL9 ? kPanelMargin : kPictureMargin;
    // On a holder the edges are compared, so a short text that lies too far to one side can still
    // fail. Alone, just the width counts: a cell 200 wide leaves 200 - 24 = 176 for the text.
    const bool fits = holder ? text.left >= room.left + margin && text.right <= room.right - margin
                             : text.Width() <= room.Width() - 2.0f * margin;
    if (fits) return "";
    return "label " + std::to_string(label.Id()) + " \"" + measured + "\" spans x " +
           std::to_string(int(text.left)) + " to " + std::to_string(int(text.right)) +
           " in its font \"" + label.FontDescriptionName() + "\"; " +
           (holder ? "widget " + std::to_string(holder->Id()) + " leaves it x " +
                         std::to_string(int(room.left + margin)) + " to " +
                         std::to_string(int(room.right - margin))
                   : "it lies alone, with room for " +
                         std::to_string(int(room.Width() - 2 * margin)) + " pixels");
}

}  // namespace

TEST_F(ShippedDataCheck, EveryTextFitsItsWidgetInItsFont) {
    testkit::RecordingDevice& device = *game->device;
    int measured = 0;
    for (const LoadedTree& tree : LoadedTrees())
        Walk(tree.root, [&](ZC_GUI_OBJECT* widget) {
            auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(widget);
            // Empty labels have nothing to measure, and one without a loaded font cannot be
            // measured; the check of the files reports that one.
            if (!label || label->Text().empty() || !label->IsLoaded()) return;
            ++measured;
            const std::string overflow = TextOverflow(device, *label, tree.width);
            EXPECT_EQ(overflow, "") << tree.where << ": " << overflow;
        });
    // Counts the labels really measured, so that the test fails if the conditions above start to
    // skip nearly all of them.
    EXPECT_GT(measured, 200);

    // Every tip in the intro's tip line.
    auto& intro = game->Window<gcWindow_GameStart>(window_names::kLevelIntro);
    auto* tipLine =
        dynamic_cast<ZAR::ZC_GUI_WLABEL*>(intro.Root()->FindById(gcWindow_GameStart::kTipLabel));
    ASSERT_NE(tipLine, nullptr);
    // The tip line is borrowed to measure the tips one after another and gets its text back at the
    // end. The walk above measured just the text it was showing.
    const std::wstring tipShown = tipLine->Text();
    for (const auto& [index, key] : intro.Tips().Entries()) {
        tipLine->SetText(Strings().Lookup(key.AsString()));
        const std::string overflow = TextOverflow(device, *tipLine);
        EXPECT_EQ(overflow, "") << WindowPlace(intro) << ": tip " << index << ": " << overflow;
    }
    tipLine->SetText(ZAR::WideToUtf8(tipShown));
}

// The texts that windows draw themselves in the styles of their settings, centred: within the
// panel they lie on.
TEST_F(ShippedDataCheck, EveryTextAWindowDrawsItselfFitsItsPanel) {
    testkit::RecordingDevice& device = *game->device;
    // The widest line decides, so a text with line breaks is judged by that one. A style without a
    // font counts as a text that does not fit. The margin is taken off twice, once for either
    // side.
    auto fits = [&](const ZAR::ZC_FONT* font, const std::wstring& text, const Box& room) {
        return font && WidestLine(*font, text) <= room.Width() - 2.0f * kPanelMargin;
    };

    // Each trophy's title and description in the pop-up.
    auto& popUp = game->Window<gcWindow_TrophyGet>(window_names::kTrophyGet);
    // Asserted apart from the checks below, so that an unset style is reported as that and not as
    // a text too long for each trophy.
    ASSERT_NE(popUp.TitleStyle().font, nullptr);
    ASSERT_NE(popUp.DescriptionStyle().font, nullptr);
    ZC_GUI_OBJECT* card = popUp.Root()->FindById(20);
    ASSERT_NE(card, nullptr) << WindowPlace(popUp) << ": the pop-up's panel 20";
    const Box cardBox = DrawnBox(device, card);
    for (const auto& trophy : Runtime().trophyList.Trophies()) {
        const std::wstring title = Strings().LookupWide(trophy->name);
        const std::wstring description = Strings().LookupWide(trophy->desc);
        EXPECT_TRUE(fits(popUp.TitleStyle().font, title, cardBox))
            << WindowPlace(popUp) << ": the title of " << trophy->name;
        EXPECT_TRUE(fits(popUp.DescriptionStyle().font, description, cardBox))
            << WindowPlace(popUp) << ": the description of " << trophy->name;
    }

    // The title bar's greeting, with a long name, and its change line.
    auto& top = game->Window<gcWindow_TitleTop>(window_names::kTitleTop);
    ZC_GUI_OBJECT* anchor = top.Root()->FindById(gcWindow_TitleTop::kAnchorId);
    ASSERT_NE(anchor, nullptr);
    const Box topBox = DrawnBox(device, anchor);
    const std::wstring longName = L"Alexandra Whitfield";  // a name of 20 characters or so
    EXPECT_TRUE(
        fits(top.BigStyle().font, ZAR::FormatWideString(top.Greeting(), {longName}), topBox))
        << WindowPlace(top) << ": the greeting of \"" << ZAR::WideToUtf8(longName) << "\"";
    EXPECT_TRUE(fits(top.MediumStyle().font, top.ChangeText(), topBox))
        << WindowPlace(top) << ": the change line";

    // The result's names and values side by side, each pair within its half of the panel.
    auto& finish = game->Window<gcWindow_GameFinish>(gameplay::FinishWindowName(false));
    // Measures a text in the font of the label with that id, whatever the label shows at the
    // moment. When there is no such label the result is 1e9, too wide for the comparisons below,
    // so they fail and nothing is dereferenced.
    const auto width = [&](int32_t id, const std::wstring& text) {
        auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(finish.Root()->FindById(id));
        return label ? static_cast<float>(label->font.MeasureLine(text)) : 1e9f;
    };
    const float pair = 230.0f;  // from a name's left edge to its value's right edge
    // A name and its value, with 16 kept between them, must take less than 230, so the two texts
    // together have to stay under 214.
    EXPECT_LT(width(21, L"Time") + width(gcWindow_GameFinish::kTimeLabel, L"01:02:05") + 16.0f,
              pair);
    EXPECT_LT(width(22, L"Best time") + width(gcWindow_GameFinish::kBestLabel, L"01:02:05") + 16.0f,
              pair);
    EXPECT_LT(width(25, L"Coins earned") + width(gcWindow_GameFinish::kCoinsLabel, L"8888") + 16.0f,
              pair);
    EXPECT_LT(width(26, L"Your coins") + width(gcWindow_GameFinish::kMoneyLabel, L"88888") + 16.0f,
              pair);
}

// ---- the in-level windows' own settings ----

TEST(ScreenTypesTest, EachClassHasItsRowOnItsPathOnly) {
    // The two loops mirror each other: the first three types belong to the engine's factory, the
    // last three to the game's creator. Testing that a type is absent from the other path keeps it
    // from being registered on both.
    for (const char* type :
         {gcWindow_GameStart::kType, gcWindow_GameMenu::kType, gcWindow_GameFinish::kType}) {
        EXPECT_TRUE(ZAR::ZCWindowFactory::IsRegistered(type)) << type;
        EXPECT_FALSE(IsWindowTypeRegistered(type)) << type;
    }
    for (const char* type :
         {gcWindow_TrophyGet::kType, gcWindow_BarHealth::kType, gcWindow_BarMoney::kType}) {
        EXPECT_TRUE(IsWindowTypeRegistered(type)) << type;
        EXPECT_FALSE(ZAR::ZCWindowFactory::IsRegistered(type)) << type;
    }
    EXPECT_FALSE(ZAR::ZCWindowFactory::IsRegistered("twindow_gamestart"));
    EXPECT_FALSE(IsWindowTypeRegistered("GG_WINDOW_Health"));
}

TEST_F(ShippedDataCheck, TheInLevelWindowsReadTheirSettings) {
    // The star settings are read by a window from its own file, so both finish windows are asked
    // for their three stars.
    for (bool tutorial : {false, true}) {
        const char* name = gameplay::FinishWindowName(tutorial);
        EXPECT_EQ(game->Window<gcWindow_GameFinish>(name).Stars().size(), 3u) << name;
    }
    auto& popUp = game->Window<gcWindow_TrophyGet>(window_names::kTrophyGet);
    EXPECT_NE(popUp.TitleStyle().font, nullptr);
    EXPECT_NE(popUp.DescriptionStyle().font, nullptr);
    EXPECT_EQ(game->Window<gcWindow_BarHealth>(window_names::kLives).FullLivesText(), L"Full");
}
