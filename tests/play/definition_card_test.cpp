// The meaning card in the whole game: nothing of the meanings is read at start,
// and a level that ends while the card is up leaves no card over its success popup.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "play/game_run.h"
#include "puzzle/definition_card.h"
#include "puzzle/game_manager.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLessons =
    R"({"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"],"hintAmount":20})";

class DefinitionCardGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("crumbelle_definition_card_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "PlayerData.json") << kLessons;
        game_.Start(dir_, "2026/05/01 10:00:00 AM");
    }
    void TearDown() override {
        game_.app.reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    testing::GameRun game_;
};

TEST_F(DefinitionCardGame, TheMeaningsAreReadOnTheFirstCardOnly) {
    game_.Play("wait 2\ntrace PAST\nwait 2\n");
    DefinitionCard* card = DefinitionCard::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->definitions().opened()) << "read at start";
    game_.Play("tile 1 2\nwait 0.5\n");
    EXPECT_TRUE(card->IsOpen());
    EXPECT_TRUE(card->definitions().opened());
    EXPECT_GT(card->definitions().size(), 1000000u);
}

TEST_F(DefinitionCardGame, ALevelThatEndsUnderTheCardClosesIt) {
    game_.Play("wait 2\ntrace PAST\ntrace PAT\nwait 2\ntile 1 2\nwait 0.5\n");
    DefinitionCard* card = DefinitionCard::instance();
    GameManager* game = GameManager::instance();
    ASSERT_TRUE(card && game);
    ASSERT_TRUE(card->IsOpen());
    // Hints fill SAT's letters until the level ends, the card still up.
    for (int i = 0; i < 3 && game->isInGame; ++i) {
        EXPECT_TRUE(card->IsOpen());
        game->UseHintBooster();
        game_.Play("wait 1.5\n");
    }
    ASSERT_FALSE(game->isInGame) << "the hints did not end the level";
    EXPECT_FALSE(card->IsOpen());
    game_.Play("wait 0.5\n");
    const nlohmann::json d = game_.Dump();
    EXPECT_TRUE(d["definition"].is_null());
    for (const auto& ui : d["ui"]) EXPECT_NE(ui["name"], "definitionCard") << "the card is still drawn";
    // The success sequence runs on to its popup, unblocked.
    game_.Play("wait 2\n");
    EXPECT_EQ(game_.Dump()["screen"], "successPopup");
}

}  // namespace
}  // namespace Qorbin::App
