#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "engine/scene/ZC_COMMAND_QUEUE.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/CommandWords.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcClueNumbers.h"
#include "game/gameplay/gcCluePanel.h"
#include "game/gameplay/gcElement.h"

namespace ZAR {
class gBroadcaster;
class ZCPropertyMap;
class ZC_FONT_LIBRARY;
class G_ANIMATION;
}  // namespace ZAR
struct gcGridSettings;

// The keys of the board's cell lists.
enum CellLayer : int32_t {
    kAllCells = 0,       // every cell, row-major; the board owns the cells through this list
    kFilledCells = 1,    // the filled cells, row-major
    kRevealedCells = 2,  // the revealed filled cells, in the order they were revealed
    kSelection = 3,      // the selection, in line order from its first cell
};

// The puzzle board of the running level: the cells, the current selection, the clue numbers
// and their panels, the undo queue of open commands and the board's effect bots. The level
// controller embeds it, feeds it pointer input, commits selections and passes it the
// "process" commands; the board announces selection changes on the hub (12 to 17) and
// listens to the level start and the cell events (4, 18, 19, 22).
class gcProcess : public ZAR::gListener {
public:
    static constexpr size_t kLayers = 4;

    // The board subscribes after its clue numbers, so on every cell event the clue numbers
    // run first, then the board, then whoever subscribes later (the level controller).
    gcProcess(gcGridSettings* settings, ZAR::gBroadcaster& hub);
    virtual ~gcProcess();
    gcProcess(const gcProcess&) = delete;
    gcProcess& operator=(const gcProcess&) = delete;

    // What the level controller hands over: the gameplay settings (the key "numbers" names the
    // clue panels' file) and the game's fonts list.
    void SetGameplaySettings(const ZAR::ZCPropertyMap* settings) { gameplaySettings_ = settings; }
    void SetFontLibrary(const ZAR::ZC_FONT_LIBRARY* fonts) { fonts_ = fonts; }

    // Builds the level from its "gElements" element. A level whose cells do not match its
    // settings (columns x rows elements of type 100 or 101, at least one filled, no more
    // bonuses than filled cells) is refused before anything is built.
    bool Load(const pugi::xml_node& elements);
    void Unload();
    void Update();
    void Render();
    void AcquireTextures();
    void ReleaseTextures();

    gcElement* CellAt(int32_t column, int32_t row) const;
    gcElement* CellAt(ZAR::ZS_VECTOR2i place) const { return CellAt(place.x, place.y); }
    // The cell under a point in game pixels (block gaps are not taken into account).
    gcElement* CellUnder(int32_t x, int32_t y) const;
    gcElement* CellUnderPointer() const;
    float SolvedRatio() const;
    // A random filled cell that is neither opened, nor blocked, nor about to open; none when
    // there is no such cell (the random state then does not advance).
    gcElement* PickHintCell();
    // The straight line from a cell toward a place (a tie goes to the row).
    CellList LineCells(const gcElement* from, ZAR::ZS_VECTOR2i to) const;

    bool BeginSelection(GEElement::Type tool);
    bool BeginSelectionAt(GEElement::Type tool, ZAR::ZS_VECTOR2i place, bool force);
    bool ExtendSelection(GEElement::Type tool);
    bool ExtendSelectionTo(GEElement::Type tool, ZAR::ZS_VECTOR2i place, bool force);
    bool ResetSelection(bool silent);
    bool CommitSelection(GEElement::Type tool, bool force);
    bool OpenHintCell(gcElement* cell);

    // The words after "process::": effect_start, effect_end, fill, selection, make_bonus,
    // undo, block, is_block, reset_selection. Malformed commands do nothing.
    void ExecuteCommand(const gameplay::CommandWords& tokens);
    void SetAllBlocked(bool blocked, const std::string& animation);
    void SetBlocked(const std::vector<ZAR::ZS_VECTOR2i>& places, bool blocked,
                    const std::string& animation);
    // Board effects by kind (0 line, 1 random, 2 cell) over the cells.
    void StartEffect(int32_t kind, const CellList& cells, float time, float delay, float number,
                     const ZAR::G_ANIMATION& animation);
    void AddEffectBot(ZAR::ZC_BASE* bot) { effectBots.Add(bot); }

    CellList& Cells(CellLayer layer) { return cellLists[static_cast<size_t>(layer)]; }
    const CellList& Cells(CellLayer layer) const { return cellLists[static_cast<size_t>(layer)]; }
    // The undo queue of open commands.
    ZAR::ZC_COMMAND_QUEUE& CommandQueue() { return *commandQueue_; }
    int32_t Columns() const;
    int32_t Rows() const;
    gcGridSettings* Settings() const { return settings; }

    GEElement::Type tool = GEElement::Square;
    std::array<CellList, kLayers> cellLists;
    gcClueNumbers clueNumbers;
    gcCluePanel leftPanel{gcCluePanel::kRows};
    gcCluePanel topPanel{gcCluePanel::kColumns};
    gcGridSettings* settings;
    ZAR::ZC_BOT_LIST effectBots;
    bool selecting = false;

private:
    static void OnLevelStarted(void* self);
    static void OnCellRevealed(void* self, gcElement* cell);
    static void OnOpenUndone(void* self, const CellList* cells);

    bool LoadNumbersConfig();
    bool CheckCells(const pugi::xml_node& elements) const;
    bool LoadCells(const pugi::xml_node& elements);
    void PickBonusCells();
    void DeleteCells();
    void DrawSelection();
    void Undo();
    // Cells at the places inside the grid; places outside it are left out.
    CellList CellsAt(const std::vector<ZAR::ZS_VECTOR2i>& places) const;
    CellList EffectCells(int32_t filter, const std::string& places) const;
    void CommandEffectStart(const gameplay::CommandWords& tokens);
    void CommandWalk(const gameplay::CommandWords& tokens, bool commit);
    void CommandBlock(const gameplay::CommandWords& tokens, bool all);
    void FireSelection(int32_t event, gcElement* cell, GEElement::Type withTool);

    ZAR::gBroadcaster& hub_;
    std::unique_ptr<ZAR::ZC_COMMAND_QUEUE> commandQueue_;
    const ZAR::ZCPropertyMap* gameplaySettings_ = nullptr;
    const ZAR::ZC_FONT_LIBRARY* fonts_ = nullptr;
    // Cells update (and open) inside Update; an unload or undo asked for meanwhile waits for
    // the pass to end, so no cell or command is deleted while it reports.
    int updating_ = 0;
    int pendingUndos_ = 0;
    std::vector<gcElement*> retiredCells_;
    std::vector<std::unique_ptr<ZAR::ZC_COMMAND_QUEUE>> retiredQueues_;
};
