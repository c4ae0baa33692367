#pragma once

// Windows for tests of the window base, the manager and the screens.

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/resources/ZCLanguage.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/TestRepository.h"

namespace testkit {

// A window that logs its hooks as "<name>:<hook>" (showBegin, showStarted, showEnd,
// hideBegin, hideStarted, hideEnd, disable, enable, activate, deactivate, update, second,
// render, button <id>, loadAttributes, loadGui, loadSettings) and, once WatchObservers ran,
// its observers as "<name>:obs <observer>".
class RecordingWindow : public ZAR::ZCWindow {
public:
    explicit RecordingWindow(EventLog* log = nullptr) : log(log) {}

    void WatchObservers();

    void OnLoadAttributes(const pugi::xml_node&) override { Log("loadAttributes"); }
    void OnLoadGui(const pugi::xml_node&) override { Log("loadGui"); }
    void OnLoadSettings(const pugi::xml_node& settings) override {
        Log(std::string("loadSettings ") + settings.name());
    }
    void OnShowBegin() override { Log("showBegin"); }
    void OnShowStarted() override { Log("showStarted"); }
    void OnShowEnd() override { Log("showEnd"); }
    void OnHideBegin() override { Log("hideBegin"); }
    int32_t OnHideStarted() override {
        Log("hideStarted");
        return hideStartedResult;
    }
    void OnHideEnd() override { Log("hideEnd"); }
    void OnDisable() override { Log("disable"); }
    void OnEnable() override { Log("enable"); }
    void OnActivate() override { Log("activate"); }
    void OnDeactivate() override { Log("deactivate"); }
    void OnUpdate() override { Log("update"); }
    void OnSecond() override { Log("second"); }
    void OnAfterRender() override { Log("render"); }
    void OnButton(int32_t id) override { Log("button " + std::to_string(id)); }

    void Log(const std::string& what) {
        if (log) log->push_back(name + ":" + what);
    }

    EventLog* log;
    int32_t hideStartedResult = 1;
};

// A window of class W that has read the description (its first element) and computed its
// placements.
template <class W = RecordingWindow>
std::unique_ptr<W> LoadTestWindow(const std::string& xml, EventLog* log = nullptr) {
    pugi::xml_document document;
    document.load_string(xml.c_str());
    auto window = std::make_unique<W>();
    if constexpr (std::is_base_of_v<RecordingWindow, W>) window->log = log;
    window->Load(document.document_element());
    window->ComputeTransforms();
    return window;
}

// The engine tests' creator of windows by type: "G_WINDOW_SIMPLE" and "G_WINDOW_EDITBOX" the
// engine's classes, any other "_type" a recording window; none without "_type".
std::unique_ptr<ZAR::ZCWindow> CreateWindowForTesting(const pugi::xml_document& document);

// The scene list the game loads its windows from.
inline constexpr const char* kShippedSceneList = "data/share/main/other scenes.xml";

// The shipped windows: a repository over a temporary copy of the game's window files, GUI art,
// title pictures, menu art, the screens' grids and cells, help pages, fonts and English strings
// (the folders mounted as the game mounts them, the language through its selector), the string
// table, and a manager that has loaded the scene list through the test creator. Make the render
// device first when textures should be real.
class ShippedWindows {
public:
    ShippedWindows();
    ZAR::ZCWindowManager& Manager() { return manager; }

    TestRepository resources;
    ZAR::ZCLanguage language{&resources.Repository()};
    ZAR::ZC_STRING_TABLE strings;
    ZAR::ZCWindowManager manager{&strings, &CreateWindowForTesting};
};

}  // namespace testkit
