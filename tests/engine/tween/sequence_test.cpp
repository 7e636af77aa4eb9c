/*
 * Plays sequences on a clock stepped by 0.1 s and compares the order and times of their callbacks
 * with a timeline worked out by hand. Steps are laid out first, then the scene is stepped, and the
 * manager drives the sequence, which in turn drives its children. The children write to local
 * floats or transforms, while callbacks append to the fixture's shared log. Later tests cut the
 * playback short with Complete, Kill or a destroyed target, or change it with delays, eases and
 * loops.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween_fixture.h"

namespace engine::tween_test {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // A linear float tween that logs "<name> start" / "<name> end" with the clock time.
    Tween Part(const std::string& name, float& value, float end, float duration) {
        // The tween keeps a reference to `value`, so that variable must outlive the tween; the
        // name is copied into the callbacks.
        return FloatTo(value, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(name + " start " + Now()); })
            .OnComplete([this, name] { log.push_back(name + " end " + Now()); });
    }
    TweenCallback Mark(const std::string& name) {
        return [this, name] { log.push_back(name + " " + Now()); };
    }
    // Clock time rounded to a tenth, so that the error from adding up 0.1f steps cannot change a
    // log line.
    std::string Now() const {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", std::round(clock.time() * 10) / 10);
        return buf;
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTheSteps) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Part("a", a, 1, 1))
        .Join(Part("b", b, 1, 0.5f))
        .AppendInterval(0.5f)
        .Join(Part("c", c, 1, 0.2f))   // joins the interval's start
        .Append(Part("d", d, 1, 0.5f))
        .Insert(0.3f, Part("e", e, 1, 0.1f))
        .PrependInterval(0.2f)
        .AppendCallback(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.2f);
    Steps(25);
    EXPECT_EQ(log, (Lines{"a start 0.2", "b start 0.2", "e start 0.5", "e end 0.6", "b end 0.7", "a end 1.2",
                        "c start 1.2", "c end 1.4", "d start 1.7", "d end 2.2", "done 2.2"}));
    EXPECT_EQ(a + b + c + d + e, 5);
    EXPECT_FALSE(s.IsActive());
}

// Both moves are built while x is 0. The second must read its start value when its turn comes:
// halfway from 2 to 1 is 1.5, whereas a start taken at build time would give 0.5.
TEST_F(SequenceTest, ChildValuesFollowTheTimelineAndChainStartValues) {
    GameObject* o = scene.CreateObject("o");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(o, 2, 1).SetEase(Ease::Linear)).Append(Tweens::MoveX(o, 1, 1).SetEase(Ease::Linear));
    Steps(5);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-4);
    Steps(10);
    EXPECT_NEAR(o->transform().position().x, 1.5f, 1e-4) << "the second move starts where the first ended";
    Steps(5);
    EXPECT_EQ(o->transform().position().x, 1);
}

TEST_F(SequenceTest, PrependAndDelayedChildren) {
    float a = 0, b = 0, c = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Part("a", a, 1, 0.5f)).Append(Part("b", b, 1, 0.5f).SetDelay(0.3f)).Join(Part("c", c, 1, 0.1f));
    s.Prepend(Part("p", c, 1, 0.2f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Steps(16);
    // Events fire in the step that reaches them; the first step reaches time 0.
    EXPECT_EQ(log, (Lines{"p start 0.1", "p end 0.2", "a start 0.2", "a end 0.7", "b start 1.0", "c start 1.0",
                        "c end 1.1", "b end 1.5"}));
}

// The whole tree is completed in timeline order, even parallel nested
// sequences whose callbacks interleave.
TEST_F(SequenceTest, CompleteBeforeLaterStepsStartedFiresEverythingOnceInOrder) {
    GameObject* o = scene.CreateObject("o");
    float a = 0, b = 0;
    Sequence inner1 = Tweens::NewSequence().OnStart(Log("inner1 start")).OnComplete(Log("inner1 end"));
    inner1.AppendInterval(0.3f).AppendCallback(Log("inner1 @0.3")).Append(Part("b", b, 5, 0.2f));
    Sequence inner2 = Tweens::NewSequence().OnStart(Log("inner2 start")).OnComplete(Log("inner2 end"));
    inner2.InsertCallback(0.2f, Log("inner2 @0.2")).AppendInterval(0.6f);

    Sequence s = Tweens::NewSequence().OnStart(Log("seq start")).OnComplete(Log("seq end")).OnKill(Log("seq kill"));
    // On this timeline a ends at 1, where both inner sequences begin. The callbacks then fall at
    // 1.05, 1.2 (inner2) and 1.3 (inner1, followed by b), and the move comes after both inner
    // sequences.
    s.Append(Part("a", a, 3, 1))
        .AppendCallback(Log("cb @1"))
        .Append(inner1)
        .Join(inner2)
        .Append(Tweens::Move(o, {1, 2, 0}, 0.5f).OnComplete(Log("move end")))
        .InsertCallback(1.05f, Log("cb @1.05"));
    Steps(3);
    log.clear();
    s.Complete();
    // The stamps all read 0.3 because Complete plays the rest within one call, while the clock
    // stands still.
    EXPECT_EQ(log, (Lines{"a end 0.3", "cb @1", "inner1 start", "inner2 start", "cb @1.05", "inner2 @0.2",
                        "inner1 @0.3", "b start 0.3", "b end 0.3", "inner1 end", "inner2 end", "move end",
                        "seq end", "seq kill"}));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 0));
    std::size_t n = log.size();
    s.Complete();
    Steps(20);
    EXPECT_EQ(log.size(), n);
}

// Complete skips the 3 s delay but still fires OnStart first. With auto-kill off the handle stays
// valid, so the second Complete really reaches a finished sequence and must fire nothing; the 4 s
// of steps show that it does not play again either.
TEST_F(SequenceTest, CompleteOfAnUnstartedSequenceAndCompletingTwice) {
    float a = 0;
    Sequence s = Tweens::NewSequence().SetAutoKill(false).SetDelay(3).OnStart(Log("start")).OnComplete(Log("end"));
    s.PrependCallback(Log("first")).Append(Part("a", a, 2, 1)).AppendCallback(Log("last"));
    s.Complete();
    s.Complete();
    Steps(40);
    EXPECT_EQ(log, (Lines{"start", "first", "a start 0.0", "a end 0.0", "last", "end"}));
    EXPECT_EQ(a, 2);
    EXPECT_TRUE(s.IsComplete());
}

// Kill leaves the value where the last step put it, 0.3 after three steps, and fires neither the
// child's end nor the sequence's OnComplete.
TEST_F(SequenceTest, KillFiresNoStepCallbacks) {
    float a = 0;
    Sequence s = Tweens::NewSequence().OnComplete(Log("end")).OnKill(Log("kill"));
    Tween child = Part("a", a, 1, 1);
    s.Append(child).AppendCallback(Log("cb"));
    Steps(3);
    log.clear();
    s.Kill();
    Steps(20);
    EXPECT_EQ(log, (Lines{"kill"}));
    EXPECT_FALSE(child.IsActive()) << "nested handles die with their sequence";
    EXPECT_NEAR(a, 0.3f, 1e-4);
}

// The sequence's ease bends the position on the timeline before the children see it; their own
// linear eases then apply to that bent time.
TEST_F(SequenceTest, SequenceDelayAndEaseShapeTheWholeTimeline) {
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence().SetDelay(0.5f).SetEase(Ease::InQuad);
    s.Append(FloatTo(a, 1, 1).SetEase(Ease::Linear)).Append(FloatTo(b, 1, 1).SetEase(Ease::Linear));
    Steps(5);
    EXPECT_NEAR(a, 0, 1e-6);
    Steps(10);  // half the timeline: InQuad puts it at a quarter, 0.5 s
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_EQ(b, 0);
    Steps(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// OutBack carries the timeline position past its end and back again, yet the callback at the end
// may fire just once and a must finish on exactly 1.
TEST_F(SequenceTest, OutBackSequenceOvershootsInTimeButEndsExactly) {
    float a = 0, peak = 0;
    Sequence s = Tweens::NewSequence().SetEase(Ease::OutBack);
    s.Append(FloatTo(a, 1, 1).SetEase(Ease::Linear)).AppendInterval(1).AppendCallback(Log("end"));
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        peak = std::max(peak, a);
    }
    EXPECT_EQ(a, 1);
    EXPECT_EQ(log, (Lines{"end"}));
}

// Three loops of 1 s run forward, back and forward. Callbacks are silent on the way back, so "cb"
// and "a end" appear twice, not three times.
TEST_F(SequenceTest, YoyoLoopsPlayBackAndCallbacksFirePerForwardLoop) {
    float a = 0;
    Sequence s = Tweens::NewSequence().SetLoops(3, LoopType::Yoyo).OnComplete(Log("complete"));
    s.AppendCallback(Log("cb")).Append(FloatTo(a, 1, 1).SetEase(Ease::Linear).OnComplete(Log("a end")));
    Steps(5);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    Steps(8);  // 1.3 s: on the way back
    EXPECT_NEAR(a, 0.7f, 1e-4);
    Steps(10);  // 2.3 s: forward again
    EXPECT_NEAR(a, 0.3f, 1e-4);
    Steps(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(log, (Lines{"cb", "a end", "cb", "a end", "complete"}));
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRefireCallbacks) {
    GameObject* o = scene.CreateObject("o");
    Sequence s = Tweens::NewSequence().SetLoops(2);
    s.Append(Tweens::LocalMoveX(o, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback(Log("cb"));
    // 0.7 s is 0.2 s into the second loop of 0.5 s, so a rewound child stands at 0.2 / 0.5 = 0.4.
    Steps(7);
    EXPECT_NEAR(o->transform().localPosition().x, 0.4f, 1e-4);
    Steps(5);
    EXPECT_EQ(o->transform().localPosition().x, 1);
    EXPECT_EQ(log, (Lines{"cb", "cb"}));
}

// Two loops have ended at 2.5 s, giving two "cb". Complete on an endless sequence plays just the
// running loop to its end, which adds the third "cb" and then "end".
TEST_F(SequenceTest, InfiniteLoopsCompleteTheCurrentLoop) {
    float a = 0;
    Sequence s = Tweens::NewSequence().SetLoops(-1).OnComplete(Log("end"));
    s.Append(FloatTo(a, 1, 1).SetEase(Ease::Linear)).AppendCallback(Log("cb"));
    Steps(25);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    s.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(log, (Lines{"cb", "cb", "cb", "end"}));
}

// A kill from inside a callback stops the steps behind it, so "k2" is missing. A Complete from
// inside a callback runs the remaining steps once, without firing the calling callback again. The
// lambdas capture the handles by reference, so these must stay in scope while stepping.
TEST_F(SequenceTest, CallbacksMayKillOrCompleteTheirOwnSequence) {
    float a = 0, b = 0;
    Sequence killed = Tweens::NewSequence();
    killed.AppendCallback(Log("k1")).AppendCallback([&] { killed.Kill(); }).AppendCallback(Log("k2"));
    Sequence completed = Tweens::NewSequence().OnComplete(Log("c end"));
    completed.AppendCallback([&] { completed.Complete(); })
        .AppendCallback(Log("c1"))
        .Append(FloatTo(a, 1, 1))
        .AppendCallback(Log("c2"))
        .Append(FloatTo(b, 1, 1));
    Steps(3);
    EXPECT_EQ(log, (Lines{"k1", "c1", "c2", "c end"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// Losing one child's target neither stops the sequence nor shortens it: the joined tween finishes
// and the callback fires, but the lost child's OnComplete stays silent.
TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesIsSkipped) {
    GameObject* doomed = scene.CreateObject("doomed");
    float a = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(doomed, 3, 1).OnComplete(Log("scale end"))).Join(FloatTo(a, 1, 1)).AppendCallback(Log("cb"));
    Steps(2);
    scene.Destroy(doomed);
    Steps(10);
    EXPECT_EQ(log, (Lines{"cb"}));
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, ChangesAfterStartAreIgnoredAndNestedTweensAreNotSteppedAlone) {
    float a = 0, b = 0;
    Tween child = FloatTo(a, 1, 1).SetEase(Ease::Linear);
    Sequence s = Tweens::NewSequence().AppendInterval(1).Append(child);
    Steps(5);
    EXPECT_EQ(a, 0) << "the sequence plays its tweens";
    child.Complete();  // no effect on a nested tween
    EXPECT_EQ(a, 0);
    s.Append(FloatTo(b, 1, 0.1f));
    // The two are the sequence and the refused tween; the nested child is not counted.
    EXPECT_EQ(tweens.ActiveCount(), 2u) << "the tween refused by the started sequence plays on its own";
    Steps(15);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(s.IsActive());
}

// The returned handle is dropped at once, which does not end the sequence: the manager keeps it
// running.
TEST_F(SequenceTest, EmptySequenceWithADelayCompletesAfterIt) {
    Tweens::NewSequence().SetDelay(0.3f).OnComplete(Mark("end"));
    Steps(5);
    EXPECT_EQ(log, (Lines{"end 0.3"}));
}

}  // namespace
}  // namespace engine::tween_test
