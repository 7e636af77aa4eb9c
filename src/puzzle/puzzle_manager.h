#pragma once
// PuzzleManager: the letter-wheel controller. It owns the wheel's balls, turns
// the finger on the wheel into a word (trace lines, the above text), hands the
// word to GameManager::IsWordInList on release and plays the outcome: answer
// word (letters fly into the tiles), bonus word (the word flies into the bag),
// already found, or wrong. The combo, the one-letter warning and the bag of
// bonus words live here too. The object carrying it is the wheel itself:
// moving or scaling it moves the balls, and the trace segments are its children.
//
// Sections, by file:
//   puzzle_manager.cpp          singleton, lifecycle, per-frame input, trace lines, word check
//   puzzle_manager_outcome.cpp  outcomes, above text, outcome sequence, flying letters, combo
//   puzzle_manager_wheel.cpp    AddLetters, ShuffleLetters, SetActiveLetterBalls, Clear*, OnLevelClose
//   puzzle_manager_bag.cpp      bonus-word bag: FlyBagWord, BonusWords, ClearFoundWordsBag

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "services/event.h"

namespace engine {
class GameObject;
class LineRenderer;
class RectTransform;
class Text;
}  // namespace engine

namespace Qorbin {

class LetterBall;
class Tile;

class PuzzleManager : public engine::Behaviour {
public:
    // The registered controller, else the scene's; null (logged) when there is none.
    static PuzzleManager* instance();

    // ---- settings (scene data) ----
    int comboStartSize = 2;  // accepted words in a row for the first combo step
    int comboFreq = 1;       // further accepted words for each next step
    std::vector<engine::Handle<engine::GameObject>> comboParticles;  // one effect object per step
    // Trace segment look; its width is multiplied by the wheel's x scale.
    float segmentWidth = 0.18f;               // world units at wheel scale 1
    engine::Color segmentColor = engine::Color::Hex(0xC8345E);
    int segmentSortingOrder = 5;              // above the balls' backgrounds
    // Effect template spawned at a ball when it joins the word ("" or unregistered: none).
    std::string clickEffectTemplate = "Effects/LetterClick";
    // The above text, its background (an Image whose width animates) and its rectangle.
    engine::Handle<engine::Text> currentText;
    engine::Handle<engine::GameObject> aboveTextSpriteRenderer;
    engine::Handle<engine::RectTransform> aboveTextRt;  // taken from the background at start when unset

    // ---- wheel state ----
    std::vector<LetterBall*> letters;  // the wheel's balls in wheel order; only these can be traced
    bool canShuffle = true;            // false while a shuffle moves the balls

    // ---- trace state ----
    std::vector<LetterBall*> currentlyUsedLetterBalls;  // the word's balls, in order
    LetterBall* lastClickedLetter = nullptr;  // the ball before the last one (backtracking target)
    std::string wordBeingWritten;             // letters of the used balls; empty between words
    bool drawingLine = false;                 // a trace is in progress
    std::vector<engine::LineRenderer*> lineList;  // one segment per link, children of the wheel
    int positionCount = 2;                    // points per segment

    // ---- outcome state ----
    std::vector<engine::Handle<engine::Text>> aboveTextLetters;  // per-letter copies of an accepted word
    engine::Sequence sequence;      // the current outcome sequence
    bool levelSuccess = false;      // the word just judged completed the level
    int serialCorrectWordCounter = 0;  // accepted words in a row (Normal levels)
    int comboCounter = 0;              // combo steps reached in this run
    int serialOneLetterWord = 0;       // one-letter traces in a row
    std::vector<std::string> foundBagWords;  // bonus words of the level, in order found, as traced

    // ---- notifications ----
    Util::Event onDrawStart;             // a trace started
    Util::Event onDrawEnd;               // a non-empty trace was released, before it is judged
    Util::Event onWordFound;             // an answer or bonus word was accepted
    Util::Event onWordFail;              // a wrong word
    Util::Event onWordFoundSequenceEnd;  // the end of an accepted word's outcome sequence
    Util::Event onShuffleStart;          // the balls start moving to their shuffled places
    Util::Event onShuffleEnd;            // ... and are there

    // ---- wheel (puzzle_manager_wheel.cpp) ----
    // Normal levels: `letters` becomes a copy of the list; bakery levels append (AddExtraLetters)
    // and the bakery manager records the wheel's letters.
    void AddLetters(const std::vector<LetterBall*>& letterBallList, bool isBakery);
    // Appends to `letters`; the bakery manager assigns products to balls.
    void AddExtraLetters(const std::vector<LetterBall*>& extraLetters);
    // The shuffle button: swaps the balls' positions over 0.15 s; ignored while moving or with < 2 balls.
    void ShuffleLetters();
    // Switches every ball's touch area on or off (dialogs, boosters, the tutorial).
    void SetActiveLetterBalls(bool isActive);
    // Every ball shrinks to 0 in 0.2 s and is destroyed; `letters` is emptied at once.
    void ClearLetterWheel();
    // The given balls leave `letters`, shrink to 0 in 0.2 s and are destroyed (bakery moves).
    void ClearLetters(const std::vector<LetterBall*>& lettersToClear);
    // Moves the wheel in 0.5 s to the camera's x, 5 units below the screen's bottom edge.
    void LetterWheelMoveDown();
    void LetterWheelMoveUp() {}
    // The wheel's part of closing a level: clears the wheel, the bag when asked, the combo and
    // levelSuccess, and moves the wheel below the screen. False at completion, true going home.
    void OnLevelClose(bool clearFoundWords);

    // ---- trace (puzzle_manager.cpp) ----
    void StartDrawingLine(engine::Vec3 startPos, engine::LineRenderer* lr);
    // A new segment (child of the wheel, width x wheel scale) starting at `point`.
    void AddNewPoint(engine::Vec3 point);
    void EndPoint(engine::Vec3 point, engine::LineRenderer* lr);
    // Removes the last segment.
    void RemovePoint();
    // Destroys every segment.
    void ResetLine();
    void EndDrawingLine();
    // Submits wordBeingWritten: one-letter warning, bakery rule, the judge, then one outcome.
    void HandleWordCheck();

    // ---- outcomes and above text (puzzle_manager_outcome.cpp) ----
    // Shows the word above the wheel and animates the background's width to fit it.
    void HandleAboveText();
    // Finishes the background's animations and sets its width to 0.
    void CloseCurrentTextBackground();
    // One copy of the above text per character, on that character; hides the above text.
    void CreateAboveTextClone();
    // Starts the outcome sequence for the word just judged (see the .cpp for the timings).
    void DisableAboveText(const std::vector<Tile*>& tileList, bool pop, bool bonusWord);
    void CorrectWord(const std::vector<Tile*>& tiles, bool bonusWord);
    void IncorrectWord();
    void AlreadyFoundWord(bool bonusWord);
    // The trace is let go unjudged: its letters unselect and the word above the wheel goes.
    void DropTrace();
    // Every combo effect off; with comboOn, effect i (or the last one when i is past the end) on.
    void Combo(bool comboOn, int i);
    void HandleCombo(bool combo) { Combo(combo, comboCounter - 1); }
    // Lands one flying letter: draws the tile completed, checks its words, destroys the copy.
    void SetTile(Tile* tile, engine::Text* letter);

    // ---- bonus-word bag (puzzle_manager_bag.cpp) ----
    void ClearFoundWordsBag() { foundBagWords.clear(); }
    // The accepted bonus word flies from the above text into the HUD's bonus-word counter.
    void FlyBagWord();
    // The bag as "*abc *def ": an asterisk before each word, a space after it.
    std::string BonusWords() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Per-frame pointer handling: press, hold (extend / backtrack / loose end), release.
    void HandleInput();
    // The ball under a screen point (through the camera and the touch areas), or null.
    LetterBall* BallAt(engine::Vec2 screenPos) const;
    // The wheel's balls the straight path between two screen points crosses, in crossing order.
    std::vector<LetterBall*> BallsAlong(engine::Vec2 fromScreen, engine::Vec2 toScreen) const;
    // The finger reached `hit` during a trace: backtrack, extend, or nothing.
    void EnterBall(LetterBall* hit);
    // A slide from `from` to `to` (world) that comes back to `ball` on purpose: near its
    // middle, not only over the rim a slide to another ball grazes (or that a ball's
    // pop on being picked makes wider for a moment).
    static bool ComesBackTo(const LetterBall& ball, engine::Vec2 from, engine::Vec2 to);
    bool InLetters(const LetterBall* ball) const;
    engine::LineRenderer* CreateSegment();
    void SpawnClickEffect(const LetterBall& ball);
    void RebuildWord();
    // The level-end hand-over after the last word's outcome sequence.
    void StartLevelEnd();
    // The answer feedback after the last letter of an answer word has landed.
    void CallFeedbackAfterLanding(std::size_t tileCount);
    engine::GameObject* CopyText(const engine::Text& source, engine::GameObject* parent, const std::string& text);
    void HideCurrentText();
    void ClearAboveTextLetters();

    engine::Vec2 lastPointer_;          // the pointer's screen position at the last traced frame
    engine::Tween widthTween_;          // the background's running width animation
    engine::Sequence shuffleSequence_;  // the running shuffle

    inline static engine::Handle<PuzzleManager> inst_;
};

}  // namespace Qorbin
