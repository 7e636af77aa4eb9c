// PuzzleManager: the wheel's balls (hand-over, shuffle, touch switch, clearing)
// and the wheel's part of closing a level.

#include <algorithm>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/touch_area.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"

namespace Qorbin {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kShuffleTime = 0.15f;
constexpr float kClearTime = 0.2f;
constexpr float kWheelMoveTime = 0.5f;
constexpr float kBelowScreen = 5;  // world units under the bottom edge

// Shrinks the ball to nothing, then destroys it.
void ShrinkAndDestroy(LetterBall* ball) {
    GameObject* object = &ball->gameObject();
    // A shuffle or pop still running on the ball would compete with the shrink.
    engine::Tweens::KillTweensOf(object);
    engine::Handle<GameObject> handle(object);
    engine::Tweens::Scale(object, 0.0f, kClearTime).OnComplete([handle] {
        if (GameObject* o = handle.Get()) o->scene().Destroy(o);
    });
}
}  // namespace

void PuzzleManager::AddLetters(const std::vector<LetterBall*>& letterBallList, bool isBakery) {
    if (!isBakery) {
        // Only the list is replaced. Balls it held before are not destroyed here; ClearLetterWheel
        // does that.
        letters = letterBallList;
        return;
    }
    // The products are assigned inside this call, before the bakery manager records the wheel's
    // letters.
    AddExtraLetters(letterBallList);
    if (BakeryManager* bakery = BakeryManager::instance()) bakery->SetCurrentLetters();
}

void PuzzleManager::AddExtraLetters(const std::vector<LetterBall*>& extraLetters) {
    letters.insert(letters.end(), extraLetters.begin(), extraLetters.end());
    if (BakeryManager* bakery = BakeryManager::instance()) bakery->AssignProductsToBalls();
}

void PuzzleManager::ShuffleLetters() {
    const int n = int(letters.size());
    // With a single ball the loop below could never draw a j different from i and would not end.
    if (!canShuffle || n < 2) return;
    std::vector<Vec3> positions;
    std::vector<int> slots;  // the wheel slot goes with the place (bakery letters are replaced by slot)
    positions.reserve(letters.size());
    for (LetterBall* ball : letters) positions.push_back(ball->transform().position()), slots.push_back(ball->index);
    engine::Random& random = engine::Random::Shared();
    for (int i = 0; i < n; ++i) {
        int j = random.Range(0, n);
        while (j == i) j = random.Range(0, n);
        // Both lists swap the same pair, so a ball gets a place together with that place's slot
        // number. The order of `letters` itself does not change.
        std::swap(positions[i], positions[j]);
        std::swap(slots[i], slots[j]);
    }
    // The slots change at once, while the balls still need 0.15 s to reach their places.
    for (int i = 0; i < n; ++i) letters[i]->SetIndex(slots[i]);
    canShuffle = false;
    shuffleSequence_ = engine::Tweens::NewSequence();
    shuffleSequence_.SetTarget(&gameObject());
    for (int i = 0; i < n; ++i) {
        shuffleSequence_.Insert(0, engine::Tweens::Move(&letters[i]->gameObject(), positions[i], kShuffleTime));
    }
    shuffleSequence_.OnComplete([this] { onShuffleEnd.Invoke(); });
    // Released on kill rather than on completion, so a shuffle cut short does not leave the button
    // blocked.
    shuffleSequence_.OnKill([this] { canShuffle = true; });
    onShuffleStart.Invoke();
}

void PuzzleManager::SetActiveLetterBalls(bool isActive) {
    for (LetterBall* ball : letters) {
        if (engine::TouchArea* area = ball->touchArea()) area->SetEnabled(isActive);
        ball->SetReady(isActive);
    }
}

void PuzzleManager::ClearLetterWheel() {
    // Emptying `letters` first means the balls cannot be traced during the 0.2 s they still exist.
    std::vector<LetterBall*> leaving;
    leaving.swap(letters);
    // A trace still running on these balls ends here: nothing may point at them afterwards.
    EndDrawingLine();
    for (LetterBall* ball : currentlyUsedLetterBalls) ball->GetUnselected();
    currentlyUsedLetterBalls.clear();
    lastClickedLetter = nullptr;
    wordBeingWritten.clear();
    // Comes last so that it also kills animations started by the unselecting above.
    for (LetterBall* ball : leaving) ShrinkAndDestroy(ball);
}

void PuzzleManager::ClearLetters(const std::vector<LetterBall*>& lettersToClear) {
    // The argument must not be `letters` itself, which is erased from during this loop. A ball not
    // on the wheel is skipped, so one listed twice shrinks once.
    for (LetterBall* ball : lettersToClear) {
        auto it = std::find(letters.begin(), letters.end(), ball);
        if (it == letters.end()) continue;
        letters.erase(it);
        auto used = std::find(currentlyUsedLetterBalls.begin(), currentlyUsedLetterBalls.end(), ball);
        if (used != currentlyUsedLetterBalls.end()) currentlyUsedLetterBalls.erase(used);
        if (lastClickedLetter == ball) lastClickedLetter = nullptr;
        ShrinkAndDestroy(ball);
    }
}

void PuzzleManager::LetterWheelMoveDown() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float camX = cam->transform().position().x;
    // Screen point (0, 0) lies on the bottom edge. With that edge at y = -8 the wheel goes to y =
    // -13.
    const float bottom = cam->ScreenToWorldPoint({0, 0, 0}).y;
    engine::Tweens::Move(&gameObject(), {camX, bottom - kBelowScreen, 0}, kWheelMoveTime);
}

void PuzzleManager::OnLevelClose(bool clearFoundWords) {
    engine::Log::Info("LevelClose");
    // Ends a running trace as well. The balls shrink in 0.2 s, so they are gone before the 0.5 s
    // move started below is over.
    ClearLetterWheel();
    if (BakeryManager* bakery = BakeryManager::Existing()) bakery->OnLevelClose();
    if (clearFoundWords) ClearFoundWordsBag();
    serialCorrectWordCounter = 0;
    comboCounter = 0;
    Combo(false, 0);
    levelSuccess = false;
    LetterWheelMoveDown();
}

}  // namespace Qorbin
