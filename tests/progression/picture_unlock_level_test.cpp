// A bonus level of four words on a picture of four pieces, played through the
// real level controller and wheel: one word on the wheel at a time, a found
// word's piece cleared as its sequence ends, a half-played level restored from
// its save, and a Hint-filled word's piece cleared after its tiles' removal delay.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bakery/bakery_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/particle_container.h"
#include "progression/picture_unlock_level.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/picture_unlock_piece.h"
#include "progression/reward_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// One number ties three things together: the level file's name, the picture template's path and
// the levelNumber that Start sets. They have to agree, or the level and its picture are not found
// under the names used here.
constexpr int kLevel = 7;
// Play order, and the order of the picture's pieces. SEAT and EAST are made of the same letters,
// so a comparison of letter sets cannot tell them apart and GetCurrentWord has to say which one is
// on the wheel. No word repeats a letter.
const std::vector<std::string> kWords = {"SEAT", "EAST", "RATE", "STARE"};

// Writes the level as JSON, word k on row y = 2k with its letters at x = 0, 1, 2 and so on: STARE
// (k = 3) takes x 0 to 4 on y 6. The rows never meet, so no cell belongs to two words and filling
// one word cannot fill part of another.
std::string LevelFile() {
    std::string words;
    for (std::size_t k = 0; k < kWords.size(); ++k) {
        std::string cells;
        for (std::size_t i = 0; i < kWords[k].size(); ++i) {
            cells += std::string(i ? "," : "") + "{\"letter\":\"" + kWords[k][i] + "\",\"x\":" + std::to_string(i) +
                     ",\"y\":" + std::to_string(2 * k) + "}";
        }
        words += std::string(k ? "," : "") + "{\"word\":\"" + kWords[k] + "\",\"cells\":[" + cells + "]}";
    }
    // isWordShuffleList has one entry for each word of kWords, so a word added there needs an
    // entry here too.
    return "{\"wordList\":[" + words + "],\"isWordShuffleList\":[false,false,false,false],\"levelType\":1}";
}

// Four bands, top to bottom, of one kind.
PictureUnlockPictureData Picture(int kind) {
    PictureUnlockPictureData d;
    d.pictureUnlockLevelType = kind;
    d.picture = "Sprites/UI/blocker";
    d.box = {0, 3, 8, 8};
    // Same centre as the box but 8.5 wide and high against 8, which leaves a margin of 0.25 on
    // each side.
    d.mustSeeArea = {0, 3, 8.5f, 8.5f};
    for (int i = 0; i < 4; ++i) {
        PictureUnlockPieceData p;
        p.sprite = "Sprites/UI/blocker";
        // Centres at y = 6, 4, 2 and 0, each 2 high, so the bands run from 7 down to -1 without
        // gaps and fill the picture's box exactly (centre 3, height 8).
        p.box = {0, 6 - 2.0f * float(i), 8, 2};
        p.centerX = 0;
        p.centerY = p.box.y;
        d.pieces.push_back(p);
    }
    return d;
}

// The parameter is the picture's pictureUnlockLevelType, so each test runs once for each kind. The
// fixture points the engine's process-wide storage, prefs, resources, input and screen size at its
// own members, and puts them back when it ends.
class BonusLevel : public ::testing::TestWithParam<int> {
protected:
    BonusLevel() {
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        engine::Resources::SetCurrent(&resources);
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        // A fixed seed makes the random choices the same in each run.
        engine::Random::Shared().Seed(3);
        // The four level words, plus two that are words but not in the level. Both files are
        // written before Build, so they exist by the time an object or a level asks for them.
        dir.Put("res/Words/bonusTest.txt", "seat\neast\nrate\nstare\neat\ntea\n");
        dir.Put("res/Levels/pictureUnlockLevel" + std::to_string(kLevel) + ".json", LevelFile());
        Build();
    }
    ~BonusLevel() override {
        // The tween manager was given the scene's pointer, so it goes before the scene. Both go
        // while storage, prefs and resources are still current, since objects may use them as they
        // are destroyed.
        tweens.reset();
        scene.reset();
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
        // GameLevel is static and would otherwise carry over into the next test.
        PlayerData::GameLevel = 1;
    }

    void Build() {
        engine::Scene& s = *scene;
        // The lambda below keeps its own copy of the picture, because the template is instantiated
        // long after Build has returned.
        const PictureUnlockPictureData picture = Picture(GetParam());
        s.RegisterTemplate("PictureUnlockLevels/PictureUnlockLevel" + std::to_string(kLevel),
                           [picture](engine::Scene& sc, engine::GameObject* parent) {
                               return PictureUnlockLevel::Build(sc, parent, picture, "bonusPicture");
                           });
        PictureUnlockLevel::RegisterTemplates(s);
        ParticleContainer::RegisterTemplates(s);
        s.RegisterTemplate("Tile", [](engine::Scene& sc, engine::GameObject* parent) { return Tile::Build(sc, parent); });
        s.RegisterTemplate("LetterBall",
                           [](engine::Scene& sc, engine::GameObject* parent) { return LetterBall::Build(sc, parent); });
        engine::GameObject* camObject = s.CreateObject("mainCamera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddBehaviour<engine::Camera>();
        camera->SetScreenSize({1080, 2340});
        camObject->AddBehaviour<CameraFitter>();
        s.CreateObject("playerData")->AddBehaviour<PlayerData>();
        s.CreateObject("tutorialManager")->AddBehaviour<TutorialManager>();
        s.CreateObject("bakeryManager")->AddBehaviour<BakeryManager>();
        s.CreateObject("particleContainer")->AddBehaviour<ParticleContainer>();
        pictures = s.CreateObject("pictureUnlockLevelManager")->AddBehaviour<PictureUnlockLevelManager>();
        s.CreateObject("areaManager")->AddBehaviour<AreaManager>();
        s.CreateObject("rewardManager")->AddBehaviour<RewardManager>();
        s.CreateObject("eventManager")->AddBehaviour<EventManager>();
        auto* dictionary = s.CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
        // A path below a resources root, without the extension: the constructor wrote it as
        // res/Words/bonusTest.txt.
        dictionary->csvFile = "Words/bonusTest";
        ui = s.CreateObject("uIManager")->AddBehaviour<UIManager>();
        // Keeps the UI from starting a level by itself; the tests start each one through Start.
        ui->autoStartNextLevel = false;
        engine::Canvas* canvas = engine::Canvas::Create(s, "canvas");
        auto* bubble = engine::RectTransform::Create(s, "aboveTextBackground", &canvas->gameObject());
        auto* text = engine::RectTransform::Create(s, "currentText", &canvas->gameObject());
        text->gameObject().AddBehaviour<engine::Text>();
        engine::GameObject* wheelObject = s.CreateObject("letterBallParent");
        wheel = wheelObject->AddBehaviour<PuzzleManager>();
        wheel->currentText = text->gameObject().GetBehaviour<engine::Text>();
        wheel->aboveTextSpriteRenderer = &bubble->gameObject();
        game = s.CreateObject("gameManager")->AddBehaviour<GameManager>();
        game->boardCenter = s.CreateObject("boardCenter");
        game->letterBallParent = wheelObject;
        game->forceLevel = true;
        // The first step comes only after the references above are wired.
        Frame();
    }

    // Input ends its frame after the step, so a press or move made before the call is still there
    // for the behaviours to read.
    void Frame(float seconds = kFrame) {
        scene->Step(seconds);
        engine::Input::Get().EndFrame();
    }
    // Steps whole frames, so it can overshoot by part of one: Wait(0.02f) runs two frames, about
    // 0.033 s. Checks that need a finer moment call Frame with their own length.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) Frame();
    }
    // Serves for a fresh start and for a return to a half-played level alike, as the level number
    // is the same both times. The wait lets the board and its picture be built before a test looks
    // at them.
    void Start() {
        game->levelNumber = kLevel;
        game->OnStart(false);
        Wait(2.5f);
    }
    // Slides over the wheel's balls for `word`, as a finger does, and lets go.
    void Trace(const std::string& word) {
        // Balls already touched, so that a word with a doubled letter would take two different
        // balls.
        std::vector<LetterBall*> used;
        for (std::size_t i = 0; i < word.size(); ++i) {
            LetterBall* ball = nullptr;
            for (LetterBall* b : wheel->letters) {
                if (b->letter == word.substr(i, 1) && std::find(used.begin(), used.end(), b) == used.end()) {
                    ball = b;
                    break;
                }
            }
            // A failed ASSERT leaves only this helper, not the test that called it, so later
            // failures in that test may follow from this one.
            ASSERT_NE(ball, nullptr) << "no ball " << word.substr(i, 1);
            used.push_back(ball);
            // Input works in screen points while the balls stand in world space.
            const engine::Vec2 at = camera->WorldToScreenPoint(ball->transform().position()).xy();
            if (i == 0) engine::Input::Get().PointerDown(at);
            else engine::Input::Get().PointerMove(at);
            // One frame for each ball, so the wheel sees the pointer on every letter; moves made
            // within a single frame could hide one another.
            Frame();
        }
        engine::Input::Get().PointerUp();
        // The wheel handles the release in this frame. The letters' flight and the word's sequence
        // are still to come when Trace returns.
        Frame();
    }
    // A multiset compares letters without regard to their order but still counts repeats.
    std::multiset<std::string> WheelLetters() const {
        std::multiset<std::string> out;
        for (const LetterBall* b : wheel->letters) out.insert(b->letter);
        return out;
    }
    static std::multiset<std::string> LettersOf(const std::string& word) {
        std::multiset<std::string> out;
        for (char c : word) out.insert(std::string(1, c));
        return out;
    }
    // The level's pieces, alive or not, in word order.
    std::vector<engine::Handle<PictureUnlockPiece>> Pieces() const {
        // Empty when no picture is loaded. Otherwise the handles are copied, so a piece destroyed
        // later keeps its index and its handle reads null.
        PictureUnlockLevel* level = pictures->currentLevel.Get();
        return level ? level->pieces : std::vector<engine::Handle<PictureUnlockPiece>>{};
    }

    // Declaration order matters, since members are built from top to bottom: storage needs dir's
    // path, prefs needs storage, the scene needs the clock and the tweens need the scene.
    engine::testing::TempDir dir;
    engine::Storage storage{dir.path()};
    engine::PlayerPrefs prefs{storage};
    engine::Resources resources{{dir.path() + "/res", CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    engine::Camera* camera = nullptr;
    GameManager* game = nullptr;
    PuzzleManager* wheel = nullptr;
    UIManager* ui = nullptr;
    PictureUnlockLevelManager* pictures = nullptr;
};

TEST_P(BonusLevel, TheWheelHoldsOneWordAndFindingItClearsItsPieceAndMovesOn) {
    Start();
    ASSERT_EQ(game->GetCurrentLevelType(), LevelType::PictureUnlock);
    // Taken before any word is found, so each index still means the same word after its piece has
    // gone.
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pictures->GetCurrentWord(), "SEAT");
    EXPECT_EQ(WheelLetters(), LettersOf("SEAT"));
    std::string inOrder;
    for (const LetterBall* b : wheel->letters) inOrder += b->letter;
    EXPECT_EQ(inOrder, "SEAT") << "a word whose isWordShuffleList entry is false keeps its order";
    // Each word's tiles in a row on its piece, centred on its point.
    for (std::size_t k = 0; k < kWords.size(); ++k) {
        std::vector<Tile*> tiles = game->GetWordTiles(kWords[k]);
        ASSERT_EQ(tiles.size(), kWords[k].size());
        float sum = 0;
        for (Tile* t : tiles) {
            EXPECT_FLOAT_EQ(t->transform().position().y, pieces[k]->CenterPosition().y);
            sum += t->transform().position().x;
        }
        // The mean x of an evenly spaced row is its middle, so this holds for four and five
        // letters alike, whatever the spacing. The tolerance covers rounding in the sum.
        EXPECT_NEAR(sum / float(tiles.size()), pieces[k]->CenterPosition().x, 1e-4f);
    }

    Trace("SEAT");
    EXPECT_EQ(pictures->GetCurrentWord(), "EAST") << "the wheel moves on at once";
    EXPECT_EQ(WheelLetters(), LettersOf("EAST"));
    EXPECT_FALSE(pieces[0]->cleared) << "the piece waits for the word's sequence";
    // Only cream is wiped off over time, so only that kind has a half-way state to look at.
    if (GetParam() == int(PictureUnlockLevel::PictureUnlockLevelType::Cream)) {
        Wait(1.0f);  // the letters land; the wipe starts at the sequence's end
        ASSERT_TRUE(pieces[0].Get());
        EXPECT_TRUE(pieces[0]->cleared);
        const float fade = pieces[0]->sr->material->GetFloat(PictureUnlockPiece::kWipeProperty);
        // The wipe property runs down from kWipeStart to kWipeEnd. Strictly between the two means
        // the wipe is under way, so the wait above must fall inside it: a shorter or longer one
        // would fail here or two lines down.
        EXPECT_LT(fade, PictureUnlockPiece::kWipeStart);
        EXPECT_GT(fade, PictureUnlockPiece::kWipeEnd);
        EXPECT_TRUE(scene->Find("cleaner")) << "a cleaner wipes the cream off";
        // The same property on the next piece has not moved, so the wipe must not write to a
        // material the pieces share.
        EXPECT_FLOAT_EQ(pieces[1]->sr->material->GetFloat(PictureUnlockPiece::kWipeProperty),
                        PictureUnlockPiece::kWipeStart)
            << "the other pieces keep their cream";
    }
    // The cream picture has had 2.5 s since the trace by now, the chocolate one 1.5 s.
    Wait(1.5f);
    EXPECT_FALSE(pieces[0].Get()) << "piece 1 is gone";
    for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(pieces[k].Get() && !pieces[k]->cleared) << "piece " << k + 1;
    EXPECT_FALSE(scene->Find("cleaner"));
}

TEST_P(BonusLevel, AHalfPlayedLevelComesBackWithItsFoundPiecesGone) {
    Start();
    Trace("SEAT");
    Wait(1.5f);
    Trace("EAST");
    Wait(1.5f);
    ui->BackButtonOnClick();  // a save point: the level save is written
    // Time for the level to close before the same one is started again.
    Wait(3);
    EXPECT_FALSE(pictures->currentLevel.Get()) << "the picture goes with the level";

    Start();
    auto pieces = Pieces();
    // The restored level still lists four pieces; those of found words are null entries, which
    // keeps the indexes in line with kWords.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FALSE(pieces[0].Get());
    EXPECT_FALSE(pieces[1].Get());
    EXPECT_TRUE(pieces[2].Get());
    EXPECT_TRUE(pieces[3].Get());
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"SEAT", "EAST"}));
    // RATE and STARE have 4 + 5 = 9 tiles, out of 17 in the full level.
    EXPECT_EQ(game->tiles.size(), std::string("RATESTARE").size()) << "no tiles for the found words";
    EXPECT_EQ(pictures->GetCurrentWord(), "RATE");
    EXPECT_EQ(WheelLetters(), LettersOf("RATE"));
    EXPECT_EQ(pictures->wordPieces.count("SEAT"), 0u);
    Trace("RATE");
    Wait(2);
    EXPECT_FALSE(pieces[2].Get());
    EXPECT_EQ(pictures->GetCurrentWord(), "STARE");
}

// A word filled by a booster: its piece clears (n - 1) / (3 (gridHeight + gridWidth)) s
// later, while its tiles are still falling.
TEST_P(BonusLevel, AHintFilledWordClearsItsPieceAfterItsTilesRemovalDelay) {
    Start();
    auto pieces = Pieces();
    std::vector<Tile*> tiles = game->GetWordTiles("SEAT");
    ASSERT_EQ(tiles.size(), 4u);
    // SEAT has n = 4, so the threes cancel and the delay is 1 / (gridHeight + gridWidth). If the
    // two added up to 14, it would be about 0.071 s.
    const float delay = 3.0f / (3.0f * float(game->gridHeight + game->gridWidth));
    const float startY = tiles.back()->transform().position().y;
    for (Tile* t : tiles) {
        // Each tile is filled and then its words are checked, so the word is complete only at the
        // fourth pass.
        t->SetTile(TileStates::Hint, "", false);
        game->CheckWordsOfThisTile(t);
    }
    EXPECT_EQ(pictures->GetCurrentWord(), "EAST");
    // One long step to 0.01 s before the delay, then one to 0.01 s after it. Frames of 1/60 s
    // would be too coarse to place the moment this closely.
    Frame(delay - 0.01f);
    ASSERT_TRUE(pieces[0].Get());
    EXPECT_FALSE(pieces[0]->cleared);
    Frame(0.02f);
    Frame(0);  // a destroy happens at the end of the frame
    // A cleared piece may still be there, as cream is while it is wiped, or be destroyed already.
    // The null test comes first so that a dead handle is not read.
    EXPECT_TRUE(!pieces[0].Get() || pieces[0]->cleared) << "cleared " << delay << " s after the fill";
    EXPECT_GT(tiles.back()->transform().position().y, startY - 10) << "its tiles are still on their way down";
    EXPECT_TRUE(pieces[1].Get() && !pieces[1]->cleared);
}

// Gives the runs readable names, ending in Chocolate for 0 and Cream for 1.
std::string KindName(const ::testing::TestParamInfo<int>& info) { return info.param ? "Cream" : "Chocolate"; }

INSTANTIATE_TEST_SUITE_P(Pieces, BonusLevel, ::testing::Values(0, 1), KindName);

}  // namespace
}  // namespace Qorbin::testing
