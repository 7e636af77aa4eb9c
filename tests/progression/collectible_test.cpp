// Coins on tiles: booked once, the moment their tile fills (by its word, by a
// crossing word, by a revealed letter), while the coin counter on the screen
// moves only when the coin's flight ends there; and the kinds a level save
// puts back.

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "engine/ui/canvas.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/collectible.h"
#include "progression/particle_container.h"
#include "puzzle/board_fixture.h"
#include "ui/ui_counter.h"

namespace Qorbin::testing {
namespace {

// The board's scene with a HUD canvas: the collectible layer and the coin counter
// in the top-right corner, as the game lays them out.
class CollectibleTest : public BoardTest {
protected:
    CollectibleTest() {
        engine::Canvas::SetScreenSize({1080, 2340});
        Collectible::RegisterTemplates(*scene);
        ParticleContainer::RegisterTemplates(*scene);
        scene->CreateObject("particleContainer")->AddBehaviour<ParticleContainer>();
        engine::Canvas* canvas = engine::Canvas::Create(*scene, "canvas");
        auto* layer = engine::RectTransform::Create(*scene, "collectibleLayer", &canvas->gameObject());
        layer->Stretch();
        auto* coins = engine::RectTransform::Create(*scene, "coinCounter", &canvas->gameObject());
        coins->Place({1, 1}, {0.5f, 0.5f}, {-200, -120}, {300, 130});
        auto* label = coins->gameObject().AddBehaviour<engine::Text>();
        counter = coins->gameObject().AddBehaviour<UICounter>();
        counter->counterText = label;
        ui->coinCounter = counter;
        game->collectibleLayer = &layer->gameObject();
        profile->AddCoins(50);
        Frame();
        ui->InitializeCoinCounter();
    }
    ~CollectibleTest() override { engine::Canvas::SetScreenSize({0, 0}); }

    // The cross level with the saved kinds at the given cells (word index, cell index).
    struct SavedKind {
        int word, cell;
        CollectibleType type;
    };
    void BuildWith(const std::vector<SavedKind>& kinds) {
        SavedLevel save;
        save.wordList = Parse(kCrossLevel).wordList;
        save.levelNumber = 1;
        for (const SavedKind& k : kinds) save.wordList[k.word].cells[k.cell].collectibleType = k.type;
        profile->SaveCurrentLevel(save);
        BuildLevel(kCrossLevel);
        Wait(0.15f);  // the saved kinds come back 0.1 s after the build
    }
    std::vector<Collectible*> Collectibles() const {
        return scene->FindObjectsOfType<Collectible>(true);
    }
    // Closes a level built before (its tiles fall away), so the next case starts clean.
    void TearDownLevel() {
        if (game->tiles.empty()) return;
        game->LevelCloseSequence();
        Wait(2.0f);
    }
    // The coin counter's number (it counts in 0.7 s to a new total).
    int Shown() const { return counter->currentAmount; }

    UICounter* counter = nullptr;
};

// PASTE (word 0) across y3, SEAT (word 1) down x2, TEA (2) across y2, MAT (3) y1, TOE (4) y0.
TEST_F(CollectibleTest, ACoinIsBookedOnceWhenItsTileFillsAndCountedOnTheScreenWhenItArrives) {
    struct Case {
        const char* name;
        SavedKind coin;
        std::function<void()> fill;  // fills the coin's tile
    };
    const std::vector<Case> cases = {
        {"its own word traced", {3, 0, CollectibleType::Coin}, [this] { TraceAndLand("MAT"); }},
        // SEAT's E is TEA's too: TEA fills it, SEAT later completes through its crossings.
        {"a crossing word traced", {1, 1, CollectibleType::Coin}, [this] { TraceAndLand("TEA"); }},
        {"a letter revealed", {4, 1, CollectibleType::Coin},
         [this] {
             Tile* o = TileAt(3, 0);
             o->SetTileData(TileStates::Hint, "");
             EXPECT_EQ(profile->GetCoins(), 51) << "booked with the data, before the picture arrives";
             Wait(0.3f);
             o->SetTile(TileStates::Hint, "", false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownLevel();
        BuildWith({c.coin});
        ASSERT_EQ(Collectibles().size(), 1u);
        c.fill();
        EXPECT_EQ(profile->GetCoins(), 51);
        EXPECT_EQ(Shown(), 50) << "the screen waits for the flight";
        Wait(1.0f);  // 0.2 s swell, 0.5 s flight, 0.2 s shrink
        EXPECT_EQ(Shown(), 51);
        EXPECT_TRUE(Collectibles().empty());
        // Every other word, and the crossings they complete: nothing more.
        for (const char* w : {"PASTE", "SEAT", "TEA", "MAT", "TOE"}) TraceAndLand(w);
        Wait(1.0f);
        EXPECT_EQ(profile->GetCoins(), 51);
        EXPECT_EQ(Shown(), 51);
        profile->SpendCoins(1);
        ui->InitializeCoinCounter();
    }
}

TEST_F(CollectibleTest, TheCoinFliesFromItsTileToTheCoinCounterAndHitsIt) {
    BuildWith({{3, 0, CollectibleType::Coin}});
    std::vector<Collectible*> coins = Collectibles();
    ASSERT_EQ(coins.size(), 1u);
    engine::Handle<Collectible> coin = coins[0];
    const engine::Vec3 rest = coin->transform().position();
    const engine::Vec3 tileOnScreen = camera->WorldToScreenPoint(TileAt(1, 1)->transform().position());
    EXPECT_NEAR(rest.x, tileOnScreen.x, 0.5f);
    EXPECT_NEAR(rest.y, tileOnScreen.y, 0.5f);

    TraceAndLand("MAT");
    EXPECT_TRUE(coin->collected());
    EXPECT_EQ(TileAt(1, 1)->currentCollectible.Get(), nullptr) << "the tile forgets it";
    Wait(0.72f);
    ASSERT_NE(coin.Get(), nullptr);
    const engine::Vec3 at = coin->transform().position();
    const engine::Vec3 target = counter->transform().position();
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
    EXPECT_EQ(Shown(), 50);
    Wait(0.25f);
    EXPECT_EQ(coin.Get(), nullptr);
    EXPECT_EQ(Shown(), 51);
    EXPECT_TRUE(ParticleContainer::instance()->counting) << "the counter's claim burst and its cool-down";
}

TEST_F(CollectibleTest, ASavedLevelPutsBackTheKindsItRecorded) {
    struct Case {
        CollectibleType saved;
        CollectibleType recorded;  // on the tile 0.1 s after the build
        bool shown;
    };
    // No Zere'z Ozi tournament runs, so its items stay off the board (and in the save).
    const std::vector<Case> cases = {{CollectibleType::Coin, CollectibleType::Coin, true},
                                     {CollectibleType::ChefsCup, CollectibleType::None, false},
                                     {CollectibleType::BakeryStar, CollectibleType::BakeryStar, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.saved));
        TearDownLevel();
        BuildWith({{3, 0, c.saved}});
        Tile* m = TileAt(1, 1);
        EXPECT_EQ(m->currentCollectibleType, c.recorded);
        EXPECT_EQ(m->currentCollectible.Get() != nullptr, c.shown);
        EXPECT_EQ(game->savedGameWords[3].cells[0].collectibleType, c.saved);
        TraceAndLand("MAT");
        EXPECT_EQ(profile->GetCoins(), c.saved == CollectibleType::Coin ? 51 : 50) << "only a coin pays";
        Wait(1.0f);
        if (profile->GetCoins() > 50) profile->SpendCoins(profile->GetCoins() - 50);
    }
}

TEST_F(CollectibleTest, FreeTilesAreTheEmptyOnesWithoutACollectibleAndNoEventPlacesNothing) {
    BuildWith({{3, 0, CollectibleType::Coin}});
    TraceAndLand("TOE");
    std::vector<Tile*> all = game->GetRandomEmptyTileList(100);
    EXPECT_EQ(all.size(), game->tiles.size() - 3 - 1);  // TOE's tiles and the coin's
    for (Tile* t : all) {
        EXPECT_EQ(t->currentState, TileStates::Empty);
        EXPECT_FALSE(t->IsThereACollectible());
    }
    EXPECT_EQ(game->GetRandomEmptyTileList(2).size(), 2u);
    EXPECT_TRUE(game->GetRandomEmptyTileList(0).empty());
    game->PlaceEventItemsOnTiles();
    int carrying = 0;
    for (Tile* t : game->tiles) carrying += t->IsThereACollectible();
    EXPECT_EQ(carrying, 1) << "only the coin";
}

// A joined Zere'z Ozi puts its items on the boards while it runs; once it has ended
// (listed only until its result is claimed) no board takes any, new or saved.
TEST_F(CollectibleTest, OnlyARunningTournamentPutsItsItemsOnTheBoard) {
    EventData cup;
    cup.eventType = TimedEvent::OccuranceType::ChefsCup;
    cup.eventId = "cc";
    cup.startDate = "2026/05/04 00:00:00 AM";
    cup.endDate = "2026/05/17 11:59:59 PM";
    cup.eventStepData.resize(10);
    Events calendar;
    calendar.eventDatas = {cup};
    resourceDir.Put(EventManager::CalendarResource(cup.eventType) + ".json", engine::ToJson(calendar));
    ASSERT_TRUE(storage.WriteAllText(ChefsCupManager::SavedDataFile("cc"), "{}"));  // joined
    struct Case {
        const char* name;
        engine::DateTime now;
        bool items;
    };
    const Case cases[] = {{"running", engine::DateTime::FromCivil(2026, 5, 6, 12), true},
                          {"a second after its end", engine::DateTime::FromCivil(2026, 5, 18), false},
                          {"a year after its end", engine::DateTime::FromCivil(2027, 5, 18), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetNow(c.now);
        EventManager::instance()->DetermineActiveEvents();
        ASSERT_NE(EventManager::instance()->GetActiveEventByID("cc"), nullptr);
        TearDownLevel();
        BuildWith({{3, 0, CollectibleType::ChefsCup}});
        const int restored = TileAt(1, 1)->currentCollectibleType == CollectibleType::ChefsCup;
        game->PlaceEventItemsOnTiles();
        int carrying = 0;
        for (Tile* t : game->tiles) carrying += t->currentCollectibleType == CollectibleType::ChefsCup;
        EXPECT_EQ(restored, c.items ? 1 : 0);
        if (c.items) {
            EXPECT_GE(carrying, 1 + 3);
            EXPECT_LE(carrying, 1 + 5);
        } else {
            EXPECT_EQ(carrying, 0);
        }
    }
}

}  // namespace
}  // namespace Qorbin::testing
