#pragma once
// Internal: the pool slots behind tween handles. Only the tween folder uses this.
//
// A slot is split in a hot part (what a frame step reads: timing, values and
// the setter) and a cold part (getter, callbacks, id, sequence link), kept in
// separate arrays so stepping many tweens streams through little memory.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/small_function.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

inline constexpr uint32_t kNone = 0xffffffffu;
// Steps of floating point time this close to a boundary count as having reached it.
inline constexpr double kTimeEpsilon = 1e-6;

enum class Motion : uint8_t { None, Lerp, Punch, Shake, Jump, Sequence };

enum Flag : uint32_t {
    kAlive = 1u << 0,
    kPlaying = 1u << 1,      // not paused
    kRealTime = 1u << 2,
    kSequenced = 1u << 3,    // owned by a sequence
    kStartupDone = 1u << 4,  // start values taken
    kStartFired = 1u << 5,   // OnStart has run for this play
    kDelayDone = 1u << 6,
    kComplete = 1u << 7,
    kAutoKill = 1u << 8,
    kRelative = 1u << 9,
    kHasTarget = 1u << 10,
    kHasOnUpdate = 1u << 11,
    kTargetLost = 1u << 12,  // nested tween whose target died: skipped from then on
    kShortestAngle = 1u << 13,
    kHasId = 1u << 14,
    kLocked = 1u << 15,      // sequence started or nested: its timeline is fixed
    kInLane = 1u << 16,      // stepped from the float lane, whose elapsed time is the current one
};

using ValueSetter = SmallFunction<void(const float*), 16>;
using ValueGetter = SmallFunction<void(float*), 24>;

// What a frame step of a running tween reads (72 bytes; the setter lives beside it).
struct Hot {
    double elapsed = 0;   // tween: seconds played over all loops (sequences keep theirs in SeqData)
    uint32_t serial = 0;  // 0 while the slot is free
    uint32_t flags = 0;
    float duration = 0;   // one loop, seconds (sequences: their timeline length)
    int32_t loops = 1;
    Motion motion = Motion::None;
    uint8_t dims = 0;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    float param = kEaseDefault;
    ObjectId target;
    float start[4] = {};
    float end[4] = {};
};

static_assert(sizeof(Hot) <= 72, "keep the stepped part of a slot small");

struct Cold {
    uint32_t epoch = 0;   // bumped by Complete/Kill/Restart so a step in progress stops
    uint32_t seq = kNone; // SeqData index for sequences
    float delay = 0;
    float period = 0;     // Elastic period
    double delayElapsed = 0;
    int32_t aux = 0;      // punch/shake swings, jump count
    float auxF = 0;       // punch elasticity, jump power
    uint32_t seed = 0;    // shake directions
    uint32_t lanePos = 0; // place in the active list while kInLane
    int64_t id = 0;
    ValueGetter get;
    TweenCallback onStart, onUpdate, onComplete, onKill;
};

struct SeqEntry {
    uint32_t child = kNone;  // slot index, or kNone for a callback
    uint32_t startStamp = 0; // == SeqData::stamp once its start (or callback) fired in this loop
    uint32_t endStamp = 0;   // == SeqData::stamp once its completion fired in this loop
    double start = 0, end = 0;  // timeline seconds
    double lastLocal = -1;      // last local time applied to the child
    TweenCallback callback;
};

struct SeqData {
    std::vector<SeqEntry> entries;  // insertion order; capacity kept across reuse
    double duration = 0;
    double lastInsert = 0;
    int32_t loop = 0;   // current loop
    double raw = 0;     // seconds into the current loop, before the sequence's ease
    double pos = 0;     // timeline position after ease and yoyo
    uint32_t stamp = 1;
};

inline constexpr uint32_t kChunkBits = 8;
inline constexpr uint32_t kChunkSize = 1u << kChunkBits;

struct Chunk {
    Hot hot[kChunkSize];
    ValueSetter set[kChunkSize];
    Cold cold[kChunkSize];
};

// The running single-float lerps, in an array beside the active list (one
// entry per active place): a frame step of such a tween reads only its entry
// and its setter. The slot keeps everything else; only `elapsed` moves here
// while the tween is in the lane, and goes back before anything else reads
// or changes the slot.
struct LaneEntry {
    static constexpr uint8_t kOff = 0xff;
    double elapsed = 0;
    ValueSetter* set = nullptr;  // the slot's; slots stay put while in the lane
    float duration = 0, param = 0, start = 0, end = 0;
    uint8_t ease = kOff;  // kOff: the place is not in the lane
    uint8_t realTime = 0;
};


}  // namespace engine::tween_detail
