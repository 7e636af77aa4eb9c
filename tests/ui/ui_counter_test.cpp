/*
 * Drives the UI counters, the event button, the slot row and the loading spinner through simulated
 * frames, and checks what they show on the way as well as at the end. A counter is wired to its
 * text, slider or ring by hand, then given a start with InitializeCounter, and only then changed
 * with AddToCounter. The stored total moves at once while the display catches up over the
 * following frames, so the tests step time with Frame and Run before they read it.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/spinner.h"
#include "ui/ui_counter.h"
#include "ui/ui_horizontal_layout_positioner.h"
#include "ui/ui_radial_counter.h"
#include "ui/ui_segmented_counter.h"
#include "ui_test_fixture.h"

namespace Qorbin::testing {
namespace {

// Builds the widgets that a counter writes to, all in the fixture's scene.
class CounterTest : public UiTest {
protected:
    engine::Text* MakeText(const std::string& name) {
        auto* rt = engine::RectTransform::Create(*scene, name, root());
        return rt->gameObject().AddBehaviour<engine::Text>();
    }
    // A bar with a fill rect holding an image.
    engine::Slider* MakeBar(const std::string& name) {
        // The fill is a child of the bar's background, and the slider is told of it explicitly
        // through SetFillRect.
        engine::Image* back = MakeImage(name, {0, 0}, {400, 40});
        auto* slider = back->gameObject().AddBehaviour<engine::Slider>();
        engine::Image* fill = MakeImage(name + "Fill", {0, 0}, {400, 40}, &back->gameObject());
        slider->SetFillRect(fill->gameObject().GetBehaviour<engine::RectTransform>());
        return slider;
    }
    // For labels that hold a plain number: stoi throws on text without leading digits, and would
    // read "3/5" as 3.
    int Shown(const engine::Text* t) const { return std::stoi(t->text()); }
};

TEST_F(CounterTest, TextCountsDownFromTheShownNumber) {
    engine::Text* text = MakeText("coinCounter");
    auto* counter = scene->CreateObject("counter")->AddBehaviour<UICounter>();
    counter->counterText = text;
    counter->InitializeCounter(100, 0);
    EXPECT_EQ(text->text(), "100");

    // The total is 60 as soon as the call returns; only the text lags behind, which is why the two
    // are checked separately.
    counter->AddToCounter(-40);
    EXPECT_EQ(counter->currentAmount, 60);
    std::vector<int> seen;
    for (int i = 0; i < 41; ++i) {  // 0.68 s
        Frame();
        seen.push_back(Shown(text));
    }
    // The very first frame must already have moved the number.
    EXPECT_LT(seen.front(), 100);
    EXPECT_GT(seen[29], 60);  // still counting at 0.5 s
    // Neighbouring frames may show the same whole number, so equal values pass; only a step back
    // up fails.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    Run(0.05f);
    EXPECT_EQ(text->text(), "60");
}

// A gift of the int limit's size (a modded gift tier) holds the counter at the limit, as
// the profile's count is held, instead of wrapping below zero.
TEST_F(CounterTest, AddsAreHeldAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int start, add, total;
    };
    // Covers both limits, a start already at the limit, and two sums that fit: kMax - 5 + 3 stays
    // kMax - 2, and 0 + kMax lands exactly on the limit.
    const Case cases[] = {{100, kMax, kMax}, {kMax, 1, kMax}, {kMax - 5, 3, kMax - 2}, {-10, kMin, kMin}, {0, kMax, kMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.add);
        engine::Text* text = MakeText("coinCounter");
        auto* counter = scene->CreateObject("counter")->AddBehaviour<UICounter>();
        counter->counterText = text;
        counter->InitializeCounter(c.start, 0);
        counter->AddToCounter(c.add);
        EXPECT_EQ(counter->currentAmount, c.total);
        // Checks the frames in between too, because a value on its way to the limit can leave the
        // int range even when the total does not.
        for (int i = 0; i < 50; ++i) {
            Frame();
            // Read as long long so that a number past the int limits reaches the comparisons
            // below; stoi would throw on it.
            const long long shown = std::stoll(text->text());
            EXPECT_LE(shown, kMax);
            EXPECT_GE(shown, kMin);
        }
        EXPECT_EQ(text->text(), std::to_string(c.total));
    }
}

TEST_F(CounterTest, ASecondAddCountsOnFromWhereTheFirstHadGot) {
    engine::Text* text = MakeText("coinCounter");
    auto* counter = scene->CreateObject("counter")->AddBehaviour<UICounter>();
    counter->counterText = text;
    counter->InitializeCounter(0, 0);
    counter->AddToCounter(100);
    Run(0.2f);
    // The count must be under way here, or the second add would not interrupt anything.
    const int midway = Shown(text);
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    // The total becomes 110, but the display goes on from `midway`, neither dropping back to 0 nor
    // jumping to 100.
    counter->AddToCounter(10);
    Frame();
    EXPECT_GE(Shown(text), midway);
    EXPECT_LT(Shown(text), 100);  // not from the old total
    Run(0.7f);
    EXPECT_EQ(text->text(), "110");
}

TEST_F(CounterTest, BarFillsThenShowsItsObjects) {
    engine::Slider* bar = MakeBar("bar");
    engine::Text* label = MakeText("label");
    engine::GameObject* reward = scene->CreateObject("reward");
    auto* counter = scene->CreateObject("counter")->AddBehaviour<UICounter>();
    counter->counterType = UICounter::CounterType::Bar;
    counter->fillSlider = bar;
    counter->counterText = label;
    counter->activateObjectsWhenFull = true;
    counter->objectsToActivate = {reward};
    counter->shiningMaterial = std::make_shared<engine::Material>("Shine");

    // A bar counter takes the second argument as its capacity: it becomes the slider's maximum and
    // the "/5" of the label.
    counter->InitializeCounter(3, 5);
    EXPECT_EQ(bar->maxValue(), 5);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(label->text(), "3/5");
    EXPECT_FALSE(reward->activeSelf());
    ASSERT_TRUE(counter->currentMat);
    // The counter animates a material of its own, so the shine's time does not leak into the
    // shared one. -1 is the value while the shine is at rest.
    EXPECT_NE(counter->currentMat, counter->shiningMaterial);
    EXPECT_EQ(counter->currentMat->GetFloat("_TimeValue"), -1);

    counter->AddToCounter(2);
    // The steps come in order: the label still reads 3/5 at 0.1 s, changes by 0.25 s, and the
    // reward appears later, by 0.45 s.
    Run(0.1f);
    EXPECT_EQ(label->text(), "3/5");
    Run(0.15f);
    EXPECT_EQ(label->text(), "5/5");
    EXPECT_FALSE(reward->activeSelf());
    Run(0.2f);
    EXPECT_NEAR(bar->value(), 5, 1e-4f);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_GT(counter->currentMat->GetFloat("_TimeValue"), 2);  // the shine runs

    // Hiding the counter has to put the shine back to rest, or it would be found half run when
    // shown again.
    counter->gameObject().SetActive(false);
    EXPECT_EQ(counter->currentMat->GetFloat("_TimeValue"), -1);
    EXPECT_FALSE(counter->matTimeStarted);
}

TEST_F(CounterTest, RingFillRunsFromTenToNinetyPercent) {
    struct Case {
        int amount, capacity;
        float fill;
    };
    // The fill is 0.1 + 0.8 * amount / capacity: 3 of 10 gives 0.1 + 0.24 = 0.34. A capacity of 0
    // gives the empty ring's 0.1 instead of a division by zero.
    const Case cases[] = {{3, 10, 0.34f}, {0, 10, 0.1f}, {10, 10, 0.9f}, {5, 20, 0.3f}, {0, 0, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " of " + std::to_string(c.capacity));
        EXPECT_NEAR(UIRadialCounter::RingFill(c.amount, c.capacity), c.fill, 1e-5f);
    }
}

// An event button with its ring, claim badge and timer wired up, but with no event attached and no
// amount set; each test adds what it needs.
class EventButtonTest : public CounterTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the objects below are created in its scene.
        CounterTest::SetUp();
        engine::Image* ringImage = MakeImage("ring");
        ring = ringImage;
        badge = scene->CreateObject("claimButton");
        timer = scene->CreateObject("timerObject");
        timerText = MakeText("timerText");
        button = scene->CreateObject("deliciousWeekButton")->AddBehaviour<UIRadialCounter>();
        button->counterType = UICounter::CounterType::Radial;
        button->radialFill = ringImage;
        button->claimButton = badge;
        button->timerObject = timer;
        button->timerText = timerText;
    }
    // Stands for the attached event; the hooks only compare its address.
    TimedEvent* Event() { return reinterpret_cast<TimedEvent*>(&eventStorage); }

    alignas(16) unsigned char eventStorage[64] = {};
    engine::Handle<engine::Image> ring;
    engine::GameObject* badge = nullptr;
    engine::GameObject* timer = nullptr;
    engine::Text* timerText = nullptr;
    UIRadialCounter* button = nullptr;
};

TEST_F(EventButtonTest, HidesItselfWhenCreatedAndFillsByProgress) {
    EXPECT_FALSE(button->gameObject().activeSelf());
    button->gameObject().SetActive(true);
    int refreshed = 0;
    UIRadialCounter::eventHooks().showEventButtons = [&] { ++refreshed; };

    button->InitializeCounter(3, 10);
    EXPECT_NEAR(ring->fillAmount(), 0.34f, 1e-5f);
    // 7 of 10 is a fill of 0.1 + 0.56 = 0.66, reached within 0.75 s.
    button->AddToCounter(4);
    Run(0.3f);
    EXPECT_GT(ring->fillAmount(), 0.34f);
    EXPECT_LT(ring->fillAmount(), 0.66f);
    Run(0.45f);
    EXPECT_NEAR(ring->fillAmount(), 0.66f, 1e-5f);
    EXPECT_EQ(refreshed, 0);
    button->AddToCounter(3);
    // The hook fires inside AddToCounter when the amount reaches the capacity, before the ring has
    // finished moving.
    EXPECT_EQ(refreshed, 1);  // exactly full
    Run(0.75f);
    EXPECT_NEAR(ring->fillAmount(), 0.9f, 1e-5f);
}

TEST_F(EventButtonTest, EveryRewardClaimedMeansAFullRing) {
    // Captured by reference, so the test can switch the hook's answer between calls.
    bool claimed = false;
    UIRadialCounter::eventHooks().allStepRewardsClaimed = [&](const TimedEvent& e) {
        EXPECT_EQ(&e, Event());
        return claimed;
    };
    button->InitializeCounter(3, 10);
    button->SetEvent(Event());
    EXPECT_TRUE(button->set);
    EXPECT_NEAR(ring->fillAmount(), 0.34f, 1e-5f);
    claimed = true;
    button->AddToCounter(2);
    // A full 1, not the 0.9 of a full count, and without any frames in between. The add itself is
    // dropped: the amount stays 3.
    EXPECT_EQ(ring->fillAmount(), 1);
    EXPECT_EQ(button->currentAmount, 3);

    button->ToggleClaimButton(false);
    // Lowered by hand, so that only SetEvent can have filled the ring again.
    ring->SetFillAmount(0.2f);
    button->SetEvent(Event());
    EXPECT_EQ(ring->fillAmount(), 1);
}

TEST_F(EventButtonTest, BadgeAndTimerTakeTurns) {
    button->SetNotificationIcon(2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    button->SetNotificationIcon(0);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(timer->activeSelf());
    button->ToggleClaimButton(true);
    EXPECT_TRUE(badge->activeSelf());
    // Showing the claim button fills the ring as well, even with no amount set.
    EXPECT_EQ(ring->fillAmount(), 1);
}

TEST_F(EventButtonTest, CountsDownToTheEventsEnd) {
    clock.SetNow(engine::DateTime::FromCivil(2026, 3, 1, 10, 0, 0));
    // The button hid itself on creation, so it is shown before frames are expected to update its
    // text.
    button->gameObject().SetActive(true);
    button->SetEvent(Event());
    // 2 h 5 min 30 s after the clock's time; the seconds are dropped.
    button->SetEndDate("2026/03/01 12:05:30 PM");
    Frame();
    EXPECT_EQ(timerText->text(), "2h 5m");
    // An end equal to the current time already counts as over.
    button->SetEndDate("2026/03/01 10:00:00 AM");
    Frame();
    EXPECT_EQ(timerText->text(), "Finished");
    button->SetEndDate("not a date");
    Frame();
    EXPECT_EQ(timerText->text(), "Finished");
}

TEST_F(EventButtonTest, TimeSpanTextDropsTheLowerParts) {
    // Shows the largest unit and the one below it, even when that is zero, as in "1d 0h".
    // Fractions are cut, not rounded: 59.9 stays "59s".
    const std::pair<double, const char*> cases[] = {
        {2 * 86400 + 5 * 3600 + 59, "2d 5h"}, {86400, "1d 0h"}, {3 * 3600 + 50, "3h 0m"},
        {4 * 60 + 7, "4m 7s"},               {60, "1m 0s"},    {59.9, "59s"},
        {0.5, "0s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UIRadialCounter::TimeSpanText(seconds), text) << seconds;
}

TEST_F(CounterTest, SegmentedCurveAtItsEdges) {
    struct Case {
        float amount, value;
    };
    // The limits 5, 20, 50 and 90 sit at 25, 50, 75 and 100 on the bar, with straight lines
    // between them and 8 at zero. So 2.5 gives 8 + 17 / 2 = 16.5, and anything past 90 stays at
    // 100.
    const Case cases[] = {{0, 8},   {5, 25},   {20, 50}, {50, 75},        {90, 100},
                          {200, 100}, {2.5f, 16.5f}, {12, 25 + 25.0f / 15 * 7}, {70, 87.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_NEAR(UISegmentedCounter::DisplayValue(c.amount, 5, 20, 50, 90), c.value, 1e-3f);
    }
    // Segments without width do not divide by zero.
    EXPECT_NEAR(UISegmentedCounter::DisplayValue(10, 5, 5, 50, 90), 50 + 25.0f / 45 * 5, 1e-3f);
}

// The callback must hear each whole amount once and in order, however many frames the count takes.
TEST_F(CounterTest, SegmentedCounterCountsThroughEveryAmount) {
    engine::Slider* bar = MakeBar("progressBar");
    auto* counter = scene->CreateObject("counter")->AddBehaviour<UISegmentedCounter>();
    counter->fillSlider = bar;
    std::vector<int> heard;
    counter->checkRewardButtons = [&](int amount) { heard.push_back(amount); };
    counter->InitializeCounter(0, 100);
    EXPECT_EQ(bar->maxValue(), 100);
    EXPECT_NEAR(bar->value(), 8, 1e-4f);

    counter->AddToCounter(12);
    Run(0.6f);
    EXPECT_LT(bar->value(), 36.6f);
    Run(0.65f);
    // 12 lies 7 of 15 steps into the second segment: 25 + 25 / 15 * 7 = 36.667.
    EXPECT_NEAR(bar->value(), 36.667f, 1e-3f);
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(heard, expected);
}

TEST_F(CounterTest, LayoutGrowsToTheAmountAndShrinksToOneMore) {
    auto* row = engine::RectTransform::Create(*scene, "rewardRow", root());
    auto* slot = engine::RectTransform::Create(*scene, "slot", &row->gameObject());
    slot->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* layout = row->gameObject().AddBehaviour<UIHorizontalLayoutPositioner>();
    layout->positionHolder = &slot->gameObject();
    Frame();
    ASSERT_EQ(layout->GetPositionHolders().size(), 1u);

    layout->SetLayout(5);
    ASSERT_EQ(layout->GetPositionHolders().size(), 5u);
    EXPECT_EQ(row->gameObject().childCount(), 5u);
    for (std::size_t i = 1; i < 5; ++i) {
        auto* a = layout->positionHolders[i - 1]->GetBehaviour<engine::RectTransform>();
        auto* b = layout->positionHolders[i]->GetBehaviour<engine::RectTransform>();
        // 120 between neighbours: the slot's width of 100 and a gap of 20.
        EXPECT_NEAR(b->anchoredPosition().x - a->anchoredPosition().x, 120, 1e-3f);
    }
    // Shrinking keeps one slot more than asked for, so five become three.
    layout->SetLayout(2);
    EXPECT_EQ(layout->GetPositionHolders().size(), 3u);
    layout->SetLayout(3);  // neither more nor fewer than one extra: unchanged
    EXPECT_EQ(layout->GetPositionHolders().size(), 3u);
    layout->ClearHolders();
    ASSERT_EQ(layout->GetPositionHolders().size(), 1u);
    // The slot that survives is the original one, which the others are made from.
    EXPECT_EQ(layout->positionHolders[0].Get(), &slot->gameObject());
    // The child count is read after a frame, once the removed slots have left the row.
    Frame();
    EXPECT_EQ(row->gameObject().childCount(), 1u);
}

TEST_F(CounterTest, SpinnerTurnsByRealTimeEvenWhenPaused) {
    auto* spinner = scene->CreateObject("spinner")->AddBehaviour<LoadingSpinner>();
    spinner->speed = 90;
    clock.SetTimeScale(0);
    const double before = clock.realtimeSinceStartup();
    Run(0.5f);
    // About 45 degrees in half a second at speed 90; the check below makes sure that real time did
    // pass while the scaled time stood still.
    const double turned = (clock.realtimeSinceStartup() - before) * 90;
    // The angle follows from the absolute real time, not from a sum of frame steps, wrapped at 360
    // and negative for a clockwise turn.
    float expected = -float(std::fmod(clock.realtimeSinceStartup() * 90, 360.0));
    EXPECT_GT(turned, 40);
    EXPECT_NEAR(spinner->transform().rotation(), expected, 1e-3f);
}

}  // namespace
}  // namespace Qorbin::testing
