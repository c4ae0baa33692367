#pragma once

#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

// An on/off widget, whichever kind it is (check box or switch).
class ZC_GUI_CHECKBOX_INTERFACE : public ZC_GUI_OBJECT {
public:
    virtual bool IsChecked() = 0;
    // Immediate places the value's look at once; otherwise a kind may animate towards it.
    virtual void SetChecked(bool checked, bool immediate) = 0;

protected:
    explicit ZC_GUI_CHECKBOX_INTERFACE(int32_t id) : ZC_GUI_OBJECT(id) {}
};

}  // namespace ZAR
