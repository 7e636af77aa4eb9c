/*
 * Checks the tournament dialog from the outside: its row pictures and countdown text as plain
 * functions, then the pages, the claim and the motion of the player's row in a running scene. The
 * fixture writes a calendar and a list of names to a temporary folder, starts the managers on them
 * and sets the clock inside the tournament. Tests then shape the standings, move the clock, open
 * the dialog and read its parts. Moving the clock alone does not tell the event manager that the
 * tournament has ended; that takes a call to DetermineActiveEvents. Ranks count from 1, while the
 * last shown rank and the sibling indices count from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/ui/canvas.h"
#include "events/chefs_cup_contestant_slot.h"
#include "events/chefs_cup_dialog.h"
#include "events/chefs_cup_manager.h"
#include "profile/profile_fixture.h"
#include "profile/sound_manager.h"
#include "ui/dialog_manager.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"
#include "ui/ui_radial_counter_chefs_cup.h"

namespace Qorbin::testing {
namespace {

using engine::DateTime;
using Kind = TimedEvent::OccuranceType;
using Page = ChefsCupDialog::CurrentPage;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromCivil(y, mo, d, h, mi, s); }

// The cases take both sides of each change: ranks 1 to 3 have a medal and a gift of their own, 4
// to 10 share one gift, and from 11 on nothing is shown.
TEST(ChefsCupRows, PicturesByRank) {
    struct Case {
        int rank;
        const char* medal;  // "" when hidden
        const char* gift;
        float giftScale;
    };
    const std::vector<Case> cases = {
        {1, "golden ranking placeholder", "rank 1 giftbox closed 1", 0.15f},
        {2, "silver ranking placeholder", "rank 2 giftbox closed 1", 0.15f},
        {3, "bronze ranking placeholder", "rank 3 giftbox closed 1", 0.15f},
        {4, "", "rank 4 giftbox closed", 0.12f},
        {10, "", "rank 4 giftbox closed", 0.12f},
        {11, "", "", 0.12f},
        {40, "", "", 0.12f},
    };
    for (const Case& c : cases) {
        const auto look = ChefsCupContestantSlot::LookFor(c.rank);
        // An empty name in the table stands for a hidden picture, so its first character decides
        // the expected flag.
        EXPECT_EQ(look.medalShown, *c.medal != '\0') << "rank " << c.rank;
        EXPECT_EQ(look.medal, c.medal) << "rank " << c.rank;
        EXPECT_EQ(look.giftShown, *c.gift != '\0') << "rank " << c.rank;
        EXPECT_EQ(look.gift, c.gift) << "rank " << c.rank;
        EXPECT_FLOAT_EQ(look.giftScale, c.giftScale) << "rank " << c.rank;
        if (c.rank >= 4) {
            EXPECT_FLOAT_EQ(look.rankFontSize, 150) << "rank " << c.rank;
        }
    }
}

// The two largest units are shown and the rest is cut off, not rounded: from May 15, 10:00 there
// are 2 days, 13:59:59 left, which reads "2d 13h". The end second itself already counts as
// finished, and so does an end date that cannot be parsed.
TEST(ChefsCupCountdown, TimeLeftThenFinished) {
    const std::string end = "2026/05/17 11:59:59 PM";
    struct Case {
        DateTime now;
        const char* text;
    };
    const std::vector<Case> cases = {
        {At(2026, 5, 15, 10), "2d 13h"},   {At(2026, 5, 17, 23, 0), "59m 59s"},
        {At(2026, 5, 17, 23, 59, 58), "1s"}, {At(2026, 5, 17, 23, 59, 59), "Finished"},
        {At(2026, 5, 18, 9), "Finished"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChefsCupDialog::CountdownText(end, c.now), c.text) << c.now.ToGameString();
    EXPECT_EQ(ChefsCupDialog::CountdownText("next Friday", At(2026, 5, 15)), "Finished");
}

// A running tournament "cc1" (May 4 to 17, 2026) and the dialog's templates on a phone screen.
class ChefsCupDialogTest : public ProfileTest {
protected:
    // The order matters: names, calendar and clock have to be in place before Initialize at the
    // end, which determines the events from them. The 45 names leave a choice for the 39
    // contestants who join the player.
    ChefsCupDialogTest() {
        std::filesystem::create_directories(res.path() + "/Events");
        std::ofstream names(res.path() + "/ChefsCupNames.txt");
        for (int i = 0; i < 45; ++i) names << "Baker" << i << "\n";
        names.close();
        resources.SetRoots({res.path()});
        engine::Resources::SetCurrent(&resources);
        engine::Canvas::SetScreenSize({1080, 2340});
        clock.SetNow(At(2026, 5, 6, 12));
        EventData d;
        d.eventType = Kind::ChefsCup;
        d.eventId = "cc1";
        d.eventTitle = "Zere'z Ozi";
        d.startDate = "2026/05/04 00:00:00 AM";
        d.endDate = "2026/05/17 11:59:59 PM";
        // One step for each of the ten paid ranks: rank 1 gets 100, rank 10 gets 1000.
        for (int i = 1; i <= 10; ++i) d.eventStepData.push_back({0, {{EventStepReward::RewardType::Diamond, 100 * i}}});
        Events events;
        events.eventDatas = {d};
        std::ofstream(res.path() + "/" + EventManager::CalendarResource(Kind::ChefsCup) + ".json")
            << engine::ToJson(events);
        scene->CreateObject("DialogManager")->AddBehaviour<DialogManager>();
        scene->CreateObject("SoundManager")->AddBehaviour<SoundManager>();
        UILoader::RegisterTemplate(*scene);
        ChefsCupDialog::RegisterTemplate(*scene);
        scene->CreateObject("ChefsCupManager")->AddBehaviour<ChefsCupManager>();
        // The manager draws from the fixture's generator, whose fixed seed makes each run repeat
        // the same tournament.
        cup().random = &rng;
        EventManager::instance()->Initialize();
    }
    // The current resources point at a member of this fixture, so the pointer is cleared before
    // that member is destroyed.
    ~ChefsCupDialogTest() override {
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
    }

    ChefsCupManager& cup() { return *ChefsCupManager::instance(); }
    void Frame() {
        scene->Step();
        engine::Input::Get().EndFrame();
    }
    // Counts 60 frames to a second, rounded, plus one more: 0.1 gives 7 frames and 3 gives 181.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f) + 1; ++i) Frame();
    }
    // A dialog may close itself in its first frame. The handle is taken before that frame and read
    // after it, so the caller gets null in that case and not a pointer to a destroyed object.
    ChefsCupDialog* Open() {
        engine::GameObject* o = UILoader::Instance()->PushDialog(UIPrefabs::chefsCupDialog);
        engine::Handle<ChefsCupDialog> d(o ? o->GetBehaviour<ChefsCupDialog>() : nullptr);
        Frame();
        return d.Get();
    }
    void Close(ChefsCupDialog* d) {
        d->HideAndCleanUp();
        Frame();
    }
    // Contestants at 1000, 990, ...; the player given `score`, then ranked and saved.
    void Standings(int score) {
        // The value is lowered before it is given out, so the first contestant gets 990 and the
        // 39th gets 610. Scores ending in 5 therefore never tie: 905 has nine contestants above it
        // and ranks 10th, 895 has ten and ranks 11th.
        int s = 1000;
        for (Contestant& c : cup().GetContestants()) c.progress = c.isPlayer ? score : (s -= 10);
        cup().RankParticipants();
        cup().SaveData();
    }
    static bool LogHas(const std::string& text) {
        for (const auto& line : engine::Log::Recent()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Gives null for an empty handle, so callers that dereference the result rely on the row
    // having that part.
    static const engine::GameObject* Part(const engine::Handle<engine::Image>& part) {
        return part.Get() ? &part.Get()->gameObject() : nullptr;
    }

    engine::testing::TempDir res;
    engine::Resources resources;
    engine::Random rng{4242};
};

// Walks one tournament through its states in order; each block relies on the one before, as the
// joining done from the landing page is what later openings find.
TEST_F(ChefsCupDialogTest, EachTournamentStateOpensItsPage) {
    // Not joined: the landing page; its button joins and shows the 40 rows, the player last.
    ChefsCupDialog* d = Open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->currentPage, Page::Landing);
    EXPECT_TRUE(d->landingPage.Get()->activeSelf());
    EXPECT_FALSE(d->leaderboardPage.Get()->activeSelf());
    EXPECT_EQ(ChefsCupDialog::Current(), d);
    d->ContinueButtonOnClick();
    EXPECT_EQ(d->currentPage, Page::Leaderboard);
    ASSERT_TRUE(ChefsCupManager::IsEventJoined("cc1"));
    ASSERT_EQ(d->slots.size(), 40u);
    EXPECT_EQ(d->playerSlot.Get(), d->slots.back().Get());
    EXPECT_EQ(d->playerSlot.Get()->gameObject().GetSiblingIndex(), 39);
    EXPECT_FALSE(d->rowMotion.IsActive()) << "the player entered last, where the row was shown";
    Close(d);
    EXPECT_EQ(ChefsCupDialog::Current(), nullptr);

    // Joined and running: the leaderboard with its close button.
    d = Open();
    EXPECT_EQ(d->currentPage, Page::Leaderboard);
    EXPECT_TRUE(d->leaderboardCloseButton.Get()->activeSelf());
    EXPECT_FALSE(d->claimPage.Get()->activeSelf());
    Close(d);

    // Ended: the claim page over the leaderboard, by rank "Claim" or "Continue".
    for (auto [score, caption] : {std::pair{905, "Claim"}, std::pair{895, "Continue"}}) {
        // Neither round presses the claim button, so the tournament stays joined and the second
        // round can go back in time and change the standings. Score 905 gives rank 10, the last
        // with a prize, and 895 gives rank 11.
        clock.SetNow(At(2026, 5, 6, 12));
        Standings(score);
        // The shown rank counts from 0, hence the minus one. Making it equal to the present rank
        // leaves the row nothing to move for.
        cup().SetLatestShownRank(cup().GetPlayerRank() - 1);
        clock.SetNow(At(2026, 5, 18, 9));
        // This pass is what turns the joined tournament, now past its end, into an unresolved one.
        EventManager::instance()->DetermineActiveEvents();
        ASSERT_TRUE(cup().IsThereUnresolvedPastEvent());
        d = Open();
        EXPECT_EQ(d->currentPage, Page::Claim) << caption;
        EXPECT_TRUE(d->claimPage.Get()->activeSelf());
        EXPECT_FALSE(d->leaderboardCloseButton.Get()->activeSelf());
        EXPECT_FALSE(d->playButton.Get()->gameObject().activeSelf());
        EXPECT_EQ(d->claimButtonText.Get()->text(), caption);
        Run(0.1f);
        EXPECT_EQ(d->timeRemainingText.Get()->text(), "Finished");
        Close(d);
    }
}

TEST_F(ChefsCupDialogTest, OpenedAfterTheEndWithoutAHomeArrivalItGoesToTheClaimPage) {
    cup().ShowAction();
    Standings(905);
    // The end passes while the home screen stays: no schedule pass in between.
    clock.SetNow(At(2026, 5, 18, 9));
    // Guards the setup: the manager must not know of the end yet, otherwise the dialog's own check
    // of the time would not be what is tested.
    ASSERT_FALSE(cup().IsThereUnresolvedPastEvent());
    ChefsCupDialog* d = Open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->currentPage, Page::Claim);
    EXPECT_FALSE(d->playButton.Get()->gameObject().activeSelf());
    EXPECT_EQ(d->claimButtonText.Get()->text(), "Claim");
    d->ContinueButtonOnClick();
    // Claimed and cleared at once; the page keeps the result's rank and now reads "Continue".
    EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
    EXPECT_EQ(d->claimButtonText.Get()->text(), "Continue");
    // The saved tournament is gone by now, so the rank in this text has to come from what was kept
    // at the claim.
    EXPECT_EQ(d->claimText.Get()->text(), "It's over! You finished 10th");
    Close(d);
    // Claimed: the next opening (still before a level start) does not offer it again.
    EXPECT_FALSE(cup().IsThereUnresolvedPastEvent());
    EXPECT_FALSE(EventManager::instance()->IsChefsCupActive());
}

TEST_F(ChefsCupDialogTest, TheClaimPageShowsThePlayersRowClearOfTheResultPill) {
    struct Case {
        int score, rank, lastShown;
    };
    // Contestants hold 990, 980, ..., 600.
    const Case cases[] = {{995, 1, 24}, {985, 2, 30}, {885, 12, 3}, {0, 40, 39}};
    // The last shown values count from 0, so the rows climb from 25th to 1st and from 31st to 2nd,
    // fall from 4th to 12th, and stay at 40th. That covers both ends of the list and both
    // directions of scrolling.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rank " << c.rank);
        clock.SetNow(At(2026, 5, 6, 12));
        // From the second round on, this makes the ended tournament a running one again; it was
        // never claimed, so ShowAction finds it joined.
        EventManager::instance()->DetermineActiveEvents();
        cup().ShowAction();
        Standings(c.score);
        ASSERT_EQ(cup().GetPlayerRank(), c.rank);
        cup().SetLatestShownRank(c.lastShown);
        clock.SetNow(At(2026, 5, 18, 9));
        EventManager::instance()->DetermineActiveEvents();
        ChefsCupDialog* d = Open();
        ASSERT_TRUE(d);
        ASSERT_EQ(d->currentPage, Page::Claim);
        // Three seconds let the motion finish; the positions below mean nothing while the row is
        // still moving.
        Run(3);
        ASSERT_FALSE(d->rowMotion.IsActive());
        auto* row = d->playerSlot.Get()->gameObject().GetBehaviour<engine::RectTransform>();
        ASSERT_EQ(row->gameObject().GetSiblingIndex(), c.rank - 1);
        // The row's span down from the list's top, against the part of the view the pill leaves.
        const float top = -(row->anchoredPosition().y + ChefsCupContestantSlot::kRowHeight / 2);
        // Positions grow upwards and rows lie below the list's top, so the sign is turned: a row
        // centred at minus half its height spans from 0 to kRowHeight.
        const float bottom = top + ChefsCupContestantSlot::kRowHeight;
        const float scrolled = d->contentPanel.Get()->anchoredPosition().y;
        const float view = d->scrollRect.Get()->viewport()->size().y;
        EXPECT_GE(top, scrolled);
        // The foot room is the strip at the bottom of the view that the result covers, so a row
        // inside the view but within that strip still fails.
        EXPECT_LE(bottom, scrolled + view - ChefsCupDialog::kClaimFootRoom);
        Close(d);
    }
}

// On June 1 the tournament is over and was never joined, so there is neither a running nor an
// unresolved one to show.
TEST_F(ChefsCupDialogTest, WithoutATournamentTheDialogClosesAtOnce) {
    clock.SetNow(At(2026, 6, 1));
    EventManager::instance()->DetermineActiveEvents();
    EXPECT_EQ(Open(), nullptr) << "closed at its first frame";
    EXPECT_EQ(ChefsCupDialog::Current(), nullptr);
    Frame();
    EXPECT_FALSE(UILoader::Instance()->HasDialogShowing());
    EXPECT_TRUE(LogHas("ChefsCupDialog: no Zere'z Ozi is running"));
}

// Follows the row through a climb, an opening without news and a fall. The thresholds are checked
// at each frame and not only at the end, because the pictures have to change as the row passes
// them.
TEST_F(ChefsCupDialogTest, ThePlayersRowMovesOnceAndChangesItsPicturesAtTenAndThree) {
    cup().ShowAction();
    Standings(975);  // rank 3: contestants hold 990, 980, 970, ...
    ASSERT_EQ(cup().GetPlayerRank(), 3);
    cup().SetLatestShownRank(24);
    ChefsCupDialog* d = Open();
    ChefsCupContestantSlot* row = d->playerSlot.Get();
    ASSERT_TRUE(row);
    // It starts where it was last shown, with that rank's pictures.
    EXPECT_EQ(row->gameObject().GetSiblingIndex(), 24);
    // Index 24 is rank 25, which has no gift, although the real rank 3 has one.
    EXPECT_FALSE(Part(row->rewardBox)->activeSelf());
    // Closing the dialog or the game during the motion therefore does not bring the same motion
    // back at the next opening.
    EXPECT_EQ(cup().GetLatestShownRank(), 2) << "saved before the motion";
    EXPECT_EQ(ChefsCupManager::ReadSavedData("cc1")->latestRank, 2);
    EXPECT_TRUE(d->rowMotion.IsActive());
    int lowest = 24;
    bool grew = false;
    // The limit of 200 frames keeps a motion that never ends from hanging the test; the check
    // after the loop then reports it.
    for (int f = 0; f < 200 && d->rowMotion.IsActive(); ++f) {
        Frame();
        const int at = row->gameObject().GetSiblingIndex();
        EXPECT_LE(at, lowest) << "the row only climbs";
        lowest = at;
        // Remembers whether the scale passed 1.4 in some frame, since the row is back at 1 when
        // the motion is over.
        grew = grew || row->transform().localScale().x > 1.4f;
        // The gift from rank 10 up, the medal from rank 3 up.
        EXPECT_EQ(Part(row->rewardBox)->activeSelf(), at <= 9) << "at " << at;
        EXPECT_EQ(Part(row->rankHolder)->activeSelf(), at <= 2) << "at " << at;
    }
    EXPECT_FALSE(d->rowMotion.IsActive());
    EXPECT_TRUE(grew);
    EXPECT_EQ(row->gameObject().GetSiblingIndex(), 2);
    EXPECT_FLOAT_EQ(row->transform().localScale().x, 1);
    EXPECT_EQ(row->rank, 3);
    EXPECT_EQ(row->rankText.Get()->text(), "3");
    // Every other row keeps its number, in order around the player's.
    const auto& content = d->scrollViewContent.Get()->gameObject();
    // The rows the player passed have each moved down by one, so the number of each row must again
    // be its place in the list plus one.
    for (std::size_t i = 0; i < content.childCount(); ++i) {
        auto* slot = content.child(i)->GetBehaviour<ChefsCupContestantSlot>();
        EXPECT_EQ(slot->rank, int(i) + 1) << "row " << i;
    }
    Close(d);

    // The next opening finds nothing new: no motion.
    d = Open();
    EXPECT_FALSE(d->rowMotion.IsActive());
    EXPECT_EQ(d->playerSlot.Get()->gameObject().GetSiblingIndex(), 2);
    Close(d);

    // Falling from rank 3 to 12: the medal and then the gift go.
    Standings(885);
    ASSERT_EQ(cup().GetPlayerRank(), 12);
    d = Open();
    row = d->playerSlot.Get();
    // One frame into the motion the row still carries the pictures of rank 3.
    EXPECT_TRUE(Part(row->rankHolder)->activeSelf());
    Run(3);
    EXPECT_EQ(row->gameObject().GetSiblingIndex(), 11);
    EXPECT_FALSE(Part(row->rankHolder)->activeSelf());
    EXPECT_FALSE(Part(row->rewardBox)->activeSelf());
    EXPECT_EQ(cup().GetLatestShownRank(), 11);
}

// Before joining there is no rank, so the text is empty and the badge is off; afterwards a score
// of 975 ranks third.
TEST_F(ChefsCupDialogTest, TheHomeButtonShowsTheRankOnlyWhenThePlayerHasOne) {
    engine::GameObject* object = scene->CreateObject("chefsCupButton");
    auto* button = object->AddBehaviour<UIRadialCounter_ChefsCup>();
    engine::GameObject* badge = scene->CreateObject("chefsCupRankBadge", object);
    // The text is a child of the badge, so switching the badge off hides both.
    button->rankText = scene->CreateObject("chefsCupRank", badge)->AddBehaviour<engine::Text>();
    button->rankBadge = badge;
    TimedEvent* event = EventManager::instance()->GetActiveEventByID("cc1");
    button->InitializeCounter(0, 0);
    button->SetEvent(event);
    EXPECT_EQ(button->rankText.Get()->text(), "");
    EXPECT_FALSE(badge->activeSelf());
    cup().ShowAction();
    Standings(975);
    // The button is set up anew because the rank is expected from these calls; joining alone is
    // not assumed to refresh it.
    button->InitializeCounter(event->progress, 0);
    button->SetEvent(event);
    EXPECT_EQ(button->rankText.Get()->text(), "3");
    EXPECT_TRUE(badge->activeSelf());
}

}  // namespace
}  // namespace Qorbin::testing
