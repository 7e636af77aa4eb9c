// Every shipped level, read through the real Level records, must be solvable:
// each answer spelled by the wheel's letters (as many of each as the word
// needs), a dictionary word, laid out on the board as a straight run of cells
// that spell it, crossings agreeing on their letter; and solved on a fresh game
// scene (loaded from its resource by the level controller, each answer traced
// over the wheel's own balls and judged by the wheel's word check) the level
// completes on its last answer, with no tile left that no answer fills. The
// levels are solved in a few shards, one scene per level, so a thousand levels
// take seconds rather than a process each.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "bakery/bakery_level.h"
#include "bakery/bakery_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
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
#include "progression/picture_unlock_level.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/picture_unlock_piece.h"
#include "progression/reward_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/level.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {
namespace {

constexpr int kLeastNormalLevels = 1000;
constexpr int kShards = 12;

std::string LevelsDir() { return std::string(CRUMBELLE_ASSETS_DIR) + "/Levels"; }

// The numbers N of the shipped "Levels/levelN" files, ascending.
std::vector<int> AllShippedLevelNumbers() {
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(LevelsDir(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("level", 0) != 0 || entry.path().extension() != ".json") continue;
        std::string digits = name.substr(5, name.size() - 5 - 5);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit)) numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string LevelText(int number) {
    engine::Resources resources({CRUMBELLE_ASSETS_DIR});
    return resources.TryLoadText("Levels/level" + std::to_string(number)).value_or("");
}

LevelType TypeOf(int number) {
    Level level;
    return engine::FromJson(LevelText(number), level) ? level.levelType : LevelType::None;
}

// The shipped levels with a board (the bakery's are checked on their own below).
std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers;
    for (int n : AllShippedLevelNumbers()) {
        if (TypeOf(n) != LevelType::Bakery) numbers.push_back(n);
    }
    return numbers;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The shipped dictionary's entries, lower-cased, read once for every level.
const std::unordered_set<std::string>& DictionaryWords() {
    static const std::unordered_set<std::string> words = [] {
        engine::Resources resources({CRUMBELLE_ASSETS_DIR});
        auto text = resources.TryLoadText("Words/dictionary");
        std::unordered_set<std::string> set;
        if (text) {
            for (const std::string& w : DictionaryChecker::SplitLines(*text)) set.insert(Lower(w));
        }
        return set;
    }();
    return words;
}

// A fresh game scene for one level, with its own storage and profile.
class LevelTable {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    LevelTable() {
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        engine::Resources::SetCurrent(&resources);
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        engine::Random::Shared().Seed(1);
    }
    ~LevelTable() {
        tweens.reset();
        scene.reset();
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
        PlayerData::GameLevel = 1;
    }

    // The level file through the real record, as the controller reads it.
    Level ReadLevel(int number) {
        Level level;
        std::string path = "Levels/level" + std::to_string(number);
        auto text = resources.TryLoadText(path);
        EXPECT_TRUE(text.has_value()) << path;
        if (text) {
            EXPECT_TRUE(engine::FromJson(*text, level, path)) << path << " is not a valid level";
        }
        return level;
    }

    // The game scene's pieces the level controller works with. The dictionary
    // holds only `words` (the judge looks there only for words that are no answer).
    void BuildScene(const std::vector<std::string>& words) {
        std::string list;
        for (const std::string& w : words) list += Lower(w) + "\n";
        dir.Put("res/Words/answers.txt", list);
        resources.SetRoots({dir / "res", CRUMBELLE_ASSETS_DIR});
        engine::Scene& s = *scene;
        s.RegisterTemplate("Tile", [](engine::Scene& sc, engine::GameObject* parent) { return Tile::Build(sc, parent); });
        s.RegisterTemplate("LetterBall",
                           [](engine::Scene& sc, engine::GameObject* parent) { return LetterBall::Build(sc, parent); });
        engine::GameObject* camObject = s.CreateObject("mainCamera");
        camObject->transform().SetPosition({0, 0, -10});
        auto* camera = camObject->AddBehaviour<engine::Camera>();
        camera->SetScreenSize({1080, 2340});
        camObject->AddBehaviour<CameraFitter>();
        s.CreateObject("playerData")->AddBehaviour<PlayerData>();
        s.CreateObject("tutorialManager")->AddBehaviour<TutorialManager>();
        s.CreateObject("bakeryManager")->AddBehaviour<BakeryManager>();
        s.CreateObject("pictureUnlockLevelManager")->AddBehaviour<PictureUnlockLevelManager>();
        s.CreateObject("areaManager")->AddBehaviour<AreaManager>();
        s.CreateObject("rewardManager")->AddBehaviour<RewardManager>();
        s.CreateObject("eventManager")->AddBehaviour<EventManager>();
        dictionary = s.CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
        dictionary->csvFile = "Words/answers";
        ui = s.CreateObject("uIManager")->AddBehaviour<UIManager>();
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
        Frame();
    }

    void Frame(float seconds = kFrame) {
        scene->Step(seconds);
        engine::Input::Get().EndFrame();
    }

    engine::testing::TempDir dir;
    engine::Storage storage{dir.path()};
    engine::PlayerPrefs prefs{storage};
    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    GameManager* game = nullptr;
    PuzzleManager* wheel = nullptr;
    UIManager* ui = nullptr;
    DictionaryChecker* dictionary = nullptr;
};

TEST(ShippedLevels, NumberedFromOneWithoutGaps) {
    std::vector<int> numbers = AllShippedLevelNumbers();
    ASSERT_GE(int(ShippedLevelNumbers().size()), kLeastNormalLevels) << "normal levels shipped";
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], int(i) + 1) << "a gap before level " << numbers[i];
    EXPECT_FALSE(DictionaryWords().empty());
}

// Bakery levels: readable orders the counter can show, the first one early, each
// asking at least as much as the one before.
TEST(ShippedLevels, BakeryLevelsHaveGrowingOrders) {
    std::vector<int> bakery;
    int previousTotal = 0;
    for (int n : AllShippedLevelNumbers()) {
        if (TypeOf(n) != LevelType::Bakery) continue;
        SCOPED_TRACE("level " + std::to_string(n));
        bakery.push_back(n);
        BakeryLevel record;
        ASSERT_TRUE(engine::FromJson(LevelText(n), record));
        EXPECT_EQ(BakeryLevelProblem(record), "");
        int total = 0;
        for (const auto& c : record.customers)
            for (const auto& line : c.order) total += line.amount;
        EXPECT_GE(total, previousTotal);
        previousTotal = total;
    }
    ASSERT_GE(std::count_if(bakery.begin(), bakery.end(), [](int n) { return n <= 500; }), 20)
        << "bakery levels among the first 500";
    EXPECT_GE(bakery.front(), 15);
    EXPECT_LE(bakery.front(), 25);
}

// The shipped word lists through the game's own checker: every country's spelling
// pays as a bonus word, and only the spellings all of them share can be answers.
TEST(ShippedWordLists, EverySpellingPaysOnlySharedOnesAreAnswers) {
    LevelTable table;
    auto* checker = table.scene->CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
    table.Frame();
    const std::vector<std::string>& common = checker->GetHighRankWordList();
    ASSERT_FALSE(common.empty());
    struct Case {
        const char* word;
        bool accepted;  // pays as a bonus word
        bool answer;    // in the common list, so levels may ask for it
    };
    const Case cases[] = {
        {"colour", true, false}, {"color", true, false}, {"centre", true, false}, {"center", true, false},
        {"grey", true, false},   {"gray", true, false},  {"labour", true, false}, {"labor", true, false},
        {"among", true, true},   {"table", true, true},  {"xqzt", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(checker->IsWordInList(c.word), c.accepted);
        EXPECT_EQ(std::find(common.begin(), common.end(), c.word) != common.end(), c.answer);
    }
}

// The file on its own: words, wheel and board agree with each other and with the dictionary.
void CheckFile(int number, const Level& level) {
    EXPECT_EQ(level.levelType, LevelType::Normal);
    ASSERT_FALSE(level.wordList.empty());
    EXPECT_EQ(level.isWordShuffleList.size(), level.wordList.size());

    std::multiset<std::string> wheel(level.charList.begin(), level.charList.end());
    for (const std::string& letter : level.charList) EXPECT_EQ(letter.size(), 1u) << "wheel entry '" << letter << "'";
    const std::unordered_set<std::string>& dictionary = DictionaryWords();

    std::set<std::string> seen;
    std::map<std::pair<int, int>, std::string> board;  // grid position -> letter
    for (const Word& word : level.wordList) {
        SCOPED_TRACE("level " + std::to_string(number) + " word " + word.word);
        EXPECT_TRUE(seen.insert(word.word).second) << "answers repeat";
        EXPECT_TRUE(dictionary.count(Lower(word.word))) << "not in the dictionary";
        // Its cells spell it along a straight run: across to the right or down.
        ASSERT_EQ(word.cells.size(), word.word.size());
        bool across = word.cells.size() < 2 || word.cells[1].y == word.cells[0].y;
        for (std::size_t i = 0; i < word.cells.size(); ++i) {
            const CellData& c = word.cells[i];
            EXPECT_EQ(c.letter, word.word.substr(i, 1));
            EXPECT_EQ(c.savedState, TileStates::Empty);
            EXPECT_EQ(c.collectibleType, CollectibleType::None);
            EXPECT_EQ(c.x, word.cells[0].x + (across ? int(i) : 0)) << "cell " << i;
            EXPECT_EQ(c.y, word.cells[0].y - (across ? 0 : int(i))) << "cell " << i;
            auto [at, fresh] = board.emplace(std::make_pair(c.x, c.y), c.letter);
            EXPECT_TRUE(fresh || at->second == c.letter)
                << "crossing at (" << c.x << ", " << c.y << "): " << at->second << " vs " << c.letter;
        }
    }
}

// The level played on its own scene: each answer traced over free balls of the
// wheel (each ball once per word) and judged by the wheel's word check; the last
// answer completes the level and every tile of the board was some answer's.
void Solve(int number) {
    LevelTable table;
    Level level = table.ReadLevel(number);
    if (level.levelType == LevelType::Bakery) return;  // no board: checked on their own above
    CheckFile(number, level);
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<std::string> answers;
    for (const Word& w : level.wordList) answers.push_back(w.word);
    table.BuildScene(answers);
    GameManager* game = table.game;
    PuzzleManager* wheel = table.wheel;
    game->levelNumber = number;
    // A bonus level of the same number counts as played: this is about the normal file.
    PlayerData::instance()->SetLatestCompletedPictureUnlockLevel(number);
    game->OnStart(true);
    ASSERT_TRUE(game->isInGame);
    // The wheel's balls come in after the board: play on as soon as they are
    // there, in coarse steps (nothing on the way depends on the frame rate).
    constexpr float kStep = 0.1f;
    for (float t = 0; t < 2.5f && wheel->letters.size() < level.charList.size(); t += kStep) table.Frame(kStep);

    ASSERT_EQ(game->GetWordList().size(), level.wordList.size());
    // The wheel shows the level's letters.
    std::multiset<std::string> expected(level.charList.begin(), level.charList.end()), shown;
    for (const LetterBall* ball : wheel->letters) shown.insert(ball->letter);
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(game->foundWords.empty()) << "no answer is found before the first trace";

    const int before = PlayerData::GameLevel;
    std::set<const Tile*> filled;
    for (std::size_t k = 0; k < level.wordList.size(); ++k) {
        const std::string& word = level.wordList[k].word;
        SCOPED_TRACE("level " + std::to_string(number) + " word " + word);
        ASSERT_TRUE(game->isInGame) << "the level ended before its last answer";
        std::vector<LetterBall*> path;
        for (char c : word) {
            auto free = std::find_if(wheel->letters.begin(), wheel->letters.end(), [&](const LetterBall* b) {
                return b->letter == std::string(1, c) && std::find(path.begin(), path.end(), b) == path.end();
            });
            ASSERT_NE(free, wheel->letters.end()) << "no free ball for '" << c << "': not spellable from the wheel";
            path.push_back(*free);
        }
        wheel->currentlyUsedLetterBalls = path;
        wheel->wordBeingWritten = word;
        wheel->HandleWordCheck();
        wheel->currentlyUsedLetterBalls.clear();
        wheel->wordBeingWritten.clear();
        ASSERT_EQ(game->foundWords.size(), k + 1) << "the word check did not take it as an answer";
        EXPECT_EQ(game->foundWords.back(), word);
        EXPECT_EQ(wheel->levelSuccess, k + 1 == level.wordList.size());
        for (Tile* t : game->GetWordTiles(word)) {
            EXPECT_EQ(t->currentState, TileStates::Completed);
            filled.insert(t);
        }
    }
    EXPECT_FALSE(game->isInGame) << "the last answer did not complete the level";
    EXPECT_EQ(PlayerData::GameLevel, before + 1);
    for (const Tile* t : game->tiles) {
        EXPECT_TRUE(filled.count(t)) << "tile (" << t->x << ", " << t->y << ") is no answer's";
        EXPECT_EQ(t->currentState, TileStates::Completed);
    }
}

class ShippedLevelShard : public ::testing::TestWithParam<int> {};

// Every level with a board, solved; shard k takes the levels k, k + kShards, ...
// of the list.
TEST_P(ShippedLevelShard, EveryLevelSolves) {
    const std::vector<int> numbers = AllShippedLevelNumbers();
    ASSERT_FALSE(numbers.empty());
    for (std::size_t i = std::size_t(GetParam()); i < numbers.size(); i += kShards) {
        Solve(numbers[i]);
        if (HasFatalFailure()) return;
    }
}

std::string ShardName(const ::testing::TestParamInfo<int>& info) { return std::string("shard").append(std::to_string(info.param)); }

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelShard, ::testing::Range(0, kShards), ShardName);

// The numbers N of the shipped "Levels/pictureUnlockLevelN" files, ascending.
std::vector<int> BonusLevelNumbers() {
    std::vector<int> numbers;
    std::error_code ec;
    const std::string prefix = "pictureUnlockLevel";
    for (const auto& entry : std::filesystem::directory_iterator(LevelsDir(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".json") continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit)) numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Every few levels at first, then at least one in every hundred to the last level.
TEST(ShippedLevels, BonusLevelsComeEarlyAndThenInEveryHundred) {
    std::vector<int> bonus = BonusLevelNumbers();
    ASSERT_GE(bonus.size(), 15u);
    EXPECT_LE(bonus.front(), 15);
    for (std::size_t i = 1; i < bonus.size() && bonus[i] <= 300; ++i)
        EXPECT_LE(bonus[i] - bonus[i - 1], 20) << "after " << bonus[i - 1];
    const std::vector<int> levels = AllShippedLevelNumbers();
    ASSERT_FALSE(levels.empty());
    for (int first = 1; first + 99 <= levels.back(); first += 100)
        EXPECT_TRUE(std::any_of(bonus.begin(), bonus.end(), [&](int n) { return n >= first && n < first + 100; }))
            << "no bonus level among levels " << first << " to " << first + 99;
}

// A bonus level played through the controller: its picture has a piece per
// word with the word's tiles in a row on it, the wheel holds each word in turn,
// and the last word records the bonus level without moving the profile on.
class ShippedBonusLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedBonusLevel, PlaysThroughOnItsPicture) {
    const int number = GetParam();
    LevelTable table;
    Level level;
    auto text = table.resources.TryLoadText("Levels/pictureUnlockLevel" + std::to_string(number));
    ASSERT_TRUE(text && engine::FromJson(*text, level));
    std::vector<std::string> answers;
    for (const Word& w : level.wordList) answers.push_back(w.word);
    table.BuildScene(answers);
    GameManager* game = table.game;
    PuzzleManager* wheel = table.wheel;
    game->levelNumber = number;
    game->OnStart(true);
    ASSERT_TRUE(game->isInGame);
    ASSERT_EQ(game->GetCurrentLevelType(), LevelType::PictureUnlock);
    const int profileLevel = PlayerData::GameLevel;
    for (float t = 0; t < 2.5f; t += LevelTable::kFrame) table.Frame();
    PictureUnlockLevelManager* pictures = PictureUnlockLevelManager::instance();
    PictureUnlockLevel* picture = pictures->currentLevel.Get();
    ASSERT_TRUE(picture) << "the picture PictureUnlockLevels/PictureUnlockLevel" << number;
    ASSERT_EQ(picture->pieces.size(), level.wordList.size());
    for (std::size_t k = 0; k < level.wordList.size(); ++k) {
        const std::string& word = level.wordList[k].word;
        SCOPED_TRACE(word);
        PictureUnlockPiece* piece = picture->pieces[k].Get();
        ASSERT_TRUE(piece && piece->sr.Get() && piece->sr->sprite) << "the piece's picture";
        EXPECT_EQ(pictures->GetCurrentWord(), word);
        std::multiset<std::string> shown, expected;
        for (const LetterBall* ball : wheel->letters) shown.insert(ball->letter);
        for (char c : word) expected.insert(std::string(1, c));
        EXPECT_EQ(shown, expected);
        std::vector<Tile*> tiles;
        bool levelSuccess = false, isBonus = false, alreadyFound = false;
        ASSERT_TRUE(game->IsWordInList(word, tiles, levelSuccess, isBonus, alreadyFound));
        ASSERT_EQ(tiles.size(), word.size());
        engine::Vec2 corners[4];
        piece->sr->WorldCorners(corners);
        for (Tile* t : tiles) {
            const engine::Vec3 p = t->transform().position();
            EXPECT_GT(p.x - Tile::kSize / 2, corners[0].x) << "on its piece";
            EXPECT_LT(p.x + Tile::kSize / 2, corners[2].x) << "on its piece";
            EXPECT_FLOAT_EQ(p.y, piece->CenterPosition().y);
            t->SetTile(TileStates::Completed, "", false);
            game->CheckWordsOfThisTile(t);
        }
        for (float t = 0; t < 0.1f; t += LevelTable::kFrame) table.Frame();
    }
    EXPECT_FALSE(game->isInGame);
    EXPECT_EQ(PlayerData::instance()->GetLatestCompletedPictureUnlockLevel(), number);
    EXPECT_EQ(PlayerData::GameLevel, profileLevel) << "the profile's level stays";
    // Played once: the number now means its normal level (or none yet).
    EXPECT_NE(game->CheckLevelType(std::to_string(number)), LevelType::PictureUnlock);
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    return std::string("level").append(std::to_string(info.param));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedBonusLevel, ::testing::ValuesIn(BonusLevelNumbers()), LevelName);

}  // namespace
}  // namespace Qorbin::testing
