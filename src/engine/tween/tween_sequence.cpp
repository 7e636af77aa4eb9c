// Sequences: building the timeline and playing it.
//
// A sequence plays loop after loop; in each loop its raw time runs 0..duration
// and maps (ease, yoyo) to a timeline position. Moving the position forward
// fires the events it passes in timeline order: children ending, then children
// starting and callbacks in the order they were added. Each event fires once
// per loop (stamps). Playing backwards (yoyo) only sets values. Nested
// sequences report their own next event, so a big jump such as Complete()
// still fires everything in time order across the whole tree.
//
// Sections: building | stepping the root | loops | timeline | events.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using namespace tween_detail;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// Positions this close count as the same instant: times come in as floats, and
// nested timelines add rounding of their own.
constexpr double kEventEpsilon = kTimeEpsilon;
// Upper bound on passes in the playing loops: 1 << 20 is 1,048,576. Running out logs an error and
// returns false, which ends the step instead of hanging the frame.
constexpr int kGuard = 1 << 20;

// Adds a built entry to sequence `s` (data `d`) at the front or the back, and
// stretches the sequence to cover it.
void Place(Hot& s, SeqData& d, SeqEntry e, bool prepend) {
    d.lastInsert = e.start;
    d.duration = std::max(d.duration, e.end);
    if (prepend) {
        d.entries.insert(d.entries.begin(), std::move(e));
    } else {
        d.entries.push_back(std::move(e));
    }
    // The slot's duration is only a float copy; the timeline code works from the double in
    // SeqData.
    s.duration = float(d.duration);
}
}  // namespace

// ---- building ----

bool TweenManager::SeqInsert(uint32_t seq, double at, TweenRef childRef, bool prepend) {
    // When this is the outermost operation, its destructor runs Collect() after compact_ has been
    // set below.
    Busy busy(*this);
    Hot& s = H(seq);
    if (s.flags & kLocked) {
        Log::Warning("Tween: a sequence cannot change once it has started or been nested");
        return false;
    }
    Hot* c = FindRoot(childRef);
    // FindRoot only accepts top-level tweens, so one child cannot sit in two sequences. Together
    // with the lock on nested sequences this also rules out cycles.
    if (!c || childRef.index == seq || (c->flags & (kStartFired | kComplete))) {
        Log::Warning("Tween: only a new, unstarted tween can be added to a sequence");
        return false;
    }
    const uint32_t ci = childRef.index;
    // The delay becomes part of the entry's start time below, so it is marked as done here and
    // zeroed in the slot.
    c->flags |= kSequenced | kDelayDone;
    c->flags &= ~kRealTime;
    // An endless child would have no finite end on the parent's timeline, so it plays once.
    if (c->loops < 0) c->loops = 1;
    // The entry stores the child's length as a fixed end time, so a nested sequence must not grow
    // afterwards.
    if (c->motion == Motion::Sequence) c->flags |= kLocked;
    const double full = c->motion == Motion::Sequence ? SeqTotal(ci) : double(c->duration) * c->loops;
    const double offset = C(ci).delay;
    C(ci).delay = 0;

    SeqData& d = Seq(seq);
    SeqEntry e;
    e.child = ci;
    // Prepending ignores `at` and makes room for delay plus length. With delay 0.2 and length 1,
    // an entry at 0..2 moves to 1.2..3.2 and the child takes 0.2..1.2.
    if (prepend) {
        SeqShift(d, offset + full);
        at = 0;
    }
    // Appending at 1.0 a child with delay 0.2, duration 0.5 and 3 loops gives start 1.2 and end
    // 2.7.
    e.start = at + offset;
    e.end = e.start + full;
    Place(s, d, std::move(e), prepend);
    compact_ = true;  // the child leaves the top-level list
    return true;
}

void TweenManager::SeqInsertCallback(uint32_t seq, double at, TweenCallback fn, bool prepend) {
    Hot& s = H(seq);
    if (s.flags & kLocked) {
        Log::Warning("Tween: a sequence cannot change once it has started or been nested");
        return;
    }
    SeqData& d = Seq(seq);
    SeqEntry e;
    // A callback is an entry of zero length. `prepend` shifts nothing here; it only puts the entry
    // first, ahead of others at the same instant.
    e.start = e.end = std::max(0.0, at);
    e.callback = std::move(fn);
    Place(s, d, std::move(e), prepend);
}

void TweenManager::SeqShift(SeqData& d, double by) {
    for (SeqEntry& e : d.entries) {
        e.start += by;
        e.end += by;
    }
    d.duration += by;
}

// Length over all loops. An endless sequence with an empty timeline counts as 0, so it finishes at
// once rather than looping over nothing forever.
double TweenManager::SeqTotal(uint32_t seq) {
    const Hot& h = H(seq);
    if (h.loops < 0) return Seq(seq).duration > 0 ? kInf : 0;
    return Seq(seq).duration * h.loops;
}

// ---- stepping the root ----

void TweenManager::StepSequenceRoot(uint32_t index, float dt) {
    Hot& h = H(index);
    // Snapshot that later calls compare against: once a callback kills or restarts this sequence,
    // they return false and the step must leave without touching it further.
    const Run run{index, h.serial, C(index).epoch};
    if (!(h.flags & kStartFired)) {
        // The flags are set before onStart runs, so an insert attempted from inside that callback
        // is already refused.
        h.flags |= kStartFired | kStartupDone | kLocked;
        if (!Fire(index, &Cold::onStart, run)) return;
    }
    SeqData& d = Seq(index);
    const double total = SeqTotal(index);
    // Time counted across loops: loop 2, raw 0.3, duration 1 and dt 0.1 give 2.4. An infinite
    // total is never reached, so an endless sequence never counts as done.
    double target = d.loop * d.duration + d.raw + dt;
    const bool done = target >= total - kTimeEpsilon;
    if (done) target = total;
    if (!SeqGoto(run, index, target, false)) return;
    if ((h.flags & kHasOnUpdate) && !Fire(index, &Cold::onUpdate, run)) return;
    if (done) FinishRoot(index, run);
}

// ---- loops ----

bool TweenManager::SeqLoopForward(const Hot& h, int loop) const {
    return !(h.loopType == LoopType::Yoyo && (loop & 1));
}

// Turns raw loop time into a timeline position. In a linear yoyo of duration 4, raw 1 maps to 1 in
// loop 0 and to 3 in loop 1.
double TweenManager::SeqMap(uint32_t seq, int loop, double raw) {
    const Hot& h = H(seq);
    const double dur = Seq(seq).duration;
    if (dur <= 0) return 0;
    const bool forward = SeqLoopForward(h, loop);
    if (h.ease == Ease::Linear) return forward ? raw : dur - raw;
    double u = raw / dur;
    if (!forward) u = 1 - u;
    double p = double(EaseValue(h.ease, float(u), h.param, C(seq).period)) * dur;
    // Eases that overshoot would otherwise put the position outside the timeline.
    return std::clamp(p, 0.0, dur);
}

// Inverse of SeqMap within rawLo..rawHi, used to tell a parent when an eased nested sequence
// reaches an event.
double TweenManager::SeqUnmap(uint32_t seq, int loop, double q, double rawLo, double rawHi) {
    const Hot& h = H(seq);
    const double dur = Seq(seq).duration;
    if (h.ease == Ease::Linear) {
        double r = SeqLoopForward(h, loop) ? q : dur - q;
        return std::clamp(r, rawLo, rawHi);
    }
    // The first raw time whose eased position reaches q.
    double lo = rawLo, hi = rawHi;
    // Bisection keeps `hi` on the side that reaches q, so moving to the result does not stop short
    // of the event. A span of 1 is narrowed below 1e-12 after 40 halvings.
    for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
        double mid = 0.5 * (lo + hi);
        (SeqMap(seq, loop, mid) >= q ? hi : lo) = mid;
    }
    return hi;
}

bool TweenManager::SeqGoto(const Run& run, uint32_t seq, double target, bool silent) {
    Hot& h = H(seq);
    SeqData& d = Seq(seq);
    const double dur = d.duration;
    target = std::clamp(target, 0.0, SeqTotal(seq));
    if (dur <= 0) return SeqMoveTimeline(run, seq, 0, silent);
    for (int guard = 0; guard < kGuard; ++guard) {
        const double loopStart = d.loop * dur;
        const double cur = loopStart + d.raw;
        // A target equal to the current time takes the forward branch, so events due exactly here,
        // such as those at time 0, still fire.
        if (target > cur - kEventEpsilon) {
            double raw = std::min(std::max(target, cur) - loopStart, dur);
            if (raw > dur - kEventEpsilon) raw = dur;
            d.raw = raw;
            if (!SeqMoveTimeline(run, seq, SeqMap(seq, d.loop, raw), silent)) return false;
            // The last loop rests on its end. Any other loop that reaches its end goes on, so a
            // target exactly on a boundary also fires the next loop's events at 0.
            if (raw < dur || (h.loops >= 0 && d.loop + 1 >= h.loops)) return true;
            ++d.loop;
            d.raw = 0;
            SeqBeginLoop(seq);
        } else {
            double raw = std::max(target - loopStart, 0.0);
            if (raw < kEventEpsilon) raw = 0;
            d.raw = raw;
            if (!SeqMoveTimeline(run, seq, SeqMap(seq, d.loop, raw), silent)) return false;
            if (target >= loopStart - kEventEpsilon || d.loop == 0) return true;
            // Back into the previous loop: land on its end, its events count as fired.
            --d.loop;
            d.raw = dur;
            // Marking every entry with the new stamp keeps these events from firing again if time
            // turns forward within this loop.
            ++d.stamp;
            for (SeqEntry& e : d.entries) e.startStamp = e.endStamp = d.stamp;
            if (!SeqMoveTimeline(run, seq, SeqMap(seq, d.loop, dur), true)) return false;
        }
    }
    Log::Error("Tween: a sequence made no progress; stopped");
    return false;
}

void TweenManager::SeqBeginLoop(uint32_t seq) {
    const Hot& h = H(seq);
    SeqData& d = Seq(seq);
    // SeqRewind resets d.loop to 0, so the loop number is kept here and put back at the end.
    const int loop = d.loop;
    if (h.loopType == LoopType::Yoyo) {
        if (SeqLoopForward(h, loop)) {
            SeqRewind(seq, false);  // already back at the start: only the events re-arm
        } else {
            // A backward yoyo loop starts from the end of the timeline, with the children's values
            // left where they are.
            ++d.stamp;
            d.pos = d.duration;
        }
    } else {
        SeqRewind(seq, true);
    }
    d.loop = loop;
    d.raw = 0;
}

// Puts the sequence and its nested ones back to time 0. Raising the stamp re-arms the events,
// since an entry counts as fired only while its stamp equals the sequence's.
void TweenManager::SeqRewind(uint32_t seq, bool applyValues) {
    SeqData& d = Seq(seq);
    d.loop = 0;
    d.raw = 0;
    d.pos = 0;
    ++d.stamp;
    // Last to first, so when several children drive the same property the earliest one writes last
    // and its start value stays.
    for (std::size_t k = d.entries.size(); k-- > 0;) {
        SeqEntry& e = d.entries[k];
        if (e.child == kNone) continue;
        Hot& c = H(e.child);
        if (!(c.flags & kAlive) || (c.flags & kTargetLost)) continue;
        if (c.motion == Motion::Sequence) {
            SeqRewind(e.child, applyValues);
        } else if (applyValues && (c.flags & kStartupDone)) {
            // Only children that have started hold a captured start value to go back to.
            ApplyTweenAt(e.child, 0);
            e.lastLocal = 0;
        }
    }
}

// ---- timeline ----

bool TweenManager::SeqMoveTimeline(const Run& run, uint32_t seq, double pTarget, bool silent) {
    const Hot& h = H(seq);
    SeqData& d = Seq(seq);
    const bool forwardLoop = SeqLoopForward(h, d.loop);
    for (int guard = 0; guard < kGuard; ++guard) {
        if (Aborted(run)) return false;
        // Silent moves, backward loops and an ease that dips back all jump straight to the
        // position without looking for events.
        if (silent || !forwardLoop || pTarget < d.pos) {
            bool ok = SeqApplyChildren(run, seq, pTarget, pTarget >= d.pos, silent);
            d.pos = pTarget;
            return ok;
        }
        // Stops at each event on the way: from 0.4 to 1 with callbacks at 0.5 and 0.8, values are
        // applied at 0.5, 0.8 and then 1, so each callback sees the tree as of its own time.
        const double q = SeqNextEvent(seq, pTarget);
        if (!(q <= pTarget + kEventEpsilon)) {
            bool ok = SeqApplyChildren(run, seq, pTarget, true, false);
            d.pos = pTarget;
            return ok;
        }
        const bool forward = q >= d.pos;
        if (!SeqApplyChildren(run, seq, q, forward, false)) return false;
        d.pos = std::max(d.pos, q);
        // Firing stamps the entries, which is what makes the next search find a later event and
        // the loop advance.
        if (!SeqFireAt(run, seq, q)) return false;
    }
    Log::Error("Tween: a sequence timeline made no progress; stopped");
    return false;
}

bool TweenManager::SeqApplyChildren(const Run& run, uint32_t seq, double p, bool forward, bool silent) {
    SeqData& d = Seq(seq);
    const std::size_t n = d.entries.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Where children share a property the last write wins, so the order follows the direction
        // of play.
        SeqEntry& e = d.entries[forward ? k : n - 1 - k];
        if (e.child == kNone) continue;
        Hot& c = H(e.child);
        if (!(c.flags & kStartupDone) || !(c.flags & kAlive) || (c.flags & kTargetLost)) continue;
        if (!TargetAlive(c)) {
            // Once flagged, the child is passed over by the event search and by firing as well, so
            // its onComplete does not run.
            c.flags |= kTargetLost;
            continue;
        }
        // Outside its span a child is held at its nearer edge: for an entry at 1..3, position 5
        // gives local time 2.
        const double local = std::clamp(p - e.start, 0.0, e.end - e.start);
        if (c.motion == Motion::Sequence) {
            if (!SeqGoto(run, e.child, local, silent)) return false;
            continue;
        }
        // A child resting at its end is not written again, so it does not overwrite a later child
        // on the same property.
        if (local == e.lastLocal) continue;
        e.lastLocal = local;
        ApplyTweenAt(e.child, local);
        if (!silent && (c.flags & kHasOnUpdate) && !Fire(e.child, &Cold::onUpdate, run)) return false;
    }
    return !Aborted(run);
}

// ---- events ----

double TweenManager::SeqNextEvent(uint32_t seq, double pTarget) {
    SeqData& d = Seq(seq);
    const uint32_t stamp = d.stamp;
    const double limit = pTarget + kEventEpsilon;
    double best = kInf;
    for (SeqEntry& e : d.entries) {
        if (e.child == kNone) {
            if (e.startStamp != stamp && e.start <= limit) best = std::min(best, e.start);
            continue;
        }
        Hot& c = H(e.child);
        if (!(c.flags & kAlive) || (c.flags & kTargetLost)) continue;
        if (!TargetAlive(c)) {
            c.flags |= kTargetLost;
            continue;
        }
        if (e.startStamp != stamp) {
            if (e.start <= limit) best = std::min(best, e.start);
            continue;
        }
        if (e.endStamp != stamp && e.end <= limit) best = std::min(best, e.end);
        if (c.motion == Motion::Sequence) {
            const double local = std::clamp(pTarget - e.start, 0.0, e.end - e.start);
            const double x = SeqNextEventFull(e.child, local);
            if (x < kInf) best = std::min(best, e.start + x);
        }
    }
    return best;
}

// Predicts the next stop of a nested sequence in its time across loops, mirroring the forward pass
// of SeqGoto without moving the position.
double TweenManager::SeqNextEventFull(uint32_t seq, double target) {
    const Hot& h = H(seq);
    SeqData& d = Seq(seq);
    const double dur = d.duration;
    if (dur <= 0) return SeqNextEvent(seq, 0) <= kEventEpsilon ? 0 : kInf;
    const double loopStart = d.loop * dur;
    const double cur = loopStart + d.raw;
    if (target < cur - kEventEpsilon) return kInf;  // moving back: nothing fires
    double raw = std::min(std::max(target, cur) - loopStart, dur);
    if (raw > dur - kEventEpsilon) raw = dur;
    if (SeqLoopForward(h, d.loop)) {
        const double pTarget = SeqMap(seq, d.loop, raw);
        const double q = SeqNextEvent(seq, pTarget);
        if (q <= pTarget + kEventEpsilon) {
            // An event at or behind the position, such as one re-armed at 0, is due now and needs
            // no inverse mapping.
            if (q <= d.pos + kEventEpsilon) return cur;
            return loopStart + SeqUnmap(seq, d.loop, q, d.raw, raw);
        }
    }
    // A loop boundary is a stop too: the next loop's events are found from there.
    if (raw >= dur && (h.loops < 0 || d.loop + 1 < h.loops)) return loopStart + dur;
    return kInf;
}

bool TweenManager::SeqFireAt(const Run& run, uint32_t seq, double q) {
    SeqData& d = Seq(seq);
    const uint32_t stamp = d.stamp;
    const double limit = q + kEventEpsilon;
    const std::size_t n = d.entries.size();
    // Children that end here, then children starting and callbacks in the order they were added.
    for (std::size_t i = 0; i < n; ++i) {
        SeqEntry& e = d.entries[i];
        if (e.child == kNone || e.startStamp != stamp || e.endStamp == stamp || e.end > limit) continue;
        // Stamped before any callback and even for dead children, so the entry cannot be found
        // again in this loop.
        e.endStamp = stamp;
        Hot& c = H(e.child);
        if (!(c.flags & kAlive) || (c.flags & kTargetLost)) continue;
        if (!SeqCompleteChild(run, e)) return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        SeqEntry& e = d.entries[i];
        if (e.startStamp == stamp || e.start > limit) continue;
        e.startStamp = stamp;
        if (e.child == kNone) {
            if (e.callback) {
                e.callback();
                // The callback may have killed or restarted the root, so this is checked before
                // the entries are used again.
                if (Aborted(run)) return false;
            }
            continue;
        }
        Hot& c = H(e.child);
        if (!(c.flags & kAlive) || (c.flags & kTargetLost)) continue;
        if (!SeqStartChild(run, e, false)) return false;
        // A child of zero length missed the ending pass above, because it had not started then, so
        // it completes right here.
        if (e.end <= limit) {
            e.endStamp = stamp;
            if (!SeqCompleteChild(run, e)) return false;
        }
    }
    return true;
}

bool TweenManager::SeqStartChild(const Run& run, SeqEntry& e, bool silent) {
    const uint32_t ci = e.child;
    Hot& c = H(ci);
    // Start values are read when the child first starts, not when it is inserted, so it picks up
    // what earlier children left behind. Later loops reuse them.
    if (!(c.flags & kStartupDone)) {
        if (c.motion == Motion::Sequence) {
            c.flags |= kStartupDone;
        } else {
            Startup(ci);
        }
    }
    // This flag survives SeqRewind, so a child's onStart fires in the first loop only, while
    // onComplete fires in every loop that reaches its end forward.
    if (!(c.flags & kStartFired)) {
        c.flags |= kStartFired;
        if (!silent && !Fire(ci, &Cold::onStart, run)) return false;
    }
    // Going to 0 fires the nested sequence's own events at time 0.
    if (c.motion == Motion::Sequence) return SeqGoto(run, ci, 0, silent);
    e.lastLocal = 0;
    ApplyTweenAt(e.child, 0);
    if (!silent && (c.flags & kHasOnUpdate) && !Fire(ci, &Cold::onUpdate, run)) return false;
    return !Aborted(run);
}

bool TweenManager::SeqCompleteChild(const Run& run, SeqEntry& e) {
    Hot& c = H(e.child);
    const double full = e.end - e.start;
    if (c.motion == Motion::Sequence) {
        if (!SeqGoto(run, e.child, full, false)) return false;
    } else if (e.lastLocal != full) {
        e.lastLocal = full;
        ApplyTweenAt(e.child, full);
        if ((c.flags & kHasOnUpdate) && !Fire(e.child, &Cold::onUpdate, run)) return false;
    }
    return Fire(e.child, &Cold::onComplete, run);
}

}  // namespace engine
