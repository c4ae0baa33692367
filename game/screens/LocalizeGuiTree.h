#pragma once

namespace ZAR {
class ZC_GUI_OBJECT;
}

// Every text label of the tree, the widget included, takes the application's string table's
// text for its present text (a text that is no key stays). Nothing for none, or before the
// application has a runtime.
void LocalizeGuiTree(ZAR::ZC_GUI_OBJECT* widget);
