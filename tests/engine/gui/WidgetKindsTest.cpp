/*
 * Compares how the widget kinds behave where they differ: whether a cleared visible flag stops
 * drawing, how a described disabled state is read, and whether input is reported. It also checks
 * that a widget tree can be built, loaded and unloaded on other threads. The fixture writes the
 * font and images, mounts them and parses one document holding each kind, which two of the tests
 * turn into a scene; the others read small descriptions of their own.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <thread>

#include "engine/gui/GuiBotTargets.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "tests/support/TinyFont.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

// One widget of each kind of this toolkit, each with its textures.
const char* kEveryKind = R"(<GUI>
  <WLABEL ID="1" FONT="tiny_font.xml" FONT_TEXTURE="tiny_font.png" TEXT="Hi"/>
  <IMAGE ID="2" TEXTURE="strip.png"><ANIMATION grid="4 1" frames="4" fps="10"/></IMAGE>
  <BUTTON5 ID="3" TEXTURE="strip.png"/>
  <PANEL ID="4" TEXTURE="square.png"/>
  <PANEL9 ID="5" TX_1_1="square.png" TX_1_2="square.png" TX_1_3="square.png" TX_2_1="square.png"
          TX_2_2="square.png" TX_2_3="square.png" TX_3_1="square.png" TX_3_2="square.png"
          TX_3_3="square.png"/>
  <CHECKBOX ID="6" TEXTURE="strip.png"/>
  <CHECKBOX_IOS ID="7" TX_PANEL="strip.png" TX_BTN="square.png"/>
</GUI>)";

class WidgetKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteTinyFont(widgets.scene.resources);
        widgets.scene.resources.WritePng("strip.png", 200, 40);
        widgets.scene.resources.WritePng("square.png", 16, 16);
        widgets.Mount();
        // A fatal failure here keeps the test body from running, so the tests can take the
        // document's root element for granted.
        ASSERT_TRUE(doc.load_string(kEveryKind));
    }

    int Quads(ZC_GUI_OBJECT& widget) { return widgets.Draw(widget).quads; }

    testkit::WidgetScene widgets;
    pugi::xml_document doc;
};

}  // namespace

TEST_F(WidgetKindsTest, WhichKindsTestTheirVisibleFlagWhenDrawn) {
    ZC_GUI_SCENE scene;
    LoadGuiScene(scene, doc.document_element());
    ASSERT_EQ(scene.root->Children().size(), 7u);
    scene.LoadResources();
    // The quad counts follow from the parts: two letters in "Hi" give 2, the nine-part panel gives
    // 9, and the last kind draws its panel and its button, hence 2. Kinds 5 and 7 keep drawing
    // when their own flag is cleared.
    const struct {
        int32_t id;
        int quads;
        bool testsVisible;
    } kKinds[] = {{1, 2, true},  {2, 1, true}, {3, 1, true}, {4, 1, true},
                  {5, 9, false}, {6, 1, true}, {7, 2, false}};
    for (const auto& kind : kKinds) {
        ZC_GUI_OBJECT* widget = scene.root->FindById(kind.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(Quads(*widget), kind.quads) << kind.id;
        // The field is set directly on one widget, so the result shows what that widget's own
        // drawing does with it.
        widget->visible = false;
        EXPECT_EQ(Quads(*widget), kind.testsVisible ? 0 : kind.quads) << kind.id;
        widget->visible = true;
    }
    // Hidden widgets still take input: a hidden button is hovered and pressed.
    auto* button = static_cast<ZC_GUI_BUTTON5*>(scene.root->FindById(3));
    // No widget was given a position, so the pointer at (0, 0) finds the button even after the
    // whole tree is hidden through its root.
    scene.root->SetVisible(false);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*scene.root, 0, 0)), GUI_EVENT_ENTER);
    EXPECT_EQ(CodeOf(widgets.Press(*scene.root)), GUI_EVENT_PRESS);
    EXPECT_EQ(button->State(), ZC_GUI_BUTTON5::kPressed);
}

TEST_F(WidgetKindsTest, AButtonDescribedDisabledStartsInItsDisabledState) {
    // A missing attribute leaves the button in state 0, but one that is present and empty counts
    // as disabled, like "no". Of the values tried, "true" and "1" keep it enabled.
    const struct {
        const char* enable;
        int32_t state;
    } kCases[] = {{"", 0},
                  {R"(ENABLE="no")", 4},
                  {R"(ENABLE="")", 4},
                  {R"(ENABLE="true")", 0},
                  {R"(ENABLE="1")", 0}};
    for (const auto& c : kCases) {
        auto widget =
            widgets.Read(std::string(R"(<BUTTON5 ID="1" TEXTURE="strip.png" )") + c.enable + "/>");
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(static_cast<ZC_GUI_BUTTON5*>(widget.get())->State(), c.state) << c.enable;
    }
    // A disabled panel disables the buttons inside it.
    auto panel = widgets.Read(R"(<PANEL ID="1" TEXTURE="square.png" ENABLE="n">
        <CONTEXT><BUTTON5 ID="2" TEXTURE="strip.png"/></CONTEXT></PANEL>)");
    // The button has no ENABLE of its own, so state 4 can only have come from the panel around it.
    EXPECT_EQ(static_cast<ZC_GUI_BUTTON5*>(panel->FindById(2))->State(), 4);
}

TEST_F(WidgetKindsTest, AnImageReadsItsAnimationAndNeverReports) {
    auto widget = widgets.Read(R"(<IMAGE ID="2" TEXTURE="strip.png" HOT_SPOT="HS_UL">
        <POS>30 40</POS><ANIMATION grid="4 1" frames="4" fps="10"/></IMAGE>)");
    auto* image = dynamic_cast<ZC_GUI_IMAGE*>(widget.get());
    ASSERT_NE(image, nullptr);
    // The animation points at the transform inside the image, so both share one position, and the
    // image must stay at its address while the animation uses it.
    EXPECT_EQ(image->animation.transform, &image->transform);
    EXPECT_EQ(image->transform.posX, 30.0f);
    EXPECT_EQ(image->GetBatchTexture(), image->animation.texture);
    image->LoadResources();
    EXPECT_EQ(widgets.scene.resources.References("strip.png"), 1);
    // One cell of the strip sets the size: 200 / 4 = 50 wide and 40 / 1 = 40 high.
    EXPECT_EQ(image->GetWidth(), 50.0f);
    EXPECT_EQ(image->GetHeight(), 40.0f);
    const testkit::DrawnBox box = widgets.Draw(*image);
    EXPECT_FLOAT_EQ(box.left, 30.0f);  // upper left hot spot
    // With the upper left corner as the hot spot, the position is the top edge: 40 + 40 = 80.
    EXPECT_FLOAT_EQ(box.bottom, 80.0f);
    image->animation.playing = true;
    // At 10 frames per second a frame lasts 0.1, so a step of 0.15 moves from frame 0 to frame 1
    // and not further.
    widgets.delta.Set(0.15f);
    image->DispatchUpdate();
    EXPECT_EQ(image->animation.frame, 1);
    widgets.MoveTo(*image, 40, 50);
    // The pointer at (40, 50) is well inside the image, so the null results come from the kind of
    // widget and not from a miss.
    EXPECT_EQ(widgets.Press(*image), nullptr);
    EXPECT_EQ(widgets.Release(*image), nullptr);
    GuiBotTargets targets(nullptr);
    // A search without a root has to return null instead of failing.
    EXPECT_EQ(targets.FindBotAnimation(2), nullptr);
    ZC_GUI_OBJECT root;
    // Only ownership moves to the root; the image stays where it was in memory, so the earlier
    // pointer is still valid below.
    ZC_GUI_OBJECT* attached = root.AttachChild(std::move(widget));
    EXPECT_EQ(GuiBotTargets(&root).FindBotAnimation(2), &image->animation);
    attached->UnloadResources();
    EXPECT_EQ(widgets.scene.resources.References("strip.png"), 0);
}

// Windows are prepared on the loader thread: reading, loading and unloading make no GL call,
// and the textures reach the backend on the main thread's next frame.
TEST_F(WidgetKindsTest, TreesBuildLoadAndUnloadOffTheMainThread) {
    auto& backend = widgets.scene.device.Backend();
    // Both counts are taken first because the fixture may already have used the device; the checks
    // then look at differences only.
    const size_t before = backend.textures.size();
    const size_t callsBefore = backend.calls.size();
    ZC_GUI_SCENE scene;
    std::thread loader([&] {
        LoadGuiScene(scene, doc.document_element());
        scene.LoadResources();
    });
    // The join comes before the scene is touched again, so the two threads never use it at the
    // same time.
    loader.join();
    EXPECT_EQ(backend.textures.size(), before);
    EXPECT_EQ(backend.calls.size(), callsBefore);
    widgets.scene.device.Record([&] { scene.Draw(); });
    // Seven widgets share three image files, and each file is uploaded once.
    EXPECT_EQ(backend.textures.size(), before + 3);  // uploaded on the main thread
    std::thread unloader([&] { scene.UnloadResources(); });
    unloader.join();
    // Four widgets use this strip, so the count reaches zero only if each of them gave its
    // reference back.
    EXPECT_EQ(widgets.scene.resources.References("strip.png"), 0);
    EXPECT_EQ(widgets.scene.resources.References("square.png"), 0);
    EXPECT_EQ(widgets.scene.resources.References("tiny_font.png"), 0);
}
