// A label's own text kept as the format of its fills, with typed arguments only.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/LabelFormat.h"

TEST(LabelFormatTest, FillsTheFirstTextWithTypedArgumentsEveryTime) {
    struct Case {
        const wchar_t* format;
        int value;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"Level %d", 7, L"Level 7"},
        {L"100%% of %d", 3, L"100% of 3"},
        {L"no number", 3, L"no number"},
        {L"Level %s", 7, L"Level "},        // a text conversion takes no number: the text ends
        {L"%d of %d", 2, L"2 of "},         // a conversion without its argument ends it
        {L"%0999999d", 1, L"0000000000"},   // widths are held, the label's room is the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.format));
        ZAR::ZC_GUI_WLABEL label(3, "f.xml", "f.png", c.format);
        LabelFormat format(11);
        format.Fill(&label, {c.value});
        EXPECT_EQ(label.Text(), c.shown);
        format.Fill(&label, {c.value});
        EXPECT_EQ(label.Text(), c.shown) << "the format is kept, not the filled text";
        EXPECT_EQ(format.Format(), c.format);
    }
    LabelFormat none(11);
    none.Fill(nullptr, {1});
    EXPECT_FALSE(none.IsKept());
}
