/*
 * Fills a grid cell from one entry of a trophy list and keeps its two icons in step with that
 * entry. Activate and Refresh look the entry up by name when they run, while OnTrophy takes the
 * state from the event's own object; SetAchieved then switches the icons. The hub and the list are
 * borrowed pointers, and the destructor still calls the hub, so the hub must outlive the cell.
 */
#include "game/screens/gcPagesItem_Trophy.h"

#include <iostream>
#include <string>
#include <utility>

#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/scene/gBroadcaster.h"
#include "game/shell/G_TROPHY.h"
#include "game/shell/ZCTrophyList.h"
#include "game/shell/gcApplication.h"

namespace {

// The hub is a member of the runtime, so the pointer is good only as long as the runtime; the
// constructor accepts null and then joins no hub.
ZAR::gBroadcaster* RuntimeHub() {
    gcRuntime* runtime = gcApplication::Instance().Runtime();
    return runtime ? &runtime->eventHub : nullptr;
}

const ZCTrophyList* RuntimeTrophies() {
    gcRuntime* runtime = gcApplication::Instance().Runtime();
    return runtime ? &runtime->trophyList : nullptr;
}

}  // namespace

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& element, int32_t index,
                                       const ZAR::ZC_STRING_TABLE* strings)
    : gcPagesItem_Trophy(element, index, strings, RuntimeHub(), RuntimeTrophies()) {}

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& element, int32_t index,
                                       const ZAR::ZC_STRING_TABLE* strings, ZAR::gBroadcaster* hub,
                                       const ZCTrophyList* trophies)
    : ZCPagesItem(element, index, strings), strings_(strings), hub_(hub), trophies_(trophies) {
    // The handler is in place before the hub learns of the listener, so the first event can
    // already reach it.
    Subscribe<&gcPagesItem_Trophy::OnTrophy>(ZAR::gBroadcaster::kEventTrophy, this);
    if (hub_) hub_->AddListener(this);
    // Without a list Trophy() is null for any name, so the warning is kept for a list that lacks
    // the name.
    if (trophies_ && !Trophy())
        std::cerr << "trophy screen: cell " << index << " names no trophy (\""
                  << properties.GetString("trophy") << "\"); it shows none\n";
}

gcPagesItem_Trophy::~gcPagesItem_Trophy() {
    if (hub_) hub_->RemoveListener(this);
}

ZAR::G_TROPHY* gcPagesItem_Trophy::Trophy() const {
    return trophies_ ? trophies_->FindByName(properties.GetString("trophy")) : nullptr;
}

void gcPagesItem_Trophy::Activate() {
    ZCPagesItem::Activate();
    if (!Root()) return;
    const ZAR::G_TROPHY* trophy = Trophy();
    // dynamic_cast gives null for a missing widget as well as for one of another type, so a GUI
    // may leave out a label.
    auto text = [&](int32_t id, const std::string& value) {
        if (auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(Root()->FindById(id)))
            label->SetText(value);
    };
    // Without a string table the key itself is shown.
    auto lookup = [&](const std::string& key) { return strings_ ? strings_->Lookup(key) : key; };
    text(kTitle, trophy ? lookup(trophy->name) : std::string());
    text(kDescription, trophy ? lookup(trophy->desc) : std::string());
    text(kBonus, trophy ? std::to_string(trophy->bonus) : std::string());
    if (trophy) {
        // Both icons get their textures here, including the one about to be hidden, so a later
        // change of state needs only a switch of visibility.
        const std::pair<int32_t, const ZAR::G_ANIMATION*> icons[] = {
            {kOpenIcon, &trophy->openIcon}, {kClosedIcon, &trophy->closeIcon}};
        for (const auto& [id, icon] : icons)
            if (auto* image = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(Root()->FindById(id))) {
                image->SetTexture(icon->TextureName());
                image->LoadResources();
            }
    }
    SetAchieved(trophy && trophy->achieved);
}

void gcPagesItem_Trophy::Refresh() {
    const ZAR::G_TROPHY* trophy = Trophy();
    SetAchieved(trophy && trophy->achieved);
}

void gcPagesItem_Trophy::SetAchieved(bool achieved) {
    SetChildVisible(kOpenIcon, achieved);
    SetChildVisible(kClosedIcon, !achieved);
}

// Names are compared, not pointers, so the event's object need not be the one in the list.
void gcPagesItem_Trophy::OnTrophy(ZAR::G_TROPHY* trophy) {
    if (trophy && trophy->name == properties.GetString("trophy")) SetAchieved(trophy->achieved);
}
