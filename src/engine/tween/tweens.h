#pragma once
// The builders game code uses, on the current TweenManager (inert handles when
// there is none). Every tween starts playing on the next manager step unless it
// is added to a sequence first. Default curve OutQuad (sequences: Linear).
//
// Generic tweens read and write a value through a getter/setter pair; bind a
// target so a destroyed object is never touched again:
//   Tweens::To<Color>([img] { return img->color(); }, [img](Color c) { img->SetColor(c); },
//                     Color::White().WithAlpha(0), 0.2f, img);          // a fade
//   Tweens::To<float>([m] { return m->Get("_SquishFade"); }, [m](float v) { m->Set("_SquishFade", v); },
//                     1.0f, 0.25f, owner);                               // a material value
// Transform builders take the object as their target.

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// How a value type maps to the floats a tween animates.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr int kDims = 1;
    static void Write(float v, float* o) { o[0] = v; }
    static float Read(const float* v) { return v[0]; }
};
template <>
struct TweenValue<Vec2> {
    static constexpr int kDims = 2;
    static void Write(Vec2 v, float* o) { o[0] = v.x; o[1] = v.y; }
    static Vec2 Read(const float* v) { return {v[0], v[1]}; }
};
template <>
struct TweenValue<Vec3> {
    static constexpr int kDims = 3;
    static void Write(Vec3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
    static Vec3 Read(const float* v) { return {v[0], v[1], v[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr int kDims = 4;
    static void Write(Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
    static Color Read(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

struct Tweens {
    static TweenManager* Manager() { return TweenManager::Current(); }

    // ---- generic (T: float, Vec2, Vec3, Color) ----
    // From the value at the start to `end` over `duration` seconds.
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, T end, float duration, Handle<Object> target = {}) {
        return Make<T>(tween_detail::Motion::Lerp, std::move(getter), std::move(setter), end, duration, target);
    }
    // Swings around the start value by `punch` and comes back exactly to it.
    // `vibrato`: swings per second (at least one out and back); `elasticity` in
    // [0, 1]: how far each swing goes back past the start (0: not at all).
    template <class T, class Getter, class Setter>
    static Tween Punch(Getter getter, Setter setter, T punch, float duration, int vibrato = 10,
                       float elasticity = 1, Handle<Object> target = {}) {
        Tween t = Make<T>(tween_detail::Motion::Punch, std::move(getter), std::move(setter), punch, duration, target);
        if (Manager()) Manager()->SetMotionParams(t.ref(), Swings(vibrato, duration), Clamp01(elasticity));
        return t;
    }
    // Random shakes up to `strength` (x and y for vectors), shrinking, ending at the start value.
    template <class T, class Getter, class Setter>
    static Tween Shake(Getter getter, Setter setter, T strength, float duration, int vibrato = 10,
                       Handle<Object> target = {}) {
        Tween t = Make<T>(tween_detail::Motion::Shake, std::move(getter), std::move(setter), strength, duration, target);
        if (Manager()) Manager()->SetMotionParams(t.ref(), Swings(vibrato, duration), 0, NextShakeSeed());
        return t;
    }
    // To `end` (T: Vec2 or Vec3) with `numJumps` arcs of height `power` along y.
    template <class T, class Getter, class Setter>
    static Tween Jump(Getter getter, Setter setter, T end, float power, int numJumps, float duration,
                      Handle<Object> target = {}) {
        Tween t = Make<T>(tween_detail::Motion::Jump, std::move(getter), std::move(setter), end, duration, target);
        if (Manager()) Manager()->SetMotionParams(t.ref(), numJumps < 1 ? 1 : numJumps, power);
        return t;
    }

    // A float running from `from` to `to`, handed to onUpdate(float) at every step (a value tween).
    template <class Fn>
    static Tween Float(float from, float to, float duration, Fn onUpdate) {
        TweenManager* m = Manager();
        if (!m) return {};
        float e[1] = {to}, s[1] = {from};
        tween_detail::ValueSetter set([fn = std::move(onUpdate)](const float* v) mutable { fn(v[0]); });
        TweenRef ref = m->CreateValue(tween_detail::Motion::Lerp, 1, e, duration, {}, {}, std::move(set));
        m->SetStartValue(ref, s);
        return Tween(ref);
    }
    // Calls `fn` after `seconds` (of real time with realTime); kill the handle to cancel.
    static Tween DelayedCall(float seconds, TweenCallback fn, bool realTime = false);
    // An empty sequence, playing from the next step.
    static Sequence NewSequence();

    // ---- Transform (the object is the target) ----
    static Tween Move(GameObject* object, Vec3 end, float duration);       // world position
    static Tween MoveX(GameObject* object, float x, float duration);
    static Tween MoveY(GameObject* object, float y, float duration);
    static Tween MoveZ(GameObject* object, float z, float duration);
    static Tween LocalMove(GameObject* object, Vec3 end, float duration);
    static Tween LocalMoveX(GameObject* object, float x, float duration);
    static Tween LocalMoveY(GameObject* object, float y, float duration);
    static Tween LocalMoveZ(GameObject* object, float z, float duration);
    static Tween Scale(GameObject* object, Vec3 end, float duration);      // local scale
    static Tween Scale(GameObject* object, float end, float duration);     // all three axes
    static Tween ScaleX(GameObject* object, float x, float duration);
    static Tween ScaleY(GameObject* object, float y, float duration);
    // Degrees about z, the short way round (world / local).
    static Tween Rotate(GameObject* object, float degrees, float duration);
    static Tween LocalRotate(GameObject* object, float degrees, float duration);
    // Punch, shake and jump as the value-level Punch / Shake / Jump, on the object's placement.
    static Tween PunchPosition(GameObject* object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(GameObject* object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(GameObject* object, float degrees, float duration, int vibrato = 10, float elasticity = 1);
    static Tween ShakePosition(GameObject* object, Vec3 strength, float duration, int vibrato = 10);
    static Tween ShakeRotation(GameObject* object, float degrees, float duration, int vibrato = 10);
    static Tween ShakeScale(GameObject* object, Vec3 strength, float duration, int vibrato = 10);
    static Tween Jump(GameObject* object, Vec3 end, float power, int numJumps, float duration);       // world
    static Tween LocalJump(GameObject* object, Vec3 end, float power, int numJumps, float duration);

    // ---- control (top-level tweens and sequences; counts returned) ----
    static int KillTweensOf(Handle<Object> target, bool complete = false);
    static int CompleteTweensOf(Handle<Object> target);
    static int KillById(int64_t id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false) { return KillById(Tween::HashId(id), complete); }
    static int CompleteById(int64_t id);
    static int CompleteById(std::string_view id) { return CompleteById(Tween::HashId(id)); }
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(Handle<Object> target);

private:
    template <class T, class Getter, class Setter>
    static Tween Make(tween_detail::Motion motion, Getter getter, Setter setter, T end, float duration,
                      Handle<Object> target) {
        static_assert(TweenValue<T>::kDims > 0, "tween values are float, Vec2, Vec3 or Color");
        TweenManager* m = Manager();
        if (!m) return {};
        float e[4] = {0, 0, 0, 0};
        TweenValue<T>::Write(end, e);
        tween_detail::ValueGetter get(
            [g = std::move(getter)](float* out) mutable { TweenValue<T>::Write(T(g()), out); });
        tween_detail::ValueSetter set([s = std::move(setter)](const float* v) mutable { s(TweenValue<T>::Read(v)); });
        return Tween(m->CreateValue(motion, TweenValue<T>::kDims, e, duration, target, std::move(get), std::move(set)));
    }
    static int Swings(int vibrato, float duration) {
        int n = int(float(vibrato) * duration + 1e-3f);  // 10 * 0.7f must give 7
        return n < 2 ? 2 : n;
    }
    static uint32_t NextShakeSeed();
};

}  // namespace engine
