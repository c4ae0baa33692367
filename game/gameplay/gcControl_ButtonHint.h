#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "game/gameplay/gcControl_Base.h"

// The level controller's use of a hint; what it answers is not used.
using HintFunction = std::function<int32_t()>;

// The hint button: a count sprite over a glowing animation, from the "hint_button" file. While
// there are hints it sits at its shown position; a left press on it plays "hint" and slides it
// out, and the hint is used when the slide-out ends. At 0 hints it slides out and is neither
// drawn nor pressed. The count sprite's texture is a strip of five pictures: counts 0 to 3,
// and "4+" for 4 and more.
class gcControl_ButtonHint : public gcControl_Base {
public:
    static constexpr const char* kFileKey = "hint_button";
    static constexpr int32_t kCountColumns = 5;

    // Where the button is: in, out, or out until a pressed hint has been used.
    enum class Slide { kIn, kOut, kOutForHint };

    gcControl_ButtonHint(ControlContext& context, HintFunction useHint);

    bool Load() override;
    // Background, animation and count sprite when visible and there are hints.
    void Render() override;
    int32_t Update() override;
    int32_t OnMouseDown(int32_t button) override;
    // Once: the textures, the count sprite narrowed to one picture of the strip and centred,
    // the hidden position one sprite height below the shown one, then in or out by the count.
    void AcquireTextures() override;
    void ReleaseTextures() override;
    // At a level start a slide-out still under way is dropped with its hint; the button goes
    // in or out by the count.
    void Reset() override;

    // The count and its picture; then in when above 0, else out. While a pressed hint is
    // pending only the count changes: the button comes back once the hint is used.
    void SetCount(uint32_t count);
    uint32_t Count() const { return count_; }
    Slide SlideState() const { return slide_; }
    // The strip column shown for a count: the count, or the last column ("4+") above it.
    static int32_t CountColumn(uint32_t count);

    const ZAR::G_SPRITE& CountSprite() const { return countSprite_; }
    const ZAR::G_ANIMATION& Animation() const { return animation_; }
    float ShownX() const { return shownX_; }
    float ShownY() const { return shownY_; }
    float HiddenX() const { return hiddenX_; }
    float HiddenY() const { return hiddenY_; }
    float Speed() const { return speed_; }

private:
    static intptr_t OnSlideOutDone(intptr_t self);
    void ShowCountColumn();
    void SlideIn();
    void SlideOut(bool forHint);
    void SlideByCount();

    HintFunction useHint_;
    ZAR::ZS_CALLBACK slideOutDone_;
    uint32_t count_ = 0;
    float speed_ = 1.0f;
    float shownX_ = 0.0f, shownY_ = 0.0f;
    float hiddenX_ = 0.0f, hiddenY_ = 0.0f;
    ZAR::G_SPRITE countSprite_;
    ZAR::G_ANIMATION animation_;
    ZAR::ZC_BOT_LIST bots_;
    Slide slide_ = Slide::kOut;
};
