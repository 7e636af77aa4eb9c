// GameManager, wheel: building the letter balls, ordering them and bringing the
// wheel in from below the screen.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/utf8.h"
#include "engine/render/camera.h"
#include "engine/render/video.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {
// Builds the letter wheel for a level and slides it up into view. SpawnLetterBallParent drives the
// work: SpawnLetterContainers chooses and orders the letters, places one ball per slot on a ring
// and hands the balls to PuzzleManager, then the parent object is scaled, set below the view and
// moved to its target. onLevelStart is raised when that move ends. Sizes depend on the screen's
// height-to-width ratio, measured from the main camera or, without one, from the video screen.
engine::Vec2 ScreenPixels() {
    if (engine::Camera* cam = engine::Camera::main()) return cam->screenSize();
    return engine::Video::ScreenSize();
}
}  // namespace

// Each call refreshes one set of values, normal or bonus, and leaves the other as it was. Nothing
// on the wheel changes until a caller applies them.
void GameManager::CalculateWordWheelPosAndScale(bool bonusLevel) {
    engine::Vec2 screen = ScreenPixels();
    // A zero width gives ratio 0, which falls into the widest-screen cases instead of dividing by
    // zero.
    float r = screen.x > 0 ? screen.y / screen.x : 0;
    if (!bonusLevel) {
        // 1080 by 1920 has ratio 1.78 and gets 0.753; 1080 by 2400 has 2.22 and gets 0.706.
        DonutBallDefaultScale = r <= 1.9f ? 0.753f : 0.706f;
    } else if (r > 1.9f) {
        DonutBallBonusLevelScale = 1.85f;
        bonusLevelDonutPosDifference.y = 0.5f;
    } else if (r > 1.5f) {
        // Covers ratios above 1.5 up to and including 1.9, so 1080 by 1920 lands here, while 1536
        // by 2048, at 1.33, takes the last branch and sits 0.1 lower.
        DonutBallBonusLevelScale = 1.5f;
        bonusLevelDonutPosDifference.y = -0.2f;
    } else {
        DonutBallBonusLevelScale = 1.5f;
        bonusLevelDonutPosDifference.y = -0.3f;
    }
}

// Sets an absolute size, dropping a bonus scale or a camera ratio multiplied in earlier. The z
// scale is kept.
void GameManager::ResetLetterballParentScale() {
    CalculateWordWheelPosAndScale(false);
    if (engine::GameObject* wheel = letterBallParent.Get()) {
        engine::Vec3 s = wheel->transform().localScale();
        wheel->transform().SetLocalScale({DonutBallDefaultScale, DonutBallDefaultScale, s.z});
    }
}

namespace {
// The swap walk over letters (one character each) and the longest word's letters.
// Deliberately this exact walk: it gives a fixed arrangement that in general does
// not spell the word (ESTA + SEAT -> SEAT, TASE + SEAT -> ESAT).
std::vector<std::string> OrderLetterUnits(std::vector<std::string> out, const std::vector<std::string>& longest) {
    // The shorter length bounds the walk, so neither list is read past its end.
    std::size_t n = std::min(longest.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::string remembered = out[i];
        out[i] = longest[i];
        // The search always succeeds, since the letter was just written at i. If the first match
        // is i itself, the next line undoes the step; otherwise the letter swaps with an earlier
        // place. The letters thus stay the same set. For ESTA and SEAT, step 0 changes nothing,
        // step 1 gives SETA, step 2 changes nothing and step 3 gives SEAT.
        std::size_t at = std::size_t(std::find(out.begin(), out.end(), longest[i]) - out.begin());
        out[at] = std::move(remembered);
    }
    return out;
}
}  // namespace

// Works on whole UTF-8 characters, so an accented letter moves as one unit. It uses the same walk
// as SpawnLetterContainers and therefore gives the same order.
std::string GameManager::OrderWheelLetters(const std::string& letters, const std::string& longestWord) {
    std::string out;
    for (const std::string& u : OrderLetterUnits(engine::Utf8::Split(letters), engine::Utf8::Split(longestWord))) {
        out += u;
    }
    return out;
}

// With four letters and radius 1.4, slot 0 is at (-1.4, 0), slot 1 at (0, 1.4), slot 2 at (1.4, 0)
// and slot 3 at (0, -1.4).
engine::Vec3 GameManager::WheelSlotPosition(int slot, int letterCount, float radius) {
    if (letterCount <= 0) return {0, 0, 0};
    // Slot 1 at the top, slot 0 one step counter-clockwise from it, slots running clockwise.
    double theta = std::numbers::pi / 2 + double(1 - slot) * 2 * std::numbers::pi / double(letterCount);
    return {float(double(radius) * std::cos(theta)), float(double(radius) * std::sin(theta)), 0};
}

GameManager::WheelGeometry GameManager::WheelGeometryFor(int letterCount) {
    if (letterCount < 7) return {1.4f, 1.0f};
    if (letterCount == 7) return {1.5f, 1.0f};
    // From eight balls a straight slide between two balls would brush the one between them on
    // the 1.5 ring: a wider ring and smaller balls keep the seven-ball spacing, inside the plate.
    return {1.75f, 0.85f};
}

// The shuffle argument is only a default: a picture unlock level replaces it with the flag of its
// current word.
void GameManager::SpawnLetterContainers(bool shuffle) {
    const LevelType type = currentActiveLevel.levelType;
    const bool bakery = type == LevelType::Bakery;
    BakeryManager* bm = bakery ? BakeryManager::instance() : nullptr;

    if (type == LevelType::PictureUnlock) {
        if (PictureUnlockLevelManager* pum = PictureUnlockLevelManager::instance()) {
            for (std::size_t i = 0; i < wordList->size(); ++i) {
                const std::string& w = (*wordList)[i].word;
                // The first unfound word in list order becomes the current one. If all are found,
                // charList and shuffle keep their values.
                if (std::find(foundWords.begin(), foundWords.end(), w) != foundWords.end()) continue;
                pum->SetCurrentWord(w);
                const auto& flags = currentActiveLevel.isWordShuffleList;
                // The flag is looked up by the word's place in the list, not by how many were
                // found; a list that is too short means no shuffle.
                shuffle = i < flags.size() ? bool(flags[i]) : false;
                charList = pum->GetLettersOfTheWord(w);
                break;
            }
        }
    }
    if (bm) {
        // Initialize comes before the letters are asked for, and those letters then replace
        // charList.
        bm->Initialize();
        charList = bm->GetCurrentLetters();
    }

    // One ball per character: "É" is one letter, not two bytes.
    std::vector<std::string> ordered = engine::Utf8::Split(charList);
    const int letterCount = int(ordered.size());
    const WheelGeometry geometry = WheelGeometryFor(letterCount);
    letterWheelRadius = geometry.radius;
    letterBallScale = geometry.ballScale;

    const Word* longest = nullptr;
    int longestLength = 0;
    for (const Word& w : *wordList) {
        int length = engine::Utf8::Count(w.word);
        // The strict comparison keeps the first of several equally long words. Length is counted
        // in characters, so accents do not make a word longer.
        if (!longest || length > longestLength) longest = &w, longestLength = length;
    }
    if (shuffle) {
        engine::Random& rng = engine::Random::Shared();
        // Relies on Range leaving out its upper bound, since ordered[letterCount] would be out of
        // range.
        for (int i = 0; i < letterCount; ++i) std::swap(ordered[i], ordered[rng.Range(0, letterCount)]);
    } else if (type == LevelType::Normal && longest) {
        // Other level types that are not shuffled keep the order of charList.
        ordered = OrderLetterUnits(std::move(ordered), engine::Utf8::Split(longest->word));
    }

    // A bakery wheel gets balls only for its missing letters, but its slots are still spaced for
    // all of them: two missing out of six means two balls on a six-slot ring.
    const int ballCount = bm ? bm->GetMissinLettersAmount() : letterCount;
    const std::vector<std::string> missing =
        bm ? engine::Utf8::Split(bm->GetCurrentMissinLetters()) : std::vector<std::string>();
    engine::GameObject* parent = letterBallParent.Get();
    engine::Scene& s = scene();
    const std::string& prefab = bakery ? bakeryLetterBallPrefab : letterBallPrefab;

    std::vector<LetterBall*> balls;
    for (int k = 0; k < ballCount; ++k) {
        int slot = bm ? bm->GetLetterBallIndexOnWheel(k) : k;
        engine::Vec3 pos = WheelSlotPosition(slot, letterCount, letterWheelRadius);
        engine::GameObject* obj = s.HasTemplate(prefab) ? s.Instantiate(prefab, parent) : LetterBall::Build(s, parent);
        LetterBall* ball = obj ? obj->GetBehaviour<LetterBall>() : nullptr;
        if (!ball) continue;
        // If the bakery reports more balls than letters, the extra balls get a space instead of a
        // read past the end.
        std::string letter = bm ? (k < int(missing.size()) ? missing[k] : " ") : ordered[k];
        ball->wheelScale = letterBallScale;
        ball->Initialize(parent, pos, letter);
        if (bm) ball->SetIndex(slot);
        obj->transform().SetLocalScale((bakery ? 0.9f : 1.0f) * letterBallScale);

        if (type == LevelType::PictureUnlock) {
            // Hidden until its turn, then springs from half size; it drops in from 3 units above.
            obj->transform().SetLocalScale(0.0f);
            // The ball may be destroyed while its sequence waits, so the callback goes through a
            // handle.
            engine::Handle<engine::GameObject> oh = obj;
            engine::Tweens::NewSequence()
                .AppendInterval(0.08f * float(k) + 0.1f)
                .AppendCallback([oh, half = 0.5f * letterBallScale] {
                    if (engine::GameObject* o = oh.Get()) o->transform().SetLocalScale(half);
                })
                .Append(engine::Tweens::Scale(obj, letterBallScale, 0.4f).SetEase(engine::Ease::OutBack, 5))
                .SetTarget(obj);
            // From() makes the raised height the start and the slot the end. Ball 3 starts to drop
            // at 0.24 s and lands at 0.74 s, just as its scaling ends (0.34 + 0.40).
            engine::Tweens::LocalMoveY(obj, pos.y + 3, 0.5f)
                .From()
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.08f * float(k));
        }
        balls.push_back(ball);
    }

    // Cleared only after the loop, which asks the manager for the slot of each ball.
    if (bm) bm->ClearCurrentMissingLetter();
    // Balls that could not be created were skipped above, so the list may be shorter than
    // ballCount.
    if (PuzzleManager* pm = PuzzleManager::instance()) pm->AddLetters(balls, bakery);
}

// Goes two thirds of the way from the fitter's wheel point to the middle of the view at a quarter
// of its height. With the camera at 0, a half height of 6 and a wheel point at y -4.5, the quarter
// line is -3 and the target y is -3.5. Without a fitter the start point is the bottom centre.
engine::Vec3 GameManager::NormalWheelTarget() const {
    engine::Camera* cam = engine::Camera::main();
    CameraFitter* fitter = CameraFitter::instance();
    if (!cam) return {0, 0, 0};
    float camX = cam->transform().position().x;
    float bottom = cam->transform().position().y - cam->orthographicSize;
    float top = cam->transform().position().y + cam->orthographicSize;
    engine::Vec3 m = fitter ? fitter->GetLetterWheelPosition() : engine::Vec3{camX, bottom, 0};
    float lowerQuarter = bottom + 0.25f * (top - bottom);
    return {m.x + 2.0f / 3.0f * (camX - m.x), m.y + 2.0f / 3.0f * (lowerQuarter - m.y), 0};
}

void GameManager::SpawnLetterBallParent(const Level& level) {
    engine::GameObject* wheel = letterBallParent.Get();
    engine::Camera* cam = engine::Camera::main();
    CameraFitter* fitter = CameraFitter::instance();
    UIManager* ui = UIManager::instance();
    float camX = cam ? cam->transform().position().x : 0;
    float bottom = cam ? cam->transform().position().y - cam->orthographicSize : 0;

    // Comes before the wheel test, so PuzzleManager receives the letters even without a wheel
    // object. As children of the wheel, the balls then travel with it.
    SpawnLetterContainers(level.shuffleWheel);
    if (!wheel) return;

    engine::Handle<GameManager> self = this;
    if (level.levelType == LevelType::PictureUnlock) {
        // Has to precede the lines that use the bonus scale and position offset, since it sets
        // them for the current screen.
        CalculateWordWheelPosAndScale(true);
        engine::Vec3 s = wheel->transform().localScale();
        wheel->transform().SetLocalScale({DonutBallBonusLevelScale, DonutBallBonusLevelScale, s.z});
        wheel->transform().SetPosition({camX, bottom - 5, 0});
        engine::Vec3 target = fitter ? fitter->GetLetterWheelPosition() : engine::Vec3{camX, bottom, 0};
        target.x += bonusLevelDonutPosDifference.x;
        target.y += bonusLevelDonutPosDifference.y;
        // The level starts only when the wheel has arrived. This path returns without the
        // collectibles step that a normal wheel runs.
        engine::Tweens::Move(wheel, target, 0.5f).OnComplete([self] {
            if (GameManager* gm = self.Get()) gm->onLevelStart.Invoke();
        });
        if (ui) {
            ui->ScaleAboveTextImage(1.9f);
            ui->PlaceAboveTextImage(-250);
        }
        return;
    }

    CalculateWordWheelPosAndScale(false);
    // The fitted camera zooms the board; the wheel keeps its size on the screen.
    float ratio = fitter ? fitter->GetChangeRatio() : 1.0f;
    // Multiplies the scale the wheel already has, so its base size must be in place before;
    // ResetLetterballParentScale sets one.
    wheel->transform().SetLocalScale(wheel->transform().localScale() * ratio);
    wheel->transform().SetPosition({camX, bottom - 5, 0});
    // The target is worked out once, here; a camera that moves during the half second is not
    // followed.
    engine::Tweens::Move(wheel, NormalWheelTarget(), 0.5f).OnComplete([self] {
        GameManager* gm = self.Get();
        if (!gm) return;
        gm->onLevelStart.Invoke();
        PlayerData* pd = PlayerData::instance();
        // Looked up after onLevelStart has run, so a tutorial that a listener has just switched on
        // holds back the collectibles step.
        TutorialManager* tm = TutorialManager::instance();
        bool tutorialRunning = tm && tm->tutorialIsOn;
        // A daily level has no start step: its Tasty Letters and event items are the profile's level's.
        if (pd && !pd->GetCurrentLevelCollectiblesPlaced() && !tutorialRunning && !gm->InDaily()) {
            // The Tasty Letters; their end places the event items and marks the level.
            gm->SpellingBeesButtonOnClick();
        }
    });
    // Undoes the larger, shifted text image that a picture unlock level leaves behind.
    if (ui) ui->ReturnAboveTextToOriginalState();
}

}  // namespace Qorbin
