/*
 * Builds store lists from short XML texts and checks which tier of an item is offered to a player
 * who owns a given number of it. The text goes through Load into a list, Offer turns the tier that
 * was found into a short string, and a table of owned counts is compared with those strings. Null
 * nodes, empty lists and elements that are no items are covered as well.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "game/shell/ZCStoreItem.h"

namespace {

StoreItemList Load(const char* xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    StoreItemList list;
    EXPECT_TRUE(ZCStoreItem::LoadList(list, document.document_element()));
    return list;
}

// What Find offers, as "name value" of the tier, or "-" for nothing.
std::string Offer(const StoreItemList& list, const std::string& name, int32_t owned) {
    const ZCStoreItem* item = ZCStoreItem::Find(list, name, owned);
    return item ? item->GetString("name") + " " + item->GetString("value") : "-";
}

TEST(StoreItems, TiersAreOfferedUntilTheyAreOwned) {
    const StoreItemList list = Load(R"(<store>
        <note/>
        <item name="hint" price="50" value="3" annotation="a_hint" image="hint.png">
            <item name="hint" price="120" value="10"/>
            <item name="bonus" value="1"/>
        </item>
        <other name="refill" price="20" value="-1" endless="Yes"/>
    </store>)");
    // A tier is offered while fewer than its value are owned: with 2 hints the tier of 3 is next,
    // with 3 it is the tier of 10, with 10 nothing is left. The endless refill ignores the count,
    // and names match by exact case.
    const struct {
        const char* name;
        int32_t owned;
        const char* offer;
    } cases[] = {
        {"hint", 0, "hint 3"},      {"hint", 2, "hint 3"},   {"hint", 3, "hint 10"},
        {"hint", 10, "-"},          {"bonus", 0, "bonus 1"}, {"bonus", 1, "-"},
        {"refill", 999, "refill -1"}, {"Hint", 0, "-"},       {"note", 0, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offer(list, c.name, c.owned), c.offer) << c.name << " owning " << c.owned;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetInt("price"), 50);
    EXPECT_EQ(list[0]->GetString("annotation"), "a_hint");
    EXPECT_EQ(list[0]->Tiers().size(), 2u);
    EXPECT_EQ(list[1]->GetString("image"), "");
    EXPECT_FALSE(list[0]->GetBool("endless"));
}

TEST(StoreItems, NothingToLoadOrFind) {
    StoreItemList list;
    EXPECT_FALSE(ZCStoreItem::LoadList(list, pugi::xml_node()));
    EXPECT_EQ(ZCStoreItem::Find(list, "hint", 0), nullptr);
    EXPECT_TRUE(Load("<store><thing/></store>").empty());
}

}  // namespace
