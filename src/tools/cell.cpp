/*
 * Builds a tappable letter square and runs its editing cycle. A tap asks the editor to select the
 * cell, and the editor calls Select back; from then on Update polls the keyboard each frame until
 * a key leads to Edit. Edit stores and shows the letter, drops the selection and tells the editor,
 * which refreshes its words.
 */
#include "tools/cell.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tools/editor_manager.h"
#include "ui/palette.h"

namespace Qorbin {

std::string UpperCase(std::string s) {
    // The cast matters: toupper is undefined for negative char values.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

Cell* Cell::Create(engine::Scene& scene, const std::string& name, engine::GameObject* parent, float size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place({0, 0}, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite("Sprites/Board/tile_empty");
    image->SetColor(Palette::kCreamLight);
    auto* label = engine::RectTransform::Create(scene, "letter", &rt->gameObject());
    label->Stretch();
    auto* t = label->gameObject().AddBehaviour<engine::Text>();
    t->fontSize = size * 0.62f;
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    t->SetColor(Palette::kTileLetter);
    auto* cell = rt->gameObject().AddBehaviour<Cell>();
    cell->text = t;
    cell->sr = image;
    auto* button = rt->gameObject().AddBehaviour<engine::Button>();
    // The listener holds a checked handle rather than the pointer, so a click after the cell is
    // gone does nothing.
    engine::Handle<Cell> handle = cell;
    button->onClick.AddListener([handle] {
        if (Cell* c = handle.Get()) c->OnTapped();
    });
    return cell;
}

void Cell::Start() {
    if (!letter.empty()) Show();
}

void Cell::Update() {
    if (!selected) return;
    const engine::Input& input = engine::Input::Get();
    // Tested before the typed text, so a frame with both Space and a letter blanks the cell.
    if (input.GetKeyDown(engine::Key::Backspace) || input.GetKeyDown(engine::Key::Space)) {
        Edit("");
        return;
    }
    const std::string& typed = input.inputString();
    if (typed.empty()) return;
    // A cell holds one letter: the first letter typed this frame; anything else is refused.
    for (char c : typed) {
        // "1b" gives B and "ab" gives A. With no letter at all, such as "7", the cell keeps its
        // content and stays selected.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            Edit(std::string(1, c));
            return;
        }
    }
    engine::Log::Warning("Editor: a cell takes a letter A-Z; \"" + typed + "\" refused");
}

void Cell::Edit(const std::string& s) {
    letter = UpperCase(s);
    Show();
    Deselect();
    // Comes last because the editor reads this cell's letter while rebuilding its words. The quiet
    // lookup lets a cell work in a scene without an editor.
    if (EditorManager* editor = EditorManager::Existing()) editor->OnCellEdited(this);
}

void Cell::Select() {
    selected = true;
    if (sr) sr->SetColor(Palette::kCaramel);
}

void Cell::Deselect() {
    selected = false;
    if (sr) sr->SetColor(Palette::kCreamLight);
}

void Cell::OnTapped() {
    if (editModeIsOff) return;
    if (EditorManager* editor = EditorManager::instance()) editor->SelectCell(this);
}

void Cell::Show() {
    if (text) text->SetText(UpperCase(letter));
}

}  // namespace Qorbin
