// GameManager, board: building the level, taking over the save, the tiles, the
// camera framing, the fade-in and the removal.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "progression/collectible.h"
#include "progression/daily_puzzle.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "services/game_log.h"
#include "ui/camera_fitter.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {

// The id of the first running Zere'z Ozi the player has joined; "" when none. A
// tournament past its end (listed only until its result is claimed) takes no items.
std::string JoinedChefsCupId() {
    EventManager* events = EventManager::instance();
    if (!events) return {};
    for (const TimedEvent& e : events->GetActiveEvents()) {
        if (e.occuranceType == TimedEvent::OccuranceType::ChefsCup) {
            return ChefsCupManager::IsEventJoined(e.eventId) && events->IsEventActive(e) ? e.eventId : std::string();
        }
    }
    return {};
}

// The tile's new Zere'z Ozi item counts for `eventId`.
void TagChefsCupItem(Tile* tile, const std::string& eventId) {
    engine::GameObject* shown = tile->currentCollectible.Get();
    if (auto* item = shown ? shown->GetBehaviour<ChefsCupCollectible>() : nullptr) item->eventId = eventId;
}
// The save fits when it has the level's words, in order, with as many cells each.
bool SaveFits(const std::vector<Word>& saved, const std::vector<Word>& level) {
    if (saved.size() != level.size()) return false;
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (saved[i].word != level[i].word || saved[i].cells.size() != level[i].cells.size()) return false;
    }
    return true;
}

// One key per grid position, for any pair of ints.
std::uint64_t GridKey(int x, int y) {
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint64_t(std::uint32_t(y));
}
}  // namespace

void GameManager::GenerateLevelFromData(const Level& level, bool spawnInvisible) {
    // Cell and word records of the previous level are about to go.
    fadeCheckTween_.Kill();
    currentActiveLevel = level;
    wordList = &currentActiveLevel.wordList;
    savedWordList = wordList;
    savedGameWords.clear();
    levelCellDatas.clear();
    tiles.clear();

    LoadWordDataFromSavedGame();

    if (!SaveFits(*savedWordList, *wordList)) {
        if (InDaily()) {
            if (DailyPuzzle* daily = DailyPuzzle::instance()) daily->DeleteSave();
        } else if (PlayerData* pd = PlayerData::instance()) {
            pd->DeleteSavedLevel();
        }
        savedWordList = wordList;
        savedGameWords.clear();
        foundWords.clear();
        if (PuzzleManager* pm = PuzzleManager::instance()) pm->ClearFoundWordsBag();
        levelTimer = 0;
        levelBoosterUsage = 0;
    }

    switch (currentActiveLevel.levelType) {
    case LevelType::Bakery:
        // Every bakery level starts with its own moves, letters and customers.
        if (BakeryManager* bakery = BakeryManager::instance()) bakery->PrepareLevel(levelNumber);
        break;
    case LevelType::PictureUnlock:
        if (PictureUnlockLevelManager* pum = PictureUnlockLevelManager::instance()) {
            pum->GenerateTiles(*wordList, levelCellDatas, tiles, smallestWordLength, *savedWordList, foundWords,
                               wordTiles, tilePrefab, boardCenter.Get(), offset, coinCollectiblePrefab, levelNumber);
        }
        break;
    default:
        GenerateTiles(*wordList, levelCellDatas, tiles, smallestWordLength, *savedWordList, wordTiles,
                      spawnInvisible);
        break;
    }

    tiles = SortTileList(tiles);
    TileFadeSpawn(tiles);

    if (currentActiveLevel.levelType == LevelType::PictureUnlock) SpawnLetterBallParent(currentActiveLevel);
    if (AreaManager* am = AreaManager::instance()) am->SetScale();
}

void GameManager::LoadWordDataFromSavedGame() {
    if (InDaily()) {
        LoadDailySave();
        return;
    }
    PlayerData* pd = PlayerData::instance();
    std::optional<SavedLevel> save = pd ? pd->LoadCurrentLevel() : std::nullopt;
    if (!save || save->levelNumber != levelNumber || save->levelType != currentActiveLevel.levelType) {
        savedWordList = wordList;
        GameLog::Instance()->LogLevelStart();
        return;
    }
    savedGameWords = std::move(save->wordList);
    savedWordList = &savedGameWords;
    // Only the level's own answers count as found, each once: a hand-edited or stale
    // save must not shorten the level.
    foundWords.clear();
    for (const std::string& w : save->alreadyFound) {
        const bool answer = std::any_of(wordList->begin(), wordList->end(), [&](const Word& a) { return a.word == w; });
        const bool repeated = std::find(foundWords.begin(), foundWords.end(), w) != foundWords.end();
        if (answer && !repeated) {
            foundWords.push_back(w);
        } else {
            engine::Log::Warning("Level save: found word \"" + w + "\" ignored (" +
                                 (answer ? "listed twice" : "not an answer of this level") + ")");
        }
    }
    if (PuzzleManager* pm = PuzzleManager::instance()) pm->foundBagWords = std::move(save->foundBonusWords);
    levelTimer = float(save->totalSecondsSpent);
    levelBoosterUsage = save->totalBoosterUsage;
}

void GameManager::LoadDailySave() {
    DailyPuzzle* daily = DailyPuzzle::instance();
    std::optional<SavedDaily> save = daily ? daily->ReadSave() : std::nullopt;
    savedWordList = wordList;
    if (save && save->date != dailyDate) {
        // Yesterday's unfinished puzzle: today's starts afresh.
        engine::Log::Info("Daily save of " + save->date + " left for " + dailyDate);
        daily->DeleteSave();
        save.reset();
    }
    if (!save) {
        GameLog::Instance()->LogDailyStart();
        return;
    }
    savedGameWords = std::move(save->wordList);
    savedWordList = &savedGameWords;
    foundWords.clear();
    for (const std::string& w : save->alreadyFound) {
        const bool answer = std::any_of(wordList->begin(), wordList->end(), [&](const Word& a) { return a.word == w; });
        if (answer && std::find(foundWords.begin(), foundWords.end(), w) == foundWords.end()) foundWords.push_back(w);
    }
    if (PuzzleManager* pm = PuzzleManager::instance()) pm->foundBagWords = std::move(save->foundBonusWords);
    levelTimer = float(save->totalSecondsSpent);
    levelBoosterUsage = save->totalBoosterUsage;
}

void GameManager::GenerateTiles(std::vector<Word>& words, std::vector<CellData*>& cellDatas,
                                std::vector<Tile*>& tileList, int& smallest, std::vector<Word>& savedWords,
                                std::map<std::string, std::vector<Tile*>>& tilesOfWords, bool spawnInvisible) {
    float minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
    engine::GameObject* parent = boardCenter.Get();
    engine::Scene& s = scene();
    bool chefsCupActive = false;
    bool chefsCupAsked = false;

    // Tiles by grid position: a big board would otherwise search every tile for every cell.
    std::unordered_map<std::uint64_t, Tile*> tileAt;
    std::size_t cellCount = 0;
    for (const Word& w : words) cellCount += w.cells.size();
    tileAt.reserve(tileList.size() + cellCount);
    for (Tile* t : tileList) tileAt.emplace(GridKey(t->x, t->y), t);

    for (std::size_t i = 0; i < words.size(); ++i) {
        Word& word = words[i];
        smallest = std::min(smallest, int(word.cells.size()));
        std::vector<Tile*> wordTileList;
        for (std::size_t j = 0; j < word.cells.size(); ++j) {
            CellData& cell = word.cells[j];
            // x + 1 and y + 1, kept in range even for cells a level check would refuse.
            const int row = cell.x == INT_MAX ? INT_MAX : cell.x + 1;
            const int column = cell.y == INT_MAX ? INT_MAX : cell.y + 1;
            maxRowIndex = std::max(maxRowIndex, row);
            minRowIndex = std::min(minRowIndex, row);
            maxColumnIndex = std::max(maxColumnIndex, column);
            minColumnIndex = std::min(minColumnIndex, column);
            cellDatas.push_back(&cell);

            auto slot = tileAt.try_emplace(GridKey(cell.x, cell.y), nullptr).first;
            Tile* tile = slot->second;
            if (tile) {
                if (cell.letter != tile->myLetter) {
                    engine::Log::Warning("Crossing words disagree at cell (" + std::to_string(cell.x) + ", " +
                                         std::to_string(cell.y) + "): the tile keeps \"" + tile->myLetter +
                                         "\", \"" + word.word + "\" has \"" + cell.letter + "\"");
                }
                tile->SetCellData(&cell);
                tile->AddWord(&word);
            } else {
                engine::GameObject* obj =
                    s.HasTemplate(tilePrefab) ? s.Instantiate(tilePrefab, parent) : Tile::Build(s, parent);
                tile = obj ? obj->GetBehaviour<Tile>() : nullptr;
                if (!tile) {  // a template without a Tile: nothing to link
                    tileAt.erase(slot);
                    continue;
                }
                slot->second = tile;
                obj->transform().SetLocalPosition({offset * float(cell.x), offset * float(cell.y), 0});
                tile->SetCoordinates(cell.x, cell.y);
                tile->SetCellData(&cell);
                tile->AddWord(&word);
                tile->SetTile(TileStates::Empty, cell.letter, false);
                tileList.push_back(tile);
            }

            // The save's copy of this cell (the level's own cell on a fresh start). The tile
            // keeps the letter of the word that made it, whatever a later copy says.
            Word& savedWord = savedWords[i];
            CellData& savedCell = savedWord.cells[j];
            tile->SetCellData(&savedCell);
            tile->AddWord(&savedWord);
            tile->SetTile(savedCell.savedState, tile->myLetter, true);
            if (savedCell.collectibleType != CollectibleType::None) {
                CollectibleType type = savedCell.collectibleType;
                bool restore = true;
                if (type == CollectibleType::ChefsCup) {
                    if (!chefsCupAsked) {
                        chefsCupActive = !JoinedChefsCupId().empty();
                        chefsCupAsked = true;
                    }
                    restore = chefsCupActive;
                }
                if (restore) {
                    engine::Handle<GameManager> self = this;
                    engine::Handle<Tile> th = tile;
                    engine::Tweens::DelayedCall(0.1f, [self, th, type] {
                        if (GameManager* gm = self.Get(); gm && th.Get()) gm->RestoreCollectible(th.Get(), type);
                    });
                }
            }

            wordTileList.push_back(tile);
            engine::Vec3 p = tile->transform().position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        tilesOfWords[word.word] = std::move(wordTileList);
    }

    if (spawnInvisible) {
        for (Tile* t : tileList) t->gameObject().SetActive(false);
    }
    // No tile, no board to frame (a level check refuses such levels before they get here).
    if (tileList.empty() || maxRowIndex < minRowIndex || maxColumnIndex < minColumnIndex) return;

    // The board, tile edges included, framed in its room on the screen.
    const float half = Tile::kSize / 2 * tileList.front()->transform().lossyScale().x;
    const float step = offset * (parent ? parent->transform().lossyScale().x : 1.0f);
    if (CameraFitter* fitter = CameraFitter::instance()) {
        fitter->wheelScale = DonutBallDefaultScale;
        fitter->FitBoard({minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half}, step);
    }
}


void GameManager::RestoreCollectible(Tile* tile, CollectibleType type) {
    // The level may have closed within the 0.1 s.
    if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) return;
    tile->SetCollectibleData(type);
    tile->AddCollectible(type == CollectibleType::ChefsCup ? chefsCupCollectiblePrefab : coinCollectiblePrefab);
    if (type == CollectibleType::ChefsCup) TagChefsCupItem(tile, JoinedChefsCupId());
}

std::vector<Tile*> GameManager::GetRandomEmptyTileList(int amount) {
    std::vector<Tile*> free;
    for (Tile* t : tiles) {
        if (t->currentState == TileStates::Empty && !t->IsThereACollectible()) free.push_back(t);
    }
    engine::Random random = engine::Random::Shared().Fork();
    for (int k = int(free.size()); k >= 2; --k) std::swap(free[random.Range(0, k)], free[k - 1]);
    if (amount < int(free.size())) free.resize(std::max(amount, 0));
    return free;
}

void GameManager::PlaceEventItemsOnTiles() {
    // Only a Zere'z Ozi tournament the player has joined puts items on the board.
    const std::string eventId = JoinedChefsCupId();
    if (eventId.empty()) return;
    const int n = engine::Random::Shared().Range(3, 6);
    for (Tile* t : GetRandomEmptyTileList(n)) {
        t->SetCollectibleData(CollectibleType::ChefsCup);
        t->AddCollectible(chefsCupCollectiblePrefab);
        TagChefsCupItem(t, eventId);
    }
}

std::vector<Tile*> GameManager::SortTileList(const std::vector<Tile*>& tileList) {
    std::vector<Tile*> sorted = tileList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Tile* a, const Tile* b) {
        const CellData* ca = a->GetCellData();
        const CellData* cb = b->GetCellData();
        if (ca->x != cb->x) return ca->x < cb->x;
        return ca->y < cb->y;
    });
    return sorted;
}

void GameManager::TileFadeSpawn(const std::vector<Tile*>& tileList) {
    const float s = float(gridHeight + gridWidth);
    std::vector<engine::Handle<Tile>> handles;
    for (std::size_t k = 0; k < tileList.size(); ++k) {
        Tile* tile = tileList[k];
        handles.emplace_back(tile);
        // Only the alpha moves: a colour lerped up from black would veil the tile in grey-brown
        // on its way in, and the letter may turn cream meanwhile (a solved tile).
        tile->SetBackgroundColor(tile->BackgroundColor().WithAlpha(0));
        tile->SetTextColor(tile->TextColor().WithAlpha(0));
        float delay = float(k) / s;
        engine::Handle<Tile> th = tile;
        engine::Tweens::To<float>([th] { return th->BackgroundColor().a; },
                                  [th](float a) { th->SetBackgroundColor(th->BackgroundColor().WithAlpha(a)); }, 1.0f,
                                  1.0f, &tile->gameObject())
            .SetDelay(delay);
        engine::Tweens::To<float>([th] { return th->TextColor().a; },
                                  [th](float a) { th->SetTextColor(th->TextColor().WithAlpha(a)); }, 1.0f, 1.0f,
                                  &tile->gameObject())
            .SetDelay(delay);
    }
    float checkAt = (float(tileList.size()) - 1) / s + 1;
    engine::Handle<GameManager> self = this;
    fadeCheckTween_.Kill();
    fadeCheckTween_ = engine::Tweens::DelayedCall(checkAt, [self, handles] {
        GameManager* gm = self.Get();
        if (!gm) return;
        // Completes the words a restored save had already filled.
        for (const engine::Handle<Tile>& h : handles) {
            if (Tile* t = h.Get()) gm->CheckWordsOfThisTile(t);
        }
        // The save's last word completed the level: the profile is on the next one already.
        if (!gm->isInGame) return;
        // The mark belongs to the profile's own level, not to a daily one.
        if (PlayerData* pd = PlayerData::instance(); pd && !gm->InDaily()) pd->SetCurrentLevelPlayed(true);
        if (UIManager* ui = UIManager::instance()) ui->SetClickBlockActive(false);
    });
}

void GameManager::ShowAllTiles() {
    for (Tile* t : tiles) t->gameObject().SetActive(true);
}

void GameManager::ForgetTile(Tile* tile) {
    std::erase(tiles, tile);
    for (auto& [word, list] : wordTiles) std::erase(list, tile);
}

engine::Sequence GameManager::TileDestroyAnim(const std::vector<Tile*>& toDestroyTiles) {
    const float s = float(gridHeight + gridWidth);
    for (std::size_t k = 0; k < toDestroyTiles.size(); ++k) {
        if (Tile* t = toDestroyTiles[k]) t->TileDestroyAnim(float(k) / (3 * s) + 0.5f);
    }
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (!toDestroyTiles.empty()) seq.SetDelay((float(toDestroyTiles.size()) - 1) / (3 * s));
    return seq;
}

}  // namespace Qorbin
