/*
 * Checks how trophy conditions are parsed and weighed against reported values, and how a trophy
 * list turns such reports into achievement events. The evaluation tests build their conditions
 * from small XML elements, so each case passes through the parser before Evaluate sees it. The
 * fixture loads one document of four trophies into a list tied to an event hub, and events,
 * attached to the same hub, keeps the names that were announced. The last test loads a list by
 * resource name from a temporary folder instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/scene/gBroadcaster.h"
#include "engine/scene/gListener.h"
#include "game/shell/ZCTrophyList.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using Condition = G_TROPHY_CONDITION;
using shell_testing::TrophyEvents;

// Builds a condition the way a trophy file would: the texts go into an element unescaped and are
// parsed back. The "<" and "<=" operators work here because pugixml accepts a raw "<" inside an
// attribute value.
Condition Read(const std::string& type, const std::string& value, const std::string& op) {
    pugi::xml_document document;
    const std::string xml = "<condition value_type=\"" + type + "\" value=\"" + value +
                            "\" operator=\"" + op + "\"/>";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    Condition condition;
    EXPECT_TRUE(condition.Read(document.first_child())) << xml;
    return condition;
}

TEST(TrophyConditions, EvaluateOverOperatorsAndTypes) {
    const struct {
        const char* type;
        const char* op;
        const char* target;
        const char* report;
        // Integer types divide without a fraction: 25 over 10 gives 2, and 29 over 30 gives 0.
        // Float keeps the fraction, so 1.25 over 2.5 gives 0.5. With two negative numbers the
        // signs cancel, and -9 over -4 gives 2.
        double result;
    } cases[] = {
        // ">=" and "==" on numbers: the report's share of the target.
        {"int", ">=", "30", "29", 0.0},
        {"int", ">=", "30", "30", 1.0},
        {"int", "==", "10", "25", 2.0},
        {"int", ">=", "10", "9", 0.0},
        {"int", ">=", "-4", "-9", 2.0},
        {"uint", ">=", "10", "25", 2.0},
        {"uint", "==", "3", "3", 1.0},
        {"float", ">=", "2.5", "1.25", 0.5},
        {"float", "==", "1", "1", 1.0},
        // A target of 0 is reached by any report not below it, without dividing.
        {"int", ">=", "0", "0", 1.0},
        {"int", "==", "0", "-1", 0.0},
        {"uint", ">=", "0", "7", 1.0},
        {"float", ">=", "0", "0", 1.0},
        {"float", ">=", "0", "-0.5", 0.0},
        // The one integer ratio that would overflow 32 bits.
        {"int", ">=", "-1", "-2147483648", 2147483648.0},
        // The comparisons.
        {"int", ">", "5", "6", 1.0},
        {"int", ">", "5", "5", 0.0},
        {"uint", "<", "5", "4", 1.0},
        {"float", "<=", "60", "60", 1.0},
        {"float", "<=", "60", "60.5", 0.0},
        {"int", "!=", "1", "2", 1.0},
        {"int", "!=", "1", "1", 0.0},
        // Booleans compare for every operator, ">=" included.
        {"bool", ">=", "true", "true", 1.0},
        {"bool", ">=", "true", "false", 0.0},
        {"bool", "==", "0", "0", 1.0},
        {"bool", ">", "false", "true", 1.0},
        {"bool", "!=", "yes", "no", 1.0},
        // Unknown texts: the operator reads as ">=", the type as bool.
        {"int", "=>", "10", "20", 2.0},
        {"integer", ">=", "1", "true", 1.0},
    };
    for (const auto& c : cases) {
        // A report carries its value in the form of the condition's type.
        const Condition condition = Read(c.type, c.target, c.op);
        // Only the condition's operator decides the result: "!=" with 1 and 2 expects 1.0, where
        // the ratio would be 2.
        const Condition report = Read(c.type, c.report, "");
        EXPECT_DOUBLE_EQ(Condition::Evaluate(condition, report), c.result)
            << c.type << " " << c.op << " " << c.target << " with " << c.report;
    }
}

// Five stars against a target of one would give 5, but the report has no name at first, so the
// result is 0. In the table above neither side is named, which counts as a match.
TEST(TrophyConditions, OnlyAReportOfTheSameNameCounts) {
    Condition condition = Read("uint", "1", ">=");
    condition.name = "stars";
    Condition report = Read("uint", "5", ">=");
    EXPECT_EQ(Condition::Evaluate(condition, report), 0.0);
    report.name = "stars";
    EXPECT_EQ(Condition::Evaluate(condition, report), 5.0);
}

TEST(TrophyConditions, AnElementWithoutTypeValueOrOperatorIsNotACondition) {
    // Each entry leaves out one of the three required attributes. None carries a name, and that
    // alone would not make Read fail, as the helper above sends none either.
    for (const char* attributes : {R"(value="1" operator=">=")", R"(value_type="int" operator=">=")",
                                   R"(value_type="int" value="1")"}) {
        pugi::xml_document document;
        document.load_string((std::string("<condition ") + attributes + "/>").c_str());
        Condition condition;
        EXPECT_FALSE(condition.Read(document.first_child())) << attributes;
    }
}

class TrophyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each trophy covers a case: "stars" has a child that is no condition, "two" has two
        // conditions, "skipped" has one without an operator, and "bare" has none. The elements
        // called any and other show that tag names don't matter. A failed assertion here keeps the
        // test body from running.
        ASSERT_TRUE(document.load_string(R"(<trophies>
            <trophy name="stars" gc_id="gc.stars" desc="stars_desc" image_open="stars_open.png"
                    image_close="stars_close.png" bonus="50">
                <note/>
                <condition name="" value_type="int" value="30" operator=">="/>
            </trophy>
            <any name="two">
                <condition name="" value_type="bool" value="true" operator="=="/>
                <condition name="" value_type="bool" value="true" operator="=="/>
            </any>
            <trophy name="skipped">
                <condition name="" value_type="int" value="1"/>
                <other name="" value_type="int" value="2" operator=">="/>
            </trophy>
            <trophy name="bare"/>
        </trophies>)"));
        ASSERT_TRUE(list.LoadFromNode(document.document_element()));
    }
    // Fills the report directly, without the parser; name and operator keep their defaults.
    Condition IntReport(int32_t value) {
        Condition report;
        report.valueType = Condition::kInt;
        report.intValue = value;
        return report;
    }

    pugi::xml_document document;
    // Declared before events and list because both are given this hub. Members are destroyed in
    // reverse order, so the hub outlives them.
    ZAR::gBroadcaster hub;
    TrophyEvents events{hub};
    ZCTrophyList list{&hub};
};

TEST_F(TrophyListTest, ReadsEveryChildAsATrophy) {
    ASSERT_EQ(list.Trophies().size(), 4u);
    const ZAR::G_TROPHY* stars = list.FindByName("stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->gcId, "gc.stars");
    EXPECT_EQ(stars->desc, "stars_desc");
    EXPECT_EQ(stars->openIcon.TextureName(), "stars_open.png");
    EXPECT_EQ(stars->closeIcon.TextureName(), "stars_close.png");
    EXPECT_EQ(stars->bonus, 50);
    EXPECT_EQ(list.FindByName("two")->conditions.size(), 2u);
    // The first condition, with value 1, is dropped for want of an operator. The one kept is the
    // element called other, with value 2.
    EXPECT_EQ(list.FindByName("skipped")->conditions.size(), 1u);
    EXPECT_EQ(list.FindByName("skipped")->conditions[0].intValue, 2);
    EXPECT_EQ(list.FindByName("bare")->bonus, 0);
    // Names are matched by case, and a name that isn't found gives null.
    EXPECT_EQ(list.FindByName("Stars"), nullptr);
}

// With a target of 30, a report of 29 gives 0 and one of 30 gives 1, which achieves the trophy.
// The 60 would give 2, but the trophy is already achieved, so Check returns false and no second
// event is sent.
TEST_F(TrophyListTest, AReportThatReachesTheTargetAchievesItOnce) {
    EXPECT_FALSE(list.Check("stars", IntReport(29)));
    EXPECT_TRUE(list.Check("stars", IntReport(30)));
    EXPECT_TRUE(list.FindByName("stars")->achieved);
    EXPECT_FALSE(list.Check("stars", IntReport(60)));
    EXPECT_EQ(events.names, (std::vector<std::string>{"stars"}));

    // Clearing the flag makes the trophy achievable again, so the next sufficient report is
    // announced a second time.
    list.ResetAchieved();
    EXPECT_FALSE(list.FindByName("stars")->achieved);
    EXPECT_TRUE(list.Check("stars", IntReport(31)));
    EXPECT_EQ(events.names.size(), 2u);
}

TEST_F(TrophyListTest, TwoConditionsNoConditionOrNoSuchTrophyAchieveNothing) {
    Condition yes;
    yes.boolValue = true;
    // Both conditions ask for true and the report says true, yet a trophy with more than one
    // condition is not achieved.
    EXPECT_FALSE(list.Check("two", yes));
    EXPECT_FALSE(list.Check("bare", yes));
    EXPECT_FALSE(list.Check("nobody", yes));
    EXPECT_TRUE(events.names.empty());
}

TEST(TrophyListLoad, ReadsTheResourceAndNeedsItsTrophiesElement) {
    testkit::TempDir start("trophies");
    shell_testing::WriteFile(start.path() / "Resources" / "other" / "good.xml",
                             R"(<?xml version="1.0"?><trophies><t name="a"/></trophies>)");
    shell_testing::WriteFile(start.path() / "Resources" / "other" / "wrong.xml",
                             "<root><trophies><t name=\"a\"/></trophies></root>");
    shell_testing::RepositoryScope repository(start.path());
    repository.Mount("other");
    // This list has no hub, which loading doesn't need.
    ZCTrophyList list;
    EXPECT_FALSE(list.Load("other missing.xml"));
    // The trophies element must be the root: here it sits one level down, so the load fails and
    // the list stays empty.
    EXPECT_FALSE(list.Load("other wrong.xml"));
    EXPECT_TRUE(list.Trophies().empty());
    EXPECT_TRUE(list.Load("other good.xml"));
    EXPECT_NE(list.FindByName("a"), nullptr);
    // A count of 0 after a successful load shows that the list keeps no hold on the resource once
    // it has been read.
    EXPECT_EQ(repository.Repository().FindQualified("other good.xml")->referenceCount, 0);
}

}  // namespace
