/*
 * Sets up a level controller over real resources, a real event hub and faked services, then drives
 * it a frame at a time. The constructor mounts folders, loads fonts, strings and settings, and
 * reports the result in ready. A test then writes or copies a level, passes the returned resource
 * name to Start, and acts through strokes on the board or pointer input. Pointer helpers change
 * the shared input state, call the controller's handler and end in Run, where queued events leave
 * the hub. The listener turns events into text that TakeEvents hands over.
 */
#include "tests/game/gameplay/GameplayRig.h"

#include <pugixml.hpp>

#include "engine/graphics/SceneResources.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/gcElement.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/support/ShippedArt.h"
#include "tests/support/ShippedStrings.h"

namespace gameplay_testing {

// Records the events the level fires for others (4 to 11, 23, 24).
class GameplayRig::Listener : public ZAR::gListener {
public:
    explicit Listener(ZAR::gBroadcaster& hub) : hub_(hub) {
        for (int32_t event : {4, 5, 6, 7, 8, 9, 10, 23, 24}) {
            // A plain callback receives only its self pointer, so each event gets a Delivery that
            // carries its number. The closure keeps the raw address, and heap allocation keeps
            // that address valid when the vector grows.
            deliveries_.push_back(std::make_unique<Delivery>(Delivery{this, event}));
            Subscribe(event, ZAR::Closure<void()>(deliveries_.back().get(), &OnPlain));
        }
        // Event 11 carries a string, so it needs a handler of its own type and can use the
        // listener itself as self.
        Subscribe(11, this, &OnString);
        hub_.AddListener(this);
    }
    // The hub was given a raw pointer, so the listener has to leave it before it is destroyed.
    ~Listener() { hub_.RemoveListener(this); }

    std::vector<std::string> events;

private:
    struct Delivery {
        Listener* listener;
        int32_t event;
    };
    static void OnPlain(void* self) {
        auto* d = static_cast<Delivery*>(self);
        d->listener->events.push_back(std::to_string(d->event));
    }
    static void OnString(void* self, std::string item) {
        static_cast<Listener*>(self)->events.push_back("11 " + item);
    }

    ZAR::gBroadcaster& hub_;
    std::vector<std::unique_ptr<Delivery>> deliveries_;
};

namespace {

const char* const kShippedFolders[] = {"data/share/font", "data/share/main/board",
                                       "data/share/main/gameplay", "data/share/main/gui",
                                       "data/share/main/backgrounds"};

}  // namespace

GameplayRig::GameplayRig() {
    for (const char* folder : kShippedFolders)
        if (!testkit::MountShippedFolders(resources, {folder})) return;
    // Kept as a flag instead of an early return, so the controller is still built and ready
    // combines the results at the end.
    const bool haveFonts = fonts.Load("data/share/font fonts.xml") > 0;
    const bool haveStrings = testkit::LoadShippedStrings(strings);
    pugi::xml_document* list = ZAR::AcquireSceneXml("data/share/main/gameplay gameplay.xml");
    if (list) {
        gameplaySettings.LoadFromXml(list->document_element());
        ZAR::ReleaseSceneXml(list);
    }
    services.items = {{"error", 6}, {"hint_start", 2}};
    services.windows = {"GP_Finish", "Tutorial_Finish", "Confirm_SecondChance",
                        "Confirm_Restart_Finish", "confirm_restart_health_is_empty"};
    services.soundLengths = {{"levelwin", 1.0f}};
    level = std::make_unique<gcGameplay>(hub, services);
    listener_ = std::make_unique<Listener>(hub);
    GameplayContext context;
    context.gameplaySettings = &gameplaySettings;
    context.fonts = &fonts;
    context.strings = &strings;
    context.controlServices = &controlServices;
    level->SetContext(context);
    // The chain stops at the first failure, so later loaders do not run after a failed one.
    ready = haveFonts && haveStrings && list && level->LoadSettings() && level->LoadControls() &&
            level->LoadEffects();
}

GameplayRig::~GameplayRig() {
    if (level) {
        // Closing comes first, while the listener is still attached and the hub, services and
        // fonts are alive.
        level->CloseLevel();
        level->ReleaseTextures();
    }
    listener_.reset();
    level.reset();
    // Font textures go last because the level was given a pointer to these fonts.
    fonts.ReleaseTextures();
}

std::string GameplayRig::WriteLevelText(const std::string& name, const std::string& xml) {
    resources.Write(name + "/level.xml", xml);
    resources.Mount(name);
    // The folder and the file are separated by a space in a resource name, though by a slash on
    // disk.
    return name + " level.xml";
}

std::string GameplayRig::WriteLevel(const std::string& name, const std::vector<std::string>& rows,
                                    uint32_t bonuses) {
    // Columns come before rows, and the first row sets the width: three rows of "##.." give "4 3".
    // No rows give "0 0".
    const std::string grid =
        std::to_string(rows.empty() ? 0 : rows[0].size()) + " " + std::to_string(rows.size());
    return WriteLevelText(
        name,
        "<level><settings elSize='26 26' grid='" + grid +
            "' block='5 5' shiftBlock='-2 -2' position='457 395' bonuses='" +
            std::to_string(bonuses) +
            "'>"
            "<block><FILE>level_block_5x5.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>"
            "<SIZE>134 134</SIZE></block>"
            "<selection_yes><FILE>level_selection_yes.png</FILE><SIZE>26 26</SIZE>"
            "</selection_yes>"
            "<selection_no><FILE>level_selection_no.png</FILE><SIZE>26 26</SIZE></selection_no>"
            "</settings>" +
            board_testing::ElementsXml(rows) + "</level>");
}

std::string GameplayRig::ShippedLevel(const std::string& pack, const std::string& file) {
    resources.CopyShipped(pack + "/" + file);
    resources.Mount(pack);
    return pack + " " + file;
}

bool GameplayRig::Start(const std::string& path) {
    if (!level->LoadLevel(path)) return false;
    level->AcquireTextures();
    return true;
}

void GameplayRig::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        level->Update();
        // Dispatching after Update delivers the events queued by this frame within the same frame.
        hub.DispatchQueued();
        // Moving to the next pass last lets both the handler and Update see a press as new.
        input.NextPass();
    }
}

void GameplayRig::Settle() {
    for (int i = 0; i < 200; ++i) {
        bool busy = false;
        // The board is checked before each frame, so an idle board runs none, and the cap ends the
        // loop if a cell stays busy.
        for (gcElement* cell : Board().Cells(kAllCells)) busy = busy || cell->IsBusy();
        if (!busy) return;
        Run(1);
    }
}

void GameplayRig::Stroke(ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to, GEElement::Type tool) {
    // Talks to the board directly, so the controller's mouse handlers and button mapping play no
    // part.
    Board().BeginSelectionAt(tool, from, false);
    Board().ExtendSelectionTo(tool, to, false);
    Board().CommitSelection(tool, false);
    Settle();
}

ZAR::ZS_VECTOR2i GameplayRig::CellCentre(int column, int row) const {
    const gcElement* cell = level->Process().CellAt(column, row);
    // A missing cell gives {-1, -1}, which Drag passes on to MoveTo unchecked.
    if (!cell) return {-1, -1};
    return {static_cast<int32_t>(cell->transform.posX), static_cast<int32_t>(cell->transform.posY)};
}

int32_t GameplayRig::Press(int32_t button) {
    input.Press(button);
    // The input state already holds the press when the handler runs, and the result is taken
    // before the frame.
    const int32_t result = level->OnMouseDown(button);
    Run(1);
    return result;
}

int32_t GameplayRig::Release(int32_t button) {
    input.Release(button);
    const int32_t result = level->OnMouseUp(button);
    Run(1);
    return result;
}

void GameplayRig::MoveTo(ZAR::ZS_VECTOR2i point) {
    input.MovePointer(point.x, point.y);
    level->OnMouseMove();
    Run(1);
}

void GameplayRig::Drag(ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to, int32_t button) {
    MoveTo(CellCentre(from.x, from.y));
    Press(button);
    const int dx = to.x > from.x ? 1 : (to.x < from.x ? -1 : 0);
    const int dy = to.y > from.y ? 1 : (to.y < from.y ? -1 : 0);
    // Both coordinates must reach the target in the same step, so the line has to be horizontal,
    // vertical or exactly diagonal. From {1, 1} to {4, 1} the step is {1, 0} and the pointer
    // visits columns 2, 3 and 4.
    for (ZAR::ZS_VECTOR2i at = from; at.x != to.x || at.y != to.y;) {
        at.x += dx;
        at.y += dy;
        MoveTo(CellCentre(at.x, at.y));
    }
    Release(button);
}

std::vector<std::string> GameplayRig::TakeEvents() {
    std::vector<std::string> taken;
    taken.swap(listener_->events);
    return taken;
}

}  // namespace gameplay_testing
