/*
 * Binds the question label at load, fills it from a format on demand and turns a button's widget
 * id into calls of the two callbacks, followed by the hide.
 */
#include "engine/gui/ZCWindow_Confirm.h"

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"

namespace ZAR {

void ZCWindow_Confirm::Register() {
    ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZCWindow> ZCWindow_Confirm::Create() {
    return std::make_unique<ZCWindow_Confirm>();
}

void ZCWindow_Confirm::OnLoadGui(const pugi::xml_node&) {
    ZC_GUI_OBJECT* widget = Root()->FindById(kLabelId);
    label_ = widget && widget->Type() == GUI_TYPE_WLABEL ? dynamic_cast<ZC_GUI_WLABEL*>(widget)
                                                         : nullptr;
}

void ZCWindow_Confirm::FormatText(std::initializer_list<FormatArg> args) {
    if (!label_) return;
    // Read on the first call only: afterwards the label holds filled text, and taking that as the
    // format would lose its conversions.
    if (!formatKept_) {
        format_ = label_->Text();
        formatKept_ = true;
    }
    wchar_t buffer[kTextCapacity] = {};
    FormatWideV(buffer, kTextCapacity, format_.c_str(), args.begin(), args.size());
    label_->SetText(WideToUtf8(buffer));
}

void ZCWindow_Confirm::OnButton(int32_t widgetId) {
    switch (widgetId) {
        case kYesId:
            answerCallback(true);
            resultCallback(1);
            break;
        case kNoId:
            answerCallback(false);
            resultCallback(-1);
            break;
        case kCancelId:
            // No and cancel both answer false here; only the result callback tells them apart,
            // with -1 and 0.
            answerCallback(false);
            resultCallback(0);
            break;
        default:
            return;
    }
    // Reached after both callbacks have run, so they are called before this answer's hide begins;
    // other widget ids return without hiding.
    HideThroughManager();
}

}  // namespace ZAR
