/*
 * Pushes synthetic SDL events through PumpMessages and checks what reaches the input state and the
 * engine callback slots. The helpers queue key, text, button, motion and window events; the pump
 * turns them into counters, the typed character and the pointer, and raises slots whose handlers
 * log into g_raised. The SDL queue, the slot table and g_raised outlive a single test, so SetUp
 * clears the queue and the log, and TearDown empties the slots. The last test needs none of this
 * and checks the set of control codes alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/MessagePump.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/render/ZS_INPUT_STATE.h"

using namespace ZAR;

namespace {

// Every raise of slots 11 to 16 as (slot, argument); -1 stands for "the user value".
std::vector<std::pair<int, intptr_t>> g_raised;
// A handler receives the argument but not the slot it was raised from, so the slot number is fixed
// at compile time and each slot gets a function of its own.
template <int Slot>
intptr_t Record(intptr_t argument) {
    g_raised.push_back({Slot, argument});
    return 0;
}
constexpr intptr_t kUserValue = -1;

// Synthetic SDL events through the real pump; no display is needed for the event queue.
class PumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue belongs to the process, so an event left over from an earlier test would
        // otherwise be pumped by this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        g_raised.clear();
        Install<kSlotClose>();
        Install<kSlotKeyUp>();
        Install<kSlotFocusLost>();
        Install<kSlotKeyDown>();
        Install<kSlotFocusGained>();
        Install<kSlotPointerMoved>();
    }
    void TearDown() override {
        // Relies on the slot numbers from kSlotClose to kSlotPointerMoved being consecutive. The
        // table holds plain pointers: the callback is deleted here, even one that a test put in
        // place of the recorder, and the entry is nulled so that no later raise reaches freed
        // memory.
        for (int slot = kSlotClose; slot <= kSlotPointerMoved; ++slot) {
            delete g_EngineCallbacks.slots[slot];
            g_EngineCallbacks.slots[slot] = nullptr;
        }
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    template <int Slot>
    void Install() {
        // Overwrites the entry without freeing what was there, so a test that swaps a handler
        // deletes the old one first.
        g_EngineCallbacks.slots[Slot] = CreateCallback(Record<Slot>);
        g_EngineCallbacks.slots[Slot]->userValue = kUserValue;
    }

    static void Key(Uint32 type, SDL_Keycode key, Uint16 mod = 0, Uint8 repeat = 0) {
        // SDL_PushEvent copies the event, so a local one is enough. Pushing does not change SDL's
        // own keyboard state, so the modifiers have to travel in the event.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void Down(SDL_Keycode key, Uint16 mod = 0) { Key(SDL_KEYDOWN, key, mod); }
    static void Up(SDL_Keycode key) { Key(SDL_KEYUP, key); }
    static void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the copy stops one byte short of the end, so the text stays
        // terminated even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    static void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
    }
    // One update pass: advance the counters, then pump.
    void Pass() {
        // The order matters: a press pumped in this pass reads 1 afterwards. With the pump first,
        // the advance would already have made it 2.
        input.Advance();
        PumpMessages(input, window);
    }

    ZS_INPUT_STATE input;
    // While this is null, event coordinates become the pointer unchanged. A window set here is not
    // owned and must live as long as the test pumps.
    const ZC_WINDOW* window = nullptr;
};

// Follows one key through its life: the press makes the counter 1, the release makes Key return
// -1, and the next advance brings it back to 0 and clears lastKeyCode. Both pumps before that run
// without an advance, so press and release fall in the same pass.
TEST_F(PumpTest, PressAndReleaseInOnePass) {
    Down(SDLK_a);
    PumpMessages(input, window);
    EXPECT_EQ(input.keys['A'], 1);
    Up(SDLK_a);
    PumpMessages(input, window);
    EXPECT_EQ(input.Key('A'), -1);
    EXPECT_EQ(input.lastKeyCode, 'A');
    Pass();
    EXPECT_EQ(input.keys['A'], 0);
    EXPECT_EQ(input.lastKeyCode, 0);
    EXPECT_EQ(g_raised,
              (std::vector<std::pair<int, intptr_t>>{{kSlotKeyDown, 'A'}, {kSlotKeyUp, 'A'}}));
}

TEST_F(PumpTest, CountersChangeBeforeTheirSlotIsRaised) {
    // These are static because a lambda without captures can use them and still convert to a plain
    // function pointer.
    static ZS_INPUT_STATE* watched;
    static int seenAtPress;
    watched = &input;
    // A value no counter takes here, so a handler that is not called cannot look like a pass.
    seenAtPress = -100;
    delete g_EngineCallbacks.slots[kSlotKeyDown];
    g_EngineCallbacks.slots[kSlotKeyDown] = CreateCallback([](intptr_t code) -> intptr_t {
        seenAtPress = watched->Key(int(code));
        return 0;
    });
    Down(SDLK_a);
    Up(SDLK_a);
    Down(SDLK_a);  // pressed again in the pass it was released in: 255 wraps to 0
    PumpMessages(input, window);
    // The handler runs for both presses and the second one leaves its value. The counter goes 1,
    // 255, 0, so 0 shows that the press was counted first; a slot raised before counting would
    // have seen -1.
    EXPECT_EQ(seenAtPress, 0);
    EXPECT_EQ(input.keys['A'], 0);
}

TEST_F(PumpTest, AHandlerThatPumpsAgainLosesNoEvent) {
    // A press handler that steps the engine pumps again from inside the pump.
    static ZS_INPUT_STATE* state;
    static std::vector<intptr_t> seen;
    state = &input;
    seen.clear();
    delete g_EngineCallbacks.slots[kSlotKeyDown];
    g_EngineCallbacks.slots[kSlotKeyDown] = CreateCallback([](intptr_t code) -> intptr_t {
        seen.push_back(code);
        // Only A pumps again, so the nested C presses end the recursion.
        if (code == 'A') {
            for (int i = 0; i < 40; ++i) Down(SDLK_c);
            PumpMessages(*state, nullptr);
        }
        return 0;
    });
    Down(SDLK_a);
    Down(SDLK_b);
    PumpMessages(input, window);
    // One A, forty C and one B make 42. B was queued before the C presses yet comes last, so the
    // outer pump had already taken it from the queue when the handler for A ran, and it must still
    // deliver it after the nested pump returns.
    ASSERT_EQ(seen.size(), 42u);
    EXPECT_EQ(seen.front(), 'A');
    EXPECT_EQ(seen[1], 'C');
    EXPECT_EQ(seen.back(), 'B');
}

TEST_F(PumpTest, HeldKeysClimbAndWrapBelow126) {
    Down(SDLK_SPACE);
    PumpMessages(input, window);
    // Held without repeats: 1, 2, ... 125, then 2 again.
    std::vector<int> seen;
    for (int pass = 0; pass < 130; ++pass) {
        Pass();
        seen.push_back(input.keys[' ']);
    }
    // The press left 1, so index n holds n + 2 on the way up: index 123 is 125, and index 124 is
    // the wrap to 2. It wraps to 2 and not to 1, so a held key does not look newly pressed.
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[123], 125);
    EXPECT_EQ(seen[124], 2);
    // With key repeats the presses count too; after an advance it never passes 125.
    for (int pass = 0; pass < 300; ++pass) {
        input.Advance();
        // Checked between the advance and the pump, since a repeat pumped later in the pass adds
        // to the counter.
        ASSERT_GE(input.keys[' '], 2);
        ASSERT_LE(input.keys[' '], 125);
        if (pass % 3 == 0) Key(SDL_KEYDOWN, SDLK_SPACE, 0, 1);
        PumpMessages(input, window);
    }
}

TEST_F(PumpTest, TheTypedCharacterFollowsTheCapitalRuleOrTheTextEvent) {
    struct Case {
        const char* name;
        Uint16 mod;
        const char* text;  // nullptr: no text event
        wchar_t typed;
    };
    // Without a text event, a letter is a capital when exactly one of caps lock and shift is on,
    // so both together give a small a. A text event replaces that guess with its own character,
    // decoded from UTF-8.
    for (const Case& c :
         {Case{"plain", 0, nullptr, L'a'}, Case{"shift", KMOD_LSHIFT, nullptr, L'A'},
          Case{"caps lock", KMOD_CAPS, nullptr, L'A'},
          Case{"caps lock and shift", KMOD_CAPS | KMOD_RSHIFT, nullptr, L'a'},
          Case{"text event", KMOD_LSHIFT, "A", L'A'},
          Case{"text beyond ASCII", 0, "\xc3\xa9", L'\u00e9'}}) {
        Down(SDLK_a, c.mod);
        // The text has to be queued right behind its key press, because text without a press is
        // dropped.
        if (c.text) Text(c.text);
        Pass();
        EXPECT_EQ(input.typedCharacter, c.typed) << c.name;
        EXPECT_EQ(input.keys[ZS_INPUT_STATE::kCapsLock],
                  ((c.mod & KMOD_CAPS) != 0) != ((c.mod & KMOD_SHIFT) != 0))
            << c.name;
        Up(SDLK_a);
        Pass();
    }
    // Digits keep their own character with shift held when no text event comes.
    Down(SDLK_1, KMOD_LSHIFT);
    Pass();
    EXPECT_EQ(input.typedCharacter, L'1');
}

TEST_F(PumpTest, TheCapsLockEntryIsTheCapitalRuleNotACounter) {
    Down(SDLK_a, KMOD_CAPS);
    Pass();
    ASSERT_EQ(input.keys[ZS_INPUT_STATE::kCapsLock], 1);
    // An ordinary counter set to 1 would stand at 6 after these five passes.
    for (int pass = 0; pass < 5; ++pass) Pass();
    EXPECT_EQ(input.keys[ZS_INPUT_STATE::kCapsLock], 1) << "advances leave it";
    // Its own key raises its slots but neither counts nor releases the entry.
    g_raised.clear();
    Down(SDLK_CAPSLOCK, KMOD_CAPS);
    PumpMessages(input, window);
    EXPECT_EQ(input.keys[ZS_INPUT_STATE::kCapsLock], 1);
    Up(SDLK_CAPSLOCK);
    Pass();
    EXPECT_EQ(input.keys[ZS_INPUT_STATE::kCapsLock], 1);
    EXPECT_EQ(g_raised,
              (std::vector<std::pair<int, intptr_t>>{{kSlotKeyDown, 20}, {kSlotKeyUp, 20}}));
    // This press carries neither modifier, so the rule gives 0. The second pass shows that an
    // advance leaves a 0 alone as well.
    Down(SDLK_a);  // caps lock off again, no shift
    Pass();
    Pass();
    EXPECT_EQ(input.keys[ZS_INPUT_STATE::kCapsLock], 0);
}

TEST_F(PumpTest, ControlKeysRaiseTheirSlotButTypeNothing) {
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN,
                            SDLK_ESCAPE, SDLK_DELETE, SDLK_LSHIFT}) {
        // The previous key's release is in the log too, and the size check below counts on this
        // press being the sole entry.
        g_raised.clear();
        Down(key);
        Pass();
        EXPECT_EQ(input.typedCharacter, 0) << SDL_GetKeyName(key);
        ASSERT_EQ(g_raised.size(), 1u) << SDL_GetKeyName(key);
        EXPECT_EQ(g_raised[0].first, kSlotKeyDown);
        Up(key);
        Pass();
    }
    // The expected values are Win32 virtual key codes, not SDL's: keypad 5 is 101 rather than the
    // 53 of the digit on the main row.
    const std::pair<SDL_Keycode, intptr_t> codes[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},   {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27},
        {SDLK_LEFT, 37},     {SDLK_DOWN, 40}, {SDLK_F1, 112},    {SDLK_KP_5, 101}};
    for (auto [key, code] : codes) {
        g_raised.clear();
        Down(key);
        Pass();
        ASSERT_FALSE(g_raised.empty());
        EXPECT_EQ(g_raised[0].second, code) << SDL_GetKeyName(key);
    }
    // Tab is not a control key: it types 9, which the text line refuses itself.
    Down(SDLK_TAB);
    Pass();
    EXPECT_EQ(input.typedCharacter, 9);
}

// SDL numbers left, middle and right 1, 2 and 3, while the key table uses 1, 4 and 2. The X press
// sets a typed character that the buttons then clear, and the unmapped button leaves lastKeyCode
// at 1, the left one. Though the button events move the pointer, the expected log holds no pointer
// slot.
TEST_F(PumpTest, ButtonsAreRemappedAndResetTheTypedCharacter) {
    Down(SDLK_x);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 30, 40);  // Win32 has no code for it here
    Pass();
    EXPECT_EQ(input.typedCharacter, 0);
    EXPECT_EQ(input.lastKeyCode, 1);
    EXPECT_EQ(input.keys[2], 1);
    EXPECT_EQ(input.keys[4], 1);
    EXPECT_EQ(input.Key(1), -1);
    EXPECT_EQ(input.pointer.x, 30);  // button events carry the pointer
    EXPECT_EQ(input.pointer.y, 40);
    EXPECT_EQ(input.previousPointer.x, 10);
    EXPECT_EQ(g_raised, (std::vector<std::pair<int, intptr_t>>{{kSlotKeyDown, 'X'},
                                                               {kSlotKeyDown, 2},
                                                               {kSlotKeyDown, 4},
                                                               {kSlotKeyDown, 1},
                                                               {kSlotKeyUp, 1}}));
}

TEST_F(PumpTest, AButtonEventMovingThePointerAlongOneAxisMovesIt) {
    Motion(30, 40);
    Pass();
    struct Case {
        Uint32 type;
        int x, y;
    } cases[] = {
        {SDL_MOUSEBUTTONDOWN, 30, 70},  // y only
        {SDL_MOUSEBUTTONUP, 55, 70},    // x only
        {SDL_MOUSEBUTTONDOWN, 55, 70},  // neither
    };
    // The cases build on each other from (30, 40). The previous pointer becomes (30, 40), then
    // (30, 70), and stays there in the third case, because a click in place is not a move.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        const ZS_VECTOR2i before = input.pointer;
        const ZS_VECTOR2i previous = input.previousPointer;
        Button(c.type, SDL_BUTTON_LEFT, c.x, c.y);
        Pass();
        EXPECT_EQ(input.pointer.x, c.x);
        EXPECT_EQ(input.pointer.y, c.y);
        // A change counts as a move: the old position becomes the previous one.
        const bool moved = c.x != before.x || c.y != before.y;
        EXPECT_EQ(input.previousPointer.x, moved ? before.x : previous.x);
        EXPECT_EQ(input.previousPointer.y, moved ? before.y : previous.y);
    }
}

TEST_F(PumpTest, ThePointerGoesThroughTheLetterbox) {
    ZC_WINDOW full(1024, 768);
    full.desktopWidth = 1920;
    full.desktopHeight = 1080;
    full.SetMode(1024, 768, true, true);
    // The height limits the scale: 1080 / 768 = 1.40625. The picture is then 1024 * 1.40625 = 1440
    // wide, which leaves (1920 - 1440) / 2 = 240 on either side.
    EXPECT_FLOAT_EQ(full.letterboxScale, 1.40625f);
    EXPECT_FLOAT_EQ(full.letterboxOffsetX, 240.0f);
    EXPECT_FLOAT_EQ(full.letterboxOffsetY, 0.0f);
    window = &full;
    Motion(240, 0);
    Pass();
    EXPECT_EQ(input.pointer.x, 0);
    EXPECT_EQ(input.pointer.y, 0);
    Motion(1680, 1080);
    Pass();
    EXPECT_EQ(input.pointer.x, 1024);
    EXPECT_EQ(input.pointer.y, 768);
    EXPECT_EQ(input.previousPointer.x, 0);
    // The offset comes off before the division: (960 - 240) / 1.40625 = 512 and 540 / 1.40625 =
    // 384, the middle of the game area.
    Motion(960, 540);
    Pass();
    EXPECT_EQ(input.pointer.x, 512);
    EXPECT_EQ(input.pointer.y, 384);
    EXPECT_EQ(g_raised.size(), 3u);
    EXPECT_EQ(g_raised[0], (std::pair<int, intptr_t>{kSlotPointerMoved, kUserValue}));

    full.SetMode(1024, 768, false, true);  // windowed: client coordinates as they are
    Motion(240, 100);
    Pass();
    EXPECT_EQ(input.pointer.x, 240);
    EXPECT_EQ(input.pointer.y, 100);
}

TEST_F(PumpTest, FocusAndCloseRaiseTheirSlots) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_CLOSE);
    // A window move has no slot, so four window events give three raises, in the order they were
    // queued.
    Window(SDL_WINDOWEVENT_MOVED);
    Text("stray");  // a text event without its key press is dropped
    Pass();
    EXPECT_EQ(g_raised, (std::vector<std::pair<int, intptr_t>>{{kSlotFocusLost, kUserValue},
                                                               {kSlotFocusGained, kUserValue},
                                                               {kSlotClose, kUserValue}}));
    EXPECT_EQ(input.typedCharacter, 0);
}

TEST_F(PumpTest, SystemKeysRaiseNoSlotsButAltGrTypes) {
    // The left Alt, keys pressed with it held, their releases and F10 are the window
    // system's: no counter and no slot.
    Down(SDLK_LALT, KMOD_LALT);
    Down(SDLK_x, KMOD_LALT);
    Text("x");
    Key(SDL_KEYUP, SDLK_x, KMOD_LALT);
    Up(SDLK_LALT);
    Down(SDLK_F10);
    Up(SDLK_F10);
    Pass();
    EXPECT_TRUE(g_raised.empty());
    EXPECT_EQ(input.keys['X'], 0);
    EXPECT_EQ(input.keys[18], 0);
    EXPECT_EQ(input.keys[121], 0);
    EXPECT_EQ(input.typedCharacter, 0);

    // A key pressed before the Alt keeps its release.
    Down(SDLK_y);
    Down(SDLK_LALT, KMOD_LALT);
    Key(SDL_KEYUP, SDLK_y, KMOD_LALT);
    Up(SDLK_LALT);
    Pass();
    EXPECT_EQ(g_raised,
              (std::vector<std::pair<int, intptr_t>>{{kSlotKeyDown, 'Y'}, {kSlotKeyUp, 'Y'}}));
    g_raised.clear();

    // AltGr, the right Alt or a layout's mode key, types its characters.
    Down(SDLK_RALT, KMOD_RALT);
    Down(SDLK_q, KMOD_RALT);
    Text("@");
    Pass();
    EXPECT_EQ(input.typedCharacter, L'@');
    EXPECT_EQ(input.keys['Q'], 1);
    Down(SDLK_e, KMOD_MODE);
    Text("\xE2\x82\xAC");
    Pass();
    EXPECT_EQ(input.typedCharacter, L'\u20AC');
    EXPECT_EQ(g_raised, (std::vector<std::pair<int, intptr_t>>{
                            {kSlotKeyDown, 18}, {kSlotKeyDown, 'Q'}, {kSlotKeyDown, 'E'}}));
    g_raised.clear();

    // The close shortcut closes as the close button does, once however long it is held.
    Down(SDLK_F4, KMOD_LALT);
    // A held key arrives as a press with the repeat flag set; it must not raise the close slot a
    // second time.
    Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT, 1);
    Up(SDLK_F4);
    Pass();
    EXPECT_EQ(g_raised, (std::vector<std::pair<int, intptr_t>>{{kSlotClose, kUserValue}}));
    EXPECT_EQ(input.keys[115], 0);
}

TEST(ControlKeys, AreASetOverEveryCode) {
    int count = 0;
    // The range runs far past both ends of the key table, so negative and large codes must be
    // answered too. The count of 14 equals the length of the list below, so no other code in the
    // range belongs to the set.
    for (int code = -300; code < 600; ++code) count += IsControlKey(code);
    EXPECT_EQ(count, 14);
    for (int code : {8, 13, 16, 17, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46})
        EXPECT_TRUE(IsControlKey(code));
    for (int code : {0, 1, 7, 9, 12, 32, 41, 65, 255}) EXPECT_FALSE(IsControlKey(code));
}

}  // namespace
