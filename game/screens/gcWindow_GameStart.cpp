/*
 * Registers the level intro window with the window factory and runs it as a pair of events: the
 * start of a show pauses the level and fills in its number and a tip, and the end of the hide
 * resumes it. The close button only starts the hide, so the tutorial's first step waits until the
 * window has gone.
 */
#include "game/screens/gcWindow_GameStart.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/ZS_FRAME_CLOCK.h"
#include "engine/gui/ZCWindowFactory.h"
#include "game/shell/TutorialSteps.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcRuntime.h"

namespace {

const bool kRegistered = (gcWindow_GameStart::Register(), true);

}  // namespace

std::optional<uint32_t> ChooseTipIndex(uint32_t stamp, uint32_t tipCount) {
    // Seeding comes before the count tests, so the shared random state changes even with no tips.
    // With 4 tips, a random value of 10 gives 10 % 3 = 1.
    ZAR::RandomSeed(stamp);
    if (tipCount == 0) return std::nullopt;
    if (tipCount == 1) return 0u;
    return ZAR::RandomNext() % (tipCount - 1);
}

void gcWindow_GameStart::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_GameStart::Create() {
    return std::make_unique<gcWindow_GameStart>();
}

void gcWindow_GameStart::OnLoadSettings(const pugi::xml_node& settings) {
    tips_.LoadFromXml(settings);
}

void gcWindow_GameStart::OnShowBegin() {
    Command("gameplay::pause");
    if (const gcRuntime* runtime = Runtime())
        number_.Fill(FindLabel(kNumberLabel),
                     {runtime->packManager.GetCurrentLevel().properties.GetInt("number")});
    ShowTip();
}

void gcWindow_GameStart::ShowTip() {
    const auto count = static_cast<uint32_t>(tips_.Entries().size());
    const std::optional<uint32_t> index = ChooseTipIndex(ZAR::FrameClockMilliseconds(), count);
    if (!index) return;
    SetText(FindLabel(kTipLabel), Localized(tips_.GetString(std::to_string(*index))));
}

void gcWindow_GameStart::OnHideEnd() {
    // Resuming precedes the tests below, so the level that OnShowBegin paused runs on even without
    // a tutorial.
    Command("gameplay::resume");
    gcGame* game = Game();
    const gcRuntime* runtime = Runtime();
    if (!game || !runtime || !game->Tutorial()) return;
    game->Tutorial()->ShowStep(runtime->packManager.GetCurrentLevel().Name(), 0);
}

void gcWindow_GameStart::OnButton(int32_t widgetId) {
    if (widgetId == kCloseButton) Hide(false);
}
