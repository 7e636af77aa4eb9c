#pragma once
// The tween engine of a scene: pools of tweens and sequences, stepped once a
// frame as a FrameSystem (after the behaviours' Update). The most recently
// created manager that is still alive is Current(); handles and the Tweens
// builders use it. Destroy the manager before its scene.
//
// Callbacks may create, kill or complete any tween (their own included) while
// the manager steps: slots are freed only after the outermost step or
// operation returns, and handles go inert at once.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_slots.h"

namespace engine {

class TweenManager : public FrameSystem {
public:
    // Scene frame-system order of the tween step.
    static constexpr int kFrameOrder = 0;

    // Registers with `scene` (when given) and becomes Current().
    explicit TweenManager(Scene* scene = nullptr, int order = kFrameOrder);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The newest live manager, the one Tweens and handles talk to (null if none).
    static TweenManager* Current();

    // Frame step: deltaTime for normal tweens, unscaledDeltaTime for real-time ones
    // (both sped up under reduced motion).
    void Step(const Clock& clock) override;
    void Update(float deltaTime, float unscaledDeltaTime);

    // Reduced motion, a player's comfort choice for every manager: tweens and delayed
    // calls play kReducedMotionSpeed times faster (so what waits on them waits less
    // too), punches and shakes hold still, jumps go straight.
    static constexpr float kReducedMotionSpeed = 3;
    static void SetReducedMotion(bool on);
    static bool ReducedMotion();

    // Grows the pools so this many tweens and sequences start without allocating.
    void Reserve(std::size_t tweens, std::size_t sequences);
    // Tweens and sequences alive at the top level (nested ones are not counted).
    std::size_t ActiveCount() const;

    // Target and id operations over top-level tweens and sequences; return how many.
    int KillTweensOf(Handle<Object> target, bool complete = false);
    int CompleteTweensOf(Handle<Object> target);
    int KillById(int64_t id, bool complete = false);
    int CompleteById(int64_t id);
    int KillAll(bool complete = false);
    int CompleteAll();
    bool IsTweening(Handle<Object> target) const;

    // Creation primitive behind Tweens::To and friends: `dims` floats, `end`
    // the end value (or punch/strength/jump end), read and written through
    // `get` / `set`. Called by the builders; engine folders may use it too.
    TweenRef CreateValue(tween_detail::Motion motion, int dims, const float* end, float duration,
                         Handle<Object> target, tween_detail::ValueGetter get, tween_detail::ValueSetter set);
    TweenRef CreateSequence();
    // Sets motion parameters of a just-created tween (swings, elasticity or jump power, seed).
    void SetMotionParams(TweenRef ref, int aux, float auxF, uint32_t seed = 0);
    // Marks a rotation tween: its end is taken the short way round from the start value.
    void SetShortestAngle(TweenRef ref);
    // Fixes the start value now (value tweens with an explicit from).
    void SetStartValue(TweenRef ref, const float* start);

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;
    using Hot = tween_detail::Hot;
    using Cold = tween_detail::Cold;
    using SeqData = tween_detail::SeqData;
    using SeqEntry = tween_detail::SeqEntry;

    // A traversal's root and the epoch it started in: when either changes, stop.
    struct Run {
        uint32_t root;
        uint32_t serial;
        uint32_t epoch;
    };
    // Defers slot reuse until the outermost step or operation has returned.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~Busy() {
            if (--m_.busy_ == 0) m_.Collect();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& m_;
    };

    Hot& H(uint32_t i) { return chunks_[i >> tween_detail::kChunkBits]->hot[i & (tween_detail::kChunkSize - 1)]; }
    const Hot& H(uint32_t i) const {
        return chunks_[i >> tween_detail::kChunkBits]->hot[i & (tween_detail::kChunkSize - 1)];
    }
    Cold& C(uint32_t i) { return chunks_[i >> tween_detail::kChunkBits]->cold[i & (tween_detail::kChunkSize - 1)]; }
    tween_detail::ValueSetter& S(uint32_t i) {
        return chunks_[i >> tween_detail::kChunkBits]->set[i & (tween_detail::kChunkSize - 1)];
    }
    SeqData& Seq(uint32_t i) { return *seqs_[C(i).seq]; }

    // Slot of a live tween, or null.
    Hot* Find(TweenRef ref);
    const Hot* Find(TweenRef ref) const;
    // Live and at the top level (not inside a sequence).
    Hot* FindRoot(TweenRef ref);
    // A top-level sequence.
    Hot* FindSeq(TweenRef ref);
    uint32_t Allocate(tween_detail::Motion motion);
    void FreeSlot(uint32_t index);
    void Collect();
    // The float lane: a running single-float lerp joins it after a step on
    // the full path; Evict hands the slot its elapsed time back.
    void EnterLane(uint32_t index, std::size_t pos);
    void Evict(uint32_t index) {
        Hot& h = H(index);
        if (!(h.flags & tween_detail::kInLane)) return;
        const uint32_t pos = C(index).lanePos;
        h.elapsed = lane_[pos].elapsed;
        lane_[pos].ease = tween_detail::LaneEntry::kOff;
        h.flags &= ~tween_detail::kInLane;
    }
    bool Aborted(const Run& run) const;

    // tween_manager.cpp: stepping and lifecycle
    void StepRoot(uint32_t index, float dt);
    void FinishRoot(uint32_t index, const Run& run);
    bool CompleteSlot(uint32_t index);
    void KillSlot(uint32_t index, bool silent);
    void MarkDead(uint32_t index);
    void RestartSlot(uint32_t index);
    // Runs a slot callback safely (it may replace or kill its own tween); false when the run must stop.
    bool Fire(uint32_t index, TweenCallback Cold::*which, const Run& run);
    bool TargetAlive(Hot& h) const;
    template <class Fn>
    int ForEachRoot(Fn fn);

    // tween_motion.cpp: values
    void Startup(uint32_t index);
    void ApplyTweenAt(uint32_t index, double full);
    double Total(const Hot& h) const;

    // tween_sequence.cpp: timelines
    bool SeqInsert(uint32_t seq, double at, TweenRef child, bool prepend);
    void SeqInsertCallback(uint32_t seq, double at, TweenCallback fn, bool prepend);
    void SeqShift(SeqData& s, double by);
    double SeqTotal(uint32_t seq);
    bool SeqGoto(const Run& run, uint32_t seq, double target, bool silent);
    bool SeqMoveTimeline(const Run& run, uint32_t seq, double pTarget, bool silent);
    bool SeqApplyChildren(const Run& run, uint32_t seq, double p, bool forward, bool silent);
    bool SeqFireAt(const Run& run, uint32_t seq, double q);
    bool SeqStartChild(const Run& run, SeqEntry& e, bool silent);
    bool SeqCompleteChild(const Run& run, SeqEntry& e);
    double SeqNextEvent(uint32_t seq, double pTarget);
    double SeqNextEventFull(uint32_t seq, double target);
    void SeqBeginLoop(uint32_t seq);
    void SeqRewind(uint32_t seq, bool applyValues);
    double SeqMap(uint32_t seq, int loop, double raw);
    double SeqUnmap(uint32_t seq, int loop, double q, double rawLo, double rawHi);
    bool SeqLoopForward(const Hot& h, int loop) const;
    void StepSequenceRoot(uint32_t index, float dt);

    Scene* scene_ = nullptr;
    TweenManager* previous_ = nullptr;
    std::vector<std::unique_ptr<tween_detail::Chunk>> chunks_;
    std::vector<uint32_t> free_;    // free slots, lowest index last
    std::vector<uint32_t> active_;  // top-level slots in creation order
    std::vector<tween_detail::LaneEntry> lane_;  // beside active_, place for place
    std::vector<uint32_t> dead_;    // killed top-level slots waiting to be freed
    std::vector<std::unique_ptr<SeqData>> seqs_;
    std::vector<uint32_t> seqFree_;
    int busy_ = 0;
    bool compact_ = false;
    std::size_t live_ = 0;  // top-level alive
};

}  // namespace engine
