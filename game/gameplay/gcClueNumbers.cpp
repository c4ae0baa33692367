/*
 * Derives the clue runs of every row and column from the solution and keeps their crossed state in
 * step with the cell events. Build owns the flow: it reads each line into a scratch buffer, splits
 * it into runs and allocates them; Clear deletes them. A wrong or opened cell triggers the
 * crossing rules for its row and column, and an undo takes crosses back. The cell list is only
 * pointed to, so it must stay alive until Clear or the next Build.
 */
#include "game/gameplay/gcClueNumbers.h"

#include <algorithm>

#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/GameplayEvents.h"

void gcClueRun::Cross() {
    // Keeps a repeated crossing pass from restarting an animation that is already running or done.
    if (crossed) return;
    crossed = true;
    crossAnimation.Restart();
}

void gcClueRun::Uncross() {
    crossed = false;
    crossAnimation.playing = false;
}

bool gcClueRun::Contains(int32_t column, int32_t row) const {
    // The ends may be given in either order, so the bounds are sorted first.
    const int32_t minColumn = std::min(firstColumn, lastColumn);
    const int32_t maxColumn = std::max(firstColumn, lastColumn);
    const int32_t minRow = std::min(firstRow, lastRow);
    const int32_t maxRow = std::max(firstRow, lastRow);
    if (column < minColumn || column > maxColumn || row < minRow || row > maxRow) return false;
    // A run lies along one row or one column, so the box is the line itself.
    return firstColumn == lastColumn || firstRow == lastRow;
}

gcClueNumbers::gcClueNumbers(ZAR::gBroadcaster& hub) : hub_(hub) {
    Subscribe(GEGame::kCellWrong, this, &gcClueNumbers::OnCellEvent);
    Subscribe(GEGame::kCellOpened, this, &gcClueNumbers::OnCellEvent);
    Subscribe(GEGame::kOpenUndone, this, &gcClueNumbers::OnUndone);
    // Paired with RemoveListener in the destructor, so the hub does not keep a pointer to a
    // destroyed object.
    hub_.AddListener(this);
}

gcClueNumbers::~gcClueNumbers() {
    hub_.RemoveListener(this);
    Clear();
}

void gcClueNumbers::OnCellEvent(void* self, gcElement* cell) {
    if (cell) static_cast<gcClueNumbers*>(self)->AutoCross(cell->row, cell->column);
}

void gcClueNumbers::OnUndone(void* self, const CellList* cells) {
    static_cast<gcClueNumbers*>(self)->RecheckAfterUndo(cells);
}

namespace {

gcClueRun* NewRun(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                  int32_t length) {
    auto* run = new gcClueRun;
    run->firstColumn = firstColumn;
    run->firstRow = firstRow;
    run->lastColumn = lastColumn;
    run->lastRow = lastRow;
    run->length = length;
    return run;
}

}  // namespace

void gcClueNumbers::Build(const CellList* cells, int32_t columns, int32_t rows) {
    // Deletes the old runs, so run pointers taken from RowRuns or ColumnRuns before this call are
    // no longer valid.
    Clear();
    cells_ = cells;
    columns_ = columns;
    rows_ = rows;
    // ReadLine indexes the list without checks and relies on this exact size. Both factors are
    // widened before multiplying, so the product is not computed in 32-bit int.
    if (!cells || columns < 1 || rows < 1 ||
        cells->size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        cells_ = nullptr;
        columns_ = rows_ = 0;
        return;
    }
    rowRuns_.resize(static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r) {
        ReadLine(true, r);
        for (const gameplay::LineRun& run : gameplay::LineRuns(line_))
            rowRuns_[r].push_back(NewRun(run.first, r, run.last, r, run.length));
    }
    columnRuns_.resize(static_cast<size_t>(columns));
    for (int32_t c = 0; c < columns; ++c) {
        ReadLine(false, c);
        // For a column, the run's first and last are rows, hence the swapped argument order
        // compared with the row loop.
        for (const gameplay::LineRun& run : gameplay::LineRuns(line_))
            columnRuns_[c].push_back(NewRun(c, run.first, c, run.last, run.length));
    }
}

void gcClueNumbers::Clear() {
    for (ClueLines* lines : {&rowRuns_, &columnRuns_}) {
        for (auto& line : *lines)
            for (gcClueRun* run : line) delete run;
        lines->clear();
    }
    cells_ = nullptr;
    columns_ = rows_ = 0;
}

void gcClueNumbers::ReadLine(bool row, int32_t index) {
    const int32_t count = row ? columns_ : rows_;
    // In a board of 5 columns, row 2 starts at 10 and reads 10, 11, 12 and so on, while column 2
    // starts at 2 and reads 2, 7, 12.
    const int32_t first = row ? index * columns_ : index;
    const int32_t step = row ? 1 : columns_;
    line_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const gcElement* cell = (*cells_)[static_cast<size_t>(first + i * step)];
        line_[static_cast<size_t>(i)] = {cell->type == GEElement::Square, cell->opened};
    }
}

bool gcClueNumbers::CrossLineRuns(std::vector<gcClueRun*>& runs, bool row, int32_t index) {
    ReadLine(row, index);
    lineRuns_.clear();
    lineCrossed_.clear();
    // The runs are flattened into plain values for the rule code, in the same order, so that index
    // i means the same run when the flags are copied back.
    for (const gcClueRun* run : runs) {
        lineRuns_.push_back({row ? run->firstColumn : run->firstRow,
                             row ? run->lastColumn : run->lastRow, run->length});
        lineCrossed_.push_back(run->crossed);
    }
    const bool changed = gameplay::CrossLine(line_, lineRuns_, lineCrossed_);
    for (size_t i = 0; i < runs.size(); ++i)
        if (lineCrossed_[i]) runs[i]->Cross();
    return changed;
}

void gcClueNumbers::AutoCross(int32_t row, int32_t column) {
    if (!cells_ || row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
    bool changed = true;
    // A cross made in one pass can let a rule settle another run in the next, so both lines are
    // repeated until neither changes.
    while (changed) {
        changed = CrossLineRuns(rowRuns_[static_cast<size_t>(row)], true, row);
        // The call stands before "|| changed"; the other way round, a change in the row would skip
        // the column.
        changed = CrossLineRuns(columnRuns_[static_cast<size_t>(column)], false, column) || changed;
    }
}

void gcClueNumbers::RecheckAfterUndo(const CellList* cells) {
    if (!cells) return;
    // Only the runs of a cell's own row and column can hold it.
    for (const gcElement* cell : *cells) {
        // After Clear both counts are 0, so every cell is skipped here and the empty run lists are
        // never indexed.
        if (cell->row < 0 || cell->row >= rows_ || cell->column < 0 || cell->column >= columns_)
            continue;
        for (std::vector<gcClueRun*>* line : {&rowRuns_[static_cast<size_t>(cell->row)],
                                              &columnRuns_[static_cast<size_t>(cell->column)]})
            for (gcClueRun* run : *line)
                if (run->crossed && run->Contains(cell->column, cell->row)) run->Uncross();
    }
}
