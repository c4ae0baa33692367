/*
 * Keeps a widget tree and a flat copy of it by depth, which is what gets drawn. The levels hold
 * plain pointers into the tree, so a change to the tree shows only after RebuildLevels, and
 * deleted widgets must be out of the levels before the next Draw.
 */
#include "engine/gui/ZC_GUI_SCENE.h"

#include <utility>

namespace ZAR {

ZC_GUI_SCENE::ZC_GUI_SCENE() : root(std::make_unique<ZC_GUI_OBJECT>(0)) {}

ZC_GUI_SCENE::~ZC_GUI_SCENE() = default;

void ZC_GUI_SCENE::Draw() {
    for (size_t level = 0; level < levels_.size(); ++level) {
        drawing_.assign(levels_[level].begin(), levels_[level].end());
        for (ZC_GUI_OBJECT* widget : drawing_) widget->Draw();
    }
}

void ZC_GUI_SCENE::LoadResources() {
    if (root) root->LoadResourcesRecursive();
}

void ZC_GUI_SCENE::UnloadResources() {
    if (root) root->UnloadResourcesRecursive();
}

void ZC_GUI_SCENE::RebuildLevels() {
    levels_.clear();
    // Depth -1 stands for the root, so its children fill level 0 and the root itself is not drawn.
    if (root) BuildLevels(-1, root.get());
    GroupByTexture();
}

void ZC_GUI_SCENE::BuildLevels(int depth, ZC_GUI_OBJECT* widget) {
    if (!widget || depth < -1) return;
    const size_t below = static_cast<size_t>(depth + 1);
    for (ZC_GUI_OBJECT* child : widget->Children()) {
        if (levels_.size() <= below) levels_.resize(below + 1);
        levels_[below].push_back(child);
        BuildLevels(depth + 1, child);
    }
}

// Everything before i is already grouped. Textures A B A C B become A A B C B, then A A B B C;
// widgets without a texture form a run as well.
void ZC_GUI_SCENE::GroupByTexture() {
    for (Level& level : levels_) {
        size_t i = 0;
        for (size_t j = 0; j < level.size(); ++j) {
            ZS_TEXTURE* texture = level[j]->GetBatchTexture();
            for (size_t k = i; k < level.size(); ++k) {
                if (level[k]->GetBatchTexture() != texture) continue;
                std::swap(level[i], level[k]);
                ++i;
            }
        }
    }
}

}  // namespace ZAR
