/*
 * Tests the window manager in three parts: the stack of shown windows, loading windows from listed
 * XML files, and the factory that turns a type name into a window. Showing a window starts its
 * transition and puts it in a stack sorted by layer; input walks that stack from the top and
 * rendering from the bottom. Hiding takes effect through Update(), so tests run a frame before
 * they look at the stack. Windows and probes write to one shared log, whose order is often the
 * very thing under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/TestRepository.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;
using testkit::EventLog;
using testkit::FrameDeltaScope;
using testkit::GuiProbe;
using testkit::RecordingWindow;

namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    // A window of that name, momental unless told otherwise, with a silent probe (id 1).
    RecordingWindow* Add(const std::string& name, const std::string& attributes = "") {
        // The manager takes ownership of the window, and the pointer returned stays useful only
        // while the manager lives.
        auto window = testkit::LoadTestWindow(
            "<w _name=\"" + name + "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" " +
                attributes + "/>",
            &log);
        window->Root()->AttachChild(std::make_unique<GuiProbe>(1, &log));
        // The probe was attached after the window had loaded, so the scene's levels are built
        // again to include it.
        window->scene->RebuildLevels();
        return static_cast<RecordingWindow*>(manager.AddWindow(std::move(window)));
    }
    void Frames(int count, float delta = 0.1f) {
        FrameDeltaScope frame(delta);
        for (int i = 0; i < count; ++i) manager.Update();
    }
    // Lists names from the top of the stack down, in the manager's own order.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const ZCWindow* w : manager.ActiveWindows()) names.push_back(w->name);
        return names;
    }
    // The log's entries that end with the text.
    EventLog Only(const std::string& what) const {
        // Matching the ending lets "able" catch both enable and disable. The size test comes first
        // because the subtraction below would wrap around for an entry shorter than the text.
        EventLog kept;
        for (const std::string& e : log)
            if (e.size() >= what.size() &&
                e.compare(e.size() - what.size(), what.size(), what) == 0)
                kept.push_back(e);
        return kept;
    }

    // Declared before the manager, so it is destroyed after it and the windows never outlive the
    // log they write to.
    EventLog log;
    ZCWindowManager manager{nullptr, &testkit::CreateWindowForTesting};
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(WindowManagerTest, LayersOrderTheStackAndRenderingGoesBottomUp) {
    Add("low", "layer=\"1\"");
    Add("high", "layer=\"3\"");
    Add("low2", "layer=\"1\"");
    manager.Show("low");
    manager.Show("high");
    manager.Show("low2");
    Frames(1);
    EXPECT_EQ(Stack(), (Names{"high", "low2", "low"})) << "the newest on top within a layer";
    log.clear();
    manager.Render();
    EXPECT_EQ(Only(":render"), (EventLog{"low:render", "low2:render", "high:render"}));
    log.clear();
    EXPECT_FALSE(manager.OnMouseDown(1));
    // No window is modal and no probe takes the press, so it passes through the whole stack and
    // comes back as not handled.
    EXPECT_EQ(log, (EventLog{"1:down", "1:down", "1:down"}));
    EXPECT_EQ(manager.FindActiveWindow("low2")->name, "low2");
    EXPECT_EQ(manager.FindActiveWindow("nothing"), nullptr);
}

TEST_F(WindowManagerTest, AShownWindowIsGivenBackUnchanged) {
    RecordingWindow* a = Add("a");
    EXPECT_EQ(manager.Show("a"), a);
    EXPECT_TRUE(a->IsActivated());
    log.clear();
    // A second Show() of a window on screen starts no new transition and logs nothing.
    EXPECT_EQ(manager.Show("a"), a);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Stack(), (Names{"a"}));
    EXPECT_EQ(manager.Show("missing"), nullptr);
    manager.Render();  // an empty frame of a missing window changes nothing
}

TEST_F(WindowManagerTest, AModalWindowStopsInputAndDisablesTheWindowsBelow) {
    Add("below");
    Add("modal", "_modal=\"1\"");
    manager.Show("below");
    Frames(1);
    log.clear();
    manager.Show("modal");
    // The modal window is still in its transition, so its move refreshes nothing.
    EXPECT_EQ(log, (EventLog{"1:load", "modal:activate", "modal:showBegin", "modal:showStarted",
                             "modal:enable", "below:disable"}));
    // One frame ends the momental transition, after which the modal window hears input.
    Frames(1);
    log.clear();
    EXPECT_TRUE(manager.OnMouseDown(1)) << "stopped even though nothing took it";
    EXPECT_TRUE(manager.OnMouseUp(1));
    EXPECT_TRUE(manager.OnMouseMove());
    EXPECT_EQ(log, (EventLog{"1:down", "1:up", "1:move"})) << "the window below hears nothing";

    manager.FindActiveWindow("modal")->Hide(false);
    log.clear();
    // The log was cleared after Hide(), so the enabling found below happened in this frame, when
    // the modal window left the stack.
    Frames(1);
    EXPECT_EQ(Stack(), (Names{"below"}));
    EXPECT_EQ(Only("able"), (EventLog{"below:enable"}));
}

TEST_F(WindowManagerTest, ModalityFollowsTheSortedStack) {
    Add("bottom");
    Add("top", "layer=\"5\"");
    Add("modal", "layer=\"1\" _modal=\"1\"");
    manager.Show("bottom");
    manager.Show("top");
    log.clear();
    manager.Show("modal");
    EXPECT_EQ(Stack(), (Names{"top", "modal", "bottom"}));
    // What counts is the place in the sorted stack, not the order of showing. The modal window
    // came last but sits on layer 1, so "top" on layer 5 remains enabled and only "bottom" beneath
    // it is disabled.
    EXPECT_EQ(Only("able"), (EventLog{"top:enable", "modal:enable", "bottom:disable"}));
}

namespace {

// An observer that shows a window from inside a callback. Observers hold a plain function and a
// pointer to this object, so it must stay alive while they can fire.
struct ShowFromObserver {
    ZCWindowManager* manager;
    std::string name;
    // Starts as true, so a test that finds false knows that the callback really ran.
    bool inStackAtOnce = true;
    static void Run(void* self) {
        auto* s = static_cast<ShowFromObserver*>(self);
        s->manager->Show(s->name);
        s->inStackAtOnce = s->manager->FindActiveWindow(s->name) != nullptr;
    }
    static void RunWithId(void* self, int32_t) { Run(self); }
};

}  // namespace

TEST_F(WindowManagerTest, AWindowShownDuringAPassEntersTheStackWhenItEnds) {
    RecordingWindow* a = Add("a");
    Add("b");
    ShowFromObserver show{&manager, "b"};
    a->observers.click = {&show, &ShowFromObserver::RunWithId};
    manager.Show("a");
    Frames(1);
    // Makes the probe report a click on release, which leads to the click observer while the
    // manager is still walking its stack.
    static_cast<GuiProbe*>(a->Root()->FindById(1))->upCode = GUI_EVENT_CLICK;
    EXPECT_TRUE(manager.OnMouseUp(1));
    EXPECT_FALSE(show.inStackAtOnce);
    EXPECT_TRUE(manager.FindWindow("b")->IsShown()) << "its transition started at once";
    // The window was held back during the walk and pushed once the walk was over, so the stack did
    // not change under the loop. It enters above "a", as the newest of its layer.
    EXPECT_EQ(Stack(), (Names{"b", "a"}));
}

TEST_F(WindowManagerTest, APassThatEndsEarlyStillPushesWhatWasShownDuringIt) {
    RecordingWindow* a = Add("a");
    Add("b");
    ShowFromObserver show{&manager, "b"};
    // The end of the hide is announced inside Update(), in the pass that also takes "a" out of the
    // stack.
    a->observers.hideEnd = {&show, &ShowFromObserver::Run};
    manager.Show("a");
    Frames(1);
    a->Hide(false);
    Frames(1);
    EXPECT_EQ(Stack(), (Names{"b"}));
    // Leaving the pass early must also end the busy state, not just push the waiting window.
    EXPECT_FALSE(manager.IsBusy());
}

TEST_F(WindowManagerTest, AWindowShownAgainFromItsHideEndStaysOnceInTheStack) {
    RecordingWindow* a = Add("a");
    ShowFromObserver show{&manager, "a"};
    // Here the window being removed and the window being shown are the same, so the pass must end
    // with one entry for it, neither two nor none.
    a->observers.hideEnd = {&show, &ShowFromObserver::Run};
    manager.Show("a");
    Frames(1);
    a->Hide(false);
    Frames(1);
    EXPECT_EQ(Stack(), (Names{"a"}));
    EXPECT_TRUE(a->IsShown());
}

TEST_F(WindowManagerTest, AShowDuringTheHideShowsAgainOnTheStack) {
    RecordingWindow* a = Add("a", "_typeClose=\"SH_FADE\" _timeHide=\"0.3\"");
    manager.Show("a");
    Frames(1);
    a->Hide(false);
    EXPECT_EQ(manager.Show("a"), a);
    // Five frames of 0.1 s outlast the 0.3 s given for the hide.
    Frames(5);
    EXPECT_EQ(Stack(), (Names{"a"}));
    EXPECT_TRUE(a->IsShown());
    // The hide ran to its end once, and the window then came back without a second Hide() or
    // Show().
    EXPECT_EQ(Only("hideEnd").size(), 1u);
}

TEST_F(WindowManagerTest, TwoWindowsClosingInOneFrameLeaveOneFrameApart) {
    Add("a");
    Add("b");
    manager.Show("a");
    manager.Show("b");
    Frames(1);
    manager.FindActiveWindow("a")->Hide(false);
    manager.FindActiveWindow("b")->Hide(false);
    Frames(1);
    // One closed window leaves the stack per update, the upper one first: "b" goes in this frame
    // and "a" in the next.
    EXPECT_EQ(Stack(), (Names{"a"}));
    Frames(1);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowManagerTest, TheQueueShowsOneWindowAfterAnother) {
    Add("a");
    Add("b");
    Add("c");
    EXPECT_NE(manager.Enqueue("a"), nullptr);
    manager.Enqueue("b");
    manager.Enqueue("c");
    EXPECT_EQ(manager.Enqueue("none"), nullptr);
    // The window on screen stays at the front of the queue while it is shown, so three are queued
    // although "a" is already up. The unknown name added nothing.
    EXPECT_EQ(manager.Queue().size(), 3u);
    EXPECT_EQ(Stack(), (Names{"a"}));
    for (const char* name : {"a", "b"}) {
        // The first frame finishes the opening. After the hide, the second takes the window off
        // the stack and brings up the next in the queue.
        Frames(1);
        manager.FindActiveWindow(name)->Hide(false);
        Frames(1);
    }
    EXPECT_EQ(Stack(), (Names{"c"}));
    EXPECT_EQ(manager.Queue().size(), 1u);
}

// The queue holds windows, not names: a later window of the same name is the one that
// shows, and a window taken out while it waits never comes up.
TEST_F(WindowManagerTest, TheQueueShowsTheWindowsItHoldsAndLetsAWaitingOneGo) {
    Add("a");
    Add("twin");
    // Two windows share a name. FindWindow("twin") gives the first of them, so the second can only
    // be queued by its pointer.
    RecordingWindow* second = Add("twin");
    RecordingWindow* c = Add("c");
    manager.Enqueue("a");
    manager.Enqueue(second);
    manager.Enqueue(c);
    EXPECT_FALSE(manager.Unqueue(manager.FindWindow("a"))) << "the front one is on screen";
    EXPECT_FALSE(manager.Unqueue(manager.FindWindow("twin"))) << "it never waited";
    Frames(1);
    manager.FindActiveWindow("a")->Hide(false);
    Frames(1);
    ASSERT_EQ(manager.ActiveWindows().size(), 1u);
    EXPECT_EQ(manager.ActiveWindows()[0], second);
    // The window is still waiting behind the one on screen, so it can be taken out, but only once.
    EXPECT_TRUE(manager.Unqueue(c));
    EXPECT_FALSE(manager.Unqueue(c));
    second->Hide(false);
    // With nothing left to follow, the front window leaves the queue as well as the stack.
    Frames(2);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(manager.Queue().empty());
}

TEST_F(WindowManagerTest, DeactivationWaitsForTheTransition) {
    RecordingWindow* a = Add("a", "_typeOpen=\"SH_FADE\" _timeShow=\"0.3\"");
    manager.DeactivateWindow("a");  // not activated: nothing
    manager.Show("a");
    manager.DeactivateWindow("a");
    // The request comes during the opening transition, so it is only noted and the window remains
    // activated for now.
    EXPECT_TRUE(a->IsDeactivationPending());
    EXPECT_TRUE(a->IsActivated());
    // Five frames make 0.5 s, which is longer than the opening's 0.3 s. The pending request has
    // been carried out by the time the window is hidden and two more frames have run.
    Frames(5);
    a->Hide(true);
    Frames(2);
    EXPECT_FALSE(a->IsActivated());
    manager.DeactivateWindow("unknown");
}

TEST_F(WindowManagerTest, ShowConfirmOnlyShowsConfirmations) {
    Add("plain");
    // The type is checked before anything is shown, so a window of another kind is not left on
    // screen by the failed call.
    EXPECT_EQ(manager.ShowConfirm("plain", {}), nullptr);
    EXPECT_FALSE(manager.FindWindow("plain")->IsShown());
    EXPECT_EQ(manager.ShowConfirm("missing", {}), nullptr);

    auto confirm = std::make_unique<ZCWindow_Confirm>();
    confirm->name = "ask";
    manager.AddWindow(std::move(confirm));
    // A start value that differs from the answer proves that the callback wrote the result.
    int32_t result = 99;
    ZCWindow_Confirm* shown = manager.ShowConfirm(
        "ask", {&result, [](void* r, int32_t value) { *static_cast<int32_t*>(r) = value; }});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsShown());
    // The callback given to ShowConfirm() is kept in the window and called here directly, as no
    // button is pressed.
    shown->resultCallback(-1);
    EXPECT_EQ(result, -1);
}

// ---- loading ----

namespace {

// Supplies the small XML files that the loading tests read. Fatal load errors become exceptions
// for the fixture's whole life, so a failing load can be caught and examined.
class WindowFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The <note/> between the windows is not a window entry, so loading has to pass over it.
        files.Write("list.xml",
                    "<scenes><window file=\"one.xml\"/><note/><window file=\"two.xml\"/></scenes>");
        files.Write("one.xml",
                    "<window _type=\"G_WINDOW_CONFIRM\" _name=\"one\"><GUI>"
                    "<WLABEL ID=\"2\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"ask\"/>"
                    "</GUI></window>");
        files.Write("two.xml", "<window _type=\"TEST_OWN\" _name=\"two\"/>");
        // The first entry exists and the second does not, so the failure comes in the middle of a
        // list.
        files.Write("gone.xml",
                    "<scenes><window file=\"one.xml\"/><window file=\"x.xml\"/></scenes>");
        files.Write("typeless.xml", "<scenes><window file=\"bare.xml\"/></scenes>");
        files.Write("bare.xml", "<window _name=\"bare\"/>");
        files.Mount("");
        AddString("ask", "Really?");
    }
    // Builds one table row, with the key in the first cell and its text in the second.
    void AddString(const char* key, const char* text) {
        pugi::xml_document d;
        auto row = d.append_child("Row");
        row.append_child("Cell").append_child("Data").text() = key;
        row.append_child("Cell").append_child("Data").text() = text;
        strings.LoadFromXml(row);
    }

    testkit::TestRepository files;
    ZC_STRING_TABLE strings;
    testkit::FatalLoadErrorsThrow fatal;
};

}  // namespace

TEST_F(WindowFilesTest, LoadsEveryListedWindowWithItsLabelsLocalized) {
    ZCWindowManager manager(&strings, &testkit::CreateWindowForTesting);
    ASSERT_TRUE(manager.LoadScenes("list.xml"));
    ASSERT_EQ(manager.Windows().size(), 2u);
    auto* one = dynamic_cast<ZCWindow_Confirm*>(manager.FindWindow("one"));
    ASSERT_NE(one, nullptr) << "made by the factory";
    ASSERT_NE(one->Label(), nullptr);
    // The label's TEXT in the XML is the key "ask". Loading through the manager replaces it with
    // the table's text.
    EXPECT_EQ(one->Label()->Text(), L"Really?");
    EXPECT_EQ(one->manager, &manager);
    EXPECT_NE(dynamic_cast<RecordingWindow*>(manager.FindWindow("two")), nullptr);
    // Both the list and the window's own XML are released once the windows have been built.
    EXPECT_EQ(files.References("list.xml"), 0);
    EXPECT_EQ(files.References("one.xml"), 0);
}

TEST_F(WindowFilesTest, FailuresAreFatalAndNameTheFile) {
    ZCWindowManager manager(&strings, &testkit::CreateWindowForTesting);
    struct Case {
        const char* list;
        const char* caption;
    };
    // The error names the file that failed, which is the list only when the list itself is
    // missing. For a window without a type it is the window's file.
    for (const Case& c : {Case{"missing.xml", "missing.xml"}, Case{"gone.xml", "x.xml"},
                          Case{"typeless.xml", "bare.xml"}}) {
        SCOPED_TRACE(c.list);
        try {
            manager.LoadScenes(c.list);
            ADD_FAILURE() << "no fatal load error";
        } catch (const testkit::FatalLoad& error) {
            EXPECT_STREQ(error.what(), c.caption);
        }
        // A list that was opened has to be released even though loading ended in an exception. The
        // missing one was never there to hold, for which References() gives -1000.
        EXPECT_EQ(files.References(c.list), c.list == std::string("missing.xml") ? -1000 : 0);
    }
}

TEST_F(WindowFilesTest, WithoutAFallbackNothingLoads) {
    ZCWindowManager manager(&strings);
    // The list also names a confirmation, which the factory could make alone, but without a
    // fallback the load is refused as a whole and no window is added.
    EXPECT_FALSE(manager.LoadScenes("list.xml"));
    EXPECT_TRUE(manager.Windows().empty());
}

// ---- the factory ----

namespace {

class OwnWindow : public ZCWindow {
public:
    void OnButton(int32_t) override {}
};
// Derives from OwnWindow but has a type of its own, so a dynamic_cast to it succeeds only for
// windows made by the later entry.
class OtherWindow : public OwnWindow {};

// The fallback is a plain function without a context pointer, so its calls are counted here. A
// test that reads the count must reset it first.
int fallbackCalls = 0;
std::unique_ptr<ZCWindow> CountingFallback(const pugi::xml_document& document) {
    ++fallbackCalls;
    return testkit::CreateWindowForTesting(document);
}

}  // namespace

TEST(WindowFactory, RegisteredTypesComeFirstAndALaterEntryReplaces) {
    pugi::xml_document document;
    document.load_string("<window _type=\"TEST_FACTORY\" _name=\"own\" layer=\"4\"/>");
    ZCWindowManager manager(nullptr, &CountingFallback);
    // Nobody has registered the type yet, so creation gives null.
    EXPECT_EQ(ZCWindowManager::CreateWindowFromDocument(document), nullptr);

    ZCWindowFactory::Register("TEST_FACTORY",
                              [] { return std::unique_ptr<ZCWindow>(new OwnWindow); });
    auto window = ZCWindowManager::CreateWindowFromDocument(document);
    ASSERT_NE(dynamic_cast<OwnWindow*>(window.get()), nullptr);
    EXPECT_EQ(window->name, "own") << "loaded";
    EXPECT_EQ(window->layer, 4);
    EXPECT_FLOAT_EQ(window->placement.posY, -384.0f) << "placed";

    // Registering the same name again replaces the earlier creator instead of being refused.
    ZCWindowFactory::Register("TEST_FACTORY",
                              [] { return std::unique_ptr<ZCWindow>(new OtherWindow); });
    EXPECT_NE(dynamic_cast<OtherWindow*>(ZCWindowFactory::Create("TEST_FACTORY").get()), nullptr);
    // The registry is shared by the whole program, so the entry is taken out again to keep it from
    // reaching other tests.
    ZCWindowFactory::UnregisterForTesting("TEST_FACTORY");

    EXPECT_TRUE(ZCWindowFactory::IsRegistered("G_WINDOW_CONFIRM"));
    // Type names are matched by exact case.
    EXPECT_FALSE(ZCWindowFactory::IsRegistered("g_window_confirm"));
    EXPECT_FALSE(ZCWindowFactory::IsRegistered("G_WINDOW_SIMPLE")) << "the game's creator makes it";
}

TEST(WindowFactory, OnlyUnknownTypesReachTheFallback) {
    testkit::TestRepository files;
    files.Write("known.xml", "<window _type=\"G_WINDOW_CONFIRM\" _name=\"k\"/>");
    files.Write("unknown.xml", "<window _type=\"G_WINDOW_SIMPLE\" _name=\"u\"/>");
    files.Mount("");
    ZCWindowManager manager(nullptr, &CountingFallback);
    fallbackCalls = 0;
    manager.LoadWindow("known.xml");
    // The factory knows this type, so the fallback is not even asked. The second file's type is
    // not registered, and exactly one call follows.
    EXPECT_EQ(fallbackCalls, 0);
    manager.LoadWindow("unknown.xml");
    EXPECT_EQ(fallbackCalls, 1);
}
