/*
 * Drives EventManager through whole passes of DetermineActiveEvents and looks at what comes out:
 * active events, saved files, preference keys and log lines. A test writes calendars as JSON into
 * a temporary resource folder, sets the clock and runs a pass, then moves the clock, edits a file
 * or restarts before the next one. Changes made in memory reach the disk at the start of the next
 * pass or through SaveAllActiveEvents, so order matters wherever a test plants a file by hand. The
 * last tests turn to the step ladder, the record's JSON and the order of a claim's writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/player_prefs.h"
#include "events/event_manager.h"
#include "profile/constants.h"
#include "engine/storage/temp_dir.h"
#include "profile/profile_fixture.h"

namespace Qorbin::testing {
namespace {

using engine::DateTime;
using Kind = TimedEvent::OccuranceType;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromCivil(y, mo, d, h, mi, s); }

// Each number in steps becomes both the step's requirement and the diamonds it pays. Requirements
// are running totals: the default ladder asks 10, 25 and 50 points counted from the start, not 10
// and then 25 more.
EventData Def(Kind kind, const std::string& id, const char* start, const char* end, int level = 0,
              std::vector<int> steps = {10, 25, 50}) {
    EventData d;
    d.eventType = kind;
    d.eventId = id;
    d.eventTitle = "Title of " + id;
    d.startDate = start;
    d.endDate = end;
    d.levelRequirement = level;
    for (int need : steps) d.eventStepData.push_back({need, {{EventStepReward::RewardType::Diamond, need}}});
    return d;
}

// The profile's scene with calendars of the test's own in a resource folder.
class EventSchedule : public ProfileTest {
protected:
    // The folder, the resources and the clock are set before Profile() is called, so whatever that
    // call brings up already sees them.
    EventSchedule() {
        std::filesystem::create_directories(calendars.path() + "/Events");
        resources.SetRoots({calendars.path()});
        engine::Resources::SetCurrent(&resources);
        clock.SetNow(At(2026, 5, 6, 12));
        Profile();
    }
    // The resources object is a member and is destroyed right after this body, so the global
    // pointer to it has to be cleared first.
    ~EventSchedule() override { engine::Resources::SetCurrent(nullptr); }

    // Replaces the kind's whole calendar file. The stream is a temporary that closes at the end of
    // its statement, so the text is written out before the caller's next pass reads it.
    void Calendar(Kind kind, std::vector<EventData> defs) {
        Events events;
        events.eventDatas = std::move(defs);
        std::ofstream(calendars.path() + "/" + EventManager::CalendarResource(kind) + ".json")
            << engine::ToJson(events);
    }
    EventManager& Events_() { return *EventManager::instance(); }
    std::vector<std::string> ActiveIds() {
        std::vector<std::string> ids;
        for (const TimedEvent& e : Events_().GetActiveEvents()) ids.push_back(e.eventId);
        return ids;
    }
    std::string SavedFile(const std::string& id) { return EventManager::SavedEventFile(id); }
    // Searches the recent lines the log keeps, those of earlier passes included; a test that
    // expects the same message again has to call ClearRecent() in between.
    bool LogHas(const std::string& text) {
        for (const auto& line : engine::Log::Recent()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::testing::TempDir calendars;
    engine::Resources resources;
};

// At noon on 2026/05/06 dwOver has ended and dwLater has not begun; dwFirst and dwOverlap both
// run, and file order gives dwFirst the place. dwBadEnd has no readable end and cannot run. In the
// weekend calendar wwHigh comes first but asks for level 5, which leaves wwOdd.
TEST_F(EventSchedule, OneEventPerKindTheFirstInFileOrderThatHasStartedAndNotEnded) {
    Calendar(Kind::DeliciousWeek,
             {Def(Kind::DeliciousWeek, "dwOver", "2026/04/27 00:00:00 AM", "2026/05/03 11:59:59 PM"),
              Def(Kind::DeliciousWeek, "dwLater", "2026/05/11 00:00:00 AM", "2026/05/17 11:59:59 PM"),
              Def(Kind::DeliciousWeek, "dwFirst", "2026/05/04 00:00:00 AM", "2026/05/10 11:59:59 PM"),
              Def(Kind::DeliciousWeek, "dwOverlap", "2026/05/05 00:00:00 AM", "2026/05/12 11:59:59 PM"),
              Def(Kind::DeliciousWeek, "dwBadEnd", "2026/05/01 00:00:00 AM", "2026-05-20 23:00:00")});
    Calendar(Kind::WonderfulWeekend,
             {Def(Kind::WonderfulWeekend, "wwHigh", "2026/05/01 00:00:00 AM", "2026/05/10 11:59:59 PM", 5),
              // A start no culture reads is the earliest date: started long ago.
              Def(Kind::WonderfulWeekend, "wwOdd", "someday", "2026/05/10 11:59:59 PM")});
    // No Zere'z Ozi calendar at all: that kind has no events.
    Events_().DetermineActiveEvents();

    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"dwFirst", "wwOdd"}));
    EXPECT_EQ(Profile().GetLatestParticipatedEvents(), (std::vector<std::string>{"dwFirst", "wwOdd"}));
    EXPECT_TRUE(LogHas("Event dwBadEnd: end date \"2026-05-20 23:00:00\" is not in the game date format"));
    const TimedEvent& dw = *Events_().GetActiveEventByType(Kind::DeliciousWeek);
    EXPECT_EQ(dw.eventName, "Title of dwFirst");
    EXPECT_EQ(dw.endDate, "2026/05/10 11:59:59 PM");
    EXPECT_EQ(dw.eventStepData.size(), 3u);
    EXPECT_FALSE(Events_().IsChefsCupActive());

    // The level requirement: once the player reaches level 5 the first weekend event wins.
    PlayerData::GameLevel = 5;
    Events_().DetermineActiveEvents();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"dwFirst", "wwHigh"}));
    // wwOdd has not ended: its file stays, and so does its id.
    EXPECT_TRUE(storage.Exists(SavedFile("wwOdd")));

    // The exact instant of the end is still inside; a second later it is over. The
    // file of an event the player took part in stays a week after that, then goes.
    clock.SetNow(At(2026, 5, 10, 23, 59, 59));
    Events_().DetermineActiveEvents();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"dwFirst", "wwHigh"}));
    clock.SetNow(At(2026, 5, 11, 0, 0, 0));
    Events_().DetermineActiveEvents();
    // dwLater stands earlier in the file but starts at this very instant, and a start counts only
    // once it has passed. That leaves dwOverlap, which runs until the 12th; both weekend events
    // are over.
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"dwOverlap"}));
    EXPECT_TRUE(storage.Exists(SavedFile("dwFirst")));
    // Exactly seven days after the pass that first saw these events ended, which is enough for the
    // files to go.
    clock.SetNow(At(2026, 5, 18, 0, 0, 0));
    Events_().DetermineActiveEvents();
    EXPECT_FALSE(storage.Exists(SavedFile("dwFirst")));
    EXPECT_FALSE(storage.Exists(SavedFile("wwHigh")));
    EXPECT_FALSE(storage.Exists(SavedFile("wwOdd")));
}

// The clock moved forward and back (or a player away for long): an ended event's file
// and its claims stay until the clock has shown it ended for a week.
TEST_F(EventSchedule, StartsThatOnlyTheLenientReaderReadsDecideTheirEvents) {
    // The first start is read with the day in front, as 10 May. dwBefore ends one second earlier,
    // so at midnight one event is over, the other has not started, and the active list is empty.
    Calendar(Kind::DeliciousWeek,
             {Def(Kind::DeliciousWeek, "dwCyrillic", "10.5.2026 г. 0:00:00", "2026/05/16 11:59:59 PM"),
              Def(Kind::DeliciousWeek, "dwBefore", "2026/05/01 00:00:00 AM", "2026/05/09 11:59:59 PM")});
    const struct {
        DateTime now;
        std::vector<std::string> active;
    } cases[] = {
        {At(2026, 5, 6, 12), {"dwBefore"}},
        {At(2026, 5, 10, 0, 0, 0), {}},  // the start's own instant: not started yet
        {At(2026, 5, 10, 0, 0, 1), {"dwCyrillic"}},
        {At(2026, 5, 17), {}},
    };
    for (const auto& c : cases) {
        clock.SetNow(c.now);
        Events_().DetermineActiveEvents();
        EXPECT_EQ(ActiveIds(), c.active) << c.now.ToGameString();
    }
}

TEST_F(EventSchedule, AClockMovedForwardAndBackFindsTheEventsProgressAndClaims) {
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw", "2026/05/04 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    Calendar(Kind::WonderfulWeekend,
             {Def(Kind::WonderfulWeekend, "ww", "2026/05/01 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    Events_().DetermineActiveEvents();
    Events_().AddProgressToEvent(Kind::DeliciousWeek, 12);
    // Set in memory alone; the next pass writes it out before the dates decide anything. The 12
    // points have passed step 0, which asks 10, so this claim is one the player could have made.
    Events_().GetActiveEventByType(Kind::DeliciousWeek)->lastClaimedRewardIndex = 0;
    Events_().AddProgressToEvent(Kind::WonderfulWeekend, 3);
    prefs->SetString(EventManager::PopupShownTimeKey("dw"), "2026/05/06 11:00:00 AM");

    struct Move {
        const char* name;
        DateTime now;
        bool running;  // both events are active again, with their progress
        bool kept;     // their files are still there
    };
    // The week of grace counts from the pass that first saw the event ended, not from its end
    // date, or the jump of a year would delete the files at once. A pass that finds the event
    // running starts the count over: seen ended on 05/11, the files would be due on 05/18, but the
    // visit to 05/08 makes 05/18 the first sight again, and 05/25 12:00, more than seven days
    // later, removes them.
    const Move moves[] = {
        {"a year forward", At(2027, 5, 6, 12), false, true},
        {"a year forward and a day", At(2027, 5, 7, 12), false, true},
        {"back to the event", At(2026, 5, 6, 13), true, true},
        {"a second after the end", At(2026, 5, 11), false, true},
        {"six days after the end", At(2026, 5, 17), false, true},
        {"back into the event again", At(2026, 5, 8), true, true},
        {"after the end, a week later than first seen ended", At(2026, 5, 18, 0, 0, 1), false, true},
        {"a week after it was seen ended again", At(2026, 5, 25, 12), false, false},
        {"back into the event once the file went", At(2026, 5, 6, 12), true, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        clock.SetNow(m.now);
        Events_().DetermineActiveEvents();
        const TimedEvent* dw = Events_().GetActiveEventByID("dw");
        const TimedEvent* ww = Events_().GetActiveEventByID("ww");
        EXPECT_EQ(dw != nullptr, m.running);
        EXPECT_EQ(ww != nullptr, m.running);
        // The checks above report a missing event but let the test go on, so the pointers are
        // tested before use. In a running row, kept tells whether the old progress came back: the
        // last row finds the files gone and begins at 0 with nothing claimed.
        if (m.running && dw && ww) {
            EXPECT_EQ(dw->progress, m.kept ? 12 : 0);
            EXPECT_EQ(dw->lastClaimedRewardIndex, m.kept ? 0 : -1);  // a claimed step is not paid twice
            EXPECT_EQ(ww->progress, m.kept ? 3 : 0);
        }
        // Files are looked at in the rows where nothing runs, since a running event can be given a
        // new file even after the old one was removed.
        if (!m.running) {
            EXPECT_EQ(storage.Exists(SavedFile("dw")), m.kept);
            EXPECT_EQ(storage.Exists(SavedFile("ww")), m.kept);
            // Its popup time goes with its file.
            EXPECT_EQ(prefs->HasKey(EventManager::PopupShownTimeKey("dw")), m.kept);
        }
    }
}

// The preference keys of events that are gone (their files deleted, or no calendar naming
// them) are removed; those of listed events stay.
TEST_F(EventSchedule, TheKeysOfEventsThatAreGoneAreRemoved) {
    // The other kinds have no calendar file here, and that does not hold the removal back: a
    // missing calendar counts as one without events, unlike the unreadable one at the end of this
    // test.
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw", "2026/05/04 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    const std::string collectible = std::string(PlayerData::kEventCollectiblePrefix);
    prefs->SetString(EventManager::PopupShownTimeKey("dw"), "2026/05/06 11:00:00 AM");
    prefs->SetString(EventManager::PopupShownTimeKey("oldCup"), "2025/01/06 11:00:00 AM");
    prefs->SetInt(collectible + "oldCup", 1125);
    prefs->SetString(EventManager::EndedSeenKey("oldDw"), "2025/01/06 11:00:00 AM");
    prefs->SetInt(collectible, 4);  // no id at all: not an event's key
    prefs->SetInt("RateStatus", 2);
    Events_().DetermineActiveEvents();
    EXPECT_TRUE(prefs->HasKey(EventManager::PopupShownTimeKey("dw")));
    EXPECT_FALSE(prefs->HasKey(EventManager::PopupShownTimeKey("oldCup")));
    EXPECT_FALSE(prefs->HasKey(collectible + "oldCup"));
    EXPECT_FALSE(prefs->HasKey(EventManager::EndedSeenKey("oldDw")));
    EXPECT_TRUE(prefs->HasKey(collectible));
    EXPECT_TRUE(prefs->HasKey("RateStatus"));
    EXPECT_TRUE(LogHas("CurrentEventCollectible_oldCup belongs to no event of the calendars; removed"));

    // A calendar that cannot be read this pass: its events' keys wait for a pass that reads it.
    prefs->SetInt(collectible + "cc", 3);
    std::ofstream(calendars.path() + "/" + EventManager::CalendarResource(Kind::ChefsCup) + ".json") << "{oops";
    Events_().DetermineActiveEvents();
    EXPECT_TRUE(prefs->HasKey(collectible + "cc"));
}

TEST_F(EventSchedule, ProgressSurvivesAMovedEndDateARestartAndAClockSetBack) {
    const char* start = "2026/05/04 00:00:00 AM";
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw", start, "2026/05/10 11:59:59 PM")});
    Events_().DetermineActiveEvents();
    Events_().AddProgressToEvent(Kind::DeliciousWeek, 4);
    Events_().GetActiveEventByType(Kind::DeliciousWeek)->lastShownProgress = 2;

    // The calendar moves the end and renames the event: only the end is taken.
    EventData moved = Def(Kind::DeliciousWeek, "dw", start, "2026/05/12 11:59:59 PM", 0, {1, 2});
    moved.eventTitle = "Renamed";
    Calendar(Kind::DeliciousWeek, {moved});
    Events_().DetermineActiveEvents();  // writes the progress first
    TimedEvent* dw = Events_().GetActiveEventByType(Kind::DeliciousWeek);
    ASSERT_NE(dw, nullptr);
    EXPECT_EQ(dw->endDate, "2026/05/12 11:59:59 PM");
    EXPECT_EQ(dw->progress, 4);
    EXPECT_EQ(dw->lastShownProgress, 2);
    EXPECT_EQ(dw->eventName, "Title of dw");
    // The claimed index points into the saved steps, so the three old steps stay with the
    // progress. Under the new ladder of 1 and 2 the 4 points would already have reached both
    // steps.
    EXPECT_EQ(dw->eventStepData.size(), 3u);

    // A restart reads the saved file.
    Events_().SaveAllActiveEvents();
    Restart();
    Profile();
    // A restart brings up no events by itself; the list stays empty until a pass reads the
    // calendars and the saved files.
    EXPECT_EQ(EventManager::instance()->GetActiveEvents().size(), 0u);
    EventManager::instance()->DetermineActiveEvents();
    ASSERT_NE(EventManager::instance()->GetActiveEventByID("dw"), nullptr);
    EXPECT_EQ(EventManager::instance()->GetActiveEventByID("dw")->progress, 4);

    // The clock set back before the start: not active, but nothing is lost.
    clock.SetNow(At(2026, 5, 1, 9));
    EventManager::instance()->DetermineActiveEvents();
    EXPECT_TRUE(EventManager::instance()->GetActiveEvents().empty());
    EXPECT_TRUE(storage.Exists(SavedFile("dw")));
    clock.SetNow(At(2026, 5, 6, 12));
    EventManager::instance()->DetermineActiveEvents();
    ASSERT_NE(EventManager::instance()->GetActiveEventByID("dw"), nullptr);
    EXPECT_EQ(EventManager::instance()->GetActiveEventByID("dw")->progress, 4);
}

TEST_F(EventSchedule, AnUnreadableSavedFileIsKeptAsideAndTheEventStartsFresh) {
    Calendar(Kind::WonderfulWeekend,
             {Def(Kind::WonderfulWeekend, "ww", "2026/05/01 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    // Unreadable in two ways: a word where a number belongs, and no closing brace. The copy set
    // aside must hold this text unchanged.
    ASSERT_TRUE(storage.WriteAllText(SavedFile("ww"), "{\"progress\": \"lots\""));
    Events_().DetermineActiveEvents();
    TimedEvent* ww = Events_().GetActiveEventByType(Kind::WonderfulWeekend);
    ASSERT_NE(ww, nullptr);
    EXPECT_EQ(ww->progress, 0);
    EXPECT_EQ(ww->eventName, "Title of ww");
    EXPECT_TRUE(LogHas("SavedEventww.json could not be read; keeping it aside"));
    EXPECT_EQ(storage.ReadAllText("SavedEventww.json.broken-1"), "{\"progress\": \"lots\"");

    // A readable file with values out of range is brought back into the ladder.
    ww->progress = 12;
    ww->lastClaimedRewardIndex = 7;
    ww->lastShownProgress = 40;
    // The pass saves the edited values first and comes back with them limited: claimed 7 becomes
    // 2, the last index of three steps, and shown 40 becomes 12, because no more can have been
    // shown than was earned.
    Events_().DetermineActiveEvents();
    ww = Events_().GetActiveEventByType(Kind::WonderfulWeekend);
    EXPECT_EQ(ww->progress, 12);
    EXPECT_EQ(ww->lastClaimedRewardIndex, 2);
    EXPECT_EQ(ww->lastShownProgress, 12);
}

// A saved file that names another event or kind inside (edited, or copied over from another
// event) keeps its progress for the calendar's event, saved back under the calendar's name.
TEST_F(EventSchedule, ASavedFileOfAnotherEventOrKindIsTakenForTheCalendarsEvent) {
    Calendar(Kind::WonderfulWeekend,
             {Def(Kind::WonderfulWeekend, "ww", "2026/05/01 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    struct Case {
        const char* id;
        int kind;
    };
    // Kind 1 is WonderfulWeekend, 2 is ChefsCup and 77 lies outside the enum. So the first case
    // has a wrong id, the second a wrong kind and the third a kind that does not exist.
    for (const Case c : {Case{"other", 1}, Case{"ww", 2}, Case{"ww", 77}}) {
        SCOPED_TRACE(std::string(c.id) + " of kind " + std::to_string(c.kind));
        Restart();  // a pass saves the events it holds first
        Profile();
        // The second and third cases expect the same message, so a line left from the round before
        // would pass for a new one.
        engine::Log::ClearRecent();
        ASSERT_TRUE(storage.WriteAllText(
            SavedFile("ww"), "{\"eventId\":\"" + std::string(c.id) + "\",\"occuranceType\":" + std::to_string(c.kind) +
                                 ",\"progress\":7}"));
        Events_().DetermineActiveEvents();
        ASSERT_EQ(ActiveIds(), std::vector<std::string>{"ww"});
        const TimedEvent* ww = Events_().GetActiveEventByType(Kind::WonderfulWeekend);
        ASSERT_NE(ww, nullptr);
        EXPECT_EQ(ww->progress, 7);
        EXPECT_TRUE(LogHas("SavedEventww.json: its event \"" + std::string(c.id) + "\""));
        Events_().SaveAllActiveEvents();
        // Had the id inside the file been taken over, this save would have made a file for
        // "other".
        EXPECT_FALSE(storage.Exists(SavedFile("other")));
        // LoadEvent goes back to the saved file, so this shows the corrected kind on disk and not
        // just in memory.
        EXPECT_EQ(Events_().LoadEvent("ww")->occuranceType, Kind::WonderfulWeekend);
    }
}

// An entry of another kind in a calendar (a copied line) is skipped with a warning: each
// kind's button and files follow its own calendar.
TEST_F(EventSchedule, AnEntryOfAnotherKindInACalendarIsSkipped) {
    // The fitting entry stands last, so the two skipped ones must not end the scan. By its dates
    // cc would be running, yet it is not offered under ChefsCup either, because a kind takes its
    // events from its own calendar.
    Calendar(Kind::DeliciousWeek,
             {Def(Kind::ChefsCup, "cc", "2026/05/04 00:00:00 AM", "2026/05/10 11:59:59 PM"),
              Def(Kind::NoEvent, "none", "2026/05/04 00:00:00 AM", "2026/05/10 11:59:59 PM"),
              Def(Kind::DeliciousWeek, "dw", "2026/05/04 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    Events_().DetermineActiveEvents();
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"dw"});
    EXPECT_EQ(Events_().GetActiveEventByType(Kind::ChefsCup), nullptr);
    EXPECT_TRUE(LogHas("Events/LiveEvents_DeliciousWeek: event cc is of kind 2, not DeliciousWeek; skipped"));
    EXPECT_TRUE(LogHas("event none is of kind 3"));
}

TEST_F(EventSchedule, AnIdThatCannotNameASaveFileIsNeverOffered) {
    const char* start = "2026/05/01 00:00:00 AM";
    const char* end = "2026/05/10 11:59:59 PM";
    // The id becomes part of the save file's name, so path separators, double dots and an empty id
    // are refused, while a single dot, a dash and an underscore pass. The refused entries come
    // first and have the same dates, so without the check one of them would take the place.
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "../dwUp", start, end),
                                   Def(Kind::DeliciousWeek, "dw..x", start, end),
                                   Def(Kind::DeliciousWeek, "dw/sub", start, end),
                                   Def(Kind::DeliciousWeek, "", start, end),
                                   Def(Kind::DeliciousWeek, "dw-2026.5_a", start, end)});
    // The later comparison is made against this starting value, so a single failed save in between
    // shows up.
    const std::size_t failures = storage.WriteFailures();
    Events_().DetermineActiveEvents();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"dw-2026.5_a"}));
    for (const char* id : {"../dwUp", "dw..x", "dw/sub"}) {
        EXPECT_TRUE(LogHas(std::string("Event \"") + id + "\": the id cannot name a save file; skipped")) << id;
    }
    // The saves that follow all go through: nothing to tell the player.
    Events_().AddProgressToEvent(Kind::DeliciousWeek, 3);
    Events_().SaveAllActiveEvents();
    Events_().DetermineActiveEvents();
    EXPECT_EQ(storage.WriteFailures(), failures);
    EXPECT_EQ(Events_().GetActiveEventByType(Kind::DeliciousWeek)->progress, 3);
}

// A calendar is read up to its bounds (events, steps, rewards a step); the rest is
// dropped with a line that says how much.
TEST_F(EventSchedule, ACalendarIsReadUpToItsBounds) {
    const char* start = "2026/05/04 00:00:00 AM";
    const char* end = "2026/05/10 11:59:59 PM";
    std::vector<EventData> defs;
    // These 999 events are long over, and dw after them is number 1000, the last one inside the
    // limit. If reading stopped one entry earlier, no event would be active.
    for (std::size_t i = 0; i < EventManager::kMaxCalendarEvents - 1; ++i) {
        defs.push_back(Def(Kind::DeliciousWeek, "old" + std::to_string(i), "2025/01/01 00:00:00 AM",
                           "2025/01/07 11:59:59 PM", 0, {}));
    }
    EventData ladder = Def(Kind::DeliciousWeek, "dw", start, end, 0, {});
    // Gives dw 105 steps, five more than are read, and below step 0 gets 19 rewards, three more
    // than are read.
    for (std::size_t i = 0; i < EventManager::kMaxEventSteps + 5; ++i) {
        ladder.eventStepData.push_back({int(i) + 1, {}});
    }
    ladder.eventStepData[0].rewards.assign(EventManager::kMaxStepRewards + 3, {EventStepReward::RewardType::Hint, 1});
    defs.push_back(ladder);                                               // the last one read
    defs.push_back(Def(Kind::DeliciousWeek, "dwPast", start, end));       // dropped
    Calendar(Kind::DeliciousWeek, defs);
    Events_().DetermineActiveEvents();
    ASSERT_EQ(ActiveIds(), std::vector<std::string>{"dw"});
    const TimedEvent& dw = *Events_().GetActiveEventByID("dw");
    EXPECT_EQ(dw.eventStepData.size(), EventManager::kMaxEventSteps);
    EXPECT_EQ(dw.eventStepData[0].rewards.size(), EventManager::kMaxStepRewards);
    const std::string resource = EventManager::CalendarResource(Kind::DeliciousWeek);
    // The messages spell the limits out as numbers, so a changed constant in EventManager needs
    // these texts changed as well.
    EXPECT_TRUE(LogHas(resource + " holds 1001 events; only the first 1000 are read"));
    EXPECT_TRUE(LogHas(resource + ": event dw lists 105 steps; only the first 100 are read"));
    EXPECT_TRUE(LogHas(resource + ": event dw step 0 lists 19 rewards; only the first 16 are read"));
}

TEST_F(EventSchedule, ProgressGoesToTheFirstEventOfItsKindOnly) {
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw", "2026/05/01 00:00:00 AM", "2026/05/10 11:59:59 PM")});
    Events_().DetermineActiveEvents();
    TimedEvent& dw = *Events_().GetActiveEventByType(Kind::DeliciousWeek);
    const std::string key = EventManager::PopupShownTimeKey("dw");
    prefs->SetString(key, "2026/05/06 11:00:00 AM");
    struct Case {
        Kind kind;
        int amount;
        int progress;   // afterwards
        bool popupDue;  // the shown time was cleared
    };
    // The rows build on each other. A zero, a kind without a running event and a negative amount
    // leave everything alone; 9 points stay under the first step's 10 and keep the shown time; 1
    // more reaches the step and clears it.
    const Case cases[] = {{Kind::DeliciousWeek, 0, 0, false},   {Kind::NoEvent, 5, 0, false},
                          {Kind::WonderfulWeekend, 5, 0, false}, {Kind::DeliciousWeek, -3, 0, false},
                          {Kind::DeliciousWeek, 9, 9, false},    {Kind::DeliciousWeek, 1, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " amount " << c.amount);
        Events_().AddProgressToEvent(c.kind, c.amount);
        EXPECT_EQ(dw.progress, c.progress);
        EXPECT_EQ(!prefs->HasKey(key), c.popupDue);
    }
}

TEST(TimedEventLadder, StepsProgressAndClaimsByTheClaimedIndex) {
    TimedEvent e;
    for (int need : {10, 25, 50}) e.eventStepData.push_back({need, {}});
    e.progress = 27;
    e.lastShownProgress = 12;
    struct Row {
        int claimed;
        int requirement, current, shownCurrent, nextRequirement;
        bool unclaimed, completed;
    };
    // Current values are counted from the last claimed step. With step 0 claimed, 25 - 10 = 15 are
    // asked, 27 - 10 = 17 made and 12 - 10 = 2 shown. With step 1 claimed the shown value falls
    // below zero, 12 - 25 = -13. After the last step the requirement goes back to the first step's
    // 10 and the next one is 0; the event is still not completed, because 27 points are short of
    // 50.
    const Row rows[] = {{-1, 10, 27, 12, 10, true, false},
                        {0, 15, 17, 2, 25, true, false},
                        {1, 25, 2, -13, 50, false, false},
                        {2, 10, -23, -38, 0, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "claimed " << r.claimed);
        e.lastClaimedRewardIndex = r.claimed;
        EXPECT_EQ(e.GetCurrentRequirement(), r.requirement);
        EXPECT_EQ(e.GetCurrentProgress(), r.current);
        EXPECT_EQ(e.GetLatestShownProgress_Current(), r.shownCurrent);
        EXPECT_EQ(e.GetCurrentRewardRequirement(), r.nextRequirement);
        EXPECT_EQ(e.IsThereUnclaimedRewards(), r.unclaimed);
        EXPECT_EQ(e.IsEventCompleted(), r.completed);
    }
    // The total is the last step's requirement, not the sum of all three, which would be 85.
    EXPECT_EQ(e.GetTotalRequirement(), 50);
    // Completion takes both the full progress and the last claim: with 50 points and step 2 still
    // open, the event is not completed yet.
    e.progress = 50;
    e.lastClaimedRewardIndex = 1;
    EXPECT_TRUE(e.IsThereUnclaimedRewards());
    EXPECT_FALSE(e.IsEventCompleted());
    e.lastClaimedRewardIndex = 2;
    EXPECT_TRUE(e.IsEventCompleted());
    EXPECT_TRUE(e.AllStepRewardsClaimed());
    // The argument is used here, not the 50 points held by the event: 24 covers 10 but not 25, so
    // the index is 0, and 9 covers no step, so it is -1.
    EXPECT_EQ(e.HighestStepReached(24), 0);
    EXPECT_EQ(e.HighestStepReached(9), -1);

    // A ladder without steps asks nothing and pays nothing.
    TimedEvent none;
    // Progress without steps must not count as something to claim, and the requirements must come
    // back as 0 although there is no step to read them from.
    none.progress = 3;
    EXPECT_EQ(none.GetTotalRequirement(), 0);
    EXPECT_EQ(none.GetCurrentRequirement(), 0);
    EXPECT_FALSE(none.IsThereUnclaimedRewards());
}

TEST(TimedEventRecord, TheSavedFileIsTheRecordNameForName) {
    TimedEvent e;
    e.occuranceType = Kind::WonderfulWeekend;
    e.eventStepData.push_back({3, {{EventStepReward::RewardType::SpellingBees, 2}}});
    // Pins the names with their spelling, their order and the defaults of the saved record. A
    // later start reads files of this form back, so renaming a field would lose its value for a
    // player in the middle of an event. Enums are stored as numbers, which fixes their values too.
    EXPECT_EQ(engine::ToJson(e),
              "{\"occuranceType\":1,\"eventName\":\"Default Event\",\"eventId\":\"defaultEvent0\",\"progress\":0,"
              "\"lastClaimedRewardIndex\":-1,\"lastShownProgress\":0,\"collectibleSprite\":\"Cupcake\","
              "\"backgroundSprite\":\"Background\",\"eventStepData\":[{\"requirement\":3,\"rewards\":[{\"rewardType\":4,"
              "\"amount\":2}]}],\"minutesBeforeNextPopup\":30,\"startDate\":\"2023/12/13 00:00:00 AM\","
              "\"endDate\":\"2023/12/19 00:00:00 AM\"}");
    struct Case {
        EventStepReward::RewardType type;
        RewardManager::RewardType becomes;
    };
    using R = EventStepReward::RewardType;
    using Q = RewardManager::RewardType;
    // Diamonds are paid as coins, and a number outside the enum, 9 here, becomes All.
    for (const Case& c : {Case{R::Diamond, Q::Coin}, Case{R::Hint, Q::Hint}, Case{R::TargettedHint, Q::TargettedHint},
                          Case{R::Rocket, Q::Rocket}, Case{R::SpellingBees, Q::SpellingBees}, Case{R(9), Q::All}}) {
        EXPECT_EQ(EventManager::ConvertToRewardType({c.type, 1}), int(c.becomes));
    }
}

// A step's claim: at every write its reward and its paid mark are in the profile's file
// before the event's file shows the step claimed. A kill after the profile's write (the
// event's file still the old one) leaves the step claimed at the next start, unpaid again;
// a kill before any write leaves it to be claimed.
TEST_F(EventSchedule, AClaimReachesTheDiskWithItsRewardAndAKillNeverPaysItTwice) {
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw", "2026/05/01 00:00:00 AM", "2026/05/10 11:59:59 PM",
                                       0, {1, 3})});
    struct Disk {
        int coins;
        int paid;
        int claimed;
    };
    // Reads both files afresh instead of the objects in memory, because what counts is the state a
    // kill would leave behind. A paid value of -1 means no step was paid, the same number an event
    // has when nothing is claimed, so the two can be compared.
    auto disk = [&] {
        PlayerSaveData p;
        TimedEvent e;
        if (auto t = storage.ReadAllText(Constants::InStorage(Constants::PlayerDataPath))) engine::FromJson(*t, p, "p");
        if (auto t = storage.ReadAllText(SavedFile("dw"))) engine::FromJson(*t, e, "e");
        return Disk{p.coinAmount, p.paidEventClaims.empty() ? -1 : p.paidEventClaims[0].step, e.lastClaimedRewardIndex};
    };
    enum class Kill { None, AfterProfile, BeforeAnyWrite };
    for (Kill kill : {Kill::None, Kill::AfterProfile, Kill::BeforeAnyWrite}) {
        SCOPED_TRACE(int(kill));
        // The folder is emptied before Restart(), so the new profile finds no coins or claims of
        // the round before.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Restart();
        Profile().AddCoins(500);
        Events_().DetermineActiveEvents();
        TimedEvent* dw = Events_().GetActiveEventByType(Kind::DeliciousWeek);
        ASSERT_NE(dw, nullptr);
        dw->progress = 3;
        // Brings both files up to date with 500 coins and nothing claimed, so that the writes
        // recorded below belong to the claim. The copy taken afterwards is the event's file as it
        // stands before that claim.
        Events_().SaveAllActiveEvents();
        Profile().SaveClaim();
        const std::string before = *storage.ReadAllText(SavedFile("dw"));

        std::vector<Disk> writes;
        // The observer is called during the claim's writes and notes what the disk holds at that
        // moment. It refers to locals of this round, so it is taken off again before they go out
        // of scope.
        engine::Storage::SetFolderSyncObserver([&](const std::string&) { writes.push_back(disk()); });
        // As the dialog claims step 0 (1 coin): credited, then recorded.
        RewardManager::Reward reward;
        reward.coinAmount = 1;
        if (kill != Kill::BeforeAnyWrite) {
            RewardManager::instance()->AddReward(reward);
            Events_().RecordClaim(*dw, 0);
        }
        engine::Storage::SetFolderSyncObserver(nullptr);
        for (const Disk& d : writes) {
            // The event's file may lag behind the paid mark but not run ahead of it: a step shown
            // as claimed without its reward would be lost to the player. Coin and mark have to
            // arrive in the same write, hence 501 exactly when a mark is there.
            EXPECT_LE(d.claimed, d.paid);
            EXPECT_EQ(d.coins, d.paid >= 0 ? 501 : 500);
        }
        if (kill == Kill::AfterProfile) {
            // The old event file beside the new profile is the state a kill between the two writes
            // leaves.
            ASSERT_TRUE(storage.WriteAllText(SavedFile("dw"), before));
        }

        Restart();
        engine::Log::ClearRecent();
        Events_().DetermineActiveEvents();
        dw = Events_().GetActiveEventByType(Kind::DeliciousWeek);
        ASSERT_NE(dw, nullptr);
        const bool paid = kill != Kill::BeforeAnyWrite;
        EXPECT_EQ(Profile().GetCoins(), paid ? 501 : 500);
        EXPECT_EQ(dw->lastClaimedRewardIndex, paid ? 0 : -1);
        EXPECT_EQ(dw->IsThereUnclaimedRewards(), true);  // step 1 waits either way
        // The message belongs to the one case where the files disagree: the profile says step 0
        // was paid, the event's file says nothing was claimed.
        EXPECT_EQ(LogHas("SavedEventdw.json: step 0 was paid but not marked claimed"), kill == Kill::AfterProfile);
    }
}

}  // namespace
}  // namespace Qorbin::testing
