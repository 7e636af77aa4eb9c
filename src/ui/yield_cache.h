#pragma once
// Waits. The game's timed steps are not coroutines here: a wait is a delayed
// call on the tween engine, whose pooled slots are reused, so a wait allocates
// nothing once the pools have grown (a capture of up to 48 bytes stays inline).
// That is what a cache of wait objects keyed by duration buys elsewhere; this
// is its one entry point, so the sharing stays in one place.
//
//   YieldCache::Get(0.25f, [self] { if (auto* s = self.Get()) s->NextStep(); });
//
// The end-of-frame and fixed-step waits have their own homes: LateUpdate runs
// at the end of every frame, and the loop's step is always the fixed one.

#include "engine/tween/tweens.h"

namespace Qorbin {

struct YieldCache {
    // Calls `then` after `seconds` of frame time (of real time with realTime);
    // kill the returned handle to cancel.
    static engine::Tween Get(float seconds, engine::TweenCallback then, bool realTime = false) {
        return engine::Tweens::DelayedCall(seconds, std::move(then), realTime);
    }
};

}  // namespace Qorbin
