#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/math/Transform.h"
#include "engine/scene/BotTargets.h"

namespace ZAR {

struct ZS_TEXTURE;

// What a widget reports: part of the widget, so it stays valid while the widget lives and is
// overwritten by the widget's next handler call.
struct ZS_GUI_EVENT {
    int32_t id = 0;    // the description's "ID"; 0 when none was given
    int32_t code = 0;  // the code reported last; 0 for none
};

// Event codes.
enum GuiEventCode : int32_t {
    GUI_EVENT_NONE = 0,
    GUI_EVENT_TAKE_FOCUS = 2,  // moves the focus like a press; no engine widget reports it
    GUI_EVENT_ENTER = 3,
    GUI_EVENT_LEAVE = 4,
    GUI_EVENT_PRESS = 7,
    GUI_EVENT_CLICK = 8,
    GUI_EVENT_DRAG = 9,
    GUI_EVENT_CHANGED = 10,
    GUI_EVENT_FOCUS = 11,
};

// Widget type codes (the type field); 0 for plain widgets such as scene roots.
enum GuiTypeCode : int32_t {
    GUI_TYPE_OBJECT = 0,
    GUI_TYPE_BUTTON5 = 1,
    GUI_TYPE_CHECKBOX5 = 2,
    GUI_TYPE_LINEBOX = 4,
    GUI_TYPE_PROGRESS_BAR = 5,
    GUI_TYPE_PANEL = 7,
    GUI_TYPE_IMAGE = 9,
    GUI_TYPE_SLIDER13 = 11,
    GUI_TYPE_WLABEL = 13,
    GUI_TYPE_LISTBOX = 14,
    GUI_TYPE_PANEL9 = 15,
    GUI_TYPE_CHECKBOX_IOS = 16,
};

// Whether a reported code moves the focus to the reporting branch (2, 7, 8, 11).
constexpr bool MovesFocus(int32_t code) {
    return code == GUI_EVENT_TAKE_FOCUS || code == GUI_EVENT_PRESS || code == GUI_EVENT_CLICK ||
           code == GUI_EVENT_FOCUS;
}

// The vertex alpha of a widget alpha: 255 at 1 or more, 0 at 0 or less (and for NaN), else
// alpha x 255 + 0.5 truncated.
uint8_t AlphaByte(float alpha);

// The left button's counter of the input state: 1 in the pass of its press, -1 in the pass of
// its release. False without an input state.
bool LeftButtonPressed();
bool LeftButtonReleased();
// The input state's pointer as floats; false (and 0, 0) without one.
bool PointerPosition(float& x, float& y);

// The base of every widget: a tree of owned children, a transform, flags, four optional
// callbacks, and the dispatches that serve children before their parent, earlier siblings
// first, and stop at the first widget that reports.
//
// Threads: built, loaded and unloaded on the thread that loads windows; dispatched, drawn and
// changed on the main thread only.
class ZC_GUI_OBJECT : public BotWidget {
public:
    explicit ZC_GUI_OBJECT(int32_t id = 0);
    // Deletes the owned children in list order.
    virtual ~ZC_GUI_OBJECT();
    ZC_GUI_OBJECT(const ZC_GUI_OBJECT&) = delete;
    ZC_GUI_OBJECT& operator=(const ZC_GUI_OBJECT&) = delete;

    // The widget's own handlers; each gives its event when it reports one, else none.
    virtual ZS_GUI_EVENT* Update();
    virtual void Draw();
    // Every key or button release (engine slot 12); tell the key from the input state.
    virtual ZS_GUI_EVENT* OnMouseUp();
    // Every key or button press (slot 14).
    virtual ZS_GUI_EVENT* OnMouseDown();
    // A pointer move (slot 16); the move dispatch has copied the pointer into pointerX/Y.
    virtual ZS_GUI_EVENT* OnMouseMove();
    virtual float GetWidth();
    virtual float GetHeight();
    // The texture the scene holder groups by; none for most kinds.
    virtual ZS_TEXTURE* GetBatchTexture();
    // Writes the transform's position.
    virtual void SetPosition(float x, float y, float z);
    virtual void SetSize(int32_t width, int32_t height);
    // The enabled flag of the widget and, through this call, of every descendant.
    virtual void SetEnabled(bool flag);
    // No GL call: textures come from the repository, uploaded later on the main thread.
    virtual void LoadResources();
    virtual void UnloadResources();
    // Applies an alpha to what the widget draws (the field alpha is set by SetAlphaRecursive).
    virtual void SetAlpha(float alpha);

    // The four dispatches. A disabled widget answers none and its subtree is not visited.
    ZS_GUI_EVENT* DispatchMouseUp();
    ZS_GUI_EVENT* DispatchMouseDown();
    // Copies the input state's pointer into pointerX/Y first.
    ZS_GUI_EVENT* DispatchMouseMove();
    // Focus moves as in the others, but only the children before the reporting one lose it.
    ZS_GUI_EVENT* DispatchUpdate();

    // Draw, then each child's DrawRecursive; an invisible widget skips its whole subtree.
    void DrawRecursive();
    // The visible flag of the widget and of every descendant (the show and hide bots use it).
    void SetVisible(bool flag) final;
    // Stores the alpha down the tree, children first, then applies it (SetAlpha) here.
    void SetAlphaRecursive(float alpha) final;
    // The focus flag of the widget and of every descendant.
    void SetFocus(bool flag);
    // Depth-first, pre-order search of the descendants (the widget itself is not compared).
    ZC_GUI_OBJECT* FindById(int32_t id) const;
    void LoadResourcesRecursive();
    void UnloadResourcesRecursive();

    // Attaches an owned child at the end of the list: its parent is this widget, its
    // transform's parent this widget's transform, its owner word this widget's. Gives the
    // child back (none for none).
    ZC_GUI_OBJECT* AttachChild(std::unique_ptr<ZC_GUI_OBJECT> child);
    // Lists a widget that someone else owns as the last child, for drawing and dispatch only:
    // its parent link, transform parent and owner word stay as they are, and it is never
    // deleted here.
    void AttachBorrowedChild(ZC_GUI_OBJECT* child);
    // Deletes the owned children and forgets the borrowed ones.
    void ClearChildren();
    const std::vector<ZC_GUI_OBJECT*>& Children() const { return children_; }
    ZC_GUI_OBJECT* Parent() const { return parent_; }

    int32_t Id() const { return event.id; }
    int32_t Type() const { return type; }

    ZS_GUI_EVENT event;
    intptr_t ownerWord = 0;  // copied to children on attachment; the owner's to use
    // Installed by the owner; the widget kinds say when they call which, with the widget as
    // the argument.
    std::unique_ptr<ZS_CALLBACK> enterCallback;
    std::unique_ptr<ZS_CALLBACK> leaveCallback;
    std::unique_ptr<ZS_CALLBACK> pressCallback;
    std::unique_ptr<ZS_CALLBACK> releaseCallback;
    int32_t type = GUI_TYPE_OBJECT;
    bool visible = true;
    bool enabled = true;
    bool focus = false;  // its meaning is the kind's (hover, keyboard focus ...)
    ZS_TRANSFORM3 transform;
    float pointerX = 0.0f;  // the pointer as the last move dispatch saw it, screen pixels
    float pointerY = 0.0f;
    float alpha = 1.0f;

protected:
    // Calls the record, when it exists and has a function, with this widget as the argument.
    void Notify(const std::unique_ptr<ZS_CALLBACK>& callback);
    // Sets the event's code and gives the event; none (code unchanged) for code 0.
    ZS_GUI_EVENT* Report(int32_t code);

private:
    using Dispatch = ZS_GUI_EVENT* (ZC_GUI_OBJECT::*)();
    ZS_GUI_EVENT* DispatchChildren(Dispatch childDispatch, Dispatch own, bool laterKeepFocus);
    void TakeFocusFrom(size_t reporter, size_t end);

    ZC_GUI_OBJECT* parent_ = nullptr;
    std::vector<ZC_GUI_OBJECT*> children_;
    bool ownedByParent_ = false;
};

}  // namespace ZAR
