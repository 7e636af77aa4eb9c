/*
 * Steps pooled tweens and sequences, and creates, completes, restarts and kills them. Update walks
 * active_ in creation order and advances a slot through the float lane, an inline lerp or
 * StepRoot, which handles delay, start, callbacks and finish. lane_ mirrors active_ place for
 * place; while a slot carries kInLane its current time lives there, so Evict must run before
 * h.elapsed is read. Killing clears kAlive and queues the slot; Collect compacts the lists and
 * frees queued slots once busy_ returns to zero. Serials and epochs tell a running step that a
 * callback killed, completed or restarted its tween.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace tween_detail;

namespace {

// Managers alive, newest last (tests may nest them).
std::vector<TweenManager*>& Managers() {
    static std::vector<TweenManager*> list;
    return list;
}

// Serials are unique across managers, so a stale handle never matches a reused slot.
uint32_t NextSerial() {
    static uint32_t serial = 0;
    // After wrapping past the 32-bit maximum, 0 is skipped: it is the serial Find rejects and
    // FreeSlot writes into empty slots.
    if (++serial == 0) ++serial;
    return serial;
}

}  // namespace

TweenManager::TweenManager(Scene* scene, int order) : scene_(scene) {
    Managers().push_back(this);
    if (scene_) scene_->AddFrameSystem(this, order);
}

TweenManager::~TweenManager() {
    if (scene_) scene_->RemoveFrameSystem(this);
    auto& list = Managers();
    // Erased by value, so nested managers may be destroyed in any order and Current() still
    // returns the newest one left.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    busy_ = 1;  // callbacks destroyed below must not reach back into these pools
    for (auto& chunk : chunks_) {
        for (Hot& h : chunk->hot) h.flags = 0;
    }
    seqs_.clear();
    chunks_.clear();
}

TweenManager* TweenManager::Current() {
    auto& list = Managers();
    return list.empty() ? nullptr : list.back();
}

namespace {
bool gReducedMotion = false;
}  // namespace

void TweenManager::SetReducedMotion(bool on) { gReducedMotion = on; }

bool TweenManager::ReducedMotion() { return gReducedMotion; }

void TweenManager::Step(const Clock& clock) {
    // Scaling the step instead of the durations shortens delays too: at factor 3, a 0.6 s tween
    // ends after 0.2 s of clock time. Direct calls to Update are not sped up.
    const float speed = gReducedMotion ? kReducedMotionSpeed : 1;
    Update(clock.deltaTime() * speed, clock.unscaledDeltaTime() * speed);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // While busy_ is raised Collect does nothing, so positions in active_ and lane_ stay put for
    // the whole pass and callbacks can only append.
    Busy busy(*this);
    // The common case inline: a running lerp with no target, callbacks or loops
    // that does not finish in this step. Single floats come from the lane; the
    // rest, and every step that ends or needs more, take StepRoot.
    constexpr uint32_t kFastMask =
        kAlive | kPlaying | kSequenced | kComplete | kStartFired | kDelayDone | kHasTarget | kHasOnUpdate;
    // The four flags here must be set and the other masked ones clear. An onComplete callback does
    // not rule a tween out, because the finishing step goes to StepRoot anyway.
    constexpr uint32_t kFastBits = kAlive | kPlaying | kStartFired | kDelayDone;
    // Tweens created by callbacks during this pass wait for the next frame.
    const std::size_t n = active_.size();
    const float steps[2] = {deltaTime, unscaledDeltaTime};
    for (std::size_t i = 0; i < n; ++i) {
        LaneEntry& l = lane_[i];
        if (l.ease != LaneEntry::kOff) {
            const double elapsed = l.elapsed + steps[l.realTime];
            if (elapsed < double(l.duration) - kTimeEpsilon) {
                l.elapsed = elapsed;
                const float e = EaseValue(Ease(l.ease), float(elapsed / l.duration), l.param);
                // With start 2, end 10 and e at 0.25, this gives 2 * 0.75 + 10 * 0.25 = 4.
                const float v = l.start * (1 - e) + l.end * e;
                (*l.set)(&v);
                // l must not be used after the setter call: a tween created there can grow lane_
                // and move its entries.
                continue;
            }
            // The lane's elapsed was not advanced on this path, so Evict hands back the old time
            // and the code below adds the step just once.
            Evict(active_[i]);
        }
        const uint32_t index = active_[i];
        Hot& h = H(index);
        const uint32_t flags = h.flags;
        const float dt = (flags & kRealTime) ? unscaledDeltaTime : deltaTime;
        // Elastic curves are excluded because the inline call passes only param, while their
        // period is kept in Cold. Requiring one loop lets elapsed / duration serve directly as
        // progress.
        if ((flags & kFastMask) == kFastBits && h.motion == Motion::Lerp && h.loops == 1 &&
            (h.ease < Ease::InElastic || h.ease > Ease::InOutElastic) && S(index)) {
            const double elapsed = h.elapsed + dt;
            // With a non-negative step, a zero duration fails this test, so the division below
            // never sees it.
            if (elapsed < double(h.duration) - kTimeEpsilon) {
                h.elapsed = elapsed;
                const float e = EaseValue(h.ease, float(elapsed / h.duration), h.param);
                float v[4];
                for (int k = 0; k < h.dims; ++k) v[k] = h.start[k] * (1 - e) + h.end[k] * e;
                S(index)(v);
                if (h.dims == 1) EnterLane(index, i);
                continue;
            }
        }
        // Paused and completed tweens keep their place in active_, and nested or killed ones can
        // linger until compaction, so they are passed over here.
        if ((flags & (kAlive | kPlaying | kSequenced | kComplete)) != (kAlive | kPlaying)) continue;
        StepRoot(index, dt);
        if (h.dims == 1) EnterLane(index, i);
    }
}

// Copies what a plain step needs into the lane entry beside active_[pos]. The conditions are
// tested afresh because the setter or callback that just ran may have killed, paused or changed
// the tween. Since the entry holds copies, a later change to the slot must evict it first, as Find
// does.
void TweenManager::EnterLane(uint32_t index, std::size_t pos) {
    constexpr uint32_t kLaneMask =
        kAlive | kPlaying | kSequenced | kComplete | kStartFired | kDelayDone | kHasTarget | kHasOnUpdate | kInLane;
    constexpr uint32_t kLaneBits = kAlive | kPlaying | kStartFired | kDelayDone;
    Hot& h = H(index);
    if ((h.flags & kLaneMask) != kLaneBits || h.motion != Motion::Lerp || h.dims != 1 || h.loops != 1 ||
        (h.ease >= Ease::InElastic && h.ease <= Ease::InOutElastic) || !S(index) || active_[pos] != index) {
        return;
    }
    h.flags |= kInLane;
    C(index).lanePos = uint32_t(pos);
    LaneEntry& l = lane_[pos];
    l.ease = uint8_t(h.ease);
    l.realTime = (h.flags & kRealTime) ? 1 : 0;
    l.elapsed = h.elapsed;
    // Points into the slot's chunk, which stays where it is when the pools grow, so the pointer
    // holds while the tween is in the lane.
    l.set = &S(index);
    l.duration = h.duration;
    l.param = h.param;
    l.start = h.start[0];
    l.end = h.end[0];
}

// Both loops count free places, not totals, so tweens already alive do not use up the reservation.
// A sequence needs a slot as well as its SeqData, hence the sum.
void TweenManager::Reserve(std::size_t tweens, std::size_t sequences) {
    std::size_t slots = tweens + sequences;
    while (free_.size() < slots) {
        uint32_t base = uint32_t(chunks_.size()) << kChunkBits;
        chunks_.push_back(std::make_unique<Chunk>());
        std::vector<uint32_t> fresh;
        // Pushed from highest to lowest, so that free_.back() hands out the chunk's lowest index
        // first.
        for (uint32_t i = kChunkSize; i-- > 0;) fresh.push_back(base + i);
        free_.insert(free_.begin(), fresh.begin(), fresh.end());  // older free slots stay on top
    }
    std::size_t total = chunks_.size() * kChunkSize;
    active_.reserve(total);
    lane_.reserve(total);
    dead_.reserve(total);
    free_.reserve(total);
    while (seqFree_.size() < sequences) {
        seqFree_.push_back(uint32_t(seqs_.size()));
        seqs_.push_back(std::make_unique<SeqData>());
        seqs_.back()->entries.reserve(16);
    }
}

// Paused tweens, and completed ones kept without auto-kill, are counted too.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (uint32_t i : active_) {
        if ((H(i).flags & (kAlive | kSequenced)) == kAlive) ++n;
    }
    return n;
}

// Returns null for an empty ref, an index beyond the chunks, a serial from an earlier use of the
// slot, or a killed tween.
Hot* TweenManager::Find(TweenRef ref) {
    if (ref.serial == 0 || (ref.index >> kChunkBits) >= chunks_.size()) return nullptr;
    Hot& h = H(ref.index);
    if (h.serial != ref.serial || !(h.flags & kAlive)) return nullptr;
    Evict(ref.index);  // whoever asks may read or change it
    return &h;
}

// The const lookup evicts as well, because h.elapsed is out of date while the lane holds the time.
const Hot* TweenManager::Find(TweenRef ref) const { return const_cast<TweenManager*>(this)->Find(ref); }

Hot* TweenManager::FindRoot(TweenRef ref) {
    Hot* h = Find(ref);
    return h && !(h->flags & kSequenced) ? h : nullptr;
}

Hot* TweenManager::FindSeq(TweenRef ref) {
    Hot* h = FindRoot(ref);
    return h && h->motion == Motion::Sequence ? h : nullptr;
}

uint32_t TweenManager::Allocate(Motion motion) {
    // Reserve counts free slots, so asking for the current total plus one more than doubles the
    // pool: 0 chunks become 1, 1 becomes 3, 3 become 7.
    if (free_.empty()) Reserve(chunks_.size() * kChunkSize + 1, 0);
    uint32_t index = free_.back();
    free_.pop_back();
    Hot& h = H(index);
    h.serial = NextSerial();
    h.flags = kAlive | kPlaying | kAutoKill;
    h.motion = motion;
    h.dims = 0;
    h.ease = motion == Motion::Sequence ? Ease::Linear : kDefaultEase;
    h.loopType = LoopType::Restart;
    h.loops = 1;
    h.duration = 0;
    h.param = kEaseDefault;
    h.elapsed = 0;
    h.target = {};
    Cold& c = C(index);
    c.epoch = 0;
    c.seq = kNone;
    c.delay = 0;
    c.period = 0;
    c.delayElapsed = 0;
    c.aux = 0;
    c.auxF = 0;
    c.seed = 0;
    c.id = 0;
    if (motion == Motion::Sequence) {
        // This may add a chunk as well; h and c stay valid because existing chunks do not move.
        if (seqFree_.empty()) Reserve(0, seqs_.size() + 1);
        c.seq = seqFree_.back();
        seqFree_.pop_back();
        SeqData& s = *seqs_[c.seq];
        s.entries.clear();
        s.duration = s.lastInsert = s.raw = s.pos = 0;
        s.loop = 0;
        s.stamp = 1;
    }
    // Both lists must grow together, since Update, EnterLane and Evict use one position for the
    // two.
    active_.push_back(index);
    lane_.emplace_back();
    return index;
}

// Recurses into a sequence's children, because KillSlot queues only the sequence itself. Callbacks
// and accessors are reset now, so what they captured is released here and not at the slot's next
// use.
void TweenManager::FreeSlot(uint32_t index) {
    Hot& h = H(index);
    Cold& c = C(index);
    if (c.seq != kNone) {
        SeqData& s = *seqs_[c.seq];
        for (SeqEntry& e : s.entries) {
            if (e.child != kNone) FreeSlot(e.child);
        }
        s.entries.clear();
        seqFree_.push_back(c.seq);
        c.seq = kNone;
    }
    h.serial = 0;
    h.flags = 0;
    S(index).Reset();
    c.get.Reset();
    c.onStart.Reset();
    c.onUpdate.Reset();
    c.onComplete.Reset();
    c.onKill.Reset();
    // Last, so that code run by the resets above cannot be given this slot while it is half
    // cleared.
    free_.push_back(index);
}

void TweenManager::Collect() {
    if (busy_ != 0) return;
    busy_ = 1;  // destroying captured state may call back into us
    // Releasing captured state can kill more tweens, so the loop runs until neither kind of work
    // is left.
    while (compact_ || !dead_.empty()) {
        if (compact_) {
            compact_ = false;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < active_.size(); ++i) {
                const uint32_t index = active_[i];
                if ((H(index).flags & (kAlive | kSequenced)) != kAlive) continue;
                active_[kept] = index;
                lane_[kept] = lane_[i];
                // The lane entry moved with its slot. With active_ holding A, a dead slot and B, B
                // goes from place 2 to 1; an old lanePos would make Evict read the wrong entry.
                if (H(index).flags & kInLane) C(index).lanePos = uint32_t(kept);
                ++kept;
            }
            active_.resize(kept);
            lane_.resize(kept);
        }
        while (!dead_.empty()) {
            uint32_t index = dead_.back();
            dead_.pop_back();
            FreeSlot(index);
        }
    }
    busy_ = 0;
}

// A changed serial means the slot was freed or reused; a changed epoch means the root was killed,
// completed or restarted since the run began.
bool TweenManager::Aborted(const Run& run) const {
    const Hot& r = H(run.root);
    return r.serial != run.serial || !(r.flags & kAlive) || const_cast<TweenManager*>(this)->C(run.root).epoch != run.epoch;
}

bool TweenManager::TargetAlive(Hot& h) const {
    return !(h.flags & kHasTarget) || Object::Resolve(h.target) != nullptr;
}

// An unset callback is skipped and only the abort check remains. On false the caller must return
// without touching the tween further.
bool TweenManager::Fire(uint32_t index, TweenCallback Cold::*which, const Run& run) {
    Cold& c = C(index);
    if (c.*which) {
        // Run a moved-out copy: the callback may replace its own slot's callback.
        TweenCallback fn = std::move(c.*which);
        uint32_t serial = H(index).serial;
        fn();
        // Put back so that it can fire again on a later step or after a restart, unless the
        // callback installed a replacement or the slot now holds another tween.
        if (H(index).serial == serial && !(c.*which)) c.*which = std::move(fn);
    }
    return !Aborted(run);
}

void TweenManager::StepRoot(uint32_t index, float dt) {
    Hot& h = H(index);
    if (!TargetAlive(h)) {
        KillSlot(index, true);
        return;
    }
    if (!(h.flags & kDelayDone)) {
        Cold& c = C(index);
        c.delayElapsed += dt;
        if (c.delayElapsed < double(c.delay) - kTimeEpsilon) return;
        // Time beyond the delay goes into the motion: with a delay of 0.1, 0.09 already waited and
        // a step of 0.03, the tween advances by 0.02. The max covers a delay that ended within the
        // epsilon.
        dt = std::max(0.0f, float(c.delayElapsed - c.delay));
        h.flags |= kDelayDone;
    }
    if (h.motion == Motion::Sequence) {
        StepSequenceRoot(index, dt);
        return;
    }
    const Run run{index, h.serial, C(index).epoch};
    if (!(h.flags & kStartFired)) {
        // Startup is skipped when kStartupDone is already set, as SetStartValue does; RestartSlot
        // leaves that flag alone.
        if (!(h.flags & kStartupDone)) Startup(index);
        // Set before firing, so a Restart made inside onStart can clear it again and have the
        // callback fire anew.
        h.flags |= kStartFired;
        if (!Fire(index, &Cold::onStart, run)) return;
    }
    const double total = Total(h);
    h.elapsed += dt;
    const bool done = h.elapsed >= total - kTimeEpsilon;
    if (done) h.elapsed = total;
    ApplyTweenAt(index, h.elapsed);
    if ((h.flags & kHasOnUpdate) && !Fire(index, &Cold::onUpdate, run)) return;
    if (done) FinishRoot(index, run);
}

void TweenManager::FinishRoot(uint32_t index, const Run& run) {
    // Set before onComplete runs, so a nested Complete does nothing. If the callback restarts the
    // tween, the epoch changes, Fire returns false and auto-kill is skipped.
    H(index).flags |= kComplete;
    if (!Fire(index, &Cold::onComplete, run)) return;
    if (H(index).flags & kAutoKill) KillSlot(index, false);
}

// Returns false if the tween is dead, already complete, nested or has lost its target; true
// otherwise, even when a callback cuts the run short. Paused tweens are completed too.
bool TweenManager::CompleteSlot(uint32_t index) {
    Busy busy(*this);
    Evict(index);
    Hot& h = H(index);
    if (!(h.flags & kAlive) || (h.flags & (kComplete | kSequenced))) return false;
    if (!TargetAlive(h)) {
        KillSlot(index, true);
        return false;
    }
    ++C(index).epoch;  // a step of this tween in progress (we may be inside its callback) stops
    // Taken after the epoch is raised; otherwise this run would count as aborted at its first
    // callback.
    const Run run{index, h.serial, C(index).epoch};
    h.flags |= kDelayDone;
    if (h.motion == Motion::Sequence) {
        SeqData& s = Seq(index);
        if (!(h.flags & kStartFired)) {
            h.flags |= kStartFired | kStartupDone | kLocked;
            if (!Fire(index, &Cold::onStart, run)) return true;
        }
        if (h.loops < 0) h.loops = s.loop + 1;  // infinite: finish the loop it is in
        if (!SeqGoto(run, index, SeqTotal(index), false)) return true;
    } else {
        if (!(h.flags & kStartFired)) {
            if (!(h.flags & kStartupDone)) Startup(index);
            h.flags |= kStartFired;
            if (!Fire(index, &Cold::onStart, run)) return true;
        }
        // Elapsed 2.5 with duration 1 gives floor(2.5) + 1 = 3 loops, so the tween ends at 3. A
        // zero duration takes one loop and avoids the division.
        if (h.loops < 0) h.loops = h.duration > 0 ? int(std::floor(h.elapsed / h.duration)) + 1 : 1;
        h.elapsed = Total(h);
        ApplyTweenAt(index, h.elapsed);
    }
    if ((h.flags & kHasOnUpdate) && !Fire(index, &Cold::onUpdate, run)) return true;
    FinishRoot(index, run);
    return true;
}

void TweenManager::MarkDead(uint32_t index) {
    // Needed because Update looks at the lane before the flags, and would keep stepping a killed
    // tween whose entry was still on.
    Evict(index);
    H(index).flags &= ~kAlive;
    ++C(index).epoch;
    if (C(index).seq == kNone) return;
    for (SeqEntry& e : Seq(index).entries) {
        if (e.child != kNone) MarkDead(e.child);
    }
}

void TweenManager::KillSlot(uint32_t index, bool silent) {
    Busy busy(*this);
    // A second kill stops here, so a slot enters dead_ once and onKill fires at most once.
    if (!(H(index).flags & kAlive)) return;
    MarkDead(index);  // nested handles go inert with their sequence; FreeSlot frees them too
    dead_.push_back(index);
    compact_ = true;
    Cold& c = C(index);
    if (!silent && c.onKill) {
        // The tween is already inert when onKill runs, but its slot is not reused until the
        // outermost Busy ends.
        TweenCallback fn = std::move(c.onKill);
        fn();
    }
}

void TweenManager::RestartSlot(uint32_t index) {
    Busy busy(*this);
    Evict(index);
    Hot& h = H(index);
    // Stops a step in progress when the restart comes from one of this tween's own callbacks.
    ++C(index).epoch;
    C(index).delayElapsed = 0;
    h.flags &= ~(kComplete | kDelayDone | kStartFired);
    h.flags |= kPlaying;
    // With the target gone no values are written; the next step finds this out and kills the tween
    // silently.
    if (!TargetAlive(h)) return;
    if (h.motion == Motion::Sequence) {
        SeqRewind(index, true);
    } else {
        h.elapsed = 0;
        // Puts the start value back at once. A tween that has not been through startup has no
        // start value to write yet.
        if (h.flags & kStartupDone) ApplyTweenAt(index, 0);
    }
}

// Calls fn for each live top-level slot and counts the true results. The size is read once, so
// tweens that callbacks create are not visited, and those killed along the way are skipped.
template <class Fn>
int TweenManager::ForEachRoot(Fn fn) {
    Busy busy(*this);
    int count = 0;
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        uint32_t index = active_[i];
        if ((H(index).flags & (kAlive | kSequenced)) != kAlive) continue;
        if (fn(index)) ++count;
    }
    return count;
}

int TweenManager::KillTweensOf(Handle<Object> target, bool complete) {
    ObjectId id = target.id();
    if (id.IsNull()) return 0;
    return ForEachRoot([&](uint32_t i) {
        if (!(H(i).flags & kHasTarget) || !(H(i).target == id)) return false;
        if (complete) CompleteSlot(i);
        // Still needed after completing, for tweens without auto-kill; for one that auto-kill
        // already took it does nothing.
        KillSlot(i, false);
        return true;
    });
}

int TweenManager::CompleteTweensOf(Handle<Object> target) {
    ObjectId id = target.id();
    if (id.IsNull()) return 0;
    return ForEachRoot([&](uint32_t i) {
        // Counts just the tweens completed by this call; ones that were already complete do not
        // add to it.
        return (H(i).flags & kHasTarget) && H(i).target == id && CompleteSlot(i);
    });
}

int TweenManager::KillById(int64_t id, bool complete) {
    return ForEachRoot([&](uint32_t i) {
        // The flag is tested because slots start with id 0, which would otherwise match a search
        // for 0.
        if (!(H(i).flags & kHasId) || C(i).id != id) return false;
        if (complete) CompleteSlot(i);
        KillSlot(i, false);
        return true;
    });
}

int TweenManager::CompleteById(int64_t id) {
    return ForEachRoot([&](uint32_t i) { return (H(i).flags & kHasId) && C(i).id == id && CompleteSlot(i); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachRoot([&](uint32_t i) {
        if (complete) CompleteSlot(i);
        KillSlot(i, false);
        return true;
    });
}

int TweenManager::CompleteAll() {
    return ForEachRoot([&](uint32_t i) { return CompleteSlot(i); });
}

// Paused, completed and nested tweens do not count; one still waiting out its delay does.
bool TweenManager::IsTweening(Handle<Object> target) const {
    ObjectId id = target.id();
    if (id.IsNull()) return false;
    for (uint32_t i : active_) {
        const Hot& h = H(i);
        if ((h.flags & (kAlive | kSequenced | kComplete | kPlaying | kHasTarget)) == (kAlive | kPlaying | kHasTarget) &&
            h.target == id) {
            return true;
        }
    }
    return false;
}

// `end` must hold at least as many floats as the clamped `dims`. A negative duration becomes 0,
// and a null target leaves the tween without a target check.
TweenRef TweenManager::CreateValue(Motion motion, int dims, const float* end, float duration, Handle<Object> target,
                                   ValueGetter get, ValueSetter set) {
    uint32_t index = Allocate(motion);
    Hot& h = H(index);
    h.dims = uint8_t(std::clamp(dims, 0, 4));
    h.duration = std::max(0.0f, duration);
    // The start is only filled in provisionally here; Startup or SetStartValue comes later.
    for (int i = 0; i < h.dims; ++i) h.end[i] = h.start[i] = end[i];
    for (int i = h.dims; i < 4; ++i) h.end[i] = h.start[i] = 0;
    if (!target.id().IsNull()) {
        h.target = target.id();
        h.flags |= kHasTarget;
    }
    S(index) = std::move(set);
    C(index).get = std::move(get);
    return {index, h.serial};
}

TweenRef TweenManager::CreateSequence() {
    uint32_t index = Allocate(Motion::Sequence);
    return {index, H(index).serial};
}

void TweenManager::SetMotionParams(TweenRef ref, int aux, float auxF, uint32_t seed) {
    if (Find(ref)) {
        Cold& c = C(ref.index);
        c.aux = aux;
        c.auxF = auxF;
        c.seed = seed;
    }
}

void TweenManager::SetShortestAngle(TweenRef ref) {
    if (Hot* h = Find(ref)) h->flags |= kShortestAngle;
}

// Reads as many floats as the tween has dims. Setting kStartupDone makes StepRoot and CompleteSlot
// skip Startup and keep this value.
void TweenManager::SetStartValue(TweenRef ref, const float* start) {
    if (Hot* h = Find(ref)) {
        for (int i = 0; i < h->dims; ++i) h->start[i] = start[i];
        h->flags |= kStartupDone;
    }
}

}  // namespace engine
