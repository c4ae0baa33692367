#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/ControlServices.h"
#include "game/gameplay/gcControlSet.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "tests/support/WidgetScene.h"

namespace controls_testing {

// The game's windows and sounds as the controls see them: the windows named in `windows` are
// there; every call is recorded in order as text ("show GP_Menu", "hide Shop", "observe
// GP_FeedBack_Reset", "clear GP_FeedBack_Reset", "sound hint").
class FakeControlServices : public ControlServices {
public:
    bool ShowWindow(const std::string& name) override;
    void HideWindow(const std::string& name) override;
    bool SetShowEndObserver(const std::string& name, ZAR::Closure<void()> observer) override;
    void PlaySound(const std::string& name) override;

    // Ends the named window's show transition: its observer runs.
    void FinishShow(const std::string& name);
    std::vector<std::string> Take();

    std::vector<std::string> windows = {"GP_Menu", "Shop", "GP_FeedBack_Reset"};
    std::vector<std::string> calls;
    std::map<std::string, ZAR::Closure<void()>> observers;

private:
    bool Has(const std::string& name) const;
};

// Records the actions the controls report.
class RecordingDelegate : public gcControl_Delegate {
public:
    void OnControlAction(int32_t action) override { actions.push_back(action); }
    std::vector<int32_t> actions;
};

// The five controls over small description files in a temporary folder, on the recording
// device with an input state of their own, loaded, textured and started as at a level start:
// the switch at 100 100 (20 by 10), the hint and the store button at 200 200 (10 by 10),
// the pause button at 300 100 (10 by 10), the reset-selection button at 400 100 (16 by 16).
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();

    // Writes the files; `pause` replaces the pause button's file.
    void WriteFiles(const std::string& pause);
    // Builds, loads and textures the set and fires the level start.
    bool Start();
    // A press or release of a button at a point, through the set, in a pass of its own.
    int32_t PressAt(int x, int y, int button = 1);
    int32_t ReleaseAt(int x, int y, int button = 1);
    void MoveTo(int x, int y);
    // Runs the set's update for that many frames of 0.1 s.
    void Run(int frames);
    // What the set draws in one frame.
    const std::vector<ZAR::RecordingBackend::IndexedDraw>& Draw();
    int DrawnQuads();

    testkit::WidgetScene scene;
    ZAR::gBroadcaster hub;
    ZAR::ZCPropertyMap gameplaySettings;
    FakeControlServices services;
    RecordingDelegate delegate;
    gcControlSet controls{hub};
    int hintsUsed = 0;
};

}  // namespace controls_testing
