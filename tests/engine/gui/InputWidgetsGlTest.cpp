#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>

#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kInk = 0xff2e3a59;
constexpr uint32_t kPaper = 0xfffbf6ea;
constexpr uint32_t kPaperShade = 0xffefe5cf;
constexpr uint32_t kTeal = 0xff2fa39a;
constexpr uint32_t kGreen = 0xff6db55c;

int Distance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

// Pixels of a box near a colour.
int Near(const testkit::FrameImage& frame, int left, int top, int right, int bottom,
         uint32_t colour, int tolerance = 24) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += Distance(frame.Argb(x, y), colour) <= tolerance;
    return count;
}

class InputWidgetsGlTest : public testkit::GlTestFixture {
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

    // A key or button pressed and released over the whole tree, each in a pass of its own.
    void Tap(int32_t key, wchar_t typed = 0) {
        input.NextPass();
        input.Press(key, typed);
        scene->root->DispatchMouseDown();
        input.NextPass();
        input.Release(key);
        scene->root->DispatchMouseUp();
    }
    void ClickAt(int x, int y) {
        input.MovePointer(x, y);
        scene->root->DispatchMouseMove();
        Tap(1);
    }

    std::unique_ptr<testkit::TestRepository> resources;
    std::unique_ptr<ZC_GUI_SCENE> scene = std::make_unique<ZC_GUI_SCENE>();
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{1.0f / 60.0f};
};

}  // namespace

TEST_F(InputWidgetsGlTest, TheInputWidgetsFromTheirDescription) {
    pugi::xml_document doc;
    const fs::path description = fs::path(SOURCE_DIR) / "tests/engine/gui/input_widgets.xml";
    ASSERT_TRUE(doc.load_file(description.c_str())) << description;
    testing::internal::CaptureStderr();
    LoadGuiScene(*scene, doc.document_element());
    scene->LoadResources();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ZC_GUI_OBJECT& root = *scene->root;
    auto* box = dynamic_cast<ZC_GUI_LINEBOX*>(root.FindById(2));
    auto* list = dynamic_cast<ZC_GUI_LISTBOX*>(root.FindById(4));
    auto* volume = dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(root.FindById(9));
    auto* hints = dynamic_cast<ZC_GUI_SLIDER13*>(root.FindById(11));
    auto* loading = dynamic_cast<ZC_GUI_PROGRESS_BAR*>(root.FindById(7));
    ASSERT_TRUE(box && list && volume && hints && loading);

    // A name typed into the line box, a profile picked from the list.
    ClickAt(300, 245);
    ASSERT_TRUE(box->focus);
    for (wchar_t c : std::wstring(L"Ada Lovelace")) Tap(int32_t(std::towupper(c)), c);
    EXPECT_EQ(box->GetText(), L"Ada Lovelace");
    ClickAt(300, 394);
    EXPECT_EQ(list->GetSelectedText().value_or(L""), L"Grace");
    volume->SetValue(0.7f);
    EXPECT_EQ(hints->Value(), 40.0f);
    loading->fraction = 0.6f;
    loading->ApplyValue();

    BeginFrame(0xff444444);
    scene->Draw();
    const testkit::FrameImage frame = CaptureFrame("gui_input_widgets");
    EndFrame();

    // Ink text inside the line box's white field, none outside it to the right.
    EXPECT_GT(Near(frame, 154, 232, 300, 258, kInk, 90), 150);
    EXPECT_EQ(Near(frame, 470, 232, 530, 258, kInk, 90), 0);
    // The selected row's teal band, and the paper-coloured name on it; the first row has none.
    EXPECT_GT(Near(frame, 170, 382, 430, 404, kTeal, 8), 4000);
    EXPECT_GT(Near(frame, 170, 382, 260, 404, kPaper, 80), 40);
    EXPECT_EQ(Near(frame, 170, 346, 430, 368, kTeal, 8), 0);
    EXPECT_GT(Near(frame, 170, 346, 260, 368, kInk, 90), 40);
    // The volume's track filled up to its knob (at 70 per cent), empty after it.
    EXPECT_GT(Near(frame, 560, 244, 730, 250, kTeal, 10), 900);
    EXPECT_GT(Near(frame, 780, 244, 840, 250, kPaperShade, 10), 300);
    // The loading bar green to 60 per cent of its 320 pixels, from its left end at 540.
    EXPECT_GT(Near(frame, 548, 452, 725, 458, kGreen, 10), 900);
    EXPECT_EQ(Near(frame, 740, 452, 850, 458, kGreen, 10), 0);
    // The stepped slider's filled track reaches its thumb at 40 of 100.
    EXPECT_GT(Near(frame, 620, 348, 668, 352, kTeal, 10), 100);
    EXPECT_GT(Near(frame, 710, 348, 760, 352, kPaperShade, 10), 100);
}
