/*
 * Builds the puzzle board from the level's cells, tracks the selection over them and turns a
 * committed selection into a command on the undo queue. Load checks the elements before it builds
 * cells, bonuses, clue numbers and panels, in that order, and AcquireTextures then works on the
 * finished cells. Opened cells report back through the hub, which keeps the list of revealed
 * cells, and with it SolvedRatio, up to date. The cell lists share pointers owned by kAllCells, so
 * Unload and Update see to it that no cell or command is freed while the cells' update pass runs.
 */
#include "game/gameplay/gcProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Instances.h"
#include "engine/core/Random.h"
#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_FONT.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/BoardEffectBots.h"
#include "game/gameplay/BoardGeometry.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/GameplayFiles.h"
#include "game/gameplay/ShuffleRandom.h"
#include "game/gameplay/gcCommand_Open.h"
#include "game/gameplay/gcGridSettings.h"

namespace {

const char kNumbersKey[] = "numbers";

// The type is written even when the answer is false, so CheckCells can refuse on the answer while
// LoadCells, which sees the same nodes after the check, uses just the value.
bool ElementType(const pugi::xml_node& node, int32_t& type) {
    // Read as a decimal integer, 0 when missing.
    type = ZAR::ParseInt(node.attribute("type").as_string());
    return type == GEElement::Square || type == GEElement::Cross;
}

}  // namespace

// clueNumbers is declared before hub_ and so is built first; it has to take the parameter, as the
// member is not bound yet.
gcProcess::gcProcess(gcGridSettings* settings, ZAR::gBroadcaster& hub)
    : clueNumbers(hub),
      settings(settings),
      hub_(hub),
      commandQueue_(std::make_unique<ZAR::ZC_COMMAND_QUEUE>()) {
    Subscribe(GEGame::kLevelStarted, this, &gcProcess::OnLevelStarted);
    // Both cell events share one handler, which looks at the cell's type and not at the tool: a
    // filled cell opened with the wrong tool still counts as revealed.
    Subscribe(GEGame::kCellOpened, this, &gcProcess::OnCellRevealed);
    Subscribe(GEGame::kCellWrong, this, &gcProcess::OnCellRevealed);
    Subscribe(GEGame::kOpenUndone, this, &gcProcess::OnOpenUndone);
    hub_.AddListener(this);
}

gcProcess::~gcProcess() {
    // Leaving the hub comes first, so that no event reaches a half-destroyed board. Then go the
    // bots and commands that were given cells, and the cells last.
    hub_.RemoveListener(this);
    effectBots.DeleteAll();
    commandQueue_->Clear();
    DeleteCells();
    retiredQueues_.clear();
    for (gcElement* cell : retiredCells_) delete cell;
}

// --- level lifetime --------------------------------------------------------------------------

bool gcProcess::Load(const pugi::xml_node& elements) {
    // The old level goes before the new one is checked, so after a refusal the board is empty and
    // does not still hold the previous level.
    if (!Cells(kAllCells).empty()) Unload();
    effectBots.DeleteAll();
    if (!settings || !CheckCells(elements)) return false;
    // From here on something may be half built, so a failure goes through Unload, which brings the
    // lists back to empty.
    if (!LoadNumbersConfig() || !LoadCells(elements)) {
        Unload();
        return false;
    }
    PickBonusCells();
    // The panels lay out the runs that Build has just produced, so Build must precede both Layout
    // calls.
    clueNumbers.Build(&Cells(kAllCells), Columns(), Rows());
    leftPanel.Layout(&clueNumbers.RowRuns());
    topPanel.Layout(&clueNumbers.ColumnRuns());
    return true;
}

bool gcProcess::LoadNumbersConfig() {
    pugi::xml_document* document = gameplay::AcquireGameplayFile(gameplaySettings_, kNumbersKey);
    const pugi::xml_node root = document->document_element();
    // The row panel takes the y values and the row count, the column panel the x values and the
    // column count. Both are loaded before either result is tested.
    const bool left = leftPanel.Load(root.child("numbersLeft"), settings->blockShift.y,
                                     settings->cellSize.y, settings->grid.y, settings->blockSize.y);
    const bool top = topPanel.Load(root.child("numbersUp"), settings->blockShift.x,
                                   settings->cellSize.x, settings->grid.x, settings->blockSize.x);
    // The corner is a derived value, so the settings' Derive must have run before the board is
    // loaded.
    for (gcCluePanel* panel : {&leftPanel, &topPanel}) {
        panel->cornerX = settings->cornerX;
        panel->cornerY = settings->cornerY;
    }
    ZAR::ReleaseSceneXml(document);
    if (!left || !top)
        std::fprintf(stderr,
                     "\"%s\": \"numbersLeft\" and \"numbersUp\" need \"font\", "
                     "\"font_color\", \"font_cross\", \"interval\" and \"shift_first\"\n",
                     gameplaySettings_->GetString(kNumbersKey).c_str());
    return left && top;
}

bool gcProcess::CheckCells(const pugi::xml_node& elements) const {
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "level refused: %s\n", why.c_str());
        return false;
    };
    if (!elements) return refuse("no \"gElements\"");
    // The counting is done in 64 bits because the product can leave the 32-bit range: 50000 by
    // 50000 is 2500000000, above the int32_t limit of 2147483647.
    const int64_t columns = settings->grid.x;
    const int64_t rows = settings->grid.y;
    if (columns < 1 || rows < 1) return refuse("the grid has no cells");
    int64_t count = 0;
    int64_t filled = 0;
    for (const pugi::xml_node& node : elements.children()) {
        // Comments and text between the elements are not cells and must not shift the count;
        // LoadCells skips them in the same way.
        if (node.type() != pugi::node_element) continue;
        int32_t type = 0;
        if (!ElementType(node, type))
            return refuse("cell " + std::to_string(count) + " has the unknown type \"" +
                          node.attribute("type").as_string() + "\"");
        ++count;
        if (type == GEElement::Square) ++filled;
    }
    // LoadCells wraps by the column count alone and never tests the row, so this match is what
    // keeps its rows inside the grid.
    if (count != columns * rows)
        return refuse(std::to_string(count) + " cells for a grid of " + std::to_string(columns) +
                      " by " + std::to_string(rows));
    // With no filled cell SolvedRatio would stay at 0 for good.
    if (filled == 0) return refuse("no filled cell");
    if (settings->bonuses > filled)
        return refuse(std::to_string(settings->bonuses) + " bonuses for " + std::to_string(filled) +
                      " filled cells");
    return true;
}

// Cells are appended in document order, which gives the row-major order CellAt computes with. In a
// grid of 5 columns the seventh element gets column 1, row 1 and index 6, and CellAt(1, 1) looks
// up 1 + 5 * 1 = 6.
bool gcProcess::LoadCells(const pugi::xml_node& elements) {
    if (!elements) return false;
    const gcGridSettings& s = *settings;
    const float w = static_cast<float>(s.cellSize.x);
    const float h = static_cast<float>(s.cellSize.y);
    int32_t column = 0;
    int32_t row = 0;
    for (const pugi::xml_node& node : elements.children()) {
        if (node.type() != pugi::node_element) continue;
        int32_t type = 0;
        ElementType(node, type);
        // The constructor takes the row before the column, the reverse of CellAt.
        auto* cell = new gcElement(static_cast<GEElement::Type>(type), row, column);
        cell->transform.posX = s.originX + gameplay::CellCentreOffset(
                                               column, s.cellSize.x, s.blockSize.x, s.blockShift.x);
        cell->transform.posY = s.originY + gameplay::CellCentreOffset(
                                               row, s.cellSize.y, s.blockSize.y, s.blockShift.y);
        cell->transform.posZ = 0.0f;
        // The position is the cell's centre and the box starts at its upper left: a centre at 115
        // with a width of 30 gives a left edge of 100.
        cell->boxLeft = cell->transform.posX - w * 0.5f;
        cell->boxTop = cell->transform.posY - h * 0.5f;
        cell->boxWidth = s.cellSize.x;
        cell->boxHeight = s.cellSize.y;
        Cells(kAllCells).push_back(cell);
        // The filled list borrows the pointer; the cell is deleted through kAllCells alone.
        if (cell->type == GEElement::Square) Cells(kFilledCells).push_back(cell);
        if (++column == s.grid.x) {
            column = 0;
            ++row;
        }
    }
    return true;
}

// Marks bonus cells by shuffling the filled ones and taking the first few, so no cell is drawn
// twice. The shuffle works on a copy, because kFilledCells has to stay row-major.
void gcProcess::PickBonusCells() {
    CellList filled = Cells(kFilledCells);
    if (filled.empty()) return;
    gameplay::ShuffleItems(filled);
    const size_t count = std::min<size_t>(settings->bonuses, filled.size());
    for (size_t i = 0; i < count; ++i) filled[i]->bonus = true;
}

void gcProcess::Unload() {
    effectBots.DeleteAll();
    // The commands point at the cells: they go first. Inside the board's update a command may
    // be reporting; then it and its cells are deleted once the update has finished.
    if (updating_ > 0) {
        // The old queue is kept whole until Update ends, and the fresh one lets commands be pushed
        // within the same pass, for example by a level loaded from a report.
        retiredQueues_.push_back(std::move(commandQueue_));
        commandQueue_ = std::make_unique<ZAR::ZC_COMMAND_QUEUE>();
    } else {
        commandQueue_->Clear();
    }
    // Undos still waiting were meant for the old level; left standing, they would be applied to
    // the commands of the next one.
    pendingUndos_ = 0;
    DeleteCells();
    clueNumbers.Clear();
    selecting = false;
}

// Frees the cells, or during an update pass hands them to retiredCells_. Every list is cleared in
// both cases, since the filled, revealed and selected lists hold the same pointers.
void gcProcess::DeleteCells() {
    CellList& all = Cells(kAllCells);
    if (updating_ > 0)
        retiredCells_.insert(retiredCells_.end(), all.begin(), all.end());
    else
        for (gcElement* cell : all) delete cell;
    for (CellList& list : cellLists) list.clear();
}

void gcProcess::Update() {
    leftPanel.Update();
    topPanel.Update();
    effectBots.Update();
    ++updating_;
    // Cells open here, and their reports may unload the level or ask for an undo.
    const CellList& all = Cells(kAllCells);
    // The first cell's address marks the level being updated. Should a report replace the level,
    // the old cells are retired and not yet freed, so a new first cell cannot have the same
    // address and the loop stops. The size is tested before front() because an unload leaves the
    // list empty.
    const gcElement* first = all.empty() ? nullptr : all.front();
    for (size_t i = 0; i < all.size() && all.front() == first; ++i) all[i]->Update();
    --updating_;
    // In a nested call the outer pass is still walking the cells, so the cleanup is left to the
    // outermost one.
    if (updating_ > 0) return;
    // Retired commands go before the retired cells they point at.
    retiredQueues_.clear();
    for (gcElement* cell : retiredCells_) delete cell;
    retiredCells_.clear();
    // Undos asked for during the pass run now, one per request: two requests give two UndoLast
    // calls.
    while (pendingUndos_ > 0) {
        --pendingUndos_;
        commandQueue_->UndoLast();
    }
}

// Draws layer by layer over the whole board, so a cell's effect is not covered by a neighbour's
// square or cross. The selection lies above the effects, the clues above the selection and the
// effect bots on top.
void gcProcess::Render() {
    const CellList& all = Cells(kAllCells);
    for (gcElement* cell : all)
        if (cell->opened && cell->type == GEElement::Square) cell->squareAnimation.Draw();
    for (gcElement* cell : all)
        if (cell->opened && cell->type != GEElement::Square) cell->crossAnimation.Draw();
    for (gcElement* cell : all)
        if (cell->effectAnimation.playing) cell->effectAnimation.Draw();
    DrawSelection();
    // The lines pointer is followed only after CanDrawNumbers has said yes, so the order of the
    // two tests matters.
    if (leftPanel.CanDrawNumbers() && !leftPanel.lines->empty()) leftPanel.DrawNumbers();
    if (topPanel.CanDrawNumbers() && !topPanel.lines->empty()) topPanel.DrawNumbers();
    leftPanel.DrawCrosses();
    topPanel.DrawCrosses();
    effectBots.Draw();
}

void gcProcess::DrawSelection() {
    const CellList& selection = Cells(kSelection);
    for (gcElement* cell : selection) {
        if (tool == GEElement::Square) cell->fillSelectionSprite.Draw();
        if (tool == GEElement::Cross) cell->crossSelectionSprite.Draw();
    }
    ZAR::ZC_FONT* font = settings ? settings->selectionNumberStyle.font : nullptr;
    // Numbers appear from two cells on. A selection of three shows 1, 2 and 3, counted from the
    // cell where it began.
    if (selection.size() < 2 || !font) return;
    const int32_t savedAlignment = font->alignment;
    font->color = settings->selectionNumberStyle.color;
    font->alignment = settings->selectionNumberStyle.alignment;
    for (size_t i = 0; i < selection.size(); ++i)
        font->DrawFormat(selection[i]->transform.posX, selection[i]->transform.posY, L"%i",
                         {static_cast<int>(i + 1)});
    // The alignment found on the font is put back for its other users; the colour set above stays.
    font->alignment = savedAlignment;
}

// Skins go to the cells that exist at this moment. A later Load builds new cells, so this has to
// be called again after it.
void gcProcess::AcquireTextures() {
    if (settings)
        for (gcElement* cell : Cells(kAllCells)) cell->LoadSkin(*settings);
    leftPanel.AcquireTextures(fonts_);
    topPanel.AcquireTextures(fonts_);
}

void gcProcess::ReleaseTextures() {
    for (gcElement* cell : Cells(kAllCells)) cell->ReleaseSkin();
    leftPanel.ReleaseTextures();
    topPanel.ReleaseTextures();
}

// --- queries ---------------------------------------------------------------------------------

int32_t gcProcess::Columns() const {
    return settings ? settings->grid.x : 0;
}

int32_t gcProcess::Rows() const {
    return settings ? settings->grid.y : 0;
}

gcElement* gcProcess::CellAt(int32_t column, int32_t row) const {
    const CellList& all = Cells(kAllCells);
    const int32_t columns = Columns();
    // The column needs its own test, because the index alone would wrap into the next row: with 5
    // columns, column 5 of row 0 gives index 5, which is column 0 of row 1.
    if (all.empty() || column < 0 || row < 0 || column >= columns || row >= Rows()) return nullptr;
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(columns) * row;
    // The grid is read live from the settings while the cells date from Load, so the list's own
    // size is checked as well.
    return index < all.size() ? all[index] : nullptr;
}

gcElement* gcProcess::CellUnder(int32_t x, int32_t y) const {
    if (!settings) return nullptr;
    const int column = gameplay::CellIndexUnder(static_cast<float>(x), settings->originX,
                                                settings->cellSize.x, Columns());
    const int row = gameplay::CellIndexUnder(static_cast<float>(y), settings->originY,
                                             settings->cellSize.y, Rows());
    return column < 0 || row < 0 ? nullptr : CellAt(column, row);
}

gcElement* gcProcess::CellUnderPointer() const {
    return ZAR::g_PointerPosition ? CellUnder(ZAR::g_PointerPosition->x, ZAR::g_PointerPosition->y)
                                  : nullptr;
}

// The revealed share of the filled cells, 3 of 12 giving 0.25. It counts list entries, so it
// relies on a cell being in kRevealedCells once.
float gcProcess::SolvedRatio() const {
    const size_t filled = Cells(kFilledCells).size();
    if (filled == 0) return 0.0f;
    return static_cast<float>(Cells(kRevealedCells).size()) / static_cast<float>(filled);
}

gcElement* gcProcess::PickHintCell() {
    CellList candidates;
    // Busy cells are passed over because a command is already about to open them.
    for (gcElement* cell : Cells(kFilledCells))
        if (!cell->opened && !cell->blocked && !cell->IsBusy()) candidates.push_back(cell);
    // This test also protects the remainder below from a division by zero.
    if (candidates.empty()) return nullptr;
    return candidates[ZAR::RandomNext() % candidates.size()];
}

CellList gcProcess::LineCells(const gcElement* from, ZAR::ZS_VECTOR2i to) const {
    CellList line;
    if (!from) return line;
    const int dx = to.x - from->column;
    const int dy = to.y - from->row;
    // Both steps would be 0 here, so the single cell is returned directly.
    if (dx == 0 && dy == 0) {
        line.push_back(const_cast<gcElement*>(from));
        return line;
    }
    // The longer distance picks the direction and the other is dropped. From column 2, row 1
    // toward column 5, row 3 the distances are 3 and 2, so the line is columns 2 to 5 of row 1 and
    // ends short of the place.
    const bool alongRow = std::abs(dx) >= std::abs(dy);
    const int stepX = alongRow ? gameplay::StepToward(dx) : 0;
    const int stepY = alongRow ? 0 : gameplay::StepToward(dy);
    const int steps = alongRow ? std::abs(dx) : std::abs(dy);
    // Both ends are included, so three steps give four cells. Places outside the grid are left
    // out, which can make the line shorter.
    for (int i = 0; i <= steps; ++i)
        if (gcElement* cell = CellAt(from->column + i * stepX, from->row + i * stepY))
            line.push_back(cell);
    return line;
}

// --- selection -------------------------------------------------------------------------------

void gcProcess::FireSelection(int32_t event, gcElement* cell, GEElement::Type withTool) {
    hub_.FireSelection(event, cell, withTool);
}

bool gcProcess::BeginSelection(GEElement::Type withTool) {
    const gcElement* cell = CellUnderPointer();
    return cell && BeginSelectionAt(withTool, {cell->column, cell->row}, false);
}

// Starts a selection with one cell, which may be blocked only when force is set. Listeners to the
// beginning event find the list empty and the old tool in place; by the begun event the cell and
// the new tool are set.
bool gcProcess::BeginSelectionAt(GEElement::Type withTool, ZAR::ZS_VECTOR2i place, bool force) {
    gcElement* cell = CellAt(place);
    if (!cell || (cell->blocked && !force)) return false;
    Cells(kSelection).clear();
    FireSelection(GEGame::kSelectionBeginning, cell, withTool);
    selecting = true;
    tool = withTool;
    Cells(kSelection).push_back(cell);
    FireSelection(GEGame::kSelectionBegun, cell, withTool);
    return true;
}

bool gcProcess::ExtendSelection(GEElement::Type withTool) {
    if (const gcElement* cell = CellUnderPointer())
        return ExtendSelectionTo(withTool, {cell->column, cell->row}, false);
    // Off the grid a running selection is kept, so the pointer may leave and come back; a cell
    // merely hovered is dropped.
    if (!selecting) Cells(kSelection).clear();
    return false;
}

bool gcProcess::ExtendSelectionTo(GEElement::Type withTool, ZAR::ZS_VECTOR2i place, bool force) {
    CellList& selection = Cells(kSelection);
    // A pointer resting on the last cell changes nothing and fires no event.
    if (!selection.empty() && selection.back()->column == place.x &&
        selection.back()->row == place.y)
        return false;
    gcElement* cell = CellAt(place);
    if (!cell || (cell->blocked && !force)) return false;
    // While no selection is running the list holds just the hovered cell, so it is replaced and
    // not extended.
    if (!selecting) selection.clear();
    // The line is always drawn anew from the first cell, so moving back shortens the selection. It
    // is never empty here: the first cell lies in the grid, which is what makes back() valid.
    CellList line =
        selecting && !selection.empty() ? LineCells(selection.front(), place) : CellList{cell};
    // The changing event carries the new last cell while the list still holds the old line; the
    // changed event comes after the swap.
    FireSelection(GEGame::kSelectionChanging, line.back(), withTool);
    tool = withTool;
    selection = std::move(line);
    FireSelection(GEGame::kSelectionChanged, selection.back(), withTool);
    return true;
}

// Drops the selection. Without silent it announces this before and after, and refuses while the
// first cell is blocked; silent skips both the events and the refusal. False means nothing was
// dropped.
bool gcProcess::ResetSelection(bool silent) {
    CellList& selection = Cells(kSelection);
    if (selection.empty()) return false;
    if (selection.front()->blocked && !silent) return false;
    if (!silent) hub_.Fire(GEGame::kSelectionResetting, false);
    selection.clear();
    selecting = false;
    if (!silent) hub_.Fire(GEGame::kSelectionReset, false);
    return true;
}

bool gcProcess::CommitSelection(GEElement::Type withTool, bool force) {
    CellList& selection = Cells(kSelection);
    // A filled list is not enough, since hovering fills it too; selecting tells a started
    // selection from a hovered cell. A non-empty list also means a level was loaded, so the
    // settings exist for OpenDelay.
    if (!selecting || selection.empty() || (selection.front()->blocked && !force)) return false;
    commandQueue_->Push(new gcCommand_Open(settings->OpenDelay(), selection, withTool, hub_));
    selection.clear();
    selecting = false;
    return true;
}

bool gcProcess::OpenHintCell(gcElement* cell) {
    if (!cell) return false;
    // A hint uses the same queue as the player's selections, but with no delay and always with the
    // fill tool.
    commandQueue_->Push(new gcCommand_Open(0.0f, CellList{cell}, GEElement::Square, hub_));
    return true;
}

void gcProcess::Undo() {
    // Inside a cell's report the command may be the one being undone: wait for the report.
    if (updating_ > 0)
        ++pendingUndos_;
    else
        commandQueue_->UndoLast();
}

// --- events ----------------------------------------------------------------------------------

void gcProcess::OnLevelStarted(void* self) {
    static_cast<gcProcess*>(self)->SetAllBlocked(false, "");
}

void gcProcess::OnCellRevealed(void* self, gcElement* cell) {
    if (cell && cell->type == GEElement::Square)
        static_cast<gcProcess*>(self)->Cells(kRevealedCells).push_back(cell);
}

// Takes the undone cells out of the revealed list and keeps the order of the rest. Cells that were
// never listed, such as crosses, are passed over.
void gcProcess::OnOpenUndone(void* self, const CellList* cells) {
    if (!cells) return;
    CellList& revealed = static_cast<gcProcess*>(self)->Cells(kRevealedCells);
    for (gcElement* cell : *cells) {
        const auto found = std::find(revealed.begin(), revealed.end(), cell);
        if (found != revealed.end()) revealed.erase(found);
    }
}

// --- board commands --------------------------------------------------------------------------

CellList gcProcess::CellsAt(const std::vector<ZAR::ZS_VECTOR2i>& places) const {
    // The order of the places is kept, and a place given twice yields its cell twice.
    CellList cells;
    for (const ZAR::ZS_VECTOR2i& place : places) {
        if (gcElement* cell = CellAt(place))
            cells.push_back(cell);
        else
            std::fprintf(stderr, "board command: the cell %d %d is outside the grid\n", place.x,
                         place.y);
    }
    return cells;
}

// The flags change at once and the animation is only decoration on top: an empty or unknown name
// still blocks or unblocks the cells.
void gcProcess::SetAllBlocked(bool blocked, const std::string& animation) {
    for (gcElement* cell : Cells(kAllCells)) cell->blocked = blocked;
    if (animation.empty()) return;
    if (const ZAR::G_ANIMATION* found = settings->FindAnimation(animation))
        StartEffect(gameplay::kEffectCell, Cells(kAllCells), 1.0f, 0.0f, 0.0f, *found);
}

void gcProcess::SetBlocked(const std::vector<ZAR::ZS_VECTOR2i>& places, bool blocked,
                           const std::string& animation) {
    const CellList cells = CellsAt(places);
    for (gcElement* cell : cells) cell->blocked = blocked;
    if (animation.empty()) return;
    if (const ZAR::G_ANIMATION* found = settings->FindAnimation(animation))
        StartEffect(gameplay::kEffectCell, cells, 1.0f, 0.0f, 0.0f, *found);
}

// The three bots take their arguments in different orders, and the line effect has no use for
// number. A kind that is neither line nor cell ends up as the random effect.
void gcProcess::StartEffect(int32_t kind, const CellList& cells, float time, float delay,
                            float number, const ZAR::G_ANIMATION& animation) {
    if (kind == gameplay::kEffectLine)
        effectBots.Add(new gcBot_ElementsEffect_Line(cells, animation, time, delay));
    else if (kind == gameplay::kEffectCell)
        effectBots.Add(new gcBot_ElementsEffect_Cell(time, delay, number, cells, animation));
    else
        effectBots.Add(new gcBot_ElementsEffect_Random(time, delay, number, cells, animation));
}

CellList gcProcess::EffectCells(int32_t filter, const std::string& places) const {
    if (filter == gameplay::kFilterCell) return CellsAt(gameplay::ParsePlaces(places));
    // Apart from the cell filter, filter values are used directly as list keys, so they must stay
    // equal to the CellLayer values; Cells does not check the range.
    return Cells(static_cast<CellLayer>(filter));
}

void gcProcess::CommandEffectStart(const gameplay::CommandWords& tokens) {
    // Ensures that words 1 and 2 can be read; the exact count depends on what they say and is
    // tested below.
    if (!gameplay::HasWordCount(tokens, 3, SIZE_MAX)) return;
    const int32_t kind = gameplay::EffectKindFromName(tokens[1]);
    const int32_t filter = gameplay::CellFilterFromName(tokens[2]);
    const size_t withCells = filter == gameplay::kFilterCell ? 1 : 0;
    const size_t withNumber = kind == gameplay::kEffectLine ? 0 : 1;
    // Three leading words, the places if the filter asks for them, time and delay, the number
    // unless it is a line effect, and the animation. A line effect over a whole list takes 3 + 0 +
    // 2 + 0 + 1 = 6 words, a random one over given places 3 + 1 + 2 + 1 + 1 = 8.
    const size_t words = 3 + withCells + 2 + withNumber + 1;
    if (!gameplay::HasWordCount(tokens, words, words)) return;
    const size_t timeAt = 3 + withCells;
    const auto time = gameplay::ParseSeconds(tokens[timeAt]);
    const auto delay = gameplay::ParseSeconds(tokens[timeAt + 1]);
    const auto number = withNumber ? gameplay::ParseSeconds(tokens[timeAt + 2]) : 0.0f;
    const std::string& name = tokens.back();
    const ZAR::G_ANIMATION* animation = settings->FindAnimation(name);
    // These tests ask whether a value could be read, not whether it is zero; a line effect's
    // number holds 0 and passes.
    if (!time || !delay || !number || !animation) {
        std::fprintf(stderr, "command \"%s\": %s\n", gameplay::JoinCommand(tokens).c_str(),
                     animation ? "a time is not a number" : "no such animation");
        return;
    }
    StartEffect(kind, EffectCells(filter, withCells ? tokens[3] : ""), *time, *delay, *number,
                *animation);
}

// Queues a bot that walks from one cell to another, opening the cells on fill and only selecting
// them otherwise. Both ends must lie in the grid, and without a sixth word the fill tool is used.
void gcProcess::CommandWalk(const gameplay::CommandWords& tokens, bool commit) {
    if (!gameplay::HasWordCount(tokens, 5, 6)) return;
    const auto from = gameplay::ParsePlace(tokens[1]);
    const auto to = gameplay::ParsePlace(tokens[2]);
    const auto time = gameplay::ParseSeconds(tokens[3]);
    const auto delay = gameplay::ParseSeconds(tokens[4]);
    if (!from || !to || !CellAt(*from) || !CellAt(*to) || !time || !delay) {
        std::fprintf(stderr, "command \"%s\": needs two cells of the grid, a time and a delay\n",
                     gameplay::JoinCommand(tokens).c_str());
        return;
    }
    const GEElement::Type walkTool =
        tokens.size() == 6 ? TypeFromToolName(tokens[5]) : GEElement::Square;
    if (commit)
        effectBots.Add(new gcBot_ElementsFill(*time, *from, *to, *delay, *this, walkTool));
    else
        effectBots.Add(new gcBot_ElementsSelection(*time, *from, *to, *delay, *this, walkTool));
}

void gcProcess::CommandBlock(const gameplay::CommandWords& tokens, bool all) {
    // The number of required words also locates the arguments: the flag is the last required word
    // and the animation the one after it. For all cells these are words 1 and 2, for given places
    // words 2 and 3, with the places in word 1.
    const size_t least = all ? 2 : 3;
    if (!gameplay::HasWordCount(tokens, least, least + 1)) return;
    const bool blocked = ZAR::ParseBool(tokens[least - 1]);
    const std::string animation = tokens.size() > least ? tokens[least] : "";
    if (all)
        SetAllBlocked(blocked, animation);
    else
        SetBlocked(gameplay::ParsePlaces(tokens[1]), blocked, animation);
}

void gcProcess::ExecuteCommand(const gameplay::CommandWords& tokens) {
    if (tokens.empty()) return;
    const std::string& word = tokens[0];
    if (word == "effect_start") {
        CommandEffectStart(tokens);
    } else if (word == "effect_end") {
        // The message has to go out before the deletion, while the bots still exist to act on it.
        effectBots.Broadcast(ZAR::kMsgFinishNow, 0.0f, 0.0f, 0.0f, nullptr, 0);
        effectBots.DeleteAll();
    } else if (word == "fill" || word == "selection") {
        CommandWalk(tokens, word == "fill");
    } else if (word == "make_bonus") {
        if (!gameplay::HasWordCount(tokens, 2, 2)) return;
        const auto place = gameplay::ParsePlace(tokens[1]);
        gcElement* cell = place ? CellAt(*place) : nullptr;
        if (cell)
            cell->bonus = true;
        else
            std::fprintf(stderr, "command \"%s\": not a cell of the grid\n",
                         gameplay::JoinCommand(tokens).c_str());
    } else if (word == "undo") {
        // Going through Undo matters when the command comes from a cell's report, as the undo then
        // waits for the end of the pass.
        Undo();
    } else if (word == "block") {
        CommandBlock(tokens, false);
    } else if (word == "is_block") {
        CommandBlock(tokens, true);
    } else if (word == "reset_selection") {
        // Silent, so a script can drop the selection on a blocked board too, and no selection
        // event is fired.
        ResetSelection(true);
    }
}
