/*
 * Presents a finished level's result and takes the player onward. SetResult fills the labels and
 * keeps the pointer, which OnShowBegin and OnShowEnd read again, so the result must stay alive
 * while the window shows it. OnLoadSettings has to come before SetResult, because the star widgets
 * are found through the settings. Leaving for another screen goes through a fade, while a next
 * level that loads and a confirmed restart hide the window directly.
 */
#include "game/screens/gcWindow_GameFinish.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/scene/ZCBot_Blob.h"
#include "engine/scene/ZCBot_GuiShow.h"
#include "engine/text/TextUtils.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/gcLevelResult.h"
#include "game/shell/ZCPack.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcRuntime.h"

namespace {

const bool kRegistered = (gcWindow_GameFinish::Register(), true);

constexpr const char* kStarKeys[] = {"star_one", "star_two", "star_three"};
constexpr const char* kStarImageKeys[] = {"star_image_1", "star_image_2", "star_image_3"};

ZCLevel& CurrentLevel(gcRuntime& runtime) {
    return runtime.packManager.GetCurrentLevel();
}

}  // namespace

void gcWindow_GameFinish::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_GameFinish::Create() {
    return std::make_unique<gcWindow_GameFinish>();
}

void gcWindow_GameFinish::OnLoadSettings(const pugi::xml_node& settings) {
    settings_.LoadFromXml(settings);
    stars_.clear();
    for (const char* key : kStarKeys) {
        // A key that is missing names no widget (an unnamed widget's id is 0 too).
        ZAR::ZC_GUI_IMAGE* star = settings_.Has(key) ? FindImage(settings_.GetInt(key)) : nullptr;
        // Stopping at the first gap keeps stars_ a run without holes, so index i is the star for i
        // + 1 earned: with "star_one" and "star_three" alone, one star is kept.
        if (!star) {
            if (settings_.Has(key))
                std::fprintf(stderr, "window \"%s\": \"%s\" names no image; %zu animated stars\n",
                             name.c_str(), key, stars_.size());
            break;
        }
        stars_.push_back(star);
    }
}

int32_t gcWindow_GameFinish::StarCount() const {
    return result_ ? gameplay::StarsForErrors(result_->errors) : 0;
}

// A null result leaves the labels as they were, but StarCount then gives 0, so OnShowEnd animates
// nothing.
void gcWindow_GameFinish::SetResult(const gcLevelResult* result) {
    result_ = result;
    if (!result_) return;
    SetText(FindLabel(kHintsLabel), ZAR::IntToWString(result_->hintsUsed));
    SetText(FindLabel(kErrorsLabel), ZAR::IntToWString(result_->errors));
    FillEarnings();
    SetText(FindLabel(kTimeLabel), ZAR::FormatTime(result_->time));
    if (gcRuntime* runtime = Runtime()) {
        const ZAR::ZCPropertyMap& level = CurrentLevel(*runtime).properties;
        SetText(FindLabel(kBestLabel), ZAR::FormatTime(level.GetFloat("time")));
        number_.Fill(FindLabel(kNumberLabel), {level.GetInt("number")});
    }
    // The stars start hidden so that OnShowEnd can reveal them in turn; without this, those of an
    // earlier result would still be visible.
    for (ZAR::ZC_GUI_IMAGE* star : stars_) star->SetVisible(false);
    ShowStarImage(StarCount());
}

// Called by SetResult and again by OnShowBegin, so coins that change between the two are shown
// correctly. The result and the player are checked separately, and either label can be filled
// without the other.
void gcWindow_GameFinish::FillEarnings() {
    if (result_) SetText(FindLabel(kCoinsLabel), ZAR::IntToWString(result_->coins));
    if (const gcPlayer* player = CurrentPlayer())
        SetText(FindLabel(kMoneyLabel), ZAR::IntToWString(player->statistics.GetInt("money")));
}

// At most one of the three images is visible: for 2 stars the second is shown and the others
// hidden, and for 0 all that exist are hidden.
void gcWindow_GameFinish::ShowStarImage(int32_t stars) {
    for (int32_t k = 1; k <= 3; ++k) {
        const char* key = kStarImageKeys[k - 1];
        if (!settings_.Has(key)) continue;
        if (ZAR::ZC_GUI_OBJECT* image = FindWidget(settings_.GetInt(key)))
            image->SetVisible(k == stars);
    }
}

void gcWindow_GameFinish::OnShowBegin() {
    if (gcGame* game = Game()) game->ShowAd("finish_window");
    Command("gameplay::pause");
    // Scripts left from an earlier showing would otherwise run on beside those OnShowEnd adds for
    // the same stars.
    Scripts().DeleteAll();
    FillEarnings();
}

void gcWindow_GameFinish::OnShowEnd() {
    const float period = settings_.GetFloat("star_time");
    // The smaller number wins, so three earned stars with two widgets loaded animate two and stay
    // within stars_.
    const size_t count = std::min(static_cast<size_t>(StarCount()), stars_.size());
    for (size_t i = 0; i < count; ++i) {
        ZAR::ZC_GUI_IMAGE* star = stars_[i];
        // With a "star_time" of 0.5 the delays are 0, 0.5 and 1.0. The pulse and the show below
        // share the delay, so a star appears as its pulse begins.
        const float delay = static_cast<float>(i) * period;
        star->animation.SetQuadTexCoords(0.5f, 0.0f, 1.0f, 1.0f);
        Scripts().Add(new ZAR::ZCBot_Blob(period, settings_.GetFloat("star_amplitude"),
                                          &star->transform, settings_.GetFloat("star_frequency"),
                                          settings_.GetFloat("star_decay"), 1.0f, 1.0f, delay));
        Scripts().Add(new ZAR::ZCBot_GuiShow(0.0f, delay, star));
    }
}

// The closure holds raw pointers to the window and the game, so both must still exist when the
// fade runs it. A plain function pointer accepts only lambdas without captures, which is why the
// game is passed to `next` as an argument.
void gcWindow_GameFinish::LeaveThroughFade(void (*next)(gcGame& game)) {
    gcGame* game = Game();
    if (!game) return;
    game->ShowThroughFade([this, game, next] {
        HideThroughManager();
        next(*game);
    });
}

void gcWindow_GameFinish::OnButton(int32_t widgetId) {
    gcGame* game = Game();
    ZCPack* pack = CurrentPack();
    switch (widgetId) {
        case kNext: {
            if (!game || !pack) return;
            // The level's number equal to the count means the last of the pack: of 20 levels, 20
            // leaves for another screen and 19 goes on to the next level.
            if (Runtime()->packManager.GetCurrentLevel().Number() == pack->LevelCount()) {
                if (pack->Group() == ZCPack::kTutorialGroup)
                    LeaveThroughFade([](gcGame& g) { g.ShowTutorial(); });
                else
                    LeaveThroughFade([](gcGame& g) { g.StartGame(); });
                return;
            }
            // The level is started before the window hides, so a failed start still has this
            // window on screen for the fade that follows.
            if (game->StartLevel(pack->GetNextLevel().Name())) {
                HideThroughManager();
                return;
            }
            // A next level that does not load leaves for the level list rather than keeping
            // the player on a finished level.
            LeaveThroughFade([](gcGame& g) { g.ShowLevels(true); });
            return;
        }
        case kRestart:
            if (manager)
                manager->ShowConfirm(kRestartConfirm,
                                     ZAR::MakeClosure<&gcWindow_GameFinish::OnRestartAnswer>(this));
            return;
        case kLevels:
            LeaveThroughFade([](gcGame& g) { g.ShowLevels(true); });
            return;
        default:
            return;
    }
}

// An answer other than 1 leaves the window open with its result unchanged.
void gcWindow_GameFinish::OnRestartAnswer(int32_t result) {
    if (result != 1) return;
    Command("gameplay::restart");
    HideThroughManager();
}
