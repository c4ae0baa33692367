#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/gui/ZCWindow.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/gcElement.h"

namespace ZAR {
class gBroadcaster;
class ZC_GUI_IMAGE;
}  // namespace ZAR
class gcTutorialManager;

// One step of a scripted tutorial level: while shown it sends its start commands (at once or
// after their delays), waits for the player to open its cells or to do its actions, undoes a
// wrong move with a flash of its error image, and then lets its tutorial manager show the next
// step; hiding sends its end commands. Its listener is on the event hub only while it is shown.
// Main thread only (loaded on the loader thread).
class gcWindow_TutorialStep : public ZAR::ZCWindow {
public:
    static constexpr const char* kType = "TWindow_TutorialStep";

    // One command string and the seconds it waits.
    struct Message {
        std::string command;
        float delay = 0.0f;
    };

    static std::unique_ptr<ZAR::ZCWindow> Create();
    // The factory entry under kType.
    static void Register();

    gcWindow_TutorialStep();
    ~gcWindow_TutorialStep() override;

    void OnLoadAttributes(const pugi::xml_node& element) override;
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnHideBegin() override;
    void OnHideEnd() override;
    void OnUpdate() override;
    void OnButton(int32_t widgetId) override;

    // The same step asked for again: its delayed commands dropped, its end commands, then the
    // step as it first showed (every cell to open again, no error shown, the start commands).
    void Restart();

    // The handlers of the hub events.
    void OnOpenDone(const CellList* cells);
    void OnOpenDoneWithErrors(const CellList* cells);
    void OnSelectionReset() { AdvanceOnAction(kUseReset); }
    void OnHintApplied() { AdvanceOnAction(kUseHint); }
    void OnShopOpening() { AdvanceOnAction(kUseStore); }
    void OnShopClosed() { AdvanceOnAction(kCloseStore); }
    void OnLevelCompleted() { AdvanceOnAction(kLevelDidComplete); }
    void OnPurchase(std::string item);
    void OnPaused() { stepBots.paused = true; }
    void OnResumed() { stepBots.paused = false; }
    void OnHintStarted();

    bool HasAction(const std::string& action) const;
    // Whether the step takes events: from the start of its show to the start of its hide.
    bool IsListening() const { return listening_; }

    static constexpr const char* kUseReset = "use_reset";
    static constexpr const char* kUseHint = "use_hint";
    static constexpr const char* kUseStore = "use_store";
    static constexpr const char* kCloseStore = "close_store";
    static constexpr const char* kBuyPrefix = "buy::";
    static constexpr const char* kLevelDidComplete = "level_did_complete";

    ZAR::gListener listener;
    ZAR::ZCPropertyMap settings;
    // The delayed start commands; paused while the level is.
    ZAR::ZC_BOT_LIST stepBots;
    std::vector<Message> startMessages;
    std::vector<Message> endMessages;
    gcTutorialManager* owner = nullptr;
    bool elementsCondition = false;
    std::vector<ZAR::ZS_VECTOR2i> elements;
    std::vector<ZAR::ZS_VECTOR2i> remainingElements;
    std::vector<std::string> actions;
    ZAR::ZC_GUI_IMAGE* errorImage = nullptr;
    float errorTime = 0.0f;
    ZAR::ZS_COLORf errorStartColor;
    ZAR::ZS_COLORf errorEndColor;
    // The two halves of the error flash.
    ZAR::ZC_BOT_LIST flashBots;

private:
    ZAR::gBroadcaster* Hub() const;
    void Subscribe();
    void ReadMessages(const pugi::xml_node& list, std::vector<Message>& into, bool start);
    void ReadFinish(const pugi::xml_node& finish);
    void RunStartMessages();
    void SendEndMessages();
    void ResetProgress();
    void HideErrorImage();
    void ErrorReaction();
    void StartFlash(const ZAR::ZS_COLORf& from, const ZAR::ZS_COLORf& to, bool returning);
    void AdvanceOnAction(const char* action);
    void RemoveOpened(const CellList& cells);
    void StartGame();
    void OnStartFadeShown();

    bool listening_ = false;
};
