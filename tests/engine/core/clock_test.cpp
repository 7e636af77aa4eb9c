// The clock: frame time follows the time scale, real time and the wall clock
// do not; fixed-step mode; the wall clock is settable and does not drift.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "recorder.h"

namespace coretest {
namespace {

using engine::Clock;
using engine::DateTime;

// One real second passes in the test, so expectedTime is also the scale in effect, and the
// deltaTime check uses it as such.
struct ScaleCase {
    float scale;
    double expectedTime;  // after one real second
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, ScalesFrameTimeButNotRealTimeOrTheWallClock) {
    Clock clock;
    const DateTime start = clock.Now();
    clock.SetTimeScale(GetParam().scale);
    // Sixty steps of 1/60 s make one second. At scale 0.5 time() reaches 0.5, while real time and
    // the wall clock reach 1.
    for (int i = 0; i < 60; ++i) clock.Advance(Clock::kFixedStep);

    EXPECT_NEAR(clock.time(), GetParam().expectedTime, 1e-5);
    EXPECT_NEAR(clock.realtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), Clock::kFixedStep);
    EXPECT_FLOAT_EQ(clock.deltaTime(), Clock::kFixedStep * float(GetParam().expectedTime));
    EXPECT_NEAR(clock.Now().SecondsSince(start), 1.0, 1e-6);
    EXPECT_EQ(clock.frameCount(), 60);
}

// A negative scale counts as 0: with -3 the frame time stands still instead of running backwards.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{1, 1}, ScaleCase{0.5f, 0.5}, ScaleCase{2, 2},
                                           ScaleCase{0, 0}, ScaleCase{-3, 0}));

TEST(ClockTest, WallClockDoesNotDriftOverADayOfFrames) {
    Clock clock;
    clock.SetNow(DateTime::FromCivil(2023, 12, 13, 23, 59, 59));
    // One second of frames crosses midnight. The remaining 86399 seconds, over five million steps,
    // end one second before the next midnight, where a small error per step would have added up to
    // a visible one.
    for (int i = 0; i < 60; ++i) clock.Advance(Clock::kFixedStep);
    EXPECT_EQ(clock.Now().ToGameString(), "2023/12/14 12:00:00 AM");
    for (int i = 0; i < 60 * (86400 - 1); ++i) clock.Advance(Clock::kFixedStep);
    EXPECT_EQ(clock.Now().ToGameString(), "2023/12/14 11:59:59 PM");
}

TEST(ClockTest, SetNowRestartsTheWallClockFromTheGivenDate) {
    Clock clock;
    for (int i = 0; i < 30; ++i) clock.Advance(Clock::kFixedStep);
    const DateTime eve = DateTime::FromCivil(2023, 12, 31, 23, 59, 59);
    // The half second already run must not leak into the new date, so Now() equals the given value
    // exactly. Real time keeps it: 0.5 + 1 = 1.5 s.
    clock.SetNow(eve);
    EXPECT_EQ(clock.Now(), eve);
    clock.Advance(1.0f);
    EXPECT_EQ(clock.Now().ToGameString(), "2024/01/01 12:00:00 AM");
    EXPECT_NEAR(clock.realtimeSinceStartup(), 1.5, 1e-5) << "real time is not reset by SetNow";
}

TEST(ClockTest, BadStepsCountAsZero) {
    Clock clock;
    // A NaN let into the running sums would stay there for good, since adding to NaN gives NaN.
    clock.Advance(-1);
    clock.Advance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(clock.time(), 0);
    EXPECT_EQ(clock.realtimeSinceStartup(), 0);
    EXPECT_EQ(clock.deltaTime(), 0);
}

TEST(ClockTest, TickUsesTheFixedStepUnlessSwitchedOff) {
    Clock clock;
    ASSERT_TRUE(clock.fixedStep());
    // In fixed-step mode the measured 0.25 s is ignored; after switching it off the same argument
    // counts.
    clock.Tick(0.25f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), Clock::kFixedStep);
    clock.SetFixedStep(false);
    clock.Tick(0.25f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.25f);
}

TEST(ClockTest, SceneStepAdvancesByTheFixedStepAndBehavioursSeeIt) {
    Clock clock;
    Journal journal;  // outlives the scene, which records its teardown
    engine::Scene scene(clock);
    clock.SetTimeScale(0.5f);
    // No valid step gives -1, so the final check also fails if the update never ran.
    float seenDelta = -1;
    auto* r = scene.CreateObject("timer")->AddBehaviour<Recorder>(journal, "t");
    r->onUpdate = [&seenDelta](Recorder& self) { seenDelta = self.scene().clock().deltaTime(); };
    scene.Step();
    scene.Step();
    EXPECT_FLOAT_EQ(seenDelta, Clock::kFixedStep * 0.5f);
    EXPECT_EQ(clock.frameCount(), 2);
    EXPECT_NEAR(clock.realtimeSinceStartup(), 2.0 / 60, 1e-6);
}

}  // namespace
}  // namespace coretest
