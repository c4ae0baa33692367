// The confirmation and the edit box, driven through the window manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/TinyFont.h"
#include "tests/support/WidgetScene.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;

namespace {

constexpr const char* kLabel = R"(FONT="tiny_font.xml" FONT_TEXTURE="tiny_font.png")";

// Fixture for both windows: a test adds a window from XML, then drives it with input passes and
// manager frames. The manager is declared after the scene and so is destroyed first, while the
// resources its windows were loaded from still exist.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteTinyFont(widgets.scene.resources);
        for (const char* name : {"ok.png", "cancel.png"})
            widgets.scene.resources.WritePng(name, 500, 40);
        widgets.scene.resources.WritePng("box.png", 200, 40);
        // Comes after the writes, so the font and images are in place before a window is loaded.
        widgets.Mount();
    }
    template <class W>
    W* Add(const std::string& xml) {
        // The window moves into the manager and the test keeps a plain pointer to it. The cast is
        // unchecked, so W has to match the window that was loaded.
        auto window = testkit::LoadTestWindow<W>(xml);
        return static_cast<W*>(manager.AddWindow(std::move(window)));
    }
    void Frames(int count) {
        // Frames(2) advances the clock by two steps of 0.1; the reset to zero keeps later passes
        // from moving time on.
        widgets.delta.Set(0.1f);
        for (int i = 0; i < count; ++i) manager.Update();
        widgets.delta.Set(0.0f);
    }
    // A key press and its release through the manager, in passes of their own.
    void Key(int32_t code, wchar_t typed = 0) {
        widgets.input.NextPass();
        widgets.input.Press(code, typed);
        manager.OnMouseDown(code);
        widgets.input.NextPass();
        widgets.input.Release(code);
        manager.OnMouseUp(code);
    }
    void Type(const std::wstring& text) {
        // The key code stays 65 whatever is typed; the text comes from the second argument.
        for (wchar_t c : text) Key(65, c);
    }
    // A left click at (x, y), the pointer moving there first.
    void ClickAt(int x, int y) {
        // OnMouseMove takes no coordinates, so the input must hold the new position before the
        // manager is told of the move. Code 1 is the left button.
        widgets.input.MovePointer(x, y);
        manager.OnMouseMove();
        Key(1);
    }

    testkit::WidgetScene widgets;
    ZCWindowManager manager{nullptr, &testkit::CreateWindowForTesting};
};

// ---- the confirmation ----

struct Answers {
    std::vector<int> answers;  // 1 true, 0 false
    std::vector<int32_t> results;
    // The pointer is the first half of the callback pair, here the Answers object that the test
    // bound.
    static void Answer(void* a, bool yes) { static_cast<Answers*>(a)->answers.push_back(yes); }
    static void Result(void* a, int32_t r) { static_cast<Answers*>(a)->results.push_back(r); }
};

std::string ConfirmXml() {
    return std::string(R"(<window _type="G_WINDOW_CONFIRM" _name="Ask" _typeOpen="SH_MOMENTAL"
        _typeClose="SH_MOMENTAL"><GUI><WLABEL ID="2" )") +
           kLabel + R"( TEXT="Delete %s?"/></GUI></window>)";
}

}  // namespace

TEST_F(DialogTest, TheConfirmationReportsEachAnswerAndHides) {
    auto* confirm = Add<ZCWindow_Confirm>(ConfirmXml());
    // Probes take the places of buttons 3 to 5, so the test decides which widget reports a click.
    for (int i = 3; i <= 5; ++i)
        confirm->Root()->AttachChild(std::make_unique<testkit::GuiProbe>(i));
    Answers got;
    confirm->answerCallback = {&got, &Answers::Answer};
    // Ids 3, 4 and 5 give the answers 1, 0, 0 but the results 1, -1, 0, so the result tells the
    // two kinds of no apart. Id 6 has no widget: its release is answered by nobody, the window
    // stays up and neither list grows.
    for (int32_t id : {3, 4, 5, 6}) {
        manager.ShowConfirm("Ask", {&got, &Answers::Result});
        Frames(1);
        auto* probe = static_cast<testkit::GuiProbe*>(confirm->Root()->FindById(id));
        if (probe) probe->upCode = GUI_EVENT_CLICK;
        manager.OnMouseUp(1);
        // Silenced again, or this probe would go on reporting clicks in the following rounds.
        if (probe) probe->upCode = testkit::GuiProbe::kSilent;
        Frames(2);
        EXPECT_EQ(confirm->IsShown(), id == 6) << id;
    }
    EXPECT_EQ(got.answers, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(got.results, (std::vector<int32_t>{1, -1, 0}));

    // Shown without the manager it answers but does not hide itself.
    confirm->Show(true);
    confirm->OnButton(3);
    EXPECT_TRUE(confirm->IsShown());
}

TEST_F(DialogTest, TheConfirmationFillsItsFormatAgainAndAgain) {
    auto* confirm = Add<ZCWindow_Confirm>(ConfirmXml());
    ASSERT_NE(confirm->Label(), nullptr);
    // If filling overwrote the format, the second call would find no %s and the label would still
    // read Ann.
    confirm->FormatText({L"Ann"});
    EXPECT_EQ(confirm->Label()->Text(), L"Delete Ann?");
    confirm->FormatText({L"Bob"});
    EXPECT_EQ(confirm->Label()->Text(), L"Delete Bob?");
    confirm->FormatText({});
    EXPECT_EQ(confirm->Label()->Text(), L"Delete ") << "a conversion without its argument ends it";
    EXPECT_EQ(confirm->Format(), L"Delete %s?");

    auto* unlabelled =
        Add<ZCWindow_Confirm>(R"(<window _name="B"><GUI><IMAGE ID="2"/></GUI></window>)");
    EXPECT_EQ(unlabelled->Label(), nullptr) << "widget 2 of another kind";
    // There is no label to write to; the call just has to return.
    unlabelled->FormatText({L"x"});
}

// ---- the edit box ----

namespace {

// Widget 2 takes the text, 3 is OK, 4 is cancel and 5 is the error label. Positions count from the
// middle of the screen at (512, 384), so OK at -100 100 is clicked at (412, 484) and cancel at 100
// 100 at (612, 484).
std::string EditboxXml(const std::string& settings =
                           R"(<settings text_color="FF112233" text_color_error="FFAA0000"/>)") {
    return std::string(R"(<window _type="G_WINDOW_EDITBOX" _name="Edit" _typeOpen="SH_MOMENTAL"
        _typeClose="SH_MOMENTAL"><GUI>
        <LINEBOX ID="2" TEXTURE="box.png" )") +
           kLabel + R"(/>
        <BUTTON5 ID="3" TEXTURE="ok.png"><POSITION>-100 100</POSITION></BUTTON5>
        <BUTTON5 ID="4" TEXTURE="cancel.png"><POSITION>100 100</POSITION></BUTTON5>
        <WLABEL ID="5" )" +
           kLabel + R"( TEXT="taken"/>
        </GUI>)" +
           settings + "</window>";
}

struct Entered {
    std::vector<std::pair<int32_t, std::wstring>> results;
    // The one text that Valid turns down, by exact comparison. A test may change it while the box
    // is open, which alters the verdict without the box being told.
    std::wstring refused = L"ann";
    static void Result(void* e, int32_t result, const std::wstring& text) {
        static_cast<Entered*>(e)->results.emplace_back(result, text);
    }
    static bool Valid(void* e, const std::wstring& text) {
        return text != static_cast<Entered*>(e)->refused;
    }
};

class EditboxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        box = Add<ZCWindow_Editbox>(EditboxXml());
        box->resultDelegate = {&entered, &Entered::Result};
        box->validator = {&entered, &Entered::Valid};
        manager.Show("Edit");
        Frames(2);
        // A fatal failure in SetUp skips the test body, so the tests use these widgets without
        // checking them again.
        ASSERT_NE(box->LineBox(), nullptr);
        ASSERT_NE(box->OkButton(), nullptr);
        ASSERT_NE(box->ErrorLabel(), nullptr);
    }
    int32_t OkState() const { return box->OkButton()->State(); }
    bool LabelShown() const { return box->ErrorLabel()->visible; }

    ZCWindow_Editbox* box = nullptr;
    Entered entered;
};

}  // namespace

TEST_F(EditboxTest, StartsEmptyWithOkDisabledAndTheLineBoxFocused) {
    EXPECT_EQ(box->GetText(), L"");
    // Valid would accept an empty text, so OK is disabled here because the box is empty, not
    // because of a refusal.
    EXPECT_EQ(OkState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_FALSE(LabelShown());
    EXPECT_TRUE(box->LineBox()->focus);
    EXPECT_TRUE(box->LineBox()->ignoreClicks);
    EXPECT_EQ(box->LineBox()->TextColor(), 0xFF112233u);
    ClickAt(412, 484);
    EXPECT_TRUE(entered.results.empty()) << "OK takes no click yet";

    Type(L"bo");
    EXPECT_EQ(OkState(), ZC_GUI_BUTTON5::kNormal);
    // SetText leaves the caret behind the last character, at 3 for bob.
    box->SetText(L"bob");
    EXPECT_EQ(box->LineBox()->Caret(), 3u);
    ClickAt(412, 484);
    ASSERT_EQ(entered.results.size(), 1u);
    EXPECT_EQ(entered.results[0], (std::pair<int32_t, std::wstring>{1, L"bob"}));
    Frames(2);
    EXPECT_FALSE(box->IsShown());

    manager.Show("Edit");
    Frames(2);
    EXPECT_EQ(box->GetText(), L"") << "empty at every show";
    EXPECT_EQ(OkState(), ZC_GUI_BUTTON5::kDisabled);
    // Cancel answers although OK is disabled; its result is 0, against 1 for OK.
    ClickAt(612, 484);
    ASSERT_EQ(entered.results.size(), 2u);
    EXPECT_EQ(entered.results[1].first, 0);
}

TEST_F(EditboxTest, ARefusedTextShowsTheErrorUntilItIsDeleted) {
    // The texts a and an differ from the refused one, so the error comes with the third letter.
    Type(L"ann");
    EXPECT_EQ(box->LineBox()->TextColor(), 0xFFAA0000u);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(OkState(), ZC_GUI_BUTTON5::kDisabled);
    // The text is now anna, which Valid accepts, so the colour and the label go back at once.
    Type(L"a");
    EXPECT_EQ(box->LineBox()->TextColor(), 0xFF112233u);
    EXPECT_FALSE(LabelShown());
    // Code 8 is backspace. The first deletion leaves ann, which is refused again, and the fourth
    // leaves nothing: an empty text shows no error but still disables OK.
    for (int i = 0; i < 4; ++i) Key(8);
    EXPECT_EQ(box->GetText(), L"");
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(OkState(), ZC_GUI_BUTTON5::kDisabled);
}

TEST_F(EditboxTest, OkIsCheckedAgainAtTheClick) {
    Type(L"cy");
    ASSERT_EQ(OkState(), ZC_GUI_BUTTON5::kNormal);
    entered.refused = L"cy";  // the name was taken meanwhile
    // The change of refused did not reach the box, so OK still looks enabled. The handler has to
    // ask the validator anew, or it would report cy as accepted.
    box->OnButton(ZCWindow_Editbox::kOkId);
    EXPECT_TRUE(entered.results.empty());
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(OkState(), ZC_GUI_BUTTON5::kDisabled);
}

TEST_F(EditboxTest, TheLineBoxKeepsTheKeyboardThroughClicks) {
    Type(L"cy");
    entered.refused = L"cy";  // taken meanwhile: OK is refused at the click
    ClickAt(412, 484);
    ASSERT_TRUE(entered.results.empty());
    Type(L"d");
    EXPECT_EQ(box->GetText(), L"cyd") << "typing goes on after a refused OK";

    // A press on cancel dragged off it before the release answers nothing.
    widgets.input.MovePointer(612, 484);
    manager.OnMouseMove();
    // Press and release are sent by hand, because Key would send both at the same pointer
    // position.
    widgets.input.NextPass();
    widgets.input.Press(1);
    manager.OnMouseDown(1);
    EXPECT_TRUE(box->LineBox()->focus) << "not even while cancel is held";
    widgets.input.MovePointer(300, 200);
    manager.OnMouseMove();
    widgets.input.NextPass();
    widgets.input.Release(1);
    manager.OnMouseUp(1);
    ASSERT_TRUE(entered.results.empty());
    Type(L"e");
    EXPECT_EQ(box->GetText(), L"cyde");

    // However the focus went, a click on the line box takes it back.
    box->LineBox()->SetFocus(false);
    // The line box has no POSITION and so sits at the middle of the screen.
    ClickAt(512, 384);
    EXPECT_TRUE(box->LineBox()->focus);
    Type(L"f");
    EXPECT_EQ(box->GetText(), L"cydef");
}

TEST_F(EditboxTest, NoForbiddenCharacterCanBeTyped) {
    const std::wstring forbidden = ZCWindow_Editbox::kForbiddenCharacters;
    // The fixed count catches a character dropped from the list, which the typing below would not
    // notice.
    EXPECT_EQ(forbidden.size(), 31u);
    // Characters go in as separate key presses, so a single one that got through would show up in
    // the text.
    Type(forbidden);
    EXPECT_EQ(box->GetText(), L"");
    Type(L"Zoe1");
    EXPECT_EQ(box->GetText(), L"Zoe1");
}

TEST_F(DialogTest, EditboxSettingsAndMissingWidgets) {
    auto* plain = Add<ZCWindow_Editbox>(
        EditboxXml(R"(<settings text_color="nothex" text_color_error="80FF0000"/>)"));
    // Text that is not hexadecimal reads as 0, while 80FF0000 keeps its leading 80 instead of
    // becoming opaque.
    EXPECT_EQ(plain->textColor, 0u);
    EXPECT_EQ(plain->errorTextColor, 0x80FF0000u);

    auto* bare = Add<ZCWindow_Editbox>(
        R"(<window _name="Bare"><GUI><BUTTON5 ID="2" TEXTURE="ok.png"/></GUI></window>)");
    EXPECT_EQ(bare->LineBox(), nullptr) << "widget 2 of another kind";
    EXPECT_EQ(bare->GetText(), L"");
    // Without a line box, setting the input valid has no effect: IsInputValid stays false
    // afterwards.
    bare->SetInputValid(true);
    bare->SetText(L"x");
    EXPECT_FALSE(bare->IsInputValid());
    // Opening the edit box focuses its line box; here the show and two frames have to get by
    // without one.
    manager.Show("Bare");
    Frames(2);
}
