#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/graphics/G_SPRITE.h"
#include "engine/math/Transform.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/CommandWords.h"

namespace ZAR {
class gBroadcaster;
class ZCPropertyMap;
class ZC_STRING_TABLE;
}  // namespace ZAR
class ControlServices;
class gcControl_Delegate;

// What every control reaches: the hub it listens to, the gameplay settings that name the
// description files, the string table its labels take their texts from and the game's
// windows and sounds. The control set owns it; the level controller fills it in.
struct ControlContext {
    explicit ControlContext(ZAR::gBroadcaster& hub) : hub(hub) {}

    ZAR::gBroadcaster& hub;
    const ZAR::ZCPropertyMap* gameplaySettings = nullptr;
    const ZAR::ZC_STRING_TABLE* strings = nullptr;
    ControlServices* services = nullptr;
};

// The base of the in-level controls: a name that commands address, a blocked flag (a blocked
// control ignores the pointer), a placement, an optional background sprite, a visible flag
// (drawing only) and the delegates it reports to. At every level start (event 4) it runs Reset
// and is unblocked. Pointer handlers answer 0, or -109 when they consumed the event.
class gcControl_Base : public ZAR::gListener {
public:
    static constexpr int32_t kConsumed = -109;

    gcControl_Base(std::string name, ControlContext& context);
    virtual ~gcControl_Base();
    gcControl_Base(const gcControl_Base&) = delete;
    gcControl_Base& operator=(const gcControl_Base&) = delete;

    virtual bool Load() = 0;
    virtual void SetBlocked(bool flag) { blocked = flag; }
    // The background sprite, when there is one.
    virtual void Render();
    virtual int32_t Update() { return 0; }
    virtual int32_t OnMouseMove() { return 0; }
    virtual int32_t OnMouseUp(int32_t button);
    virtual int32_t OnMouseDown(int32_t button);
    // The position from the placement's screen fractions of the 1024 by 768 game.
    virtual void ApplyScreenScale();
    // Once until released: the background's texture.
    virtual void AcquireTextures();
    virtual void ReleaseTextures();
    // Words addressed to this control by its name: "is_block" or "visible" and a boolean.
    // Other names are not this control's; a word it does not know gives one stderr line.
    virtual void OnCommand(const gameplay::CommandWords& words);
    // The words of the text, split at "::".
    virtual void ExecuteCommand(const std::string& text);
    virtual void Reset() {}

    // Appends a delegate unless it is already there (not owned).
    void AddDelegate(gcControl_Delegate* delegate);
    const std::string& Name() const { return name_; }
    bool IsBlocked() const { return blocked; }
    bool IsVisible() const { return visible; }
    bool TexturesAcquired() const { return texturesAcquired; }
    const ZAR::G_SPRITE* Background() const { return background.get(); }

    ZAR::ZS_TRANSFORM3_AUTO transform;

protected:
    // The background ("background", none without one) and the placement ("TRANSFORM").
    void LoadCommon(const pugi::xml_node& root);
    // The description file the gameplay settings name under the key; the fatal load error
    // "gameplay." and the key when it cannot be had. Give it back with ZAR::ReleaseSceneXml.
    pugi::xml_document* AcquireDescription(const char* key) const;
    // A decimal attribute of the element; the fallback when it is missing or, with one stderr
    // line, when it is not a number.
    float ReadFloat(const pugi::xml_node& element, const char* attribute, float fallback) const;
    void TellDelegates(int32_t action) const;
    // Whether the words are this control's: its name first.
    bool Addressed(const gameplay::CommandWords& words) const;
    void RefuseWords(const gameplay::CommandWords& words) const;

    ControlContext& context;
    bool blocked = false;
    bool visible = true;
    bool texturesAcquired = false;
    std::unique_ptr<ZAR::G_SPRITE> background;

private:
    static void OnLevelStarted(void* self);

    std::string name_;
    std::vector<gcControl_Delegate*> delegates_;
};
