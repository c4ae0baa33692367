// The windows by class: which class a window description makes along the factory and the
// game's creator, the check of the class of every window a screen finds by name, and the
// localisation of widget trees.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <typeinfo>

#include "engine/gui/GuiReader.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/LocalizeGuiTree.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcApplication.h"
#include "tests/game/screens/ShippedGame.h"
#include "tests/support/ShippedStrings.h"
#include "tests/support/WindowKit.h"

namespace {

using ZAR::ZCWindow;

// The window a description makes as the manager makes it: the factory first, then the game's
// creator.
std::unique_ptr<ZCWindow> Make(const std::string& xml) {
    pugi::xml_document document;
    document.load_string(xml.c_str());
    // The creator is asked only when the factory returns null, so a type known to both is made by
    // the factory. Two null answers give null, which the IsNone rows of the table expect.
    std::unique_ptr<ZCWindow> window = ZAR::ZCWindowManager::CreateWindowFromDocument(document);
    return window ? std::move(window) : CreateWindowByType(document);
}

// The types are compared exactly, so a window of a class derived from W does not count, as it
// would with dynamic_cast. Null is tested first because typeid of a dereferenced null pointer
// throws.
template <class W>
bool Is(const ZCWindow* window) {
    return window && typeid(*window) == typeid(W);
}

// Has the same signature as Is, so the table can hold either one as a plain function pointer.
bool IsNone(const ZCWindow* window) {
    return window == nullptr;
}

class WindowClassesTest : public ::testing::Test {
protected:
    // The screens are built from app, so app has to be declared first; it is then also destroyed
    // last.
    gcApplication app;
    ScreenApplicationForTesting screens{app};
};

}  // namespace

TEST_F(WindowClassesTest, EachTypeMakesItsClassAlongItsPath) {
    // Each row gives the window's attributes, the check for its class and the expected name. The
    // name is compared only if a window was made, so it stays empty in the IsNone rows. The last
    // group shows that types are matched with their case.
    const struct {
        const char* window;
        bool (*is)(const ZCWindow*);
        const char* name;
    } cases[] = {
        // The factory: a window without "_name" keeps the default name.
        {R"(_type="GG_WINDOW_TITLE" _name="Title")", &Is<gcWindow_Title>, "Title"},
        {R"(_type="GG_WINDOW_TITLE")", &Is<gcWindow_Title>, "gWidnow"},
        {R"(_type="GG_WINDOW_TITLE_TOP" _name="Top")", &Is<gcWindow_TitleTop>, "Top"},
        {R"(_type="GG_WINDOW_PLAYERS")", &Is<gcWindow_Players>, "gWidnow"},
        {R"(_type="GG_WINDOW_CONFIRM_EX" _name="Ask")", &Is<gcWindow_ConfirmEx>, "Ask"},
        {R"(_type="G_WINDOW_CONFIRM")", &Is<ZAR::ZCWindow_Confirm>, "gWidnow"},
        // The game's creator, which makes no window without a name.
        {R"(_type="G_WINDOW_EDITBOX" _name="Box")", &Is<ZAR::ZCWindow_Editbox>, "Box"},
        {R"(_type="G_WINDOW_EDITBOX")", &IsNone, ""},
        {R"(_type="G_WINDOW_SIMPLE" _name="Fade")", &Is<ZAR::ZCWindow_Simple>, "Fade"},
        {R"(_type="G_WINDOW_SIMPLE")", &IsNone, ""},
        // Neither.
        {R"(_type="gg_window_title" _name="T")", &IsNone, ""},
        {R"(_type="G_WINDOW_Simple" _name="T")", &IsNone, ""},
        {R"(_type="GG_WINDOW_NOTHING" _name="T")", &IsNone, ""},
        {R"(_name="T")", &IsNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<ZCWindow> window =
            Make(std::string("<window ") + c.window + "><GUI/></window>");
        EXPECT_TRUE(c.is(window.get()));
        if (window) EXPECT_EQ(window->name, c.name);
    }
    // The class of a window does not tell which path made it, so the creator's registry is asked
    // directly that it lacks these types.
    for (const char* type :
         {"GG_WINDOW_TITLE", "GG_WINDOW_TITLE_TOP", "GG_WINDOW_PLAYERS", "GG_WINDOW_CONFIRM_EX"})
        EXPECT_FALSE(IsWindowTypeRegistered(type)) << type << ": the factory's, not the creator's";
}

TEST_F(WindowClassesTest, ATypeTheFactoryKnowsNeverReachesTheCreator) {
    constexpr const char* kBoth = "TEST_WINDOW_OF_BOTH";
    // The two makers give different classes for one type, so the class of the result tells which
    // of them was used.
    ZAR::ZCWindowFactory::Register(kBoth, &MakeWindow<ZAR::ZCWindow_Confirm>);
    RegisterWindowType(kBoth, &MakeWindow<ZAR::ZCWindow_Simple>);
    const std::unique_ptr<ZCWindow> window = Make(R"(<window _type="TEST_WINDOW_OF_BOTH"/>)");
    EXPECT_TRUE(Is<ZAR::ZCWindow_Confirm>(window.get()));
    // With the factory's entry gone, the same type falls through to the creator. The next
    // description carries a name because the creator makes no window without one.
    ZAR::ZCWindowFactory::UnregisterForTesting(kBoth);
    EXPECT_TRUE(
        Is<ZAR::ZCWindow_Simple>(Make(R"(<window _type="TEST_WINDOW_OF_BOTH" _name="B"/>)").get()));
}

TEST_F(WindowClassesTest, LocalizeGuiTreeGivesEveryLabelOfTheTreeItsText) {
    // LocalizeGuiTree is handed only the tree, so the strings have to be in the application's
    // table before it is called.
    ASSERT_TRUE(testkit::LoadShippedStrings(app.Runtime()->stringTable));
    pugi::xml_document document;
    // One label sits directly in the button and two lie deeper, in a panel inside it, so the walk
    // has to go down through nested widgets. The last label's key is not in the table.
    document.load_string(R"(
        <BUTTON5 ID="1" TEXTURE="b.png"><CONTEXT>
            <WLABEL ID="2" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="title_txt_play"/>
            <PANEL ID="3" TEXTURE="p.png"><CONTEXT>
                <WLABEL ID="4" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="players_txt_new"/>
                <WLABEL ID="5" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="no such key"/>
            </CONTEXT></PANEL>
        </CONTEXT></BUTTON5>)");
    const std::unique_ptr<ZAR::ZC_GUI_OBJECT> tree =
        ZAR::LoadGuiObject(document.document_element());
    ASSERT_NE(tree, nullptr);
    LocalizeGuiTree(tree.get());
    // The cast is dereferenced without a check, so pass only ids of labels: 2, 4 or 5, but not the
    // panel's 3.
    auto text = [&](int32_t id) {
        return dynamic_cast<ZAR::ZC_GUI_WLABEL*>(tree->FindById(id))->Text();
    };
    EXPECT_EQ(text(2), L"Play");
    EXPECT_EQ(text(4), L"New");
    // A key without an entry stays as the label's text instead of leaving it empty.
    EXPECT_EQ(text(5), L"no such key");
    // A null tree has to be accepted without a crash.
    LocalizeGuiTree(nullptr);
}

// Every window a screen finds by name is used only when it is of the class the screen needs.
TEST(WindowsFoundByName, AWindowOfAnotherClassIsNotUsed) {
    screen_testing::ShippedGame shipped;
    auto* title = shipped.Window<gcWindow_Title>("Title");
    auto* top = shipped.Window<gcWindow_TitleTop>("Title_Top");
    auto* players = shipped.Window<gcWindow_Players>("Players");
    // The order matters: the last case adds a profile, and with a current profile OnPlay and
    // ChangeProfile go straight on without looking for the name dialog. The actions capture local
    // pointers, so the table holds std::function and not plain function pointers.
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"Confirm_Exit", [&] { title->OnExit(); }},
        {"Players_EditBox", [&] { title->OnPlay(); }},
        {"Players_EditBox", [&] { top->ChangeProfile(); }},
        {"Players_Confirm_Del",
         [&] {
             shipped.AddProfiles({L"Dora"});
             shipped.Windows().Show("Players");
             players->OnDelete();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipped window steps aside for a plain one of the same name.
        ZCWindow* shippedWindow = shipped.Windows().FindWindow(c.name);
        ASSERT_NE(shippedWindow, nullptr);
        // The shipped window stays in the manager under another name, so a search for the usual
        // name finds only the plain window added next.
        shippedWindow->name += "_aside";
        ZCWindow* plain = shipped.Windows().AddWindow(testkit::LoadTestWindow<ZAR::ZCWindow_Simple>(
            std::string(R"(<window _typeOpen="SH_MOMENTAL" _name=")") + c.name +
            R"("><GUI/></window>)"));
        // Errors are captured around the action alone, so messages from loading the plain window
        // do not mix with the complaint.
        testing::internal::CaptureStderr();
        c.action();
        const std::string complaint = testing::internal::GetCapturedStderr();
        // Neither window may open: the plain one has the wrong class, and the shipped one no
        // longer carries the name looked for.
        EXPECT_FALSE(plain->IsShown());
        EXPECT_FALSE(shippedWindow->IsShown());
        // The quotes are part of the search, so a longer name that merely contains this one does
        // not pass.
        EXPECT_NE(complaint.find(std::string("\"") + c.name + "\""), std::string::npos)
            << complaint;
        // The plain window stays in the manager, so it gives up the name before the shipped one
        // takes it back. The two cases in a row for Players_EditBox rely on this: the second has
        // to find the shipped dialog again.
        plain->name += "_done";
        shippedWindow->name = c.name;
    }
}
