// The rate-us popup: which panel each star count leads to, what every answer
// writes into "RateStatus", reports and opens; the store review's two phases.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "profile/feedback_mail.h"
#include "services/game_log.h"
#include "services/local_services.h"
#include "services/rate_helper.h"
#include "services/store_review.h"
#include "ui/rate_panel.h"
#include "ui/rate_popup_star.h"
#include "ui/ui_prefabs.h"
#include "ui_test_fixture.h"

namespace Qorbin::testing {
namespace {

// Opens the popup and the review helper in a test scene, presses their named buttons, steps
// simulated frames, and reads the outcome from preferences, recorded analytics events and the
// platform's last opened URL. RatePanelTest supplies storage, preferences and templates.
// RateHelperTest derives from it and adds a fake store, which a test must install as backend
// itself; until then the path without a store runs. The log, the platform, the backend and the
// settings are shared by the whole process, so fixtures and table rows reset them to keep one
// case's results out of the next.
constexpr const char* kClick = "Sounds/button_click";

// A store that gives tickets and remembers what it was asked.
class FakeStore : public StoreReview::Backend {
public:
    bool giveTicket = true;
    // False parks the callback in heldTicketAnswer, so a test can deliver the answer at a moment
    // of its own choosing.
    bool answerAtOnce = true;
    // Passed to the launch callback as it stands. A ticket counts as launched even when this is an
    // error.
    StoreReview::ErrorCode launchAnswer = StoreReview::ErrorCode::NoError;
    std::vector<std::string> launched;             // tickets launched, in order
    StoreReview::TicketAnswer heldTicketAnswer;    // when not answering at once

    void RequestReviewFlow(StoreReview::TicketAnswer answer) override {
        // This path returns before giveTicket is read or a ticket number is used up.
        if (!answerAtOnce) {
            heldTicketAnswer = std::move(answer);
            return;
        }
        // The counter goes up before use, so the first ticket is "t1" and the second "t2". A
        // refused request uses up no number.
        if (giveTicket) answer(StoreReview::ErrorCode::NoError, StoreReview::ReviewInfo{"t" + std::to_string(++made)});
        else answer(StoreReview::ErrorCode::RequestFailed, std::nullopt);
    }
    void LaunchReviewFlow(const StoreReview::ReviewInfo& ticket, StoreReview::LaunchAnswer answer) override {
        // Recorded before the callback runs, so the list is already right if the callback looks at
        // it.
        launched.push_back(ticket.id);
        answer(launchAnswer);
    }

private:
    int made = 0;
};

class RatePanelTest : public UiTest {
public:
    void SetUp() override {
        // Both globals point at members of this fixture. They are set before the base setup, so
        // anything it starts already finds them.
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        UiTest::SetUp();
        HeadlessPlatform();
        GameLog::Instance()->Reset();
        UILoader::RegisterTemplate(*scene);
        RatePanel::RegisterTemplate(*scene);
        RateHelper::RegisterTemplate(*scene);
    }
    void TearDown() override {
        // The base teardown runs while storage and preferences are still installed. The two
        // pointers are cleared last, because the members behind them die with the fixture.
        UiTest::TearDown();
        StoreReview::SetBackend(nullptr);
        GameLog::Instance()->Reset();
        engine::Platform::Get().Reset();
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
    }

    // URLs only logged; none opened yet.
    static void HeadlessPlatform() {
        engine::Platform::Get().Reset();
        engine::PlatformSettings platform;
        platform.headless = true;
        engine::Platform::Get().Configure(platform);
    }
    // The popup pushed as the automatic popups push it, past its first frame.
    RatePanel* Open() {
        // The result is null when nothing was pushed or the object has no RatePanel; the frame
        // runs either way.
        engine::GameObject* o = UILoader::Instance()->PushDialog(UIPrefabs::ratePopup);
        RatePanel* panel = o ? o->GetBehaviour<RatePanel>() : nullptr;
        Frame();
        return panel;
    }
    // The popup's button NAME while a finger could press it, else null.
    static engine::Button* Pressable(RatePanel* panel, const std::string& name) {
        // A button on a panel that is not showing fails the activeInHierarchy test, so asking for
        // it by name also tells whether its panel is up.
        engine::GameObject* o = panel->gameObject().FindInChildren(name);
        auto* button = o && o->activeInHierarchy() ? o->GetBehaviour<engine::Button>() : nullptr;
        return button && button->IsInteractable() ? button : nullptr;
    }
    static void Press(RatePanel* panel, const std::string& name) {
        engine::Button* button = Pressable(panel, name);
        // A failed ASSERT leaves only this helper. The calling test carries on with the failure
        // recorded.
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }
    // Star names count from zero: TapStar(panel, 4) presses "star4", the fifth star, and gives a
    // rating of 5.
    static void TapStar(RatePanel* panel, int star) { Press(panel, "star" + std::to_string(star)); }
    static int Lit(const RatePanel* panel) {
        int n = 0;
        // Each star adds 0 or 1, and an empty handle counts as dark.
        for (const auto& s : panel->rateStars) n += s.Get() && s.Get()->IsLit();
        return n;
    }
    // The rate_popup actions the services platform got, in order.
    static std::vector<std::string> Actions() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : OutsideServices::Get().platform.Recent()) {
            if (e.name != "rate_popup") continue;
            for (const AnalyticsParam& p : e.params) {
                // The value has to hold a string, as std::get throws on another type. An event
                // without an "action" parameter adds nothing to the list.
                if (p.name == "action") out.push_back(std::get<std::string>(p.value));
            }
        }
        return out;
    }
    // -1 means no answer is stored. It cannot be mistaken for one, since the answers tested below
    // write 1 to 5.
    int Status() const { return prefs.GetInt("RateStatus", -1); }
    // The loader must already exist, so call this after a popup has been opened.
    static std::size_t Stacked() { return UILoader::Existing()->dialogStack.size(); }
    static std::string OpenedUrl() { return engine::Platform::Get().lastOpenedUrl(); }

    // The order matters: preferences use the storage, which uses the directory. Members are
    // destroyed in reverse, so the directory goes last.
    engine::testing::TempDir storageDir;
    engine::Storage storage{storageDir.path()};
    engine::PlayerPrefs prefs{storage};
};

TEST_F(RatePanelTest, EachStarCountLeadsToItsPanelHalfASecondLater) {
    struct Case {
        int stars;
        const char* panel;
        const char* action;
    };
    // The boundary lies between 3 and 4: three stars still lead to the unhappy panel, four to the
    // happy one.
    const Case cases[] = {{1, "unhappy", "negative"}, {2, "unhappy", "negative"}, {3, "unhappy", "negative"},
                          {4, "happy", "positive"}, {5, "happy", "positive"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Actions() lists everything since the last reset, so without this the second row would
        // also see the first row's action.
        GameLog::Instance()->Reset();
        RatePanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->rateStars.size(), 5u);
        EXPECT_EQ(panel->ShownPanel(), "stars");
        TapStar(panel, c.stars - 1);
        EXPECT_EQ(panel->starCount, c.stars);
        EXPECT_EQ(Lit(panel), c.stars);
        // Stops 0.05 s short of the delay; the next 0.1 s crosses it. That leaves about three
        // frames of margin on either side, so rounding of frame times cannot decide the result.
        Run(RatePanel::kReceiveDelay - 0.05f);
        EXPECT_EQ(panel->ShownPanel(), "stars");
        EXPECT_TRUE(Actions().empty());
        Run(0.1f);
        EXPECT_EQ(panel->ShownPanel(), c.panel);
        EXPECT_EQ(Actions(), std::vector<std::string>{c.action});
        EXPECT_EQ(Status(), -1);  // picking stars is no answer yet
        // Closes the popup by hand and lets a frame pass, so the next row opens a fresh one with
        // dark stars.
        panel->HideAndCleanUp();
        Frame();
    }
}

TEST_F(RatePanelTest, ChangingTheStarsWithinTheHalfSecondGivesOneAnswer) {
    RatePanel* panel = Open();
    TapStar(panel, 4);
    // Counted from the first tap, the second comes at 0.3 s and the checks at 0.6 s and 0.9 s. A
    // wait that was not restarted would have ended at 0.5 s and failed the first check; the
    // restarted one ends at 0.8 s.
    Run(0.3f);
    TapStar(panel, 1);
    EXPECT_EQ(Lit(panel), 2);  // the stars above the new choice go dark
    Run(0.3f);
    EXPECT_EQ(panel->ShownPanel(), "stars");  // the wait began again
    Run(0.3f);
    EXPECT_EQ(panel->ShownPanel(), "unhappy");
    // One entry also shows that the dropped five-star choice was never reported as "positive".
    EXPECT_EQ(Actions(), std::vector<std::string>{"negative"});
}

TEST_F(RatePanelTest, HappyPanelSlidesTheStarsUpThenShowsTheHintThenTheButtons) {
    RatePanel* panel = Open();
    TapStar(panel, 3);
    Run(RatePanel::kReceiveDelay);
    ASSERT_EQ(panel->ShownPanel(), "happy");
    engine::GameObject* group = panel->StarGroupHappy.Get();
    // An ASSERT, because the loop below indexes five children.
    ASSERT_EQ(group->childCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(group->child(i)->name(), "star" + std::to_string(i));  // in order
        // Once the happy panel is up the rating is final, so the stars no longer take taps.
        EXPECT_FALSE(group->child(i)->GetBehaviour<engine::Button>()->IsInteractable());
    }
    // Takes a handle of any component type; the handle must be set. A shown object under a hidden
    // parent counts as hidden.
    auto shown = [](auto& handle) { return handle.Get()->gameObject().activeInHierarchy(); };
    EXPECT_FALSE(shown(panel->txtHappyHint));
    EXPECT_FALSE(shown(panel->btnHappySure));
    Run(RatePanel::kSlideSeconds);
    // Compared exactly: the slide has to land on the stored top position, not merely near it.
    EXPECT_EQ(group->GetBehaviour<engine::RectTransform>()->anchoredPosition(), panel->happyStarGroupTopPosition);
    EXPECT_TRUE(shown(panel->txtHappyHint));
    EXPECT_FALSE(shown(panel->btnHappySure));
    EXPECT_FALSE(shown(panel->btnHappyLater));
    Run(RatePanel::kButtonsDelay);
    EXPECT_TRUE(shown(panel->btnHappySure));
    EXPECT_TRUE(shown(panel->btnHappyLater));
}

TEST_F(RatePanelTest, EachAnswerWritesItsStatusReportsAndClosesAtOnceWithoutTheClick) {
    FeedbackMail::settings().supportMail = "help@bakery.example";
    FeedbackMail::settings().storePage = "https://store.example/crumbelle";
    // The expected link has spaces as %20 and line breaks as %0A. The version goes through the
    // mail's own escaping, so the test holds for any version text.
    const std::string mail = "mailto:help@bakery.example?subject=My%20FeedBack%20About%20Crumbelle"
                             "&body=%0A%0A%20---------------------%0Av.%20" +
                             FeedbackMail::MyEscapeURL(engine::Platform::version());
    struct Case {
        int stars;
        const char* button;
        int status;
        std::vector<std::string> actions;
        std::string url;  // what the URL opener got ("" nothing)
    };
    // Rows with 4 or 5 stars reach the happy buttons, the others the unhappy ones. The two rows
    // that open a URL report nothing beyond their panel's own action; the other four add a second
    // action and open nothing.
    const Case cases[] = {
        {5, "btnHappySure", 1, {"positive"}, "https://store.example/crumbelle"},  // no store: its page
        {5, "btnHappyLater", 2, {"positive", "happy_Later"}, ""},
        {4, "btnHappyClose", 4, {"positive", "happy_close"}, ""},
        {3, "btnUnHappyLater", 3, {"negative", "UnHappy_Later"}, ""},
        {1, "btnFeedback", 3, {"negative"}, mail},
        {2, "btnUnHappyClose", 5, {"negative", "UnHappy_close"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameLog::Instance()->Reset();
        // Clears the last opened URL, which would otherwise still be there for the rows that
        // expect none.
        HeadlessPlatform();
        // btnUnHappyLater and btnFeedback both write 3, so without this delete the second of them
        // could pass on the value left by the first.
        prefs.DeleteKey("RateStatus");
        engine::Audio::Get().ClearHistory();
        RatePanel* panel = Open();
        int hidden = 0;
        panel->AddOnHideCompleteAction([&hidden] { ++hidden; });
        TapStar(panel, c.stars - 1);
        // Covers the longest path, the happy one: the wait, the slide, then the delay before its
        // buttons appear.
        Run(RatePanel::kReceiveDelay + RatePanel::kSlideSeconds + RatePanel::kButtonsDelay);
        engine::Button* button = Pressable(panel, c.button);
        ASSERT_NE(button, nullptr);
        button->Press();
        button->Press();  // a second tap in the same frame changes nothing
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Actions(), c.actions);
        EXPECT_EQ(OpenedUrl(), c.url);
        // Checked before another frame runs: the popup has left the stack already, and the double
        // press ran the hide action only once.
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(Stacked(), 0u);
        EXPECT_EQ(Played(kClick), 0);
        Frame();
        EXPECT_EQ(scene->FindObjectOfType<RatePanel>(), nullptr);
        // A review helper left by this row is removed, and the frame after it completes the
        // destruction, so the next row starts without one.
        if (RateHelper* helper = RateHelper::instance()) scene->Destroy(&helper->gameObject());
        Frame();
    }
    // These settings are static and outlive the test, so the defaults are put back for whatever
    // runs next.
    FeedbackMail::settings() = FeedbackSettings{};
}

TEST_F(RatePanelTest, ClosingTheQuestionLeavesThePlayerUnanswered) {
    RatePanel* panel = Open();
    Press(panel, "closeButton");
    // Unlike an answer button, this one plays the click and closes with an animation, so the stack
    // is read only after the scale-out time.
    Run(Dialog::kScaleOutSeconds);
    EXPECT_EQ(Stacked(), 0u);
    EXPECT_EQ(Played(kClick), 1);
    EXPECT_EQ(Status(), -1);
    EXPECT_TRUE(Actions().empty());
}

TEST(RatePanelEscape, EscapesPlusAmpersandSpacesAndNonAscii) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Non-ASCII text is UTF-8 and is escaped byte by byte: è is C3 A8 and becomes %C3%A8. The last
    // literal is split before its "e" because that letter is also a hex digit and would be read as
    // part of the \xA9 escape.
    const Case cases[] = {
        {"Crumbelle", "Crumbelle"},
        {"two words", "two%20words"},
        {"1+1", "1%2B1"},  // a plus the player wrote stays a plus
        {"bread&butter", "bread%26butter"},
        {"cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "cr%C3%A8me%20br%C3%BBl%C3%A9e"},  // crème brûlée
    };
    for (const Case& c : cases) EXPECT_EQ(RatePanel::MyEscapeURL(c.text), c.escaped) << c.text;
}

// ---- the store review ----

class RateHelperTest : public RatePanelTest {
public:
    void SetUp() override {
        RatePanelTest::SetUp();
        store = std::make_shared<FakeStore>();
    }
    RateHelper* Make() {
        RateHelper* helper = RateHelper::MakeSureExists();
        Frame();  // its first frame: phase 1
        return helper;
    }
    // Held through a shared pointer, so a test can change the answers and read the launches after
    // installing it as backend.
    std::shared_ptr<FakeStore> store;
};

TEST_F(RateHelperTest, WithoutAStoreThePhasesLogTheErrorAndTheStorePageOpens) {
    RateHelper* helper = Make();
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(engine::Log::RecentContains(
        "### Rate In App review could not open because of this error in phase 1 :\n ServiceNotAvailable"));
    EXPECT_FALSE(helper->playReviewInfo);
    // There is no ticket to launch, so this logs the missing one and falls back to the store page.
    helper->ShowInAppReview();
    EXPECT_TRUE(engine::Log::RecentContains("### Rate 3.launchFlowOperation received: playReviewInfo null?True"));
    EXPECT_EQ(OpenedUrl(), FeedbackMail::settings().storePage);
    // Made once: a second request finds it.
    EXPECT_EQ(RateHelper::MakeSureExists(), helper);
}

TEST_F(RateHelperTest, ATicketServesOneReviewFlowThenTheStorePage) {
    StoreReview::SetBackend(store);
    RateHelper* helper = Make();
    ASSERT_TRUE(helper->playReviewInfo);
    helper->ShowInAppReview();
    EXPECT_EQ(store->launched, std::vector<std::string>{"t1"});
    EXPECT_TRUE(engine::Log::RecentContains("### Rate 4.launchFlowOperation completed without error"));
    EXPECT_EQ(OpenedUrl(), "");
    // The launch used up t1. RequestReview therefore finds no ticket and opens the store page
    // instead of launching t1 again.
    EXPECT_FALSE(helper->playReviewInfo);
    helper->RequestReview();
    EXPECT_EQ(store->launched.size(), 1u);
    EXPECT_EQ(OpenedUrl(), FeedbackMail::settings().storePage);
    // A new phase 1 brings a new ticket; a failed launch is logged with its code.
    helper->PrepareInAppReview();
    // Set after the new ticket has arrived, so only phase 2 fails and t2 is still launched.
    store->launchAnswer = StoreReview::ErrorCode::LaunchFailed;
    helper->ShowInAppReview();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(store->launched, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(engine::Log::RecentContains(
        "### Rate In App review could not open because of this error in phase 2 :\n LaunchFailed"));
}

TEST_F(RateHelperTest, AnAnswerAfterTheHelperWentAndASecondHelperAreHarmless) {
    store->answerAtOnce = false;
    StoreReview::SetBackend(store);
    RateHelper* helper = Make();
    // Phase 1 has asked and is still waiting; the parked callback is called at the end of the
    // test.
    ASSERT_TRUE(store->heldTicketAnswer);
    // A second helper destroys its own object; the first stays the one.
    ASSERT_NE(scene->Instantiate(RateHelper::kResourcePath), nullptr);
    Frame();
    EXPECT_EQ(scene->FindObjectsOfType<RateHelper>().size(), 1u);
    EXPECT_EQ(RateHelper::instance(), helper);
    scene->Destroy(&helper->gameObject());
    Frame();
    EXPECT_EQ(RateHelper::instance(), nullptr);
    // The callback now outlives its helper. Nothing is left to check afterwards: the test passes
    // if the call returns without touching the destroyed object.
    store->heldTicketAnswer(StoreReview::ErrorCode::NoError, StoreReview::ReviewInfo{"late"});
}

}  // namespace
}  // namespace Qorbin::testing
