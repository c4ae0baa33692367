#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/gcGridSettings.h"
#include "game/gameplay/gcProcess.h"
#include "tests/support/TestRepository.h"

namespace ZAR {
class ZC_FONT_LIBRARY;
}

namespace board_testing {

// Records the board's events in order, as text: "12 c,r t" for the selection events with
// their cell and tool, "16" and "17", "18 c,r" and "19 c,r", "20 [c,r c,r]" for the lists.
// Registered after the board, where the level controller will be.
class EventRecorder : public ZAR::gListener {
public:
    explicit EventRecorder(ZAR::gBroadcaster& hub);
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<std::string> Take();
    void Record(int32_t event, std::string text);

    std::vector<std::string> events;
    // Runs inside the delivery of an event, after it is recorded.
    std::function<void(int32_t event)> onEvent;

    // What each closure is given: the recorder and the event it stands for.
    struct Delivery {
        EventRecorder* recorder;
        int32_t event;
    };

private:
    ZAR::gBroadcaster& hub_;
    std::vector<std::unique_ptr<Delivery>> deliveries_;
};

std::string Place(const gcElement* cell);
std::string Places(const CellList& cells);

// The settings of a level of `columns` x `rows` cells of 26 pixels in blocks of `block`
// cells with a 2-pixel gap, centred at (500, 400).
void SetGeometry(gcGridSettings& settings, int columns, int rows, int block = 5,
                 uint32_t bonuses = 0);
// A "gElements" element for rows of '#' (filled) and '.' (empty).
std::string ElementsXml(const std::vector<std::string>& rows);

// The project's own Resources with the folders a level draws from mounted (fonts, board art,
// gameplay files, backgrounds) and the shipped fonts list read into `fonts`.
std::unique_ptr<testkit::ShippedRepository> ShippedLevelArt(ZAR::ZC_FONT_LIBRARY& fonts);

// Reads the board's share of the shipped effects file into the settings: the animations by
// name (with their textures), the selection number style, the settings.
bool LoadShippedEffects(gcGridSettings& settings, const ZAR::ZC_FONT_LIBRARY& fonts);

// A minimal "numbers" file and a board over it, with a hub and an event recorder.
class BoardTest : public ::testing::Test {
protected:
    static constexpr const char* kNumbersFile = "numbers.xml";

    BoardTest();
    // Builds the level of those rows on the board; what Load answered.
    bool LoadRows(const std::vector<std::string>& rows, int block = 5, uint32_t bonuses = 0);
    // Runs the board's update `frames` times with that frame delta.
    void Run(int frames, float delta = 0.1f);
    gcElement* At(int column, int row) { return board->CellAt(column, row); }

    testkit::TestRepository resources;
    ZAR::gBroadcaster hub;
    ZAR::ZCPropertyMap gameplaySettings;
    gcGridSettings settings;
    std::unique_ptr<gcProcess> board;
    std::unique_ptr<EventRecorder> recorder;
    pugi::xml_document level;
};

}  // namespace board_testing
