#pragma once

#include "engine/scene/BotTargets.h"

namespace ZAR {

class ZC_GUI_OBJECT;

// What a bot description's "gui" ids name in a widget tree: any widget's transform and
// visibility, an image's animation. Unknown ids, or a widget of another kind for an animation,
// give none.
class GuiBotTargets : public BotTargets {
public:
    explicit GuiBotTargets(ZC_GUI_OBJECT* root) : root_(root) {}

    ZS_TRANSFORM3* FindBotTransform(int32_t id) override;
    BotAnimation* FindBotAnimation(int32_t id) override;
    BotWidget* FindBotWidget(int32_t id) override;

private:
    ZC_GUI_OBJECT* root_;
};

}  // namespace ZAR
