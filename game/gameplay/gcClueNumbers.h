#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/LineRules.h"
#include "game/gameplay/gcElement.h"

namespace ZAR {
class gBroadcaster;
}

// One clue number: a run of filled cells of a row or a column, with its crossed state.
struct gcClueRun {
    int32_t firstColumn = 0;
    int32_t firstRow = 0;
    int32_t lastColumn = 0;
    int32_t lastRow = 0;
    int32_t length = 0;  // 0 for the single number of a line without filled cells
    ZAR::G_ANIMATION crossAnimation;
    bool crossed = false;

    // Crosses the run and restarts its cross animation; nothing when it is crossed already.
    void Cross();
    void Uncross();
    // Whether the place lies on the run's cells, first to last inclusive.
    bool Contains(int32_t column, int32_t row) const;
};

// The runs of every line of one direction: lines[i] holds line i's runs in order.
using ClueLines = std::vector<std::vector<gcClueRun*>>;

// The clue numbers of the level, derived from the solution, and the automatic crossing of the
// numbers that the opened cells settle. Listens to the cell events on the hub (18, 19, 22).
class gcClueNumbers : public ZAR::gListener {
public:
    explicit gcClueNumbers(ZAR::gBroadcaster& hub);
    ~gcClueNumbers();
    gcClueNumbers(const gcClueNumbers&) = delete;
    gcClueNumbers& operator=(const gcClueNumbers&) = delete;

    // Derives the runs of every row and column from the cells (row-major, columns x rows).
    void Build(const CellList* cells, int32_t columns, int32_t rows);
    void Clear();

    // The crossing rules for the row and the column of an opened cell, until nothing changes.
    void AutoCross(int32_t row, int32_t column);
    // Takes back the crosses of every run that holds one of the cells.
    void RecheckAfterUndo(const CellList* cells);

    const ClueLines& RowRuns() const { return rowRuns_; }
    const ClueLines& ColumnRuns() const { return columnRuns_; }
    ClueLines& RowRuns() { return rowRuns_; }
    ClueLines& ColumnRuns() { return columnRuns_; }

private:
    static void OnCellEvent(void* self, gcElement* cell);
    static void OnUndone(void* self, const CellList* cells);

    // One pass over one line; whether a rule crossed a run.
    bool CrossLineRuns(std::vector<gcClueRun*>& runs, bool row, int32_t index);
    void ReadLine(bool row, int32_t index);

    ClueLines rowRuns_;
    ClueLines columnRuns_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    const CellList* cells_ = nullptr;
    ZAR::gBroadcaster& hub_;
    // Scratch space of the crossing pass.
    std::vector<gameplay::LineCell> line_;
    std::vector<gameplay::LineRun> lineRuns_;
    std::vector<bool> lineCrossed_;
};
