#pragma once

#include <cstdint>
#include <string>

// What the ad networks' wrappers tell the game (the game object implements it).
class ZIAdDelegate {
public:
    virtual ~ZIAdDelegate() = default;
    virtual void OnAdReward(int32_t amount) = 0;
    virtual void OnAdStarting() = 0;
    virtual void OnAdBannersOff() = 0;
    virtual void OnAdFinished(int32_t networkId) = 0;
    // kind is an AdKind's number; other numbers are ignored.
    virtual void OnAdState(int32_t networkId, int32_t kind, const std::string& text) = 0;
    virtual void OnOfferwallResult(int32_t networkId) = 0;
};
