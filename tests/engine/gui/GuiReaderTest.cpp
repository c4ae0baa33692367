/*
 * Turns short XML texts into widgets through the GUI reader and compares the resulting fields, and
 * the number of lines printed on stderr, with what the text asked for. Single elements go through
 * Read, which parses, builds the widget and keeps the captured messages beside it; whole scenes
 * and bare attribute values are read directly. Label supplies the font attributes that a label
 * cannot do without, so a case spells out just what it is about. A malformed value costs one line
 * and still yields a widget, while an unusable element costs one line and yields none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/GuiReader.h"
#include "engine/gui/GuiValues.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"

using namespace ZAR;

namespace {

// A parsed description and what reading its first element printed on stderr.
struct Read {
    pugi::xml_document doc;
    std::unique_ptr<ZC_GUI_OBJECT> widget;
    std::string errors;

    explicit Read(const std::string& xml) {
        // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a parse
        // error is recorded and the read goes on with whatever was parsed.
        EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
        // gtest allows one stderr capture at a time, so a Read must not be created while another
        // capture is running.
        testing::internal::CaptureStderr();
        widget = LoadGuiObject(doc.document_element());
        errors = testing::internal::GetCapturedStderr();
    }
    // Counts line ends, so a message without a newline would count as none.
    int ErrorLines() const {
        return static_cast<int>(std::count(errors.begin(), errors.end(), '\n'));
    }
};

// No test here loads resources, so the two file names are just text and need not exist.
const char* kLabel = R"(FONT="f.xml" FONT_TEXTURE="f.png")";

// The ID is left to the caller; inside takes child elements such as POSITION and CONTEXT.
std::string Label(const std::string& attributes, const std::string& inside = "") {
    return "<WLABEL " + std::string(kLabel) + " " + attributes + ">" + inside + "</WLABEL>";
}

}  // namespace

TEST(GuiReader, ElementNamesIgnoreCaseAttributeNamesDoNot) {
    for (const char* name : {"WLABEL", "wlabel", "WLabel"}) {
        Read read(std::string("<") + name + " ID=\"4\" " + kLabel + "/>");
        ASSERT_NE(read.widget, nullptr) << name;
        EXPECT_EQ(read.widget->type, GUI_TYPE_WLABEL);
        EXPECT_EQ(read.widget->Id(), 4);
        EXPECT_EQ(read.ErrorLines(), 0);
    }
    // A lower-case id counts as no ID: nothing is built, and the message quotes the attribute that
    // was expected.
    Read lower(std::string("<WLABEL id=\"4\" ") + kLabel + "/>");
    EXPECT_EQ(lower.widget, nullptr);
    EXPECT_EQ(lower.ErrorLines(), 1);
    EXPECT_NE(lower.errors.find("\"ID\""), std::string::npos) << lower.errors;
}

TEST(GuiReader, BadElementsGiveOneLineNamingThemAndNoWidget) {
    // The second string has to occur in the message: the missing attribute in the first case, the
    // element name in the others.
    const struct {
        const char* xml;
        const char* named;
    } kCases[] = {
        {R"(<WLABEL ID="1" FONT="f.xml"/>)", "FONT_TEXTURE"},  // required attribute missing
        {R"(<IMAGE/>)", "IMAGE"},
        {R"(<SPINNER ID="1"/>)", "SPINNER"},                                        // no such kind
        {R"(<PAGE_NUMBER/>)", "PAGE_NUMBER"},         // no "ID"
    };
    for (const auto& c : kCases) {
        Read read(c.xml);
        EXPECT_EQ(read.widget, nullptr) << c.xml;
        EXPECT_EQ(read.ErrorLines(), 1) << read.errors;
        EXPECT_NE(read.errors.find(c.named), std::string::npos) << read.errors;
    }
}

TEST(GuiReader, MalformedNumbersReadAsFarAsTheyParse) {
    // The last number is the count of messages. A fraction is cut, so 10.7 20 gives 10 and 20, but
    // a lone 5 leaves both coordinates at 0. The ID x7 starts with a letter and gives 0, while 3x
    // gives 3, which makes two messages for that label. ff10zz stops at the first z and gives
    // 0xff10; a leading 0x is accepted without a message.
    const struct {
        std::string xml;
        float x, y;
        int32_t id;
        int32_t alignment;
        uint32_t color;
        int errors;
    } kCases[] = {
        {Label(R"(ID="2")", "<POSITION>10 20</POSITION>"), 10, 20, 2, 4, 0xFFFFFFFF, 0},
        {Label(R"(ID="2")", "<POSITION>10.7 20</POSITION>"), 10, 20, 2, 4, 0xFFFFFFFF, 1},
        {Label(R"(ID="2")", "<POSITION>5</POSITION>"), 0, 0, 2, 4, 0xFFFFFFFF, 1},
        {Label(R"(ID="2")", "<POSITION>a b</POSITION>"), 0, 0, 2, 4, 0xFFFFFFFF, 1},
        {Label(R"(ID="x7" HOT_SPOT="3x")"), 0, 0, 0, 3, 0xFFFFFFFF, 2},
        {Label(R"(ID="2" FONT_COLOR="0xff102030")"), 0, 0, 2, 4, 0xff102030, 0},
        {Label(R"(ID="2" FONT_COLOR="ff10zz")"), 0, 0, 2, 4, 0xff10, 1},
    };
    for (const auto& c : kCases) {
        Read read(c.xml);
        ASSERT_NE(read.widget, nullptr) << c.xml;
        auto* label = static_cast<ZC_GUI_WLABEL*>(read.widget.get());
        // Exact comparison works because small whole numbers have an exact float form.
        EXPECT_EQ(label->transform.posX, c.x) << c.xml;
        EXPECT_EQ(label->transform.posY, c.y) << c.xml;
        EXPECT_EQ(label->Id(), c.id) << c.xml;
        EXPECT_EQ(label->font.alignment, c.alignment) << c.xml;
        EXPECT_EQ(label->font.color, c.color) << c.xml;
        EXPECT_EQ(read.ErrorLines(), c.errors) << c.xml << "\n" << read.errors;
    }
}

TEST(GuiReader, LabelSettings) {
    // Character reference 252 is hexadecimal FC, so the umlaut has to arrive as one wide
    // character. HOT_SPOT 0 must be told apart from an absent one, which gives alignment 4 in the
    // cases above.
    Read read(Label(R"(ID="3" TEXT="Gr&#252;n" LINE_HEIGHT="30" HOT_SPOT="0")"));
    auto* label = dynamic_cast<ZC_GUI_WLABEL*>(read.widget.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), L"Gr\u00fcn");
    EXPECT_EQ(label->lineHeight, 30u);
    EXPECT_EQ(label->font.alignment, 0);
    EXPECT_EQ(label->FontDescriptionName(), "f.xml");
    EXPECT_EQ(label->FontTextureName(), "f.png");
}

// "VISIBLE" and "ENABLE" reach the widgets that "CONTEXT" builds, whatever their order.
TEST(GuiReader, VisibleAndEnableApplyToTheWholeSubtree) {
    // An empty value switches off, but an absent attribute leaves the widget on, as the last case
    // shows for ENABLE.
    const struct {
        const char* attributes;
        bool visible, enabled;
    } kCases[] = {
        {R"(VISIBLE="no" ENABLE="0")", false, false},
        {R"(VISIBLE="Yes" ENABLE="Yes")", true, true},
        {R"(VISIBLE="false" ENABLE="true")", false, true},
        {R"(VISIBLE="" ENABLE="")", false, false},
        {R"(VISIBLE="1")", true, true},
    };
    for (const auto& c : kCases) {
        // Widgets 2 and 3 carry neither attribute, so a change in them has to come from widget 1,
        // two levels up in the case of widget 3.
        const std::string inner =
            Label(R"(ID="2")", "<CONTEXT>" + Label(R"(ID="3")") + "</CONTEXT>");
        Read read(
            Label(std::string(R"(ID="1" )") + c.attributes, "<CONTEXT>" + inner + "</CONTEXT>"));
        ASSERT_NE(read.widget, nullptr);
        ZC_GUI_OBJECT* deepest = read.widget->FindById(3);
        ASSERT_NE(deepest, nullptr);
        for (ZC_GUI_OBJECT* w : {read.widget.get(), read.widget->FindById(2), deepest}) {
            EXPECT_EQ(w->visible, c.visible) << c.attributes << " id " << w->Id();
            EXPECT_EQ(w->enabled, c.enabled) << c.attributes << " id " << w->Id();
        }
    }
}

TEST(GuiReader, NestedContextsChainTheirTransforms) {
    const std::string innermost = Label(R"(ID="3")", "<POSITION>1 2</POSITION>");
    // The twelve TRANSFORM numbers begin with the position and end with the scale, here 2 2 1.
    const std::string middle =
        Label(R"(ID="2")", "<TRANSFORM>10 20 0 0 0 0 0 0 0 2 2 1</TRANSFORM><CONTEXT>" + innermost +
                               "</CONTEXT>");
    Read read(Label(R"(ID="1")", "<POSITION>100 200</POSITION><CONTEXT>" + middle +
                                     Label(R"(ID="4")") + "</CONTEXT>"));
    ASSERT_NE(read.widget, nullptr);
    ASSERT_EQ(read.widget->Children().size(), 2u);
    ZC_GUI_OBJECT* middleWidget = read.widget->Children()[0];
    ASSERT_EQ(middleWidget->Children().size(), 1u);
    ZC_GUI_OBJECT* deepest = middleWidget->Children()[0];
    EXPECT_EQ(deepest->Id(), 3);
    EXPECT_EQ(deepest->Parent(), middleWidget);
    EXPECT_EQ(middleWidget->transform.scaleX, 2.0f);
    // The scale of the middle widget acts on its child's offset but not on its own position: x is
    // 100 + 10 + 1 * 2 = 112 and y is 200 + 20 + 2 * 2 = 224.
    const ZS_TRANSFORM3 world = deepest->transform.GetWorld();
    EXPECT_EQ(world.posX, 100.0f + 10.0f + 1.0f * 2.0f);
    EXPECT_EQ(world.posY, 200.0f + 20.0f + 2.0f * 2.0f);
}

TEST(GuiReader, SceneTakesEveryGoodElementInOrder) {
    pugi::xml_document doc;
    // Label 2 lacks its font, which costs one message and leaves its siblings alone; the XML
    // comment is passed over without one.
    ASSERT_TRUE(doc.load_string((std::string("<GUI>") + Label(R"(ID="1")") + R"(<WLABEL ID="2"/>)" +
                                 "<!-- a note -->" + Label(R"(ID="3")") +
                                 R"(<IMAGE ID="4" TEXTURE="pic.png"/>)" + "</GUI>")
                                    .c_str()));
    ZC_GUI_SCENE scene;
    // Were the old content kept, 99 would turn up in the id list.
    scene.root->AttachChild(std::make_unique<ZC_GUI_OBJECT>(99));  // discarded
    testing::internal::CaptureStderr();
    LoadGuiScene(scene, doc.document_element());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    std::vector<int32_t> ids;
    for (ZC_GUI_OBJECT* w : scene.root->Children()) {
        ids.push_back(w->Id());
        EXPECT_EQ(w->Parent(), scene.root.get());
        // GetWorld is called on the transform alone, so its parent link is checked apart from the
        // widget's own.
        EXPECT_EQ(w->transform.parent, &scene.root->transform);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 4}));
    // The three widgets have no children, so the scene holds them in a single level.
    ASSERT_EQ(scene.Levels().size(), 1u);
    EXPECT_EQ(scene.Levels()[0].size(), 3u);
}

TEST(GuiReader, LocalizeLabelsReplacesKnownKeysThroughTheTree) {
    pugi::xml_document strings;
    // In a row the first cell is the key and the second the text shown for it.
    ASSERT_TRUE(strings.load_string(R"(<Workbook><Worksheet><Table>
        <Row><Cell><Data>play</Data></Cell><Cell><Data>Spielen</Data></Cell></Row>
        <Row><Cell><Data>quit</Data></Cell><Cell><Data>Beenden</Data></Cell></Row>
      </Table></Worksheet></Workbook>)"));
    ZC_STRING_TABLE table;
    ASSERT_TRUE(table.LoadFromDocument(strings));

    Read read(Label(R"(ID="1" TEXT="play")", "<CONTEXT>" + Label(R"(ID="2" TEXT="quit")") +
                                                 Label(R"(ID="3" TEXT="100% sure")") +
                                                 "</CONTEXT>"));
    ASSERT_NE(read.widget, nullptr);
    // Without a table the call leaves the labels as they are.
    LocalizeLabels(read.widget.get(), nullptr);
    auto text = [&](int32_t id) {
        // The top widget is already at hand; the search is used for those below it.
        ZC_GUI_OBJECT* w = id == 1 ? read.widget.get() : read.widget->FindById(id);
        return static_cast<ZC_GUI_WLABEL*>(w)->Text();
    };
    EXPECT_EQ(text(1), L"play");
    LocalizeLabels(read.widget.get(), &table);
    EXPECT_EQ(text(1), L"Spielen");
    EXPECT_EQ(text(2), L"Beenden");
    EXPECT_EQ(text(3), L"100% sure");  // not a key: as it was
}

TEST(GuiReader, NestingDeeperThanAnyScreenIsCut) {
    std::string xml;
    // Ids count from 0 at the top, so ids up to kMaxGuiDepth stay and the remaining nine are cut.
    // They cost one message together, not one each.
    const int levels = kMaxGuiDepth + 10;
    for (int i = 0; i < levels; ++i)
        xml += "<WLABEL ID=\"" + std::to_string(i) + "\" " + kLabel + "><CONTEXT>";
    for (int i = 0; i < levels; ++i) xml += "</CONTEXT></WLABEL>";
    Read read(xml);
    ASSERT_NE(read.widget, nullptr);
    EXPECT_EQ(read.ErrorLines(), 1) << read.errors;
    int depth = 0;
    // The widgets form a single chain, so following the first child counts the links below the top
    // one.
    for (ZC_GUI_OBJECT* w = read.widget.get(); !w->Children().empty(); w = w->Children()[0])
        ++depth;
    EXPECT_EQ(depth, kMaxGuiDepth);
    // The next read starts from the top again.
    Read again(Label(R"(ID="1")", "<CONTEXT>" + Label(R"(ID="2")") + "</CONTEXT>"));
    EXPECT_NE(again.widget->FindById(2), nullptr);
}

// The forms the later kinds read: decimal colours, floats, unsigned numbers.
TEST(GuiReader, ValueForms) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<LISTBOX ID="1" C1="255 1 2 3" C2="1 2 3" C3="256 -1 0 x"
        F1="1.5" F2="1.5x" F3="nan" F4="1e99" U1="7" U2="-1" U3="99999999999"/>)"));
    const pugi::xml_node e = doc.document_element();
    testing::internal::CaptureStderr();
    // Alpha comes first: 255 1 2 3 becomes ff 01 02 03.
    EXPECT_EQ(GuiDecimalColor(e, "C1", 5), 0xff010203u);
    EXPECT_EQ(GuiDecimalColor(e, "C2", 5), 5u);  // needs four numbers
    // Numbers are cut to their low byte, so 256 becomes 00 and -1 becomes ff. The x reads as 0 and
    // still fills the fourth place, so the default is not used.
    EXPECT_EQ(GuiDecimalColor(e, "C3", 5), 0x00ff0000u);
    // An absent attribute gives the default without a message.
    EXPECT_EQ(GuiDecimalColor(e, "none", 5), 5u);
    EXPECT_EQ(GuiFloat(e, "F1"), 1.5f);
    EXPECT_EQ(GuiFloat(e, "F2"), 1.5f);
    EXPECT_EQ(GuiFloat(e, "F3"), 0.0f);
    EXPECT_EQ(GuiFloat(e, "F4"), std::numeric_limits<float>::max());
    EXPECT_EQ(GuiFloat(e, "none", 2.5f), 2.5f);
    EXPECT_EQ(GuiUnsigned(e, "U1"), 7u);
    EXPECT_EQ(GuiUnsigned(e, "U2"), 0xFFFFFFFFu);
    // Too large a number stops at the maximum; keeping its low 32 bits would give 0x4876E7FF
    // instead.
    EXPECT_EQ(GuiUnsigned(e, "U3"), 0xFFFFFFFFu);
    const std::string errors = testing::internal::GetCapturedStderr();
    // C2, C3 and F2 are malformed; NaN and the huge numbers read at the form's limits.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 3) << errors;
}
