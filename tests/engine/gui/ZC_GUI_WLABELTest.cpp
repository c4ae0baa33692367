/*
 * Checks how a text label takes its font, gives it back and turns its text into quads, using a
 * recording device in place of a screen. The fixture writes and mounts a tiny font, and the tests
 * build labels that name its files. They then read two things: the reference count on the font's
 * texture, and the draws recorded while the label draws itself. Loading has to come before
 * drawing, because the glyphs and the texture come from the font.
 */
#include <gtest/gtest.h>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TinyFont.h"

using namespace ZAR;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteTinyFont(scene.resources);
        ASSERT_EQ(scene.resources.Mount(""), 1);
    }

    int TextureRefs() const { return scene.resources.References("tiny_font.png"); }
    int Glyphs(ZC_GUI_WLABEL& label) {
        int quads = 0;
        // A glyph is one quad of four vertices, so 32 vertices over the recorded draws count as 8
        // glyphs, and a label that records no draw counts as 0.
        for (const auto& draw : scene.device.Record([&] { label.Draw(); }))
            quads += draw.vertexCount / 4;
        return quads;
    }

    testkit::RecordingScene scene;
};

}  // namespace

TEST_F(LabelTest, DrawsItsTextVerbatimAtTheWidgetsPlace) {
    ZC_GUI_WLABEL label(1, "tiny_font.xml", "tiny_font.png", L"100%d %s");
    label.font.alignment = 0;
    label.SetPosition(100.0f, 50.0f, 0.0f);
    label.LoadResources();
    ASSERT_TRUE(label.IsLoaded());
    const auto& draws = scene.device.Record([&] { label.Draw(); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertexCount, 8 * 4);  // every character, the percent signs included
    // The first glyph sits at its offset from the label's position.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 101.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 51.0f);
    label.visible = false;
    EXPECT_EQ(Glyphs(label), 0);
}

TEST_F(LabelTest, GivesItsTextureBackWhenUnloadedAndTakesItAgain) {
    ZC_GUI_WLABEL label(1, "tiny_font.xml", "tiny_font.png", L"Hi");
    label.lineHeight = 30;
    label.LoadResources();
    EXPECT_EQ(TextureRefs(), 1);
    EXPECT_FALSE(IsDefaultTexture(label.font.Texture()));
    EXPECT_EQ(label.font.lineHeight, 30u);
    for (int round = 0; round < 2; ++round) {
        label.UnloadResources();
        EXPECT_EQ(TextureRefs(), 0);
        EXPECT_TRUE(IsDefaultTexture(label.font.Texture()));
        // A second unload must not release the reference again, and the doubled load below must
        // not take two. The count has to alternate between exactly 0 and 1 in both rounds.
        label.UnloadResources();
        EXPECT_EQ(TextureRefs(), 0);
        label.LoadResources();
        label.LoadResources();
        EXPECT_EQ(TextureRefs(), 1);
        EXPECT_FALSE(IsDefaultTexture(label.font.Texture()));
        EXPECT_EQ(Glyphs(label), 2);
    }
}

TEST_F(LabelTest, WithoutItsFontDescriptionItHoldsNothingAndDrawsNothing) {
    ZC_GUI_WLABEL label(1, "missing.xml", "tiny_font.png", L"Hi");
    testing::internal::CaptureStderr();
    // Repeated so that a reference kept by a failed load would pile up from one activation to the
    // next.
    for (int activation = 0; activation < 3; ++activation) {
        label.LoadResources();
        EXPECT_EQ(TextureRefs(), 0) << activation;
        label.UnloadResources();
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.xml"), std::string::npos);
    EXPECT_FALSE(label.IsLoaded());
    EXPECT_EQ(Glyphs(label), 0);
}

TEST_F(LabelTest, AlphaKeepsTheColourAndSetTextSizesTheFont) {
    ZC_GUI_WLABEL label(1, "tiny_font.xml", "tiny_font.png", L"");
    label.font.color = 0xFF336699;
    // Only the top byte changes: half of 255 is 127.5, which becomes 128, or 0x80.
    label.SetAlphaRecursive(0.5f);
    EXPECT_EQ(label.font.color, 0x80336699u);
    label.LoadResources();
    EXPECT_EQ(Glyphs(label), 0);
    label.SetText("Gr\xC3\xBCn und blau");  // UTF-8: 14 bytes, 13 characters
    EXPECT_EQ(label.Text(), L"Gr\u00fcn und blau");
    EXPECT_GE(label.font.Capacity(), 13);
    EXPECT_EQ(Glyphs(label), 12);  // the tiny font has no u-umlaut
}
