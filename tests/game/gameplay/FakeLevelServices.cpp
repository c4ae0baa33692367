/*
 * Answers a level's questions from plain maps that a test fills in, and turns its actions into
 * text entries in one ordered list, which Take hands over. Clearing hasPlayer makes items and
 * statistics read as zero without erasing what is stored. Calls that name a window succeed only if
 * the name is in windows; a refused call returns false and records nothing.
 */
#include "tests/game/gameplay/FakeLevelServices.h"

#include <algorithm>

#include "engine/text/NumberText.h"

namespace gameplay_testing {

FakeLevelServices::FakeLevelServices() {
    level.SetUnsigned("play_count", 0);
    level.SetInt("stars", 0);
    level.SetFloat("time", 9999.0f);
}

int32_t FakeLevelServices::ItemCount(const std::string& item) const {
    const auto found = items.find(item);
    return hasPlayer && found != items.end() ? found->second : 0;
}

float FakeLevelServices::StatValue(const std::string& key) const {
    const auto found = stats.find(key);
    return hasPlayer && found != stats.end() ? found->second : 0.0f;
}

void FakeLevelServices::ChangeStats(const gameplay::StatChanges& changes) {
    if (!hasPlayer) return;
    for (const gameplay::StatChange& change : changes) {
        // A missing key is created at 0 first, so kLower with 12.5 on a new statistic leaves
        // min(0, 12.5) = 0. Tests must preset a high value to see it lowered.
        float& value = stats[change.key];
        switch (change.kind) {
            case gameplay::StatChange::kAdd:
                value += static_cast<float>(change.amount);
                break;
            case gameplay::StatChange::kReset:
                value = 0.0f;
                break;
            case gameplay::StatChange::kLower:
                value = std::min(value, change.value);
                break;
        }
    }
}

void FakeLevelServices::LoseLife() {
    Record("life lost");
    // The call is recorded even without a player or lives; the count stops at 0.
    if (hasPlayer && lives > 0) --lives;
}

void FakeLevelServices::ReportTrophy(const std::string& trophy, uint32_t value) {
    const auto found = trophies.find(trophy);
    // Reaching the stored value is enough: with 10 stored, 9 is ignored and 10 awards.
    if (found == trophies.end() || achieved.count(trophy) || value < found->second) return;
    achieved.insert(trophy);
    Record("trophy " + trophy);
}

float FakeLevelServices::SoundLength(const std::string& name) const {
    const auto found = soundLengths.find(name);
    return found == soundLengths.end() ? 0.0f : found->second;
}

void FakeLevelServices::SetMusicGroupVolume(float volume) {
    musicGroupVolume = volume;
    Record("music " + ZAR::FloatToString(volume));
}

bool FakeLevelServices::SetFinishResult(const std::string& window, const gcLevelResult* result) {
    if (!windows.count(window)) return false;
    // Only the pointer is kept, so the result must outlive its use by the test.
    finishResult = result;
    Record("finish " + window);
    return true;
}

bool FakeLevelServices::QueueWindow(const std::string& window) {
    if (!windows.count(window)) return false;
    Record("queue " + window);
    return true;
}

bool FakeLevelServices::AskConfirmation(const std::string& window, float showDelay,
                                        std::function<void()> onShown, Answer onAnswer) {
    if (!windows.count(window)) return false;
    Record("confirm " + window);
    if (answerAtOnce) {
        // Both callbacks run before the return, so the caller must cope with an answer while still
        // inside its own call.
        if (onShown) onShown();
        if (onAnswer) onAnswer(*answerAtOnce);
        return true;
    }
    confirmations.push_back({window, showDelay, std::move(onShown), std::move(onAnswer)});
    return true;
}

std::vector<std::string> FakeLevelServices::Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

}  // namespace gameplay_testing
