/*
 * Gives tween and sequence handles their behaviour. A handle holds only a ref, so each call
 * fetches the current manager and resolves that ref to a slot; with no manager or a dead ref,
 * setters do nothing and queries return false or zero. Settings such as ease, target, id and
 * callbacks resolve through Find, while playback, delay, loops and auto-kill go through FindRoot.
 * The sequence builders place tweens, gaps and callbacks by two times kept in the sequence's data:
 * its duration so far and the time of the last insertion.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine {

using namespace tween_detail;

bool TweenHandle::IsActive() const {
    TweenManager* m = TweenManager::Current();
    return m && m->Find(ref_);
}

bool TweenHandle::IsPlaying() const {
    TweenManager* m = TweenManager::Current();
    const Hot* h = m ? m->Find(ref_) : nullptr;
    if (!h) return false;
    // A tween inside a sequence answers false whatever its own kPlaying bit says.
    if (h->flags & kSequenced) return false;
    // Both bits are masked and compared at once: kPlaying must be set and kComplete clear, so
    // calling Play on a completed tween does not make this true.
    return (h->flags & (kPlaying | kComplete)) == kPlaying;
}

bool TweenHandle::IsComplete() const {
    TweenManager* m = TweenManager::Current();
    const Hot* h = m ? m->Find(ref_) : nullptr;
    return h && (h->flags & kComplete);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->Find(ref_) : nullptr;
    if (!h) return 0;
    if (h->motion == Motion::Sequence) {
        const SeqData& s = m->Seq(ref_.index);
        // A sequence stores its loop index and its position within that loop separately, whereas a
        // plain tween stores one running total over all its loops.
        return float(includeLoops ? s.loop * s.duration + s.raw : s.raw);
    }
    // The zero-duration case must return here, before the division below.
    if (includeLoops || h->duration <= 0) return float(h->elapsed);
    double loop = std::floor(h->elapsed / h->duration);
    // Keeps the end of the last loop from reading as the start of another. With duration 2, 3
    // loops and elapsed 6, the floor gives 3, which is cut to 2, so the result is 6 - 4 = 2 rather
    // than 0. Endless tweens (loops of -1) skip the cut.
    if (h->loops >= 0 && loop >= h->loops) loop = h->loops - 1;
    return float(h->elapsed - loop * h->duration);
}

float TweenHandle::Duration(bool includeLoops) const {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->Find(ref_) : nullptr;
    if (!h) return 0;
    if (!includeLoops) return h->duration;
    if (h->loops < 0) return std::numeric_limits<float>::infinity();
    return h->duration * float(h->loops);
}

int TweenHandle::CompletedLoops() const {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->Find(ref_) : nullptr;
    if (!h) return 0;
    // Taken from the loop setting, not from elapsed time, so the count is right for zero-length
    // tweens too.
    if (h->flags & kComplete) return h->loops;
    if (h->motion == Motion::Sequence) return m->Seq(ref_.index).loop;
    if (h->duration <= 0) return 0;
    return int(std::floor(h->elapsed / h->duration));
}

void TweenHandle::Pause() const {
    TweenManager* m = TweenManager::Current();
    // Only the flag changes; the elapsed time stays, so Play carries on from the same point.
    if (Hot* h = m ? m->FindRoot(ref_) : nullptr) h->flags &= ~kPlaying;
}

void TweenHandle::Play() const {
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->FindRoot(ref_) : nullptr) h->flags |= kPlaying;
}

void TweenHandle::Restart() const {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindRoot(ref_)) m->RestartSlot(ref_.index);
}

void TweenHandle::Complete() const {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindRoot(ref_)) m->CompleteSlot(ref_.index);
}

void TweenHandle::Kill(bool complete) const {
    TweenManager* m = TweenManager::Current();
    if (!m || !m->FindRoot(ref_)) return;
    TweenManager::Busy busy(*m);
    if (complete) m->CompleteSlot(ref_.index);
    // The ref is resolved again because KillSlot takes a bare index: it may run only while ref_
    // still names a live root after CompleteSlot.
    if (m->FindRoot(ref_)) m->KillSlot(ref_.index, false);
}

namespace {

// Under reduced motion nothing overshoots or bounces: the same way in or out, plainly.
Ease CalmEase(Ease ease) {
    switch (ease) {
        case Ease::InElastic: case Ease::InBack: case Ease::InBounce: return Ease::InQuad;
        case Ease::OutElastic: case Ease::OutBack: case Ease::OutBounce: return Ease::OutQuad;
        case Ease::InOutElastic: case Ease::InOutBack: case Ease::InOutBounce: return Ease::InOutQuad;
        default: return ease;
    }
}

}  // namespace

void TweenHandle::DoSetEase(Ease ease, float param, float period) const {
    // The swap happens as the ease is set and the slot stores only the calmer curve, so the one
    // asked for is not remembered.
    if (TweenManager::ReducedMotion()) ease = CalmEase(ease);
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->Find(ref_) : nullptr) {
        h->ease = ease;
        h->param = param;
        m->C(ref_.index).period = period;
    }
}

void TweenHandle::DoSetDelay(float seconds) const {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->FindRoot(ref_) : nullptr;
    if (h && !(h->flags & kStartFired)) {
        Cold& c = m->C(ref_.index);
        c.delay = std::max(0.0f, seconds);
        // The wait reopens only if the time already waited falls short of the new delay. After 0.5
        // s, a delay of 2 clears kDelayDone, while a delay of 0.3 leaves the flag as it was.
        if (c.delayElapsed < c.delay) h->flags &= ~kDelayDone;
    }
}

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->FindRoot(ref_) : nullptr;
    if (!h || (h->flags & kComplete)) return;
    // Leaves loops at either -1 (endless) or at least 1, which Elapsed and Duration rely on.
    h->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    h->loopType = type;
}

void TweenHandle::DoSetRelative(bool relative) const {
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->Find(ref_) : nullptr) {
        if (relative) {
            h->flags |= kRelative;
        } else {
            h->flags &= ~kRelative;
        }
    }
}

void TweenHandle::DoSetUpdate(bool realTime) const {
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->FindRoot(ref_) : nullptr) {
        if (realTime) {
            h->flags |= kRealTime;
        } else {
            h->flags &= ~kRealTime;
        }
    }
}

void TweenHandle::DoSetTarget(Handle<Object> target) const {
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->Find(ref_) : nullptr) {
        h->target = target.id();
        if (target.id().IsNull()) {
            h->flags &= ~kHasTarget;
        } else {
            h->flags |= kHasTarget;
        }
    }
}

void TweenHandle::DoSetId(int64_t id) const {
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->Find(ref_) : nullptr) {
        // The flag records that an id was set, so an id of 0 differs from having none.
        h->flags |= kHasId;
        m->C(ref_.index).id = id;
    }
}

void TweenHandle::DoSetAutoKill(bool autoKill) const {
    TweenManager* m = TweenManager::Current();
    if (Hot* h = m ? m->FindRoot(ref_) : nullptr) {
        if (autoKill) {
            h->flags |= kAutoKill;
        } else {
            h->flags &= ~kAutoKill;
        }
    }
}

void TweenHandle::DoSetCallback(int which, TweenCallback fn) const {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->Find(ref_) : nullptr;
    if (!h) return;
    Cold& c = m->C(ref_.index);
    switch (which) {
        case 0: c.onStart = std::move(fn); break;
        case 1:
            // Must be tested before the move below: a moved-from TweenCallback is empty, so a
            // later test would always clear the flag.
            if (fn) {
                h->flags |= kHasOnUpdate;
            } else {
                h->flags &= ~kHasOnUpdate;
            }
            c.onUpdate = std::move(fn);
            break;
        case 2: c.onComplete = std::move(fn); break;
        default: c.onKill = std::move(fn); break;
    }
}

Tween& Tween::From(bool relative) {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->Find(ref_) : nullptr;
    // Works only on a plain value tween that has not started, and only once, since kStartupDone is
    // set below.
    if (!h || h->motion != Motion::Lerp || (h->flags & (kStartupDone | kStartFired))) return *this;
    Cold& c = m->C(ref_.index);
    if (!c.get || !m->TargetAlive(*h)) return *this;
    float current[4] = {0, 0, 0, 0};
    c.get(current);
    for (int i = 0; i < h->dims; ++i) {
        float given = h->end[i];
        // The given value becomes the start and the current one the end. With the target at 10 and
        // 3 given, the tween runs from 3 to 10, or from 13 to 10 when relative.
        h->start[i] = relative ? current[i] + given : given;
        h->end[i] = current[i];
    }
    // Both ends are now absolute, so kRelative must go, or the end could be offset again.
    h->flags = (h->flags | kStartupDone) & ~kRelative;
    m->ApplyTweenAt(ref_.index, 0);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindSeq(ref_)) m->SeqInsert(ref_.index, m->Seq(ref_.index).duration, tween.ref(), false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenManager* m = TweenManager::Current();
    // Starts at the time of the last insertion, not at the end, so the tween runs alongside what
    // was added before it.
    if (m && m->FindSeq(ref_)) m->SeqInsert(ref_.index, m->Seq(ref_.index).lastInsert, tween.ref(), false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindSeq(ref_)) m->SeqInsert(ref_.index, std::max(0.0f, atSeconds), tween.ref(), false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindSeq(ref_)) m->SeqInsert(ref_.index, 0, tween.ref(), true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->FindSeq(ref_) : nullptr;
    if (!h || (h->flags & kLocked)) return *this;
    SeqData& s = m->Seq(ref_.index);
    // The gap counts as the last insertion. On a 2 s sequence, adding 1 s sets lastInsert to 2 and
    // duration to 3: a Join then starts at 2, an Append at 3.
    s.lastInsert = s.duration;
    s.duration += std::max(0.0f, seconds);
    // The slot keeps its own float copy of the length, which Duration() reads, so it must follow
    // every change to s.duration.
    h->duration = float(s.duration);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = TweenManager::Current();
    Hot* h = m ? m->FindSeq(ref_) : nullptr;
    if (!h || (h->flags & kLocked)) return *this;
    SeqData& s = m->Seq(ref_.index);
    m->SeqShift(s, std::max(0.0f, seconds));
    // A Join right after this starts at 0, together with the new gap.
    s.lastInsert = 0;
    h->duration = float(s.duration);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindSeq(ref_)) m->SeqInsertCallback(ref_.index, m->Seq(ref_.index).duration, std::move(fn), false);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback fn) {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindSeq(ref_)) m->SeqInsertCallback(ref_.index, atSeconds, std::move(fn), false);
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback fn) {
    TweenManager* m = TweenManager::Current();
    if (m && m->FindSeq(ref_)) m->SeqInsertCallback(ref_.index, 0, std::move(fn), true);
    return *this;
}

}  // namespace engine
