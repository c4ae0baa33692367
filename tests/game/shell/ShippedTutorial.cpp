/*
 * Runs the shipped tutorial on a level screen without the rest of the game. The constructor loads
 * the strings and packs, routes game commands to this object and then builds the tutorial steps.
 * Commands sent by a step arrive in Route, which records them and hands them to the board,
 * controls, ambient part or tutorial manager, while Frames advances the screen, the windows and
 * the queued events together.
 */
#include "tests/game/shell/ShippedTutorial.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "game/gameplay/CommandWords.h"
#include "game/gameplay/gcBot_Message.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/ShippedStrings.h"
#include "tests/support/WindowKit.h"

namespace tutorial_testing {

std::string ShippedTutorialPostfix() {
    pugi::xml_document editions;
    editions.load_file(
        (testkit::ShippedResources() / "data/share/main/other/editions.xml").c_str());
    const pugi::xpath_node postfix =
        editions.select_node("//param[@key='tutorial_postfix']/@value");
    return postfix ? postfix.attribute().value() : "";
}

ShippedTutorial::ShippedTutorial() : windows(&strings, &testkit::CreateWindowForTesting) {
    testkit::LoadShippedStrings(strings);
    manager.hub = &screen.hub;
    SetGameCommandRouter([this](const std::string& command) { Route(command); });
    packs.LoadPacks(&strings, "pack.xml");
    manager.Build(packs, &windows, ShippedTutorialPostfix());
}

ShippedTutorial::~ShippedTutorial() {
    // The router's lambda holds this object's pointer, so it is removed before anything it reaches
    // is torn down.
    SetGameCommandRouter(nullptr);
    manager.Clear();
    windows.DestroyAllWindows();
}

void ShippedTutorial::Route(const std::string& command) {
    commands.push_back(command);
    const gameplay::CommandWords words = gameplay::SplitCommand(command);
    const std::string area = words.size() > 1 && words[0] == "gameplay" ? words[1] : "";
    // "gameplay::tutorial::next_step" gives the area "tutorial" and the rest {"next_step"}. A
    // command of fewer than two words keeps no area and ends in the stderr line.
    const gameplay::CommandWords rest(words.begin() + (words.size() > 1 ? 2 : 0), words.end());
    if (area == "process")
        screen.board.ExecuteCommand(rest);
    else if (area == "control")
        screen.controls.ExecuteCommand(rest);
    else if (area == "ambient")
        screen.ambient.ExecuteCommand(rest);
    else if (area == "tutorial" && rest == gameplay::CommandWords{"next_step"})
        manager.NextStep();
    else
        std::fprintf(stderr, "tutorial test: no level command \"%s\"\n", command.c_str());
}

bool ShippedTutorial::Load(int level) {
    return screen.Load("tutorial", "lvl0" + std::to_string(level) + ".xml", 1, 3);
}

const std::vector<gcWindow_TutorialStep*>& ShippedTutorial::Steps(int level) const {
    static const std::vector<gcWindow_TutorialStep*> none;
    const auto* steps = manager.Steps(Name(level));
    return steps ? *steps : none;
}

void ShippedTutorial::Frames(int count, float seconds) {
    testkit::FrameDeltaScope delta(seconds);
    for (int i = 0; i < count; ++i) {
        screen.Update();
        windows.Update();
        screen.hub.DispatchQueued();
    }
}

void ShippedTutorial::Stroke(ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to, GEElement::Type tool) {
    // A stroke within one cell skips the extension, and a refused begin or extension commits
    // nothing. The frames run either way, one second at the default step.
    if (screen.board.BeginSelectionAt(tool, from, false) &&
        (from.x == to.x && from.y == to.y || screen.board.ExtendSelectionTo(tool, to, false)))
        screen.board.CommitSelection(tool, false);
    Frames(30);
}

void ShippedTutorial::Draw() {
    screen.Draw();
    windows.Render();
}

}  // namespace tutorial_testing
