#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/scene/Closure.h"

namespace ZAR {

class ZC_GUI_OBJECT;
class ZC_STRING_TABLE;
class ZCWindow;
class ZCWindow_Confirm;

// Every window of the game: loads them from the scene list, keeps them in load order, and
// keeps the active stack of shown windows (index 0 on top, higher layers above, the newest on
// top within a layer). Updates the active windows once per frame, passes input from the top
// down until a window takes it or a modal window stops it, draws from the bottom up.
//
// Threads: LoadScenes on the loader thread; everything else on the main thread. The update,
// input and render passes touch only the active stack and the show queue, never the list of
// loaded windows, so the main thread may run them while the loader thread still loads
// windows, as long as nothing is shown or queued before loading ends.
class ZCWindowManager {
public:
    // The creator of windows by "_type" for the types the factory does not know: a new
    // window that has read the document and computed its placements, or none.
    using FallbackCreator = std::unique_ptr<ZCWindow> (*)(const pugi::xml_document& document);

    explicit ZCWindowManager(const ZC_STRING_TABLE* strings = nullptr,
                             FallbackCreator fallback = nullptr);
    ~ZCWindowManager();
    ZCWindowManager(const ZCWindowManager&) = delete;
    ZCWindowManager& operator=(const ZCWindowManager&) = delete;

    void SetFallbackCreator(FallbackCreator fallback) { fallback_ = fallback; }
    FallbackCreator GetFallbackCreator() const { return fallback_; }
    void SetStringTable(const ZC_STRING_TABLE* strings) { strings_ = strings; }

    // Loads the window file of every child of the list's root ("file"), in order. False,
    // loading nothing, without a fallback creator. A missing list, a missing window file or
    // one that no creator makes is a fatal load error naming it.
    bool LoadScenes(const std::string& resourceName);
    ZCWindow* LoadWindow(const std::string& resourceName);
    // Keeps a window made elsewhere as the last loaded one: its manager, its item-sound
    // observer and its labels' texts are set as for a loaded window.
    ZCWindow* AddWindow(std::unique_ptr<ZCWindow> window);
    // Through the factory by "_type", loaded and placed; none for an unregistered type.
    static std::unique_ptr<ZCWindow> CreateWindowFromDocument(const pugi::xml_document& document);

    ZCWindow* FindWindow(const std::string& name) const;
    ZCWindow* FindActiveWindow(const std::string& name) const;
    // Activates and shows the loaded window of that name; it enters the active stack at once,
    // or when the running pass ends. A shown window is given back unchanged (one shown during
    // its hide shows again when the hide ends).
    ZCWindow* Show(const std::string& name, bool immediate = false);
    // The same for a window of this manager held by pointer (none gives none).
    ZCWindow* Show(ZCWindow* window, bool immediate = false);
    // Show, then the confirmation's result callback (1 yes, -1 no, 0 cancel). Shows nothing
    // and gives none when the window is missing or no confirmation.
    ZCWindow_Confirm* ShowConfirm(const std::string& name, Closure<void(int32_t)> result);
    // Appends to the show queue, showing it at once when the queue was empty; none (nothing
    // queued) for an unknown name.
    ZCWindow* Enqueue(const std::string& name);
    ZCWindow* Enqueue(ZCWindow* window);
    // Takes a window that waits in the show queue out of it; false when it does not wait
    // there. The front window is the one on screen: it leaves the queue when it closes.
    bool Unqueue(ZCWindow* window);
    // Forgets the windows waiting in the show queue; the shown ones stay as they are.
    void ClearQueue() { queue_.clear(); }
    // Releases a loaded window's resources, after its transition when one runs.
    void DeactivateWindow(const std::string& name);

    void Update();
    // True when a window took the input or a modal window stopped it.
    bool OnMouseDown(int32_t button);
    bool OnMouseUp(int32_t button);
    bool OnMouseMove();
    void Render();

    void DestroyAllWindows();
    // Every text label of the tree takes the string table's text for its text.
    void LocalizeWindowGui(ZC_GUI_OBJECT* widget) const;

    // Puts a window on the stack (a window already there stays as it is), sorted by layer;
    // then the modality when it is modal.
    void PushActive(ZCWindow* window);
    // Enables the windows down to the first modal one and disables those below.
    void UpdateModality();
    void ShowNextQueued();

    const std::vector<ZCWindow*>& ActiveWindows() const { return active_; }
    const std::vector<std::unique_ptr<ZCWindow>>& Windows() const { return windows_; }
    const std::deque<ZCWindow*>& Queue() const { return queue_; }
    bool IsBusy() const { return busy_; }

    // Handed to every window loaded from then on (its item-sound observer).
    Closure<void(const std::string& sound)> itemSound;

private:
    template <class Pass>
    bool InputPass(Pass pass);
    void PushPending();

    const ZC_STRING_TABLE* strings_;
    FallbackCreator fallback_;
    std::vector<ZCWindow*> active_;
    std::vector<std::unique_ptr<ZCWindow>> windows_;
    std::deque<ZCWindow*> queue_;
    std::vector<ZCWindow*> pending_;
    bool busy_ = false;
};

}  // namespace ZAR
