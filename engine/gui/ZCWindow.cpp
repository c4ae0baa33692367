/*
 * Runs a window from its description through show, input and hide. Load reads the settings, then
 * ComputeTransforms derives the start, shown and end placements that the transitions need. Show
 * and Hide fill one transitions list with a placement tween, an optional background tween and a
 * closing sleep; Update advances them, and the sleep's callback runs FinishShow or FinishHide. The
 * transition flag set meanwhile blocks pointer input and postpones the release of resources until
 * a hide has finished.
 */
#include "engine/gui/ZCWindow.h"

#include <algorithm>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/GuiBotTargets.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/GuiValues.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/scene/BotDescription.h"
#include "engine/scene/ZCBot_LerpTick.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/scene/ZC_BOT_MOVE.h"
#include "engine/scene/ZC_BOT_SLEEP.h"

namespace ZAR {

namespace {

constexpr float kOutOfSight = -1000.0f;

void* ButtonData(int32_t button) {
    // The button number travels in the pointer's own bits; it is not an address and must not be
    // dereferenced.
    return reinterpret_cast<void*>(static_cast<intptr_t>(button));
}

// Fractions and the position they give in the game area; z stays.
void PlaceByFractions(ZS_TRANSFORM3_AUTO& transform, float fx, float fy) {
    // Fractions and pixels are written together so they stay in step: 0.5 and 0.5 give 512 and
    // 384.
    transform.autoX = fx;
    transform.autoY = fy;
    transform.posX = kWindowAreaWidth * fx;
    transform.posY = kWindowAreaHeight * fy;
}

// The shown placement moved by one screen in the direction of a slide kind: where a show
// starts (`entering`) or a hide ends. Other kinds give the shown placement.
ZS_TRANSFORM3_AUTO SlideOffset(const ZS_TRANSFORM3_AUTO& shown, int32_t kind, bool entering) {
    ZS_TRANSFORM3_AUTO result = shown;
    const float fx = shown.autoX, fy = shown.autoY;
    // Multiples of the shown fraction. For a window at 0.5, ahead gives 1.5 and behind gives -0.5,
    // so its y goes from 384 to 1152 or -384, one screen height away.
    const float ahead = 3.0f, behind = -1.0f;
    switch (kind) {
        case SH_MOVE_UP:
            PlaceByFractions(result, fx, (entering ? ahead : behind) * fy);
            break;
        case SH_MOVE_DOWN:
            PlaceByFractions(result, fx, (entering ? behind : ahead) * fy);
            break;
        case SH_MOVE_LEFT:
            PlaceByFractions(result, (entering ? ahead : behind) * fx, fy);
            break;
        case SH_MOVE_RIGHT:
            PlaceByFractions(result, (entering ? behind : ahead) * fx, fy);
            break;
        default:
            break;
    }
    return result;
}

void FadeStep(void* window, const float* alpha) {
    static_cast<ZCWindow*>(window)->ApplyFadeAlpha(*alpha);
}

}  // namespace

ZT_BOT_SLEEP<ZS_TRANSFORM3_AUTO>* CreateTransformSleepBot(ZS_TRANSFORM3_AUTO* target, float delay,
                                                          const ZS_TRANSFORM3_AUTO& value) {
    return new ZT_BOT_SLEEP<ZS_TRANSFORM3_AUTO>(target, delay, value);
}

ZCWindow::ZCWindow() : scene(std::make_unique<ZC_GUI_SCENE>()) {
    // The widget tree and both completion records point into this object, which is why a window
    // cannot be copied.
    scene->root->transform.parent = &placement;
    showDoneRecord_.userValue = reinterpret_cast<intptr_t>(this);
    showDoneRecord_.function = &ZCWindow::OnShowDone;
    hideDoneRecord_.userValue = reinterpret_cast<intptr_t>(this);
    hideDoneRecord_.function = &ZCWindow::OnHideDone;
}

ZCWindow::~ZCWindow() {
    // Borrowed bots leave the list before it is destroyed, since their owners delete them.
    for (ZC_BASE* bot : borrowedInputBots_) inputBots_.Remove(bot);
}

ZC_GUI_OBJECT* ZCWindow::Root() const {
    return scene ? scene->root.get() : nullptr;
}

int32_t ZCWindow::ShowTypeFromName(const std::string& text) {
    // The index of a name is its WindowShowType value, so the order here must follow the enum.
    static const char* const kNames[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                         "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};
    for (int32_t i = 0; i < 6; ++i)
        if (text == kNames[i]) return i;
    return SH_OTHER;
}

int32_t ZCWindow::PositionTypeFromName(const std::string& text) {
    if (text == "POS_MIDDLE_SCREEN") return POS_MIDDLE_SCREEN;
    if (text == "POS_IN_PIX") return POS_IN_PIX;
    return POS_FRACTIONS;
}

// ---- loading ----

void ZCWindow::LoadAttributes(const pugi::xml_node& e) {
    // A missing attribute leaves the member as it was, so defaults and values set by a subclass
    // survive.
    if (e.attribute("_name")) name = e.attribute("_name").value();
    if (e.attribute("_typeOpen")) openKind = ShowTypeFromName(e.attribute("_typeOpen").value());
    if (e.attribute("_typeClose")) closeKind = ShowTypeFromName(e.attribute("_typeClose").value());
    if (e.attribute("_typePos"))
        positionKind = PositionTypeFromName(e.attribute("_typePos").value());
    // The kinds come first, so the times test the kinds of this same element.
    if (e.attribute("_timeShow") && openKind != SH_MOMENTAL)
        showTime = hideTime = GuiFloat(e, "_timeShow");
    // Read after "_timeShow", which sets both times: "_timeShow" 0.3 alone gives 0.3 for show and
    // hide, and a "_timeHide" then replaces the second.
    if (e.attribute("_timeHide") && closeKind != SH_MOMENTAL) hideTime = GuiFloat(e, "_timeHide");
    if (e.attribute("_delayHide")) hideDelay = GuiFloat(e, "_delayHide");
    if (e.attribute("_delayShow")) showDelay = GuiFloat(e, "_delayShow");
    if (e.attribute("_modal")) modal = GuiBool(e, "_modal");
    if (e.attribute("layer")) layer = GuiInt(e, "layer");
    // Read last, so "_layer" wins when both spellings are present.
    if (e.attribute("_layer")) layer = GuiInt(e, "_layer");
    if (e.attribute("_position")) {
        ZS_VECTOR2 at;
        at.Parse(e.attribute("_position").value());
        // The fractions of a pixel position are filled in later by ComputeTransforms. A
        // middle-screen window ignores the attribute.
        if (positionKind == POS_IN_PIX) {
            shownPlacement.posX = at.x;
            shownPlacement.posY = at.y;
            shownPlacement.posZ = 0.0f;
        } else if (positionKind == POS_FRACTIONS) {
            PlaceByFractions(shownPlacement, at.x, at.y);
        }
    }
}

void ZCWindow::LoadBackground(const pugi::xml_node& e) {
    background = std::make_unique<G_SPRITE>(std::string(e.text().as_string()));
    ZS_COLOR color;
    // Seeding the colour with the current value keeps it when the attribute is missing.
    color.argb = startColor;
    if (e.attribute("START_COLOR")) color.Parse(e.attribute("START_COLOR").value());
    startColor = color.argb;
    color.argb = endColor;
    if (e.attribute("END_COLOR")) color.Parse(e.attribute("END_COLOR").value());
    endColor = color.argb;
    if (e.attribute("SIZE")) {
        ZS_VECTOR2 size;
        size.Parse(e.attribute("SIZE").value());
        background->SetSize(size.x, size.y);
        if (background->HotSpot() >= 0 && background->HotSpot() <= 8)
            background->SetHotSpot(0.0f, 0.0f, background->HotSpot());
    }
    background->SetQuadColor(startColor);
    background->transform->posX = kWindowAreaWidth * 0.5f;
    background->transform->posY = kWindowAreaHeight * 0.5f;
    background->SetHotSpot(0.0f, 0.0f, 4);
}

void ZCWindow::LoadSounds(const pugi::xml_node& e) {
    // Starts at the first "item" and then takes each later sibling element, whatever its name. A
    // repeated id keeps the last sound.
    for (pugi::xml_node item = e.child("item"); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        sounds[GuiInt(item, "id")] = GuiString(item, "sound");
    }
}

void ZCWindow::Load(const pugi::xml_node& element) {
    if (!element) return;
    LoadAttributes(element);
    // The hook runs after the base attributes are stored, so a subclass can read or override them.
    // The placements are not derived here; ComputeTransforms has to follow.
    OnLoadAttributes(element);
    if (pugi::xml_node gui = element.child("GUI")) {
        LoadGuiScene(*scene, gui);
        OnLoadGui(gui);
    }
    if (pugi::xml_node bg = element.child("background")) LoadBackground(bg);
    if (pugi::xml_node bots = element.child("bots")) {
        for (pugi::xml_node bot : bots.children()) {
            if (bot.type() != pugi::node_element) continue;
            botDescriptions.emplace_back().LoadFromXml(bot);
        }
    }
    if (pugi::xml_node list = element.child("sounds")) LoadSounds(list);
    // Settings come last, when widgets, bots and sounds are already in place for the hook. The
    // lower-case element wins over the upper-case one.
    pugi::xml_node settings = element.child("settings");
    if (!settings) settings = element.child("SETTINGS");
    if (settings) OnLoadSettings(settings);
}

void ZCWindow::ComputeTransforms() {
    if (positionKind == POS_MIDDLE_SCREEN) {
        PlaceByFractions(shownPlacement, 0.5f, 0.5f);
    } else if (positionKind == POS_IN_PIX) {
        // Fractions of the pixel position, so a pixel-placed window hides and fades in place.
        shownPlacement.autoX = shownPlacement.posX / kWindowAreaWidth;
        // A window at x 256 gets the fraction 0.25, which SlideOffset then multiplies.
        shownPlacement.autoY = shownPlacement.posY / kWindowAreaHeight;
    }
    showStart = SlideOffset(shownPlacement, openKind, true);
    hideEnd = SlideOffset(shownPlacement, closeKind, false);
    // The window waits at its show start, so the first show can move it from there.
    PlaceByFractions(placement, showStart.autoX, showStart.autoY);
}

// ---- resources ----

void ZCWindow::Activate() {
    if (activated_) return;
    activated_ = true;
    scene->LoadResources();
    if (background) background->AcquireTexture();
    inputBots_.Broadcast(kMsgLoadResources, 0.0f, 0.0f, 0.0f, nullptr, 0);
    OnActivate();
}

void ZCWindow::ReleaseResources() {
    // Both flags are cleared first, so a Deactivate called from the hook below finds nothing left
    // to do.
    deactivationPending_ = false;
    activated_ = false;
    scene->UnloadResources();
    if (background) background->ReleaseTexture();
    inputBots_.Broadcast(kMsgUnloadResources, 0.0f, 0.0f, 0.0f, nullptr, 0);
    OnDeactivate();
    // Runs after the widgets, background, bots and subclass have let go of their resources.
    CollectResourceGarbage();
}

void ZCWindow::Deactivate() {
    if (!activated_) return;
    if (inTransition_) {
        // FinishHide carries out the postponed release, so the widgets keep their resources while
        // they are still moving.
        deactivationPending_ = true;
        return;
    }
    ReleaseResources();
}

void ZCWindow::DeactivateNow() {
    if (activated_) ReleaseResources();
}

// ---- transitions ----

void ZCWindow::ApplyFadeAlpha(float alpha) {
    if (ZC_GUI_OBJECT* root = Root()) root->SetAlphaRecursive(alpha);
}

void ZCWindow::RestoreAlphaAfterFadeOut() {
    // A fade-out leaves the widgets at alpha 0. A next show that moves or jumps would not raise
    // it, so it is put back here.
    if (!fadedOut_) return;
    fadedOut_ = false;
    ApplyFadeAlpha(1.0f);
}

float ZCWindow::StartPlacementTween(int32_t kind, bool immediate, float time, float delay,
                                    const ZS_TRANSFORM3_AUTO& to, bool showing) {
    // A slide without time would take the move tween's default second: it jumps instead.
    const bool slide = kind >= SH_MOVE_UP;
    // The returned time drives the closing sleep and the background tween. A jump returns 0, so
    // the transition then lasts just as long as its delay.
    if (kind == SH_MOMENTAL || immediate || (slide && time <= 0.0f)) {
        if (showing) {
            // Keeps the window off the screen until the sleep copies the real placement in;
            // otherwise it could be seen during the delay.
            placement.posX = placement.posY = kOutOfSight;
            placement.posZ = 0.0f;
            RestoreAlphaAfterFadeOut();
        }
        transitions_.Add(CreateTransformSleepBot(&placement, delay, to));
        return 0.0f;
    }
    if (kind == SH_FADE) {
        // Set at once rather than by the tween, so the widgets stay invisible during the delay.
        if (showing) ApplyFadeAlpha(0.0f);
        fadedOut_ = !showing;
        transitions_.Add(new ZCBot_LerpTick<float>(time, showing ? 0.0f : 1.0f,
                                                   showing ? 1.0f : 0.0f, delay, this, &FadeStep));
        return time;
    }
    if (showing) RestoreAlphaAfterFadeOut();
    transitions_.Add(new ZC_BOT_MOVE(&placement, {to.posX, to.posY, showing ? 0.0f : to.posZ}, time,
                                     0.0f, delay));
    return time;
}

void ZCWindow::StartBackgroundTween(uint32_t from, uint32_t to, float time, float delay) {
    // Equal colours need no tween, and without vertices there is nothing to recolour.
    if (!background || startColor == endColor || !background->HasVertices()) return;
    background->SetQuadColor(from);
    transitions_.Add(new ZC_BOT_COLOR(
        time, ColorSpan::Of(background->vertices, background->vertexCount, &ZS_VERTEX::color), to,
        delay));
}

void ZCWindow::Show(bool immediate) {
    if (shown_) {
        // The running hide is not interrupted. The wish is remembered and FinishHide acts on it;
        // if Show is called several times, the last immediate flag counts.
        if (hiding_) {
            showAfterHide_ = true;
            showAfterHideImmediate_ = immediate;
        }
        return;
    }
    // Leftover tweens would otherwise pull the placement against the new ones.
    transitions_.DeleteAll();
    OnShowBegin();
    observers.showBegin();
    closed_ = false;
    // Set at the start of the show and cleared at the end of the hide, so a second Show in between
    // starts nothing new.
    shown_ = true;
    inTransition_ = true;
    hiding_ = false;
    const float time =
        StartPlacementTween(openKind, immediate, showTime, showDelay, shownPlacement, true);
    StartBackgroundTween(startColor, endColor, time, showDelay);
    // With a delay of 0.2 and a time of 0.5, FinishShow is due after 0.7 seconds.
    transitions_.Add(new ZC_BOT_SLEEP(showDelay + time, &showDoneRecord_));
    StartBotScripts();
    OnShowStarted();
    observers.showStarted();
}

int32_t ZCWindow::Hide(bool immediate) {
    if (!shown_ || hiding_) return 0;
    OnHideBegin();
    observers.hideBegin();
    inTransition_ = true;
    hiding_ = true;
    // Drops an older wish to show again; a Show made after this point sets it anew.
    showAfterHide_ = false;
    const float time =
        StartPlacementTween(closeKind, immediate, hideTime, hideDelay, hideEnd, false);
    StartBackgroundTween(endColor, startColor, time, hideDelay);
    transitions_.Add(new ZC_BOT_SLEEP(hideDelay + time, &hideDoneRecord_));
    // The hook runs even when an observer is set; the observer then just replaces its result.
    int32_t result = OnHideStarted();
    if (observers.hideStarted.IsSet()) result = observers.hideStarted();
    return result;
}

intptr_t ZCWindow::OnShowDone(intptr_t window) {
    reinterpret_cast<ZCWindow*>(window)->FinishShow();
    return 0;
}

intptr_t ZCWindow::OnHideDone(intptr_t window) {
    reinterpret_cast<ZCWindow*>(window)->FinishHide();
    return 0;
}

void ZCWindow::FinishTweens() {
    transitions_.Broadcast(kMsgFinishNow, 0.0f, 0.0f, 0.0f, nullptr, 0);
}

void ZCWindow::FinishShow() {
    // A hide that began during the show keeps the window out of input until it ends, and its
    // tweens run on. Otherwise the list holds the show's alone: the move and the colour tween
    // show their start in their first step, so they run a step or two behind the sleep; they
    // land now, and the hooks see the window at rest.
    if (!hiding_) {
        inTransition_ = false;
        FinishTweens();
    }
    // These also run when a hide cut the show short, because Hide leaves the show's sleep in the
    // list.
    OnShowEnd();
    observers.showEnd();
}

void ZCWindow::FinishHide() {
    // The state is settled before the hooks run, so a handler may call Show and have it start a
    // new transition.
    closed_ = true;
    inTransition_ = false;
    shown_ = false;
    hiding_ = false;
    // Tweens a step behind the sleep, or left by a show that this hide cut short, end now.
    FinishTweens();
    transitions_.DeleteAll();
    // Back to the show start, where a later slide-in begins.
    PlaceByFractions(placement, showStart.autoX, showStart.autoY);
    OnHideEnd();
    observers.hideEnd();
    if (showAfterHide_) {
        // Cleared before the call so the wish is used once. If a hook has already shown the
        // window, this Show does nothing.
        showAfterHide_ = false;
        Show(showAfterHideImmediate_);
    }
    // A handler that showed the window again keeps the release for the next hide.
    if (deactivationPending_ && activated_ && !inTransition_) ReleaseResources();
}

void ZCWindow::StartBotScripts() {
    // The old bots go first; without this a second show would run two sets on the same widgets.
    scripts_.DeleteAll();
    GuiBotTargets targets(Root());
    for (const ZCPropertyMap& description : botDescriptions)
        CreateBotsFromDescription(description, targets, scripts_);
}

// ---- input, update, drawing ----

intptr_t ZCWindow::OnMouseDown(int32_t button) {
    if (inTransition_) return kResultNotRunning;
    lastEvent_ = scene->lastEvent = Root()->DispatchMouseDown();
    // A local copy, because the input bots may run code that changes lastEvent_ before the click
    // is handled.
    ZS_GUI_EVENT* event = lastEvent_;
    inputBots_.Broadcast(kMsgPointerPressed, 0.0f, 0.0f, 0.0f, ButtonData(button), 0);
    if (event && event->code == GUI_EVENT_CLICK) OnButton(event->id);
    return reinterpret_cast<intptr_t>(event);
}

ZS_GUI_EVENT* ZCWindow::OnMouseUp(int32_t button) {
    if (inTransition_) return nullptr;
    lastEvent_ = scene->lastEvent = Root()->DispatchMouseUp();
    ZS_GUI_EVENT* event = lastEvent_;
    inputBots_.Broadcast(kMsgPointerReleased, 0.0f, 0.0f, 0.0f, ButtonData(button), 0);
    if (event && event->code == GUI_EVENT_CLICK) {
        // The id is copied before the handlers run, since they may cause the event to be
        // overwritten.
        const int32_t id = event->id;
        observers.itemSound(GetItemSound(id));
        OnButton(id);
        observers.click(id);
    }
    return event;
}

ZS_GUI_EVENT* ZCWindow::OnMouseMove() {
    if (inTransition_) return nullptr;
    inputBots_.Broadcast(kMsgPointerMoved, 0.0f, 0.0f, 0.0f, nullptr, 0);
    lastEvent_ = scene->lastEvent = Root()->DispatchMouseMove();
    return lastEvent_;
}

int32_t ZCWindow::Update() {
    if (closed_) return 0;
    // Scripts and transitions step before the widgets, so the widgets update with this frame's
    // placement.
    scripts_.Update();
    transitions_.Update();
    scene->lastEvent = Root()->DispatchUpdate();
    // Checked again because the transitions may just have finished a hide; a closed window gets no
    // OnUpdate, bot update or second tick.
    if (closed_) return 0;
    OnUpdate();
    inputBots_.Update();
    secondAccumulator_ += FrameDelta();
    if (secondAccumulator_ >= 1.0f) {
        OnSecond();
        // The remainder is dropped, not carried over: three frames of 0.4 reach 1.2, call OnSecond
        // once and start again from 0.
        secondAccumulator_ = 0.0f;
    }
    return 2;
}

void ZCWindow::Render() {
    // Drawn from back to front: background, widgets, input bots, then what the subclass adds.
    if (background) background->Draw();
    scene->Draw();
    inputBots_.Draw();
    OnAfterRender();
}

std::string ZCWindow::GetItemSound(int32_t widgetId) const {
    const auto found = sounds.find(widgetId);
    return found == sounds.end() ? std::string() : found->second;
}

void ZCWindow::HideThroughManager() {
    if (!manager) return;
    // The lookup goes by name, so the window that hides is the one the manager holds as active,
    // which need not be this object.
    if (ZCWindow* active = manager->FindActiveWindow(name)) active->Hide(false);
}

// ---- input bots ----

void ZCWindow::AddInputBot(std::unique_ptr<ZC_BASE> bot) {
    // Ownership passes to the list, which deletes the bot.
    inputBots_.Add(bot.release());
}

void ZCWindow::AddBorrowedInputBot(ZC_BASE* bot) {
    if (!bot) return;
    // Remembered separately so the destructor can take it out again.
    borrowedInputBots_.push_back(bot);
    inputBots_.AddBorrowed(bot);
}

bool ZCWindow::RemoveInputBot(ZC_BASE* bot) {
    // An owned bot is not in this vector, so the erase does nothing for it. After the removal the
    // caller is responsible for deleting an owned bot.
    std::erase(borrowedInputBots_, bot);
    return inputBots_.Remove(bot);
}

}  // namespace ZAR
