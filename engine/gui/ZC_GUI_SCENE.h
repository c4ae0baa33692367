#pragma once

#include <memory>
#include <vector>

#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

// One widget tree: a plain root (id 0) that owns what a description declared, and the
// widgets arranged by depth for drawing, each level grouped by texture. Input is not
// dispatched here: the owner calls the root's dispatches and keeps the result in lastEvent.
class ZC_GUI_SCENE {
public:
    using Level = std::vector<ZC_GUI_OBJECT*>;

    ZC_GUI_SCENE();
    // Deletes the root, and so the whole tree.
    ~ZC_GUI_SCENE();
    ZC_GUI_SCENE(const ZC_GUI_SCENE&) = delete;
    ZC_GUI_SCENE& operator=(const ZC_GUI_SCENE&) = delete;

    static void Delete(ZC_GUI_SCENE* scene) { delete scene; }

    // Level by level from the shallowest, each widget's own Draw (which decides on its visible
    // flag); no allocation once the first frame has been drawn.
    void Draw();
    // The root's, then the whole tree below it.
    void LoadResources();
    void UnloadResources();

    // Empties the levels and builds them again from the root's tree.
    void RebuildLevels();
    // Appends the descendants of a widget at depth d below the root to the levels (d + 1 for
    // its children): each level in pre-order of the tree. A level is added only for a widget
    // to put in it, so the levels number the depth of the deepest widget plus one.
    void BuildLevels(int depth, ZC_GUI_OBJECT* widget);
    // Gathers the widgets of each level that share a batch texture into one run, the runs in
    // the order of their texture's first appearance (by swaps, not a stable sort).
    void GroupByTexture();
    void ClearLevels() { levels_.clear(); }

    const std::vector<Level>& Levels() const { return levels_; }

    ZS_GUI_EVENT* lastEvent = nullptr;
    std::unique_ptr<ZC_GUI_OBJECT> root;

private:
    std::vector<Level> levels_;
    Level drawing_;  // the level being drawn, copied so that a Draw may change the levels
};

}  // namespace ZAR
