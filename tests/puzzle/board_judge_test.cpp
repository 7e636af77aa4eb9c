// The judge: answer, already found, bonus word, wrong; the last word ends the level.
#include "puzzle/board_fixture.h"

namespace Qorbin::testing {
namespace {

// Words are put to GameManager::IsWordInList through Judge on a freshly built level, and the
// verdict is checked together with its side effects: found words, tile states, log lines, the
// profile's level and raised events. Verdict gathers the return value and the out-parameters so
// that a test can read them after the call. The event counters run for a whole test, so a count
// covers earlier words too unless it is set back. Order matters: an answer is new only until it
// has been accepted, and kCrossLevel ends with the last of its five answers.
struct Verdict {
    // All flags start false, so one that the judge leaves unwritten reads as not raised.
    bool accepted = false, levelSuccess = false, bonus = false, alreadyFound = false;
    std::vector<Tile*> tiles;
};

class JudgeTest : public BoardTest {
protected:
    JudgeTest() {
        game->onCorrectWord.Add([this] { ++correctRaised; });
        game->onCorrectBonusWord.Add([this] { ++bonusRaised; });
        // This event is reached through the class, while the two above belong to this test's own
        // game object.
        GameManager::OnLevelComplete.Add([this] { ++completeRaised; });
    }
    Verdict Judge(const std::string& word) {
        Verdict v;
        // The three flags are plain bools passed by position, so swapping two of them would still
        // compile and mix up the verdicts.
        v.accepted = game->IsWordInList(word, v.tiles, v.levelSuccess, v.bonus, v.alreadyFound);
        return v;
    }
    int correctRaised = 0, bonusRaised = 0, completeRaised = 0;
};

TEST_F(JudgeTest, AnAnswerIsRecordedAndItsTilesTakeTheLogicStateOnly) {
    BuildLevel(kCrossLevel);
    // A value other than zero makes the reset to 0 visible further down.
    game->timeAfterLastCorrectWord = 12;
    Verdict v = Judge("TEA");
    EXPECT_TRUE(v.accepted);
    EXPECT_FALSE(v.bonus || v.alreadyFound || v.levelSuccess);
    EXPECT_EQ(v.tiles, game->GetWordTiles("TEA"));
    // No time passes between the verdict and these checks, so the logic state must change inside
    // the call itself while the visual state waits.
    for (const Tile* t : v.tiles) {
        EXPECT_EQ(t->currentState, TileStates::Completed);
        EXPECT_EQ(t->currentVisualState, TileStates::Empty) << "drawn when the letters land";
    }
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"TEA"}));
    EXPECT_EQ(game->timeAfterLastCorrectWord, 0);
    EXPECT_EQ(correctRaised, 1);
    EXPECT_EQ(bonusRaised, 0);
    EXPECT_EQ(CountLines("found_word level_id 1"), 1);
    EXPECT_TRUE(game->isInGame);
}

TEST_F(JudgeTest, AnAnswerTracedAgainShakesItsTilesAndIsNotRecordedTwice) {
    BuildLevel(kCrossLevel);
    Wait(2);
    ASSERT_TRUE(Judge("MAT").accepted);
    Tile* m = TileAt(1, 1);
    // The resting x is read before the second trace, since both shake checks below measure against
    // it.
    const float homeX = m->transform().localPosition().x;
    // The first MAT has logged its own found_word line. Clearing it lets the count of 0 below
    // speak for the second trace alone.
    engine::Log::ClearRecent();

    Verdict v = Judge("MAT");
    EXPECT_FALSE(v.accepted);
    EXPECT_TRUE(v.alreadyFound);
    EXPECT_FALSE(v.bonus);  // "mat" is in the dictionary, but a found answer is no bonus word
    EXPECT_EQ(bonusRaised, 0);
    EXPECT_EQ(correctRaised, 1);
    EXPECT_EQ(game->foundWords.size(), 1u);
    EXPECT_EQ(CountLines("found_word"), 0);

    Wait(0.05f);
    EXPECT_GT(m->transform().localPosition().x, homeX + 0.01f) << "shaking";
    // 0.05 + 0.35 = 0.4 s have now passed since the second trace, which is beyond the 0.3 s shake.
    Wait(0.35f);
    EXPECT_NEAR(m->transform().localPosition().x, homeX, 1e-5f) << "back in place after 0.3 s";
}

TEST_F(JudgeTest, DictionaryWordsAreBonusWordsExceptInPictureUnlockLevels) {
    struct Case {
        const char* word;
        LevelType type;
        bool bonus;
    };
    // PEST comes up with three level types, so there the type alone decides whether it is a bonus
    // word.
    const std::vector<Case> cases = {
        {"PEST", LevelType::Normal, true},         // dictionary lookups ignore case
        {"pat", LevelType::Normal, true},
        {"tea", LevelType::Normal, true},          // answers match case exactly: lower-case TEA is no answer
        {"XYZZY", LevelType::Normal, false},
        {"PEST", LevelType::PictureUnlock, false},
        {"PEST", LevelType::Bakery, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " in level type " + std::to_string(int(c.type)));
        std::string json = kCrossLevel;
        // 13 is the length of "levelType":0 with its quotes. The text must stand in kCrossLevel
        // exactly so, without a space, or find returns npos and replace throws.
        json.replace(json.find("\"levelType\":0"), 13, "\"levelType\":" + std::to_string(int(c.type)));
        BuildLevel(json);
        // One fixture serves all the cases, so the count of the case before has to go.
        bonusRaised = 0;
        Verdict v = Judge(c.word);
        EXPECT_FALSE(v.accepted);
        EXPECT_FALSE(v.alreadyFound);
        EXPECT_EQ(v.bonus, c.bonus);
        EXPECT_EQ(bonusRaised, c.bonus ? 1 : 0);
        EXPECT_TRUE(v.tiles.empty());
        EXPECT_TRUE(game->foundWords.empty());
        // Wheel and board are taken down, and the closing sequence gets 1.5 s to run, before the
        // next case builds its level on the same objects.
        wheel->ClearLetterWheel();
        game->LevelCloseSequence();
        Wait(1.5f);
    }
}

TEST_F(JudgeTest, AWordThatIsBothAnswerAndDictionaryWordIsAnAnswer) {
    BuildLevel(kCrossLevel);
    ASSERT_TRUE(Judge("PASTE").accepted);
    Verdict v = Judge("SEAT");  // the second answer, and "seat" is in the dictionary
    EXPECT_TRUE(v.accepted);
    EXPECT_FALSE(v.bonus);
    EXPECT_EQ(bonusRaised, 0);
    EXPECT_EQ(correctRaised, 2);
}

TEST_F(JudgeTest, TheLastAnswerCompletesTheGameAndAdvancesTheProfile) {
    BuildLevel(kCrossLevel);
    // Four of the five answers are in after this loop, and none of them may report the end of the
    // level.
    for (const char* w : {"PASTE", "SEAT", "TEA", "MAT"}) ASSERT_FALSE(Judge(w).levelSuccess);
    EXPECT_EQ(completeRaised, 0);
    EXPECT_EQ(PlayerData::GameLevel, 1);

    Verdict v = Judge("TOE");
    EXPECT_TRUE(v.accepted);
    EXPECT_TRUE(v.levelSuccess);
    EXPECT_FALSE(game->isInGame);
    EXPECT_EQ(PlayerData::GameLevel, 2);
    EXPECT_EQ(completeRaised, 1);
    EXPECT_TRUE(ui->clickBlockActive);
    EXPECT_EQ(CountLines("level_finish"), 1);
}

TEST_F(JudgeTest, CompletingAPictureUnlockLevelKeepsTheLevelNumber) {
    // The level number is held both in the profile and in PlayerData::GameLevel, so both are set
    // to 7 before the level is built with that number.
    profile->GetPlayerData().gameLevel = 7;
    PlayerData::GameLevel = 7;
    std::string json = kCrossLevel;
    json.replace(json.find("\"levelType\":0"), 13, "\"levelType\":1");
    BuildLevel(json, 7);
    for (const char* w : {"PASTE", "SEAT", "TEA", "MAT"}) Judge(w);
    EXPECT_TRUE(Judge("TOE").levelSuccess);
    EXPECT_EQ(PlayerData::GameLevel, 7);
    // The level counts as played through this record instead of a higher number. With 7 stored
    // here, CheckLevelType no longer picks the picture-unlock file for level 7.
    EXPECT_EQ(profile->GetLatestCompletedPictureUnlockLevel(), 7);
    EXPECT_FALSE(profile->GetCurrentLevelPlayed());
    EXPECT_EQ(completeRaised, 1);
}

TEST_F(JudgeTest, HypeForLongWordsOnBigWheelsAndForTheLastOfManyWords) {
    BuildLevel(kCrossLevel);
    // The arguments are the word's length and the number of balls. Five letters on five balls are
    // enough, but four letters on the same wheel are not.
    EXPECT_TRUE(game->IsHypeAnswer(5, 5));
    EXPECT_FALSE(game->IsHypeAnswer(4, 4)) << "four balls are too few";
    EXPECT_FALSE(game->IsHypeAnswer(4, 5));
    for (const char* w : {"PASTE", "SEAT", "TEA", "MAT", "TOE"}) Judge(w);
    // The answer depends on the words found so far. A three-letter word gets its hype here because
    // the loop above has recorded all five answers.
    EXPECT_TRUE(game->IsHypeAnswer(3, 7)) << "the last of five words";
}

}  // namespace
}  // namespace Qorbin::testing
