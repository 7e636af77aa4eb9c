#pragma once
// A burst of sprites: Play() emits `count` particles at the object's position
// (world space) with random lifetime, speed and direction in the given ranges;
// each falls with `gravity` (world units/s², down), fades and scales over its
// life. With `loop` it bursts again every `loopInterval` seconds until Stop().
// With destroyObjectWhenDone the object is destroyed once the last particle is
// gone (effect templates). Driven by the scene's frame clock; its randomness is
// its own, so effects never shift the game's random draws.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

struct ParticleSettings {
    int count = 12;
    float minLifetime = 0.5f, maxLifetime = 1.0f;   // seconds
    float minSpeed = 1, maxSpeed = 3;               // world units / s
    float minAngle = 0, maxAngle = 360;             // direction, degrees (0 = right, ccw)
    float gravity = 0;                              // world units / s², pulls down
    float startSize = 0.3f;                         // world units
    float endScale = 0;                             // size multiplier at the end of life
    float startRotation = 0, maxAngularSpeed = 0;   // degrees, ±degrees/s
    float spawnRadius = 0;                          // world units around the origin
    Color startColor = Color::White();
    bool fade = true;                               // alpha to 0 over life
    bool loop = false;
    float loopInterval = 0.5f;
    bool playOnEnable = false;
    bool destroyObjectWhenDone = false;
};

class ParticleBurst : public WorldRenderer {
public:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, rotation = 0, angularSpeed = 0;
    };

    ParticleSettings settings;
    std::shared_ptr<Sprite> sprite;  // null: soft round dots

    void Play();
    // Stops emitting; live particles finish (clear: remove them too).
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Reseeds this effect's own random source.
    void Seed(uint64_t seed) { random_.Seed(seed); }

    void Draw(Renderer& renderer, const Camera& camera) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Emit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool played_ = false;  // done only counts once it has played
    float sinceBurst_ = 0;
    Random random_{0xB0057};
};

}  // namespace engine
