/*
 * Drives the popup manager with calendars, dialogs and a clock of the test's own, and checks which
 * popups are queued, in what order they open and when they may return. A test writes calendar
 * files, sets the level and the saved times, and calls PreparePopups or one of its parts. The
 * outcome is read from the queue, the dialog stack, the preferences and the log. Cool-downs follow
 * the device clock, which the tests set by hand, while the pause between two dialogs passes with
 * the frames of Run. Tables share one scene, so their loops clear what a row leaves behind.
 */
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
#include "engine/ui/rect_transform.h"
#include "events/event_manager.h"
#include "profile/constants.h"
#include "profile/profile_fixture.h"
#include "profile/sound_manager.h"
#include "ui/auto_popup_manager.h"
#include "ui/dialog.h"
#include "ui/dialog_manager.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"

namespace Qorbin::testing {
namespace {

using engine::DateTime;
using Kind = TimedEvent::OccuranceType;

const std::string kRate(UIPrefabs::ratePopup);
const std::string kCup(UIPrefabs::chefsCupDialog);
const std::string kDelicious(UIPrefabs::deliciousWeekPopup);
const std::string kWonderful(UIPrefabs::wonderfulWeekendPopup);

using Strings = std::vector<std::string>;

// Inside the dates that Def gives its events, 4 to 10 May 2026, so each of them is active at this
// time.
const DateTime kNow = DateTime::FromCivil(2026, 5, 6, 12);

// The minutes are widened before the multiplication: 36 minutes are already 2,160,000,000
// microseconds, more than a 32-bit int holds.
DateTime MinutesBefore(int minutes) { return DateTime::FromMicros(kNow.Micros() - int64_t(minutes) * 60 * 1000000); }

// An event of the week around kNow. `popupTimer` is the cool-down of its popup in minutes.
EventData Def(Kind kind, const std::string& id, int popupTimer = 60) {
    EventData d;
    d.eventType = kind;
    d.eventId = id;
    d.startDate = "2026/05/04 00:00:00 AM";
    d.endDate = "2026/05/10 11:59:59 PM";
    d.popupTimer = popupTimer;
    // A tournament pays ranks 1 to 10; the collection events have two steps.
    const int steps = kind == Kind::ChefsCup ? 10 : 2;
    // Step i stands at 10 * i and pays as many diamonds: 10 and 20 for a collection event, up to
    // 100 for the tournament.
    for (int i = 1; i <= steps; ++i) d.eventStepData.push_back({i * 10, {{EventStepReward::RewardType::Diamond, i * 10}}});
    return d;
}

// The profile's scene with the dialog stack, plain dialogs under the popups' paths,
// calendars of the test's own and the manager; the device clock at kNow.
class AutoPopups : public ProfileTest {
protected:
    // Done here and not in a constructor, so that a derived fixture's constructor can change
    // dialogPaths first. The resources and the clock are in place before the managers are created.
    void SetUp() override {
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        // Opening an output file does not create its folder, so the folder has to exist before
        // Calendar writes there.
        std::filesystem::create_directories(calendars.path() + "/Events");
        resources.SetRoots({calendars.path()});
        engine::Resources::SetCurrent(&resources);
        clock.SetNow(kNow);
        scene->CreateObject("DialogManager")->AddBehaviour<DialogManager>();
        scene->CreateObject("SoundManager")->AddBehaviour<SoundManager>();
        UILoader::RegisterTemplate(*scene);
        for (const std::string& path : dialogPaths) RegisterDialog(path);
        manager = scene->CreateObject("autoPopupManager")->AddBehaviour<AutoPopupManager>();
        manager->Initialize();
        Profile();
        // Last, so that messages logged while setting up do not enter the counts of LogCount.
        engine::Log::ClearRecent();
    }
    // The body runs before the members are destroyed, so the current-resources pointer is cleared
    // while `resources` still exists. The screen size and the input are global and would otherwise
    // reach the next test.
    ~AutoPopups() override {
        engine::Resources::SetCurrent(nullptr);
        engine::Canvas::SetScreenSize({0, 0});
        engine::Input::Get().Reset();
    }

    // Makes a popup path loadable by putting a full-screen object with a plain Dialog behind it,
    // in place of the real popup.
    void RegisterDialog(const std::string& path) {
        scene->RegisterTemplate(path, [](engine::Scene& s, engine::GameObject* parent) {
            auto* rect = engine::RectTransform::Create(s, "dialog", parent);
            rect->Stretch();
            rect->gameObject().AddBehaviour<Dialog>();  // AnimationType::None: a close is immediate
            return &rect->gameObject();
        });
    }
    // Writes the calendar where the manager looks for that kind, so call it before the events are
    // read. The stream is a temporary that closes at the end of the statement, which leaves the
    // file complete on return.
    void Calendar(Kind kind, std::vector<EventData> defs) {
        Events events;
        events.eventDatas = std::move(defs);
        std::ofstream(calendars.path() + "/" + EventManager::CalendarResource(kind) + ".json")
            << engine::ToJson(events);
    }
    void ShownAt(const std::string& eventId, DateTime when) {
        prefs->SetString(EventManager::PopupShownTimeKey(eventId), when.ToGameString());
    }
    // "never" is this helper's own mark for a missing key, not a value the game stores.
    std::string ShownKey(const std::string& eventId) {
        return prefs->GetString(EventManager::PopupShownTimeKey(eventId), "never");
    }

    // Plays whole frames at 60 a second. The added half rounds to the nearest frame, so a product
    // just below a whole number does not lose one: 0.1 s gives 6 frames and 0.15 s gives 9.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) {
            scene->Step();
            engine::Input::Get().EndFrame();
        }
    }
    // The dialog stack's paths, bottom to top.
    std::vector<std::string> Dialogs() {
        std::vector<std::string> out;
        // There may be no loader yet when no popup has opened; that reads as an empty stack.
        if (UILoader* loader = UILoader::Existing()) {
            for (const auto& d : loader->dialogStack) {
                if (Dialog* dialog = d.Get()) out.push_back(dialog->resourcePath);
            }
        }
        return out;
    }
    // Only the popups still waiting: one that has opened has left the queue and is found in
    // Dialogs.
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (const auto& p : manager->queuedPopups) out.push_back(p.path);
        return out;
    }
    // Closes the top dialog as the back key does.
    void Close() { UILoader::Existing()->popDialog(); }
    // Counts lines that contain the text, not occurrences; a line holding it twice counts once.
    int LogCount(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Log::Recent()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    Strings dialogPaths{kRate, kCup, kDelicious, kWonderful};  // the popups that have a dialog
    engine::testing::TempDir calendars;
    engine::Resources resources;
    AutoPopupManager* manager = nullptr;
};

// No rate-us dialog yet, and the tournament's resource holds no Dialog.
class AutoPopupsMissing : public AutoPopups {
protected:
    // Runs before SetUp, so the base registers just these two paths and the rate-us path stays
    // unknown to the scene.
    AutoPopupsMissing() { dialogPaths = {kDelicious, kWonderful}; }
    void SetUp() override {
        AutoPopups::SetUp();
        // The second way to fail: this path loads, but the object it gives has no Dialog to show.
        scene->RegisterTemplate(kCup, [](engine::Scene& s, engine::GameObject* parent) {
            return s.CreateObject("notADialog", parent);
        });
    }
};

TEST_F(AutoPopups, OpensByRankOneAtATimeEachAfterThePreviousHasClosed) {
    // The schedule lists the kinds in the order Zizozevir Udur, Radoziver Evurura, Zere'z Ozi.
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw")});
    Calendar(Kind::WonderfulWeekend, {Def(Kind::WonderfulWeekend, "ww")});
    Calendar(Kind::ChefsCup, {Def(Kind::ChefsCup, "cc")});
    // Level 10 is one of the rate-us levels and high enough for event popups, so all four popups
    // are due together.
    PlayerData::GameLevel = 10;

    // Queues and opens in one call: the first popup is up before any frame has run.
    manager->PreparePopups();
    EXPECT_EQ(Dialogs(), Strings{kRate});
    // Rank 1, then the two rank-5 popups in the schedule's order.
    EXPECT_EQ(Queued(), (Strings{kCup, kDelicious, kWonderful}));
    EXPECT_TRUE(manager->popupActive);
    EXPECT_EQ(prefs->GetString(Constants::PrefKeys::RatePopupShownDate), kNow.ToGameString());
    EXPECT_EQ(LogCount("rate_popup action show"), 1);

    // Nothing more opens while a popup is up, however long it stays.
    Run(5);
    EXPECT_EQ(Dialogs(), Strings{kRate});

    // Waiting in the queue does not start an event's cool-down; the time is stamped when its popup
    // opens.
    for (const char* id : {"dw", "ww", "cc"}) EXPECT_EQ(ShownKey(id), "never") << id;
    const Strings order{kCup, kDelicious, kWonderful};
    // The first check comes 6 frames after the close, 0.1 s, and the second after 9 more, 0.25 s
    // in all, so the two lie on either side of the 0.2 s pause.
    for (const std::string& next : order) {
        Close();
        Run(0.1f);
        EXPECT_EQ(Dialogs(), Strings{}) << "the next popup waits 0.2 s after the close";
        Run(0.15f);
        EXPECT_EQ(Dialogs(), Strings{next});
        EXPECT_TRUE(manager->popupActive);
    }
    // Each event popup stamped an event: every one is now in its cool-down.
    for (const char* id : {"dw", "ww", "cc"}) EXPECT_NE(ShownKey(id), "never") << id;
    Close();
    Run(1);
    EXPECT_EQ(Dialogs(), Strings{});
    EXPECT_FALSE(manager->popupActive);
    // The list of due events is used up as the popups open, so nothing is left over for the next
    // landing.
    EXPECT_TRUE(manager->events.empty());

    // The next landing: the rate-us popup was queued less than a day ago, the events are cooling down.
    manager->PreparePopups();
    EXPECT_EQ(Dialogs(), Strings{});
    EXPECT_EQ(Queued(), Strings{});
}

TEST_F(AutoPopups, AnEventPopupWaitsForItsCoolDown) {
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw", 60)});
    // Past the first level, where event popups are held back, but not a rate-us level, so this
    // event's popup is the only one.
    PlayerData::GameLevel = 5;

    manager->PreparePopups();
    EXPECT_EQ(Dialogs(), Strings{kDelicious});
    EXPECT_EQ(ShownKey("dw"), kNow.ToGameString());
    Close();
    Run(1);

    // 59 minutes later it is still cooling down; a whole hour is not past it either.
    for (int minutes : {59, 60}) {
        // The clock is moved by hand, as the frames of Run are far too short for a cool-down of an
        // hour.
        clock.SetNow(DateTime::FromMicros(kNow.Micros() + int64_t(minutes) * 60 * 1000000));
        manager->PreparePopups();
        EXPECT_EQ(Dialogs(), Strings{}) << minutes << " minutes later";
    }
    // The time passed has to be more than the cool-down: 60 minutes were not enough, 61 are.
    clock.SetNow(DateTime::FromMicros(kNow.Micros() + int64_t(61) * 60 * 1000000));
    manager->PreparePopups();
    EXPECT_EQ(Dialogs(), Strings{kDelicious});
    Close();
    Run(1);

    // Progress with a reward to claim deletes the key: due again at once.
    EventManager::DeleteSavedTimeForEvent(*EventManager::instance()->GetActiveEventByType(Kind::DeliciousWeek));
    // The clock still shows the minute at which the popup last opened, so the missing key alone
    // makes it due.
    manager->PreparePopups();
    EXPECT_EQ(Dialogs(), Strings{kDelicious});
}

TEST_F(AutoPopups, WhichEventsAreDue) {
    // `completed` sets up the event's progress and claimed rewards; `queued` is the expected
    // result.
    struct Case {
        const char* name;
        int level;
        int shownMinutesAgo;  // -1: never shown (no key)
        bool completed;
        bool queued;
    };
    const Case cases[] = {
        {"never shown", 2, -1, false, true},
        {"shown 30 minutes ago, cool-down 60", 2, 30, false, false},
        {"shown 61 minutes ago", 2, 61, false, true},
        {"level 1: no event popups", 1, -1, false, false},
        {"completed: never again", 2, -1, true, false},
    };
    Calendar(Kind::WonderfulWeekend, {Def(Kind::WonderfulWeekend, "ww", 60)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::GameLevel = c.level;
        // Also drops what the previous row saved, so it has to come before the events are
        // determined again.
        prefs->DeleteAll();
        if (c.shownMinutesAgo >= 0) ShownAt("ww", MinutesBefore(c.shownMinutesAgo));
        EventManager::instance()->DetermineActiveEvents();
        TimedEvent* ww = EventManager::instance()->GetActiveEventByType(Kind::WonderfulWeekend);
        ASSERT_NE(ww, nullptr);
        // 25 is past both steps, at 10 and 20, and index 1 is the last of the two rewards, so
        // together they make the event completed. -1 means that no reward has been claimed.
        ww->progress = c.completed ? 25 : 0;
        ww->lastClaimedRewardIndex = c.completed ? 1 : -1;
        EventManager::instance()->SaveEventToSavedGame(*ww);

        manager->queuedPopups.clear();
        // This part queues without opening, so the result can be read from the queue and no dialog
        // has to be closed between rows.
        manager->PreparePopupsForEvents();
        EXPECT_EQ(manager->CheckContains(kWonderful) != nullptr, c.queued);
        // Level 1 keeps a due event for later; the others keep exactly the queued ones.
        EXPECT_EQ(manager->events.size(), (c.queued || (c.level == 1 && !c.completed)) ? 1u : 0u);
    }

    // A key that is not a game date: logged, and the popup counts as never shown.
    PlayerData::GameLevel = 2;
    // Undoes the last row, which left the event completed; otherwise the popup would stay away
    // whatever the key holds.
    EventManager::instance()->GetActiveEventByType(Kind::WonderfulWeekend)->progress = 0;
    EventManager::instance()->GetActiveEventByType(Kind::WonderfulWeekend)->lastClaimedRewardIndex = -1;
    prefs->DeleteAll();
    prefs->SetString(EventManager::PopupShownTimeKey("ww"), "yesterday");
    manager->queuedPopups.clear();
    manager->PreparePopupsForEvents();
    EXPECT_NE(manager->CheckContains(kWonderful), nullptr);
    EXPECT_EQ(LogCount("LastAutoPopupShownTime_ww holds \"yesterday\""), 1);
}

// Times saved under a clock set forward, once the clock is corrected: read as now and
// saved so, the cool-down runs from now; it does not wait for the saved date.
TEST_F(AutoPopups, ASavedTimeLaterThanNowCountsAsNow) {
    Calendar(Kind::ChefsCup, {Def(Kind::ChefsCup, "cc", 60)});
    // One minute past the cool-down of 60, counted from kNow, the time that replaces the saved
    // one.
    const DateTime hourLater = DateTime::FromMicros(kNow.Micros() + int64_t(61) * 60 * 1000000);
    const DateTime dayLater = DateTime::FromMicros(kNow.Micros() + int64_t(25) * 3600 * 1000000);
    // A year ahead, the last second of the year 9999 and a single minute ahead: how far the time
    // lies in the future makes no difference.
    for (const DateTime saved : {DateTime::FromCivil(2027, 5, 6, 12), DateTime::FromCivil(9999, 12, 31, 23, 59, 59),
                                 DateTime::FromMicros(kNow.Micros() + 60 * 1000000)}) {
        SCOPED_TRACE(saved.ToGameString());
        prefs->DeleteAll();
        clock.SetNow(kNow);

        // The tournament's popup: not due now, due an hour on.
        PlayerData::GameLevel = 5;
        ShownAt("cc", saved);
        manager->queuedPopups.clear();
        manager->PreparePopupsForEvents();
        EXPECT_EQ(manager->CheckContains(kCup), nullptr);
        // The corrected time is written back, so the next check measures from a real past moment
        // and not from the future date again.
        EXPECT_EQ(ShownKey("cc"), kNow.ToGameString());
        clock.SetNow(hourLater);
        manager->queuedPopups.clear();
        manager->PreparePopupsForEvents();
        EXPECT_NE(manager->CheckContains(kCup), nullptr);

        // The rate-us popup: not at level 10 now, at level 26 a day on.
        clock.SetNow(kNow);
        prefs->SetString(Constants::PrefKeys::RatePopupShownDate, saved.ToGameString());
        PlayerData::GameLevel = 10;
        manager->queuedPopups.clear();
        manager->PushRateUsPopupOnConditions();
        EXPECT_EQ(manager->CheckContains(kRate), nullptr);
        // The popup is not queued here, so this date comes from the correction and not from the
        // stamp that queuing writes.
        EXPECT_EQ(prefs->GetString(Constants::PrefKeys::RatePopupShownDate), kNow.ToGameString());
        clock.SetNow(dayLater);
        // Another rate-us level, checked 25 hours after the corrected date, so the wait of a day
        // is over.
        PlayerData::GameLevel = 26;
        manager->PushRateUsPopupOnConditions();
        EXPECT_NE(manager->CheckContains(kRate), nullptr);
    }
    EXPECT_GE(LogCount("later than now; counting from now"), 2);
}

TEST_F(AutoPopups, TheRateUsPopupByLevelStatusAndDay) {
    struct Case {
        int level;
        int status;           // -1: never written
        int queuedHoursAgo;   // -1: never queued
        bool queued;
    };
    // A missing status, 0 and 2 let the popup through; 1, 3, 4 and 5 stop it. Of the levels here
    // 10, 26, 113 and 271 are due, their neighbours 9, 11 and 272 are not. Exactly 24 hours are
    // enough, unlike an event's cool-down, which has to be exceeded.
    const Case cases[] = {
        {10, -1, -1, true},  {10, 0, -1, true},   {10, 2, -1, true},  {10, 1, -1, false},
        {10, 3, -1, false},  {10, 4, -1, false},  {10, 5, -1, false}, {11, 0, -1, false},
        {26, 0, 25, true},   {26, 2, 24, true},   {26, 0, 23, false}, {271, 0, -1, true},
        {272, 0, -1, false}, {9, 0, -1, false},   {113, 2, 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", status " + std::to_string(c.status) + ", queued " +
                     std::to_string(c.queuedHoursAgo) + " h ago");
        prefs->DeleteAll();
        // -1 leaves the key out altogether, which is not the same input as a stored 0.
        if (c.status >= 0) prefs->SetInt(Constants::PrefKeys::RateStatus, c.status);
        if (c.queuedHoursAgo >= 0) {
            prefs->SetString(Constants::PrefKeys::RatePopupShownDate, MinutesBefore(c.queuedHoursAgo * 60).ToGameString());
        }
        PlayerData::GameLevel = c.level;
        manager->queuedPopups.clear();
        // Cleared in each row, because the number of "show" lines is compared exactly: one if
        // queued, none if not.
        engine::Log::ClearRecent();
        manager->PushRateUsPopupOnConditions();
        EXPECT_EQ(manager->CheckContains(kRate) != nullptr, c.queued);
        EXPECT_EQ(LogCount("rate_popup action show"), c.queued ? 1 : 0);
        if (c.queued) {
            // The date is stamped when the popup is queued; no dialog has opened in this test.
            EXPECT_EQ(prefs->GetString(Constants::PrefKeys::RatePopupShownDate), kNow.ToGameString());
        }
    }

    // The development key queues it whatever the level, once.
    prefs->DeleteAll();
    // Not a rate-us level, so only the key can have queued the popup.
    PlayerData::GameLevel = 3;
    manager->queuedPopups.clear();
    // The key goes down in two separate frames; the second must find the popup already queued and
    // add nothing.
    for (int i = 0; i < 2; ++i) {
        engine::Input::Get().KeyDown(engine::Key::O);
        Run(1 / 60.0f);
    }
    EXPECT_EQ(Queued(), Strings{kRate});
    EXPECT_EQ(prefs->GetString(Constants::PrefKeys::RatePopupShownDate), kNow.ToGameString());
}

TEST_F(AutoPopupsMissing, APopupThatCannotBeLoadedIsSkippedAndTheNextOneShows) {
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw")});
    Calendar(Kind::WonderfulWeekend, {Def(Kind::WonderfulWeekend, "ww")});
    Calendar(Kind::ChefsCup, {Def(Kind::ChefsCup, "cc")});
    PlayerData::GameLevel = 10;

    // Both failing popups rank ahead of the events, so this one call passes over two entries and
    // still opens the third. No close and no pause is needed after a popup that never opened.
    manager->PreparePopups();
    EXPECT_EQ(LogCount("the popup " + kRate + " cannot be loaded; skipped"), 1);
    EXPECT_EQ(LogCount("the popup " + kCup + " cannot be loaded; skipped"), 1);
    EXPECT_EQ(Dialogs(), Strings{kDelicious});
    EXPECT_EQ(Queued(), Strings{kWonderful});
    // Frames pass before the scene is searched, so that the removal of the rejected object can
    // take effect.
    Run(0.1f);
    EXPECT_EQ(scene->Find("notADialog"), nullptr) << "the object without a dialog is taken away";

    Close();
    Run(0.25f);
    EXPECT_EQ(Dialogs(), Strings{kWonderful});
    Close();
    Run(1);
    EXPECT_EQ(Dialogs(), Strings{});
    EXPECT_FALSE(manager->popupActive);
}

TEST_F(AutoPopups, APopupDestroyedWithoutClosingFreesTheQueue) {
    Calendar(Kind::DeliciousWeek, {Def(Kind::DeliciousWeek, "dw")});
    Calendar(Kind::WonderfulWeekend, {Def(Kind::WonderfulWeekend, "ww")});
    PlayerData::GameLevel = 5;
    manager->PreparePopups();
    ASSERT_EQ(Dialogs(), Strings{kDelicious});
    // The object is destroyed directly, without popDialog, so the manager has to notice by itself
    // that its popup is gone; otherwise the queue would wait for a close that never comes.
    scene->Destroy(&UILoader::Existing()->dialogStack.back()->gameObject());
    // Half a second leaves room for noticing the loss and for the usual pause before the next
    // popup.
    Run(0.5f);
    EXPECT_EQ(Dialogs(), Strings{kWonderful});
    EXPECT_EQ(LogCount("went without closing"), 1);
}

}  // namespace
}  // namespace Qorbin::testing
