/*
 * Animates a GameObject's Transform by pairing a lambda that reads one property with one that
 * writes it back, then handing both to the To, Punch, Shake or Jump templates, which register them
 * with the current TweenManager. The lambdas hold a raw object pointer, so the object is also
 * passed as the tween's target to tie the two lifetimes together. Delayed calls and sequences go
 * to the manager directly, and the bulk controls at the end forward to it. A null object or an
 * absent manager gives an empty handle, or a count of 0 or false from the controls.
 */
#include "engine/tween/tweens.h"

namespace engine {

using tween_detail::Motion;

namespace {

// Axis 0 is x, 1 is y and any other value is z. The tween itself carries a single float, so tweens
// on different axes of one object can run side by side.
Tween MoveAxis(GameObject* o, int axis, float value, float duration, bool local) {
    if (!o) return {};
    return Tweens::To<float>(
        [o, axis, local] {
            Vec3 p = local ? o->transform().localPosition() : o->transform().position();
            return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        },
        [o, axis, local](float v) {
            Transform& t = o->transform();
            // Read afresh at each step and changed in one component: with axis 1 and v = 5, (2, 3,
            // 4) becomes (2, 5, 4). A position captured once would undo what other code did to the
            // other two axes meanwhile.
            Vec3 p = local ? t.localPosition() : t.position();
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            // Written back in the space it was read from; mixing the two would shift the untouched
            // axes by the parent's placement.
            if (local) {
                t.SetLocalPosition(p);
            } else {
                t.SetPosition(p);
            }
        },
        value, duration, o);
}

// Axis 0 is x and any other value is y, so z cannot be animated here; it passes through the setter
// unchanged.
Tween ScaleAxis(GameObject* o, int axis, float value, float duration) {
    if (!o) return {};
    return Tweens::To<float>(
        [o, axis] { Vec3 s = o->transform().localScale(); return axis == 0 ? s.x : s.y; },
        [o, axis](float v) {
            Vec3 s = o->transform().localScale();
            (axis == 0 ? s.x : s.y) = v;
            o->transform().SetLocalScale(s);
        },
        value, duration, o);
}

}  // namespace

// A tween with no motion, no dimensions and no getter or setter, so just its duration and
// completion callback matter. It has no target either: whatever `fn` captures must outlive the
// wait, or the caller must kill the handle first.
Tween Tweens::DelayedCall(float seconds, TweenCallback fn, bool realTime) {
    TweenManager* m = Manager();
    if (!m) return {};
    Tween t(m->CreateValue(Motion::None, 0, nullptr, seconds, {}, {}, {}));
    t.SetEase(Ease::Linear).SetUpdate(realTime).OnComplete(std::move(fn));
    return t;
}

Sequence Tweens::NewSequence() {
    TweenManager* m = Manager();
    return m ? Sequence(m->CreateSequence()) : Sequence();
}

// Each step writes a world position, so a parent that moves meanwhile does not carry the object
// along; LocalMove suits that case.
Tween Tweens::Move(GameObject* o, Vec3 end, float duration) {
    if (!o) return {};
    return To<Vec3>([o] { return o->transform().position(); }, [o](Vec3 v) { o->transform().SetPosition(v); }, end,
                    duration, o);
}
Tween Tweens::MoveX(GameObject* o, float x, float duration) { return MoveAxis(o, 0, x, duration, false); }
Tween Tweens::MoveY(GameObject* o, float y, float duration) { return MoveAxis(o, 1, y, duration, false); }
Tween Tweens::MoveZ(GameObject* o, float z, float duration) { return MoveAxis(o, 2, z, duration, false); }

Tween Tweens::LocalMove(GameObject* o, Vec3 end, float duration) {
    if (!o) return {};
    return To<Vec3>([o] { return o->transform().localPosition(); },
                    [o](Vec3 v) { o->transform().SetLocalPosition(v); }, end, duration, o);
}
Tween Tweens::LocalMoveX(GameObject* o, float x, float duration) { return MoveAxis(o, 0, x, duration, true); }
Tween Tweens::LocalMoveY(GameObject* o, float y, float duration) { return MoveAxis(o, 1, y, duration, true); }
Tween Tweens::LocalMoveZ(GameObject* o, float z, float duration) { return MoveAxis(o, 2, z, duration, true); }

Tween Tweens::Scale(GameObject* o, Vec3 end, float duration) {
    if (!o) return {};
    return To<Vec3>([o] { return o->transform().localScale(); }, [o](Vec3 v) { o->transform().SetLocalScale(v); },
                    end, duration, o);
}
// The three axes still start from their own values: a scale of (1, 2, 1) going to 3 passes (2,
// 2.5, 2) at the linear halfway point.
Tween Tweens::Scale(GameObject* o, float end, float duration) { return Scale(o, Vec3{end, end, end}, duration); }
Tween Tweens::ScaleX(GameObject* o, float x, float duration) { return ScaleAxis(o, 0, x, duration); }
Tween Tweens::ScaleY(GameObject* o, float y, float duration) { return ScaleAxis(o, 1, y, duration); }

Tween Tweens::Rotate(GameObject* o, float degrees, float duration) {
    if (!o) return {};
    Tween t = To<float>([o] { return o->transform().rotation(); }, [o](float v) { o->transform().SetRotation(v); },
                        degrees, duration, o);
    // Needs the finished tween's ref, so it follows To. From 350 to 10 degrees the object then
    // turns 20 forward, not 340 back. The manager is tested again because To returns an empty
    // handle without one.
    if (Manager()) Manager()->SetShortestAngle(t.ref());
    return t;
}

Tween Tweens::LocalRotate(GameObject* o, float degrees, float duration) {
    if (!o) return {};
    Tween t = To<float>([o] { return o->transform().localRotation(); },
                        [o](float v) { o->transform().SetLocalRotation(v); }, degrees, duration, o);
    if (Manager()) Manager()->SetShortestAngle(t.ref());
    return t;
}

// Works on the local position, so a moving parent keeps carrying the object. The tween returns to
// the value it read at its start: end an earlier punch before starting another, or the second one
// settles on a mid-swing position. Swings are vibrato times duration with a floor of 2, so 10 over
// 0.1 s gives 2, not 1.
Tween Tweens::PunchPosition(GameObject* o, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!o) return {};
    return Punch<Vec3>([o] { return o->transform().localPosition(); },
                       [o](Vec3 v) { o->transform().SetLocalPosition(v); }, punch, duration, vibrato, elasticity, o);
}

Tween Tweens::PunchScale(GameObject* o, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!o) return {};
    return Punch<Vec3>([o] { return o->transform().localScale(); }, [o](Vec3 v) { o->transform().SetLocalScale(v); },
                       punch, duration, vibrato, elasticity, o);
}

// `degrees` is an offset around the starting rotation, not an angle to reach, so the
// shortest-angle flag set by Rotate has no place here.
Tween Tweens::PunchRotation(GameObject* o, float degrees, float duration, int vibrato, float elasticity) {
    if (!o) return {};
    return Punch<float>([o] { return o->transform().localRotation(); },
                        [o](float v) { o->transform().SetLocalRotation(v); }, degrees, duration, vibrato, elasticity,
                        o);
}

// Each call draws a new seed, so shakes started together on several objects do not move in step.
Tween Tweens::ShakePosition(GameObject* o, Vec3 strength, float duration, int vibrato) {
    if (!o) return {};
    return Shake<Vec3>([o] { return o->transform().localPosition(); },
                       [o](Vec3 v) { o->transform().SetLocalPosition(v); }, strength, duration, vibrato, o);
}

Tween Tweens::ShakeRotation(GameObject* o, float degrees, float duration, int vibrato) {
    if (!o) return {};
    return Shake<float>([o] { return o->transform().localRotation(); },
                        [o](float v) { o->transform().SetLocalRotation(v); }, degrees, duration, vibrato, o);
}

Tween Tweens::ShakeScale(GameObject* o, Vec3 strength, float duration, int vibrato) {
    if (!o) return {};
    return Shake<Vec3>([o] { return o->transform().localScale(); }, [o](Vec3 v) { o->transform().SetLocalScale(v); },
                       strength, duration, vibrato, o);
}

// The explicit `<Vec3>` below picks the value-level template, not this overload. A `numJumps`
// under 1 counts as 1.
Tween Tweens::Jump(GameObject* o, Vec3 end, float power, int numJumps, float duration) {
    if (!o) return {};
    return Jump<Vec3>([o] { return o->transform().position(); }, [o](Vec3 v) { o->transform().SetPosition(v); }, end,
                      power, numJumps, duration, o);
}

// Both `end` and the arc height are in the parent's space, so a scaled parent scales the jump too.
Tween Tweens::LocalJump(GameObject* o, Vec3 end, float power, int numJumps, float duration) {
    if (!o) return {};
    return Jump<Vec3>([o] { return o->transform().localPosition(); },
                      [o](Vec3 v) { o->transform().SetLocalPosition(v); }, end, power, numJumps, duration, o);
}

// Without a manager the result is 0, the same as when nothing matched, so callers need no test
// during startup or teardown.
int Tweens::KillTweensOf(Handle<Object> target, bool complete) {
    return Manager() ? Manager()->KillTweensOf(target, complete) : 0;
}
int Tweens::CompleteTweensOf(Handle<Object> target) { return Manager() ? Manager()->CompleteTweensOf(target) : 0; }
int Tweens::KillById(int64_t id, bool complete) { return Manager() ? Manager()->KillById(id, complete) : 0; }
int Tweens::CompleteById(int64_t id) { return Manager() ? Manager()->CompleteById(id) : 0; }
int Tweens::KillAll(bool complete) { return Manager() ? Manager()->KillAll(complete) : 0; }
int Tweens::CompleteAll() { return Manager() ? Manager()->CompleteAll() : 0; }
bool Tweens::IsTweening(Handle<Object> target) { return Manager() && Manager()->IsTweening(target); }

// A linear congruential step that relies on unsigned wraparound. The increment is odd and the
// multiplier is one above a multiple of four, so all 2^32 values appear before one repeats. The
// fixed start gives the same seeds in the same call order on each run. The counter is
// unsynchronised, so calls must not overlap across threads.
uint32_t Tweens::NextShakeSeed() {
    static uint32_t counter = 0x2545f491u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

}  // namespace engine
