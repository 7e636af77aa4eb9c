#pragma once
// Handles to tweens and sequences. A handle is a small value (slot index and
// serial) into the current TweenManager's pools: it stays valid while the
// tween lives and becomes inert (every call does nothing, queries return
// defaults) once the tween is killed or completed with auto-kill.
//
// Settings return the handle so calls chain:
//   Tweens::Move(obj, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);

#include <cstdint>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/small_function.h"

namespace engine {

// How a tween with several loops plays again: from the start, back and forth,
// or (tweens only; sequences restart) continuing from where the last loop ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

struct TweenRef {
    uint32_t index = 0;
    uint32_t serial = 0;  // 0: no tween
    constexpr bool operator==(const TweenRef&) const = default;
};

// Queries and controls shared by tweens and sequences.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenRef ref) : ref_(ref) {}

    TweenRef ref() const { return ref_; }
    // Alive: not killed and not auto-killed after completing.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Alive at the top level, not paused and not complete (a delay counts as playing).
    bool IsPlaying() const;
    // Reached its end (by playing or Complete) and not killed since.
    bool IsComplete() const;
    // Seconds played, without the delay; with includeLoops, over all loops so far.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;
    // Loops played to their end so far (all of them once complete).
    int CompletedLoops() const;

    // Holds / resumes the tween where it is.
    void Pause() const;
    void Play() const;
    // Plays again from the start (values back to the start, delay again, OnStart again).
    void Restart() const;
    // Jumps to the end: every end value is set and every pending callback fires
    // once, in timeline order; then OnComplete, then auto-kill. A second call
    // does nothing. Infinite loops complete the loop they are in.
    void Complete() const;
    // Stops now; only OnKill fires. With complete, Complete() runs first.
    void Kill(bool complete = false) const;

    bool operator==(const TweenHandle& o) const { return ref_ == o.ref_; }

protected:
    void DoSetEase(Ease ease, float param, float period) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetRelative(bool relative) const;
    void DoSetUpdate(bool realTime) const;
    void DoSetTarget(Handle<Object> target) const;
    void DoSetId(int64_t id) const;
    void DoSetAutoKill(bool autoKill) const;
    void DoSetCallback(int which, TweenCallback fn) const;

    TweenRef ref_;
};

// The chainable settings, returning the concrete handle type.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Curve; `param` is the Back overshoot or Elastic amplitude, `period` the Elastic period.
    Self& SetEase(Ease ease, float param = kEaseDefault, float period = 0) { DoSetEase(ease, param, period); return Me(); }
    // Seconds before it starts (inside a sequence: an offset of its place).
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return Me(); }
    // Number of plays (1 = once, -1 = forever; infinite becomes 1 inside a sequence).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return Me(); }
    // The end value is an offset from the value at the start.
    Self& SetRelative(bool relative = true) { DoSetRelative(relative); return Me(); }
    // Real-time tweens advance by the clock's unscaled step and ignore the time scale.
    Self& SetUpdate(bool realTime) { DoSetUpdate(realTime); return Me(); }
    // The object it animates: when destroyed, the tween stops silently on its next step.
    Self& SetTarget(Handle<Object> target) { DoSetTarget(target); return Me(); }
    Self& SetId(int64_t id) { DoSetId(id); return Me(); }
    Self& SetId(std::string_view id) { DoSetId(HashId(id)); return Me(); }
    // On by default: the tween is freed when it completes. Off keeps it for Restart().
    Self& SetAutoKill(bool autoKill) { DoSetAutoKill(autoKill); return Me(); }
    // Once when it starts playing, after the delay (again after Restart()).
    Self& OnStart(TweenCallback fn) { DoSetCallback(0, std::move(fn)); return Me(); }
    // Every step in which it advanced, after its values were set (not for nested sequences).
    Self& OnUpdate(TweenCallback fn) { DoSetCallback(1, std::move(fn)); return Me(); }
    // When it reaches its end (inside a sequence: each time the sequence passes its end).
    Self& OnComplete(TweenCallback fn) { DoSetCallback(2, std::move(fn)); return Me(); }
    // When it is killed or auto-killed (not when its target was destroyed).
    Self& OnKill(TweenCallback fn) { DoSetCallback(3, std::move(fn)); return Me(); }

    // The 64-bit id a string id stands for.
    static constexpr int64_t HashId(std::string_view s) {
        uint64_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ uint8_t(c)) * 1099511628211ull;
        return int64_t(h);
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;
    // Plays from the given end value to the current one: the current value becomes
    // the end and the target jumps to the given value now (with relative: current + given).
    Tween& From(bool relative = false);
};

// A timeline of tweens, intervals and callbacks. Build it before it starts
// playing (the next manager step); later changes are ignored. Tweens added to
// it are played by it and no longer stepped on their own.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;
    operator Tween() const { return Tween(ref_); }  // NOLINT: a sequence nests like a tween

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the last Append/Join/Insert (or interval/callback).
    Sequence& Join(Tween tween);
    // At `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    // At the start, moving everything else later by its duration.
    Sequence& Prepend(Tween tween);
    // Empty time at the end, or at the start (moving everything else later).
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // `fn` called when the timeline passes the end / `atSeconds` / the start.
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float atSeconds, TweenCallback fn);
    Sequence& PrependCallback(TweenCallback fn);
};

}  // namespace engine
