/*
 * Holds what the controls share: joining and leaving the hub, the common part of loading, the
 * words "is_block" and "visible", and the list of delegates. A derived Load takes its document
 * from AcquireDescription, passes the root to LoadCommon and then reads its own parts. A level
 * start comes in through a static handler that calls the virtual Reset and SetBlocked, so derived
 * classes take part without subscribing themselves.
 */
#include "game/gameplay/gcControl_Base.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/SceneResources.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/GameplayFiles.h"
#include "game/gameplay/gcControl_Delegate.h"

gcControl_Base::gcControl_Base(std::string name, ControlContext& context)
    : context(context), name_(std::move(name)) {
    // The handler is static and gets the control back through the pointer given here, so the
    // object must stay at its address; copying is deleted for the same reason.
    Subscribe(GEGame::kLevelStarted, this, &gcControl_Base::OnLevelStarted);
    context.hub.AddListener(this);
}

gcControl_Base::~gcControl_Base() {
    context.hub.RemoveListener(this);
}

void gcControl_Base::OnLevelStarted(void* self) {
    auto* control = static_cast<gcControl_Base*>(self);
    // Reset runs first, while the blocked flag still has its value from before the level start.
    control->Reset();
    control->SetBlocked(false);
}

void gcControl_Base::Render() {
    if (background) background->Draw();
}

int32_t gcControl_Base::OnMouseUp(int32_t) {
    return 0;
}

int32_t gcControl_Base::OnMouseDown(int32_t) {
    return 0;
}

void gcControl_Base::ApplyScreenScale() {
    // A fraction of 0.25 across a width of 1024 gives posX 256; 0.5 down a height of 768 gives
    // posY 384.
    transform.posX = transform.autoX * ZAR::g_ReferenceWidth;
    transform.posY = transform.autoY * ZAR::g_ReferenceHeight;
}

void gcControl_Base::AcquireTextures() {
    // The flag makes a second call do nothing until ReleaseTextures clears it. An override with
    // textures of its own has to test it before calling this one, which sets it.
    if (texturesAcquired) return;
    if (background) background->AcquireTexture();
    texturesAcquired = true;
}

void gcControl_Base::ReleaseTextures() {
    if (background) background->ReleaseTexture();
    texturesAcquired = false;
}

bool gcControl_Base::Addressed(const gameplay::CommandWords& words) const {
    return !words.empty() && words[0] == name_;
}

void gcControl_Base::RefuseWords(const gameplay::CommandWords& words) const {
    std::fprintf(stderr, "control command \"%s\": not a word of the control \"%s\"\n",
                 gameplay::JoinCommand(words).c_str(), name_.c_str());
}

void gcControl_Base::OnCommand(const gameplay::CommandWords& words) {
    // Exactly three words pass: name, word and boolean. A derived control with shorter commands
    // must handle them before it calls this method.
    if (!Addressed(words) || !gameplay::HasWordCount(words, 3, 3)) return;
    if (words[1] == "is_block")
        SetBlocked(ZAR::ParseBool(words[2]));
    else if (words[1] == "visible")
        visible = ZAR::ParseBool(words[2]);
    else
        RefuseWords(words);
}

void gcControl_Base::ExecuteCommand(const std::string& text) {
    OnCommand(gameplay::SplitCommand(text));
}

void gcControl_Base::AddDelegate(gcControl_Delegate* delegate) {
    // Null and repeated delegates are dropped, so a delegate added twice is still told once per
    // action.
    if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
        delegates_.push_back(delegate);
}

void gcControl_Base::TellDelegates(int32_t action) const {
    // A copy: a delegate may add another while it is told.
    const std::vector<gcControl_Delegate*> delegates = delegates_;
    for (gcControl_Delegate* delegate : delegates) delegate->OnControlAction(action);
}

void gcControl_Base::LoadCommon(const pugi::xml_node& root) {
    // Loading again without a "background" element leaves no old sprite behind, while a missing
    // "TRANSFORM" keeps the present placement.
    background.reset();
    if (const pugi::xml_node node = root.child("background")) {
        background = std::make_unique<ZAR::G_SPRITE>(node);
        background->transform->parent = &transform;
    }
    if (const pugi::xml_node node = root.child("TRANSFORM")) transform.LoadFromXml(node);
}

float gcControl_Base::ReadFloat(const pugi::xml_node& element, const char* attribute,
                                float fallback) const {
    const pugi::xml_attribute found = element.attribute(attribute);
    if (!found) return fallback;
    float value = 0.0f;
    // Parsing goes into a local value, so a malformed number cannot leak into the result.
    if (ZAR::TryParseFloat(found.as_string(), value)) return value;
    std::fprintf(stderr, "control \"%s\": \"%s\" is not a number: \"%s\"\n", name_.c_str(),
                 attribute, found.as_string());
    return fallback;
}

pugi::xml_document* gcControl_Base::AcquireDescription(const char* key) const {
    return gameplay::AcquireGameplayFile(context.gameplaySettings, key);
}
