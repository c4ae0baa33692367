/*
 * Owns the loaded windows and runs the shown ones through raw pointers held in a stack, a show
 * queue and a pending list. Loading reads a document, makes the window through the factory or the
 * fallback creator and hands it to AddWindow. Showing puts a window on the stack, but while Update
 * or a press or release pass runs, busy_ diverts it to the pending list, which is pushed when the
 * pass ends. Update also takes closed windows off the stack and brings up the next queued one.
 */
#include "engine/gui/ZCWindowManager.h"

#include <algorithm>
#include <iostream>

#include "engine/core/FatalLoadError.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_SCENE.h"

namespace ZAR {

namespace {

// One reference to a window document for as long as it is read; a fatal load error thrown
// by a test handler gives it back too.
class HeldXml {
public:
    explicit HeldXml(const std::string& name) : document_(AcquireSceneXml(name)) {
        // A throw from here skips the destructor, and with a null document there is no reference
        // to give back.
        if (!document_) FatalLoadError(name);
    }
    ~HeldXml() { ReleaseSceneXml(document_); }
    HeldXml(const HeldXml&) = delete;
    HeldXml& operator=(const HeldXml&) = delete;
    const pugi::xml_document& operator*() const { return *document_; }

private:
    pugi::xml_document* document_;
};

// Steps over comments, declarations and text before the root. Without an element it gives a null
// node, whose children and attributes read as empty in pugixml, so callers use the result
// unchecked.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

ZCWindowManager::ZCWindowManager(const ZC_STRING_TABLE* strings, FallbackCreator fallback)
    : strings_(strings), fallback_(fallback) {}

ZCWindowManager::~ZCWindowManager() {
    DestroyAllWindows();
}

// ---- loading ----

bool ZCWindowManager::LoadScenes(const std::string& resourceName) {
    if (!fallback_) {
        std::cerr << "windows: no creator of windows by type is set; \"" << resourceName
                  << "\" is not loaded\n";
        return false;
    }
    HeldXml list(resourceName);
    for (pugi::xml_node child : FirstElement(*list).children()) {
        if (child.type() != pugi::node_element) continue;
        // A child without "file" is skipped. The list stays held during the loop while each
        // LoadWindow holds its own document.
        if (pugi::xml_attribute file = child.attribute("file")) LoadWindow(file.value());
    }
    return true;
}

std::unique_ptr<ZCWindow> ZCWindowManager::CreateWindowFromDocument(
    const pugi::xml_document& document) {
    const pugi::xml_node element = FirstElement(document);
    std::unique_ptr<ZCWindow> window =
        ZCWindowFactory::Create(element.attribute("_type").as_string());
    if (!window) return nullptr;
    window->Load(element);
    window->ComputeTransforms();
    return window;
}

ZCWindow* ZCWindowManager::LoadWindow(const std::string& resourceName) {
    std::unique_ptr<ZCWindow> window;
    {
        // The block ends this hold before the fatal error below is raised; the message needs the
        // document for its type name, so it is written inside.
        HeldXml document(resourceName);
        window = CreateWindowFromDocument(*document);
        // The fallback is asked only when the factory gave nothing, so a registered type takes
        // precedence over it.
        if (!window && fallback_) window = fallback_(*document);
        if (!window) {
            std::cerr << "windows: \"" << resourceName << "\": no creator makes a window of type \""
                      << FirstElement(*document).attribute("_type").as_string() << "\"\n";
        }
    }
    if (!window) FatalLoadError(resourceName);
    return AddWindow(std::move(window));
}

ZCWindow* ZCWindowManager::AddWindow(std::unique_ptr<ZCWindow> window) {
    if (!window) return nullptr;
    window->manager = this;
    window->observers.itemSound = itemSound;
    LocalizeWindowGui(window->Root());
    windows_.push_back(std::move(window));
    // The vector owns the windows through unique_ptr, so this pointer stays valid when later loads
    // make the vector grow.
    return windows_.back().get();
}

void ZCWindowManager::LocalizeWindowGui(ZC_GUI_OBJECT* widget) const {
    LocalizeLabels(widget, strings_);
}

void ZCWindowManager::DestroyAllWindows() {
    // These three lists hold plain pointers into windows_, so they are emptied before the windows
    // are destroyed.
    active_.clear();
    queue_.clear();
    pending_.clear();
    windows_.clear();
}

// ---- lookups and showing ----

ZCWindow* ZCWindowManager::FindWindow(const std::string& name) const {
    // Searches in load order: of two windows with the same name, the one loaded first is found.
    for (const auto& window : windows_)
        if (window->name == name) return window.get();
    return nullptr;
}

ZCWindow* ZCWindowManager::FindActiveWindow(const std::string& name) const {
    // Searches from the top of the stack, so the uppermost window of that name is found.
    for (ZCWindow* window : active_)
        if (window->name == name) return window;
    return nullptr;
}

ZCWindow* ZCWindowManager::Show(const std::string& name, bool immediate) {
    return Show(FindWindow(name), immediate);
}

ZCWindow* ZCWindowManager::Show(ZCWindow* window, bool immediate) {
    if (!window) return nullptr;
    if (window->IsShown()) {
        if (!window->IsHiding()) return window;
        // It shows again when its hide ends; make sure it is on the stack then.
        window->Show(immediate);
    } else {
        if (!window->IsActivated()) window->Activate();
        window->Show(immediate);
    }
    // A running pass must not see active_ shift under it. Pushing a window that is already on the
    // stack changes nothing, so one caught during its hide can take this path too.
    if (busy_)
        pending_.push_back(window);
    else
        PushActive(window);
    return window;
}

ZCWindow_Confirm* ZCWindowManager::ShowConfirm(const std::string& name,
                                               Closure<void(int32_t)> result) {
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(FindWindow(name));
    if (!confirm) {
        std::cerr << "windows: \"" << name << "\" is no confirmation window; not shown\n";
        return nullptr;
    }
    Show(name, false);
    // Set even when the confirmation was already on screen: the earlier callback is replaced and
    // only the newest caller gets the answer.
    confirm->resultCallback = result;
    return confirm;
}

ZCWindow* ZCWindowManager::Enqueue(const std::string& name) {
    return Enqueue(FindWindow(name));
}

ZCWindow* ZCWindowManager::Enqueue(ZCWindow* window) {
    if (!window) return nullptr;
    // The front of the queue is the window on screen. Enqueue A, then B: A is shown at once and B
    // waits until Update sees A close.
    if (queue_.empty()) Show(window, false);
    queue_.push_back(window);
    return window;
}

bool ZCWindowManager::Unqueue(ZCWindow* window) {
    if (queue_.size() < 2) return false;
    // The search starts behind the front entry. Of a window waiting twice, only the earlier entry
    // is removed.
    const auto found = std::find(queue_.begin() + 1, queue_.end(), window);
    if (found == queue_.end()) return false;
    queue_.erase(found);
    return true;
}

void ZCWindowManager::ShowNextQueued() {
    if (queue_.empty()) return;
    // The front is the window that has just closed. When Update calls this, busy_ is set, so the
    // next window goes through pending_ and joins the stack after the pass.
    queue_.pop_front();
    // The queued window itself: the passes never look windows up by name.
    if (!queue_.empty()) Show(queue_.front(), false);
}

void ZCWindowManager::DeactivateWindow(const std::string& name) {
    if (ZCWindow* window = FindWindow(name)) window->Deactivate();
}

// ---- the stack ----

void ZCWindowManager::PushActive(ZCWindow* window) {
    if (!window || std::find(active_.begin(), active_.end(), window) != active_.end()) return;
    active_.insert(active_.begin(), window);
    // Inserting at the front and sorting stably puts the newest window first in its layer: layers
    // 5, 1 plus a new 1 become new 1, 5, 1 and then 5, new 1, 1.
    std::stable_sort(active_.begin(), active_.end(),
                     [](const ZCWindow* a, const ZCWindow* b) { return a->layer > b->layer; });
    if (window->modal) UpdateModality();
}

void ZCWindowManager::UpdateModality() {
    bool enabledZone = true;
    for (ZCWindow* window : active_) {
        if (enabledZone) {
            window->OnMouseMove();
            window->OnEnable();
            window->observers.enable();
            // Cleared after the modal window itself was enabled: with A, modal B and C from the
            // top, A and B are enabled and C is disabled.
            if (window->modal) enabledZone = false;
        } else {
            window->OnDisable();
            window->observers.disable();
        }
    }
}

void ZCWindowManager::PushPending() {
    std::vector<ZCWindow*> shown;
    // Empties pending_ in one step and keeps the order of showing, so within a layer the window
    // shown last ends on top.
    shown.swap(pending_);
    for (ZCWindow* window : shown) PushActive(window);
}

// ---- the passes ----

void ZCWindowManager::Update() {
    // With this set, Show leaves active_ alone, so index i still names the same window when it is
    // erased below.
    busy_ = true;
    for (size_t i = 0; i < active_.size(); ++i) {
        ZCWindow* window = active_[i];
        const int32_t result = window->Update();
        // 1 ends the pass with the window still on the stack; the windows below it get no update
        // this frame.
        if (result == 1) break;
        if (result != 0) continue;
        // Closed: it leaves the stack; the windows below wait for the next pass.
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
        // The window is already off the stack, so those it kept disabled are enabled again, down
        // to the next modal one.
        if (window->modal) UpdateModality();
        // Only the closing of the front window advances the queue; windows shown outside the queue
        // close without touching it.
        if (!queue_.empty() && queue_.front() == window) ShowNextQueued();
        break;
    }
    // Cleared before the push, so a window shown by a handler that runs during PushPending goes
    // straight onto the stack.
    busy_ = false;
    PushPending();
}

template <class Pass>
bool ZCWindowManager::InputPass(Pass pass) {
    // A copy is walked because a handler may change active_, as when a move handler shows a
    // window.
    const std::vector<ZCWindow*> stack = active_;
    for (ZCWindow* window : stack) {
        if (pass(*window)) return true;
        // A modal window ends the walk even if it did not take the input, and the caller is told
        // it was handled.
        if (window->modal) return true;
    }
    return false;
}

bool ZCWindowManager::OnMouseDown(int32_t button) {
    busy_ = true;
    const bool handled =
        InputPass([button](ZCWindow& window) { return window.OnMouseDown(button) != 0; });
    busy_ = false;
    PushPending();
    return handled;
}

bool ZCWindowManager::OnMouseUp(int32_t button) {
    busy_ = true;
    const bool handled =
        InputPass([button](ZCWindow& window) { return window.OnMouseUp(button) != nullptr; });
    busy_ = false;
    PushPending();
    return handled;
}

bool ZCWindowManager::OnMouseMove() {
    // busy_ stays as it is here, so outside another pass a window shown by a move handler enters
    // the stack at once.
    return InputPass([](ZCWindow& window) { return window.OnMouseMove() != nullptr; });
}

void ZCWindowManager::Render() {
    // The index is tested before it is lowered: three windows draw as 2, 1, 0, and an empty stack
    // draws nothing.
    for (size_t i = active_.size(); i-- > 0;) active_[i]->Render();
}

}  // namespace ZAR
