/*
 * Draws a row of page dots and runs two buttons that step a page index. Update and pointer calls
 * are forwarded to the buttons by hand, and what they report is replaced by the indicator's own
 * event, so the caller does not see a button's click. A change of count or page ends in
 * RefreshButtons, which sets the button states from both numbers. The count has to be set before
 * the page, because SetCurrentPage refuses a page outside it.
 */
#include "engine/gui/ZCGUI_PageNumber.h"

#include <cmath>

#include "engine/core/MainThread.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/GuiValues.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZAR {

namespace {

std::unique_ptr<ZC_GUI_BUTTON5> ReadButton(const pugi::xml_node& element, ZS_TRANSFORM3* parent) {
    // A missing element gives no button; the methods that use the buttons accept a null one.
    if (!element) return nullptr;
    auto button =
        std::make_unique<ZC_GUI_BUTTON5>(GuiInt(element, "ID"), GuiString(element, "TEXTURE"));
    GuiTransform(element, "TRANSFORM", button->transform);
    button->transform.parent = parent;
    return button;
}

// Skips text and comment nodes, beginning with the node passed in. At the end of the siblings it
// gives an empty node, which ReadButton turns into no button.
pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

}  // namespace

ZCGUI_PageNumber::ZCGUI_PageNumber(const pugi::xml_node& element)
    : ZC_GUI_OBJECT(GuiInt(element, "ID")), dots_(GuiString(element, "FILE")) {
    // The dots and both buttons point at this object's transform, so they move with it and it must
    // keep its address.
    dotsTransform.parent = &transform;
    drawDots = GuiBool(element, "DRAW_PAGINATION", true);
    const pugi::xml_node first = NextElement(element.child("BUTTONS").first_child());
    previous_ = ReadButton(first, &transform);
    if (first) next_ = ReadButton(NextElement(first.next_sibling()), &transform);
}

// Defined here because the header only declares ZC_GUI_BUTTON5, and unique_ptr needs the full type
// to delete it.
ZCGUI_PageNumber::~ZCGUI_PageNumber() = default;

std::unique_ptr<ZC_GUI_OBJECT> ZCGUI_PageNumber::Read(const pugi::xml_node& element) {
    if (!RequireGuiAttributes(element, {"ID"})) return nullptr;
    auto indicator = std::make_unique<ZCGUI_PageNumber>(element);
    ApplyCommonGuiAttributes(*indicator, element);
    return indicator;
}

void ZCGUI_PageNumber::SetPageCount(uint32_t count) {
    pageCount_ = count;
    RefreshButtons();
}

void ZCGUI_PageNumber::SetCurrentPage(int32_t page) {
    // With 3 pages, 0 to 2 are accepted; -1 and 3 leave the page and the buttons as they were.
    if (page < 0 || static_cast<uint32_t>(page) >= pageCount_) return;
    currentPage_ = page;
    RefreshButtons();
}

void ZCGUI_PageNumber::RefreshButtons() {
    const bool mainThread = IsMainThread();
    if (next_) {
        // With 3 pages the next button is disabled on page 2, as 3 == 2 + 1. The 64-bit casts
        // avoid both overflow in the addition and a signed/unsigned comparison.
        next_->SetState(static_cast<int64_t>(pageCount_) == int64_t(currentPage_) + 1
                            ? ZC_GUI_BUTTON5::kDisabled
                            : ZC_GUI_BUTTON5::kNormal);
        if (mainThread) next_->DispatchMouseMove();
    }
    if (previous_) {
        previous_->SetState(currentPage_ == 0 ? ZC_GUI_BUTTON5::kDisabled
                                              : ZC_GUI_BUTTON5::kNormal);
        if (mainThread) previous_->DispatchMouseMove();
    }
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OwnEvent() {
    event.code = GUI_EVENT_NONE;
    return &event;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::DispatchButtons(Dispatch dispatch) {
    ZS_GUI_EVENT* reported = previous_ ? (previous_.get()->*dispatch)() : nullptr;
    // The next button is asked only when the previous one reported nothing.
    if (!reported && next_) reported = (next_.get()->*dispatch)();
    return reported ? OwnEvent() : nullptr;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::Update() {
    return DispatchButtons(&ZC_GUI_OBJECT::DispatchUpdate);
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OnMouseDown() {
    return DispatchButtons(&ZC_GUI_OBJECT::DispatchMouseDown);
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OnMouseMove() {
    return DispatchButtons(&ZC_GUI_OBJECT::DispatchMouseMove);
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OnMouseUp() {
    int32_t step = 0;
    // Unlike in DispatchButtons, an event other than a click from the previous button does not
    // stop the next one from being asked. If neither was clicked, nothing is reported.
    if (ZS_GUI_EVENT* e = previous_ ? previous_->DispatchMouseUp() : nullptr;
        e && e->code == GUI_EVENT_CLICK) {
        step = -1;
    } else if (ZS_GUI_EVENT* n = next_ ? next_->DispatchMouseUp() : nullptr;
               n && n->code == GUI_EVENT_CLICK) {
        step = 1;
    } else {
        return nullptr;
    }
    const int64_t page = int64_t(currentPage_) + step;
    if (page >= 0 && page < int64_t(pageCount_)) currentPage_ = static_cast<int32_t>(page);
    RefreshButtons();
    // Called last, so a listener that reads GetCurrentPage, as ZCPages does, gets the new page.
    changeCallback_();
    return OwnEvent();
}

void ZCGUI_PageNumber::DrawDots() {
    if (pageCount_ < 2) return;
    const ZS_TRANSFORM3 at = dotsTransform.GetWorld();
    const float w = dots_.Width();
    // The halving is an integer one. With 4 pages, a width of 10 and the centre at 100, the dots
    // are drawn at 80, 90, 100 and 110; with 5 pages they run from 80 to 120.
    const float x0 = at.posX - static_cast<float>(pageCount_ / 2) * w;
    for (uint32_t i = 0; i < pageCount_; ++i) {
        const bool current = static_cast<int64_t>(i) == currentPage_;
        dots_.SetQuadTexCoords(current ? 0.0f : 0.5f, 0.0f, current ? 0.5f : 1.0f, 1.0f);
        ZC_MESH::DrawAt(dots_, x0 + static_cast<float>(i) * w, at.posY, 0.0f, 1.0f, 1.0f);
    }
}

void ZCGUI_PageNumber::Draw() {
    if (!visible) return;
    if (drawDots) DrawDots();
    if (previous_) previous_->DrawRecursive();
    if (next_) next_->DrawRecursive();
}

void ZCGUI_PageNumber::LoadResources() {
    dots_.AcquireTexture();
    // The picture holds two dots side by side, so one dot is half its width, rounded down: 33
    // pixels give 16. Without a real texture the size stays as it was.
    if (dots_.texture && dots_.HasRealTexture()) {
        dots_.SetSize(std::floor(static_cast<float>(dots_.texture->width) / 2.0f),
                      static_cast<float>(dots_.texture->height));
    }
    dots_.SetHotSpot(0.0f, 0.0f, dots_.HotSpot());
    dots_.SetHotSpot(0.0f, 0.0f, 3);
    if (previous_) previous_->LoadResourcesRecursive();
    if (next_) next_->LoadResourcesRecursive();
}

void ZCGUI_PageNumber::UnloadResources() {
    dots_.ReleaseTexture();
    if (previous_) previous_->UnloadResourcesRecursive();
    if (next_) next_->UnloadResourcesRecursive();
}

void ZCGUI_PageNumber::SetAlpha(float value) {
    if (previous_) previous_->SetAlphaRecursive(value);
    if (next_) next_->SetAlphaRecursive(value);
}

}  // namespace ZAR
