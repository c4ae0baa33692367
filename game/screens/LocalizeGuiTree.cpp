/*
 * Lends the current runtime's string table to the label localiser for the length of one call.
 */
#include "game/screens/LocalizeGuiTree.h"

#include "engine/gui/GuiReader.h"
#include "game/screens/ScreenApplication.h"
#include "game/shell/gcRuntime.h"

void LocalizeGuiTree(ZAR::ZC_GUI_OBJECT* widget) {
    if (const gcRuntime* runtime = ScreenRuntime())
        ZAR::LocalizeLabels(widget, &runtime->stringTable);
}
