// GameManager, completion: words completed through their tiles, the level's end,
// the level close, the level save and the per-frame timers.
#include <algorithm>

#include "boosters/targetted_hint.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/touch_area.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "profile/saved_level.h"
#include "progression/daily_puzzle.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "services/game_log.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {
// Turns revealed tiles into completed words and a finished level, then clears the board, and also
// saves the level and runs its frame timers. A tile counts once it is Completed or Hint, so a word
// revealed partly by hints completes too. Control runs from CheckWordsOfThisTile through
// CompleteWord to EndLevelAfterTileCompletion and CompleteGame; outside the daily puzzle,
// LevelCloseSequence follows 0.25 s later. The steps share foundWords, the record of completed
// words, and isInGame, which lets the end run once. Saving belongs before LevelCloseSequence,
// which empties foundWords and dailyDate.
bool Revealed(const Tile* t) {
    return t->currentState == TileStates::Completed || t->currentState == TileStates::Hint;
}
}  // namespace

// A tile where words cross belongs to several of them, so one reveal can complete more than one
// word.
void GameManager::CheckWordsOfThisTile(Tile* t) {
    if (!t) return;
    // A copy: completing a word may end the level and clear the controller's lists.
    std::vector<Word*> words = t->GetWords();
    // A word without an entry in wordTiles yields an empty list, which CheckAndCompleteTiles turns
    // away.
    for (Word* w : words) CheckAndCompleteTiles(GetWordTiles(w->word), w);
}

void GameManager::CheckAndCompleteTiles(const std::vector<Tile*>& tileList, Word* word) {
    // The empty test matters: all_of is true for an empty range, so a word without tiles would
    // otherwise count as completed.
    if (tileList.empty() || !word) return;
    if (!std::all_of(tileList.begin(), tileList.end(), Revealed)) return;
    CompleteWord(word);
    // Runs even when CompleteWord found the word already recorded, so its Hint tiles still become
    // Completed. From CheckWordsOfThisTile the list is a temporary copy and outlives any clearing
    // of wordTiles.
    CompleteTiles(tileList);
}

void GameManager::CompleteTiles(const std::vector<Tile*>& tileList) {
    for (Tile* t : tileList) t->SetTile(TileStates::Completed, "", false);
}

void GameManager::CompleteWord(Word* word) {
    if (!word) return;
    // Words are compared by text and count once. A repeat leaves here, before the log entry and
    // before the end-of-level check.
    if (std::find(foundWords.begin(), foundWords.end(), word->word) != foundWords.end()) return;
    foundWords.push_back(word->word);
    GameLog::Instance()->LogFoundWord(word->word);
    // Marks the word's own cell records; the tiles on the board are changed separately by
    // CompleteTiles.
    for (CellData& cell : word->cells) cell.savedState = TileStates::Completed;
    if (currentActiveLevel.levelType == LevelType::PictureUnlock) {
        if (PictureUnlockLevelManager* pum = PictureUnlockLevelManager::instance()) pum->CompleteWord(word->word, true);
    }
    // Checked last, so the word is recorded, logged and marked in its cells before the level can
    // end.
    if (GetCurrentPuzzleWordCount() <= 0) EndLevelAfterTileCompletion();
}

// A second call finds isInGame already false and returns, so neither the popup nor OnLevelClose is
// triggered twice.
void GameManager::EndLevelAfterTileCompletion() {
    if (!isInGame) return;
    if (InDaily()) {
        CompleteGame();
        // Home, where the daily screen shows the solved date and its coins.
        engine::Tweens::DelayedCall(0.25f, [] {
            if (DailyPuzzle* daily = DailyPuzzle::instance()) daily->ShowSolved();
        });
        if (PuzzleManager* pm = PuzzleManager::instance()) pm->OnLevelClose(false);
        return;
    }
    CompleteGame();
    // Read now and captured by value, because currentActiveLevel may describe another level when
    // the delayed call runs.
    const bool pictureUnlock = currentActiveLevel.levelType == LevelType::PictureUnlock;
    // The manager may be destroyed during the 0.25 s delay; the handle then gives null and the
    // callback returns.
    engine::Handle<GameManager> self = this;
    engine::Tweens::DelayedCall(0.25f, [self, pictureUnlock] {
        GameManager* gm = self.Get();
        if (!gm) return;
        // The returned sequence is not awaited: the popup opens at once, while the level label
        // changes 0.5 s later.
        gm->LevelCloseSequence();
        if (UIManager* ui = UIManager::instance()) {
            if (pictureUnlock) {
                ui->PushPictureUnlockSuccessPopup();
            } else {
                ui->PushSuccessPopup();
            }
        }
    });
    if (PuzzleManager* pm = PuzzleManager::instance()) pm->OnLevelClose(false);
}

void GameManager::CompleteGame() {
    // A level ends once: letters still landing after the end must not advance the profile again.
    if (!isInGame) return;
    // Lowered before any service or listener is called, so a call back into CompleteGame stops at
    // the guard above.
    isInGame = false;
    CloseTargettedHintPicker();
    UIManager* ui = UIManager::instance();
    if (ui) ui->SetClickBlockActive(true);
    if (InDaily()) {
        GameLog::Instance()->LogDailyFinish();
        // Needs dailyDate, so it has to come before LevelCloseSequence clears it. The return below
        // also means OnLevelComplete is not raised for a daily puzzle.
        if (DailyPuzzle* daily = DailyPuzzle::instance()) daily->Solve(dailyDate);
        return;
    }
    GameLog::Instance()->LogLevelFinish();
    if (PlayerData* pd = PlayerData::instance()) {
        if (currentActiveLevel.levelType == LevelType::PictureUnlock) {
            // The normal level of the same number comes next.
            pd->SetLatestCompletedPictureUnlockLevel(levelNumber);
            // This branch does not call AdvanceLevel, so it resets the flags itself. With the
            // collectibles flag false, the start step in SpawnLetterBallParent can run for the
            // next level.
            pd->SetCurrentLevelPlayed(false);
            pd->SetCurrentLevelCollectiblesPlaced(false);
        } else {
            pd->AdvanceLevel();
        }
    }
    // Raised after the profile is updated, so listeners read the new progress.
    OnLevelComplete.Invoke();
}

bool GameManager::IsThereAnyWord() const { return GetCurrentPuzzleWordCount() > 0; }

// Gives the unfound word nearest the end of wordList: with A, B, C and only C found, the result is
// B. It is the one remaining word only when a single word is left; with all found it is empty.
std::string GameManager::LastWord() const {
    for (auto it = wordList->rbegin(); it != wordList->rend(); ++it) {
        if (std::find(foundWords.begin(), foundWords.end(), it->word) == foundWords.end()) return it->word;
    }
    return "";
}

// Returns a copy, so a caller can keep the list after wordTiles is cleared. An unknown word gives
// an empty list.
std::vector<Tile*> GameManager::GetWordTiles(const std::string& word) const {
    auto it = wordTiles.find(word);
    return it != wordTiles.end() ? it->second : std::vector<Tile*>{};
}

// Reverses its own copy; the order stored in wordTiles stays as it was.
std::vector<Tile*> GameManager::GetWordTilesInReverseOrder(const std::string& word) const {
    std::vector<Tile*> list = GetWordTiles(word);
    std::reverse(list.begin(), list.end());
    return list;
}

// Null covers both an unknown word and a word with no tiles, where front() would be undefined.
Tile* GameManager::GetFirstTileOfWord(const std::string& word) const {
    auto it = wordTiles.find(word);
    return it != wordTiles.end() && !it->second.empty() ? it->second.front() : nullptr;
}

Tile* GameManager::GetLastTileOfWord(const std::string& word) const {
    auto it = wordTiles.find(word);
    return it != wordTiles.end() && !it->second.empty() ? it->second.back() : nullptr;
}

engine::Sequence GameManager::LevelCloseSequence() {
    // CompleteGame has done these two steps already; repeating them lets the level be closed
    // without it.
    isInGame = false;
    CloseTargettedHintPicker();
    // The start step's bees still flying now belong to no level.
    ++levelSession_;
    currentSpellingBeeUsage = 0;
    // The fade-in check, the wave and the level's pending calls (the controls
    // after the area change) refer to this level's words and tiles.
    KillLevelCalls();
    fadeCheckTween_.Kill();
    waveTween_.Kill();
    // The tiles now belong to their removal animation; they no longer speak for this
    // level's records, which the next level replaces.
    std::vector<Tile*> leaving = std::move(tiles);
    tiles.clear();
    for (Tile* t : leaving) {
        t->myCellData.clear();
        t->myWords.clear();
    }
    TileDestroyAnim(leaving);
    charList.clear();
    // The neutral start for a minimum: any real word length is smaller.
    smallestWordLength = INT_MAX;
    wordTiles.clear();
    foundWords.clear();
    levelCellDatas.clear();
    dailyDate.clear();

    engine::Handle<GameManager> self = this;
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.AppendInterval(0.5f).AppendCallback([self] {
        GameManager* gm = self.Get();
        // A forced level keeps its own number and label instead of taking the profile's.
        if (!gm || gm->forceLevel) return;
        gm->levelNumber = PlayerData::GameLevel;
        if (UIManager* ui = UIManager::instance()) ui->SetLevelText(std::to_string(gm->levelNumber));
    });
    return seq;
}

// A daily puzzle is saved by date, other levels by number and type. Both read foundWords as it
// stands, so a save after LevelCloseSequence would hold no found words.
void GameManager::SaveCurrentGame() {
    if (InDaily()) {
        SavedDaily save;
        save.date = dailyDate;
        save.wordList = *savedWordList;
        save.alreadyFound = foundWords;
        if (PuzzleManager* pm = PuzzleManager::instance()) save.foundBonusWords = pm->foundBagWords;
        save.totalSecondsSpent = int(levelTimer);
        save.totalBoosterUsage = levelBoosterUsage;
        if (DailyPuzzle* daily = DailyPuzzle::instance()) daily->WriteSave(save);
        return;
    }
    SavedLevel save;
    save.wordList = *savedWordList;
    save.alreadyFound = foundWords;
    if (PuzzleManager* pm = PuzzleManager::instance()) save.foundBonusWords = pm->foundBagWords;
    save.levelNumber = levelNumber;
    save.levelType = currentActiveLevel.levelType;
    // Whole seconds only: 59.9 is stored as 59.
    save.totalSecondsSpent = int(levelTimer);
    save.totalBoosterUsage = levelBoosterUsage;
    if (PlayerData* pd = PlayerData::instance()) pd->SaveCurrentLevel(save);
}

void GameManager::Update() {
    const float dt = scene().clock().deltaTime();
    if (isInGame) levelTimer += dt;
    // Called outside a game too, because that is when it resets its timers.
    UpdateIdleHelps(dt);

    // A tap on a tile (the targeted hint), unless the interface takes the touch.
    engine::Input& input = engine::Input::Get();
    if (tilesClickable && input.GetMouseButtonDown(0)) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vec2 screen = input.mousePosition();
        if (cam && TargettedHint::TapReachesBoard(scene(), screen)) {
            engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            if (engine::TouchArea* area = engine::TouchAreas::OverlapPoint(scene(), {world.x, world.y})) {
                // A touch area whose object carries no Tile is ignored.
                if (Tile* t = area->gameObject().GetBehaviour<Tile>()) t->OnTileClicked();
            }
        }
    }
}

void GameManager::UpdateIdleHelps(float dt) {
    const int remaining = GetCurrentPuzzleWordCount();
    // Help starts only in levels of more than four words with at most three left: a five-word
    // level qualifies after two finds, a four-word level not at all.
    if (!isInGame || GetTotalWordCount() <= 4 || remaining > 3) {
        timeAfterLastCorrectWord = 0;
        waveEffectTimer = 0;
        waveEffectPlayed = false;
        return;
    }
    timeAfterLastCorrectWord += dt;
    if (timeAfterLastCorrectWord > 30) {
        if (UIManager* ui = UIManager::instance()) ui->ShakeRandomBooster();
        // Restarting the count repeats the shake about every 30 s while the conditions hold.
        timeAfterLastCorrectWord = 0;
    }
    // The timer stays above 2 until the wave's delayed call runs, so without the IsActive test a
    // new wave would start each frame.
    if (remaining == 1 && !waveEffectPlayed && !waveTween_.IsActive()) {
        waveEffectTimer += dt;
        if (waveEffectTimer > 2) PlayLastWordWave();
    }
}

void GameManager::PlayLastWordWave() {
    std::vector<Tile*> wave = GetWordTiles(LastWord());
    for (std::size_t k = 0; k < wave.size(); ++k) {
        engine::GameObject* obj = &wave[k]->gameObject();
        engine::Vec3 p = obj->transform().position();
        // Each later tile nearer the camera, so a growing tile covers the one before it.
        obj->transform().SetPosition({p.x, p.y, -float(k)});
        // The current size is read here so that the tile, after growing to double, settles back to
        // it.
        engine::Vec3 s = obj->transform().localScale();
        engine::Tweens::NewSequence()
            .AppendInterval(0.04f * float(k))
            .Append(engine::Tweens::Scale(obj, s * 2, 0.17f))
            .Append(engine::Tweens::Scale(obj, s, 0.23f).SetEase(engine::Ease::OutBack, 5))
            .SetTarget(obj);
    }
    engine::Handle<GameManager> self = this;
    // The empty test keeps the unsigned size() - 1 from wrapping round. Five tiles give 0.16 s,
    // when the last tile starts to grow; its own 0.40 s of scaling runs on after the flag is set.
    float spread = wave.empty() ? 0 : 0.04f * float(wave.size() - 1);
    waveTween_ = engine::Tweens::DelayedCall(spread, [self] {
        if (GameManager* gm = self.Get()) {
            gm->waveEffectPlayed = true;
            gm->waveEffectTimer = 0;
        }
    });
}

}  // namespace Qorbin
