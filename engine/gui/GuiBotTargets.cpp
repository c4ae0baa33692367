/*
 * Resolves bot target ids by searching the widget tree anew on each call, giving null without a
 * root.
 */
#include "engine/gui/GuiBotTargets.h"

#include "engine/gui/ZC_GUI_IMAGE.h"

namespace ZAR {

ZS_TRANSFORM3* GuiBotTargets::FindBotTransform(int32_t id) {
    ZC_GUI_OBJECT* widget = root_ ? root_->FindById(id) : nullptr;
    return widget ? &widget->transform : nullptr;
}

BotAnimation* GuiBotTargets::FindBotAnimation(int32_t id) {
    ZC_GUI_OBJECT* widget = root_ ? root_->FindById(id) : nullptr;
    // A dynamic_cast of null is null, so one test covers both failures.
    auto* image = dynamic_cast<ZC_GUI_IMAGE*>(widget);
    return image ? &image->animation : nullptr;
}

BotWidget* GuiBotTargets::FindBotWidget(int32_t id) {
    return root_ ? root_->FindById(id) : nullptr;
}

}  // namespace ZAR
