// The rows of the menu screens in the two tables of window types: the factory's classes and
// the game's creator by "_type".
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "engine/gui/ZCWindowFactory.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/shell/WindowTypes.h"

TEST(ScreenTypesTest, EachScreenTypeIsInItsTableAndMakesItsClass) {
    struct Row {
        const char* type;
        bool factory;
        bool (*isClass)(const ZAR::ZCWindow*);
    };
    const Row rows[] = {
        {"TWindow_Pack", true,
         [](const ZAR::ZCWindow* w) { return !!dynamic_cast<const gcWindow_Pack*>(w); }},
        {"TWindow_PackTutorial", true,
         [](const ZAR::ZCWindow* w) { return !!dynamic_cast<const gcWindow_PackTutorial*>(w); }},
        {"GG_WINDOW_LEVEL", false,
         [](const ZAR::ZCWindow* w) { return !!dynamic_cast<const gcWindow_Level*>(w); }},
        {"GG_WINDOW_TROPHY", false,
         [](const ZAR::ZCWindow* w) { return !!dynamic_cast<const gcWindow_Trophy*>(w); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(ZAR::ZCWindowFactory::IsRegistered(row.type), row.factory);
        EXPECT_EQ(IsWindowTypeRegistered(row.type), !row.factory);
        std::unique_ptr<ZAR::ZCWindow> window;
        if (row.factory) {
            window = ZAR::ZCWindowFactory::Create(row.type);
        } else {
            pugi::xml_document document;
            document.load_string(
                (std::string("<w _type=\"") + row.type + "\" _name=\"screen\"/>").c_str());
            window = CreateWindowByType(document);
        }
        EXPECT_TRUE(row.isClass(window.get()));
    }
}
