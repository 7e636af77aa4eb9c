/*
 * Keeps a grid of letter cells and derives from it the words, the wheel letters and the per-word
 * shuffle toggles shown beside it. Start builds the grid; from then on ShowWords is the single
 * refresh step: it has ListWords rescan the cells, matches the toggles to the new words and
 * rewrites both text fields. A cell edit reaches it through OnCellEdited, unless bulkEdit_ is set,
 * in which case the code making the many changes refreshes once at the end. Selection is shared
 * between the cells and the number field, so that one of them at a time takes the keyboard.
 */
#include "tools/editor_manager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "services/singleton.h"
#include "tools/cell.h"
#include "tools/level_number_field.h"
#include "tools/tool_widgets.h"
#include "ui/palette.h"

namespace Qorbin {

namespace {

// Ordering of the shown word list: letter case ignored (ASCII), then ordinal.
bool CaseInsensitiveLess(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can
        // be.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    // With a common prefix the shorter word goes first, so "cat" precedes "CATS". Equal words give
    // false both ways, as std::sort requires.
    return a.size() < b.size();
}

const char* DifficultyName(int d) {
    switch (d) {
        case 1: return "Medium";
        case 2: return "Hard";
        default: return "Easy";
    }
}

}  // namespace

EditorManager* EditorManager::instance() { return Util::FindInstance(inst_, ""); }
EditorManager* EditorManager::Existing() { return Util::TryFindInstance(inst_); }

void EditorManager::Awake() { inst_ = this; }

void EditorManager::OnDestroy() {
    // A newer manager may have registered itself in Awake already; its handle must survive the end
    // of this one.
    if (inst_.Get() == this) inst_.Reset();
}

void EditorManager::Start() {
    // ClearLevel and FitGridTo return to this size, so it has to be taken before a loaded level
    // changes gridWidth and gridHeight. Until then both values are 0, which those methods read as
    // not known yet.
    baseWidth_ = gridWidth;
    baseHeight_ = gridHeight;
    GenerateGrid();
    ShowDifficulty();
    ShowWords();
}

void EditorManager::GenerateGrid() {
    if (!centerPoint) {
        engine::Log::Error("EditorManager: no grid origin (centerPoint); no grid made");
        return;
    }
    // A grown grid shrinks its cells to stay inside the origin's rectangle, centred in it.
    float unit = cellUnit;
    engine::Vec2 margin{0, 0};
    // The checks on the grid size keep the divisions below away from zero. Without a rectangle the
    // cells keep cellUnit and start at the origin.
    if (auto* box = centerPoint->GetBehaviour<engine::RectTransform>(); box && gridWidth > 0 && gridHeight > 0) {
        const engine::Rect r = box->rect();
        if (r.width > 0 && r.height > 0) {
            // The smallest of the three fits both directions and never exceeds cellUnit. With
            // offset 1.1, 20 columns in a rectangle 990 wide allow 990 / 22 = 45 units a cell,
            // while 9 columns allow the full 100.
            unit = std::min({cellUnit, r.width / (offset * float(gridWidth)), r.height / (offset * float(gridHeight))});
            margin = {(r.width - offset * unit * float(gridWidth)) / 2, (r.height - offset * unit * float(gridHeight)) / 2};
        }
    }
    const float step = offset * unit;
    // Clamped at 0, since a negative size cast to size_t would ask for an enormous vector.
    cellList.assign(std::size_t(std::max(0, gridWidth)), std::vector<Cell*>(std::size_t(std::max(0, gridHeight))));
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            Cell* cell = Cell::Create(scene(), "cell_" + std::to_string(x) + "_" + std::to_string(y), centerPoint, unit);
            cell->x = x;
            cell->y = y;
            cellList[std::size_t(x)][std::size_t(y)] = cell;
            // Half a step puts the position in the middle of the cell's slot: at unit 100 the step
            // is 110, so columns 0 and 1 sit at margin + 55 and margin + 165.
            if (auto* rt = cell->gameObject().GetBehaviour<engine::RectTransform>())
                rt->SetAnchoredPosition({margin.x + step * float(x) + step / 2, margin.y + step * float(y) + step / 2});
        }
    }
}

void EditorManager::ResizeGrid(int width, int height) {
    // An unchanged size keeps the existing cells with their letters, so a caller that wants them
    // blank has to clear them itself, as ClearLevel does.
    if (width == gridWidth && height == gridHeight && !cellList.empty()) return;
    for (auto& column : cellList)
        for (Cell* c : column)
            if (c) scene().Destroy(&c->gameObject());
    // These pointers refer to cells just destroyed and must go before GenerateGrid, which can
    // return without making a new list when centerPoint is null.
    cellList.clear();
    selectedCell = nullptr;
    gridWidth = width;
    gridHeight = height;
    GenerateGrid();
}

// The bounds come from the vectors, not from gridWidth and gridHeight, so the answer is also right
// when no grid was made.
Cell* EditorManager::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= int(cellList.size())) return nullptr;
    const auto& column = cellList[std::size_t(x)];
    if (y >= int(column.size())) return nullptr;
    return column[std::size_t(y)];
}

// The old cell lets go before the new one is selected; tapping the selected cell again skips that
// step. Null just ends the selection, though the number field loses its focus even then.
void EditorManager::SelectCell(Cell* cell) {
    if (selectedCell && selectedCell != cell) selectedCell->Deselect();
    if (pathField) pathField->SetFocused(false);
    selectedCell = cell;
    if (cell) cell->Select();
}

void EditorManager::FocusNumberField() {
    if (selectedCell) selectedCell->Deselect();
    selectedCell = nullptr;
    if (pathField) pathField->SetFocused(true);
}

void EditorManager::OnCellEdited(Cell* cell) {
    if (selectedCell == cell) selectedCell = nullptr;
    if (!bulkEdit_) ShowWords();
}

void EditorManager::ListWords() {
    wordList.clear();
    // Letters of words no longer on the grid must not stay on the wheel.
    charList.clear();
    // Off the grid counts as blank, which ends a word at the border.
    auto has = [this](int x, int y) {
        const Cell* c = CellAt(x, y);
        return c && !c->letter.empty();
    };
    // Walks from a word's first cell until a blank one. The letters go to charList before the
    // move, which leaves `word` unusable.
    auto collect = [&](int x, int y, int dx, int dy) {
        Word word;
        for (; has(x, y); x += dx, y += dy) {
            const Cell* c = CellAt(x, y);
            word.word += c->letter;
            word.cells.push_back(c->GetCellData());
        }
        AddLettersToCharList(word.word);
        wordList.push_back(std::move(word));
    };
    for (int x = 0; x < gridWidth; ++x) {
        for (int y = 0; y < gridHeight; ++y) {
            if (!has(x, y)) continue;
            // A word starts where no letter precedes it and one follows, so lone letters make
            // none. Down means falling y. With C, A, T along the top row from x = 0 and O, W below
            // the C, the scan reaches C last in its column and lists CAT, then COW.
            if ((x == 0 || !has(x - 1, y)) && x != gridWidth - 1 && has(x + 1, y)) collect(x, y, 1, 0);
            if (y != 0 && (y == gridHeight - 1 || !has(x, y + 1)) && has(x, y - 1)) collect(x, y, 0, -1);
        }
    }
}

void EditorManager::ShowWords() {
    ListWords();
    std::vector<std::string> words;
    for (const Word& w : wordList) words.push_back(w.word);
    // The per-word toggles follow the word list, keeping each word's state.
    std::vector<bool> states;
    // States are carried over by word, read back from the label, because an edit can shift every
    // index. The prefix "Shuffle " is 8 characters long, hence substr(8). A word without a toggle
    // so far starts off.
    std::map<std::string, bool> was;
    for (engine::Toggle* t : isWordShuffleList) {
        if (engine::Text* label = t ? ToolWidgets::LabelOf(&t->gameObject()) : nullptr) {
            std::string name = label->text();
            if (name.rfind("Shuffle ", 0) == 0) was[name.substr(8)] = t->isOn();
        }
    }
    for (const std::string& w : words) states.push_back(was.count(w) ? was[w] : false);
    // Toggles are recreated only when a word or its position changed; otherwise the same objects
    // stay.
    bool same = isWordShuffleList.size() == words.size();
    for (std::size_t i = 0; same && i < words.size(); ++i) {
        engine::Text* label = ToolWidgets::LabelOf(&isWordShuffleList[i]->gameObject());
        same = label && label->text() == "Shuffle " + words[i];
    }
    if (!same) RebuildShuffleToggles(words, states);

    // Sorts the local copy alone. wordList keeps its scan order, which isWordShuffleList matches
    // index by index.
    std::sort(words.begin(), words.end(), CaseInsensitiveLess);
    std::string shown;
    for (const std::string& w : words) shown.append(shown.empty() ? "" : "\n").append(UpperCase(w));
    if (wordField) wordField->SetText(shown.empty() ? "(no words yet)" : shown);
    std::string letters;
    for (const std::string& c : charList) letters.append(" ").append(UpperCase(c));
    if (charField) charField->SetText(letters);
}

void EditorManager::RebuildShuffleToggles(const std::vector<std::string>& words, const std::vector<bool>& states) {
    for (engine::Toggle* t : isWordShuffleList) {
        if (t) scene().Destroy(&t->gameObject());
    }
    isWordShuffleList.clear();
    // Without a panel the list stays empty, and Save then writes every word as not shuffled.
    if (!shuffleList) return;
    constexpr float kWidth = 363, kHeight = 130, kGap = 14;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Two columns, filled row by row. Index 3 is column 1, row 1: x = 181.5 + 377 = 558.5 and
        // y = -65 - 144 = -209.
        const float col = float(i % 2), row = float(i / 2);
        engine::Toggle* t = ToolWidgets::MakeToggle(
            scene(), "shuffle_" + words[i], shuffleList, "Shuffle " + words[i], {0, 1},
            {kWidth / 2 + col * (kWidth + kGap), -kHeight / 2 - row * (kHeight + kGap)}, {kWidth, kHeight});
        t->SetIsOnWithoutNotify(i < states.size() && states[i]);
        isWordShuffleList.push_back(t);
    }
}

// Words share the wheel, so each letter is needed as often as the single word using it most. After
// NOON the list is N, N, O, O; ONION then adds just I. The result depends on ListWords having
// emptied charList first.
void EditorManager::AddLettersToCharList(const std::string& word) {
    std::vector<std::string> distinct;
    for (char c : word) {
        std::string letter(1, c);
        if (std::find(distinct.begin(), distinct.end(), letter) == distinct.end()) distinct.push_back(letter);
    }
    for (const std::string& letter : distinct) {
        const int need = int(std::count(word.begin(), word.end(), letter[0]));
        for (int have = HowManyOfTheSameLettersInTheList(letter); have < need; ++have) charList.push_back(letter);
    }
}

int EditorManager::HowManyOfTheSameLettersInTheList(const std::string& letter) const {
    return int(std::count(charList.begin(), charList.end(), letter));
}

void EditorManager::EraseAllCells() {
    cellsLeftOut = 0;  // nothing of the loaded level is left to lose
    bulkEdit_ = true;
    // Each Edit may report back through OnCellEdited; the flag spares a rescan per cell.
    for (auto& column : cellList)
        for (Cell* c : column)
            if (c) c->Edit("");
    bulkEdit_ = false;
    selectedCell = nullptr;
    ShowWords();
}

void EditorManager::CycleDifficulty() {
    levelDifficultySelector = (levelDifficultySelector + 1) % 3;
    ShowDifficulty();
}

void EditorManager::ShowDifficulty() {
    if (difficultyText) difficultyText->SetText(std::string("Difficulty: ") + DifficultyName(levelDifficultySelector));
}

void EditorManager::Status(const std::string& line, bool error) {
    if (error)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
    if (statusText) {
        statusText->SetText(line);
        statusText->SetColor(error ? Palette::kBerryDark : Palette::kChocolate);
    }
}

bool EditorManager::pictureUnlock() const { return pictureUnlockLevel && pictureUnlockLevel->isOn(); }

// The toggle is read at each call, so flipping it redirects the next Save or Load. The name has no
// extension; Save appends ".json" itself.
std::string EditorManager::LevelResource(int number) const {
    return (pictureUnlock() ? "Levels/pictureUnlockLevel" : "Levels/level") + std::to_string(number);
}

}  // namespace Qorbin
