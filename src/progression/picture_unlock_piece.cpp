/*
 * Removes the cover over one word of a bonus picture, by one of two paths. ClearDirect destroys
 * the tiles and the piece on the spot. Clear splashes a chocolate piece and destroys it at once,
 * but a cream piece lives on for 0.8 seconds while a tween fades it and a cleaner object crosses
 * it; the tween's completion then destroys both. Both paths set the cleared flag, which turns a
 * later Clear into a no-op.
 */
#include "progression/picture_unlock_piece.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "progression/particle_container.h"
#include "progression/picture_unlock_level.h"
#include "puzzle/tile.h"

namespace Qorbin {

namespace {
constexpr float kCleanerInset = 0.3f;         // the cleaner starts this far inside the left edge
constexpr float kCleanerParticleLife = 1.0f;  // its cream flecks finish falling after the wipe
}  // namespace

engine::Material PictureUnlockPiece::WipeMaterial() {
    engine::Material m("PictureUnlock/CreamWipe");
    m.SetFloat(kWipeProperty, kWipeStart);
    // The wipe runs left to right: the left edge fades out over the first half, the
    // right edge over the second, so the cream seems pushed off by the cleaner.
    m.SetEffect([](const engine::Material& mat, std::span<engine::Vertex> vertices, const engine::Rect& bounds) {
        const float f = mat.GetFloat(kWipeProperty, kWipeStart);
        // The share of the wipe already done: at f = -4.8 it is (1.4 + 4.8) / 12.4 = 0.5, which
        // leaves a left-edge vertex at alpha 0, a middle one at half and a right-edge one
        // untouched.
        const float u = std::clamp((kWipeStart - f) / (kWipeStart - kWipeEnd), 0.0f, 1.0f);
        for (engine::Vertex& v : vertices) {
            // A picture without width has no left or right, so its vertices take 0.5 and fade
            // together.
            const float nx = bounds.width > 0 ? std::clamp((v.position.x - bounds.x) / bounds.width, 0.0f, 1.0f) : 0.5f;
            v.color.a *= std::clamp(1 + nx - 2 * u, 0.0f, 1.0f);
        }
    });
    return m;
}

void PictureUnlockPiece::Start() { Level(); }

PictureUnlockLevel* PictureUnlockPiece::Level() {
    // Searched again whenever the handle is empty, so Clear also finds the level when it runs
    // before Start.
    if (!myLevel.Get()) {
        if (engine::GameObject* p = gameObject().parent()) myLevel = p->GetBehaviourInParent<PictureUnlockLevel>();
    }
    return myLevel.Get();
}

engine::Vec3 PictureUnlockPiece::CenterPosition() const {
    if (engine::GameObject* c = centerPoint.Get()) return c->transform().position();
    return const_cast<PictureUnlockPiece*>(this)->gameObject().transform().position();
}

void PictureUnlockPiece::AddTile(Tile* tile) {
    if (tile) tiles.emplace_back(tile);
}

void PictureUnlockPiece::ClearDirect() {
    cleared = true;
    for (const auto& t : tiles) {
        if (Tile* tile = t.Get()) scene().Destroy(&tile->gameObject());
    }
    tiles.clear();
    scene().Destroy(&gameObject());
}

void PictureUnlockPiece::Clear() {
    if (cleared) return;
    // Set before the wipe begins, since the piece stays alive during it and a second call must not
    // start another.
    cleared = true;
    engine::Scene& s = scene();
    const engine::Vec3 at = gameObject().transform().position();
    PictureUnlockLevel* level = Level();
    // Without a level the piece counts as chocolate and takes the splash path.
    const bool cream = level && level->pictureUnlockLevelType == PictureUnlockLevel::PictureUnlockLevelType::Cream;
    if (!onDestroyParticle.empty() && s.HasTemplate(onDestroyParticle)) {
        if (engine::GameObject* fx = s.Instantiate(onDestroyParticle)) fx->transform().SetPosition(at);
    }

    if (!cream) {
        if (ParticleContainer* pc = ParticleContainer::instance()) {
            const std::string& splash = is4size ? pc->chocolateSplashLarge : pc->chocolateSplashSmall;
            if (engine::GameObject* fx = pc->Spawn(splash, nullptr)) fx->transform().SetPosition(at);
        }
        s.Destroy(&gameObject());
        return;
    }

    engine::SpriteRenderer* picture = sr.Get();
    float left = at.x, right = at.x;
    if (picture) {
        engine::Vec2 corners[4];
        picture->WorldCorners(corners);
        // The smallest and largest x of the four corners, so a turned or mirrored picture still
        // gives its true edges.
        left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        // Its own copy: the other pieces keep their cream.
        picture->material = picture->material ? picture->material->Instance()
                                              : std::make_shared<engine::Material>(WipeMaterial());
        // The tween reads its starting value from the material, so the parameter is put at 1.4
        // first.
        picture->material->SetFloat(kWipeProperty, kWipeStart);
    }
    engine::Handle<engine::GameObject> cleaner;
    if (!cleanerTemplate.empty() && s.HasTemplate(cleanerTemplate)) {
        // Under the picture: leaving the level mid-wipe takes it along.
        if (engine::GameObject* c = s.Instantiate(cleanerTemplate, level ? &level->gameObject() : nullptr)) {
            c->transform().SetPosition({left + kCleanerInset, at.y, at.z});
            // Takes as long as the fade: with edges at -2 and 2 the cleaner goes from -1.7 to 2 in
            // 0.8 seconds.
            engine::Tweens::Move(c, {right, at.y, at.z}, kWipeSeconds);
            cleaner = c;
        }
    }
    engine::Handle<engine::SpriteRenderer> ph = picture;
    engine::Handle<engine::GameObject> self = &gameObject();
    // Runs even without a picture, because its completion is what removes the piece and the
    // cleaner.
    engine::Tweens::To<float>(
        [ph] { return ph.Get() && ph->material ? ph->material->GetFloat(kWipeProperty, kWipeStart) : kWipeEnd; },
        [ph](float v) {
            if (ph.Get() && ph->material) ph->material->SetFloat(kWipeProperty, v);
        },
        kWipeEnd, kWipeSeconds, &gameObject())
        .OnComplete([self, cleaner] {
            engine::GameObject* piece = self.Get();
            engine::GameObject* c = cleaner.Get();
            // Either object may be gone by now; the scene comes from one that is still alive.
            engine::Scene* sc = piece ? &piece->scene() : c ? &c->scene() : nullptr;
            if (!sc) return;
            if (c) {
                // The flecks already flying finish on their own.
                if (auto* burst = c->GetBehaviourInChildren<engine::ParticleBurst>()) {
                    // Detached first, or destroying the cleaner would take the flecks with it.
                    burst->gameObject().SetParent(nullptr);
                    burst->Stop();
                    sc->Destroy(&burst->gameObject(), kCleanerParticleLife);
                }
                sc->Destroy(c);
            }
            if (piece) sc->Destroy(piece);
        });
}

}  // namespace Qorbin
