/*
 * Lays items out in pages, shows them through its own scene and turns input messages into page
 * slides and item clicks. Loading creates the items and links them to the grid's transform;
 * Activate then loads their resources and places them. The slide effect gets a pointer message
 * before the items do, has the grid's transform as its strip, and reports through OnPageChanged,
 * which sets the page used for hit tests and updates the indicator. A click on the indicator leads
 * to GoToPageOfControl, which asks the slide effect for the page and does not set it directly.
 */
#include "engine/gui/ZCPages.h"

#include <algorithm>

#include "engine/core/FatalLoadError.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/GuiValues.h"
#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZIPagesDelegate.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZC_BASE.h"

namespace ZAR {

namespace {

constexpr float kGameWidth = 1024.0f;
constexpr float kGameHeight = 768.0f;

int32_t Send(ZCPagesItem* item, int32_t message, float x = 0.0f, float y = 0.0f,
             void* data = nullptr) {
    return item->HandleMessage(message, x, y, 0.0f, data);
}

// The result is a number in pointer form, not an address: it must not be dereferenced, and
// HandleMessage casts it back.
void* ButtonData(int32_t button) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(button));
}

}  // namespace

ZCPages::ZCPages() {
    slide_.delegate = this;
    slide_.strip = &transform;
    slide_.LayoutPages();
}

ZCPages::~ZCPages() {
    // The root does not own the item roots: forget them before it goes.
    scene_.root->ClearChildren();
    scene_.ClearLevels();
}

// ---- loading ----

void ZCPages::Load(const pugi::xml_node& element, const ZC_STRING_TABLE* strings) {
    LoadFromNode(element, strings);
}

void ZCPages::LoadFromResource(const std::string& resourceName) {
    pugi::xml_document* document = AcquireSceneXml(resourceName);
    // The next line dereferences the document, so this relies on FatalLoadError not returning.
    if (!document) FatalLoadError(resourceName);
    LoadFromNode(document->document_element(), nullptr);
    // The XML goes back once the items are built, so an item must copy what it needs and not keep
    // a node.
    ReleaseSceneXml(document);
}

void ZCPages::LoadAttributes(const pugi::xml_node& e) {
    if (e.attribute("cols")) cols = GuiInt(e, "cols");
    if (e.attribute("rows")) rows = GuiInt(e, "rows");
    // One of the two attributes is enough; the other number keeps its earlier value. On a first
    // load there are no items yet, so Layout returns at once and the placing is left to Activate.
    if (e.attribute("cols") || e.attribute("rows")) {
        perPage_ = cols * rows;
        UpdatePageCount();
        Layout();
    }
    if (e.attribute("interval_x")) intervalX = GuiInt(e, "interval_x");
    if (e.attribute("interval_y")) intervalY = GuiInt(e, "interval_y");
    if (e.attribute("turn_type")) {
        turnType = ZCSlideEffect::TypeFromName(e.attribute("turn_type").value());
        slide_.type = turnType;
    }
    if (e.attribute("turn_speed")) turnSpeed = GuiFloat(e, "turn_speed");
    // Read after turn_speed, so when both are given the time stands and the speed becomes 0.
    if (e.attribute("turn_time")) {
        turnTime = GuiFloat(e, "turn_time");
        turnSpeed = 0.0f;
    }
    // The distance from one page to the next, one full game screen by default. It is reset on each
    // load, like the drag rectangle below, so values from an earlier description do not linger.
    turnOffset = {kGameWidth, kGameHeight};
    if (e.attribute("turn_offset")) turnOffset.Parse(e.attribute("turn_offset").value());
    if (e.attribute("pos")) {
        ZS_VECTOR2 at;
        at.Parse(e.attribute("pos").value());
        SetPosition(at.x, at.y);
    }
    slide_.dragRect = {};
    if (e.attribute("slide_rect")) slide_.dragRect.Parse(e.attribute("slide_rect").value());
    // Set before the two calls below, so that they run with this element's page size and drag
    // rectangle.
    slide_.pageSize = turnOffset;
    slide_.LayoutPages();
    slide_.ComputeSnapZones();
}

void ZCPages::LoadFromNode(const pugi::xml_node& element, const ZC_STRING_TABLE* strings) {
    if (!element) return;
    LoadAttributes(element);
    int32_t index = 0;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::unique_ptr<ZCPagesItem> item;
        // A delegate replaces both CreateItem and the item maker, even when it returns null. What
        // it returns is owned by the grid from here on, so it must be allocated with new and not
        // deleted elsewhere.
        if (delegate_) {
            item.reset(delegate_->CreateItem(child, index));
            if (!item) continue;  // the next child gets the same index
        } else {
            item.reset(CreateItem(child, index));
            if (!item)
                item = itemMaker_ ? itemMaker_(child, index, strings)
                                  : std::make_unique<ZCPagesItem>(child, index, strings);
            // A refused child uses up no index: if the second of three is refused, the others get
            // 0 and 1.
            if (!item) continue;
        }
        AppendOwnedItem(std::move(item));
        ++index;
    }
}

ZCPagesItem* ZCPages::CreateItem(const pugi::xml_node&, int32_t) {
    return nullptr;
}

// ---- items ----

void ZCPages::AddItem(ZCPagesItem* item) {
    // The item is linked to the grid but not placed: its position is set at the next Layout, which
    // Activate also calls.
    Send(item, kMsgSetParentTransform, 0.0f, 0.0f, &transform);
    items_.push_back(item);
    UpdatePageCount();
    RebuildScene();
}

void ZCPages::AppendItem(ZCPagesItem* item) {
    if (item) AddItem(item);
}

ZCPagesItem* ZCPages::AppendOwnedItem(std::unique_ptr<ZCPagesItem> item) {
    if (!item) return nullptr;
    // Taken before the move, which leaves the unique_ptr null.
    ZCPagesItem* kept = item.get();
    owned_.push_back(std::move(item));
    AddItem(kept);
    return kept;
}

bool ZCPages::RemoveItem(ZCPagesItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return false;
    items_.erase(found);
    RebuildScene();
    return true;
}

void ZCPages::UpdatePageCount() {
    const auto count = static_cast<int32_t>(items_.size());
    // Rounds up, so a partly filled last page counts: 7 items at 3 per page give (7 + 2) / 3 = 3.
    // Without a grid size there are no pages, which also avoids a division by zero.
    pageCount_ = perPage_ <= 0 ? 0 : (count + perPage_ - 1) / perPage_;
    slide_.pageCount = std::max(pageCount_, 0);
    slide_.LayoutPages();
    if (pageNumber_) {
        pageNumber_->SetPageCount(static_cast<uint32_t>(pageCount_));
        pageNumber_->SetVisible(pageCount_ > 1);
    }
}

void ZCPages::Layout() {
    if (items_.empty()) return;
    // The first item's size is used for every cell, so items of different sizes would be spaced as
    // if they matched it.
    const int32_t w = Send(items_.front(), kMsgWidth);
    const int32_t h = Send(items_.front(), kMsgHeight);
    gridWidth_ = cols * w + (cols - 1) * intervalX;
    gridHeight_ = rows * h + (rows - 1) * intervalY;
    // The position is an item's centre, and the grid is centred on the transform. With 2 columns
    // of width 100 and an interval of 10, the grid is 210 wide, x0 is -105 + 50 = -55 and the
    // second column is at 55.
    float x0 = -static_cast<float>(gridWidth_) / 2.0f + static_cast<float>(w) / 2.0f;
    float y0 = -static_cast<float>(gridHeight_) / 2.0f + static_cast<float>(h) / 2.0f;
    int32_t col = 0, row = 0;
    for (ZCPagesItem* item : items_) {
        // Wrapping is tested before an item is placed, so a row or page begins only when there is
        // an item for it. In a 2 by 2 grid the fifth item finds col at 2, moves to row 2, and so
        // starts again at row 0, column 0 with the origin shifted by one turn offset.
        if (col == cols) {
            ++row;
            col = 0;
        }
        if (row == rows) {
            row = 0;
            col = 0;
            if (turnType == ZCSlideEffect::kVertical)
                y0 += turnOffset.y;
            else
                x0 += turnOffset.x;
        }
        const auto x = x0 + static_cast<float>(col * (intervalX + w));
        const auto y = y0 + static_cast<float>(row * (intervalY + h));
        Send(item, kMsgSetPosition, x, y);
        Send(item, kMsgItemAnchor, 0.0f, 0.0f, reinterpret_cast<void*>(intptr_t(4)));
        ++col;
    }
}

void ZCPages::CurrentPageRange(size_t& first, size_t& end) const {
    first = end = 0;
    if (perPage_ <= 0 || currentPage_ < 0) return;
    // Both ends are limited to the item count: page 2 at 3 per page with 7 items gives [6, 7), and
    // a page past the end gives an empty range.
    first = std::min(size_t(currentPage_) * size_t(perPage_), items_.size());
    end = std::min(first + size_t(perPage_), items_.size());
}

void ZCPages::RebuildScene() {
    // Cleared first, or roots that are already attached would be added a second time. Items
    // without a scene have no root and are passed over.
    scene_.root->ClearChildren();
    size_t first = 0, end = items_.size();
    if (currentPageOnly_) CurrentPageRange(first, end);
    for (size_t i = first; i < end; ++i)
        if (ZC_GUI_OBJECT* root = items_[i]->Root()) scene_.root->AttachBorrowedChild(root);
    scene_.RebuildLevels();
}

// ---- pages ----

void ZCPages::SetPosition(float x, float y) {
    transform.posX = x;
    transform.posY = y;
    transform.posZ = 0.0f;
    slide_.LayoutPagesFrom(transform);
}

void ZCPages::NextPage() {
    // Counts from the slide effect's page; currentPage_ changes only when OnPageChanged is called.
    slide_.GoToPage(slide_.CurrentPage() + 1);
}

void ZCPages::PreviousPage() {
    slide_.GoToPage(slide_.CurrentPage() - 1);
}

void ZCPages::AttachPageNumber(ZCGUI_PageNumber* control) {
    // The indicator let go must not call into this grid any more.
    if (pageNumber_) pageNumber_->SetChangeCallback({});
    pageNumber_ = control;
    if (!control) return;
    control->SetPageCount(static_cast<uint32_t>(std::max(pageCount_, 0)));
    control->SetVisible(pageCount_ > 1);
    control->SetChangeCallback({this, &ZCPages::OnPageNumberChanged});
}

void ZCPages::OnPageNumberChanged(void* grid) {
    static_cast<ZCPages*>(grid)->GoToPageOfControl();
}

void ZCPages::GoToPageOfControl() {
    // This does not loop: OnPageChanged answers with SetCurrentPage, which does not call the
    // change callback.
    if (pageChangesAllowed_ && pageNumber_) slide_.GoToPage(pageNumber_->GetCurrentPage());
}

void ZCPages::OnSlideEvent() {
    if (delegate_) delegate_->OnSlideStarted();
}

void ZCPages::OnPageChanged(int32_t page) {
    // Stored first, so a delegate that asks for CurrentPage already gets the new one.
    currentPage_ = page;
    if (delegate_) delegate_->OnPageChanged(page);
    if (pageNumber_ && page >= 0) pageNumber_->SetCurrentPage(page);
}

// ---- messages ----

void ZCPages::Activate() {
    // Resources come before Layout, so the first item can answer the size messages with its
    // resources loaded.
    for (ZCPagesItem* item : items_) Send(item, kMsgLoadResources);
    Layout();
}

void ZCPages::Deactivate() {
    for (ZCPagesItem* item : items_) Send(item, kMsgUnloadResources);
}

void ZCPages::RefreshItems() {
    for (ZCPagesItem* item : items_) Send(item, kMsgRefreshItem);
}

int32_t ZCPages::Update() {
    // Goes by index and reads the size each time, because an item's handler may change the list,
    // which would invalidate the iterators of a range loop.
    for (size_t i = 0; i < items_.size(); ++i) Send(items_[i], kMsgUpdate);
    slide_.HandleMessage(kMsgUpdate, 0.0f, 0.0f, 0.0f, nullptr);
    return 1;
}

void ZCPages::Draw() {
    scene_.Draw();
}

int32_t ZCPages::OnMouseDown(int32_t button) {
    if (button != 1 && button != 2) return 0;
    // The slide effect sees the press whatever the items answer, so a drag can begin on top of an
    // item.
    slide_.HandleMessage(kMsgPointerPressed, 0.0f, 0.0f, 0.0f, ButtonData(button));
    size_t first = 0, end = 0;
    CurrentPageRange(first, end);
    // The end was computed before the loop; the second test covers a handler that shortens the
    // list meanwhile.
    for (size_t i = first; i < end && i < items_.size(); ++i)
        if (Send(items_[i], kMsgPointerPressed, 0.0f, 0.0f, ButtonData(button)) == kBotStop)
            return kBotStop;
    return 0;
}

int32_t ZCPages::OnMouseUp(int32_t button) {
    if (button != 1 && button != 2) return 0;
    if (slide_.HandleMessage(kMsgPointerReleased, 0.0f, 0.0f, 0.0f, ButtonData(button)) == kBotStop)
        return 0;  // the release ended a drag
    size_t first = 0, end = 0;
    CurrentPageRange(first, end);
    for (size_t i = first; i < end && i < items_.size(); ++i) {
        ZCPagesItem* item = items_[i];
        // Items are asked in list order and the first hit ends the search. The delegate hears of
        // the click before the grid's own hook does.
        if (Send(item, kMsgPointerReleased, 0.0f, 0.0f, ButtonData(button)) != kBotStop) continue;
        if (delegate_) delegate_->OnItemClicked(item);
        OnItemClicked(item);
        return 1;
    }
    return 0;
}

int32_t ZCPages::OnMouseMove() {
    slide_.HandleMessage(kMsgPointerMoved, 0.0f, 0.0f, 0.0f, nullptr);
    size_t first = 0, end = 0;
    CurrentPageRange(first, end);
    for (size_t i = first; i < end && i < items_.size(); ++i)
        if (Send(items_[i], kMsgPointerMoved) == kBotStop) return kBotStop;
    return 0;
}

int32_t ZCPages::HandleMessage(int32_t message, float, float, float, void* data) {
    // Meaningful only for the press and release messages; for others the value is not used.
    const auto button = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
    switch (message) {
        case kMsgUpdate:
            return Update();
        case kMsgDraw:
            Draw();
            return 0;
        case kMsgPointerPressed:
            return OnMouseDown(button);
        case kMsgPointerReleased:
            return OnMouseUp(button);
        case kMsgPointerMoved:
            return OnMouseMove();
        case kMsgLoadResources:
            Activate();
            return 1;
        case kMsgUnloadResources:
            Deactivate();
            return 1;
        default:
            return 0;
    }
}

}  // namespace ZAR
