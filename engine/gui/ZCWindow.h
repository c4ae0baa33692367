#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/math/Transform.h"
#include "engine/scene/Closure.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "engine/scene/ZT_BOT_SLEEP.h"

namespace ZAR {

class G_SPRITE;
class ZC_GUI_OBJECT;
class ZC_GUI_SCENE;
class ZCWindowManager;
struct ZS_GUI_EVENT;

// The game area the placements are computed in.
inline constexpr float kWindowAreaWidth = 1024.0f;
inline constexpr float kWindowAreaHeight = 768.0f;

// "_typeOpen" and "_typeClose".
enum WindowShowType : int32_t {
    SH_MOMENTAL = 0,
    SH_FADE = 1,
    SH_MOVE_UP = 2,
    SH_MOVE_DOWN = 3,
    SH_MOVE_LEFT = 4,
    SH_MOVE_RIGHT = 5,
    SH_OTHER = 6,  // no offset, but moved like 2 to 5
};

// "_typePos".
enum WindowPositionType : int32_t {
    POS_MIDDLE_SCREEN = 0,
    POS_IN_PIX = 1,
    POS_FRACTIONS = 2,
};

// What callers may watch on a window. The window's own records that end a transition are
// separate and private; these are only ever set by callers.
struct WindowObservers {
    Closure<void(int32_t widgetId)> click;
    Closure<void()> showBegin;
    Closure<void()> showStarted;
    Closure<void()> showEnd;
    Closure<void()> hideBegin;
    Closure<int32_t()> hideStarted;  // when set, its result is Hide's result
    Closure<void()> hideEnd;
    Closure<void()> disable;
    Closure<void()> enable;
    Closure<void(const std::string& sound)> itemSound;
};

// A sleep that copies a whole placement into a target when its delay has run out.
ZT_BOT_SLEEP<ZS_TRANSFORM3_AUTO>* CreateTransformSleepBot(ZS_TRANSFORM3_AUTO* target, float delay,
                                                          const ZS_TRANSFORM3_AUTO& value);

// The base of every window: a widget tree read from a window description, an optional
// full-screen background, scripted bots started at each show, sounds per widget id, and timed
// show and hide transitions that move, fade or jump the whole tree through its placement.
// Subclasses hear about each step through the virtual hooks.
//
// Threads: created, loaded and activated on the loader thread (no hook or load makes a GL
// call); everything else on the main thread.
class ZCWindow {
public:
    ZCWindow();
    virtual ~ZCWindow();
    ZCWindow(const ZCWindow&) = delete;
    ZCWindow& operator=(const ZCWindow&) = delete;

    // The background (when its texture is bound), the widgets, the input bots, OnAfterRender.
    virtual void Render();
    // Every key or button press: -109 during a transition; otherwise the widgets' event as an
    // integer (0 for none). A click calls only OnButton.
    virtual intptr_t OnMouseDown(int32_t button);
    // Every release: none during a transition. A click plays the item sound, calls OnButton,
    // then the click observer. Gives the widgets' event, whatever its code.
    virtual ZS_GUI_EVENT* OnMouseUp(int32_t button);
    // The input bots first (message 49), then the widgets.
    virtual ZS_GUI_EVENT* OnMouseMove();

    virtual void OnLoadAttributes(const pugi::xml_node& element) { (void)element; }
    virtual void OnLoadGui(const pugi::xml_node& gui) { (void)gui; }
    virtual void OnLoadSettings(const pugi::xml_node& settings) { (void)settings; }
    virtual void OnShowBegin() {}
    virtual void OnShowStarted() {}
    virtual void OnShowEnd() {}
    virtual void OnHideBegin() {}
    // Hide's result unless a hide-started observer is set; 1 here.
    virtual int32_t OnHideStarted() { return 1; }
    virtual void OnHideEnd() {}
    virtual void OnDisable() {}
    virtual void OnEnable() {}
    // Re-reads game state (after loading, a player change, a purchase).
    virtual void Refresh() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnAfterRender() {}
    virtual void OnUpdate() {}
    virtual void OnSecond() {}
    virtual void OnButton(int32_t widgetId) = 0;
    // Once per frame while active: 0 when closed, else 2.
    virtual int32_t Update();

    // Reads a window description; nothing for a missing element.
    void Load(const pugi::xml_node& element);
    // Derives the show start, the hide end and the placement from the kinds and "_position".
    void ComputeTransforms();
    // Loads the widgets' and the background's resources once (no GL call), then message 50 to
    // the input bots and OnActivate.
    void Activate();
    // Releases the resources at once, or after the running transition when one runs.
    void Deactivate();
    // Releases the resources at once, whatever transition runs (at shutdown).
    void DeactivateNow();
    // Starts the show transition. Nothing when shown; during a hide, the hide finishes (its
    // observers fire) and the window shows again at once.
    void Show(bool immediate);
    // Starts the hide transition; 0 when not shown or already hiding.
    int32_t Hide(bool immediate);
    // Deletes the running scripts and starts the bots of every description again.
    void StartBotScripts();
    // The fade step: the alpha of every widget of the tree.
    void ApplyFadeAlpha(float alpha);
    // The "sounds" entry of a widget id; empty when none.
    std::string GetItemSound(int32_t widgetId) const;

    // The functions of the records that end a transition (user value: the window).
    static intptr_t OnShowDone(intptr_t window);
    static intptr_t OnHideDone(intptr_t window);
    static int32_t ShowTypeFromName(const std::string& text);
    static int32_t PositionTypeFromName(const std::string& text);

    // Input bots take part in input (47, 48, 49 with the button as data), drawing, updates,
    // activation (50) and deactivation (51). An owned one is deleted with the window; a
    // borrowed one (a grid that its screen holds) never is.
    void AddInputBot(std::unique_ptr<ZC_BASE> bot);
    void AddBorrowedInputBot(ZC_BASE* bot);
    // Takes a bot out without deleting it; false when it is not there.
    bool RemoveInputBot(ZC_BASE* bot);
    const ZC_BOT_LIST& InputBots() const { return inputBots_; }

    ZC_GUI_OBJECT* Root() const;
    bool IsShown() const { return shown_; }
    bool IsClosed() const { return closed_; }
    bool IsHiding() const { return hiding_; }
    bool IsInTransition() const { return inTransition_; }
    bool IsActivated() const { return activated_; }
    bool IsDeactivationPending() const { return deactivationPending_; }
    ZS_GUI_EVENT* LastEvent() const { return lastEvent_; }
    const ZC_BOT_LIST& Transitions() const { return transitions_; }
    const ZC_BOT_LIST& Scripts() const { return scripts_; }
    // For a window that starts bots of its own during its show; StartBotScripts empties it.
    ZC_BOT_LIST& Scripts() { return scripts_; }
    float SecondAccumulator() const { return secondAccumulator_; }

    ZCWindowManager* manager = nullptr;
    std::unique_ptr<ZC_GUI_SCENE> scene;
    std::unique_ptr<G_SPRITE> background;
    std::string name = "gWidnow";
    // The parent of the widget tree: moving it moves the window.
    ZS_TRANSFORM3_AUTO placement;
    ZS_TRANSFORM3_AUTO showStart;
    ZS_TRANSFORM3_AUTO shownPlacement;
    ZS_TRANSFORM3_AUTO hideEnd;
    int32_t openKind = SH_MOVE_DOWN;
    int32_t closeKind = SH_MOVE_DOWN;
    int32_t positionKind = POS_MIDDLE_SCREEN;
    bool modal = false;
    int32_t layer = 0;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    float showDelay = 0.0f;
    float hideDelay = 0.0f;
    uint32_t startColor = 0xFFFFFFFFu;  // the background's at the start of a show
    uint32_t endColor = 0xFFFFFFFFu;    // while shown
    std::vector<ZCPropertyMap> botDescriptions;
    std::map<int32_t, std::string> sounds;
    WindowObservers observers;

protected:
    // Hides the active window of this window's name through the manager (not at once); a
    // window that was not shown through the manager stays.
    void HideThroughManager();

private:
    void LoadAttributes(const pugi::xml_node& element);
    void LoadBackground(const pugi::xml_node& element);
    void LoadSounds(const pugi::xml_node& element);
    // The tween that moves, fades or jumps the window to `to`; gives the time it runs.
    float StartPlacementTween(int32_t kind, bool immediate, float time, float delay,
                              const ZS_TRANSFORM3_AUTO& to, bool showing);
    void StartBackgroundTween(uint32_t from, uint32_t to, float time, float delay);
    // Lands every tween of the transitions list at its end (message 45).
    void FinishTweens();
    void FinishShow();
    void FinishHide();
    void ReleaseResources();
    void RestoreAlphaAfterFadeOut();

    ZS_GUI_EVENT* lastEvent_ = nullptr;
    ZC_BOT_LIST scripts_;
    ZC_BOT_LIST inputBots_;
    std::vector<ZC_BASE*> borrowedInputBots_;
    ZC_BOT_LIST transitions_;
    ZS_CALLBACK showDoneRecord_;
    ZS_CALLBACK hideDoneRecord_;
    float secondAccumulator_ = 0.0f;
    bool closed_ = false;
    bool shown_ = false;
    bool hiding_ = false;
    bool activated_ = false;
    bool inTransition_ = false;
    bool deactivationPending_ = false;
    bool fadedOut_ = false;       // the last hide faded the widgets out
    bool showAfterHide_ = false;  // a show arrived during the hide
    bool showAfterHideImmediate_ = false;
};

}  // namespace ZAR
