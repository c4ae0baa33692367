#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>

#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/ZC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kTeal = 0xff2fa39a;
constexpr uint32_t kTealLight = 0xff5cc4ba;
constexpr uint32_t kTealPressed = 0xff2b968e;
constexpr uint32_t kGray = 0xffb9bcc6;
constexpr uint32_t kPaper = 0xfffbf6ea;

// How far two colours are apart, the largest channel difference.
int Distance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

// Pixels of a box that are near a colour.
int Near(const testkit::FrameImage& frame, int left, int top, int right, int bottom,
         uint32_t colour, int tolerance = 24) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += Distance(frame.Argb(x, y), colour) <= tolerance;
    return count;
}

class WidgetsGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        resources = std::make_unique<testkit::TestRepository>();
        for (const char* folder : {"data/share/main/gui", "data/share/font"}) {
            for (const auto& entry : fs::directory_iterator(testkit::ShippedResources() / folder))
                resources->CopyShipped(std::string(folder) + "/" +
                                       entry.path().filename().string());
            ASSERT_EQ(resources->Mount(folder), 1) << folder;
        }
    }
    void TearDown() override {
        scene.reset();
        resources.reset();
        GlTestFixture::TearDown();
    }

    std::unique_ptr<testkit::TestRepository> resources;
    std::unique_ptr<ZC_GUI_SCENE> scene = std::make_unique<ZC_GUI_SCENE>();
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{1.0f / 60.0f};
};

}  // namespace

TEST_F(WidgetsGlTest, AWidgetTreeFromItsDescription) {
    pugi::xml_document doc;
    const fs::path description = fs::path(SOURCE_DIR) / "tests/engine/gui/widget_tree.xml";
    ASSERT_TRUE(doc.load_file(description.c_str())) << description;
    testing::internal::CaptureStderr();
    LoadGuiScene(*scene, doc.document_element());
    scene->LoadResources();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ZC_GUI_OBJECT& root = *scene->root;
    ASSERT_EQ(scene->Levels().size(), 3u);

    // The looks: hovered under the pointer, pressed by a left press over it.
    input.MovePointer(512 - 75, 384 - 70);
    root.FindById(11)->DispatchMouseMove();
    input.MovePointer(512 + 75, 384 - 70);
    ZC_GUI_OBJECT* pressed = root.FindById(12);
    pressed->DispatchMouseMove();
    input.Press(1);
    EXPECT_EQ(pressed->DispatchMouseDown(), &pressed->event);
    static_cast<ZC_GUI_CHECKBOX_INTERFACE*>(root.FindById(30))->SetChecked(true, true);
    static_cast<ZC_GUI_CHECKBOX_INTERFACE*>(root.FindById(42))->SetChecked(false, true);
    EXPECT_EQ(static_cast<ZC_GUI_BUTTON5*>(root.FindById(13))->State(), 4);

    BeginFrame(0xff444444);
    scene->Draw();
    const testkit::FrameImage frame = CaptureFrame("gui_widget_tree");
    EndFrame();

    // The panel's paper fills the frame from 192 to 832 across and 164 to 604 down.
    EXPECT_GT(Near(frame, 200, 340, 230, 370, kPaper, 8), 850);
    EXPECT_EQ(Near(frame, 150, 300, 185, 330, kPaper, 8), 0);
    EXPECT_EQ(Near(frame, 840, 300, 870, 330, kPaper, 8), 0);
    // Each button shows its own look at its middle band, left of its caption.
    const struct {
        int centreX;
        uint32_t colour;
    } kLooks[] = {
        {512 - 225, kTeal}, {512 - 75, kTealLight}, {512 + 75, kTealPressed}, {512 + 225, kGray}};
    for (const auto& look : kLooks)
        EXPECT_GT(Near(frame, look.centreX - 64, 304, look.centreX - 54, 320, look.colour, 6), 140)
            << look.centreX;
    // Captions in paper over the buttons, the title in ink above them.
    EXPECT_GT(Near(frame, 512 - 260, 300, 512 - 190, 328, kPaper, 40), 40);
    EXPECT_GT(Near(frame, 420, 200, 604, 250, 0xff2e3a59, 40), 300);
    // The checked switch's knob on the left shows the check on the right; the other the cross.
    EXPECT_GT(Near(frame, 512 + 40 + 6, 384, 512 + 40 + 38, 404, 0xff6db55c, 30), 20);
    EXPECT_EQ(Near(frame, 512 + 40 - 38, 384, 512 + 40 - 6, 404, 0xff6db55c, 30), 0);
}
