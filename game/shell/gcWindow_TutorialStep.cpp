/*
 * Runs one tutorial step window from its XML: the commands sent on show and hide, the finishing
 * condition made of cells or actions, and the flashing error image. Loading fills the lists;
 * OnShowBegin then joins the hub, refills the remaining cells and sends the start commands. Hub
 * events either make the owner show its next step or count as a wrong move, which sends an undo
 * and starts the flash. The listening_ flag gates these events and drops when hiding begins, while
 * the listener itself leaves the hub only in OnHideEnd.
 */
#include "game/shell/gcWindow_TutorialStep.h"

#include <algorithm>
#include <iostream>

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/scene/ZCBot_LerpTick.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcBot_Message.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcTutorialManager.h"

namespace {

constexpr const char* kUndo = "gameplay::process::undo";
constexpr const char* kNextStep = "gameplay::tutorial::next_step";

const bool kRegistered = (gcWindow_TutorialStep::Register(), true);

ZAR::ZS_COLORf ColorFromHex(const std::string& text) {
    const uint32_t argb = ZAR::ParseHexColor(text);
    // 0x80FF0000 gives alpha 128/255, about 0.5, red 1, and green and blue 0.
    const auto channel = [argb](int shift) { return float(argb >> shift & 0xffu) / 255.0f; };
    ZAR::ZS_COLORf color;
    color.a = channel(24);
    color.r = channel(16);
    color.g = channel(8);
    color.b = channel(0);
    return color;
}

void ReportStep(const std::string& name, const std::string& what) {
    std::cerr << "tutorial step \"" << name << "\": " << what << "\n";
}

void FlashStep(void* step, const ZAR::ZS_COLORf* color) {
    auto* self = static_cast<gcWindow_TutorialStep*>(step);
    if (self->errorImage) self->errorImage->animation.SetQuadColor(color->ToArgb());
}

}  // namespace

std::unique_ptr<ZAR::ZCWindow> gcWindow_TutorialStep::Create() {
    return std::make_unique<gcWindow_TutorialStep>();
}

void gcWindow_TutorialStep::Register() {
    (void)kRegistered;
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

gcWindow_TutorialStep::gcWindow_TutorialStep() {
    listener.Subscribe<&gcWindow_TutorialStep::OnOpenDone>(GEGame::kOpenDone, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnOpenDoneWithErrors>(GEGame::kOpenDoneWithErrors,
                                                                     this);
    listener.Subscribe<&gcWindow_TutorialStep::OnSelectionReset>(GEGame::kSelectionReset, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnHintStarted>(GEGame::kHintStarted, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnHintApplied>(GEGame::kHintApplied, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnShopOpening>(GEGame::kShopOpening, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnShopClosed>(GEGame::kShopClosed, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnLevelCompleted>(GEGame::kLevelCompleted, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnPurchase>(GEGame::kPurchase, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnPaused>(GEGame::kPaused, this);
    listener.Subscribe<&gcWindow_TutorialStep::OnResumed>(GEGame::kResumed, this);
}

// Covers a window destroyed while shown, when OnHideEnd has not taken the listener off.
gcWindow_TutorialStep::~gcWindow_TutorialStep() {
    // The windows go before the hub at shutdown.
    if (ZAR::gBroadcaster* hub = Hub()) hub->RemoveListener(&listener);
}

ZAR::gBroadcaster* gcWindow_TutorialStep::Hub() const {
    return owner ? owner->hub : nullptr;
}

// ---- loading ----

void gcWindow_TutorialStep::ReadMessages(const pugi::xml_node& list, std::vector<Message>& into,
                                         bool start) {
    into.clear();
    for (pugi::xml_node item : list.children()) {
        if (item.type() != pugi::node_element) continue;
        Message message{item.attribute("value").as_string(), 0.0f};
        ZAR::TryParseFloat(item.attribute("delay").as_string(), message.delay);
        // It would show the next step while this one is still being shown.
        if (start && message.delay == 0.0f && message.command == kNextStep) {
            ReportStep(name, "a start message may not ask for the next step at once; dropped");
            continue;
        }
        into.push_back(std::move(message));
    }
}

void gcWindow_TutorialStep::ReadFinish(const pugi::xml_node& finish) {
    // The mere presence of the node sets the condition. With neither cells nor actions in it, the
    // remaining list starts empty, so the next correct opening finishes the step.
    elementsCondition = bool(finish);
    elements.clear();
    actions.clear();
    if (!finish) return;
    if (pugi::xml_node cells = finish.child("elements"))
        elements = ZAR::ParsePointList(cells.attribute("value").as_string());
    for (pugi::xml_node action : finish.children("action"))
        actions.emplace_back(action.attribute("value").as_string());
}

void gcWindow_TutorialStep::OnLoadAttributes(const pugi::xml_node& element) {
    ReadMessages(element.child("messages_start"), startMessages, true);
    ReadMessages(element.child("messages_end"), endMessages, false);
    ReadFinish(element.child("finish"));
}

void gcWindow_TutorialStep::OnLoadSettings(const pugi::xml_node& node) {
    settings.LoadFromXml(node);
    // Without "error_time" no error image is looked up, and a wrong move is only undone.
    if (!settings.Has("error_time")) return;
    errorTime = settings.GetFloat("error_time");
    errorStartColor = ColorFromHex(settings.GetString("error_color_start"));
    errorEndColor = ColorFromHex(settings.GetString("error_color_end"));
    const int32_t id = settings.GetInt("error_id");
    ZAR::ZC_GUI_OBJECT* widget = Root() ? Root()->FindById(id) : nullptr;
    errorImage = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(widget);
    if (!errorImage)
        ReportStep(name, "\"error_id\" " + std::to_string(id) + " is no image of the window");
    HideErrorImage();
}

// ---- showing and hiding ----

void gcWindow_TutorialStep::Subscribe() {
    if (ZAR::gBroadcaster* hub = Hub()) hub->AddListener(&listener);
}

void gcWindow_TutorialStep::OnShowBegin() {
    Subscribe();
    listening_ = true;
    ResetProgress();
    // Last, so that the commands meet a step that already listens and has its cells reset.
    RunStartMessages();
}

void gcWindow_TutorialStep::OnHideBegin() {
    // Cleared first, so that an event raised by the end commands cannot advance the step that is
    // leaving.
    listening_ = false;
    // A step hidden during a pause would otherwise keep its delayed commands frozen at its next
    // show.
    stepBots.paused = false;
    // Delayed commands not sent yet belong to this showing only.
    stepBots.DeleteAll();
    SendEndMessages();
}

void gcWindow_TutorialStep::OnHideEnd() {
    if (ZAR::gBroadcaster* hub = Hub()) hub->RemoveListener(&listener);
}

void gcWindow_TutorialStep::OnUpdate() {
    // Two lists, so that a pause holds back the delayed commands while the flash runs on.
    stepBots.Update();
    flashBots.Update();
}

// The window stays up, so the subscription and listening_ are left alone; the rest follows the
// order of a hide and a show.
void gcWindow_TutorialStep::Restart() {
    stepBots.DeleteAll();
    SendEndMessages();
    ResetProgress();
    RunStartMessages();
}

void gcWindow_TutorialStep::ResetProgress() {
    // A copy: RemoveOpened eats it up, and the loaded list must serve the next showing.
    remainingElements = elements;
    HideErrorImage();
}

void gcWindow_TutorialStep::HideErrorImage() {
    flashBots.DeleteAll();
    if (errorImage) errorImage->SetVisible(false);
}

void gcWindow_TutorialStep::RunStartMessages() {
    // With a command delayed by 2 seconds listed before one without delay, the second goes out
    // first.
    for (const Message& message : startMessages) {
        if (message.delay == 0.0f)
            RouteGameCommand(message.command);
        else
            stepBots.Add(new gcBot_Message(message.delay, message.command));
    }
}

void gcWindow_TutorialStep::SendEndMessages() {
    // Sent in order and at once; a delay given in the file has no effect here.
    for (const Message& message : endMessages) RouteGameCommand(message.command);
}

// ---- buttons ----

void gcWindow_TutorialStep::OnButton(int32_t widgetId) {
    if (settings.Has("button_next") && settings.GetInt("button_next") == widgetId) {
        if (owner) owner->NextStep();
    } else if (settings.Has("button_start_game") &&
               settings.GetInt("button_start_game") == widgetId) {
        StartGame();
    }
}

void gcWindow_TutorialStep::StartGame() {
    // Without a regular pack there is no level to go to: the button does nothing.
    if (!owner || owner->FirstRegularLevel().empty()) return;
    ZAR::ZCWindowManager* windows = owner->Windows();
    ZAR::ZCWindow* fade = windows ? windows->Show(window_names::kFade, false) : nullptr;
    if (!fade) return OnStartFadeShown();
    // The level starts only when the fade has finished showing; without a fade window it starts
    // right away.
    fade->observers.showEnd = ZAR::MakeClosure<&gcWindow_TutorialStep::OnStartFadeShown>(this);
}

void gcWindow_TutorialStep::OnStartFadeShown() {
    if (!owner) return;
    const std::string level = owner->FirstRegularLevel();
    if (!level.empty() && owner->game.startLevel) owner->game.startLevel(level);
    owner->CloseStep();
    ZAR::ZCWindowManager* windows = owner->Windows();
    ZAR::ZCWindow* fade =
        windows ? windows->FindActiveWindow(window_names::kFade) : nullptr;
    if (!fade) return;
    fade->Hide(false);
    // Otherwise the next show of the same fade, whoever asks for it, would start the level again.
    fade->observers.showEnd.Clear();
}

// ---- hub events ----

bool gcWindow_TutorialStep::HasAction(const std::string& action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void gcWindow_TutorialStep::AdvanceOnAction(const char* action) {
    // One listed action is enough; the others need not follow.
    if (listening_ && owner && HasAction(action)) owner->NextStep();
}

void gcWindow_TutorialStep::OnPurchase(std::string item) {
    if (listening_ && owner && HasAction(kBuyPrefix + item)) owner->NextStep();
}

void gcWindow_TutorialStep::OnHintStarted() {
    if (listening_ && owner) owner->NoteHintStarted();
}

// A place's x is the column and y the row. With (2,3) and (4,3) left, opening column 2, row 3
// leaves (4,3), and opening that one moves on. Cells outside the list remove nothing and are no
// mistake.
void gcWindow_TutorialStep::RemoveOpened(const CellList& cells) {
    for (const gcElement* cell : cells) {
        if (!cell) continue;
        std::erase_if(remainingElements, [cell](const ZAR::ZS_VECTOR2i& place) {
            return place.x == cell->column && place.y == cell->row;
        });
    }
    if (remainingElements.empty() && owner) owner->NextStep();
}

// The order of the checks matters: the hint's cell is taken before the action checks, or it would
// be undone as a wrong move. After that, a step waiting for level_did_complete lets the player
// open cells freely, one waiting for other actions treats an opening as wrong, and one with cells
// alone counts it.
void gcWindow_TutorialStep::OnOpenDone(const CellList* cells) {
    if (!listening_ || !cells) return;
    // The hint opens a filled cell for the player: never a wrong move, and it counts.
    if (owner && owner->TakeHintOpening(*cells)) {
        if (actions.empty() && elementsCondition) RemoveOpened(*cells);
        return;
    }
    if (HasAction(kLevelDidComplete)) return;
    if (!actions.empty())
        ErrorReaction();
    else if (elementsCondition)
        RemoveOpened(*cells);
}

void gcWindow_TutorialStep::OnOpenDoneWithErrors(const CellList* cells) {
    (void)cells;
    // A step without a finish node ignores errors; one waiting for level_did_complete still undoes
    // them.
    if (listening_ && (!actions.empty() || elementsCondition)) ErrorReaction();
}

// ---- the error reaction ----

void gcWindow_TutorialStep::ErrorReaction() {
    // Sent before the image check, so the move is taken back even without a flash.
    RouteGameCommand(kUndo);
    if (!errorImage) return;
    flashBots.DeleteAll();
    errorImage->SetVisible(true);
    errorImage->animation.SetQuadColor(errorStartColor.ToArgb());
    StartFlash(errorStartColor, errorEndColor, false);
}

// The first half runs from start to end colour, and its completion starts the way back, which gets
// no completion and so ends the chain. An errorTime of 0.3 makes a flash of about 0.6 seconds,
// after which the image stays visible in the start colour until HideErrorImage.
void gcWindow_TutorialStep::StartFlash(const ZAR::ZS_COLORf& from, const ZAR::ZS_COLORf& to,
                                       bool returning) {
    auto* bot =
        new ZAR::ZCBot_LerpTick<ZAR::ZS_COLORf>(errorTime, from, to, 0.0f, this, &FlashStep);
    if (!returning) {
        bot->userValue = this;
        bot->completion = [](void* step) {
            auto* self = static_cast<gcWindow_TutorialStep*>(step);
            self->StartFlash(self->errorEndColor, self->errorStartColor, true);
        };
    }
    flashBots.Add(bot);
}
