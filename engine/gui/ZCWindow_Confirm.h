#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/gui/ZCWindow.h"
#include "engine/scene/Closure.h"
#include "engine/text/WideFormat.h"

namespace ZAR {

class ZC_GUI_WLABEL;

// A question with yes (widget 3), no (4) and cancel (5); widget 2, a text label, holds the
// question, which can be filled from a format again and again. Answering hides the window
// when it was shown through the manager.
class ZCWindow_Confirm : public ZCWindow {
public:
    static constexpr const char* kType = "G_WINDOW_CONFIRM";
    static constexpr int32_t kLabelId = 2;
    static constexpr int32_t kYesId = 3;
    static constexpr int32_t kNoId = 4;
    static constexpr int32_t kCancelId = 5;
    static constexpr size_t kTextCapacity = 512;

    // Stores the creator under "G_WINDOW_CONFIRM" again (the table starts with it).
    static void Register();
    static std::unique_ptr<ZCWindow> Create();

    void OnLoadGui(const pugi::xml_node& gui) override;
    void OnButton(int32_t widgetId) override;

    // The label's text as first found is kept as the format; every call fills it with the
    // typed arguments (a conversion without its argument ends the text). Nothing without a
    // label.
    void FormatText(std::initializer_list<FormatArg> args);
    const std::wstring& Format() const { return format_; }
    ZC_GUI_WLABEL* Label() const { return label_; }

    Closure<void(bool yes)> answerCallback;
    // 1 yes, -1 no, 0 cancel; replaced by every ZCWindowManager::ShowConfirm.
    Closure<void(int32_t result)> resultCallback;

private:
    ZC_GUI_WLABEL* label_ = nullptr;
    std::wstring format_;
    bool formatKept_ = false;
};

}  // namespace ZAR
