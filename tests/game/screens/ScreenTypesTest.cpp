// The screens' rows in the making of windows by "_type": the engine's factory for some, the
// game's creator for the others, which makes no window without a "_name".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "game/screens/gcWindow_Help.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "game/screens/gcWindow_Sidebar.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/shell/WindowTypes.h"

namespace {

pugi::xml_document Document(const std::string& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return document;
}

// The window the manager's two paths make: the factory first, then the game's creator.
std::unique_ptr<ZAR::ZCWindow> Make(const std::string& xml) {
    const pugi::xml_document document = Document(xml);
    std::unique_ptr<ZAR::ZCWindow> window =
        ZAR::ZCWindowManager::CreateWindowFromDocument(document);
    // The move is needed because unique_ptr cannot be copied out of the conditional. Falling
    // through to the creator hides which path made the window, so the test asks both registries
    // separately.
    return window ? std::move(window) : CreateWindowByType(document);
}

}  // namespace

// Takes each type through its registration, a window with a name, one without and a lower-case
// spelling. The `factory` column gives the expected path and also whether a nameless window is
// made.
TEST(ScreenTypesTest, EachScreenIsMadeByItsPathAndTheCreatorNeedsAName) {
    using Is = std::function<bool(ZAR::ZCWindow*)>;
    const struct {
        const char* type;
        bool factory;
        // The rows' lambdas return a cast pointer, which becomes true when the window is of the
        // class.
        Is is;
    } kRows[] = {
        {"GG_WINDOW_OPTIONS", false, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_Options*>(w); }},
        {"WindowSidebar", false, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_Sidebar*>(w); }},
        {"GG_WINDOW_HELP", false, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_Help*>(w); }},
        {"TWindow_HelpEx", true, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_HelpEx*>(w); }},
        {"TWindow_Pack", true, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_Pack*>(w); }},
        {"TWindow_PackTutorial", true, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_PackTutorial*>(w); }},
        {"GG_WINDOW_LEVEL", false, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_Level*>(w); }},
        {"GG_WINDOW_TROPHY", false, [](ZAR::ZCWindow* w) { return dynamic_cast<gcWindow_Trophy*>(w); }},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.type);
        // The two checks together demand that a type is registered on one path and not on the
        // other.
        EXPECT_EQ(ZAR::ZCWindowFactory::IsRegistered(row.type), row.factory);
        EXPECT_EQ(IsWindowTypeRegistered(row.type), !row.factory);
        const std::string type = std::string("_type=\"") + row.type + "\"";
        const auto named = Make("<window " + type + " _name=\"Screen\"/>");
        ASSERT_NE(named, nullptr);
        EXPECT_TRUE(row.is(named.get()));
        EXPECT_EQ(named->name, "Screen");
        // Only the factory makes a window without a name; it keeps the default one.
        const auto unnamed = Make("<window " + type + "/>");
        EXPECT_EQ(unnamed != nullptr, row.factory);
        if (unnamed) {
            // The default name is compared letter by letter as the engine spells it.
            EXPECT_EQ(unnamed->name, "gWidnow");
        }
        std::string lower = row.type;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char may hold.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Neither path ignores case, so the lower-case type makes no window even though it has a
        // name.
        EXPECT_EQ(Make("<window _type=\"" + lower + "\" _name=\"Screen\"/>"), nullptr);
    }
}
