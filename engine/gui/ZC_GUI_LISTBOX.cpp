/*
 * Keeps a vector of rows and draws the first of them on a panel that the list owns. OnMouseMove
 * sets the focus flag from the hit test, and the press and arrow handlers act only while it is
 * set. Row height links the rest: it comes from the panel's height and the visible count, or from
 * a row picture, and both the click arithmetic and DrawRow use it. The panel is not among the
 * children, so loading, alpha and drawing are passed on to it by hand.
 */
#include "engine/gui/ZC_GUI_LISTBOX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instances.h"
#include "engine/gui/WidgetFont.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/text/Utf8.h"

namespace ZAR {

namespace {

constexpr int32_t kUpArrow = 38;
constexpr int32_t kDownArrow = 40;

// Truncated to a whole number within an int (NaN gives 0).
int32_t Whole(double value) {
    if (!(value == value)) return 0;
    // The clamp comes before the cast because converting a double outside int's range is
    // undefined.
    return static_cast<int32_t>(std::clamp(value, -2147483647.0, 2147483647.0));
}

bool Released(int32_t key) {
    return g_Input && g_Input->Key(key) == -1;
}

}  // namespace

ZC_GUI_LISTBOX::ZC_GUI_LISTBOX(int32_t id, std::string listTextureName,
                               std::string panelTextureName, std::string slider12TextureName,
                               std::string fontTextureName, std::string fontDescriptionName)
    : ZC_GUI_OBJECT(id),
      listTexture_(std::move(listTextureName)),
      fontTexture_(std::move(fontTextureName)),
      slider12TextureName_(std::move(slider12TextureName)),
      fontDescriptionName_(std::move(fontDescriptionName)),
      panel_(std::make_unique<ZC_GUI_PANEL>(1, std::move(panelTextureName))) {
    type = GUI_TYPE_LISTBOX;
    // The panel is only a backdrop: it cannot be moved by itself and follows the list through its
    // parent transform.
    panel_->movable = false;
    panel_->transform.parent = &transform;
    selectionTransform_.parent = &transform;
    rowTransform_.parent = &transform;
}

ZC_GUI_LISTBOX::~ZC_GUI_LISTBOX() = default;

void ZC_GUI_LISTBOX::AddItem(const std::string& utf8) {
    if (rows_.size() < maxRows) rows_.push_back(Utf8ToWide(utf8));
}

void ZC_GUI_LISTBOX::Clear() {
    rows_.clear();
    selected = -1;
}

std::optional<std::wstring> ZC_GUI_LISTBOX::GetSelectedText() const {
    // The sign is tested first, since -1 cast to size_t would become a huge index.
    if (selected < 0 || size_t(selected) >= rows_.size()) return std::nullopt;
    return rows_[size_t(selected)];
}

std::wstring ZC_GUI_LISTBOX::GetFirstText() const {
    return rows_.empty() ? std::wstring() : rows_.front();
}

void ZC_GUI_LISTBOX::SelectText(const std::wstring& text) {
    // The loop does not stop at a match, which is why the last of several equal rows wins.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == text) selected = Whole(double(i));
}

void ZC_GUI_LISTBOX::SetVisibleCount(uint32_t count) {
    visibleCount_ = count;
    // Without a quad the panel has no height to divide yet; Build works the row height out later.
    if (panel_->Quad()) RowHeightFromPanel();
}

void ZC_GUI_LISTBOX::RowHeightFromPanel() {
    // A panel 200 high with 3 rows gives 66, and the 2 pixels left over stay below the last row.
    // Raising the count to 1 avoids a division by zero.
    rowHeight_ = Whole(double(panel_->Height()) / double(std::max<uint32_t>(visibleCount_, 1)));
}

void ZC_GUI_LISTBOX::SetFontColor(uint32_t argb) {
    textColor_ = selectedColor = argb;
    SetGlyphColor(font_.get(), textColor_, alpha);
}

// Takes effect as a picture only if called before the first load, because Build alone creates the
// row quad.
void ZC_GUI_LISTBOX::SetRowTexture(const std::string& name, uint32_t count) {
    rowTexture_.name = name;
    visibleCount_ = count == 0 ? kAllRows : count;
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::OnMouseMove() {
    focus = HitTestArea(area_.get(), pointerX, pointerY);
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::OnMouseDown() {
    if (!focus || !LeftButtonPressed() || !HitTestArea(area_.get(), pointerX, pointerY))
        return nullptr;
    // Without a row height no row lies under the pointer.
    if (rowHeight_ < 1) return nullptr;
    // The panel is centred on its position, so half its height turns the distance from the centre
    // into one from the top. With the list at y 200, a panel 200 high and the pointer at 250, that
    // is 150; rows of 66 make it row 2.
    const double fromTop =
        double(pointerY) - double(transform.GetWorld().posY) + double(panel_->Height()) / 2.0;
    const int32_t row = std::max(0, Whole(fromTop / double(rowHeight_)));
    const int32_t last = Whole(double(rows_.size())) - 1;
    // In an empty list last is -1, so the press selects nothing but is still reported.
    selected = row < last ? row : last;
    return Report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::OnMouseUp() {
    if (!focus) return nullptr;
    const int32_t last = Whole(double(rows_.size())) - 1;
    // Down stops at the last row, or at -1 in an empty list. Up stops at 0, so from no selection
    // it goes to the first row.
    if (Released(kDownArrow))
        selected = std::min(selected + 1, last);
    else if (Released(kUpArrow))
        selected = std::max(selected - 1, 0);
    return nullptr;
}

void ZC_GUI_LISTBOX::SetSize(int32_t width, int32_t height) {
    if (!created_) return;
    if (area_) {
        area_->width = float(width);
        area_->height = float(height);
    }
    // Uses the height passed in, so the rows fit the new size whatever height they had before.
    rowHeight_ = Whole(double(height) / double(std::max<uint32_t>(visibleCount_, 1)));
    panel_->SetSize(width, height);
    // The pictures take the new width but keep their own height, and the pivot is set again
    // because it depends on the size. The row quad may not exist.
    for (ZS_QUAD* quad : {&selectionQuad_, rowQuad_.get()}) {
        if (!quad) continue;
        quad->SetQuadSize(float(width), quad->QuadHeight());
        quad->AlignPivot(0.0f, 0.0f, 4);
    }
}

void ZC_GUI_LISTBOX::Draw() {
    if (!created_) return;
    panel_->Draw();
    const float w = panel_->Width();
    const float h = panel_->Height();
    // Text is drawn at world coordinates, while the row and selection quads are placed relative to
    // the list by their transforms.
    const ZS_TRANSFORM3 world = panel_->transform.GetWorld();
    const float halfRow = float(rowHeight_ / 2);
    const float halfLine = font_ ? float(font_->lineHeight / 2) : 0.0f;
    // A panel 200 wide with a divisor of 20 starts the text 10 pixels inside its left edge.
    const float x0 = world.posX - (w / 2.0f - w / float(insetDivisor_));
    // Puts the first line half a line height above the middle of row 0, so the text sits centred
    // in its row.
    const float y0 = world.posY - (h / 2.0f - halfRow + halfLine);
    const size_t shown = std::min<size_t>(rows_.size(), visibleCount_);
    for (size_t i = 0; i < shown; ++i) DrawRow(i, h, x0, y0);
}

void ZC_GUI_LISTBOX::DrawRow(size_t i, float h, float x0, float y0) {
    const float top = float(i) * float(rowHeight_);
    // The row's middle measured from the panel's centre: with a height of 200 and rows of 66, row
    // 0 lies at -67 and row 1 at -1.
    const float d = top - h / 2.0f + float(rowHeight_ / 2);
    if (rowQuad_) {
        rowTransform_.posX = 0.0f;
        rowTransform_.posY = d;
        rowQuad_->DrawMesh();
    }
    // The row picture is already drawn, the selection goes over it and the text comes last, on top
    // of both.
    const bool isSelected = selected >= 0 && size_t(selected) == i;
    if (isSelected) {
        selectionTransform_.posX = 0.0f;
        selectionTransform_.posY = d;
        selectionQuad_.DrawMesh();
    }
    if (!font_) return;
    // All rows share one font, so the colour has to be set again for each row.
    SetGlyphColor(font_.get(), isSelected ? selectedColor : textColor_, alpha);
    font_->DrawText(leftMargin + Whole(x0), Whole(double(top) + double(y0)) + upperMargin,
                    rows_[i]);
}

void ZC_GUI_LISTBOX::LoadResources() {
    ZS_TEXTURE* list = listTexture_.Acquire();
    ZS_TEXTURE* row = rowTexture_.name.empty() ? nullptr : rowTexture_.Acquire();
    ZS_TEXTURE* glyphs = fontTexture_.Acquire();
    // Must come before Build, which reads the panel's size for the row height and the hit area.
    panel_->LoadResourcesRecursive();
    if (created_) {
        selectionQuad_.AttachTexture(list);
        if (rowQuad_) rowQuad_->AttachTexture(row);
        if (font_->Quad()) font_->Quad()->AttachTexture(glyphs);
    } else {
        Build();
    }
    SetAlpha(alpha);
}

void ZC_GUI_LISTBOX::Build() {
    created_ = true;
    RowHeightFromPanel();
    font_ = LoadWidgetFont(fontDescriptionName_, fontTexture_.Get(), "list", event.id);
    SetGlyphColor(font_.get(), textColor_, alpha);

    if (!rowQuad_ && !rowTexture_.name.empty()) {
        rowQuad_ = std::make_unique<ZS_QUAD>();
        rowQuad_->SetTexture(rowTexture_.Get(), &rowTransform_);
        rowQuad_->AlignPivot(0.0f, 0.0f, 4);
        // A row picture's own height replaces the one derived from the panel.
        rowHeight_ = Whole(rowQuad_->QuadHeight());
    }
    selectionQuad_.SetTexture(listTexture_.Get(), &selectionTransform_);
    selectionQuad_.AlignPivot(0.0f, 0.0f, 4);
    // Tied to the panel's transform, so the hit area moves with the list.
    area_ = std::make_unique<ZS_HIT_AREA>(
        ZS_HIT_AREA::Rectangle(panel_->Width(), panel_->Height(), &panel_->transform));
}

void ZC_GUI_LISTBOX::UnloadResources() {
    listTexture_.Release();
    rowTexture_.Release();
    fontTexture_.Release();
    // The quads get what Get returns after the release; they stay built for the next load.
    selectionQuad_.AttachTexture(listTexture_.Get());
    if (rowQuad_) rowQuad_->AttachTexture(rowTexture_.Get());
    if (font_ && font_->Quad()) font_->Quad()->AttachTexture(fontTexture_.Get());
    panel_->UnloadResourcesRecursive();
}

void ZC_GUI_LISTBOX::SetAlpha(float opacity) {
    if (rowQuad_) SetMeshAlpha(rowQuad_.get(), opacity);
    SetMeshAlpha(&selectionQuad_, opacity);
    SetGlyphColor(font_.get(), textColor_, opacity);
    panel_->SetAlphaRecursive(opacity);
}

}  // namespace ZAR
