/*
 * Runs a letter grid in which a traced word is removed and its columns refill. Update turns the
 * pointer into PressCell, HoldOver and Release, which share the chain in currentlyUsedCells, its
 * text in wordBeingWritten and the step-back cell in lastClickedLetter; the three must change
 * together. Release looks the word up and, on a match, hands the chain to RefreshCells, which
 * destroys those cells, drops the rest and makes new ones. cellList is indexed [x][y] with row 0
 * at the bottom, and a cell's own x and y have to agree with its slot. BuildGrid must run before
 * the grid is used.
 */
#include "tools/generate_scene.h"

#include <algorithm>
#include <cmath>
#include <cctype>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "puzzle/dictionary_checker.h"
#include "services/singleton.h"
#include "tools/cell.h"

namespace Qorbin {

GenerateScene* GenerateScene::instance() { return Util::FindInstance(inst_, ""); }

void GenerateScene::Awake() {
    inst_ = this;
    // Replaces the bakery's shared draw source, so the fork has to happen before BuildGrid asks
    // for letters in Start.
    BakeryManager::Draws() = engine::Random::Shared().Fork();
}

void GenerateScene::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

// Half a step is added to reach the centre. With the default sizes a step is 1.1 * 130 = 143
// units, so column 0 sits at 71.5 and column 2 at 357.5.
engine::Vec2 GenerateScene::CellPosition(int x, int y) const {
    const float step = offset * cellUnit;
    return {step * float(x) + step / 2, step * float(y) + step / 2};
}

// Gives the cell its coordinates and letter but neither places it nor stores it in cellList; both
// are left to the caller.
Cell* GenerateScene::MakeCell(int x, int y) {
    Cell* cell = Cell::Create(scene(), "gridCell", centerPoint, cellUnit);
    cell->x = x;
    cell->y = y;
    cell->editModeIsOff = true;
    cell->letter = BakeryManager::RandomLetter(false);
    if (cell->text) cell->text->SetText(cell->letter);
    return cell;
}

void GenerateScene::BuildGrid() {
    if (!centerPoint) {
        engine::Log::Error("GenerateScene: no grid origin (centerPoint); no grid made");
        return;
    }
    cellList.assign(std::size_t(gridWidth), std::vector<Cell*>(std::size_t(gridHeight), nullptr));
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            Cell* cell = MakeCell(x, y);
            cellList[std::size_t(x)][std::size_t(y)] = cell;
            cell->gameObject().GetBehaviour<engine::RectTransform>()->SetAnchoredPosition(CellPosition(x, y));
        }
    }
}

Cell* GenerateScene::CellAt(int x, int y) const {
    // x is checked before it indexes cellList, and the bounds come from the lists themselves, so
    // the answer is null while no grid is built.
    if (x < 0 || y < 0 || x >= int(cellList.size()) || y >= int(cellList[std::size_t(x)].size())) return nullptr;
    return cellList[std::size_t(x)][std::size_t(y)];
}

Cell* GenerateScene::CellUnder(engine::Vec2 p) const {
    for (const auto& column : cellList) {
        for (Cell* cell : column) {
            if (!cell) continue;
            auto* rt = cell->gameObject().GetBehaviour<engine::RectTransform>();
            if (!rt) continue;
            const engine::Rect r = rt->GetScreenRect();
            const float perUnit = r.width;  // the cell is one unit wide
            const engine::Vec2 c = r.center();
            // For a cell 100 pixels wide the box reaches 32.5 from the centre plus 10 of rounding.
            // A point 42 to the side is a hit (9.5 past the box), while one 40.5 off both ways is
            // a miss, since 8 * 8 + 8 * 8 exceeds 100. The trimmed corners help a diagonal trace
            // pass between two neighbours.
            const float half = 0.325f * perUnit, round = 0.1f * perUnit;
            const float dx = std::max(0.0f, std::abs(p.x - c.x) - half);
            const float dy = std::max(0.0f, std::abs(p.y - c.y) - half);
            if (dx * dx + dy * dy <= round * round) return cell;
        }
    }
    return nullptr;
}

void GenerateScene::Update() {
    const engine::Input& input = engine::Input::Get();
    if (input.GetMouseButtonDown()) PressCell(CellUnder(input.mousePosition()));
    // Also runs in the frame of the press, where it changes nothing because the pressed cell is
    // already in the chain.
    if (input.GetMouseButton() && !currentlyUsedCells.empty()) HoldOver(CellUnder(input.mousePosition()));
    if (input.GetMouseButtonUp()) Release();
}

void GenerateScene::PressCell(Cell* cell) {
    if (!cell) return;
    for (Cell* c : currentlyUsedCells) c->Deselect();
    currentlyUsedCells = {cell};
    lastClickedLetter = nullptr;
    wordBeingWritten = cell->letter;
    cell->Select();
}

void GenerateScene::HoldOver(Cell* cell) {
    if (!cell || currentlyUsedCells.empty()) return;
    // Stepping back: with C, A, T traced, lastClickedLetter is A, so returning to A drops T,
    // rebuilds the word as "CA" and moves lastClickedLetter to C. With one cell left it becomes
    // null.
    if (cell == lastClickedLetter) {
        currentlyUsedCells.back()->Deselect();
        currentlyUsedCells.pop_back();
        wordBeingWritten.clear();
        for (Cell* c : currentlyUsedCells) wordBeingWritten += c->letter;
        lastClickedLetter = currentlyUsedCells.size() >= 2 ? currentlyUsedCells[currentlyUsedCells.size() - 2] : nullptr;
        return;
    }
    if (std::find(currentlyUsedCells.begin(), currentlyUsedCells.end(), cell) != currentlyUsedCells.end()) return;
    const Cell* last = currentlyUsedCells.back();
    // From (2, 3) the chain can grow to (3, 4) but not to (4, 3). A pointer that skips a cell adds
    // nothing until it reaches a neighbour of the last one.
    if (std::abs(cell->x - last->x) > 1 || std::abs(cell->y - last->y) > 1) return;
    lastClickedLetter = currentlyUsedCells.back();
    currentlyUsedCells.push_back(cell);
    wordBeingWritten += cell->letter;
    cell->Select();
}

void GenerateScene::Release() {
    if (!wordBeingWritten.empty()) {
        engine::Log::Info("Word written is = " + wordBeingWritten);
        std::string lower = wordBeingWritten;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        DictionaryChecker* dictionary = DictionaryChecker::instance();
        if (dictionary && dictionary->IsWordInList(lower)) {
            for (const Cell* c : currentlyUsedCells)
                engine::Log::Info("Cell '" + c->letter + "' x = " + std::to_string(c->x) + "y = " + std::to_string(c->y));
            ++wordsCleared;
            RefreshCells(currentlyUsedCells);
        } else {
            for (Cell* c : currentlyUsedCells) c->Deselect();
        }
    }
    // After a match the chain points at destroyed cells, so it must be emptied before the next
    // PressCell calls Deselect on what is left in it.
    currentlyUsedCells.clear();
    lastClickedLetter = nullptr;
    wordBeingWritten.clear();
}

void GenerateScene::RefreshCells(const std::vector<Cell*>& removed) {
    // This count decides how many new cells a column gets, so `removed` must hold each cell once:
    // a duplicate would make a new cell overwrite a kept one. HoldOver ensures that for a traced
    // chain.
    std::vector<int> removedPerColumn(std::size_t(gridWidth), 0);
    for (const Cell* c : removed)
        if (c && c->x >= 0 && c->x < gridWidth) ++removedPerColumn[std::size_t(c->x)];
    auto isRemoved = [&](const Cell* c) { return std::find(removed.begin(), removed.end(), c) != removed.end(); };
    const float step = offset * cellUnit;
    // Cells still falling from the last word land first, so every slide starts from a row.
    for (const auto& column : cellList)
        for (Cell* c : column)
            if (c) engine::Tweens::CompleteTweensOf(&c->gameObject());
    for (int x = 0; x < gridWidth; ++x) {
        engine::Log::Info(std::string(removedPerColumn[std::size_t(x)] > 0 ? "Contains = " : "Doesnt Contains =  ") +
                          std::to_string(x));
        auto& column = cellList[std::size_t(x)];
        std::vector<Cell*> kept;
        // Going from the bottom up, kept.size() is the row where the next survivor lands. With
        // rows 1 and 2 of 6 removed, row 3 falls by 2 to row 1 and row 5 to row 3, leaving rows 4
        // and 5 for new cells.
        for (int y = 0; y < gridHeight; ++y) {
            Cell* c = column[std::size_t(y)];
            if (!c) continue;
            if (isRemoved(c)) {
                scene().Destroy(&c->gameObject());
                continue;
            }
            const int fall = y - int(kept.size());  // removed cells below it
            if (fall > 0) {
                // The row changes at once while the picture slides later, so neighbour checks
                // already use the landing row.
                c->y = y - fall;
                auto* rt = c->gameObject().GetBehaviour<engine::RectTransform>();
                engine::UiTweens::AnchorPosY(rt, CellPosition(x, c->y).y, fallDuration);
            }
            kept.push_back(c);
        }
        const int k = removedPerColumn[std::size_t(x)];
        std::fill(column.begin(), column.end(), nullptr);
        for (Cell* c : kept) column[std::size_t(c->y)] = c;
        for (int row = gridHeight - 1; row >= gridHeight - k && row >= 0; --row) {
            Cell* c = MakeCell(x, row);
            engine::Log::Info("c.y = " + std::to_string(row));
            auto* rt = c->gameObject().GetBehaviour<engine::RectTransform>();
            const engine::Vec2 at = CellPosition(x, row);
            // Starts one step above its final row, so it slides in over the same fallDuration as
            // the others.
            rt->SetAnchoredPosition({at.x, at.y + step});
            engine::UiTweens::AnchorPosY(rt, at.y, fallDuration);
            column[std::size_t(row)] = c;
        }
    }
    for (int x = 0; x < gridWidth; ++x)
        for (int y = 0; y < gridHeight; ++y)
            if (const Cell* c = CellAt(x, y))
                engine::Log::Info("Cell List x:" + std::to_string(x) + " y:" + std::to_string(y) + " = " + c->letter);
}

}  // namespace Qorbin
