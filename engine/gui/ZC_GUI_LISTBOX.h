#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/ZC_GUI_FONT.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_PANEL.h"
#include "engine/gui/ZS_HIT_AREA.h"

namespace ZAR {

// A column of wide-text rows on a panel, one of them selected and drawn on a selection
// picture in its own colour. A left press selects a row; the up and down arrows move the
// selection, on release, while the pointer is over the list. It shows its first rows only and
// never scrolls. The focus flag means the pointer is over the list.
class ZC_GUI_LISTBOX : public ZC_GUI_OBJECT {
public:
    static constexpr uint32_t kNoRowLimit = 0xFFFFFFFFu;
    static constexpr uint32_t kAllRows = 99999;  // what a row texture's count of 0 shows

    ZC_GUI_LISTBOX(int32_t id, std::string listTextureName, std::string panelTextureName,
                   std::string slider12TextureName, std::string fontTextureName,
                   std::string fontDescriptionName);
    ~ZC_GUI_LISTBOX() override;

    // Appends a row (UTF-8) while there are fewer rows than the limit.
    void AddItem(const std::string& utf8);
    // No rows, and no selection.
    void Clear();
    size_t RowCount() const { return rows_.size(); }
    uint32_t RowLimit() const { return maxRows; }
    const std::vector<std::wstring>& Rows() const { return rows_; }
    // The selected row's text; none without a selected row.
    std::optional<std::wstring> GetSelectedText() const;
    // The first row's text; empty without rows.
    std::wstring GetFirstText() const;
    // Selects the last row equal to the text; without one the selection stays.
    void SelectText(const std::wstring& text);
    // The rows drawn at most; the row height follows once the panel is built.
    void SetVisibleCount(uint32_t count);
    // All rows and the selected row in one colour, at once.
    void SetFontColor(uint32_t argb);
    // A picture under every drawn row; count rows shown (0: all of them).
    void SetRowTexture(const std::string& name, uint32_t count);

    // Whether the pointer is over the list.
    ZS_GUI_EVENT* OnMouseMove() override;
    // A left press over the list selects the row under the pointer, or the last row below
    // them (code 7).
    ZS_GUI_EVENT* OnMouseDown() override;
    // A released down or up arrow while hovered moves the selection; reports nothing.
    ZS_GUI_EVENT* OnMouseUp() override;
    // Only once built: the list, its panel and its row pictures take the size.
    void SetSize(int32_t width, int32_t height) override;
    void Draw() override;
    // The panel's and the list's textures; the first time the font from its description (an
    // empty font without one) and the selection and row pictures.
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    bool IsCreated() const { return created_; }
    int32_t RowHeight() const { return rowHeight_; }
    uint32_t VisibleCount() const { return visibleCount_; }
    const ZC_GUI_PANEL& Panel() const { return *panel_; }
    const ZC_GUI_FONT* Font() const { return font_.get(); }
    const ZS_HIT_AREA* Area() const { return area_.get(); }
    const std::string& Slider12TextureName() const { return slider12TextureName_; }
    uint32_t TextColor() const { return textColor_; }

    uint32_t maxRows = kNoRowLimit;
    int32_t selected = 0;  // -1: none
    int32_t leftMargin = 0;
    int32_t upperMargin = 0;
    uint32_t selectedColor = 0xFF000000u;

private:
    void Build();
    // The panel's height over the rows shown, truncated; a count below 1 counts as 1.
    void RowHeightFromPanel();
    // Row i of a panel h high, the text's origin at (x0, y0).
    void DrawRow(size_t i, float h, float x0, float y0);

    WidgetTexture rowTexture_;
    WidgetTexture listTexture_;
    WidgetTexture fontTexture_;
    std::string slider12TextureName_;
    std::string fontDescriptionName_;
    std::unique_ptr<ZS_HIT_AREA> area_;
    uint32_t visibleCount_ = 3;
    int32_t insetDivisor_ = 20;
    int32_t rowHeight_ = 0;
    std::unique_ptr<ZC_GUI_PANEL> panel_;
    std::unique_ptr<ZC_GUI_FONT> font_;
    uint32_t textColor_ = 0xFF000000u;
    ZS_TRANSFORM3 selectionTransform_;
    ZS_QUAD selectionQuad_;
    ZS_TRANSFORM3 rowTransform_;
    std::unique_ptr<ZS_QUAD> rowQuad_;
    std::vector<std::wstring> rows_;
    bool created_ = false;
};

}  // namespace ZAR
