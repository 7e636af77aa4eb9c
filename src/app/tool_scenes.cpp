/*
 * Builds three development screens in code and reports their state to the dump. Each builder makes
 * a camera and a canvas, adds the behaviour that does the work, then creates widgets and hands
 * them to it through its public fields. Button listeners reach that behaviour through a handle.
 * State travels the other way on demand: the dump functions look the behaviour up when a dump is
 * asked for, and on the letter grid a small behaviour copies it into labels. UnregisterToolScenes
 * takes the three dump sections away again.
 */
#include "app/tool_scenes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "puzzle/dictionary_checker.h"
#include "tools/cell.h"
#include "tools/editor_manager.h"
#include "tools/generate_letters.h"
#include "tools/generate_scene.h"
#include "tools/level_number_field.h"
#include "tools/test_letter_blanker.h"
#include "tools/tool_widgets.h"

namespace Qorbin::App {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using nlohmann::json;
namespace P = Palette;
namespace W = ToolWidgets;

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

// The camera behind the canvas: the cream wall.
void BuildCamera(Scene& scene) {
    GameObject* object = scene.CreateObject("mainCamera");
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddBehaviour<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = P::kCream;
}

// A canvas whose unit is one pixel of a 1080-wide screen, like the HUD's.
GameObject* BuildCanvas(Scene& scene, const char* name) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, name);
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
    // Zero matches the width alone: a taller screen gets more units of height, not a larger scale,
    // so the layouts below have to fit the width only once.
    canvas->matchWidthOrHeight = 0;
    return &canvas->gameObject();
}

// A rounded card behind a part of the screen.
void Card(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place(anchor, pivot, position, size);
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetColor(P::kCreamDark);
    // The card is decoration, so it must not take touches meant for the cells and letters in front
    // of it.
    image->raycastTarget = false;
}

// The rows of a grid of cells, top row first, "." for a blank.
template <class Grid>
json Rows(const Grid& cells, int width, int height) {
    // Cells are stored column first, cells[x][y], with y = 0 at the bottom, so y runs downward
    // here. A 2x2 grid with A at x 0, y 1 and B at x 1, y 0 gives ["A.", ".B"].
    json rows = json::array();
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // A column or cell beyond the list, a null cell and a cell without a letter all give
            // ".", so a partly filled grid still yields rows of the full width.
            const Cell* c = x < int(cells.size()) && y < int(cells[std::size_t(x)].size()) ? cells[std::size_t(x)][std::size_t(y)]
                                                                                         : nullptr;
            row += c && !c->letter.empty() ? c->letter : ".";
        }
        rows.push_back(row);
    }
    return rows;
}

json EditorDump() {
    EditorManager* e = EditorManager::Existing();
    if (!e) return nullptr;
    // wordList is read only after ListWords, so a dump is not a plain read: it also runs that step
    // on the manager.
    e->ListWords();
    json words = json::array();
    for (const Word& w : e->wordList) {
        json cells = json::array();
        for (const CellData& c : w.cells) cells.push_back({c.x, c.y});
        words.push_back({{"word", w.word}, {"cells", cells}});
    }
    json shuffles = json::array();
    // A null toggle is written as false, not left out, so entry i still belongs to toggle i.
    for (engine::Toggle* t : e->isWordShuffleList) shuffles.push_back(t && t->isOn());
    json selected = nullptr;
    if (e->selectedCell) selected = {e->selectedCell->x, e->selectedCell->y};
    // The widgets read here are checked first, because the manager exists before the builder has
    // wired its fields; a missing text reads as "" and a missing toggle as false.
    return {{"grid", Rows(e->cellList, e->gridWidth, e->gridHeight)},
            {"words", words},
            {"charList", e->charList},
            {"levelNumber", e->pathField ? e->pathField->text() : ""},
            {"numberFocused", e->pathField && e->pathField->focused},
            {"selected", selected},
            {"shuffleWheel", e->shuffleToggle && e->shuffleToggle->isOn()},
            {"pictureUnlock", e->pictureUnlock()},
            {"levelDiff", e->levelDifficultySelector},
            {"isWordShuffleList", shuffles},
            {"title", e->currentLevelText ? e->currentLevelText->text() : ""},
            {"status", e->statusText ? e->statusText->text() : ""},
            {"saveFolder", e->saveFolder}};
}

}  // namespace

void BuildEditorScene(Scene& scene, const std::string& saveFolder) {
    BuildCamera(scene);
    GameObject* root = BuildCanvas(scene, "canvas");
    GameObject* managerObject = scene.CreateObject("editorManager");
    auto* editor = managerObject->AddBehaviour<EditorManager>();
    editor->saveFolder = saveFolder;

    editor->currentLevelText =
        W::MakeLabel(scene, "currentLevelText", root, "Level editor", 72, P::kChocolate, kTop, kCentre, {0, -95}, {1000, 110});
    editor->currentLevelText->SetFont(kBoldFont);
    editor->statusText = W::MakeLabel(scene, "statusText", root,
                                      saveFolder.empty() ? "No --resources folder: Save is off"
                                                         : "Tap a cell and type a letter",
                                      32, P::kChocolate, kTop, kCentre, {0, -175}, {1020, 60});
    editor->statusText->autoSize = true;

    // The distance from one cell to the next in canvas units. The frame follows the manager's own
    // grid fields, but the control rows below have fixed positions and do not move with it.
    const float step = editor->offset * editor->cellUnit;
    const Vec2 gridSize{step * float(editor->gridWidth), step * float(editor->gridHeight)};
    // The card is 30 units larger than the grid and starts 15 higher, which leaves 15 on every
    // side: for a grid 900 high the card runs from -205 to -1135 and the grid from -220 to -1120.
    // Row 1 begins at -1235, so a grid higher than 1000 would push its card into the controls.
    Card(scene, "gridCard", root, kTop, {0.5f, 1}, {0, -205}, gridSize + Vec2{30, 30});
    auto* grid = engine::RectTransform::Create(scene, "centerPoint", root);
    grid->Place(kTop, {0.5f, 1}, {0, -220}, gridSize);
    editor->centerPoint = &grid->gameObject();

    // Row 1: the level number, Load, Save.
    constexpr float kRow1 = -1300, kRow2 = -1450, kRow3 = -1600, kH = 130;
    W::MakeLabel(scene, "levelLabel", root, "Level", 44, P::kChocolate, kTop, kCentre, {-445, kRow1}, {150, kH});
    auto* field = engine::RectTransform::Create(scene, "pathField", root);
    field->Place(kTop, kCentre, {-230, kRow1}, {260, kH});
    field->gameObject().AddBehaviour<engine::Image>()->SetColor(P::kCreamLight);
    auto* numberField = field->gameObject().AddBehaviour<LevelNumberField>();
    numberField->label =
        W::MakeLabel(scene, "label", &field->gameObject(), "", 56, P::kChocolate, kCentre, kCentre, {0, 0}, {240, kH});
    editor->pathField = numberField;
    // The listeners keep a handle instead of the plain pointer and ask it on each click; when it
    // gives null, the click does nothing.
    engine::Handle<EditorManager> e = editor;
    field->gameObject().AddBehaviour<engine::Button>()->onClick.AddListener([e] {
        if (EditorManager* m = e.Get()) m->FocusNumberField();
    });
    W::MakeButton(scene, "loadButton", root, "Load", kTop, {50, kRow1}, {260, kH})->onClick.AddListener([e] {
        if (EditorManager* m = e.Get()) m->LoadButtonOnClick();
    });
    W::MakeButton(scene, "saveButton", root, "Save", kTop, {340, kRow1}, {280, kH})->onClick.AddListener([e] {
        if (EditorManager* m = e.Get()) m->Save();
    });

    // Row 2: the level's switches.
    editor->shuffleToggle = W::MakeToggle(scene, "shuffleToggle", root, "Shuffle wheel", kTop, {-255, kRow2}, {490, kH});
    editor->pictureUnlockLevel =
        W::MakeToggle(scene, "pictureUnlockLevel", root, "Picture unlock", kTop, {255, kRow2}, {490, kH});

    // Row 3: the difficulty and a clean grid.
    auto* difficulty = W::MakeButton(scene, "difficultyButton", root, "Difficulty: Easy", kTop, {-255, kRow3}, {490, kH});
    // The manager gets the button's own label so that it can change the caption. The first caption
    // is a literal, not read from levelDifficultySelector, so the two have to agree at the start.
    editor->difficultyText = W::LabelOf(&difficulty->gameObject());
    difficulty->onClick.AddListener([e] {
        if (EditorManager* m = e.Get()) m->CycleDifficulty();
    });
    W::MakeButton(scene, "eraseButton", root, "Erase all", kTop, {255, kRow3}, {490, kH})->onClick.AddListener([e] {
        if (EditorManager* m = e.Get()) m->EraseAllCells();
    });

    // The words found (sorted), the wheel letters and the per-word shuffle toggles.
    constexpr float kLists = -1700;
    W::MakeLabel(scene, "wordsHeading", root, "Words", 44, P::kBerryDark, kTop, kCentre, {-380, kLists}, {280, 70})
        ->SetFont(kBoldFont);
    editor->wordField =
        W::MakeLabel(scene, "wordField", root, "", 40, P::kChocolate, kTop, {0.5f, 1}, {-380, kLists - 50}, {280, 560});
    editor->wordField->vAlign = engine::VAlign::Top;
    W::MakeLabel(scene, "wheelHeading", root, "Wheel", 44, P::kBerryDark, kTop, kCentre, {150, kLists}, {740, 70})
        ->SetFont(kBoldFont);
    editor->charField =
        W::MakeLabel(scene, "charField", root, "", 44, P::kChocolate, kTop, kCentre, {150, kLists - 70}, {740, 70});
    auto* shuffles = engine::RectTransform::Create(scene, "shuffleList", root);
    // The top edge, at -1820, lies 15 below the wheel letters, which end at -1805. The holder is
    // created empty.
    shuffles->Place(kTop, {0.5f, 1}, {150, kLists - 120}, {740, 600});
    editor->shuffleList = &shuffles->gameObject();

    // The function keeps no pointer to this scene and finds the manager at each dump. The name is
    // fixed, so a second build replaces the section instead of adding one.
    StateDump::Register("editor", EditorDump);
}

void BuildGenerateLettersScene(Scene& scene) {
    BuildCamera(scene);
    GameObject* root = BuildCanvas(scene, "canvas");
    auto* generator = scene.CreateObject("generateLetters")->AddBehaviour<GenerateLetters>();
    W::MakeLabel(scene, "title", root, "Letter sets", 80, P::kChocolate, kTop, kCentre, {0, -140}, {1000, 120})
        ->SetFont(kBoldFont);
    // The numbers in this caption and on the run button are read once, here; a later change to the
    // generator's fields leaves both texts as they are.
    W::MakeLabel(scene, "caption", root,
                 "Random sets of six letters are drawn until one spells " + std::to_string(generator->wordTargetNumber) +
                     " words; tap a letter to empty it",
                 36, P::kChocolate, kTop, kCentre, {0, -260}, {1000, 110});
    Card(scene, "lettersCard", root, kTop, kCentre, {0, -480}, {1040, 220});
    for (int i = 0; i < 6; ++i) {
        TestLetterBlanker* b = TestLetterBlanker::Create(scene, "letterButton" + std::to_string(i), root, 150);
        // Subtracting 2.5 centres the six buttons: x runs -420, -252, -84, 84, 252, 420. At 150
        // wide they stand 18 apart, with 25 left at each end of the 1040 wide card.
        b->gameObject().GetBehaviour<engine::RectTransform>()->Place(kTop, kCentre, {(float(i) - 2.5f) * 168, -480},
                                                                     {150, 150});
        generator->myLetterButtons.push_back(b);
    }
    auto* status = W::MakeLabel(scene, "statusText", root, "", 40, P::kChocolate, kTop, {0.5f, 1}, {0, -860}, {1000, 400});
    engine::Handle<GenerateLetters> g = generator;
    // The label is captured as a plain pointer, so it has to live as long as the button that
    // writes to it; both are children of the same canvas.
    W::MakeButton(scene, "generateButton", root, "Run " + std::to_string(generator->totalSimulationCount) + " sets",
                  kTop, {0, -720}, {600, 150})
        ->onClick.AddListener([g, status] {
            GenerateLetters* gen = g.Get();
            if (!gen) return;
            // The status is written only after TryToGenerate returns. A failed run still shows its
            // counts and last set, with stopReason added as a fourth line.
            const bool ok = gen->TryToGenerate();
            status->SetText(std::to_string(gen->runsWritten) + " runs written to dataForNewMode.csv\n" +
                            "all runs took " + std::to_string(gen->allSimulationDuration) + " s\nlast set: " +
                            gen->lastLetters + (ok ? "" : "\n" + gen->stopReason));
        });
    StateDump::Register("letterSets", [] {
        GenerateLetters* gen = GenerateLetters::instance();
        // Spelled json(nullptr) because the lambda's return type is deduced, so both returns must
        // have the same type.
        if (!gen) return json(nullptr);
        json buttons = json::array();
        for (const TestLetterBlanker* b : gen->myLetterButtons) buttons.push_back(b ? b->letter() : "");
        return json{{"words", gen->wordList.size()},
                    {"runs", gen->runsWritten},
                    {"lastLetters", gen->lastLetters},
                    {"stopReason", gen->stopReason},
                    {"buttons", buttons},
                    {"totalSimulationCount", gen->totalSimulationCount}};
    });
}

namespace {

// Shows the chain being traced and the words cleared.
class LetterGridLabels : public engine::Behaviour {
public:
    // Either may be null: the behaviour joins the canvas before its labels are created, and Update
    // skips a missing one.
    engine::Text* word = nullptr;
    engine::Text* cleared = nullptr;

protected:
    void Update() override {
        // The labels poll the grid, so GenerateScene need not know about them. Without a grid they
        // keep their last text.
        GenerateScene* grid = GenerateScene::instance();
        if (!grid) return;
        if (word) word->SetText(grid->wordBeingWritten);
        if (cleared) cleared->SetText("Words: " + std::to_string(grid->wordsCleared));
    }
};

}  // namespace

void BuildLetterGridScene(Scene& scene) {
    BuildCamera(scene);
    GameObject* root = BuildCanvas(scene, "canvas");
    scene.CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
    auto* grid = scene.CreateObject("generateScene")->AddBehaviour<GenerateScene>();
    W::MakeLabel(scene, "title", root, "Letter grid", 80, P::kChocolate, kTop, kCentre, {0, -140}, {1000, 120})
        ->SetFont(kBoldFont);
    W::MakeLabel(scene, "caption", root, "Trace neighbouring letters; a word vanishes and new letters fall", 36,
                 P::kChocolate, kTop, kCentre, {0, -250}, {1000, 70});
    auto* labels = root->AddBehaviour<LetterGridLabels>();
    labels->cleared = W::MakeLabel(scene, "wordsCleared", root, "Words: 0", 44, P::kBerryDark, kTop, kCentre,
                                   {0, -340}, {600, 70});
    const float step = grid->offset * grid->cellUnit;
    const Vec2 size{step * float(grid->gridWidth), step * float(grid->gridHeight)};
    Card(scene, "gridCard", root, kCentre, kCentre, {0, 0}, size + Vec2{30, 30});
    auto* origin = engine::RectTransform::Create(scene, "centerPoint", root);
    // Placed by its middle, unlike the editor's centerPoint, which hangs from its top edge.
    origin->Place(kCentre, kCentre, {0, 0}, size);
    grid->centerPoint = &origin->gameObject();
    // Measured from the grid's lower edge: the grid's card ends 15 below it, and this card, 130
    // high and centred 140 below, starts at 75. The gap is 60 whatever the grid height.
    Card(scene, "wordCard", root, kCentre, kCentre, {0, -size.y / 2 - 140}, {700, 130});
    labels->word = W::MakeLabel(scene, "wordBeingWritten", root, "", 72, P::kChocolate, kCentre, kCentre,
                                {0, -size.y / 2 - 140}, {680, 120});
    StateDump::Register("letterGrid", [] {
        GenerateScene* g = GenerateScene::instance();
        if (!g) return json(nullptr);
        json chain = json::array();
        for (const Cell* c : g->currentlyUsedCells) chain.push_back({c->x, c->y});
        return json{{"grid", Rows(g->cellList, g->gridWidth, g->gridHeight)},
                    {"wordBeingWritten", g->wordBeingWritten},
                    {"chain", chain},
                    {"wordsCleared", g->wordsCleared}};
    });
}

// The names must match those given to Register above. All three are removed whichever scene was
// built, so the caller need not know which it was.
void UnregisterToolScenes() {
    StateDump::Unregister("editor");
    StateDump::Unregister("letterSets");
    StateDump::Unregister("letterGrid");
}

}  // namespace Qorbin::App
