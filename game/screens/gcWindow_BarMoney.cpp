/*
 * Shows star and coin totals read from the runtime. OnShowBegin reads both, while
 * OnStatisticChanged updates the coins alone, so the stars stay as they were until the next
 * showing. The hub pointer is kept so that the destructor leaves the same hub the constructor
 * joined.
 */
#include "game/screens/gcWindow_BarMoney.h"

#include "engine/core/ZCProperty.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/text/TextUtils.h"
#include "engine/text/Utf8.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcPlayer.h"
#include "game/shell/gcRuntime.h"

namespace {

const WindowTypeRegistrar kMoneyType{gcWindow_BarMoney::kType, &MakeWindow<gcWindow_BarMoney>};

}  // namespace

gcWindow_BarMoney::gcWindow_BarMoney() {
    listener_.Subscribe<&gcWindow_BarMoney::OnStatisticChanged>(
        ZAR::gBroadcaster::kEventPropertyChanged, this);
    if (gcRuntime* runtime = Runtime()) {
        hub_ = &runtime->eventHub;
        hub_->AddListener(&listener_);
    }
}

gcWindow_BarMoney::~gcWindow_BarMoney() {
    if (hub_) hub_->RemoveListener(&listener_);
}

void gcWindow_BarMoney::OnLoadGui(const pugi::xml_node&) {
    money_ = FindLabel(kMoneyLabel);
    stars_ = FindLabel(kStarsLabel);
}

void gcWindow_BarMoney::OnShowBegin() {
    if (const gcRuntime* runtime = Runtime())
        SetText(stars_, ZAR::IntToWString(runtime->packManager.TotalStars()));
    if (const gcPlayer* player = CurrentPlayer())
        SetText(money_, ZAR::Utf8ToWide(player->statistics.GetString("money")));
}

// Events can arrive from construction on, before OnLoadGui has set money_; such a change is
// dropped here and OnShowBegin reads the value later.
void gcWindow_BarMoney::OnStatisticChanged(std::string key, const ZAR::ZCProperty* value) {
    if (key == "money" && money_ && value) SetText(money_, ZAR::Utf8ToWide(value->AsString()));
}
