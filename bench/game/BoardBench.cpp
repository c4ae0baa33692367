// The board of a 25 by 20 level: the automatic crossing after each of its 500 cell openings
// (each examining the cell's row and column), and one frame of updating and drawing the board
// with both clue panels on the recording render backend (no GPU). Microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/core/ZCPropertyMap.h"
#include "tests/support/RecordingBackend.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_FONT.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/gcGridSettings.h"
#include "game/gameplay/gcProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace ZAR;

constexpr int kColumns = 25;
constexpr int kRows = 20;

// A picture with many short runs: rows of alternating lengths 1 to 4 with single gaps.
bool Filled(int column, int row) {
    const int period = 2 + (row + column / 7) % 4;
    return (column + row) % period != 0;
}

// A temporary Resources folder with the numbers file, a render device on the recording
// backend and a repository, all in place for the benchmark's life.
class BoardWorld {
public:
    BoardWorld()
        : folder_(fs::temp_directory_path() /
                  ("board_bench_" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        fs::create_directories(folder_ / "Resources");
        std::ofstream(folder_ / "Resources" / "numbers.xml")
            << "<numbers><numbersLeft font='clue' font_color='ff2e3a59' font_cross='ff8c97ae' "
               "interval='22' shift_first='16 13'/><numbersUp font='clue' font_color='ff2e3a59' "
               "font_cross='ff8c97ae' interval='18' shift_first='13 14'/></numbers>";
        previousFolder_ = fs::current_path();
        fs::current_path(folder_);
        ResetPathsForTesting();
        GetPaths();
        auto backend = std::make_unique<RecordingBackend>();
        backend->keepGeometry = false;
        backend_ = backend.get();
        device_ = std::make_unique<ZC_RENDER_DEVICE>(std::move(backend));
        device_->Init(0.1f, 0.0f, nullptr);
        g_RenderDevice = device_.get();
        g_Repository = &repository_;
        repository_.MountRepository("");
        LoadFont();

        settings_.cellSize = {26, 26};
        settings_.blockShift = {-2, -2};
        settings_.grid = {kColumns, kRows};
        settings_.blockSize = {5, 5};
        settings_.position = {527.0f, 413.0f};
        settings_.Derive();
        gameplay_.SetString("numbers", "numbers.xml");
        board_ = std::make_unique<gcProcess>(&settings_, hub_);
        board_->SetGameplaySettings(&gameplay_);
        std::string xml = "<gElements>";
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                xml += Filled(c, r) ? "<element type='100'/>" : "<element type='101'/>";
        level_.load_string((xml + "</gElements>").c_str());
    }
    ~BoardWorld() {
        board_.reset();
        repository_.CollectResourceGarbage();
        g_Repository = nullptr;
        g_RenderDevice = nullptr;
        fs::current_path(previousFolder_);
        ResetPathsForTesting();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void Load() {
        board_->Load(level_.document_element());
        board_->leftPanel.font = &font_;
        board_->topPanel.font = &font_;
    }
    gcProcess& Board() { return *board_; }
    void BeginFrame() {
        backend_->ClearRecord();
        device_->BeginFrame();
    }
    void EndFrame() { device_->EndFrame(); }

private:
    void LoadFont() {
        std::string xml =
            "<font><common lineHeight='17' base='14' scaleW='256' scaleH='64'/><chars>";
        for (int c = '0'; c <= '9'; ++c)
            xml += "<char id='" + std::to_string(c) + "' x='" + std::to_string((c - '0') * 12) +
                   "' y='0' width='11' height='14' xoffset='0' yoffset='2' xadvance='9'/>";
        pugi::xml_document doc;
        doc.load_string((xml + "</chars></font>").c_str());
        font_.Load(doc.document_element(), DefaultTexture(), 600);
    }

    fs::path folder_;
    fs::path previousFolder_;
    RecordingBackend* backend_ = nullptr;
    std::unique_ptr<ZC_RENDER_DEVICE> device_;
    ZC_RESOURCE_REPOSITORY repository_;
    ZC_FONT font_;
    gBroadcaster hub_;
    ZCPropertyMap gameplay_;
    gcGridSettings settings_;
    std::unique_ptr<gcProcess> board_;
    pugi::xml_document level_;
};

// Opens every cell in turn (the crossing runs inside each cell's event, as in the game) and
// reports the time of one crossing: the whole pass over 500 cells divided by 500.
void AutoCrossPerOpen(benchmark::State& state) {
    BoardWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.Load();
        state.ResumeTiming();
        gcProcess& board = world.Board();
        for (gcElement* cell : board.Cells(kAllCells)) {
            cell->opened = true;
            board.clueNumbers.AutoCross(cell->row, cell->column);
        }
        benchmark::DoNotOptimize(board.clueNumbers.RowRuns().data());
    }
    state.counters["per_open"] =
        benchmark::Counter(kColumns * kRows, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(AutoCrossPerOpen)->Unit(benchmark::kMicrosecond);

// One frame: the board's update and draw with half the cells opened, a crossed number in
// every line and a selection of a whole row.
void UpdateAndDrawFrame(benchmark::State& state) {
    BoardWorld world;
    world.Load();
    gcProcess& board = world.Board();
    for (gcElement* cell : board.Cells(kAllCells))
        if ((cell->column + cell->row) % 2 == 0) {
            cell->opened = true;
            board.clueNumbers.AutoCross(cell->row, cell->column);
        }
    for (ClueLines* lines : {&board.clueNumbers.RowRuns(), &board.clueNumbers.ColumnRuns()})
        for (auto& line : *lines) line.front()->Cross();
    board.BeginSelectionAt(GEElement::Square, {0, 10}, true);
    board.ExtendSelectionTo(GEElement::Square, {kColumns - 1, 10}, true);
    SetFrameDelta(g_EngineCallbacks.frameDelta, 1.0f / 60.0f);
    for (auto _ : state) {
        world.BeginFrame();
        board.Update();
        board.Render();
        world.EndFrame();
    }
}
BENCHMARK(UpdateAndDrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
