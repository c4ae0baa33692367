/*
 * Builds small boards in memory for the gameplay tests and turns what the board broadcasts into
 * text that a test can compare. The fixture's constructor wires settings, hub, board and recorder;
 * LoadRows turns picture rows into XML and loads it, and Run advances the result. Events then pass
 * from the hub through closures to the recorder's Record, and Take hands over what has gathered.
 * The shipped helpers instead read the project's real art, fonts and effects, for tests that draw.
 */
#include "tests/game/gameplay/BoardFixture.h"

#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "game/gameplay/GameplayEvents.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace board_testing {

using namespace ZAR;

std::string Place(const gcElement* cell) {
    return cell ? std::to_string(cell->column) + "," + std::to_string(cell->row) : "none";
}

// The separator goes before each entry but the first, so no cells give "[]" and two give "[0,0
// 1,0]".
std::string Places(const CellList& cells) {
    std::string text = "[";
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? " " : "") + Place(cells[i]);
    return text + "]";
}

namespace {

using Delivery = EventRecorder::Delivery;

// One function serves several events and its arguments don't tell which, so self is a Delivery
// holding the event number, not the recorder itself.
void OnSelection(void* self, gcElement* cell, GEElement::Type tool) {
    auto* d = static_cast<Delivery*>(self);
    d->recorder->Record(d->event,
                        std::to_string(d->event) + " " + Place(cell) + " " + std::to_string(tool));
}

void OnCell(void* self, gcElement* cell) {
    auto* d = static_cast<Delivery*>(self);
    d->recorder->Record(d->event, std::to_string(d->event) + " " + Place(cell));
}

// The list must not be null. It becomes text at once, so later changes to the list don't alter the
// record.
void OnList(void* self, const CellList* cells) {
    auto* d = static_cast<Delivery*>(self);
    d->recorder->Record(d->event, std::to_string(d->event) + " " + Places(*cells));
}

// Here the event number is compiled in, so self is the recorder and no Delivery is needed.
template <int32_t Event>
void OnPlain(void* self) {
    static_cast<EventRecorder*>(self)->Record(Event, std::to_string(Event));
}

}  // namespace

EventRecorder::EventRecorder(gBroadcaster& hub) : hub_(hub) {
    auto delivery = [this](int32_t event) {
        // Each Delivery has its own allocation, so the raw pointer given to a closure stays good
        // while the vector grows.
        deliveries_.push_back(std::make_unique<Delivery>(Delivery{this, event}));
        return deliveries_.back().get();
    };
    for (int32_t event : {12, 13, 14, 15})
        Subscribe(event, Closure<void(gcElement*, GEElement::Type)>(delivery(event), &OnSelection));
    for (int32_t event : {18, 19})
        Subscribe(event, Closure<void(gcElement*)>(delivery(event), &OnCell));
    for (int32_t event : {20, 21, 22})
        Subscribe(event, Closure<void(const CellList*)>(delivery(event), &OnList));
    // The template argument must equal the subscribed number, because the recorded text is made
    // from it.
    Subscribe(16, this, &OnPlain<16>);
    Subscribe(17, this, &OnPlain<17>);
    hub_.AddListener(this);
}

// The hub must outlive the recorder, which leaves it here before the deliveries are freed.
EventRecorder::~EventRecorder() {
    hub_.RemoveListener(this);
}

std::vector<std::string> EventRecorder::Take() {
    std::vector<std::string> taken;
    // The swap leaves events empty, so the next Take returns just what came in between.
    taken.swap(events);
    return taken;
}

void EventRecorder::Record(int32_t event, std::string text) {
    // Stored before the hook runs, so onEvent finds the event in the list and whatever it triggers
    // is recorded after it.
    events.push_back(std::move(text));
    if (onEvent) onEvent(event);
}

void SetGeometry(gcGridSettings& settings, int columns, int rows, int block, uint32_t bonuses) {
    settings.cellSize = {26, 26};
    settings.blockShift = {-2, -2};
    settings.grid = {columns, rows};
    settings.blockSize = {block, block};
    settings.position = {500.0f, 400.0f};
    settings.bonuses = bonuses;
    // Derive comes after the fields are set. For 10 columns in blocks of 5, BoardExtent gives 2 *
    // 130 + 3 * 2 = 266 pixels.
    settings.Derive();
}

// Cells follow each other row by row with no row marks, so the grid size must come from the
// settings. Any character other than '#' counts as empty.
std::string ElementsXml(const std::vector<std::string>& rows) {
    std::string xml = "<gElements>";
    for (const std::string& row : rows)
        for (char c : row) xml += c == '#' ? "<element type=\"100\"/>" : "<element type=\"101\"/>";
    return xml + "</gElements>";
}

std::unique_ptr<testkit::ShippedRepository> ShippedLevelArt(ZC_FONT_LIBRARY& fonts) {
    auto resources = std::make_unique<testkit::ShippedRepository>();
    for (const char* folder : {"data/share/font", "data/share/main/board",
                               "data/share/main/gameplay", "data/share/main/backgrounds"})
        EXPECT_EQ(resources->Mount(folder), 1) << folder;
    // The font folder has to be mounted first. Failures here are recorded without stopping, so
    // callers check HasFailure.
    EXPECT_GT(fonts.Load("data/share/font fonts.xml"), 0);
    return resources;
}

bool LoadShippedEffects(gcGridSettings& settings, const ZC_FONT_LIBRARY& fonts) {
    pugi::xml_document* document = AcquireSceneXml("data/share/main/gameplay effects.xml");
    if (!document) return false;
    const bool read = settings.LoadEffects(document->document_element(), &fonts);
    // Released before the answer is worked out, so a failed read gives the document back too.
    ReleaseSceneXml(document);
    return read && settings.selectionNumberStyle.font && settings.FindAnimation("square") &&
           settings.FindAnimation("cross");
}

BoardTest::BoardTest() {
    resources.Write(kNumbersFile,
                    "<numbers>"
                    "<numbersLeft font=\"clue\" font_color=\"ff000000\" font_cross=\"ff808080\" "
                    "interval=\"14\" shift_first=\"12 10\"/>"
                    "<numbersUp font=\"clue\" font_color=\"ff000000\" font_cross=\"ff808080\" "
                    "interval=\"14\" shift_first=\"10 12\"/>"
                    "</numbers>");
    resources.Mount("");
    gameplaySettings.SetString("numbers", kNumbersFile);
    settings.effectsSettings.SetFloat("open_delay", 0.5f);
    board = std::make_unique<gcProcess>(&settings, hub);
    board->SetGameplaySettings(&gameplaySettings);
    // Created last, so that it joins the hub after the board.
    recorder = std::make_unique<EventRecorder>(hub);
}

// The width is taken from the first row, so all rows must be equally long; no rows give a grid of
// 0 by 0.
bool BoardTest::LoadRows(const std::vector<std::string>& rows, int block, uint32_t bonuses) {
    SetGeometry(settings, rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                static_cast<int>(rows.size()), block, bonuses);
    level.reset();
    EXPECT_TRUE(level.load_string(ElementsXml(rows).c_str()));
    return board->Load(level.document_element());
}

void BoardTest::Run(int frames, float delta) {
    // The delta holds for the whole loop: Run(5) with the default 0.1 adds up to the open_delay of
    // 0.5.
    testkit::FrameDeltaScope scope(delta);
    for (int i = 0; i < frames; ++i) board->Update();
}

}  // namespace board_testing
