#pragma once
// The falling-letter grid prototype: a grid of weighted random letters. A
// finger traces a chain of neighbouring cells (sideways, up, down or
// diagonally; going back onto the cell before the last one takes the last one
// off). A released chain that spells a dictionary word vanishes: the cells
// above fall into the gap and new random letters drop in from the top.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Qorbin {

class Cell;

class GenerateScene : public engine::Behaviour {
public:
    // ---- settings ----
    int gridWidth = 7, gridHeight = 6;
    float offset = 1.1f;       // distance between neighbouring cells, in cell units
    float cellUnit = 130;      // canvas units of one cell unit (a cell is one unit wide)
    float fallDuration = 0.3f;
    engine::GameObject* centerPoint = nullptr;  // the grid's origin: cell [0, 0]'s lower-left corner

    // ---- state ----
    std::vector<std::vector<Cell*>> cellList;  // [x][y]
    std::vector<Cell*> currentlyUsedCells;     // the chain, in tracing order
    Cell* lastClickedLetter = nullptr;         // the cell before the chain's last one
    std::string wordBeingWritten;
    int wordsCleared = 0;

    static GenerateScene* instance();

    void BuildGrid();
    Cell* CellAt(int x, int y) const;
    // The cell whose touch box (0.65 x 0.65 units, edges rounded 0.1 outward) holds
    // the screen point (pixels, bottom-left origin), or null.
    Cell* CellUnder(engine::Vec2 screenPoint) const;
    // The chain's three steps, as the pointer drives them.
    void PressCell(Cell* cell);
    void HoldOver(Cell* cell);
    void Release();
    // Takes the cells off the grid; the cells above fall and new ones drop in.
    void RefreshCells(const std::vector<Cell*>& removed);
    // The canvas position of row `y` in a column (a cell's centre).
    engine::Vec2 CellPosition(int x, int y) const;

protected:
    void Awake() override;
    void Start() override { BuildGrid(); }
    void Update() override;
    void OnDestroy() override;

private:
    Cell* MakeCell(int x, int y);
    inline static engine::Handle<GenerateScene> inst_;
};

}  // namespace Qorbin
