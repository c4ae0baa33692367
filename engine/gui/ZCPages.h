#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gui/ZCSlideEffect.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/math/Transform.h"
#include "engine/scene/ZC_BASE.h"

namespace ZAR {

class ZCGUI_PageNumber;
class ZCPagesItem;
class ZC_STRING_TABLE;
class ZIPagesDelegate;

// A grid of items laid out cols by rows per page, page after page along the slide axis, that
// the user drags or flicks between pages (the embedded slide effect) or steps with a page
// indicator. It lives in its window's input bots, which send it the window's update, draw,
// pointer (47, 48, 49 with the button as data), activation and deactivation messages.
//
// Items the grid makes (from its description, through its delegate or its item maker) are
// its own and deleted with it; items appended from outside stay their owner's. Cannot be
// copied: the items' transforms and the slide effect point into it, so whoever holds a grid
// builds it in place.
class ZCPages : public ZC_BASE, public ZCSlideEffectDelegate {
public:
    // The maker of a plain item for a child element without a delegate: a ZCPagesItem unless
    // the game gives its own.
    using ItemMaker = std::function<std::unique_ptr<ZCPagesItem>(
        const pugi::xml_node& node, int32_t index, const ZC_STRING_TABLE* strings)>;

    ZCPages();
    ~ZCPages() override;
    ZCPages(const ZCPages&) = delete;
    ZCPages& operator=(const ZCPages&) = delete;

    int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) override;
    virtual void Draw();
    virtual int32_t Update();
    // Buttons 1 and 2 only. A release that ended a drag clicks nothing; otherwise the first
    // item of the current page that is hit is clicked (1).
    virtual int32_t OnMouseUp(int32_t button);
    virtual int32_t OnMouseDown(int32_t button);
    virtual int32_t OnMouseMove();
    // The pages description: attributes, then one item per child element.
    virtual void Load(const pugi::xml_node& element, const ZC_STRING_TABLE* strings);
    // The description in a resource (a missing one is a fatal load error), without strings.
    virtual void LoadFromResource(const std::string& resourceName);
    virtual void RefreshItems();
    virtual void Activate();
    virtual void Deactivate();
    virtual void NextPage();
    virtual void PreviousPage();
    // Page 0 at (x, y).
    virtual void SetPosition(float x, float y);
    // The grid's own maker of an item for a child element without a delegate; none here.
    virtual ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index);
    virtual void OnItemClicked(ZCPagesItem* item) { (void)item; }

    void OnSlideEvent() override;
    void OnPageChanged(int32_t page) override;

    // Appends an item someone else owns: it gets the grid's transform as its parent
    // (message 32); the page count and the scene follow.
    void AppendItem(ZCPagesItem* item);
    // Appends an item the grid owns from then on.
    ZCPagesItem* AppendOwnedItem(std::unique_ptr<ZCPagesItem> item);
    // Takes the item out of the list without deleting it (one the grid made stays its own);
    // the scene is rebuilt, the page count and the layout are not. False when it is not there.
    bool RemoveItem(ZCPagesItem* item);

    // Keeps the indicator (null detaches it), gives it the page count, shows it only with more
    // than one page, and lets it step the grid.
    void AttachPageNumber(ZCGUI_PageNumber* control);
    void GoToPageOfControl();

    // Puts the item roots (all, or those of the current page) under the scene's root without
    // owning them, and rebuilds the scene's levels.
    void RebuildScene();
    void UpdatePageCount();
    void Layout();

    void SetDelegate(ZIPagesDelegate* delegate) { delegate_ = delegate; }
    void SetItemMaker(ItemMaker maker) { itemMaker_ = std::move(maker); }
    // Only the current page's items in the scene; takes effect at the next RebuildScene.
    void SetCurrentPageOnly(bool flag) { currentPageOnly_ = flag; }
    bool IsCurrentPageOnly() const { return currentPageOnly_; }
    // Whether the pointer may drag the pages (the slide effect's enabled flag).
    void SetDragEnabled(bool flag) { slide_.enabled = flag ? 1 : 0; }
    bool IsDragEnabled() const { return slide_.enabled == 1; }
    // Whether the page indicator may move the grid.
    void SetPageChangesAllowed(bool flag) { pageChangesAllowed_ = flag; }

    const std::deque<ZCPagesItem*>& Items() const { return items_; }
    int32_t CurrentPage() const { return currentPage_; }
    int32_t PageCount() const { return pageCount_; }
    int32_t PerPage() const { return perPage_; }
    int32_t GridWidth() const { return gridWidth_; }
    int32_t GridHeight() const { return gridHeight_; }
    ZCGUI_PageNumber* PageNumber() const { return pageNumber_; }
    ZCSlideEffect& Slide() { return slide_; }
    const ZC_GUI_SCENE& Scene() const { return scene_; }

    int32_t turnType = ZCSlideEffect::kHorizontal;
    float turnSpeed = 0.0f;
    float turnTime = 0.0f;
    ZS_VECTOR2 turnOffset{0.0f, 0.0f};
    // The grid's place; parent of every item's transform. The owning window makes its
    // placement the parent, so the grid moves with the window.
    ZS_TRANSFORM3 transform;
    int32_t cols = 0;
    int32_t rows = 0;
    int32_t intervalX = 0;
    int32_t intervalY = 0;

private:
    void LoadFromNode(const pugi::xml_node& element, const ZC_STRING_TABLE* strings);
    void LoadAttributes(const pugi::xml_node& element);
    void AddItem(ZCPagesItem* item);
    // Items [first, end) of the current page; empty without pages.
    void CurrentPageRange(size_t& first, size_t& end) const;
    static void OnPageNumberChanged(void* grid);

    int32_t currentPage_ = 0;
    int32_t gridWidth_ = 0;
    int32_t gridHeight_ = 0;
    int32_t perPage_ = 0;
    int32_t pageCount_ = 0;
    std::deque<ZCPagesItem*> items_;
    std::vector<std::unique_ptr<ZCPagesItem>> owned_;
    ZCSlideEffect slide_;
    ZC_GUI_SCENE scene_;
    ZCGUI_PageNumber* pageNumber_ = nullptr;
    ZIPagesDelegate* delegate_ = nullptr;
    ItemMaker itemMaker_;
    bool currentPageOnly_ = false;
    bool pageChangesAllowed_ = true;
};

}  // namespace ZAR
