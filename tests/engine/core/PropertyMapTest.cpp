/*
 * Checks that a property map keeps one value readable as number, text, pair and truth value, and
 * that writes to existing keys reach its change callback. The fixture routes that callback into a
 * global list, which SetUp empties before each test, so the tests can compare what was reported.
 * Later tests cover the XML round trip, copies with their callbacks, and the text and number
 * conversions on their own.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/text/NumberText.h"

using namespace ZAR;

namespace {

struct Change {
    intptr_t user;
    std::string key;
    std::string text;
};
std::vector<Change> g_changes;

void Record(intptr_t user, const std::string& key, ZCProperty* value) {
    g_changes.push_back({user, key, value->AsString()});
}

class PropertyMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_changes.clear();
        map.userValue = 5;
        map.changeCallback = Record;
    }
    ZCPropertyMap map;
};

}  // namespace

// The first three writes create their keys and are silent. Of the next five, the SetBool reports
// nothing and the other four do, which puts the second write to "b" at index 3.
TEST_F(PropertyMapTest, OnlyExistingKeysNotifyAndNeverForBooleans) {
    map.SetInt("a", 1);
    map.SetBool("b", true);
    map.SetString("c", "x");
    EXPECT_TRUE(g_changes.empty());

    map.SetBool("a", false);
    EXPECT_TRUE(g_changes.empty());
    map.SetInt("a", 7);
    map.SetFloat("c", 0.5f);
    map.SetUnsigned("b", 3);
    map.SetString("b", "z");
    ASSERT_EQ(g_changes.size(), 4u);
    EXPECT_EQ(g_changes[0].user, 5);
    EXPECT_EQ(g_changes[0].key, "a");
    EXPECT_EQ(g_changes[0].text, "7");
    EXPECT_EQ(g_changes[1].text, "0.5");
    EXPECT_EQ(g_changes[3].key, "b");
}

TEST_F(PropertyMapTest, EverySetterRewritesAllForms) {
    struct Case {
        const char* name;
        void (*set)(ZCPropertyMap&);
        int32_t i;
        uint32_t u;
        float f;
        const char* text;
        float px, py;
    };
    // Number forms read the start of the text: "2.5" gives the integer 2, and "10 20" gives 10.
    // Negative values wrap as unsigned, so -1.5 is cut to -1 and reads 0xFFFFFFFF; 2^31 as a
    // signed integer reads INT32_MIN.
    const Case cases[] = {
        {"2.5", [](ZCPropertyMap& m) { m.SetString("k", "2.5"); }, 2, 2, 2.5f, "2.5", 0, 0},
        {"10 20", [](ZCPropertyMap& m) { m.SetString("k", "10 20"); }, 10, 10, 10, "10 20", 10, 20},
        {"not", [](ZCPropertyMap& m) { m.SetString("k", "abc"); }, 0, 0, 0, "abc", 0, 0},
        {"-1.5", [](ZCPropertyMap& m) { m.SetFloat("k", -1.5f); }, -1, 0xFFFFFFFFu, -1.5f, "-1.5",
         0, 0},
        {"2^31", [](ZCPropertyMap& m) { m.SetUnsigned("k", 0x80000000u); }, INT32_MIN, 0x80000000u,
         2147483648.0f, "2147483648", 0, 0},
        {"bool", [](ZCPropertyMap& m) { m.SetBool("k", true); }, 1, 1, 1, "1", 0, 0},
        {"int", [](ZCPropertyMap& m) { m.SetInt("k", -3); }, -3, 0xFFFFFFFDu, -3, "-3", 0, 0},
    };
    for (const Case& c : cases) {
        ZCPropertyMap m;
        m.SetString("k", "7 8");  // stale pair that every setter must clear
        c.set(m);
        const ZCProperty* p = m.Find("k");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->AsInt(), c.i) << c.name;
        EXPECT_EQ(p->AsUnsigned(), c.u) << c.name;
        EXPECT_FLOAT_EQ(p->AsFloat(), c.f) << c.name;
        EXPECT_EQ(p->AsString(), c.text) << c.name;
        EXPECT_FLOAT_EQ(p->AsVector().x, c.px) << c.name;
        EXPECT_FLOAT_EQ(p->AsVector().y, c.py) << c.name;
    }
}

// Lower-case "true" and "false" turn into booleans, stored as "1" and "0", while "True" stays
// text. The elements named x and p load just like param.
TEST_F(PropertyMapTest, XmlRoundTripKeepsTextAndReadsBooleans) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<list><param key='a' value='true'/><x key='b' value='True'/><p key='c'/>"
        "<param key='locked' value='false'/></list>"));
    // Absent from the XML, so it must survive: loading adds to the map and does not empty it.
    map.SetString("keep", "me");
    map.SetBool("locked", true);
    map.LoadFromXml(doc.child("list"));
    EXPECT_TRUE(map.GetBool("a"));
    EXPECT_EQ(map.GetString("a"), "1");
    // The pack files say "false": a boolean false, not a text that reads as true.
    EXPECT_FALSE(map.GetBool("locked"));
    EXPECT_EQ(map.GetString("locked"), "0");
    EXPECT_EQ(map.GetInt("locked"), 0);
    EXPECT_EQ(map.GetString("b"), "True");
    EXPECT_FALSE(ParseBool("True"));
    EXPECT_EQ(map.GetString("c"), "");
    EXPECT_EQ(map.GetString("keep"), "me");

    pugi::xml_document out;
    map.SaveToXml(out.append_child("list"));
    ZCPropertyMap back;
    back.LoadFromXml(out.child("list"));
    EXPECT_EQ(back.GetString("a"), "1");
    EXPECT_EQ(back.GetInt("a"), 1);
    auto first = out.child("list").first_child();
    EXPECT_STREQ(first.name(), "param");
    EXPECT_STREQ(first.attribute("key").value(), "a");  // key order
    // The five are a, b and c from the XML, plus keep and locked.
    EXPECT_EQ(back.Entries().size(), 5u);
}

TEST_F(PropertyMapTest, CopiesReportToTheirOwnCallback) {
    map.SetInt("a", 1);
    ZCPropertyMap copy(map);
    // Static, so that a lambda without captures can reach it.
    static std::vector<std::string> copyChanges;
    copyChanges.clear();
    copy.changeCallback = [](intptr_t, const std::string& key, ZCProperty*) {
        copyChanges.push_back(key);
    };
    copy.SetInt("a", 2);
    // The copy has its own callback, so neither the fixture's record nor the original value
    // changes.
    EXPECT_TRUE(g_changes.empty());
    EXPECT_EQ(copyChanges.size(), 1u);
    EXPECT_EQ(map.GetInt("a"), 1);

    ZCPropertyMap assigned;
    assigned = map;
    assigned.SetInt("a", 3);
    ASSERT_EQ(g_changes.size(), 1u);  // the callback is copied too, and finds the copy's key
    EXPECT_EQ(g_changes[0].text, "3");
}

TEST(NumberText, ParsesLikeAStreamAndPrintsLikeG) {
    int32_t i = -1;
    EXPECT_TRUE(TryParseInt("  12abc", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(TryParseInt("3.7", i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(TryParseInt("x1", i));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(ParseInt("99999999999"), INT32_MAX);
    uint32_t u = 0;
    EXPECT_TRUE(TryParseUnsigned("-1", u));
    EXPECT_EQ(u, 0xFFFFFFFFu);
    // Out of range at any length: held at the form's limits, never 0 or wrapped.
    EXPECT_EQ(ParseInt("99999999999999999999"), INT32_MAX);
    EXPECT_EQ(ParseInt("-99999999999999999999"), INT32_MIN);
    // Wrapped modulo 2^32, -5000000000 would come out as 3589934592; the limit is expected
    // instead. The plain -1 above does wrap.
    for (const char* text : {"-5000000000", "99999999999999999999", "-99999999999999999999"}) {
        EXPECT_TRUE(TryParseUnsigned(text, u)) << text;
        EXPECT_EQ(u, 0xFFFFFFFFu) << text;
    }
    float f = 0;
    EXPECT_TRUE(TryParseFloat("1e50", f));
    EXPECT_EQ(f, FLT_MAX);
    EXPECT_TRUE(TryParseFloat("-1e50", f));
    EXPECT_EQ(f, -FLT_MAX);
    EXPECT_FALSE(TryParseFloat("2e", f));
    EXPECT_EQ(f, 0);
    EXPECT_EQ(FloatToString(0.5f), "0.5");
    EXPECT_EQ(FloatToString(2.0f), "2");
    // Six significant digits, as %g prints.
    EXPECT_EQ(FloatToString(1234567.0f), "1.23457e+06");
    // 0x1FF is 511, of which only the low byte, 255, is printed.
    EXPECT_EQ(ByteToString(0x1FF), "255");
    for (const char* text : {"true", "2", "-1", " 1"}) EXPECT_TRUE(ParseBool(text)) << text;
    // Numbers count by their integer part, so "0.9" is false although it is not zero; "True" fails
    // because of its capital.
    for (const char* text : {"false", "0", "", "True", "yes", "0.9"})
        EXPECT_FALSE(ParseBool(text)) << text;
}
