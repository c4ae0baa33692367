// The game object's trophy reports, advertising, delegates and option events.
#include "engine/core/ZCProperty.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "game/shell/ScreenInterfaces.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

// These names are looked up as text in the trophy list, so they have to match the names in the
// edition's trophies file exactly.
constexpr const char* kTrainingTrophy = "achievements_txt_training01_name";
constexpr const char* kNoHintsTrophy = "achievements_txt_hints01_no_name";
constexpr const char* kNoErrorsTrophy = "achievements_txt_noerrors01_name";
constexpr const char* kHintsTrophy = "achievements_txt_hints01_name";
constexpr const char* kInTimeTrophy = "achievements_txt_intime01_name";
constexpr const char* kLifeTrophy = "achievements_txt_lives01_buy_name";
constexpr const char* kStarTrophies[] = {"achievements_txt_stars01_name",
                                         "achievements_txt_stars02_name",
                                         "achievements_txt_stars03_name"};
constexpr const char* kCoinTrophies[] = {"achievements_txt_currency01_name",
                                         "achievements_txt_currency02_name",
                                         "achievements_txt_currency03_name"};

// A pack named "forest" gives "achievements_txt_forest_name", so renaming a pack also changes the
// trophy it is tested against.
std::string PackTrophy(const ZCPack& pack) {
    return "achievements_txt_" + pack.Name() + "_name";
}

// Every tutorial pack finished (true without one).
bool TutorialsFinished(const ZCPackManager& packs) {
    // A completion of 0.99 still counts as unfinished.
    for (const ZCPack& pack : packs.GetGroup(ZCPack::kTutorialGroup))
        if (pack.GetCompletion() < 1.0f) return false;
    return true;
}

// One report record for a whole reporting operation: each check sets one value and keeps
// what the checks before it set.
class Reports {
public:
    using Award = void (*)(gcGame& game, const std::string& trophy);

    // Without `award`, a check only tests the trophy.
    Reports(gcGame& game, Award award) : game_(game), award_(award) {}

    // The other fields stay as they were: after Float(0.5) and then Uint(3), the record holds both
    // 0.5 and 3 when the second trophy is tested. The order of the checks can therefore matter to
    // a condition that reads more than one field.
    void Bool(bool value, const std::string& trophy) {
        report_.boolValue = value;
        Check(trophy);
    }
    void Float(float value, const std::string& trophy) {
        report_.floatValue = value;
        Check(trophy);
    }
    void Int(int32_t value, const std::string& trophy) {
        report_.intValue = value;
        Check(trophy);
    }
    template <size_t N>
    void Uint(uint32_t value, const char* const (&trophies)[N]) {
        // The same value is tested against every tier, so a single report can achieve several of
        // them.
        report_.uintValue = value;
        for (const char* trophy : trophies) Check(trophy);
    }
    void Uint(uint32_t value, const std::string& trophy) {
        report_.uintValue = value;
        Check(trophy);
    }

private:
    void Check(const std::string& trophy) {
        // The trophy is tested even without `award_`, and ReplayTrophies relies on that test
        // marking it achieved. A true result has to mean newly achieved, because each award pays
        // coins.
        if (game_.Runtime().trophyList.Check(trophy, report_) && award_) award_(game_, trophy);
    }

    gcGame& game_;
    Award award_;
    G_TROPHY_CONDITION report_;
};

// A plain function, so that it fits the Award pointer type, which a capturing lambda would not.
void Award(gcGame& game, const std::string& trophy) {
    game.AwardTrophy(trophy);
}

}  // namespace

// ---- trophies ----

void gcGame::AwardTrophy(const std::string& name) {
    gcPlayer* player = CurrentPlayer();
    ZAR::G_TROPHY* trophy = runtime_.trophyList.FindByName(name);
    // Without a player there is nobody to pay, and an unknown name has no bonus to give.
    if (!player || !trophy) return;
    // Paid before the leaderboards are reported, so the report follows the payment.
    player->AddStat("money", trophy->bonus);
    UpdateLeaderboards();
    ZAR::ZCWindow* window = Windows().FindWindow(window_names::kTrophyGet);
    auto* showcase = dynamic_cast<TrophyShowcase*>(window);
    if (!showcase) return;
    showcase->AddTrophy(trophy);
    QueueWindow(window_names::kTrophyGet);
    const ZAR::G_TROPHY* all = runtime_.trophyList.FindByName(kAllTrophies);
    // This also ends the recursion: awarding the all-trophies trophy calls this method again, and
    // by then it is marked achieved.
    if (!all || all->achieved) return;
    // Tested after each award, since whichever trophy comes last completes the set.
    Reports(*this, &Award).Bool(AreAllTrophiesAchieved(), kAllTrophies);
}

void gcGame::ReportTrophy(const std::string& name, uint32_t value) {
    // Tested first, so that no trophy is marked achieved while there is no profile to receive it.
    if (!CurrentPlayer()) return;
    Reports(*this, &Award).Uint(value, name);
}

void gcGame::CheckLevelTrophies() {
    gcPlayer* player = CurrentPlayer();
    if (!player) return;
    const ZCPackManager& packs = runtime_.packManager;
    const ZAR::ZCPropertyMap& stats = player->statistics;
    Reports reports(*this, &Award);
    if (TutorialsFinished(packs)) {
        reports.Bool(true, kTrainingTrophy);
        // Kept in the profile because ReplayTrophies tests this flag and does not look at the
        // tutorial packs.
        player->passedTutorial = true;
    }
    // One trophy for each regular pack, tested with the pack's completion, where 1.0 is a finished
    // pack.
    for (const ZCPack& pack : packs.GetGroup(ZCPack::kRegularGroup))
        reports.Float(pack.GetCompletion(), PackTrophy(pack));
    reports.Uint(stats.GetUnsigned("without_hint_in_row_max"), kNoHintsTrophy);
    reports.Uint(stats.GetUnsigned("without_error_in_row_max"), kNoErrorsTrophy);
    reports.Float(stats.GetFloat("level_time_min"), kInTimeTrophy);
    reports.Uint(static_cast<uint32_t>(packs.CountThreeStarLevels()), kStarTrophies);
    reports.Uint(stats.GetUnsigned("money_max"), kCoinTrophies);
    // Needed even when nothing was awarded, since the level itself may have changed the stars or
    // "money_max".
    UpdateLeaderboards();
}

void gcGame::ReplayTrophies(gcPlayer* profile) {
    // Selecting A twice replays once, while A, B, A replays three times, because only the last
    // name is kept.
    if (!profile || profile->name == lastReplayed_) return;
    lastReplayed_ = profile->name;
    // The achieved flags live in one list shared by the profiles. Without the reset, the previous
    // profile's trophies would count for this one.
    runtime_.trophyList.ResetAchieved();
    const ZCPackManager& packs = runtime_.packManager;
    const ZAR::ZCPropertyMap& stats = profile->statistics;
    // With no award function the checks only mark trophies, so coins that were paid when they were
    // first won are not paid again.
    Reports reports(*this, nullptr);
    for (const ZCPack& pack : packs.GetGroup(ZCPack::kRegularGroup))
        reports.Float(pack.GetCompletion(), PackTrophy(pack));
    reports.Bool(profile->passedTutorial, kTrainingTrophy);
    reports.Uint(stats.GetUnsigned("without_hint_in_row_max"), kNoHintsTrophy);
    reports.Uint(stats.GetUnsigned("without_error_in_row_max"), kNoErrorsTrophy);
    // Hint use and the "life" item are tested here although CheckLevelTrophies leaves them out;
    // after the reset their trophies would otherwise stay unachieved.
    reports.Uint(stats.GetUnsigned("hint_use"), kHintsTrophy);
    reports.Float(stats.GetFloat("level_time_min"), kInTimeTrophy);
    reports.Int(profile->GetItemCount("life"), kLifeTrophy);
    reports.Uint(static_cast<uint32_t>(packs.CountThreeStarLevels()), kStarTrophies);
    reports.Uint(stats.GetUnsigned("money_max"), kCoinTrophies);
    // Has to be last, because it reads the flags that the checks above have just set.
    reports.Bool(AreAllTrophiesAchieved(), kAllTrophies);
}

bool gcGame::AreAllTrophiesAchieved() const {
    // The all-trophies trophy is left out of its own condition; otherwise it would wait for itself
    // and could never be achieved.
    for (const auto& trophy : runtime_.trophyList.Trophies())
        if (!trophy->achieved && trophy->name != kAllTrophies) return false;
    return true;
}

// ---- advertising ----

void gcGame::ShowAd(const std::string& trigger) {
    ads_.ShowAd(trigger, application_.Edition().GetBool("free"));
}

void gcGame::ShowBanners() {
    ads_.ShowBanners(application_.Platform());
}

void gcGame::HideBanners() {
    ads_.HideBanners();
}

void gcGame::NotifyAdColony() {
    ads_.NotifyAdColony();
}

void gcGame::OnAdReward(int32_t amount) {
    // The save follows only when AddAdReward returns true, so a call that changes nothing writes
    // no files.
    if (AddAdReward(CurrentPlayer(), amount)) SaveGame();
}

void gcGame::OnAdStarting() {
    // OnAdFinished undoes both steps: it shows the banners again and restores the volumes.
    HideBanners();
    application_.MuteSound();
}

void gcGame::OnAdBannersOff() {
    HideBanners();
}

void gcGame::OnAdFinished(int32_t networkId) {
    gameplay_.Resume();
    // An unknown network id skips only this call; the level, the banners and the sound are brought
    // back regardless.
    if (ZIAdWrapper* wrapper = adRegistry_.Find(networkId)) wrapper->AfterAd();
    ShowBanners();
    NotifyAdColony();
    application_.RestoreVolumes();
}

void gcGame::OnAdState(int32_t networkId, int32_t kind, const std::string&) {
    const auto adKind = static_cast<AdKind>(kind);
    bool show = false;
    // A banner is shown outside a running level, and inside one only in editions with
    // "gameplay_ad" on. An interstitial is shown in either case, and other kinds are ignored.
    if (adKind == AdKind::kBanner)
        show = !gameplay_.IsRunning() || application_.Edition().GetBool("gameplay_ad");
    else if (adKind == AdKind::kInterstitial)
        show = true;
    if (!show) return;
    if (ZIAdWrapper* wrapper = adRegistry_.Find(networkId)) wrapper->Show(adKind, "");
}

void gcGame::OnOfferwallResult(int32_t networkId) {
    // A missing window and one without the queue interface both give null, and the result is then
    // dropped.
    if (auto* offerwall =
            dynamic_cast<OfferwallQueue*>(Windows().FindWindow(window_names::kOfferwall)))
        offerwall->QueueNetwork(networkId);
}

void gcGame::OnGameCenterSignedIn() {
    // Set before the trigger, so that ShowAd already works with the signed-in state.
    ads_.SetSignedIn(true);
    ShowAd("start_game");
}

void gcGame::OnGameCenterSignInChanged() {
    ads_.SetSignedIn(true);
    ShowAd("start_game");
}

// ---- the player manager ----

void gcGame::OnPlayerSelected(ZCPlayerManager*, ZCPlayer* selected) {
    auto* profile = dynamic_cast<gcPlayer*>(selected);
    if (!profile) return;
    // Cursor and volumes come from the profile passed in, not from CurrentPlayer(), so they do not
    // depend on whether the manager has switched yet.
    ApplyCursorMode(profile->gameCursor);
    application_.ApplyDisplayMode();
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kMusicGroup, profile->musicVolume);
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup, profile->soundVolume);
    // Must come before ReplayTrophies, which reads pack completion and three-star counts from the
    // progress loaded here.
    runtime_.packManager.LoadProgress(profile);
    ReplayTrophies(profile);
    // Set before the callback, which casts this value back to the game. On a first selection both
    // come after the replay, so nothing done above is announced as a change.
    profile->statistics.userValue = reinterpret_cast<intptr_t>(this);
    profile->statistics.changeCallback = &StatisticChanged;
    // Last, so that the windows show the new profile's progress and trophies.
    RefreshWindows();
}

void gcGame::OnPlayersLoaded(ZCPlayerManager* manager) {
    if (application_.Edition().GetBool("default_player") && manager->Players().empty())
        CreatePlayer(L"player");
    // A current profile brings its own settings through OnPlayerSelected; only a start without one
    // takes the template's.
    if (manager->GetCurrentPlayer()) return;
    ApplyCursorMode();
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kMusicGroup, template_.musicVolume);
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup, template_.soundVolume);
}

void gcGame::StatisticChanged(intptr_t game, const std::string& key, ZAR::ZCProperty* value) {
    // `game` is the userValue stored by OnPlayerSelected, so the game must outlive any change to
    // those statistics.
    reinterpret_cast<gcGame*>(game)->runtime_.eventHub.FirePropertyChanged(key, value);
}

// ---- option events ----

void gcGame::OnSoundVolumeChanged() {
    const gcPlayer* player = CurrentPlayer();
    // Both branches are lvalues, so the choice copies no profile. Without a player the template's
    // volume applies.
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup,
                   (player ? *player : template_).soundVolume);
}

void gcGame::OnMusicVolumeChanged() {
    const gcPlayer* player = CurrentPlayer();
    SetGroupVolume(ZAR::ZC_SOUND_LIBRARY::kMusicGroup, (player ? *player : template_).musicVolume);
}

void gcGame::OnDisplayModeChanged() {
    application_.ApplyDisplayMode();
}

void gcGame::OnCursorModeChanged() {
    ApplyCursorMode();
}
