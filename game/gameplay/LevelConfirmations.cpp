/*
 * Asks the player questions through confirmation windows, with one request kept per window name.
 * Ask fills the request and gives its raw address to the window's callbacks, so the request has to
 * stay in the map until the window is hidden. A result marks it answered and is passed on. The end
 * of hiding then clears the callbacks and erases the request, with 0 reported if no result had
 * come.
 */
#include "game/gameplay/LevelConfirmations.h"

#include <cstdio>

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"

bool LevelConfirmations::Ask(const std::string& window, float showDelay,
                             std::function<void()> onShown, LevelServices::Answer onAnswer) {
    // The cast gives null for a window of another class too, so both failures are refused here
    // before any request is touched.
    auto* confirm =
        dynamic_cast<ZAR::ZCWindow_Confirm*>(windows_ ? windows_->FindWindow(window) : nullptr);
    if (!confirm) {
        std::fprintf(stderr, "windows: \"%s\" is no confirmation window; not asked\n",
                     window.c_str());
        return false;
    }
    // A request of the same window is taken over: its object may be the one answering now.
    std::unique_ptr<Request>& slot = requests_[window];
    if (!slot) slot = std::make_unique<Request>();
    Request* request = slot.get();
    request->owner = this;
    request->window = confirm;
    request->onShown = std::move(onShown);
    request->onAnswer = std::move(onAnswer);
    request->answered = false;
    confirm->showDelay = showDelay;
    confirm->observers.showEnd = ZAR::Closure<void()>(request, &OnShown);
    confirm->observers.hideEnd = ZAR::Closure<void()>(request, &OnHidden);
    windows_->ShowConfirm(window, ZAR::Closure<void(int32_t)>(request, &OnResult));
    return true;
}

bool LevelConfirmations::IsPending(const std::string& window) const {
    const auto found = requests_.find(window);
    return found != requests_.end() && !found->second->answered;
}

void LevelConfirmations::OnShown(void* object) {
    // A copy is called because the function may ask again, which would overwrite the request's own
    // function while it runs.
    const std::function<void()> shown = static_cast<Request*>(object)->onShown;
    if (shown) shown();
}

void LevelConfirmations::OnResult(void* object, int32_t result) {
    auto* request = static_cast<Request*>(object);
    if (request->answered) return;
    // Set before the call, so the question no longer counts as pending when the answer starts, and
    // a second result is dropped.
    request->answered = true;
    const LevelServices::Answer answer = request->onAnswer;
    if (answer) answer(result);
}

void LevelConfirmations::OnHidden(void* object) {
    auto* request = static_cast<Request*>(object);
    const bool unanswered = !request->answered;
    const LevelServices::Answer answer = request->onAnswer;
    request->window->observers.showEnd.Clear();
    request->window->observers.hideEnd.Clear();
    request->window->resultCallback.Clear();
    LevelConfirmations* owner = request->owner;
    // The erase destroys the request, so the owner and the answer were copied out above. The
    // answer runs after it and can therefore ask the same window again with a new request.
    owner->requests_.erase(request->window->name);
    // Closed without an answer: as cancel.
    if (unanswered && answer) answer(0);
}
