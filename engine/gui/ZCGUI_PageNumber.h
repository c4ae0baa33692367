#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/scene/Closure.h"

namespace ZAR {

class ZC_GUI_BUTTON5;

// The page indicator under a paged grid: a row of dots, one per page (the current one drawn
// from the left half of the dot picture, the others from the right), between a previous and a
// next button that it owns and drives itself (they are not its children). A click on a button
// steps the page within range and calls the change callback.
class ZCGUI_PageNumber : public ZC_GUI_OBJECT {
public:
    // "ID", "FILE" (the dot picture), "DRAW_PAGINATION" (true), "BUTTONS" (its first child
    // the previous button, the next sibling the next button: "TEXTURE", "ID", "TRANSFORM").
    explicit ZCGUI_PageNumber(const pugi::xml_node& element);
    ~ZCGUI_PageNumber() override;
    // The reader of "PAGE_NUMBER" elements ("ID" required).
    static std::unique_ptr<ZC_GUI_OBJECT> Read(const pugi::xml_node& element);

    void SetPageCount(uint32_t count);
    uint32_t PageCount() const { return pageCount_; }
    int32_t GetCurrentPage() const { return currentPage_; }
    // Shows a page within range without calling the change callback (the grid uses it when
    // its pages were dragged); refreshes the buttons.
    void SetCurrentPage(int32_t page);
    void SetChangeCallback(Closure<void()> callback) { changeCallback_ = callback; }
    // A button at the end of the range shows its disabled picture (state 4) and so takes no
    // press; its enabled flag stays. The hover refresh reads the pointer on the main thread
    // only (a window attaching its indicator on the loader thread leaves it for later).
    void RefreshButtons();

    ZS_GUI_EVENT* Update() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;
    // A click on a button steps the page: the indicator's own event (code 0), so the click
    // goes no further.
    ZS_GUI_EVENT* OnMouseUp() override;
    void Draw() override;
    void LoadResources() override;
    void UnloadResources() override;
    // The buttons' alpha; the dots keep theirs.
    void SetAlpha(float alpha) override;

    ZC_GUI_BUTTON5* PreviousButton() const { return previous_.get(); }
    ZC_GUI_BUTTON5* NextButton() const { return next_.get(); }
    const G_SPRITE& DotSprite() const { return dots_; }
    // Where the row of dots is centred; its parent is the indicator's transform.
    ZS_TRANSFORM3 dotsTransform;
    bool drawDots = true;

private:
    using Dispatch = ZS_GUI_EVENT* (ZC_GUI_OBJECT::*)();
    ZS_GUI_EVENT* DispatchButtons(Dispatch dispatch);
    ZS_GUI_EVENT* OwnEvent();
    void DrawDots();

    G_SPRITE dots_;
    uint32_t pageCount_ = 0;
    int32_t currentPage_ = 0;
    std::unique_ptr<ZC_GUI_BUTTON5> previous_;
    std::unique_ptr<ZC_GUI_BUTTON5> next_;
    Closure<void()> changeCallback_;
};

}  // namespace ZAR
