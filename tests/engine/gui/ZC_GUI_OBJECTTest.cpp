/*
 * Checks how input dispatches, flags, alpha, drawing, resources and ownership travel through a
 * tree of widgets. The tests build small trees with Add, call an operation on the root and then
 * compare the shared log of "id:what" entries, or read the state left in the widgets. Where the
 * four dispatches share a rule, a table of member pointers runs the same steps for each of them. A
 * log is declared before the probes that use it, because probes also log their deletion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/ZCPropertyMap.h"
#include "engine/gui/GuiBotTargets.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/scene/BotDescription.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GuiProbe.h"

using namespace ZAR;
using testkit::EventLog;
using testkit::GuiProbe;

namespace {

// The parent takes ownership, so the returned pointer lasts only as long as the parent. The cast
// down is valid because the object attached here is a GuiProbe.
GuiProbe* Add(ZC_GUI_OBJECT& parent, int32_t id, EventLog* log = nullptr) {
    return static_cast<GuiProbe*>(parent.AttachChild(std::make_unique<GuiProbe>(id, log)));
}

// One of the four dispatches, and the probe handler it ends in.
struct DispatchKind {
    const char* name;
    ZS_GUI_EVENT* (ZC_GUI_OBJECT::*dispatch)();
    // The probe field that decides what this handler reports: an event code, or kSilent for no
    // event at all.
    int32_t GuiProbe::*code;
    const char* logged;
};

// The dispatch, the code field and the logged word of a row must belong to the same handler; with
// a mixed row a test would set a code that its pass never reads.
const DispatchKind kDispatches[] = {
    {"up", &ZC_GUI_OBJECT::DispatchMouseUp, &GuiProbe::upCode, "up"},
    {"down", &ZC_GUI_OBJECT::DispatchMouseDown, &GuiProbe::downCode, "down"},
    {"move", &ZC_GUI_OBJECT::DispatchMouseMove, &GuiProbe::moveCode, "move"},
    {"update", &ZC_GUI_OBJECT::DispatchUpdate, &GuiProbe::updateCode, "update"},
};

// Builds an entry in the form the probes write, so Logged(3, "up") gives "3:up".
std::string Logged(int32_t id, const char* what) {
    return std::to_string(id) + ":" + what;
}

}  // namespace

TEST(GuiObjectDispatch, ChildrenBeforeParentAndTheFirstEventEndsThePass) {
    for (const DispatchKind& kind : kDispatches) {
        SCOPED_TRACE(kind.name);
        // A new log and tree for each dispatch, so that codes set for one kind can't stop the pass
        // of the next.
        EventLog log;
        GuiProbe root(1, &log);
        GuiProbe* a = Add(root, 2, &log);
        GuiProbe* a1 = Add(*a, 3, &log);
        GuiProbe* b = Add(root, 4, &log);
        // Nobody reports: depth first, each widget after its children, the root last.
        EXPECT_EQ((root.*kind.dispatch)(), nullptr);
        EXPECT_EQ(log, (EventLog{Logged(3, kind.logged), Logged(2, kind.logged),
                                 Logged(4, kind.logged), Logged(1, kind.logged)}));
        // The deepest first child and the later sibling both would report: the first wins
        // and nothing after it is asked, its parent included.
        a1->*kind.code = GUI_EVENT_ENTER;
        b->*kind.code = GUI_EVENT_LEAVE;
        // Without this the entries of the silent pass would stand before those compared below.
        log.clear();
        ZS_GUI_EVENT* reported = (root.*kind.dispatch)();
        // Must be an ASSERT: the next lines read through the pointer, which is null when nothing
        // is reported.
        ASSERT_EQ(reported, &a1->event);
        EXPECT_EQ(reported->id, 3);
        EXPECT_EQ(reported->code, GUI_EVENT_ENTER);
        EXPECT_EQ(log, EventLog{Logged(3, kind.logged)});
        // An event of code 0 is still an event and stops the pass.
        a1->*kind.code = GuiProbe::kSilent;
        // With the grandchild silent again the pass gets as far as its parent. Widget 4 is still
        // set to report, but comes later and is not asked.
        a->*kind.code = GUI_EVENT_NONE;
        log.clear();
        EXPECT_EQ((root.*kind.dispatch)(), &a->event);
        EXPECT_EQ(log, (EventLog{Logged(3, kind.logged), Logged(2, kind.logged)}));
    }
}

TEST(GuiObjectDispatch, ADisabledWidgetHidesItsWholeSubtree) {
    testkit::InputScope input;
    // A place other than (0, 0), so that a pointer copied into the disabled subtree by the move
    // dispatch would show in the child's fields.
    input.MovePointer(40, 50);
    for (const DispatchKind& kind : kDispatches) {
        SCOPED_TRACE(kind.name);
        EventLog log;
        GuiProbe root(1, &log);
        GuiProbe* parent = Add(root, 2, &log);
        GuiProbe* child = Add(*parent, 3, &log);
        child->*kind.code = GUI_EVENT_CLICK;
        // SetEnabled also clears the flag of the child, so the child's own flag has to be set
        // again after this call, not before it.
        parent->SetEnabled(false);
        child->enabled = true;  // enabled itself, but below a disabled parent
        EXPECT_EQ((root.*kind.dispatch)(), nullptr);
        // Neither the disabled widget nor its child is asked, while the root above them still is.
        EXPECT_EQ(log, EventLog{Logged(1, kind.logged)});
        EXPECT_EQ(child->pointerX, 0.0f);
        EXPECT_EQ(child->pointerY, 0.0f);
    }
}

TEST(GuiObjectDispatch, TheMoveDispatchCopiesThePointerDownTheTree) {
    testkit::InputScope input;
    input.MovePointer(40, 50);
    GuiProbe root(1);
    GuiProbe* child = Add(root, 2);
    GuiProbe* grandchild = Add(*child, 3);
    root.DispatchMouseMove();
    for (ZC_GUI_OBJECT* widget :
         {static_cast<ZC_GUI_OBJECT*>(&root), static_cast<ZC_GUI_OBJECT*>(child),
          static_cast<ZC_GUI_OBJECT*>(grandchild)}) {
        EXPECT_EQ(widget->pointerX, 40.0f);
        EXPECT_EQ(widget->pointerY, 50.0f);
    }
    // Other dispatches leave the copy alone.
    input.MovePointer(70, 80);
    // The pointer is now at (70, 80), but a press dispatch doesn't refresh the copy, so the
    // grandchild still holds the 40 of the last move.
    root.DispatchMouseDown();
    EXPECT_EQ(grandchild->pointerX, 40.0f);
}

// A parent with three children, each with a child of its own, all focused; the middle child
// reports. Which focus flags the dispatch leaves set.
TEST(GuiObjectDispatch, FocusMovesToTheReportingBranch) {
    struct Case {
        int32_t code;
        // Whether an event with this code takes the focus away from the other branches and gives
        // it to the root.
        bool moves;
    };
    const Case kCodes[] = {
        {GUI_EVENT_TAKE_FOCUS, true}, {GUI_EVENT_PRESS, true}, {GUI_EVENT_CLICK, true},
        {GUI_EVENT_FOCUS, true},      {GUI_EVENT_NONE, false}, {GUI_EVENT_ENTER, false},
        {GUI_EVENT_LEAVE, false},     {GUI_EVENT_DRAG, false}, {GUI_EVENT_CHANGED, false}};
    for (const DispatchKind& kind : kDispatches) {
        for (const Case& c : kCodes) {
            SCOPED_TRACE(std::string(kind.name) + " code " + std::to_string(c.code));
            GuiProbe root(1);
            GuiProbe* children[3];
            GuiProbe* grandchildren[3];
            for (int i = 0; i < 3; ++i) {
                children[i] = Add(root, 10 + i);
                grandchildren[i] = Add(*children[i], 20 + i);
            }
            // Sets the flag in the whole tree; the root's own flag is then cleared alone, so that
            // finding it set afterwards can only be the work of the dispatch.
            root.SetFocus(true);
            root.focus = false;
            children[1]->*kind.code = c.code;
            // The event comes back whatever its code is; the code only decides what happens to the
            // focus flags.
            ASSERT_EQ((root.*kind.dispatch)(), &children[1]->event);
            const bool update = kind.dispatch == &ZC_GUI_OBJECT::DispatchUpdate;
            EXPECT_EQ(root.focus, c.moves);
            EXPECT_EQ(children[0]->focus, !c.moves);
            EXPECT_EQ(grandchildren[0]->focus, !c.moves);
            // The reporting branch keeps its own focus.
            EXPECT_TRUE(children[1]->focus);
            EXPECT_TRUE(grandchildren[1]->focus);
            // Only the per-frame dispatch spares the children after the reporting one.
            EXPECT_EQ(children[2]->focus, !c.moves || update);
            EXPECT_EQ(grandchildren[2]->focus, !c.moves || update);
        }
    }
}

TEST(GuiObjectTree, RecursiveFlagsReachEveryDescendant) {
    GuiProbe root(1);
    GuiProbe* child = Add(root, 2);
    GuiProbe* grandchild = Add(*child, 3);
    root.SetVisible(false);
    root.SetEnabled(false);
    root.SetFocus(true);
    for (ZC_GUI_OBJECT* w : {static_cast<ZC_GUI_OBJECT*>(&root), static_cast<ZC_GUI_OBJECT*>(child),
                             static_cast<ZC_GUI_OBJECT*>(grandchild)}) {
        EXPECT_FALSE(w->visible);
        EXPECT_FALSE(w->enabled);
        EXPECT_TRUE(w->focus);
    }
    // The call works downwards from the widget it is made on: the grandchild becomes visible
    // again, the root stays hidden.
    child->SetVisible(true);
    EXPECT_FALSE(root.visible);
    EXPECT_TRUE(grandchild->visible);
}

TEST(GuiObjectTree, DrawRecursiveSkipsAnInvisibleSubtree) {
    EventLog log;
    GuiProbe root(1, &log);
    GuiProbe* hidden = Add(root, 2, &log);
    Add(*hidden, 3, &log);
    Add(root, 4, &log);
    // Writes the field of this one widget instead of calling SetVisible, so widget 3 keeps its own
    // flag and is missing from the log only because its parent is skipped.
    hidden->visible = false;
    root.DrawRecursive();
    EXPECT_EQ(log, (EventLog{"1:draw", "4:draw"}));
}

TEST(GuiObjectTree, AlphaIsStoredDownTheTreeAndAppliedChildrenFirst) {
    EventLog log;
    GuiProbe root(1, &log);
    GuiProbe* child = Add(root, 2, &log);
    Add(*child, 3, &log);
    root.SetAlphaRecursive(0.4f);
    // The reverse of the draw and load order: a widget is told to apply its alpha after its
    // children.
    EXPECT_EQ(log, (EventLog{"3:alpha", "2:alpha", "1:alpha"}));
    EXPECT_EQ(child->alpha, 0.4f);
    EXPECT_EQ(child->appliedAlpha, 0.4f);
}

TEST(GuiObjectTree, AlphaByte) {
    const struct {
        float alpha;
        uint8_t byte;
    } kCases[] = {
        {0.4f, 102}, {0.5f, 128}, {1.0f, 255}, {7.0f, 255},
        {0.0f, 0},   {-3.0f, 0},  {0.001f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : kCases) EXPECT_EQ(AlphaByte(c.alpha), c.byte) << c.alpha;
}

TEST(GuiObjectTree, FindByIdSearchesDescendantsPreOrder) {
    GuiProbe root(7);
    GuiProbe* a = Add(root, 1);
    GuiProbe* deep = Add(*a, 5);
    // Shares id 5 with the deeper widget on purpose, to show which of two equal ids is found.
    GuiProbe* b = Add(root, 5);
    Add(root, 9);
    EXPECT_EQ(root.FindById(5), deep);  // the first in pre-order, before the later sibling
    // Its own id is 5, but the search starts below it and it has no children.
    EXPECT_EQ(b->FindById(5), nullptr);
    EXPECT_EQ(root.FindById(7), nullptr);  // never the widget itself
    EXPECT_EQ(root.FindById(42), nullptr);
}

TEST(GuiObjectTree, ResourcesLoadAndUnloadParentsFirst) {
    EventLog log;
    GuiProbe root(1, &log);
    GuiProbe* a = Add(root, 2, &log);
    Add(*a, 3, &log);
    Add(root, 4, &log);
    root.LoadResourcesRecursive();
    root.UnloadResourcesRecursive();
    // Unloading goes parents first as well; it is not the reverse of loading.
    EXPECT_EQ(log, (EventLog{"1:load", "2:load", "3:load", "4:load", "1:unload", "2:unload",
                             "3:unload", "4:unload"}));
}

TEST(GuiObjectTree, AttachingLinksParentTransformAndOwnerWord) {
    GuiProbe root(1);
    // Set before the first Add, because attaching is what hands the word down: from the root to
    // the child, and from the child to the grandchild.
    root.ownerWord = reinterpret_cast<intptr_t>(&root);
    root.transform.posX = 100.0f;
    GuiProbe* child = Add(root, 2);
    child->transform.posX = 5.0f;
    GuiProbe* grandchild = Add(*child, 3);
    EXPECT_EQ(child->Parent(), &root);
    EXPECT_EQ(grandchild->transform.parent, &child->transform);
    EXPECT_EQ(grandchild->ownerWord, root.ownerWord);
    // The parent chain adds up: 100 from the root, 5 from the child and nothing from the
    // grandchild.
    EXPECT_EQ(grandchild->transform.GetWorld().posX, 105.0f);
}

TEST(GuiObjectTree, OwnedChildrenAreDeletedInOrderAndBorrowedOnesKept) {
    EventLog log;
    // Declared outside the block so that it outlives the root, and after the log, which it still
    // writes to when it is deleted itself.
    GuiProbe borrowed(9, &log);
    {
        GuiProbe root(1, &log);
        Add(root, 2, &log);
        root.AttachBorrowedChild(&borrowed);
        Add(root, 3, &log);
        ASSERT_EQ(root.Children().size(), 3u);
        EXPECT_EQ(root.FindById(9), &borrowed);
    }
    // The root's entry comes first because a derived destructor's body runs before the base class
    // deletes the children. No "9:~" appears, so the borrowed widget was left alive.
    EXPECT_EQ(log, (EventLog{"1:~", "2:~", "3:~"}));
    // The link back is cleared when the root goes; otherwise it would point to a deleted widget.
    EXPECT_EQ(borrowed.Parent(), nullptr);
}

// The show and hide bots of window descriptions reach widgets by id and fade whole subtrees.
TEST(GuiObjectTree, ShowAndHideBotsReachWidgetsByTheirIds) {
    // Every bot update counts as a quarter of a second, so the fade of 0.5 seconds below takes
    // about two frames.
    testkit::FrameDeltaScope delta(0.25f);
    ZC_GUI_OBJECT root(0);
    GuiProbe* panel = Add(root, 5);
    GuiProbe* inside = Add(*panel, 6);
    GuiBotTargets targets(&root);
    ZC_BOT_LIST bots;
    ZCPropertyMap hide;
    hide.SetString("type", "hide");
    hide.SetString("gui", "5");
    hide.SetString("time", "0.5");
    ASSERT_EQ(CreateBotsFromDescription(hide, targets, bots), 1);
    // The limit of six frames leaves room to spare and keeps a bot that never finishes from
    // hanging the test.
    for (int frame = 0; frame < 6 && !bots.IsEmpty(); ++frame) bots.Update();
    EXPECT_TRUE(bots.IsEmpty());
    // The bot was aimed at widget 5; its child 6 is hidden and faded because both operations reach
    // the whole subtree.
    EXPECT_FALSE(inside->visible);
    EXPECT_EQ(inside->appliedAlpha, 0.0f);
    EXPECT_EQ(targets.FindBotTransform(6), &inside->transform);
    EXPECT_EQ(targets.FindBotAnimation(6), nullptr);  // not an image
    EXPECT_EQ(targets.FindBotWidget(77), nullptr);
}
