// GameManager: singleton, lifecycle, the level choice and the small queries.
#include "puzzle/game_manager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {
// The level number in `path`; 0 when it is not a number.
int ParseLevelNumber(const std::string& path) {
    int n = 0;
    // from_chars accepts neither leading spaces nor a plus sign and stops at the first non-digit,
    // so the end check below is what turns "12a" into 0 instead of 12. A number too big for int
    // sets ec and gives 0 as well.
    auto [end, ec] = std::from_chars(path.data(), path.data() + path.size(), n);
    if (ec != std::errc() || end != path.data() + path.size()) return 0;
    return n;
}

// Without a profile the answer is 0, which Init and Load read as "no picture-unlock level
// completed yet".
int LatestCompletedPictureUnlockLevel() {
    PlayerData* pd = PlayerData::instance();
    return pd ? pd->GetLatestCompletedPictureUnlockLevel() : 0;
}
}  // namespace

GameManager* GameManager::instance() { return Util::FindInstance(inst_, ""); }

void GameManager::Awake() { inst_ = this; }

void GameManager::OnDestroy() {
    // Pending calls and tweens are stopped first, so none of them is left waiting for a controller
    // that is going away.
    KillLevelCalls();
    fadeCheckTween_.Kill();
    waveTween_.Kill();
    // Another controller may have registered itself in Awake since; its registration must survive
    // the end of this one.
    if (inst_.Get() == this) inst_.Reset();
}

std::string GameManager::PictureUnlockResource(const std::string& path) { return "Levels/pictureUnlockLevel" + path; }

// Also called with an empty path: the bare prefix "Levels/level" lets ParseLevel recognise a
// normal file. Picture-unlock paths differ right after "Levels/", so they never match it.
std::string GameManager::NormalResource(const std::string& path) { return "Levels/level" + path; }

bool GameManager::ParseLevel(const std::string& text, const std::string& source, Level& out) {
    out = Level{};
    if (!engine::FromJson(text, out, source)) {
        // FromJson has logged where the file goes wrong.
        engine::Log::Error("Level file is not a valid level, skipped: " + source);
        out = Level{};
        return false;
    }
    std::string problem = LevelFileProblem(out);
    // A picture-unlock level's wheel is made word by word; a normal level's is the file's.
    if (problem.empty() && source.rfind(NormalResource(""), 0) == 0) problem = WheelProblem(out);
    if (!problem.empty()) {
        engine::Log::Error("Level file is not a valid level, skipped: " + source + ": " + problem);
        out = Level{};
        return false;
    }
    return true;
}

void GameManager::Init() {
    // A level number without a level file (past the last level, or a hand-edited
    // profile) has nothing to start: the home screen says so on its play button.
    const int current = forceLevel ? levelNumber : PlayerData::GameLevel;
    const bool noLevel = CheckLevelType(std::to_string(current)) == LevelType::None;
    if (noLevel) engine::Log::Info("No level file for level " + std::to_string(current) + ": the home screen comes");
    if (LatestCompletedPictureUnlockLevel() != 0 || noLevel) {
        if (UIManager* ui = UIManager::instance()) ui->StartToMenu();
    } else {
        OnStart(true);
    }
}

void GameManager::OnStart(bool calledFromStart) {
    // Leaving early keeps the timer, booster count and session of a level in play untouched.
    if (isInGame) return;
    levelTimer = 0;
    levelBoosterUsage = 0;
    // Must be empty before Load: GenerateLevelFromData asks InDaily() to decide which save to
    // read, and a date left over would select the daily one.
    dailyDate.clear();
    if (!forceLevel) levelNumber = PlayerData::GameLevel;
    // Tested before isInGame is set, so a missing or invalid file leaves the controller free to
    // start a level later.
    if (CheckLevelType(std::to_string(levelNumber)) == LevelType::None) {
        if (UIManager* ui = UIManager::instance()) ui->ComingSoonToastMessage(false);
        return;
    }
    isInGame = true;
    ++levelSession_;
    // Maxima start at 0 and minima at INT_MAX so that the first cell GenerateTiles visits sets
    // both. A first cell with x = 3 has row 4, which makes maxRowIndex and minRowIndex 4.
    maxRowIndex = 0;
    minRowIndex = INT_MAX;
    maxColumnIndex = 0;
    minColumnIndex = INT_MAX;
    currentSpellingBeeUsage = 0;
    Load(std::to_string(levelNumber), calledFromStart);
    OnLevelStart.Invoke();
}

LevelType GameManager::CheckLevelType(const std::string& path) {
    int n = ParseLevelNumber(path);
    engine::Resources& res = engine::Resources::Current();
    std::string puPath = PictureUnlockResource(path), normalPath = NormalResource(path);
    std::optional<std::string> pu = res.TryLoadText(puPath);
    Level probe;
    // A picture-unlock file wins over a normal one until its level is completed. With 10 as the
    // latest completed, level 12 tests 10 < 12 and is PictureUnlock; once 12 is recorded, 12 < 12
    // fails and the normal file is tried. A picture-unlock file that applies but is invalid gives
    // None, without falling back to the normal one. Load repeats this choice, so the two
    // conditions must stay the same.
    if (pu && LatestCompletedPictureUnlockLevel() < n) {
        return ParseLevel(*pu, puPath, probe) ? LevelType::PictureUnlock : LevelType::None;
    }
    // The normal file is only read when the picture-unlock one does not apply.
    if (std::optional<std::string> normal = res.TryLoadText(normalPath)) {
        return ParseLevel(*normal, normalPath, probe) ? LevelType::Normal : LevelType::None;
    }
    engine::Log::Info("File doesnt exist!?");
    return LevelType::None;
}

void GameManager::Load(const std::string& path, bool isCalledFromStart) {
    int n = ParseLevelNumber(path);
    engine::Resources& res = engine::Resources::Current();
    std::string puPath = PictureUnlockResource(path), normalPath = NormalResource(path);
    std::optional<std::string> pu = res.TryLoadText(puPath);
    PlayerData* pd = PlayerData::instance();
    UIManager* ui = UIManager::instance();
    int latestPictureUnlock = LatestCompletedPictureUnlockLevel();

    Level level;
    if (pu && latestPictureUnlock < n) {
        if (!ParseLevel(*pu, puPath, level)) return;
        if (ui) {
            // The special first transition is only for a start-up launch by a player who has
            // completed no picture-unlock level; other entries come from the menu.
            if (latestPictureUnlock != 0 || !isCalledFromStart) {
                ui->MenuToPictureUnlockLevel();
            } else {
                ui->FirstLevelPictureUnlockTransition();
            }
        }
        // The wheel takes its letters word by word from the picture-unlock manager.
        GenerateLevelFromData(level, false);
        // GenerateLevelFromData has already spawned the wheel for this level type, so going on to
        // BringLevelIn would spawn it a second time.
        return;
    }

    std::optional<std::string> normal = res.TryLoadText(normalPath);
    if (!normal) {
        engine::Log::Error("File doesnt exist!");
        return;
    }
    // A fresh level that opens a new area plays the area transition first.
    bool playTransition = pd && !pd->GetCurrentLevelPlayed() && pd->GetCurrentAreaProgress() == 0 && n != 1;
    if (!ParseLevel(*normal, normalPath, level)) return;
    for (const std::string& letter : level.charList) charList += letter;
    if (ui) ui->MenuElementsHide();
    // With a transition the tiles are built inactive and stay hidden until BringLevelIn calls
    // ShowAllTiles.
    GenerateLevelFromData(level, playTransition);

    BringLevelIn(playTransition);
}

void GameManager::BringLevelIn(bool playTransition) {
    // The callbacks below can run after this object is destroyed, so they hold a handle and look
    // it up again each time instead of capturing `this`.
    engine::Handle<GameManager> self = this;
    auto appear = [self, playTransition] {
        GameManager* gm = self.Get();
        if (!gm) return;
        auto bringIn = [self, playTransition] {
            GameManager* g = self.Get();
            if (!g) return;
            if (playTransition) g->ShowAllTiles();
            g->SpawnLetterBallParent(g->currentActiveLevel);
        };
        UIManager* u = UIManager::instance();
        if (!u) {
            bringIn();
            return;
        }
        // The wheel is spawned at time 0 of this sequence, together with the controls; without a
        // UIManager it is spawned at once.
        engine::Sequence controls = u->GameElementsAppear();
        controls.InsertCallback(0, bringIn);
        // The board's fade-in releases the blocker; after the area change it is over
        // before the controls come, so they release it themselves.
        controls.AppendCallback([self] {
            GameManager* g = self.Get();
            // An active fadeCheckTween_ means tiles are still fading in, and its own callback
            // releases the blocker. That takes (n - 1) / (gridHeight + gridWidth) + 1 s: 19 tiles
            // on the default 9 + 9 need 18 / 18 + 1 = 2 s.
            if (!g || !g->isInGame || g->fadeCheckTween_.IsActive()) return;
            if (UIManager* ui = UIManager::instance()) ui->SetClickBlockActive(false);
        });
    };
    // The wait goes through LevelDelayedCall, so closing the level during the area change also
    // cancels the controls and the wheel.
    if (playTransition) {
        if (AreaManager* am = AreaManager::instance()) am->PlayTransition();
        // The area change lasts 2.3 s.
        LevelDelayedCall(2.3f, appear);
    } else {
        appear();
    }
}

void GameManager::StartDaily(const Level& level, const std::string& date) {
    if (isInGame) return;
    levelTimer = 0;
    levelBoosterUsage = 0;
    isInGame = true;
    ++levelSession_;
    maxRowIndex = 0;
    minRowIndex = INT_MAX;
    maxColumnIndex = 0;
    minColumnIndex = INT_MAX;
    currentSpellingBeeUsage = 0;
    // Set before GenerateLevelFromData, which reads the daily save instead of the profile's only
    // when InDaily() is true.
    dailyDate = date;
    charList.clear();
    for (const std::string& letter : level.charList) charList += letter;
    if (UIManager* ui = UIManager::instance()) ui->MenuElementsHide();
    GenerateLevelFromData(level, false);
    BringLevelIn(false);
}

void GameManager::LevelDelayedCall(float seconds, engine::TweenCallback fn) {
    // Finished calls are dropped on each add, so the list doesn't grow with every delay used in a
    // level.
    std::erase_if(levelCalls_, [](const engine::Tween& t) { return !t.IsActive(); });
    levelCalls_.push_back(engine::Tweens::DelayedCall(seconds, std::move(fn)));
}

void GameManager::KillLevelCalls() {
    for (const engine::Tween& t : levelCalls_) t.Kill();
    levelCalls_.clear();
}

void GameManager::NextLevel() { Load(std::to_string(levelNumber), false); }

int GameManager::GetTotalWordCount() const { return int(wordList->size()); }

// Right only while foundWords holds answers of this level, each once; the save loaders filter for
// that. With 8 answers and 3 found, 5 remain.
int GameManager::GetCurrentPuzzleWordCount() const { return int(wordList->size()) - int(foundWords.size()); }

int GameManager::GetSmallestWordLength() const {
    int smallest = INT_MAX;
    // Counts characters, not bytes, so accented letters don't lengthen a word. The
    // smallestWordLength field is separate: GenerateTiles fills it from cell counts.
    for (const Word& w : *wordList) smallest = std::min(smallest, engine::Utf8::Count(w.word));
    return smallest;
}

std::string GameManager::GetRemainingWords() const {
    std::string out;
    for (const Word& w : *wordList) {
        if (std::find(foundWords.begin(), foundWords.end(), w.word) != foundWords.end()) continue;
        if (!out.empty()) out += ',';
        out += w.word;
    }
    return out;
}

}  // namespace Qorbin
