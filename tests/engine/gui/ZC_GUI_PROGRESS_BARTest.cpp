#include <gtest/gtest.h>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_PROGRESS_BAR.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;

namespace {

int g_completions = 0;
intptr_t g_completedBar = 0;
intptr_t CountCompletion(intptr_t bar) {
    ++g_completions;
    g_completedBar = bar;
    return 0;
}

// A 200 by 20 texture: a bar of 100 by 20 centred on (300, 100).
class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets.scene.resources.WritePng("bar.png", 200, 20);
        widgets.Mount();
        widget = widgets.Read(R"(<PROGRESS_BAR ID="7"><FILE>bar.png</FILE><POS>300 100</POS>
            </PROGRESS_BAR>)");
        bar = dynamic_cast<ZC_GUI_PROGRESS_BAR*>(widget.get());
        ASSERT_NE(bar, nullptr);
        g_completions = 0;
    }

    testkit::WidgetScene widgets;  // outlives the bar, which gives its textures back
    std::unique_ptr<ZC_GUI_OBJECT> widget;
    ZC_GUI_PROGRESS_BAR* bar = nullptr;
};

}  // namespace

TEST_F(ProgressBarTest, TheRunnerFillsTheBarFromTheLeft) {
    EXPECT_EQ(bar->Id(), 7);
    EXPECT_EQ(bar->type, GUI_TYPE_PROGRESS_BAR);
    bar->fraction = 0.25f;
    bar->LoadResources();
    EXPECT_FLOAT_EQ(bar->BarWidth(), 100.0f);
    EXPECT_FLOAT_EQ(bar->BarHeight(), 20.0f);
    const auto& draws = widgets.scene.device.Record([&] { bar->Draw(); });
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    // The bar: the left half of the texture, centred.
    EXPECT_FLOAT_EQ(v[0].x, 250.0f);
    EXPECT_FLOAT_EQ(v[2].x, 350.0f);
    EXPECT_FLOAT_EQ(v[0].y, 90.0f);
    EXPECT_FLOAT_EQ(v[2].u, 0.5f);
    // The runner: from the bar's left end, the right half up to the fraction.
    EXPECT_FLOAT_EQ(v[4].x, 250.0f);
    EXPECT_FLOAT_EQ(v[6].x, 275.0f);
    EXPECT_FLOAT_EQ(v[4].y, 90.0f);
    EXPECT_FLOAT_EQ(v[4].u, 0.5f);
    EXPECT_FLOAT_EQ(v[6].u, 0.625f);

    // Past its ends the fraction shows as full or empty.
    bar->fraction = 3.0f;
    bar->ApplyValue();
    EXPECT_FLOAT_EQ(bar->Runner().Width(), 100.0f);
    bar->fraction = -1.0f;
    bar->ApplyValue();
    EXPECT_FLOAT_EQ(bar->Runner().Width(), 0.0f);

    // A later load keeps the bar's size and place.
    bar->UnloadResources();
    EXPECT_EQ(widgets.scene.resources.References("bar.png"), 0);
    bar->fraction = 0.5f;
    bar->LoadResources();
    EXPECT_EQ(widgets.scene.resources.References("bar.png"), 2);  // one for each sprite
    const auto& again = widgets.scene.device.Record([&] { bar->Draw(); });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FLOAT_EQ(again[0].vertices[0].x, 250.0f);
    EXPECT_FLOAT_EQ(again[0].vertices[6].x, 300.0f);
}

TEST_F(ProgressBarTest, TheCompletionCallbackRunsOncePerCompletion) {
    bar->completionCallback = std::make_unique<ZS_CALLBACK>();
    bar->completionCallback->function = &CountCompletion;
    bar->LoadResources();
    bar->done = true;
    bar->ApplyValue();
    EXPECT_EQ(g_completions, 1);  // armed by the load, while not done
    EXPECT_EQ(g_completedBar, reinterpret_cast<intptr_t>(bar));
    bar->ApplyValue();
    bar->ApplyValue();
    EXPECT_EQ(g_completions, 1);
    bar->done = false;
    bar->ApplyValue();
    EXPECT_EQ(g_completions, 1);
    bar->done = true;
    bar->ApplyValue();
    bar->ApplyValue();
    EXPECT_EQ(g_completions, 2);
}

TEST_F(ProgressBarTest, ItsAlphaReachesBothSprites) {
    bar->LoadResources();
    bar->SetAlphaRecursive(0.5f);
    const auto& draws = widgets.scene.device.Record([&] { bar->Draw(); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices[0].color >> 24, 128u);
    EXPECT_EQ(draws[0].vertices[7].color >> 24, 128u);
}
