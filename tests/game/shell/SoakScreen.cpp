/*
 * Turns the current state of the game into the plain view that the random player acts on, built
 * afresh on each call. Loading gives an empty view and an open exit question gives only its
 * harmless answers; otherwise the active windows are walked up to the first modal one, and the
 * running level's board is added. The helpers append to one shared target list, widgets by
 * recursion through a window's tree and grid items through its input bots. Target names join the
 * window's name with a widget id or item index, which lets the player count its presses from frame
 * to frame.
 */
#include "tests/game/shell/SoakScreen.h"

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcGridSettings.h"
#include "game/gameplay/gcProcess.h"
#include "game/shell/AppCallbacks.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace soak {

namespace {

constexpr float kSmallHalf = 8.0f;  // scatter round widgets whose size is not known here

// A widget of another type gets no target of its own, but AddWidgets still goes on to its
// children.
bool Pressable(int32_t type) {
    switch (type) {
        case ZAR::GUI_TYPE_BUTTON5:
        case ZAR::GUI_TYPE_CHECKBOX5:
        case ZAR::GUI_TYPE_CHECKBOX_IOS:
        case ZAR::GUI_TYPE_LINEBOX:
        case ZAR::GUI_TYPE_LISTBOX:
        case ZAR::GUI_TYPE_SLIDER13:
            return true;
        default:
            return false;
    }
}

SoakTarget TargetOf(ZAR::ZC_GUI_OBJECT& widget, const std::string& window) {
    const ZAR::ZS_TRANSFORM3 world = widget.transform.GetWorld();
    SoakTarget target{world.posX, world.posY, kSmallHalf, kSmallHalf,
                      window + "#" + std::to_string(widget.Id())};
    // This check is also what makes the cast to a button below valid; other types keep the small
    // square round their position.
    if (widget.type != ZAR::GUI_TYPE_BUTTON5) return target;
    // A button's picture lies from its position less its pivot.
    const ZAR::ZS_QUAD* quad = static_cast<ZAR::ZC_GUI_BUTTON5&>(widget).Quad();
    if (!quad) return target;
    target.halfWidth = quad->QuadWidth() / 2.0f;
    target.halfHeight = quad->QuadHeight() / 2.0f;
    // At position 300 with pivot 40 and a picture 100 wide, the left edge is 260 and the centre
    // 310, so scattering by the half width stays within 260 to 360.
    target.x = world.posX - world.pivotX + target.halfWidth;
    target.y = world.posY - world.pivotY + target.halfHeight;
    return target;
}

// The widgets that a press reaches: visible and enabled, all the way up.
void AddWidgets(ZAR::ZC_GUI_OBJECT* widget, const std::string& window,
                std::vector<SoakTarget>& targets, bool only = false,
                const std::set<int32_t>& ids = {}) {
    // Returning here drops the whole subtree, so a visible child of a hidden or disabled parent is
    // not offered. A null root simply adds nothing.
    if (!widget || !widget->visible || !widget->enabled) return;
    // The id filter limits what is added, not where the walk goes: a wanted button is still found
    // under a parent whose id is not in the set.
    if (Pressable(widget->type) && (!only || ids.count(widget->Id())))
        targets.push_back(TargetOf(*widget, window));
    for (ZAR::ZC_GUI_OBJECT* child : widget->Children())
        AddWidgets(child, window, targets, only, ids);
}

// The items of each grid's current page.
void AddGridItems(const ZAR::ZCWindow& window, std::vector<SoakTarget>& targets) {
    const ZAR::ZC_BOT_LIST& bots = window.InputBots();
    for (size_t i = 0; i < bots.Count(); ++i) {
        auto* grid = dynamic_cast<ZAR::ZCPages*>(bots.ObjectAt(i));
        // Bots that are not grids come out of the cast as null. A page size of zero or less has no
        // page to show, and a negative one would turn huge in the unsigned sums below.
        if (!grid || grid->PerPage() <= 0) continue;
        // Page 2 with 12 per page starts at item 24; of 30 items it ends at 30 rather than 36. A
        // start past the last item leaves the loop empty.
        const size_t first = static_cast<size_t>(grid->CurrentPage() * grid->PerPage());
        const size_t end =
            std::min(grid->Items().size(), first + static_cast<size_t>(grid->PerPage()));
        for (size_t k = first; k < end; ++k) {
            ZAR::ZCPagesItem* item = grid->Items()[k];
            if (!item || !item->scene || !item->scene->root) continue;
            const ZAR::ZS_TRANSFORM3 world = item->scene->root->transform.GetWorld();
            // The index in the name counts through the whole grid, not the page, so turning the
            // page gives other names. The "@" keeps item 7 apart from widget 7 of the same window.
            targets.push_back({world.posX, world.posY, static_cast<float>(item->width) / 2.0f,
                               static_cast<float>(item->height) / 2.0f,
                               window.name + "@" + std::to_string(k)});
        }
    }
}

std::optional<SoakBoard> RunningBoard(gcGame& game) {
    gcGameplay& level = game.Gameplay();
    // Outside live play there is no board, so the player makes no strokes on it.
    if (!level.IsRunning() || level.IsPaused() || level.IsEnded()) return std::nullopt;
    const gcGridSettings* settings = level.Process().Settings();
    if (!settings) return std::nullopt;
    SoakBoard board{settings->originX,
                    settings->originY,
                    static_cast<float>(settings->cellSize.x),
                    static_cast<float>(settings->cellSize.y),
                    level.Process().Columns(),
                    level.Process().Rows(),
                    {},
                    level.ToolForButton(1) == GEElement::Square};
    // The player finds a cell at row * columns + column, so the order of this list matters. Opened
    // is tested first: an opened cell is reported as such whatever its type, which keeps solving
    // strokes off it.
    for (const gcElement* cell : level.Process().Cells(kAllCells))
        board.cells.push_back(cell->opened                      ? SoakBoard::kOpened
                              : cell->type == GEElement::Square ? SoakBoard::kFilled
                                                                : SoakBoard::kEmpty);
    return board;
}

}  // namespace

SoakView ReadSoakView(gcApplication& application) {
    SoakView view;
    gcRuntime* runtime = application.Runtime();
    gcGame* game = application.Game();
    // A missing runtime or game counts as loading, since both are dereferenced further down.
    view.loading = AppState() == APP_LOADING || !runtime || !game;
    if (view.loading) return view;
    ZAR::ZCWindowManager& windows = runtime->windowManager;
    if (ZAR::ZCWindow* question = windows.FindActiveWindow(window_names::kConfirmExit)) {
        // Set before the transition check, so while the question is still moving the view is
        // guarded with no targets and the player has nothing to press.
        view.guarded = true;
        if (!question->IsInTransition() && question->scene)
            AddWidgets(question->scene->root.get(), question->name, view.targets, true,
                       {ZAR::ZCWindow_Confirm::kNoId, ZAR::ZCWindow_Confirm::kCancelId});
        return view;
    }
    for (ZAR::ZCWindow* window : windows.ActiveWindows()) {
        if (!window->IsInTransition() && window->scene) {
            AddWidgets(window->scene->root.get(), window->name, view.targets);
            AddGridItems(*window, view.targets);
        }
        // Tested after the window's own targets are added, so a modal window is itself offered
        // while those behind it are not. One in a transition adds nothing but still ends the walk.
        if (window->modal) break;
    }
    view.board = RunningBoard(*game);
    return view;
}

void AddActiveWindowNames(gcApplication& application, std::set<std::string>& names) {
    if (AppState() == APP_LOADING || !application.Runtime()) return;
    // Takes in every active window, also those behind a modal one or in a transition. The set
    // keeps a name once however many frames it is seen in.
    for (const ZAR::ZCWindow* window : application.Runtime()->windowManager.ActiveWindows())
        names.insert(window->name);
}

}  // namespace soak
