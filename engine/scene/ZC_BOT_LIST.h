#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ZC_BASE.h"

namespace ZAR {

// An ordered list of objects that it updates, draws and deletes when they finish.
// The list owns what Add gives it and deletes what it still holds when it is destroyed (our
// departure from a list that only frees its storage: nothing leaks when an owner forgets
// DeleteAll). An object owned elsewhere goes in through AddBorrowed. It stays consistent when an
// object it is running adds, removes or deletes objects of the same list: entries taken out during
// a pass are left as holes that the outermost pass closes when it ends, and an object that is
// running when the list is emptied is deleted only after its message returns.
class ZC_BOT_LIST {
public:
    // Filter modes: how an object's level is compared with the list's threshold.
    enum FilterMode : int32_t {
        kFilterAtMost = 2,
        kFilterEqual = 3,
        kFilterAtLeast = 5,
        kFilterNotEqual = 6,
    };

    ZC_BOT_LIST() = default;
    ~ZC_BOT_LIST();
    ZC_BOT_LIST(const ZC_BOT_LIST&) = delete;
    ZC_BOT_LIST& operator=(const ZC_BOT_LIST&) = delete;

    // Appends at the back and takes ownership.
    void Add(ZC_BASE* object);
    // Appends at the back an object owned elsewhere (a window's own grid): it runs like any
    // other, but finishing, DeleteAll and the list's end only take it out, never delete it.
    // Its owner takes it out (Remove) before deleting it.
    void AddBorrowed(ZC_BASE* object);
    bool IsBorrowed(const ZC_BASE* object) const;
    // The update pass: -109 when an object stopped it, otherwise 0.
    int32_t Update();
    // The draw pass, from the back to the front.
    int32_t Draw();
    // Sends one message to every object, or only to those whose id matches a non-zero id.
    // Returns the last result, 0 when no object received it.
    int32_t Broadcast(int32_t message, float x, float y, float z, void* data, uint32_t id);
    // Takes the object out without deleting it.
    bool Remove(ZC_BASE* object);
    void DeleteAll();

    static bool ComparePriority(const ZC_BASE* a, const ZC_BASE* b);
    static bool PassesFilter(int32_t mode, uint8_t level, int32_t threshold);

    size_t Count() const { return liveCount_; }
    bool IsEmpty() const { return liveCount_ == 0; }
    // The index-th object in run order.
    ZC_BASE* ObjectAt(size_t index) const;
    bool IsDrawing() const { return drawing_; }

    int32_t updateThreshold = 1;
    int32_t filterMode = kFilterAtLeast;
    int32_t drawThreshold = 1;
    bool paused = false;

private:
    class PassScope;

    int32_t Send(ZC_BASE* object, int32_t message, float x, float y, float z, void* data);
    bool IsRunning(const ZC_BASE* object) const;
    void Discard(size_t index);
    void Forget(const ZC_BASE* object);
    void EndPass();

    std::vector<ZC_BASE*> entries_;
    std::vector<ZC_BASE*> running_;         // objects inside a message sent by this list
    std::vector<ZC_BASE*> deferred_;        // deleted once the outermost pass ends
    std::vector<const ZC_BASE*> borrowed_;  // entries the list never deletes
    ZC_BASE* current_ = nullptr;
    ZC_BASE* previous_ = nullptr;
    size_t liveCount_ = 0;
    int passDepth_ = 0;
    uint8_t orderBreaks_ = 0;
    bool holes_ = false;
    bool sortRequested_ = false;
    bool drawing_ = false;
};

}  // namespace ZAR
