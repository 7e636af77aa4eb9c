/*
 * Runs a bonus level in which each word solved uncovers part of a picture. GenerateTiles loads the
 * picture, pairs word i with piece i, lays that word's tiles on the piece and frames the camera.
 * From then on wordPieces links the words still to be found to their pieces; CompleteWord takes a
 * word out of it and has the piece cleared when the tile animation or the word's sequence ends.
 * HideLevel removes the picture and brings the area background back.
 */
#include "progression/picture_unlock_level_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level.h"
#include "progression/picture_unlock_piece.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "ui/camera_fitter.h"

namespace Qorbin {

PictureUnlockLevelManager* PictureUnlockLevelManager::instance() {
    return Util::FindInstance(inst_, "");
}

PictureUnlockLevelManager* PictureUnlockLevelManager::Existing() { return Util::TryFindInstance(inst_); }

void PictureUnlockLevelManager::Awake() {
    // Takes the registration only when it is free; a second manager stays unregistered until
    // Initialize settles which one remains.
    if (!inst_.Get()) inst_ = this;
}

void PictureUnlockLevelManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void PictureUnlockLevelManager::Initialize() {
    // Another manager already holds the registration, so this one removes its whole object and
    // changes nothing else.
    if (inst_.Get() && inst_.Get() != this) {
        scene().Destroy(&gameObject());
        return;
    }
    inst_ = this;
}

// Fills the caller's lists for every word not yet found. The lists and tiles keep pointers into
// `words` and `savedWords`, so neither vector, nor the cells inside them, may be resized or moved
// while those are in use.
void PictureUnlockLevelManager::GenerateTiles(std::vector<Word>& words, std::vector<CellData*>& cellDatas,
                                              std::vector<Tile*>& tileList, int& smallestWordLength,
                                              std::vector<Word>& savedWords,
                                              const std::vector<std::string>& foundWords,
                                              std::map<std::string, std::vector<Tile*>>& wordTiles,
                                              const std::string& tilePrefab, engine::GameObject* centerPoint,
                                              float offset, const std::string& coinPrefab, int levelNumber) {
    engine::Scene& s = scene();
    // The old picture and its word links go before the new one is loaded, so a failed load cannot
    // leave words tied to pieces of the previous level.
    if (PictureUnlockLevel* old = currentLevel.Get()) s.Destroy(&old->gameObject());
    currentLevel.Reset();
    wordPieces.clear();
    this->levelNumber = levelNumber;
    const std::string path = pictureTemplate + std::to_string(levelNumber);
    engine::GameObject* made = PictureUnlockLevel::Make(s, nullptr, path);
    PictureUnlockLevel* level = made ? made->GetBehaviour<PictureUnlockLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("Bonus level " + std::to_string(levelNumber) + ": \"" + path +
                           "\" is no picture; its words get no tiles");
        if (made) s.Destroy(made);
        // Even without a picture the caller gets a correct shortest length over the words still
        // open. The return skips framing and leaves the area background as it is.
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (std::find(foundWords.begin(), foundWords.end(), words[i].word) == foundWords.end()) {
                smallestWordLength = std::min(smallestWordLength, int(words[i].cells.size()));
            }
        }
        return;
    }
    currentLevel = level;
    // Handed out before the loop below, which may already clear pieces.
    for (const auto& p : level->pieces) {
        if (PictureUnlockPiece* piece = p.Get()) piece->cleanerTemplate = cleanerTemplate;
    }
    if (level->pieces.size() != words.size()) {
        engine::Log::Warning("Bonus level " + std::to_string(levelNumber) + ": " +
                             std::to_string(level->pieces.size()) + " pieces for " + std::to_string(words.size()) +
                             " words; the words without a piece get no tiles");
    }

    // Compares addresses, not contents: passing the same vector for both means there is no saved
    // state to bring back.
    const bool restored = &savedWords != &words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        Word& word = words[i];
        PictureUnlockPiece* piece = i < level->pieces.size() ? level->pieces[i].Get() : nullptr;
        // A word found earlier has its piece cleared at once and gets no tiles, no entry in
        // wordPieces and no say in the shortest length.
        if (std::find(foundWords.begin(), foundWords.end(), word.word) != foundWords.end()) {
            if (piece) piece->ClearDirect();
            continue;
        }
        // Counted before the piece check, so an open word that has no piece still takes part.
        smallestWordLength = std::min(smallestWordLength, int(word.cells.size()));
        if (!piece) continue;
        wordPieces[word.word] = piece;
        const engine::Vec3 c = piece->CenterPosition();
        const std::size_t n = word.cells.size();
        std::vector<Tile*> wordTileList;
        for (std::size_t j = 0; j < n; ++j) {
            CellData& cell = word.cells[j];
            cellDatas.push_back(&cell);
            auto same = std::find_if(tileList.begin(), tileList.end(),
                                     [&](const Tile* t) { return t->x == cell.x && t->y == cell.y; });
            Tile* tile = same != tileList.end() ? *same : nullptr;
            if (!tile) {
                engine::GameObject* obj =
                    s.HasTemplate(tilePrefab) ? s.Instantiate(tilePrefab, centerPoint) : Tile::Build(s, centerPoint);
                tile = obj ? obj->GetBehaviour<Tile>() : nullptr;
                if (!tile) continue;
                piece->AddTile(tile);
                // The row is centred on the piece's point, one offset apart (tileWidth 1).
                const float step = offset * tileWidth;
                // For four letters and a step of 1.2 the tiles sit at -1.8, -0.6, 0.6 and 1.8 from
                // the centre; a single letter sits right on it.
                obj->transform().SetPosition(
                    {c.x - float(n - 1) * step / 2 + float(j) * step, c.y, c.z - 1});
                tile->SetCoordinates(cell.x, cell.y);
                tile->SetCellData(&cell);
                tile->AddWord(&word);
                tile->SetTile(TileStates::Empty, cell.letter, false);
                tileList.push_back(tile);
            }
            // Saved cells are matched by position, not by spelling, and the save may be shorter
            // than the word list. A cell without a saved partner keeps the Empty state.
            if (restored && i < savedWords.size() && j < savedWords[i].cells.size()) {
                Word& savedWord = savedWords[i];
                CellData& savedCell = savedWord.cells[j];
                tile->SetCellData(&savedCell);
                tile->AddWord(&savedWord);
                // The state comes from the save, but the letter stays the one the tile already
                // shows.
                tile->SetTile(savedCell.savedState, tile->myLetter, true);
                if (savedCell.collectibleType != CollectibleType::None) {
                    // Whatever lay there comes back as a coin.
                    engine::Handle<Tile> th = tile;
                    // The tile may be destroyed within the 0.1 s, so the call holds a handle and
                    // checks it before adding the coin.
                    engine::Tweens::DelayedCall(0.1f, [th, coinPrefab] {
                        Tile* t = th.Get();
                        if (!t) return;
                        t->SetCollectibleData(CollectibleType::Coin);
                        t->AddCollectible(coinPrefab);
                    }).SetTarget(&tile->gameObject());
                }
            }
            wordTileList.push_back(tile);
        }
        wordTiles[word.word] = std::move(wordTileList);
    }

    Frame(*level);
    // Hidden only once a picture stands in its place; HideLevel is the counterpart that shows it
    // again.
    if (AreaManager* areas = AreaManager::instance()) areas->ToggleCurrentAreaBackground(false);
}

// Puts the camera over the origin at the bonus size, then checks whether the area that must be
// seen fits. Only if it does not are the fitter given the area's size and the cloth enlarged.
void PictureUnlockLevelManager::Frame(PictureUnlockLevel& level) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec3 p = cam->transform().position();
    cam->transform().SetPosition({0, 0, p.z});
    CameraFitter* fitter = CameraFitter::instance();
    if (fitter) fitter->SetSizeDirect(cameraSize);
    else cam->orthographicSize = cameraSize;
    // The area in viewport units (0..1 across the view) with the camera at the origin.
    const engine::Vec3 at = level.gameObject().transform().position();
    const engine::Rect& a = level.mustSeeArea;
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    // A view without height or width would make the divisions below meaningless.
    if (halfH <= 0 || halfW <= 0) return;
    // With a half width of 5 and the picture at the origin, an area from -6 to 6 gives -6 / 10 +
    // 0.5 = -0.1 and 1.1, so it sticks out on both sides. Edges at exactly 0 or 1 still count as
    // inside.
    const float left = (at.x + a.x) / (2 * halfW) + 0.5f, right = (at.x + a.xMax()) / (2 * halfW) + 0.5f;
    const float bottom = (at.y + a.y) / (2 * halfH) + 0.5f, top = (at.y + a.yMax()) / (2 * halfH) + 0.5f;
    if (left < 0 || bottom < 0 || right > 1 || top > 1) {
        if (fitter) fitter->SetDeadSize(a.width, a.height);
        if (engine::GameObject* cloth = level.cloth.Get()) {
            // Multiplies the scale the cloth already has, so one set by a template is kept in
            // proportion.
            cloth->transform().SetLocalScale(cloth->transform().localScale() * clothFitScale);
        }
    }
}

// Joins the letters of the first listed word that matches. Without a game, a list or a match the
// word comes back unchanged.
std::string PictureUnlockLevelManager::GetLettersOfTheWord(const std::string& word) {
    GameManager* game = GameManager::instance();
    if (game && game->wordList) {
        for (const Word& w : *game->wordList) {
            if (w.word != word) continue;
            std::string letters;
            for (const CellData& c : w.cells) letters += c.letter;
            return letters;
        }
    }
    return word;
}

void PictureUnlockLevelManager::SetCurrentWord(const std::string& word) { currentTargetWord = word; }

std::string PictureUnlockLevelManager::GetCurrentWord() { return currentTargetWord; }

void PictureUnlockLevelManager::CompleteWord(const std::string& word, bool isCompletedWithHint) {
    auto it = wordPieces.find(word);
    engine::Handle<PictureUnlockPiece> piece = it != wordPieces.end() ? it->second : engine::Handle<PictureUnlockPiece>();
    // Taken out before anything else happens, so a second call for the same word finds no piece to
    // clear. The handle copied above keeps the piece reachable for the callbacks.
    if (it != wordPieces.end()) wordPieces.erase(it);
    PuzzleManager* wheel = PuzzleManager::instance();
    if (wheel) wheel->ClearLetterWheel();
    GameManager* game = GameManager::instance();

    if (piece.Get()) {
        if (isCompletedWithHint && game) {
            game->TileDestroyAnim(game->GetWordTiles(word)).OnComplete([piece] {
                if (PictureUnlockPiece* p = piece.Get()) p->Clear();
            });
        }
        if (wheel) {
            // Once: the listener goes with its first call.
            auto id = std::make_shared<Util::Event::Id>(0);
            engine::Handle<PuzzleManager> wh = wheel;
            *id = wheel->onWordFoundSequenceEnd.Add([piece, id, wh] {
                if (PictureUnlockPiece* p = piece.Get()) p->Clear();
                if (PuzzleManager* w = wh.Get()) w->onWordFoundSequenceEnd.Remove(*id);
            });
        }
    }
    // New letter containers are wanted only while words remain to be found.
    if (game && game->IsThereAnyWord()) game->SpawnLetterContainers(true);
}

void PictureUnlockLevelManager::CompleteLevel(int levelNum) {
    if (PlayerData* pd = PlayerData::instance()) pd->SetLatestCompletedPictureUnlockLevel(levelNum);
}

// Can be called with no picture showing: the background is still switched on and the links are
// simply emptied.
void PictureUnlockLevelManager::HideLevel() {
    if (AreaManager* areas = AreaManager::instance()) areas->ToggleCurrentAreaBackground(true);
    if (PictureUnlockLevel* level = currentLevel.Get()) scene().Destroy(&level->gameObject());
    currentLevel.Reset();
    wordPieces.clear();
}

}  // namespace Qorbin
