// PuzzleManager: singleton, lifecycle, the per-frame input, the trace segments
// and the word check. The outcomes are in puzzle_manager_outcome.cpp.

#include "puzzle/puzzle_manager.h"

#include <algorithm>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/touch_area.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "services/game_log.h"
#include "services/singleton.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;
using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

// The pointer's world point on the wheel's plane (z 0), through the main camera.
bool PointerWorld(Vec2 screen, Vec3& out) {
    // Without a main camera out is left untouched, so callers must check the result before using
    // the point.
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    out = {w.x, w.y, 0};
    return true;
}

}  // namespace

PuzzleManager* PuzzleManager::instance() { return Util::FindInstance(inst_, ""); }

void PuzzleManager::Awake() {
    inst_ = this;
    scene().clock().SetTargetFrameRate(60);
}

void PuzzleManager::Start() {
    if (!aboveTextRt.Get()) {
        if (GameObject* bg = aboveTextSpriteRenderer.Get()) aboveTextRt = bg->GetBehaviour<engine::RectTransform>();
    }
    sequence = engine::Tweens::NewSequence();
}

void PuzzleManager::OnDestroy() {
    // The outcome and shuffle callbacks point at this controller.
    sequence.Kill();
    widthTween_.Kill();
    shuffleSequence_.Kill();
    // Cleared only while it still names this object: another controller may have registered itself
    // in its own Awake since.
    if (inst_.Get() == this) inst_.Reset();
}

void PuzzleManager::Update() {
    HandleInput();
    const Input& input = Input::Get();
    if (input.GetKeyDown(engine::Key::H) || input.GetKeyDown(engine::Key::J)) {
        if (UIManager* ui = UIManager::instance()) ui->CallAnswerFeedback(input.GetKeyDown(engine::Key::H), true);
    }
}

// ---- input ----

bool PuzzleManager::InLetters(const LetterBall* ball) const {
    return ball && std::find(letters.begin(), letters.end(), ball) != letters.end();
}

LetterBall* PuzzleManager::BallAt(Vec2 screenPos) const {
    Vec3 world;
    if (!PointerWorld(screenPos, world)) return nullptr;
    // Only the area found at the point counts. If it belongs to something other than a ball, the
    // result is null even when a ball lies beneath it.
    engine::TouchArea* area = engine::TouchAreas::OverlapPoint(scene(), world.xy());
    return area ? area->gameObject().GetBehaviour<LetterBall>() : nullptr;
}

// Press, hold and release are handled in that order within one frame, so a tap that starts and
// ends between two frames still becomes a one-letter word and is checked. During a trace
// lastClickedLetter is not the newest ball but the one before it: with A, B, C traced it is B, the
// ball whose re-entry takes C back.
void PuzzleManager::HandleInput() {
    const Input& input = Input::Get();
    const Vec2 screen = input.mousePosition();
    const bool pressed = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0);

    if (pressed && !levelSuccess) {
        LetterBall* ball = BallAt(screen);
        if (ball && InLetters(ball)) {
            // A fast player never waits for the last word's letters to land.
            const engine::Handle<LetterBall> pressed(ball);
            sequence.Complete();
            // Those letters may have finished the level: its wheel is closed and the ball is on its way out.
            ball = pressed.Get();
            if (!ball || !InLetters(ball) || levelSuccess) ball = nullptr;
        }
        if (ball) {
            CloseCurrentTextBackground();
            onDrawStart.Invoke();
            if (UIManager* ui = UIManager::instance()) ui->DisableFeedback();
            // The first ball has no predecessor, so nothing can be taken back until a second one
            // joins.
            lastClickedLetter = nullptr;
            currentlyUsedLetterBalls.push_back(ball);
            const Vec3 at = ball->transform().position();
            StartDrawingLine(at, CreateSegment());
            drawingLine = true;
            // Makes the hold step below start from the press point, not from where the previous
            // trace ended; otherwise balls between the two would join the word.
            lastPointer_ = screen;
            wordBeingWritten += ball->letter;
            ball->GetSelected();
            if (SoundManager* sound = SoundManager::instance()) sound->PlayClickSound(int(currentlyUsedLetterBalls.size()));
            SpawnClickEffect(*ball);
            if (engine::Text* text = currentText.Get()) text->gameObject().SetActive(true);
            HandleAboveText();
        }
    }

    if (held && drawingLine) {
        // Every ball the finger crossed since the last frame counts, in the order it crossed them,
        // so a quick flick drops no letter.
        Vec3 from, to;
        const bool segment = PointerWorld(lastPointer_, from) && PointerWorld(screen, to);
        for (LetterBall* hit : BallsAlong(lastPointer_, screen)) {
            // Touching the edge of the previous ball is not enough to undo a letter; the path must
            // pass near its centre. The test is made for each hit because EnterBall changes
            // lastClickedLetter as the loop runs.
            if (hit == lastClickedLetter && segment && !ComesBackTo(*hit, from.xy(), to.xy())) continue;
            EnterBall(hit);
        }
        lastPointer_ = screen;
        // The loose end follows the finger.
        Vec3 world;
        if (!lineList.empty() && PointerWorld(screen, world)) EndPoint(world, lineList.back());
    }

    if (input.GetMouseButtonUp(0)) {
        drawingLine = false;
        ResetLine();
        // Empty when no trace was begun, so a release elsewhere on the screen triggers no check.
        // The word and its balls are left in place here because HandleWordCheck still needs them.
        if (!wordBeingWritten.empty()) {
            onDrawEnd.Invoke();
            lastClickedLetter = nullptr;
            HandleWordCheck();
        }
    }
}

// Tests each wheel ball against the pointer's path in world space rather than just its end point,
// then sorts the hits by where the path enters them. The result may include balls already in the
// word; EnterBall sorts those out.
std::vector<LetterBall*> PuzzleManager::BallsAlong(Vec2 fromScreen, Vec2 toScreen) const {
    std::vector<LetterBall*> out;
    Vec3 from, to;
    if (!PointerWorld(fromScreen, from) || !PointerWorld(toScreen, to)) return out;
    struct Crossed {
        float enter;
        LetterBall* ball;
    };
    std::vector<Crossed> crossed;
    for (LetterBall* ball : letters) {
        engine::TouchArea* area = ball->touchArea();
        if (!area || !area->enabled() || !ball->gameObject().activeInHierarchy() || ball->gameObject().destroyed()) {
            continue;
        }
        float enter = 0, deepest = 0;
        if (!area->CrossesSegment(from.xy(), to.xy(), enter, deepest)) continue;
        // Only where the ball is what a touch there would find (nothing lies over it).
        const Vec2 inside = from.xy() + (to.xy() - from.xy()) * deepest;
        // The probe point lies on the path at the fraction deepest: from x 0 to x 4 with 0.5, it
        // is x 2.
        if (engine::TouchAreas::OverlapPoint(scene(), inside) != area) continue;
        crossed.push_back({enter, ball});
    }
    std::stable_sort(crossed.begin(), crossed.end(), [](const Crossed& a, const Crossed& b) { return a.enter < b.enter; });
    for (const Crossed& c : crossed) out.push_back(c.ball);
    return out;
}

bool PuzzleManager::ComesBackTo(const LetterBall& ball, Vec2 from, Vec2 to) {
    // Within this share of the ball's resting radius of its centre.
    constexpr float kReturnReach = 0.6f;
    // Compares the path's closest approach to the ball's centre with a share of its radius. An
    // area that is not a circle has no such radius, so any crossing of it counts as a return.
    const engine::TouchArea* area = ball.touchArea();
    const auto* circle = dynamic_cast<const engine::CircleTouchArea*>(area);
    if (!circle) return true;
    const engine::Transform& t = ball.transform();
    const float popped = t.localScale().x, resting = ball.startScale.x;
    // Divides the selection bounce out again, so the reach does not swell while the ball pops.
    // With radius 0.5, resting scale 1 and an unscaled parent, a ball at 1.2 gives 0.5 * 1.2 / 1.2
    // = 0.5, hence a reach of 0.3.
    const float radius = circle->radius * t.lossyScale().x * (popped > 0 ? resting / popped : 1);
    const Vec2 c = t.position().xy();
    const Vec2 d = to - from;
    const float len2 = d.x * d.x + d.y * d.y;
    // Position of the nearest point along the path, held to its ends. From (0, 0) to (4, 0) with
    // the centre at (3, 1), k is 12 / 16 = 0.75 and the nearest point (3, 0). A finger at rest has
    // length 0 and is tested where it stands.
    const float k = len2 > 0 ? std::clamp(((c.x - from.x) * d.x + (c.y - from.y) * d.y) / len2, 0.0f, 1.0f) : 0;
    const Vec2 nearest = from + d * k;
    const float dx = nearest.x - c.x, dy = nearest.y - c.y;
    return dx * dx + dy * dy <= (kReturnReach * radius) * (kReturnReach * radius);
}

void PuzzleManager::EnterBall(LetterBall* hit) {
    // Must come before the check for used balls, since the previous ball is in the word too and
    // would be ignored there. lastClickedLetter is set only when at least two balls are traced, so
    // back() has an element to return.
    if (hit == lastClickedLetter) {
        // Backtracking onto the previous ball takes the last letter back.
        currentlyUsedLetterBalls.back()->GetUnselected();
        currentlyUsedLetterBalls.pop_back();
        // Joined anew instead of cutting one char, because a letter may take several bytes.
        RebuildWord();
        RemovePoint();
        if (SoundManager* sound = SoundManager::instance()) sound->PlayClickSound(int(currentlyUsedLetterBalls.size()));
        const std::size_t n = currentlyUsedLetterBalls.size();
        // Steps the undo target back as well: after A, B, C, D loses D, n is 3 and B becomes the
        // ball that would take C back.
        lastClickedLetter = n >= 2 ? currentlyUsedLetterBalls[n - 2] : nullptr;
        HandleAboveText();
        return;
    }
    if (!InLetters(hit) || std::find(currentlyUsedLetterBalls.begin(), currentlyUsedLetterBalls.end(), hit) !=
                               currentlyUsedLetterBalls.end()) {
        return;  // a ball already in the word changes nothing
    }
    lastClickedLetter = currentlyUsedLetterBalls.empty() ? nullptr : currentlyUsedLetterBalls.back();
    currentlyUsedLetterBalls.push_back(hit);
    const Vec3 at = hit->transform().position();
    // Pins the running segment to the ball's centre before AddNewPoint makes a new one the last;
    // afterwards lineList.back() would be the wrong segment.
    if (!lineList.empty()) EndPoint({at.x, at.y, 0}, lineList.back());
    AddNewPoint(at);
    wordBeingWritten += hit->letter;
    hit->GetSelected();
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClickSound(int(currentlyUsedLetterBalls.size()));
    SpawnClickEffect(*hit);
    HandleAboveText();
}

void PuzzleManager::RebuildWord() {
    wordBeingWritten.clear();
    for (const LetterBall* ball : currentlyUsedLetterBalls) wordBeingWritten += ball->letter;
}

void PuzzleManager::SpawnClickEffect(const LetterBall& ball) {
    if (clickEffectTemplate.empty() || !scene().HasTemplate(clickEffectTemplate)) return;
    GameObject* effect = scene().Instantiate(clickEffectTemplate);
    if (!effect) return;
    effect->transform().SetPosition(ball.transform().position());
    scene().Destroy(effect, 1.0f);
}

// ---- trace segments ----

engine::LineRenderer* PuzzleManager::CreateSegment() {
    GameObject* object = scene().CreateObject("TraceLine", &gameObject());
    auto* line = object->AddBehaviour<engine::LineRenderer>();
    line->useWorldSpace = true;
    // A width of 0.2 under a world scale of 1.5 gives 0.3, so the trace keeps its proportion to
    // the scaled controller.
    line->SetWidth(segmentWidth * transform().lossyScale().x);
    line->SetColor(segmentColor);
    line->sortingOrder = segmentSortingOrder;
    return line;
}

void PuzzleManager::StartDrawingLine(Vec3 startPos, engine::LineRenderer* lr) {
    if (!lr) return;
    lineList.push_back(lr);
    // EndPoint reuses this count for whichever segment it is given, also after RemovePoint has
    // made an older one the last, so all segments must have the same number of points.
    positionCount = lr->positionCount();
    const Vec3 p{startPos.x, startPos.y, 0};
    lr->SetPosition(0, p);
    lr->SetPosition(positionCount - 1, p);  // nothing drawn until the end moves
}

void PuzzleManager::AddNewPoint(Vec3 point) { StartDrawingLine(point, CreateSegment()); }

void PuzzleManager::EndPoint(Vec3 point, engine::LineRenderer* lr) {
    if (lr) lr->SetPosition(positionCount - 1, point);
}

void PuzzleManager::RemovePoint() {
    if (lineList.empty()) return;
    engine::LineRenderer* last = lineList.back();
    lineList.pop_back();
    // Hidden first, so it vanishes at once whenever the destruction itself takes effect.
    last->gameObject().SetActive(false);
    scene().Destroy(&last->gameObject());
}

void PuzzleManager::ResetLine() {
    for (engine::LineRenderer* line : lineList) {
        line->gameObject().SetActive(false);
        scene().Destroy(&line->gameObject());
    }
    lineList.clear();
}

void PuzzleManager::EndDrawingLine() {
    // Stops the drawing only. The collected letters stay, so a later release still sends them to
    // the word check.
    drawingLine = false;
    ResetLine();
}

// ---- the word check ----

void PuzzleManager::HandleWordCheck() {
    // Every path through this check ends in exactly one outcome call: correct, incorrect, already
    // found or dropped. The order matters: the tutorial can refuse a word before any list is
    // consulted, and board answers are tried before bonus words.
    std::vector<Tile*> tiles;
    levelSuccess = false;

    // Counts one-ball traces in a row: the third opens the popup and restarts the count, and a
    // longer trace in between sets it back to 0.
    if (currentlyUsedLetterBalls.size() > 1) {
        serialOneLetterWord = 0;
    } else if (++serialOneLetterWord >= 3) {
        if (UIManager* ui = UIManager::instance()) ui->PushOneLetterMessagePopup();
        serialOneLetterWord = 0;
    }

    GameManager* gm = GameManager::instance();
    if (!gm) {
        IncorrectWord();
        return;
    }
    const LevelType type = gm->GetCurrentLevelType();
    // While the tutorial forces a word, every other trace is wrong.
    if (TutorialManager* tutorial = TutorialManager::TryInstance(); tutorial && !tutorial->AcceptsWord(wordBeingWritten)) {
        IncorrectWord();
        return;
    }

    if (type == LevelType::Bakery) {
        if (BakeryManager* bakery = BakeryManager::instance()) {
            // A tap or a two-letter slip is no word, and once the moves are gone or the level
            // is decided no trace counts: nothing is spent and nothing is delivered.
            if (int(currentlyUsedLetterBalls.size()) < BakeryManager::kShortestWord || bakery->remainingMoves <= 0 ||
                bakery->ended != BakeryManager::Ending::None) {
                DropTrace();
                return;
            }
            DictionaryChecker* dictionary = DictionaryChecker::instance();
            if (dictionary && dictionary->IsWordInList(wordBeingWritten)) {
                CorrectWord({}, true);
            } else {
                IncorrectWord();
            }
            // Runs after either outcome, so a rejected word costs a move just like an accepted
            // one; only dropped traces are free.
            bakery->UseAMove();
            return;
        }
    }

    bool isBonusWord = false, alreadyFoundPuzzleWord = false;
    if (gm->IsWordInList(wordBeingWritten, tiles, levelSuccess, isBonusWord, alreadyFoundPuzzleWord)) {
        CorrectWord(tiles, false);
        return;
    }
    if (alreadyFoundPuzzleWord) {
        AlreadyFoundWord(false);
        return;
    }
    // Bonus words do not count in picture-unlock levels, where such a word is simply wrong.
    if (!isBonusWord || (type != LevelType::Normal && type != LevelType::Bakery)) {
        IncorrectWord();
        return;
    }
    if (std::find(foundBagWords.begin(), foundBagWords.end(), wordBeingWritten) != foundBagWords.end()) {
        AlreadyFoundWord(true);
        return;
    }
    // The first bonus word's lesson waits for one found in the level sequence.
    GameManager* game = GameManager::instance();
    const bool daily = game && game->InDaily();
    if (PlayerData* profile = PlayerData::instance(); profile && !daily && !profile->GetBonusWordFound()) {
        // Set once, before CheckConditions runs, so conditions that read the flag see it. A find
        // in a daily level leaves it unset, and the lesson is still to come.
        profile->SetBonusWordFound(true);
        if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->CheckConditions();
    }
    // Recording the word makes a second trace of it end in AlreadyFoundWord above instead of being
    // accepted again.
    if (type != LevelType::Bakery) foundBagWords.push_back(wordBeingWritten);
    GameLog::Instance()->LogFoundWord(wordBeingWritten);
    CorrectWord({}, true);
}

}  // namespace Qorbin
