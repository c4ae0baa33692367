/*
 * Checks the holder that sorts a widget tree into levels, one list for each depth below its root,
 * and draws from those lists. The tests that read levels or draw call RebuildLevels once the tree
 * is complete, since the lists are made from the tree as it stands then. The root itself is in no
 * level. Loading, unloading and deleting go through the tree and are tested without levels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "tests/support/GuiProbe.h"

using namespace ZAR;
using testkit::EventLog;
using testkit::GuiProbe;

namespace {

// The texture is what grouping compares; null stands for a widget without one.
GuiProbe* Add(ZC_GUI_OBJECT& parent, int32_t id, EventLog* log = nullptr,
              ZS_TEXTURE* texture = nullptr) {
    auto probe = std::make_unique<GuiProbe>(id, log);
    probe->batchTexture = texture;
    return static_cast<GuiProbe*>(parent.AttachChild(std::move(probe)));
}

std::vector<int32_t> Ids(const ZC_GUI_SCENE::Level& level) {
    std::vector<int32_t> ids;
    for (const ZC_GUI_OBJECT* w : level) ids.push_back(w->Id());
    return ids;
}

}  // namespace

TEST(GuiScene, LevelsFollowDepthAndDrawDeeperOverShallower) {
    EventLog log;
    ZC_GUI_SCENE scene;
    GuiProbe* a = Add(*scene.root, 1, &log);
    Add(*a, 2, &log);           // B, below A
    Add(*scene.root, 3, &log);  // C, A's sibling
    scene.RebuildLevels();
    // No empty level under the leaves: the deepest widget's depth plus one.
    ASSERT_EQ(scene.Levels().size(), 2u);
    EXPECT_EQ(Ids(scene.Levels()[0]), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Ids(scene.Levels()[1]), (std::vector<int32_t>{2}));
    scene.Draw();
    EXPECT_EQ(log, (EventLog{"1:draw", "3:draw", "2:draw"}));
}

TEST(GuiScene, TheHolderLeavesTheVisibleTestToEachWidget) {
    EventLog log;
    ZC_GUI_SCENE scene;
    GuiProbe* hidden = Add(*scene.root, 1, &log);
    Add(*hidden, 2, &log);
    hidden->SetVisible(false);
    scene.RebuildLevels();
    scene.Draw();
    // SetVisible hid both widgets, yet both are called: unlike DrawRecursive, the holder doesn't
    // skip hidden subtrees.
    EXPECT_EQ(log, (EventLog{"1:draw", "2:draw"}));
}

TEST(GuiScene, GroupingByTextureSwapsRunsTogether) {
    ZS_TEXTURE t1, t2;
    struct Case {
        std::vector<ZS_TEXTURE*> textures;
        std::vector<int32_t> grouped;  // ids are positions before grouping
    };
    const Case kCases[] = {
        {{&t1, nullptr, &t1, nullptr}, {0, 2, 1, 3}},
        {{nullptr, &t1, nullptr, &t1}, {0, 2, 1, 3}},
        {{&t1, &t2, &t1, &t2, nullptr}, {0, 2, 1, 3, 4}},
        // Not a stable sort: the swap puts the third widget (2) ahead of the second (1).
        {{&t1, nullptr, nullptr, &t1}, {0, 3, 2, 1}},
    };
    for (const Case& c : kCases) {
        ZC_GUI_SCENE scene;
        for (size_t i = 0; i < c.textures.size(); ++i)
            Add(*scene.root, static_cast<int32_t>(i), nullptr, c.textures[i]);
        // Traced for the last case: widget 0 has t1 and the next t1 is at position 3, so positions
        // 1 and 3 change places and the order becomes 0, 3, 2, 1.
        scene.RebuildLevels();
        ASSERT_EQ(scene.Levels().size(), 1u);
        EXPECT_EQ(Ids(scene.Levels()[0]), c.grouped);
    }
}

TEST(GuiScene, ResourcesLoadAndUnloadTheWholeTree) {
    EventLog log;
    ZC_GUI_SCENE scene;
    GuiProbe* a = Add(*scene.root, 1, &log);
    Add(*a, 2, &log);
    scene.LoadResources();
    scene.UnloadResources();
    EXPECT_EQ(log, (EventLog{"1:load", "2:load", "1:unload", "2:unload"}));
}

TEST(GuiScene, DeletingTheHolderDeletesTheTree) {
    EventLog log;
    // On the heap because Delete frees the holder together with its tree.
    auto* scene = new ZC_GUI_SCENE;
    Add(*Add(*scene->root, 1, &log), 2, &log);
    ZC_GUI_SCENE::Delete(scene);
    EXPECT_EQ(log, (EventLog{"1:~", "2:~"}));
}
