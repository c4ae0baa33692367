#pragma once

#include <memory>

#include "game/screens/PackGridScreen.h"

// The tutorial pack screen ("Tutorial"): the tutorial packs as a paged grid, as they are
// described (no states, purchases or messages). A click makes the pack current and shows its
// levels; lives never stop a tutorial level.
class gcWindow_PackTutorial : public PackGridScreen {
public:
    static constexpr const char* kType = "TWindow_PackTutorial";

    // Stores Create in the window factory under kType.
    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    gcWindow_PackTutorial();

    void OnItemClicked(ZAR::ZCPagesItem* cell) override;
};
