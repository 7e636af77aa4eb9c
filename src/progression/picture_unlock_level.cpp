/*
 * Turns the description of a bonus picture into scene objects: a root holding an optional cloth,
 * the picture, and a covering piece per entry with a marker for where its word's tiles go. Make
 * picks the source, a registered template or JSON text, and hands parsed data to Build. The level
 * keeps handles to its pieces in data order, and each piece is given its level.
 */
#include "progression/picture_unlock_level.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "progression/picture_unlock_piece.h"
#include "progression/progression_look.h"

namespace Qorbin {

namespace {
engine::SpriteRenderer* Picture(engine::GameObject* obj, const std::string& sprite, const PictureBox& box, int order) {
    auto* r = obj->AddBehaviour<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->size = {box.width, box.height};
    r->sortingOrder = order;
    obj->transform().SetLocalPosition({box.x, box.y, 0});
    return r;
}
}  // namespace

engine::GameObject* PictureUnlockLevel::Build(engine::Scene& scene, engine::GameObject* parent,
                                              const PictureUnlockPictureData& data, const std::string& name) {
    engine::GameObject* root = scene.CreateObject(name, parent);
    auto* level = root->AddBehaviour<PictureUnlockLevel>();
    // Any number other than 1 becomes Chocolate, so an unknown value in the data still gives a
    // valid type.
    level->pictureUnlockLevelType =
        data.pictureUnlockLevelType == 1 ? PictureUnlockLevelType::Cream : PictureUnlockLevelType::Chocolate;
    const PictureBox& m = data.mustSeeArea;
    // The data gives the centre, the Rect wants the lower corner: centre 1 and width 10 become x =
    // -4.
    level->mustSeeArea = {m.x - m.width / 2, m.y - m.height / 2, m.width, m.height};
    if (!data.cloth.empty()) {
        engine::GameObject* cloth = scene.CreateObject("cloth", root);
        Picture(cloth, data.cloth, data.clothBox, kClothOrder);
        level->cloth = cloth;
    }
    Picture(scene.CreateObject("picture", root), data.picture, data.box, kPictureOrder);
    for (std::size_t i = 0; i < data.pieces.size(); ++i) {
        const PictureUnlockPieceData& d = data.pieces[i];
        engine::GameObject* obj = scene.CreateObject("piece" + std::to_string(i + 1), root);
        auto* piece = obj->AddBehaviour<PictureUnlockPiece>();
        // Later pieces draw over earlier ones: piece 0 at -50, piece 3 at -47. Fewer than 51
        // pieces keep them all below the tiles at 0.
        piece->sr = Picture(obj, d.sprite, d.box, kPieceOrder + int(i));
        if (level->pictureUnlockLevelType == PictureUnlockLevelType::Cream) {
            // Each cream piece gets a material object of its own, so changing one while it is
            // wiped does not show on the others.
            piece->sr->material = std::make_shared<engine::Material>(PictureUnlockPiece::WipeMaterial());
        }
        piece->is4size = d.is4size;
        piece->myLevel = level;
        engine::GameObject* center = scene.CreateObject("centerPoint", obj);
        // The data measures the centre from the picture's root, but the marker is a child of the
        // piece, so the piece's place is taken off: centerX 3 with box.x 2 gives a local 1.
        center->transform().SetLocalPosition({d.centerX - d.box.x, d.centerY - d.box.y, 0});
        piece->centerPoint = center;
        level->pieces.emplace_back(piece);
    }
    return root;
}

engine::GameObject* PictureUnlockLevel::Make(engine::Scene& scene, engine::GameObject* parent,
                                             const std::string& path) {
    // The template's object is returned as it comes, without a check that it carries a
    // PictureUnlockLevel; the caller has to look for that.
    if (scene.HasTemplate(path)) return scene.Instantiate(path, parent);
    std::optional<std::string> text = engine::Resources::Current().TryLoadText(path);
    if (!text) {
        engine::Log::Error("Bonus picture \"" + path + "\" not found");
        return nullptr;
    }
    PictureUnlockPictureData data;
    // Parsing is finished before anything is built, so unreadable text leaves no half-made picture
    // in the scene.
    if (!engine::FromJson(*text, data, path)) {
        engine::Log::Error("Bonus picture \"" + path + "\" is unreadable");
        return nullptr;
    }
    return Build(scene, parent, data, "pictureUnlockLevel");
}

void PictureUnlockLevel::RegisterTemplates(engine::Scene& scene) {
    // A palette knife trailing cream flecks.
    scene.RegisterTemplate(kCleanerTemplate, [](engine::Scene& s, engine::GameObject* parent) {
        engine::GameObject* root = s.CreateObject("cleaner", parent);
        auto* knife = root->AddBehaviour<engine::SpriteRenderer>();
        knife->SetSprite("Sprites/Icons/spatula");
        knife->size = {1.6f, 1.6f};
        // Above the tiles at 0, with the flecks one order below so that they come out from behind
        // the knife.
        knife->sortingOrder = 5;
        root->transform().SetLocalRotation(-30);
        engine::GameObject* flecks = s.CreateObject("flecks", root);
        auto* burst = flecks->AddBehaviour<engine::ParticleBurst>();
        burst->sprite = engine::Sprite::Load("Sprites/Effects/crumb");
        burst->sortingOrder = 4;
        engine::ParticleSettings& p = burst->settings;
        p.count = 5;
        p.startColor = Look::kCreamLight;
        p.startSize = 0.35f;
        p.minSpeed = 0.5f;
        p.maxSpeed = 1.5f;
        p.minAngle = 200;
        p.maxAngle = 340;
        p.gravity = 4;
        p.minLifetime = 0.4f;
        p.maxLifetime = 0.8f;
        // Five flecks every 0.1 s make about 50 a second; living 0.4 to 0.8 s each, some 20 to 40
        // show at once.
        p.loop = true;
        p.loopInterval = 0.1f;
        p.playOnEnable = true;
        return root;
    });
}

}  // namespace Qorbin
