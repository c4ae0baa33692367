#pragma once

#include "engine/math/Transform.h"
#include "engine/scene/BotTween.h"

namespace ZAR {

// Tweens pivot, position, rotation and scale of a transform to the world placement of an
// end transform; the target's parent is left as it is.
class ZC_BOT_TRANSFORM : public BotTween {
public:
    ZC_BOT_TRANSFORM(float duration, ZS_TRANSFORM3* target, const ZS_TRANSFORM3& end,
                     float delay = 0.0f, const ZS_CALLBACK* startCallback = nullptr);

    ZS_TRANSFORM3* target() const { return target_; }
    const ZS_TRANSFORM3& end() const { return end_; }

    // Called when the start is captured.
    ZS_CALLBACK startCallback;

protected:
    int32_t Step(float delta) override;
    void FinishNow() override;
    void CaptureStart() override;

private:
    int32_t Finish();

    ZS_TRANSFORM3* target_;
    ZS_TRANSFORM3 start_;
    ZS_TRANSFORM3 end_;
    float duration_;
    float elapsed_ = 0.0f;
};

}  // namespace ZAR
