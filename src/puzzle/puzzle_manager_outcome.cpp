// PuzzleManager: the four outcomes of a judged word, the above text, the
// outcome sequence with its flying letters, and the combo.
//
// Outcome sequence timings (seconds from its start):
//   wrong, 4+ letters   shake 6 x 0.05, then hide the text
//   bonus word          punch 0.2; at 0.4 the word flies to the bag
//   answer word         punch 0.2; letter k flies 0.2 + 0.05k .. + 0.25 into tile k;
//                       after the last landing: answer feedback, then the end step

#include <algorithm>
#include <climits>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/utf8.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "profile/sound_manager.h"
#include "services/game_log.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "progression/daily_puzzle.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Letters also leave from this moment on, so the pop of a copy is over before its flight starts.
constexpr float kPunchTime = 0.2f;     // the letter copies' pop
constexpr float kBagFlightAt = 0.4f;   // a bonus word leaves for the bag
constexpr float kLetterStagger = 0.05f;
constexpr float kLetterFlight = 0.25f;
constexpr float kShakeStep = 0.05f;
constexpr float kShakeDistance = 20;
constexpr float kBackgroundMargin = 30;  // canvas units around the word

// Every answer word has at least four letters: three-letter traces get the warning.
bool NoShortAnswers() {
    // Without a GameManager the answer is no, and a three-letter trace then gets the ordinary
    // shake.
    GameManager* gm = GameManager::instance();
    // A bakery level has no answers: every dictionary word of three letters counts.
    return gm && gm->GetCurrentLevelType() != LevelType::Bakery && gm->GetSmallestWordLength() >= 4;
}

}  // namespace

// ---- above text ----

void PuzzleManager::HandleAboveText() {
    // With no letters left, DisableAboveText counts n = 0 and hides the text and its background at
    // once, without a shake.
    if (wordBeingWritten.empty()) {
        DisableAboveText({}, false, false);
        return;
    }
    engine::Text* text = currentText.Get();
    if (!text) return;
    text->SetText(wordBeingWritten);
    const int count = text->characterCount();
    engine::RectTransform* rt = aboveTextRt.Get();
    // With no characters laid out, character(count - 1) below would ask for index -1.
    if (!rt || count == 0) return;
    // Never narrower than tall: one or two letters sit in a round badge, not a standing oval.
    const float width = std::max(text->character(count - 1).box.xMax() - text->character(0).box.x + kBackgroundMargin,
                                 rt->sizeDelta().y);
    // The next letter can arrive before the 0.05 s are over, and two width animations would then
    // write the same size. As for the width: boxes from x = -60 to 60 give 120 + 30 = 150, while a
    // single letter 40 wide gives 70, which a background 80 tall raises to 80.
    widthTween_.Kill();
    widthTween_ = engine::UiTweens::SizeDelta(rt, {width, rt->sizeDelta().y}, 0.05f).OnComplete([] {
        if (UIManager* ui = UIManager::instance()) ui->PunchAboveTextImage();
    });
}

void PuzzleManager::CloseCurrentTextBackground() {
    engine::RectTransform* rt = aboveTextRt.Get();
    if (!rt) return;
    // Running animations end first, because one still writing the size would undo the zero width
    // set next.
    engine::Tweens::CompleteTweensOf(&rt->gameObject());
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 0);
}

void PuzzleManager::HideCurrentText() {
    if (engine::Text* text = currentText.Get()) text->gameObject().SetActive(false);
}

// Copies the look of the source but not its place: the caller aligns and positions the result.
// Rich text is off so that a character such as '<' shows as itself.
GameObject* PuzzleManager::CopyText(const engine::Text& source, GameObject* parent, const std::string& text) {
    engine::RectTransform* rt = engine::RectTransform::Create(scene(), "AboveTextLetter", parent);
    auto* copy = rt->gameObject().AddBehaviour<engine::Text>();
    copy->SetFont(source.font());
    copy->fontSize = source.resolvedFontSize();
    copy->SetColor(source.color());
    copy->outline = source.outline;
    copy->SetMaterial(source.material());
    copy->richText = false;
    copy->wrap = false;
    copy->SetText(text);
    rt->gameObject().transform().SetLocalScale(source.transform().localScale());
    return &rt->gameObject();
}

// Needs the accepted word still laid out in currentText. Copy i is added for character i, and that
// order later pairs the copies with the tiles.
void PuzzleManager::CreateAboveTextClone() {
    engine::Text* text = currentText.Get();
    if (!text) return;
    engine::RectTransform* textRt = text->rectTransform();
    GameObject* parent = text->gameObject().parent();
    // Character boxes are in the text's own space. This matrix takes their centres to world space,
    // so each copy covers the letter it replaces.
    const engine::Affine2D toWorld = textRt ? textRt->LocalToWorld() : text->transform().WorldMatrix();
    const std::u32string& chars = text->layout().plainText;
    for (int i = 0; i < text->characterCount(); ++i) {
        const engine::CharInfo info = text->character(i);
        // Takes one UTF-32 character, not one byte, so a letter that needs several UTF-8 bytes
        // stays whole.
        GameObject* copy = CopyText(*text, parent, engine::EncodeUtf8(std::u32string_view(&chars[i], 1)));
        auto* copyText = copy->GetBehaviour<engine::Text>();
        copyText->hAlign = engine::HAlign::Center;
        copyText->vAlign = engine::VAlign::Middle;
        copy->GetBehaviour<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                           {info.box.width, info.box.height});
        const Vec2 centre = toWorld.Apply(info.box.center());
        const float z = copy->transform().position().z;
        copy->transform().SetPosition({centre.x, centre.y, z});
        aboveTextLetters.emplace_back(copyText);
    }
    HideCurrentText();
}

// Destroys the copies that still exist. Handles of copies already destroyed give null and are
// skipped.
void PuzzleManager::ClearAboveTextLetters() {
    for (const auto& letter : aboveTextLetters) {
        if (engine::Text* t = letter.Get()) scene().Destroy(&t->gameObject());
    }
    aboveTextLetters.clear();
}

// ---- outcomes ----

void PuzzleManager::CorrectWord(const std::vector<Tile*>& tiles, bool bonusWord) {
    // The copies come first because DisableAboveText animates whatever is in aboveTextLetters. The
    // word is cleared only after that call, which counts its letters; listeners of onWordFound
    // therefore find wordBeingWritten empty.
    CreateAboveTextClone();
    engine::Log::Info("Word is correct");
    if (SoundManager* sound = SoundManager::instance()) sound->PlayCorrectWordSound();

    GameManager* gm = GameManager::instance();
    if (gm && gm->GetCurrentLevelType() == LevelType::Normal) {
        ++serialCorrectWordCounter;
        // With the defaults 2 and 1, the second word in a row meets 2 + 1 * 0 and shows effect 0.
        // The third meets 2 + 1 * 1 and shows effect 1. Other level types leave the run as it is.
        if (serialCorrectWordCounter >= comboStartSize + comboFreq * comboCounter) {
            Combo(true, comboCounter);
            ++comboCounter;
        }
    }

    for (LetterBall* ball : currentlyUsedLetterBalls) ball->OnSuccess();
    currentlyUsedLetterBalls.clear();
    DisableAboveText(tiles, true, bonusWord);
    wordBeingWritten.clear();
    onWordFound.Invoke();

    // The used list is already empty here, so it keeps no pointer to a ball that the replacement
    // takes off the wheel.
    if (gm && gm->GetCurrentLevelType() == LevelType::Bakery) {
        if (BakeryManager* bakery = BakeryManager::instance()) bakery->ReplaceUsedLetters();
    }
}

void PuzzleManager::IncorrectWord() {
    engine::Log::Info("Word is incorrect");
    // Traces of one or two balls are neither logged nor sounded, and they do not break a combo
    // run. The log needs the word, so it comes before the clearing below.
    if (currentlyUsedLetterBalls.size() > 2) {
        GameLog::Instance()->LogWrongWord(wordBeingWritten);
        if (SoundManager* sound = SoundManager::instance()) sound->PlayFalseWord();
        serialCorrectWordCounter = 0;
        comboCounter = 0;
        Combo(false, 0);
    }
    for (LetterBall* ball : currentlyUsedLetterBalls) ball->OnFail();
    currentlyUsedLetterBalls.clear();
    // Counts the letters of wordBeingWritten to choose between warning, shake and plain hiding, so
    // the word is cleared afterwards.
    DisableAboveText({}, false, false);
    wordBeingWritten.clear();
    onWordFail.Invoke();
}

// Leaves the combo run untouched and invokes no event. bonusWord only makes the bonus counter
// vibrate, and only for words of three letters or more.
void PuzzleManager::AlreadyFoundWord(bool bonusWord) {
    for (LetterBall* ball : currentlyUsedLetterBalls) ball->GetUnselected();
    currentlyUsedLetterBalls.clear();
    DisableAboveText({}, false, bonusWord);
    wordBeingWritten.clear();
}

// Hides everything directly and starts no sequence. The combo and an outcome sequence already
// running are not touched.
void PuzzleManager::DropTrace() {
    for (LetterBall* ball : currentlyUsedLetterBalls) ball->GetUnselected();
    currentlyUsedLetterBalls.clear();
    wordBeingWritten.clear();
    HideCurrentText();
    CloseCurrentTextBackground();
}

// All effects go off first, so one step replaces the last. With 3 effects, i = 5 is held to index
// 2. HandleCombo passes -1 while comboCounter is 0, which just leaves them all off.
void PuzzleManager::Combo(bool comboOn, int i) {
    for (const auto& effect : comboParticles) {
        if (GameObject* o = effect.Get()) o->SetActive(false);
    }
    if (!comboOn || i < 0 || comboParticles.empty()) return;
    const std::size_t index = std::min<std::size_t>(std::size_t(i), comboParticles.size() - 1);
    if (GameObject* o = comboParticles[index].Get()) o->SetActive(true);
}

// ---- the outcome sequence ----

void PuzzleManager::DisableAboveText(const std::vector<Tile*>& tileList, bool pop, bool bonusWord) {
    // Counts characters, not bytes, so accented letters do not shift the length limits below.
    // Callers must not clear the word before this.
    const int n = engine::Utf8::Count(wordBeingWritten);
    sequence = engine::Tweens::NewSequence();
    // The callbacks below capture `this`, so the sequence is bound to the object that carries it.
    sequence.SetTarget(&gameObject());
    UIManager* ui = UIManager::instance();

    if (!pop) {
        if (n <= 2) {
            HideCurrentText();
            CloseCurrentTextBackground();
            return;
        }
        // A three-letter word no answer could match gets the warning instead of the shake. When
        // shorter answers exist, or in a bakery level, it falls through and shakes like a longer
        // one.
        if (n == 3 && NoShortAnswers()) {
            if (bonusWord && ui) ui->VibrateBonusWordCounter();
            if (ui) ui->PushWarningMessage();
            HideCurrentText();
            CloseCurrentTextBackground();
            return;
        }
        if (bonusWord && ui) ui->VibrateBonusWordCounter();
        engine::RectTransform* rt = aboveTextRt.Get();
        engine::Handle<GameObject> background(rt ? &rt->gameObject() : nullptr);
        // The width animation of the last letter may still run. It is completed before the shake,
        // through a handle because the background may be gone by then.
        sequence.OnStart([background] {
            if (GameObject* bg = background.Get()) engine::Tweens::CompleteTweensOf(bg);
        });
        if (rt) {
            const float x0 = rt->anchoredPosition().x;
            // Reduced motion keeps the six steps but with no distance, so the text still stays up
            // for 6 x 0.05 = 0.3 s before it is hidden.
            const float reach = engine::TweenManager::ReducedMotion() ? 0 : kShakeDistance;
            for (int i = 0; i < 3; ++i) {
                sequence.Append(engine::UiTweens::AnchorPosX(rt, x0 + reach, kShakeStep));
                sequence.Append(engine::UiTweens::AnchorPosX(rt, x0, kShakeStep));
            }
        } else {
            // Keeps the same 0.3 s when there is no background to shake.
            sequence.AppendInterval(6 * kShakeStep);
        }
        sequence.AppendCallback([this] {
            HideCurrentText();
            CloseCurrentTextBackground();
        });
        return;
    }

    // Accepted: the letter copies pop together.
    for (const auto& letter : aboveTextLetters) {
        if (engine::Text* t = letter.Get()) {
            sequence.Insert(0, engine::Tweens::PunchScale(&t->gameObject(), {0.4f, 0.4f, 0.4f}, kPunchTime, 1, 0.5f));
        }
    }
    if (bonusWord) {
        if (n == 3 && NoShortAnswers() && ui) ui->PushWarningMessage();  // the word still counts
        // The background closes just before the word leaves, 0.2 s after the pop has ended.
        sequence.InsertCallback(kBagFlightAt, [this] {
            CloseCurrentTextBackground();
            FlyBagWord();
        });
    } else {
        sequence.InsertCallback(kPunchTime, [this] { CloseCurrentTextBackground(); });
        // Copies and tiles are paired by index, so the shorter list sets the number of flights.
        const std::size_t flights = std::min(aboveTextLetters.size(), tileList.size());
        engine::Camera* cam = engine::Camera::main();
        for (std::size_t k = 0; k < flights; ++k) {
            engine::Text* copy = aboveTextLetters[k].Get();
            Tile* tile = tileList[k];
            // A missing copy or tile loses only its own flight. The others keep their start times,
            // since those depend on k.
            if (!copy || !tile) continue;
            // Letters fly to where the tile shows on screen, in the canvas's space.
            Vec3 target = copy->transform().position();
            // The tile is in the game world and the copy on the canvas, so the target goes from
            // world to screen to canvas space. Without a camera the letter stays where it is but
            // still lands through SetTile.
            if (cam) {
                const Vec3 screen = cam->WorldToScreenPoint(tile->transform().position());
                engine::RectTransform* copyRt = copy->rectTransform();
                engine::Canvas* canvas = copyRt ? copyRt->canvas() : nullptr;
                const Vec2 p = canvas ? canvas->ScreenToWorld().Apply(screen.xy()) : screen.xy();
                target = {p.x, p.y, target.z};
            }
            engine::Handle<engine::Text> copyHandle(copy);
            engine::Handle<Tile> tileHandle(tile);
            // In a five-letter word the last copy (k = 4) leaves at 0.2 + 0.2 = 0.4 s and lands at
            // 0.65 s. The handles let SetTile cope with a tile or copy destroyed on the way.
            sequence.Insert(kPunchTime + kLetterStagger * float(k),
                            engine::Tweens::Move(&copy->gameObject(), target, kLetterFlight)
                                .OnComplete([this, copyHandle, tileHandle] {
                                    SetTile(tileHandle.Get(), copyHandle.Get());
                                }));
        }
        // Matches the landing of the last flight: 0.2 + 0.05 * 4 + 0.25 = 0.65 s for five letters.
        // With no flights it is 0.45 s, so the feedback still comes.
        const float lastLanding =
            kPunchTime + kLetterStagger * float(flights > 0 ? flights - 1 : 0) + kLetterFlight;
        // Tiles may be destroyed during the flight, so handles are kept and only living tiles
        // reach TileDestroyAnim. The feedback uses the word's full length, taken now.
        std::vector<engine::Handle<Tile>> wordTiles(tileList.begin(), tileList.end());
        const std::size_t tileCount = tileList.size();
        sequence.InsertCallback(lastLanding, [this, wordTiles, tileCount] {
            CallFeedbackAfterLanding(tileCount);
            GameManager* gm = GameManager::instance();
            if (gm && gm->GetCurrentLevelType() == LevelType::PictureUnlock) {
                std::vector<Tile*> alive;
                for (const auto& t : wordTiles) {
                    if (Tile* tile = t.Get()) alive.push_back(tile);
                }
                gm->TileDestroyAnim(alive);
            }
        });
    }
    // Appended last, so it runs at the end of either accepted path. levelSuccess is read then, not
    // when the word is queued; StartLevelEnd resets it through OnLevelClose before the listeners
    // are called.
    sequence.AppendCallback([this] {
        if (levelSuccess) StartLevelEnd();
        onWordFoundSequenceEnd.Invoke();
    });
}

void PuzzleManager::SetTile(Tile* tile, engine::Text* letter) {
    if (tile) {
        tile->SetTile(Tile::States::Completed, letter ? letter->text() : std::string(), false);
        // The tile must be marked completed before its words are checked.
        if (GameManager* gm = GameManager::instance()) gm->CheckWordsOfThisTile(tile);
    }
    if (letter) scene().Destroy(&letter->gameObject());
    // The first landing empties the whole list. Letters still in the air are unaffected, as each
    // flight holds its own handles and destroys its own copy.
    aboveTextLetters.clear();
}

void PuzzleManager::CallFeedbackAfterLanding(std::size_t tileCount) {
    GameManager* gm = GameManager::instance();
    UIManager* ui = UIManager::instance();
    if (!gm || !ui) return;
    const int remaining = gm->GetCurrentPuzzleWordCount();
    // Picture levels stay quiet until no word remains; other levels give feedback for each answer
    // and let the word's length and the wheel's size decide on hype.
    if (gm->GetCurrentLevelType() == LevelType::PictureUnlock) {
        if (remaining == 0) ui->CallAnswerFeedback(true, true);
        return;
    }
    const bool hype = gm->IsHypeAnswer(int(tileCount), int(letters.size()));
    ui->CallAnswerFeedback(hype, hype);
}

void PuzzleManager::StartLevelEnd() {
    if (GameManager* gm = GameManager::instance(); gm && gm->InDaily()) {
        // A daily puzzle has no success popup: home, and the daily screen with its coins.
        engine::Tweens::DelayedCall(0.25f, [] {
            if (DailyPuzzle* daily = DailyPuzzle::instance()) daily->ShowSolved();
        });
        OnLevelClose(false);
        return;
    }
    // The level closes 0.25 s later and the success popup follows its close sequence.
    engine::Tweens::DelayedCall(0.25f, [] {
        GameManager* gm = GameManager::instance();
        if (!gm) return;
        // Read before the close sequence starts and passed on by value, so the choice of popup
        // does not depend on the level type after closing.
        const bool pictureUnlock = gm->GetCurrentLevelType() == LevelType::PictureUnlock;
        engine::Sequence close = gm->LevelCloseSequence();
        engine::Tweens::NewSequence().Append(close).AppendCallback([pictureUnlock] {
            UIManager* ui = UIManager::instance();
            if (!ui) return;
            if (pictureUnlock) {
                ui->PushPictureUnlockSuccessPopup();
            } else {
                ui->PushSuccessPopup();
            }
        });
    });
    // Runs at once, not after the delay: when the level closes at 0.25 s, the wheel is halfway
    // through its 0.5 s move. False keeps the bag of bonus words.
    OnLevelClose(false);
}

}  // namespace Qorbin
