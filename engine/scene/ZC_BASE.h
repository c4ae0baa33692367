#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZAR {

// Message ids of ZC_BASE::HandleMessage.
enum ZC_BASE_MESSAGE : int32_t {
    kMsgUpdate = 1,
    kMsgDraw = 2,
    kMsgSetPosition = 12,
    kMsgWidth = 23,
    kMsgHeight = 24,
    kMsgItemAnchor = 25,
    kMsgSetParentTransform = 32,
    kMsgSetCompletion = 38,
    kMsgFinishNow = 45,
    kMsgPointerPressed = 47,
    kMsgPointerReleased = 48,
    kMsgPointerMoved = 49,
    kMsgLoadResources = 50,
    kMsgUnloadResources = 51,
    kMsgRefreshItem = 56,
};

// Results of ZC_BASE::HandleMessage.
enum ZC_RESULT : int32_t {
    kBotRunning = 0,
    kBotHandled = 1,
    kBotStop = -109,      // consumed, or stop the rest of the pass
    kBotFinished = -113,  // the owning list or queue deletes the object
};

// Four characters packed into a 32-bit id, first character in the lowest byte.
constexpr uint32_t MakeObjectId(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 |
           uint32_t(uint8_t(text[2])) << 16 | uint32_t(uint8_t(text[3])) << 24;
}

// The base of every object that bot lists and queues run.
class ZC_BASE {
public:
    ZC_BASE() = default;
    ZC_BASE(const ZC_BASE& other) = default;
    ZC_BASE& operator=(const ZC_BASE& other) = default;
    virtual ~ZC_BASE() = default;

    // Returns 0 for a message the object does not know.
    virtual int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) = 0;

    std::string name = "nonamed";
    std::string lastName = "nolastname";
    std::vector<uint32_t> tags;
    uint32_t id = MakeObjectId("noid");
    int32_t reserved = 0;
    float priority = 0.0f;
    intptr_t listWord = 0;
    uint8_t updateLevel = 1;
    uint8_t drawLevel = 1;
};

}  // namespace ZAR
