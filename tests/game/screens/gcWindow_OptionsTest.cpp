// The options over the shipped window and the game object: the snapshot taken at each show,
// changes applied at once, OK saving, Cancel putting the snapshot back and the game applying
// it, the small desktop, the credits and the help.
#include "game/screens/gcWindow_Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/core/Instances.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "tests/game/screens/ScreenFixtures.h"
#include "tests/support/RecordingDevice.h"

namespace {

namespace fs = std::filesystem;
using screen_testing::OptionEventLog;
using screen_testing::ShippedScreens;
using Events = std::vector<int32_t>;

// The tests show the window through Open, act as the player through Slide, Tick and OnButton, and
// then compare what the window wrote to the player with what the game applied: the sound groups,
// the cursor, the settings and the event log. The desktop size is a constructor parameter so that
// a derived fixture can run the same helpers on another desktop.
class OptionsTest : public ::testing::Test {
protected:
    explicit OptionsTest(int desktopWidth = 1280, int desktopHeight = 1024)
        : screens({"options.xml", "credits.xml", "help.xml"}, desktopWidth, desktopHeight) {}

    void SetUp() override {
        options = screens.Window<gcWindow_Options>("Options");
        ASSERT_NE(options, nullptr);
    }
    void Open() {
        screens.Windows().Show("Options", true);
        screens.Frames(1);
        ASSERT_TRUE(options->IsShown());
    }
    // The cast gives null both for an unknown id and for a widget of another kind. The callers
    // dereference the result unchecked, so the id has to be a slider in the shipped options.xml.
    ZAR::ZC_GUI_SIMPLE_SLIDER* Slider(int32_t id) {
        return dynamic_cast<ZAR::ZC_GUI_SIMPLE_SLIDER*>(options->Root()->FindById(id));
    }
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* Box(int32_t id) {
        return dynamic_cast<ZAR::ZC_GUI_CHECKBOX_INTERFACE*>(options->Root()->FindById(id));
    }
    // What the player does with a control: the slider or the box, then its click.
    void Slide(int32_t id, float value) {
        // The control takes its new state first and the click is reported second, so the window
        // finds the new value when it handles the click.
        Slider(id)->SetValue(value);
        options->OnButton(id);
    }
    void Tick(int32_t id, bool checked) {
        Box(id)->SetChecked(checked, true);
        options->OnButton(id);
    }
    // This reads the application's option. The engine keeps its own flag in
    // g_Settings->fullScreen, and the cancel test checks both because they have to agree.
    bool Fullscreen() { return screens.app.Options().GetBool("fullscreen"); }

    // Members are built in this order and destroyed in reverse, so the device exists before the
    // screens and outlives them, and the log can take the event hub from screens that are already
    // built.
    testkit::RecordingDevice device;
    ShippedScreens screens;
    OptionEventLog heard{screens.Runtime().eventHub};
    gcWindow_Options* options = nullptr;
};

// One slider step: the knob moves by whole pixels.
constexpr float kStep = 1.0f / 200.0f;

}  // namespace

// Each control starts from a value that differs from what the player picks (0.3 to 0.9, 0.6 to
// 0.1, on to off, off to on), so both a change that was not applied and one that was not taken
// back would show.
TEST_F(OptionsTest, CancelPutsTheSnapshotBackAndTheGameAppliesIt) {
    gcPlayer* anna = screens.AddPlayer(L"Anna");
    anna->soundVolume = 0.3f;
    anna->musicVolume = 0.6f;
    anna->gameCursor = true;
    // The starting state has to be complete before Open, since the show is what takes the
    // snapshot.
    screens.app.SetFullscreen(false);
    Open();
    // kStep is 0.005, so a knob rounded to a whole pixel may stand anywhere from 0.295 to 0.305
    // here.
    EXPECT_NEAR(Slider(gcWindow_Options::kSoundId)->value, 0.3f, kStep);
    EXPECT_NEAR(Slider(gcWindow_Options::kMusicId)->value, 0.6f, kStep);
    EXPECT_TRUE(Box(gcWindow_Options::kCursorId)->IsChecked());
    EXPECT_FALSE(Box(gcWindow_Options::kFullscreenId)->IsChecked());

    // Every change is written and applied at once.
    Slide(gcWindow_Options::kSoundId, 0.9f);
    Slide(gcWindow_Options::kMusicId, 0.1f);
    Tick(gcWindow_Options::kCursorId, false);
    Tick(gcWindow_Options::kFullscreenId, true);
    // No frame runs between the changes and the checks, so requests left for the main thread are
    // run by hand.
    ZAR::RunMainThreadRequests();
    // The numbers follow the order of the changes above: 0 for sound, 1 for music, 3 for the
    // cursor and 2 for full screen.
    EXPECT_EQ(heard.events, (Events{0, 1, 3, 2}));
    // The player must hold exactly what the slider holds after rounding to a pixel. The distance
    // from the 0.9 asked for is checked separately, within a step.
    EXPECT_FLOAT_EQ(anna->soundVolume, Slider(gcWindow_Options::kSoundId)->value);
    EXPECT_NEAR(anna->soundVolume, 0.9f, kStep);
    EXPECT_NEAR(screens.Volume("sounds"), 0.9f, kStep);
    EXPECT_NEAR(screens.Volume("music"), 0.1f, kStep);
    EXPECT_FALSE(anna->gameCursor);
    EXPECT_FALSE(screens.Game().Cursor().drawOwnCursor);
    EXPECT_TRUE(Fullscreen());
    EXPECT_TRUE(ZAR::g_Settings->fullScreen);

    // Cancel: the snapshot comes back, and what the player hears and sees with it.
    heard.events.clear();
    options->OnButton(gcWindow_Options::kCancelId);
    ZAR::RunMainThreadRequests();
    // The comparison is exact this time: the value comes from the snapshot and not from a knob, so
    // no pixel rounding is allowed.
    EXPECT_FLOAT_EQ(anna->soundVolume, 0.3f);
    EXPECT_FLOAT_EQ(anna->musicVolume, 0.6f);
    EXPECT_TRUE(anna->gameCursor);
    EXPECT_FALSE(Fullscreen());
    // Cancel announces all four options in its own fixed order, whatever order the player changed
    // them in.
    EXPECT_EQ(heard.events, (Events{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(screens.Volume("sounds"), 0.3f);
    EXPECT_FLOAT_EQ(screens.Volume("music"), 0.6f);
    EXPECT_TRUE(screens.Game().Cursor().drawOwnCursor);
    EXPECT_FALSE(screens.systemCursor.back()) << "the game's pointer again";
    EXPECT_FALSE(ZAR::g_Settings->fullScreen);
    screens.Frames(10);
    EXPECT_FALSE(screens.IsShown("Options"));
    // The folder does not exist at all, which also shows that applying the four changes at once
    // wrote nothing to disk.
    EXPECT_FALSE(fs::exists(screens.app.GetSettingsFolder())) << "cancel saves nothing";
}

// The volume goes from 0.5 to 0.25 with OK, then to 1.0 in a second show with Cancel. A snapshot
// kept from the first show would bring back 0.5, a fresh one brings back 0.25.
TEST_F(OptionsTest, OkKeepsAndSavesTheChangesAndTheNextShowTakesANewSnapshot) {
    gcPlayer* anna = screens.AddPlayer(L"Anna");
    anna->musicVolume = 0.5f;
    Open();
    // 0.25 is later compared exactly and searched for as text in the saved file, so it has to be a
    // value that the knob holds without rounding.
    Slide(gcWindow_Options::kMusicId, 0.25f);
    options->OnButton(gcWindow_Options::kOkId);
    EXPECT_FLOAT_EQ(anna->musicVolume, 0.25f);
    const std::string folder = screens.app.GetSettingsFolder();
    EXPECT_NE(shell_testing::ReadFile(folder + "players.xml").find("music_volume=\"0.25\""),
              std::string::npos);
    EXPECT_TRUE(fs::exists(folder + "game.xml"));
    // The first showing has to end before Open is called again, otherwise there would be no new
    // show to take a snapshot at.
    screens.Frames(10);
    EXPECT_FALSE(screens.IsShown("Options"));

    Open();
    EXPECT_FLOAT_EQ(options->SavedPlayer()->musicVolume, 0.25f);
    Slide(gcWindow_Options::kMusicId, 1.0f);
    options->OnButton(gcWindow_Options::kCancelId);
    EXPECT_FLOAT_EQ(anna->musicVolume, 0.25f) << "back to what this show found";
}

TEST_F(OptionsTest, DraggingASliderChangesItsVolumeBeforeTheRelease) {
    gcPlayer* anna = screens.AddPlayer(L"Anna");
    anna->musicVolume = 0.2f;
    Open();
    // The knob stands where the slider puts a value of 0.2.
    ZAR::ZC_GUI_SIMPLE_SLIDER* music = Slider(gcWindow_Options::kMusicId);
    const ZAR::ZS_TRANSFORM3 track = music->TrackTransform().GetWorld();
    // The middle of the track stands for 0.5, so 0.2 lies 0.3 of the travel to the left of it:
    // with a travel of 200 pixels, 60 pixels left of posX.
    const int32_t knobX = static_cast<int32_t>(track.posX + (0.2f - 0.5f) * music->Travel());
    const int32_t knobY = static_cast<int32_t>(track.posY);
    testkit::InputScope input;
    // The window's mouse handlers get no coordinates, so the pointer and the button are set in the
    // input state before each handler is called.
    input.MovePointer(knobX, knobY);
    EXPECT_EQ(options->OnMouseMove(), nullptr);
    input.Press(1);
    options->OnMouseDown(1);
    // If the press had missed the knob, the checks after it would say nothing about dragging, so
    // the test stops here.
    ASSERT_TRUE(music->IsDragging());
    input.MovePointer(knobX + 60, knobY);
    EXPECT_EQ(options->OnMouseMove(), nullptr) << "the move goes no further";
    // Sixty pixels add 60 / travel to 0.2, which passes 0.3 for any travel under 600 pixels; a
    // travel of 200 would give 0.5.
    EXPECT_GT(anna->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(anna->musicVolume, music->value);
    EXPECT_EQ(heard.events, Events{1});
    EXPECT_NEAR(screens.Volume("music"), music->value, 1e-6);
    input.Release(1);
    options->OnMouseUp(1);
    // The drag sent one event and the release sends a second for the same slider.
    EXPECT_EQ(heard.events, (Events{1, 1}));
}

TEST_F(OptionsTest, WithoutAPlayerTheControlsChangeNothing) {
    Open();
    EXPECT_FLOAT_EQ(Slider(gcWindow_Options::kSoundId)->value, 0.5f) << "as loaded";
    EXPECT_TRUE(Box(gcWindow_Options::kCursorId)->IsChecked());
    // The starting state is read and then inverted for the tick, so the test holds whichever way
    // the option begins.
    const bool fullscreen = Fullscreen();
    Slide(gcWindow_Options::kSoundId, 1.0f);
    Tick(gcWindow_Options::kFullscreenId, !fullscreen);
    options->OnButton(gcWindow_Options::kCancelId);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(Fullscreen(), fullscreen);
}

TEST_F(OptionsTest, HelpReplacesTheOptionsAndTheCreditsCloseByTheirOwnButton) {
    screens.AddPlayer(L"Anna");
    Open();
    options->OnButton(gcWindow_Options::kCreditsId);
    ZAR::ZCWindow* credits = screens.Windows().FindActiveWindow("Credits");
    ASSERT_NE(credits, nullptr);
    screens.Frames(10);
    // The click observer is called directly with an id that is not the close button's, to show
    // that the credits do not close on just any click.
    credits->observers.click(2);
    EXPECT_FALSE(credits->IsHiding()) << "only its close button";
    credits->observers.click(gcWindow_Options::kCreditsCloseId);
    EXPECT_TRUE(credits->IsHiding());
    EXPECT_TRUE(options->IsShown()) << "the options stay under the credits";

    options->OnButton(gcWindow_Options::kHelpId);
    // IsHiding is true from the start of the hide, so no frames are needed before this check.
    EXPECT_TRUE(options->IsHiding());
    EXPECT_TRUE(screens.IsShown("Help"));
}

namespace {

class SmallDesktopTest : public OptionsTest {
protected:
    SmallDesktopTest() : OptionsTest(800, 600) {}
};

}  // namespace

// The caption is a widget with its own id and has to be hidden separately from the box. The cursor
// box is checked as well, to show that the rest of the window stays.
TEST_F(SmallDesktopTest, HidesTheFullScreenBoxAndItsCaption) {
    screens.AddPlayer(L"Anna");
    EXPECT_TRUE(Fullscreen()) << "a small desktop plays in full screen";
    Open();
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* box = Box(gcWindow_Options::kFullscreenId);
    EXPECT_FALSE(box->visible);
    EXPECT_FALSE(box->enabled);
    EXPECT_FALSE(options->Root()->FindById(gcWindow_Options::kFullscreenLabelId)->visible);
    EXPECT_TRUE(Box(gcWindow_Options::kCursorId)->visible);
}

TEST_F(OptionsTest, OnADesktopOfTheGamesSizeTheBoxShowsTheOption) {
    screens.AddPlayer(L"Anna");
    for (const bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen);
        screens.app.SetFullscreen(fullscreen);
        Open();
        ZAR::ZC_GUI_CHECKBOX_INTERFACE* box = Box(gcWindow_Options::kFullscreenId);
        EXPECT_TRUE(box->visible);
        EXPECT_TRUE(box->enabled);
        EXPECT_EQ(box->IsChecked(), fullscreen);
        // The same window serves both rounds, so it has to be gone before the next Open, which
        // must read the option anew and clear the tick left by the first round.
        options->Hide(true);
        screens.Frames(1);
    }
}

TEST(OptionsDescriptionTest, AWidgetOfAnotherKindIsLeftAlone) {
    // The complaint is written while the window loads, so the capture has to begin before that.
    testing::internal::CaptureStderr();
    auto options = testkit::LoadTestWindow<gcWindow_Options>(R"(<window _name="Options"><GUI>
        <CHECKBOX ID="9" TEXTURE="checkbox.png"/>
        <SIMPLESLIDER ID="10" PROGRESS="slider_track.png" RUNNER="slider_knob.png"/>
    </GUI></window>)");
    const std::string complaints = testing::internal::GetCapturedStderr();
    EXPECT_NE(complaints.find("widget 9 is not a simple slider"), std::string::npos) << complaints;
    // The slider expected under id 9 is a check box here, so the set has no effect and the get
    // answers 0. The real slider under id 10 still gives the 0.5 it was loaded with.
    options->SetSliderValue(1.0f, gcWindow_Options::kSoundId);
    EXPECT_FLOAT_EQ(options->GetSliderValue(gcWindow_Options::kSoundId), 0.0f);
    EXPECT_FLOAT_EQ(options->GetSliderValue(gcWindow_Options::kMusicId), 0.5f);
    options->SetFullscreenCheck(true);  // no box 7: nothing
}
