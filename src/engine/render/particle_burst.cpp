/*
 * Particles live in one vector in world space: Emit appends a burst, Update ages and moves them
 * and erases the expired ones, and Draw derives size and alpha from age. Two flags steer this:
 * playing_ means more bursts may come, while played_ stays set after the first Play, so an effect
 * not yet started is not taken for a finished one.
 */
#include "engine/render/particle_burst.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void ParticleBurst::Play() {
    playing_ = true;
    played_ = true;
    sinceBurst_ = 0;
    Emit();
}

void ParticleBurst::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleBurst::OnEnable() {
    WorldRenderer::OnEnable();
    if (settings.playOnEnable) Play();
}

void ParticleBurst::Emit() {
    const ParticleSettings& s = settings;
    Vec2 origin = transform().position().xy();
    for (int i = 0; i < s.count; ++i) {
        Particle p;
        float angle = random_.Range(s.minAngle, s.maxAngle) * kDeg2Rad;
        float speed = random_.Range(s.minSpeed, s.maxSpeed);
        Vec2 dir{std::cos(angle), std::sin(angle)};
        float r = s.spawnRadius > 0 ? random_.Range(0.0f, s.spawnRadius) : 0;
        p.position = origin + dir * r;
        p.velocity = dir * speed;
        // The floor of 1 ms keeps the division by lifetime in Draw valid even when both lifetime
        // settings are zero.
        p.lifetime = std::max(1e-3f, random_.Range(s.minLifetime, s.maxLifetime));
        p.rotation = s.startRotation;
        p.angularSpeed = s.maxAngularSpeed != 0 ? random_.Range(-s.maxAngularSpeed, s.maxAngularSpeed) : 0;
        particles_.push_back(p);
    }
}

void ParticleBurst::Update() {
    float dt = scene().clock().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && settings.loop) {
        sinceBurst_ += dt;
        if (settings.loopInterval > 0 && sinceBurst_ >= settings.loopInterval) {
            // Subtracting the interval instead of zeroing keeps the overshoot: 0.53 s against 0.5
            // leaves 0.03 towards the next burst. At most one burst is made per Update, however
            // long the frame.
            sinceBurst_ -= settings.loopInterval;
            Emit();
        }
    } else {
        playing_ = false;  // a single burst stops emitting once it has emitted
    }
    // With loop off, playing_ falls on the first Update, but isPlaying() holds until the vector is
    // empty, so the object outlives its last particle.
    if (played_ && !isPlaying() && settings.destroyObjectWhenDone && !gameObject().destroyed()) {
        scene().Destroy(&gameObject());
    }
}

void ParticleBurst::Draw(Renderer& renderer, const Camera& camera) {
    if (particles_.empty()) return;
    Affine2D toScreen = camera.WorldToScreenMatrix();
    float ppu = camera.pixelsPerUnit();
    for (const Particle& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        float size = settings.startSize * Lerp(1.0f, settings.endScale, t);
        if (size <= 0) continue;
        Color c = settings.startColor;
        if (settings.fade) c.a *= 1 - t;
        if (c.a <= 0) continue;
        if (sprite) {
            Quad q;
            q.transform = toScreen * Affine2D::TRS(p.position, p.rotation, {1, 1});
            q.rect = {-size * 0.5f, -size * 0.5f, size, size * (1.0f / std::max(sprite->aspect(), 1e-3f))};
            q.rect.y = -q.rect.height * 0.5f;
            q.tint = c;
            renderer.DrawSprite(*sprite, q);
        } else {
            // DrawRing takes screen pixels, unlike the world-sized rect above, hence the ppu
            // factor; inner radius 0 makes a filled disc.
            renderer.DrawRing(toScreen.Apply(p.position), 0, size * 0.5f * ppu, c);
        }
    }
}

}  // namespace engine
