// The game's window files through the real readers: every window loads without a word, every
// picture and font it names exists, every label is a key of the English strings, and the
// engine's dialogs and the fade are described as they must be.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;

namespace {

namespace fs = std::filesystem;

// Visits the widget itself first and then its descendants, depth first, so the root is checked
// along with the rest.
void Walk(ZC_GUI_OBJECT* widget, const std::function<void(ZC_GUI_OBJECT*)>& visit) {
    visit(widget);
    for (ZC_GUI_OBJECT* child : widget->Children()) Walk(child, visit);
}

class ShippedWindowsTest : public ::testing::Test {
protected:
    // Only the loading is captured. The text is kept and not checked here, so a complaint fails
    // the one test that looks at it and leaves the others to report their own findings.
    void SetUp() override {
        testing::internal::CaptureStderr();
        shipped = std::make_unique<testkit::ShippedWindows>();
        complaints = testing::internal::GetCapturedStderr();
    }
    // A function that returns a value cannot use the ASSERT macros, so a missing window is
    // reported but still comes back as null. Callers have to check the result before using it.
    ZCWindow* Window(const std::string& name) {
        ZCWindow* window = shipped->manager.FindWindow(name);
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    // Declared before the windows so that it is created first and destroyed last.
    testkit::RecordingDevice device;
    std::unique_ptr<testkit::ShippedWindows> shipped;
    std::string complaints;
};

}  // namespace

TEST_F(ShippedWindowsTest, EveryWindowLoadsWithAllItsPicturesAndFonts) {
    EXPECT_EQ(complaints, "");
    // Without a lower bound an empty window list would pass the loop below with nothing checked.
    ASSERT_GE(shipped->manager.Windows().size(), 3u);
    std::set<std::string> names;
    for (const auto& window : shipped->manager.Windows()) {
        SCOPED_TRACE(window->name);
        // Insertion reports false for a name already in the set, which exposes a second window
        // with the same name.
        EXPECT_TRUE(names.insert(window->name).second) << "one window per name";
        window->Activate();
        if (window->background) {
            EXPECT_TRUE(window->background->HasRealTexture());
        }
        Walk(window->Root(), [&](ZC_GUI_OBJECT* widget) {
            if (auto* button = dynamic_cast<ZC_GUI_BUTTON5*>(widget)) {
                // This assertion leaves only the lambda: a button without a quad skips the next
                // line, which would dereference null, and the walk goes on with the next widget.
                ASSERT_NE(button->Quad(), nullptr) << button->TextureName();
                EXPECT_FALSE(IsDefaultTexture(button->Quad()->texture)) << button->TextureName();
            }
            if (auto* label = dynamic_cast<ZC_GUI_WLABEL*>(widget)) {
                EXPECT_TRUE(label->IsLoaded()) << label->FontDescriptionName();
                EXPECT_FALSE(IsDefaultTexture(label->font.Texture()));
                // Opaque white is taken as a sign that no colour was given, so a label that is
                // really meant to be white would fail here.
                EXPECT_NE(label->font.color, 0xFFFFFFFFu) << "labels name their colour";
            }
            if (auto* box = dynamic_cast<ZC_GUI_LINEBOX*>(widget)) {
                EXPECT_NE(box->Font(), nullptr);
            }
        });
    }
}

TEST_F(ShippedWindowsTest, EveryLabelIsAKeyOfTheStrings) {
    // The XML is read directly because the test needs the raw keys, while built labels already
    // hold translated text. Each entry in the folder must parse as XML, so any other kind of file
    // there fails the test.
    const fs::path folder = testkit::ShippedResources() / "data/share/main/windows";
    int labels = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
        for (const pugi::xpath_node& label : document.select_nodes("//WLABEL")) {
            const std::string key = label.node().attribute("TEXT").value();
            if (key.empty()) continue;  // filled by its window (a number, a price)
            // An unknown key comes back from the lookup unchanged, so a differing result means it
            // was found. A string whose text equals its key would therefore be reported as
            // missing.
            EXPECT_NE(shipped->strings.Lookup(key), key) << entry.path().filename() << ": " << key;
            ++labels;
        }
    }
    // Guards against a pass with no label examined, for instance if the element were renamed.
    EXPECT_GT(labels, 0);
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(Window("Confirm_Exit"));
    ASSERT_NE(confirm, nullptr);
    // Compares the built label with the English text, which shows that the key was replaced while
    // the window was loaded.
    EXPECT_EQ(confirm->Label()->Text(), L"Do you want to quit the game?") << "localised at load";
}

TEST_F(ShippedWindowsTest, TheDialogsFindTheirWidgets) {
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(Window("Confirm_Exit"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->Label(), nullptr);
    for (int32_t id : {3, 4, 5})
        EXPECT_NE(dynamic_cast<ZC_GUI_BUTTON5*>(confirm->Root()->FindById(id)), nullptr) << id;
    EXPECT_TRUE(confirm->modal);

    auto* box = dynamic_cast<ZCWindow_Editbox*>(Window("Players_EditBox"));
    ASSERT_NE(box, nullptr);
    // Has to stop the test on null, because the character limit is read through this pointer
    // below.
    ASSERT_NE(box->LineBox(), nullptr);
    EXPECT_NE(box->OkButton(), nullptr);
    EXPECT_NE(box->CancelButton(), nullptr);
    EXPECT_NE(box->ErrorLabel(), nullptr);
    EXPECT_EQ(box->LineBox()->maxCharacters, 20u);
    EXPECT_EQ(box->textColor, 0xFF2E3A59u);
    EXPECT_EQ(box->errorTextColor, 0xFFE5675Au);
    EXPECT_TRUE(box->modal);
}

TEST_F(ShippedWindowsTest, TheFadeFadesThroughItsBackgroundAboveEverything) {
    ZCWindow* fade = Window("Fade_Transition");
    ASSERT_NE(dynamic_cast<ZCWindow_Simple*>(fade), nullptr);
    EXPECT_EQ(fade->openKind, SH_FADE);
    EXPECT_EQ(fade->closeKind, SH_FADE);
    ASSERT_NE(fade->background, nullptr);
    // The top byte is the alpha: the fade starts fully transparent and ends fully opaque, while
    // the lower 24 bits stay equal so that only the alpha changes.
    EXPECT_EQ(fade->startColor >> 24, 0u);
    EXPECT_EQ(fade->endColor >> 24, 255u);
    EXPECT_EQ(fade->startColor & 0xFFFFFFu, fade->endColor & 0xFFFFFFu) << "one colour fading";
    EXPECT_FLOAT_EQ(fade->background->Width(), 1024.0f);
    for (const auto& other : shipped->manager.Windows())
        if (other.get() != fade) {
            // The comparison is strict, so even a tie in layer with another window fails.
            EXPECT_GT(fade->layer, other->layer) << other->name;
        }

    // Fixes the time step, so progress depends on the number of updates and not on the speed of
    // the machine: four updates make 0.2 and ten make 0.5.
    testkit::FrameDeltaScope frame(0.05f);
    // Reads the vertex anew at each call, so the checks see what is about to be drawn and not the
    // window's settings.
    auto alpha = [&] { return fade->background->vertices[0].color >> 24; };
    shipped->manager.Show("Fade_Transition");
    EXPECT_EQ(alpha(), 0u);
    for (int i = 0; i < 4; ++i) shipped->manager.Update();
    // The wide range accepts any steady fade at 0.2 but rejects one that has not begun or has
    // already jumped to its end.
    EXPECT_GT(alpha(), 60u);
    EXPECT_LT(alpha(), 200u);
    for (int i = 0; i < 6; ++i) shipped->manager.Update();
    EXPECT_EQ(alpha(), 255u);
    EXPECT_FALSE(fade->IsInTransition());
    // Closing gets the same ten updates as opening; by then the alpha must be back at 0 and the
    // window gone from the active list.
    fade->Hide(false);
    for (int i = 0; i < 10; ++i) shipped->manager.Update();
    EXPECT_EQ(alpha(), 0u);
    EXPECT_TRUE(shipped->manager.ActiveWindows().empty());
}
