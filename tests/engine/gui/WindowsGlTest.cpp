// Headless frames of the shipped windows and of a paged grid, written under test-output/.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <thread>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;

namespace {

constexpr uint32_t kPaper = 0xfffbf6ea;
constexpr uint32_t kTeal = 0xff2fa39a;

using testkit::ColourDistance;

int Brightness(uint32_t argb) {
    return int((argb >> 16) & 0xff) + int((argb >> 8) & 0xff) + int(argb & 0xff);
}

class WindowsGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        shipped = std::make_unique<testkit::ShippedWindows>();
        testkit::MountShippedFolders(shipped->resources, {"data/share/main/backgrounds"});
        backdrop = std::make_unique<G_SPRITE>("bg_pack_01.png");
        backdrop->SetHotSpot(0.0f, 0.0f, 0);
        backdrop->AcquireTexture();
    }
    void TearDown() override {
        backdrop.reset();
        shipped.reset();
        GlTestFixture::TearDown();
    }
    // Whole frames of the manager at 60 per second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) shipped->manager.Update();
    }
    testkit::FrameImage Capture(const std::string& name) {
        BeginFrame(0xff444444);
        backdrop->Draw();
        shipped->manager.Render();
        return CaptureFrame(name);
    }

    std::unique_ptr<testkit::ShippedWindows> shipped;
    std::unique_ptr<G_SPRITE> backdrop;
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{1.0f / 60.0f};
};

}  // namespace

TEST_F(WindowsGlTest, TheExitConfirmationDropsInOverADimmingScreen) {
    // The game activates its windows on the loader thread: no GL there.
    ZCWindow* confirm = shipped->manager.FindWindow("Confirm_Exit");
    ASSERT_NE(confirm, nullptr);
    std::thread([confirm] { confirm->Activate(); }).join();
    ASSERT_NE(shipped->manager.Show("Confirm_Exit"), nullptr);
    Frames(11);  // about half of its 0.35 s
    const testkit::FrameImage mid = Capture("window_confirm_mid_transition");
    EndFrame();
    Frames(20);
    ASSERT_FALSE(shipped->manager.FindWindow("Confirm_Exit")->IsInTransition());
    const testkit::FrameImage rest = Capture("window_confirm_at_rest");
    EndFrame();
    BeginFrame(0xff444444);
    backdrop->Draw();
    const testkit::FrameImage plain = CaptureFrame("window_confirm_backdrop");
    EndFrame();

    // The corner dims further as the window comes to rest.
    const int open = Brightness(plain.Argb(20, 20));
    EXPECT_LT(Brightness(mid.Argb(20, 20)), open);
    EXPECT_LT(Brightness(rest.Argb(20, 20)), Brightness(mid.Argb(20, 20)));
    // At rest the panel is centred: paper in the middle, the yes button teal.
    EXPECT_LE(ColourDistance(rest.Argb(512, 300), kPaper), 16);
    EXPECT_LE(ColourDistance(rest.Argb(512 - 115, 384 + 62 + 10), kTeal), 40);
    // Halfway the panel is still above its place: its lower buttons are not there yet.
    EXPECT_GT(ColourDistance(mid.Argb(512 - 115, 384 + 62 + 10), kTeal), 40);
}

TEST_F(WindowsGlTest, TheNameDialogShowsATakenName) {
    auto* box = dynamic_cast<ZCWindow_Editbox*>(shipped->manager.Show("Players_EditBox"));
    ASSERT_NE(box, nullptr);
    box->validator = {nullptr, [](void*, const std::wstring& name) { return name != L"Anna"; }};
    Frames(30);
    for (wchar_t c : std::wstring(L"Anna")) {
        input.NextPass();
        input.Press(65, c);
        shipped->manager.OnMouseDown(65);
        input.NextPass();
        input.Release(65);
        shipped->manager.OnMouseUp(65);
    }
    EXPECT_EQ(box->GetText(), L"Anna");
    EXPECT_TRUE(box->ErrorLabel()->visible);
    Frames(1);
    Capture("window_name_dialog_taken");
    EndFrame();
}

TEST_F(WindowsGlTest, AGridOfLevelsBetweenTwoPages) {
    for (const char* pack : {"pack_01/main", "pack_02/main"}) {
        shipped->resources.CopyShipped(std::string(pack) + "/pages.xml");
        shipped->resources.Mount(pack);
    }

    ZS_TRANSFORM3 placement;  // the window's, at the screen's centre
    placement.posX = 512.0f;
    placement.posY = 384.0f;
    ZCPages grid;
    grid.transform.parent = &placement;
    grid.LoadFromResource("pack_01/main pages.xml");
    // The second pack's levels follow as a second page.
    pugi::xml_document* second = AcquireSceneXml("pack_02/main pages.xml");
    ASSERT_NE(second, nullptr);
    int32_t index = static_cast<int32_t>(grid.Items().size());
    for (pugi::xml_node item : second->document_element().children("item"))
        grid.AppendOwnedItem(std::make_unique<ZCPagesItem>(item, index++, nullptr));
    ReleaseSceneXml(second);
    ASSERT_EQ(grid.PageCount(), 2);
    // As the level screen shows them: the first six levels open, the seventh the next to play,
    // the rest closed.
    for (size_t i = 0; i < grid.Items().size(); ++i) {
        ZCPagesItem* item = grid.Items()[i];
        item->SetChildVisible(1, i <= 6);  // the open cell with its number and stars
        item->SetChildVisible(2, i > 6);   // the lock
        item->SetChildVisible(3, i == 6);  // the marker of the next level
    }

    pugi::xml_document indicatorXml;
    indicatorXml.load_string(R"(<PAGE_NUMBER ID="9" FILE="page_dots.png">
        <POSITION>0 320</POSITION><BUTTONS>
        <P TEXTURE="icon_prev.png" ID="1"><TRANSFORM>-90 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></P>
        <N TEXTURE="icon_next.png" ID="2"><TRANSFORM>90 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></N>
        </BUTTONS></PAGE_NUMBER>)");
    std::unique_ptr<ZC_GUI_OBJECT> indicator = LoadGuiObject(indicatorXml.document_element());
    auto* pages = dynamic_cast<ZCGUI_PageNumber*>(indicator.get());
    ASSERT_NE(pages, nullptr);
    pages->transform.parent = &placement;
    pages->LoadResourcesRecursive();
    grid.AttachPageNumber(pages);
    grid.HandleMessage(kMsgLoadResources, 0, 0, 0, nullptr);

    grid.NextPage();
    const float start = grid.transform.posX;
    for (int i = 0; i < 21; ++i) grid.HandleMessage(kMsgUpdate, 0, 0, 0, nullptr);
    EXPECT_NEAR(grid.transform.posX, start - 512.0f, 40.0f) << "halfway to page 1";

    BeginFrame(0xff444444);
    backdrop->Draw();
    grid.HandleMessage(kMsgDraw, 0, 0, 0, nullptr);
    pages->DrawRecursive();
    const testkit::FrameImage frame = CaptureFrame("pages_between_two_pages");
    EndFrame();
    // Page 0's last column on the left, page 1's first on the right, nothing between.
    const uint32_t background = frame.Argb(512, 424);
    for (int x : {247 - 55, 750 - 55})
        EXPECT_GT(ColourDistance(frame.Argb(x, 369), background), 30) << x;
    EXPECT_LE(ColourDistance(frame.Argb(420, 424), background), 12);
}

TEST_F(WindowsGlTest, TheTutorialQuestionsTextsFitItsPanel) {
    auto* question =
        dynamic_cast<ZCWindow_Confirm*>(shipped->manager.Show("GP_Tutorial_Question", true));
    ASSERT_NE(question, nullptr);
    Frames(30);
    const testkit::FrameImage frame = Capture("tutorial_question");
    EndFrame();

    constexpr float kPanelWidth = 560.0f, kPanelMargin = 24.0f;
    for (int32_t id : {2, 6, 7, 8}) {
        auto* label = dynamic_cast<ZC_GUI_WLABEL*>(question->Root()->FindById(id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->Text().find(L'_'), std::wstring::npos) << "a text, not its key: " << id;
        EXPECT_LT(label->font.MeasureLine(label->Text()), kPanelWidth - 2 * kPanelMargin) << id;
    }
    EXPECT_LE(ColourDistance(frame.Argb(512, 300), kPaper), 16);
    EXPECT_LE(ColourDistance(frame.Argb(512 - 115, 384 + 62 + 10), kTeal), 40) << "the tutorial";
}
