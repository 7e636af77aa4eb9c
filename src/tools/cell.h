#pragma once
// One grid cell of the level editor and of the letter-grid prototype: a square
// on the canvas showing its letter in upper case. While selected it takes the
// keyboard: Backspace or Space blanks it, a typed letter replaces it; either
// way the cell lets go of the selection. A tap selects it in the editor unless
// editModeIsOff.
//
//   Cell* cell = Cell::Create(scene, "cell_3_2", gridParent, 100);

#include <string>

#include "engine/core/behaviour.h"
#include "puzzle/level.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class Cell : public engine::Behaviour {
public:
    std::string letter;          // one upper-case letter, or empty
    int x = 0, y = 0;            // grid position, x to the right, y upward
    bool selected = false;
    bool editModeIsOff = false;  // true: taps do not select it
    engine::Text* text = nullptr;
    engine::Image* sr = nullptr;

    // A cell object of `size` canvas units under `parent`, with its picture, text and tap.
    static Cell* Create(engine::Scene& scene, const std::string& name, engine::GameObject* parent, float size);

    // Sets the letter (upper-cased) and lets go of the selection.
    void Edit(const std::string& s);
    void Select();
    void Deselect();
    // What a tap does: the editor selects this cell, unless editModeIsOff.
    void OnTapped();
    CellData GetCellData() const { return CellData(letter, x, y); }

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
};

// `s` upper-cased (ASCII).
std::string UpperCase(std::string s);

}  // namespace Qorbin
