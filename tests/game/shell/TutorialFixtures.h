#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/gcElement.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcTutorialManager.h"
#include "game/shell/gcWindow_TutorialStep.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestRepository.h"

namespace tutorial_testing {

// A step window's description: momental, with the given content and settings ("key=value"
// pairs become the settings' params).
std::string StepXml(const std::string& name, const std::string& content,
                    const std::vector<std::pair<std::string, std::string>>& settings = {});
// "<messages_start>" or "<messages_end>" of (command, delay) pairs.
std::string Messages(const char* element,
                     const std::vector<std::pair<std::string, std::string>>& messages);

// The tutorial with a fake level around it: a temporary Resources folder whose tutorial pack
// the test writes (loaded by the pack manager), a window manager with the fade window, the
// real event hub, a board of
// 5 by 5 cells whose openings the test fires as the open command does, and the game's command
// router, which writes every command down and plays the level's part: "gameplay::pause" and
// "gameplay::resume" queue events 7 and 8, "gameplay::tutorial::next_step" advances.
class TutorialScene {
public:
    TutorialScene();
    ~TutorialScene();
    TutorialScene(const TutorialScene&) = delete;
    TutorialScene& operator=(const TutorialScene&) = delete;

    // A file of the tutorial folder of a level of the pack "tutorial", and the level.
    void WriteStep(const std::string& level, const std::string& file, const std::string& xml);
    // A level file of a pack folder.
    void WriteLevel(const std::string& pack, const std::string& level);
    // Loads the packs (each with one layout item per level file) and builds the manager over
    // them ("tutorial.lvl01" ...).
    void Build(const std::string& postfix = "_desktop");
    gcWindow_TutorialStep* Step(const std::string& level, size_t index) const;

    // One frame of the game: the windows, then the hub's queued events.
    void Frame(float seconds = 0.1f);
    void Frames(int count, float seconds = 0.1f);
    // A finished open command over the cells ("c r|c r"), without or with errors.
    void Open(const std::string& places, bool correct = true);
    // A hint: its start, its arrival (queued), and in the next frame its cell's opening.
    void Hint(const std::string& place);
    // What the router was given since the last call.
    std::vector<std::string> TakeCommands();

    testkit::TestRepository resources;
    ZAR::gBroadcaster hub;
    ZCPackManager packs;
    gcTutorialManager manager;
    ZAR::ZCWindowManager windows{nullptr, &CreateWindow};
    std::vector<std::unique_ptr<gcElement>> cells;
    std::vector<std::string> commands;
    // Every "_type" the manager's fallback creator was offered.
    static std::vector<std::string>& OfferedTypes();

private:
    static std::unique_ptr<ZAR::ZCWindow> CreateWindow(const pugi::xml_document& document);
    void Route(const std::string& command);

    testkit::FrameDeltaScope delta_{0.1f};
};

}  // namespace tutorial_testing
