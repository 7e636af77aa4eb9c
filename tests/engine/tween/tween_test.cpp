/*
 * Exercises tweens through their handles, the static builders and the manager, and checks values,
 * handle state and callback order. The fixture tests create a tween, advance the scene with
 * `Steps` (0.1 s a step unless told otherwise) and compare the result with elapsed time over
 * duration, passed through the ease curve. Builders take no manager argument: they work on the
 * current one, so the fixture's manager has to be alive before a tween is made. Callbacks append
 * to the fixture's `log`, which some tests clear between phases so that later checks see fresh
 * lines. Reduced motion is static state shared by all managers, so its tests use a fixture that
 * switches it off again.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

namespace engine::tween_test {
namespace {

using TweenTest = TweenFixture;

// Ten linear steps cover the 1 s duration, with one OnUpdate per step, the last included. Complete
// fires before kill because the finished tween is killed automatically, and from then on the
// handle's controls do nothing.
TEST_F(TweenTest, PlaysToTheEndWithCallbacksInOrderThenGoesInert) {
    float v = 0;
    int updates = 0;
    Tween t = FloatTo(v, 10, 1).SetEase(Ease::Linear).OnStart(Log("start")).OnComplete(Log("complete"))
                  .OnKill(Log("kill")).OnUpdate([&] { ++updates; });
    EXPECT_EQ(v, 0) << "nothing moves before the first step";
    Steps(5);
    EXPECT_NEAR(v, 5, 1e-4);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5);
    Steps(5);
    // Exact comparison on purpose: the last step has to land on the end value itself, not on a sum
    // of rounded fractions.
    EXPECT_EQ(v, 10);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(log, (Lines{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    t.Complete();  // inert
    t.Restart();
    Steps(3);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(log.size(), 3u);
}

// No SetEase here. Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear curve
// would give 0.5.
TEST_F(TweenTest, DefaultCurveIsOutQuad) {
    float v = 0;
    FloatTo(v, 1, 1);
    Steps(5);
    EXPECT_NEAR(v, 0.75f, 1e-4);
}

// Elapsed stays at 0 while the delay runs, and OnStart waits with it. Time left over from the step
// that ends the delay carries into the tween: after 0.4 s, 0.1 of its 0.5 s has run, a fifth of
// the way from 2 to 4, so 2.4.
TEST_F(TweenTest, DelayHoldsTheStartAndOnStart) {
    float v = 2;
    Tween t = FloatTo(v, 4, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f).OnStart(Log("start"));
    Steps(2);
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t.Elapsed(), 0);
    Steps(2);  // 0.4 s: 0.1 s into the tween
    EXPECT_EQ(log, (Lines{"start"}));
    EXPECT_NEAR(v, 2.4f, 1e-4);
    Steps(4);
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(t.IsActive());
}

// After 0.7 s the tween is 0.5 s in. Starting from the changed value, halfway between 5 and 10 is
// 7.5; a start captured at creation would give 5.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0;
    FloatTo(v, 10, 1).SetDelay(0.2f).SetEase(Ease::Linear);
    Steps(1);
    v = 5;  // changed during the delay
    Steps(6);
    EXPECT_NEAR(v, 7.5f, 1e-4);
}

// Each loop lasts ten steps. Fifteen steps are halfway through the second loop: Restart gives 5,
// Incremental adds the finished loop for 15. A Yoyo with an even loop count ends at its start (0),
// with an odd one at the far end (10). The count -1 loops without end: after 37 steps the fourth
// pass is running backwards, 7 down from 10, so 3.
TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        int steps;
        float expected;
    } cases[] = {
        {LoopType::Restart, 2, 15, 5},     {LoopType::Restart, 2, 20, 10},  {LoopType::Yoyo, 2, 15, 5},
        {LoopType::Yoyo, 2, 13, 7},        {LoopType::Yoyo, 2, 20, 0},      {LoopType::Yoyo, 3, 30, 10},
        {LoopType::Incremental, 3, 15, 15}, {LoopType::Incremental, 3, 30, 30}, {LoopType::Yoyo, -1, 37, 3},
    };
    for (const Case& c : cases) {
        float v = 0;
        Tween t = FloatTo(v, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetAutoKill(false);
        Steps(c.steps);
        EXPECT_NEAR(v, c.expected, 1e-3) << int(c.type) << " loops " << c.loops << " steps " << c.steps;
        // The endless case would otherwise keep writing to `v`, which goes out of scope at the end
        // of this iteration.
        t.Kill();
    }
}

// The way back mirrors time, not the ease: 0.7^2 = 0.49. Easing the return leg afresh would give 1
// - 0.3^2 = 0.91.
TEST_F(TweenTest, YoyoPlaysTheCurveBackwards) {
    float v = 0;
    FloatTo(v, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Steps(13);  // 0.3 s into the way back: the value of 0.7 s on the way out
    EXPECT_NEAR(v, 0.49f, 1e-4);
}

// Relative adds the given value to the start, so `a` runs from 3 to 5. From swaps the ends, so `b`
// runs from 10 back to 3 and passes 6.5 halfway. From(true) does both: `c` starts at 3 + 1 = 4 and
// returns to 3.
TEST_F(TweenTest, RelativeAndFrom) {
    float a = 3, b = 3, c = 3;
    FloatTo(a, 2, 1).SetRelative().SetEase(Ease::Linear);
    FloatTo(b, 10, 1).From().SetEase(Ease::Linear);
    EXPECT_EQ(b, 10) << "From jumps to the given value at once";
    FloatTo(c, 1, 1).From(true).SetEase(Ease::Linear);
    EXPECT_EQ(c, 4);
    Steps(5);
    EXPECT_NEAR(a, 4, 1e-4);
    EXPECT_NEAR(b, 6.5f, 1e-4);
    Steps(5);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
}

// With the scale at 0, six steps move the real-time pair alone: 0.6 s passes the 0.5 s call. At
// scale 2, three steps then count as 0.6 s for the scaled pair, enough to fire its call too.
TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    FloatTo(scaled, 1, 1).SetEase(Ease::Linear);
    FloatTo(real, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    bool called = false, calledReal = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; });
    Tweens::DelayedCall(0.5f, [&] { calledReal = true; }, true);
    clock.SetTimeScale(0);
    Steps(6);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.6f, 1e-4);
    EXPECT_FALSE(called);
    EXPECT_TRUE(calledReal);
    clock.SetTimeScale(2);
    Steps(3);
    EXPECT_NEAR(scaled, 0.6f, 1e-4);
    EXPECT_TRUE(called);
}

// Both calls are due at 0.3 s, and one is killed at 0.2 s. The zero active count shows that
// neither a fired nor a cancelled call stays behind in the manager.
TEST_F(TweenTest, DelayedCallFiresOnceAndCanBeCancelled) {
    int fired = 0, cancelled = 0;
    Tweens::DelayedCall(0.3f, [&] { ++fired; });
    Tween c = Tweens::DelayedCall(0.3f, [&] { ++cancelled; });
    Steps(2);
    EXPECT_EQ(fired, 0);
    c.Kill();
    Steps(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillFiresOnlyOnKillAndCompleteFiresOnce) {
    float v = 0;
    Tween k = FloatTo(v, 1, 1).OnStart(Log("start")).OnComplete(Log("complete")).OnKill(Log("kill"));
    Steps(2);
    k.Kill();
    EXPECT_EQ(log, (Lines{"start", "kill"}));
    EXPECT_FALSE(k.IsActive());

    log.clear();
    float w = 0;
    // Auto-kill is off so that the handle can still be queried after completion. Complete skips
    // the 5 s delay yet still reports start before complete, and the second Complete adds nothing
    // to the log.
    Tween c = FloatTo(w, 7, 1).SetDelay(5).SetAutoKill(false).OnStart(Log("start")).OnComplete(Log("complete"));
    c.Complete();
    c.Complete();
    Steps(3);
    EXPECT_EQ(w, 7);
    EXPECT_TRUE(c.IsComplete());
    EXPECT_EQ(log, (Lines{"start", "complete"}));

    log.clear();
    float x = 0;
    // Kill(true) jumps to the end value and fires OnComplete before OnKill, unlike the plain Kill
    // above.
    FloatTo(x, 3, 1).OnComplete(Log("complete")).OnKill(Log("kill")).Kill(true);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(log, (Lines{"complete", "kill"}));
}

// A finished tween with auto-kill off stays active but is not playing. Restart writes the start
// value back at once, before any step, and OnStart fires a second time.
TEST_F(TweenTest, AutoKillOffKeepsTheTweenForRestart) {
    float v = 0;
    Tween t = FloatTo(v, 1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnStart(Log("start"));
    Steps(6);
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_EQ(v, 0);
    Steps(2);
    EXPECT_NEAR(v, 0.4f, 1e-4);
    EXPECT_EQ(log, (Lines{"start", "start"}));
}

// Paused steps are not caught up later: 0.2 s before and 0.2 s after the pause give 0.4.
TEST_F(TweenTest, PauseAndPlay) {
    float v = 0;
    Tween t = FloatTo(v, 1, 1).SetEase(Ease::Linear);
    Steps(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Steps(5);
    EXPECT_NEAR(v, 0.2f, 1e-4);
    t.Play();
    Steps(2);
    EXPECT_NEAR(v, 0.4f, 1e-4);
}

// The setter dereferences the object: after it is destroyed the tween must
// never call it again (ASan reports a use after free otherwise).
TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    GameObject* obj = scene.CreateObject("ball");
    Tween move = Tweens::Move(obj, {5, 0, 0}, 1).OnComplete(Log("complete")).OnKill(Log("kill"));
    // The lambdas hide the object from the manager, so the last argument names it as the target.
    // That link is what ends this tween along with the object.
    Tween generic = Tweens::To<float>([obj] { return obj->transform().localRotation(); },
                                      [obj](float r) { obj->transform().SetLocalRotation(r); }, 90, 1, obj)
                        .OnUpdate(Log("update"));
    Sequence seq = Tweens::NewSequence().Append(Tweens::Scale(obj, 2, 1)).AppendCallback(Log("seq callback"));
    seq.SetTarget(obj);
    Steps(2);
    log.clear();
    scene.Destroy(obj);
    Steps(1);  // destruction happens at the end of this frame
    // The tweens may still update during the frame that destroys the object, so the log is emptied
    // again. Only lines written after the destruction count.
    log.clear();
    Steps(12);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(generic.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Completing works on the two tweens of `a` in the order they were made and leaves `b` running.
// Killing the tween of `b` freezes it where it is and fires no OnComplete, so the log stays at two
// lines.
TEST_F(TweenTest, KillAndCompleteAllTweensOfATarget) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    Tweens::Move(a, {1, 2, 0}, 1).OnComplete(Log("a move"));
    Tweens::Scale(a, 3, 1).OnComplete(Log("a scale"));
    Tweens::Move(b, {9, 9, 0}, 1).OnComplete(Log("b move"));
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::CompleteTweensOf(a), 2);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(a->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(log, (Lines{"a move", "a scale"}));
    EXPECT_FALSE(Tweens::IsTweening(a));

    Steps(2);
    Vec3 at = b->transform().position();
    EXPECT_EQ(Tweens::KillTweensOf(b), 1);
    Steps(10);
    EXPECT_EQ(b->transform().position(), at);
    EXPECT_EQ(log.size(), 2u);
}

// Ids may be strings or integers. The final KillAll returns 0 because both tweens are already
// gone.
TEST_F(TweenTest, KillAndCompleteById) {
    float a = 0, b = 0;
    FloatTo(a, 1, 1).SetId("pulse");
    FloatTo(b, 1, 1).SetId(7);
    EXPECT_EQ(Tweens::CompleteById("pulse"), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenTest, TransformBuilders) {
    GameObject* parent = scene.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* o = scene.CreateObject("o", parent);
    // Move takes a world position. The parent sits at x = 10, so world 12 ends up as local 2.
    Tweens::Move(o, {12, 3, 0}, 1);
    Tweens::Scale(o, 2, 1);
    Tweens::Rotate(o, 90, 1);
    Steps(10);
    EXPECT_EQ(o->transform().localPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FLOAT_EQ(o->transform().rotation(), 90);

    // The single-axis builders leave the other components alone: x stays 2 under LocalMoveY, and y
    // and z stay 2 under ScaleX.
    Tweens::LocalMoveY(o, -1, 1);
    Tweens::ScaleX(o, 5, 1);
    Steps(10);
    EXPECT_EQ(o->transform().localPosition(), Vec3(2, -1, 0));
    EXPECT_EQ(o->transform().localScale(), Vec3(5, 2, 2));

    // The short way round: from 170 to -170 turns through 180, 20 degrees.
    o->transform().SetLocalRotation(170);
    Tweens::LocalRotate(o, -170, 1).SetEase(Ease::Linear);
    Steps(5);
    EXPECT_NEAR(o->transform().localRotation(), 180, 1e-3);
}

TEST_F(TweenTest, PunchSwingsAndEndsExactlyWhereItStarted) {
    struct Case {
        int vibrato;
        float elasticity;
        int expectedSwings;  // direction changes over the punch
    } cases[] = {{10, 1, 6}, {10, 0, 5}, {1, 0.5f, 1}};
    for (const Case& c : cases) {
        GameObject* o = scene.CreateObject("tile");
        o->transform().SetLocalScale({0.7f, 0.7f, 1});
        Tweens::PunchScale(o, {0.3f, 0.3f, 0}, 0.7f, c.vibrato, c.elasticity);
        float peak = 0, low = 1, previous = 0.7f, direction = 0;
        int turns = 0;
        // 420 steps of 1/600 s add up to the 0.7 s duration. Frames of 0.1 s would jump over the
        // swings and miss the peak.
        for (int i = 0; i < 420; ++i) {
            scene.Step(1 / 600.0f);
            float x = o->transform().localScale().x;
            peak = std::max(peak, x);
            low = std::min(low, x);
            float d = x - previous;
            // A turn is counted when the change per frame flips sign. Frames without change are
            // skipped, and the first movement just sets the direction, so the initial rise is no
            // turn.
            if (d != 0) {
                if (direction != 0 && (d > 0) != (direction > 0)) ++turns;
                direction = d;
            }
            previous = x;
        }
        SCOPED_TRACE(c.vibrato);
        EXPECT_EQ(o->transform().localScale(), Vec3(0.7f, 0.7f, 1));
        // The highest point is the rest scale plus the full punch, 0.7 + 0.3 = 1.
        EXPECT_NEAR(peak, 1.0f, 1e-3);
        // With elasticity 0 the scale springs back to rest without going below it; with elasticity
        // 1 it swings well under.
        if (c.elasticity == 0) {
            EXPECT_GE(low, 0.7f - 1e-6f);
        } else if (c.vibrato == 10) {
            EXPECT_LT(low, 0.5f);
        }
        EXPECT_EQ(turns, c.expectedSwings);
    }
}

// Height 2, two jumps, 1 s in all, so each jump takes 0.5 s. At 0.2 s the coin is 40% into the
// first, near the top; at 0.5 s it touches down between them. Along x it moves evenly, 4 * 0.2 =
// 0.8.
TEST_F(TweenTest, JumpArcsAndLandsOnTheEnd) {
    GameObject* o = scene.CreateObject("coin");
    Tween j = Tweens::Jump(o, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    Steps(2);
    EXPECT_NEAR(o->transform().position().x, 0.8f, 1e-4);
    EXPECT_GT(o->transform().position().y, 1.5f);
    Steps(3);  // between the two jumps: on the ground
    EXPECT_NEAR(o->transform().position().y, 0, 1e-4);
    Steps(5);
    EXPECT_EQ(o->transform().position(), Vec3(4, 0, 0));
    EXPECT_FALSE(j.IsActive());
}

// Two steps are inside the 0.5 s shake, six are past it, and by then the exact start position has
// to be back.
TEST_F(TweenTest, ShakeEndsAtTheStart) {
    GameObject* o = scene.CreateObject("shaky");
    o->transform().SetLocalPosition({1, 1, 0});
    Tweens::ShakePosition(o, {0.5f, 0.5f, 0}, 0.5f);
    Steps(2);
    EXPECT_NE(o->transform().localPosition(), Vec3(1, 1, 0));
    Steps(4);
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweensDuringAStep) {
    float a = 0, b = 0, c = 0, d = 0, junk = 0;
    Tween tb = FloatTo(b, 1, 1);
    Tween tc = FloatTo(c, 1, 5);
    // Declared before it is assigned because the callback captures it by reference and uses the
    // handle of its own tween.
    Tween self;
    self = FloatTo(a, 1, 1).OnUpdate([&] {
        // Elapsed is 0.1 and 0.2 on the first two steps, so the body below runs on the third,
        // while the manager is in the middle of stepping.
        if (self.Elapsed() < 0.25f) return;
        tb.Kill();
        tc.Complete();
        FloatTo(d, 1, 0.2f).SetEase(Ease::Linear);
        self.Kill();
    });
    for (int i = 0; i < 20; ++i) FloatTo(junk, 1, 10);  // churn so slots get reused
    Steps(3);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(d, 0) << "a tween made during the step starts on the next one";
    Tweens::KillAll();
    float e = 0;
    Tween te = FloatTo(e, 1, 1).SetEase(Ease::Linear);
    Steps(1);
    EXPECT_NEAR(e, 0.1f, 1e-4);
    (void)te;
}

// The index is the same for both handles, so it cannot tell them apart. Kill and Complete on the
// old one must leave the new tween in that slot running.
TEST_F(TweenTest, StaleHandlesStayInertAfterSlotReuse) {
    float a = 0, b = 0;
    Tween old = FloatTo(a, 1, 1);
    old.Kill();
    Tween fresh = FloatTo(b, 1, 1).SetEase(Ease::Linear);
    EXPECT_EQ(fresh.ref().index, old.ref().index) << "the slot is reused";
    old.Kill();
    old.Complete();
    Steps(5);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NEAR(b, 0.5f, 1e-4);
}

TEST_F(TweenTest, ColorAndVec2Values) {
    Color c = Color::White();
    Vec2 p{0, 0};
    Tweens::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0, 0, 0), 1).SetEase(Ease::Linear);
    Tweens::To<Vec2>([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2(2, 4), 1).SetEase(Ease::Linear);
    Steps(5);
    EXPECT_NEAR(c.g, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    Steps(5);
    EXPECT_EQ(c, Color(1, 0, 0, 0));
    EXPECT_EQ(p, Vec2(2, 4));
}

// The setter gets a value per step, not the starting 3, and the fourth step adds none because the
// tween has ended. Rounding absorbs float error.
TEST_F(TweenTest, FloatValueTween) {
    std::vector<int> seen;
    Tweens::Float(3, 0, 0.3f, [&](float v) { seen.push_back(int(std::lround(v))); }).SetEase(Ease::Linear);
    Steps(4);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

// Float tweens that have run a few frames are stepped on a fast path; every
// control and query must still see (and change) where they really are.
TEST_F(TweenTest, RunningFloatTweensAnswerEveryControlMidFlight) {
    auto outQuad = [](float t) { return 10 * (1 - (1 - t) * (1 - t)); };
    float older = 0, v = 0, u = 0, r = 0, k = 0;
    Tween first = FloatTo(older, 1, 1);
    Tween t = FloatTo(v, 10, 1);
    Tween self;
    // The curve gives 1.9, 3.6 and then 5.1, so the tween kills itself from inside its own setter
    // on the third step and `u` stays at 5.1.
    self = Tweens::To<float>([&u] { return u; }, [&](float x) {
        u = x;
        if (x > 5) self.Kill();
    }, 10.0f, 1);
    Tween restart = FloatTo(r, 10, 1).SetAutoKill(false);
    FloatTo(k, 10, 1).SetId("k");
    Steps(3);
    EXPECT_NEAR(v, outQuad(0.3f), 1e-4);
    EXPECT_NEAR(t.Elapsed(), 0.3f, 1e-5);

    t.Pause();
    Steps(2);
    EXPECT_NEAR(v, outQuad(0.3f), 1e-4);
    EXPECT_NEAR(t.Elapsed(), 0.3f, 1e-5);
    t.Play();
    first.Kill();  // the tweens after it move up in the active list
    // The hash of the string finds the tween that was tagged with the string itself.
    EXPECT_EQ(tweens.KillById(TweenSettings<Tween>::HashId("k")), 1);
    const float kAtKill = k;
    restart.Restart();
    // By now `t` has 0.4 s of running time, the pause left out, while `restart` is back at 0.1 s.
    Steps(1);
    EXPECT_NEAR(v, outQuad(0.4f), 1e-4);
    EXPECT_NEAR(r, outQuad(0.1f), 1e-4);
    EXPECT_EQ(k, kAtKill);
    EXPECT_NEAR(u, outQuad(0.3f), 1e-4);  // killed itself by its own setter at the first value past 5
    EXPECT_FALSE(self.IsActive());

    // Changing the ease keeps the elapsed time: at 0.5 s linear gives 5, where OutQuad would give
    // 7.5.
    t.SetEase(Ease::Linear);
    Steps(1);
    EXPECT_NEAR(v, 5, 1e-4);
    t.Complete();
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(t.IsActive());
    Steps(20);
    EXPECT_EQ(r, 10);
    EXPECT_TRUE(restart.IsComplete());
    // `first` was not paused with `t`, so it had run five steps when it was killed. The curve is
    // scaled to 10, hence the division.
    EXPECT_NEAR(older, outQuad(0.5f) / 10, 1e-5);
}

// A plain TEST, since the fixture's own manager would make Current non-null. Without a manager a
// builder returns an inactive handle, and destroying the inner manager makes the outer one current
// again.
TEST(TweenManagerTest, CurrentIsTheNewestLiveManager) {
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_FALSE(Tweens::DelayedCall(1, [] {}).IsActive());
    {
        TweenManager outer;
        {
            TweenManager inner;
            EXPECT_EQ(TweenManager::Current(), &inner);
        }
        EXPECT_EQ(TweenManager::Current(), &outer);
    }
    EXPECT_EQ(TweenManager::Current(), nullptr);
}

}  // namespace
}  // namespace engine::tween_test

namespace engine::tween_test {
namespace {

// Reduced motion: everything plays three times faster, so what waits on a tween
// waits a third as long; punches and shakes stay put, jumps go straight and
// nothing overshoots. Off again, the same tweens play as made.
class ReducedMotion : public TweenFixture {
protected:
    // The setting is static and would outlive the test. A destructor restores it even when a fatal
    // assertion ends the body early.
    ~ReducedMotion() override { TweenManager::SetReducedMotion(false); }
};

// 0.9 s shrinks to 0.3 s and 1.5 s to 0.5 s, so the tween ends on step three and the call fires on
// step five. With the setting off, the same duration needs all nine steps.
TEST_F(ReducedMotion, TweensAndDelayedCallsTakeAThirdOfTheirTime) {
    TweenManager::SetReducedMotion(true);
    float value = 0;
    FloatTo(value, 1, 0.9f).OnComplete(Log("tween"));
    Tweens::DelayedCall(1.5f, Log("call"));
    Steps(3);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(log, Lines{"tween"});
    Steps(2);
    EXPECT_EQ(log, (Lines{"tween", "call"}));

    TweenManager::SetReducedMotion(false);
    value = 0;
    FloatTo(value, 1, 0.9f).OnComplete(Log("as made"));
    Steps(3);
    EXPECT_LT(value, 1);
    Steps(6);
    EXPECT_EQ(log.back(), "as made");
}

TEST_F(ReducedMotion, PunchesShakesAndJumpsHoldTheirLine) {
    GameObject* punched = scene.CreateObject("punched");
    GameObject* shaken = scene.CreateObject("shaken");
    GameObject* jumper = scene.CreateObject("jumper");
    TweenManager::SetReducedMotion(true);
    Tweens::PunchScale(punched, {0.3f, 0.3f, 0}, 0.6f, 10, 1);
    Tweens::ShakePosition(shaken, {20, 20, 0}, 0.6f);
    Tweens::Jump(jumper, {3, 0, 0}, 5, 1, 0.6f);
    // OutBack normally runs past its end value before settling, which makes it the probe for
    // overshoot. It shares the object with the jump, but one writes scale and the other position.
    Tweens::ScaleX(jumper, 2, 0.6f).SetEase(Ease::OutBack);
    float highest = 0, widest = 0;
    // The 0.6 s durations shrink to 0.2 s, so three steps of 0.05 s sample the motion while it is
    // under way. The 0.1 s step after the loop carries it past the end.
    for (int i = 0; i < 3; ++i) {
        Steps(1, 0.05f);
        EXPECT_EQ(punched->transform().localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(shaken->transform().localPosition(), Vec3(0, 0, 0));
        highest = std::max(highest, jumper->transform().localPosition().y);
        widest = std::max(widest, jumper->transform().localScale().x);
    }
    EXPECT_EQ(highest, 0) << "a jump goes straight";
    Steps(1);
    EXPECT_NEAR(jumper->transform().localPosition().x, 3, 1e-4f);
    EXPECT_LE(widest, 2) << "no overshoot";
}

}  // namespace
}  // namespace engine::tween_test
