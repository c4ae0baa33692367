#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/gui/ZCPagesItem.h"
#include "engine/scene/gListener.h"

namespace ZAR {
class G_TROPHY;
class ZC_STRING_TABLE;
class gBroadcaster;
}  // namespace ZAR
class ZCTrophyList;

// A cell of the trophy screen: the trophy its property "trophy" names, with its title,
// description and coin bonus, and its earned or not-yet-earned icon. It follows the trophy
// event of the hub, so a trophy earned while the cell exists shows at once.
//
// Widget ids: 0 the icon not yet earned, 1 the earned icon, 2 the title, 3 the description,
// 4 the bonus.
class gcPagesItem_Trophy : public ZAR::ZCPagesItem, public ZAR::gListener {
public:
    static constexpr int32_t kClosedIcon = 0;
    static constexpr int32_t kOpenIcon = 1;
    static constexpr int32_t kTitle = 2;
    static constexpr int32_t kDescription = 3;
    static constexpr int32_t kBonus = 4;

    // The page item (labels localised with the table), then a listener of the trophy event
    // on the runtime's hub, with the runtime's trophy list.
    gcPagesItem_Trophy(const pugi::xml_node& element, int32_t index,
                       const ZAR::ZC_STRING_TABLE* strings);
    // The same with a hub and a trophy list of the caller's (either may be none).
    gcPagesItem_Trophy(const pugi::xml_node& element, int32_t index,
                       const ZAR::ZC_STRING_TABLE* strings, ZAR::gBroadcaster* hub,
                       const ZCTrophyList* trophies);
    // Leaves the hub first.
    ~gcPagesItem_Trophy() override;

    // The GUI's resources, then the trophy's texts and icons and whether it is earned. A cell
    // whose trophy is not in the list shows the icon not yet earned and no texts.
    void Activate() override;
    // Earned or not, as the list says now.
    void Refresh() override;
    // The earned icon when true, the other one when false, each with its subtree.
    void SetAchieved(bool achieved);
    // The trophy event: only the cell's own trophy counts.
    void OnTrophy(ZAR::G_TROPHY* trophy);

    // The trophy of the list the cell names; none when there is none.
    ZAR::G_TROPHY* Trophy() const;

private:
    const ZAR::ZC_STRING_TABLE* strings_;
    ZAR::gBroadcaster* hub_;
    const ZCTrophyList* trophies_;
};
