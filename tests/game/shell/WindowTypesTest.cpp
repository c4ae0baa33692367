/*
 * Builds windows from small XML descriptions and tells by the class of the result which maker was
 * used. One test calls the type table directly through Create. The other puts the table behind a
 * window manager that has a factory as well. Both lean on the TEST_SCREEN row registered at
 * namespace scope, and the second adds one type name to factory and table alike to see which is
 * asked first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "game/shell/WindowTypes.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestRepository.h"
#include "tests/support/WindowKit.h"

namespace {

// A text that does not parse is recorded as a failure, but the call still goes on with what was
// parsed. The document is local and gone on return, so a test sees only what the window took from
// it while it was made.
std::unique_ptr<ZAR::ZCWindow> Create(const std::string& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return CreateWindowByType(document);
}

// A screen of the game as a row of the table.
class ScreenWindow : public testkit::RecordingWindow {};
// Built during static initialisation, so the row is in the table before a test body runs; no test
// registers TEST_SCREEN itself.
const WindowTypeRegistrar kScreenRow{"TEST_SCREEN", &MakeWindow<ScreenWindow>};

}  // namespace

TEST(WindowTypesTest, TheTableMakesItsTypesByExactNameAndNeedsAName) {
    auto simple = Create(R"(<window _type="G_WINDOW_SIMPLE" _name="Fade" _position="0.5 0.25"
                                     _typePos="POS_FRACTIONS"/>)");
    ASSERT_NE(dynamic_cast<ZAR::ZCWindow_Simple*>(simple.get()), nullptr);
    EXPECT_EQ(simple->name, "Fade") << "the window read its description";
    // A quarter of the height gives 192, so the fractions are taken of a screen 768 high: 0.25 *
    // 768 = 192.
    EXPECT_FLOAT_EQ(simple->shownPlacement.posY, 192.0f) << "and computed its placements";
    EXPECT_NE(dynamic_cast<ZAR::ZCWindow_Editbox*>(
                  Create(R"(<window _type="G_WINDOW_EDITBOX" _name="Name"/>)").get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<ScreenWindow*>(
            Create(
                R"(<?xml version="1.0"?><!-- a screen --><window _type="TEST_SCREEN" _name="S"/>)")
                .get()),
        nullptr)
        << "a registered row; the first element is the window";

    for (const char* refused : {
             R"(<window _type="G_WINDOW_SIMPLE"/>)",               // no name
             R"(<window _name="Fade"/>)",                          // no type
             R"(<window _type="g_window_simple" _name="Fade"/>)",  // another case
             R"(<window _type="G_WINDOW_CONFIRM" _name="Ask"/>)",  // the factory's, not a row
             R"(<window _type="GG_WINDOW_NONE" _name="None"/>)",   // no such row
         })
        EXPECT_EQ(Create(refused), nullptr) << refused;
    EXPECT_TRUE(IsWindowTypeRegistered("TEST_SCREEN"));
}

TEST(WindowTypesTest, TheManagerAsksTheFactoryFirstAndTheTableForTheRest) {
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TestRepository resources;
    resources.Write("factory.xml", R"(<window _type="TEST_BOTH"/>)");
    resources.Write("table.xml", R"(<window _type="TEST_SCREEN" _name="Screen"/>)");
    resources.Mount("");
    struct FactoryWindow : testkit::RecordingWindow {};
    ZAR::ZCWindowFactory::Register("TEST_BOTH", [] {
        return std::unique_ptr<ZAR::ZCWindow>(std::make_unique<FactoryWindow>());
    });
    // The same name now leads to FactoryWindow in the factory and to ScreenWindow in the table, so
    // the class that comes out shows the order of asking.
    RegisterWindowType("TEST_BOTH", &MakeWindow<ScreenWindow>);

    ZAR::ZCWindowManager manager(nullptr, &CreateWindowByType);
    // The factory's class, though it has no name (the factory path does not need one).
    EXPECT_NE(dynamic_cast<FactoryWindow*>(manager.LoadWindow("factory.xml")), nullptr);
    EXPECT_NE(dynamic_cast<ScreenWindow*>(manager.LoadWindow("table.xml")), nullptr);
    // The factory's registrations are not tied to this test's objects; without this call TEST_BOTH
    // would still be known to later tests in the process.
    ZAR::ZCWindowFactory::UnregisterForTesting("TEST_BOTH");
}
