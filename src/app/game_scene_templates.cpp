// The game's templates: the board tile, the letter ball, the short effects the
// tiles and the wheel spawn, and those the popups and dialogs bring.

#include <string>

#include "app/game_scene_parts.h"
#include "bakery/bakery_manager.h"
#include "progression/daily_puzzle_dialog.h"
#include "boosters/booster_templates.h"
#include "tutorial/tutorial_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "events/chefs_cup_dialog.h"
#include "events/delicious_week_dialog.h"
#include "events/wonderful_weekend_dialog.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level.h"
#include "progression/collectible.h"
#include "progression/particle_container.h"
#include "progression/reward_manager.h"
#include "progression/success_popup.h"
#include "puzzle/letter_ball.h"
#include "puzzle/tile.h"
#include "services/rate_helper.h"
#include "ui/dialog_info.h"
#include "ui/rate_panel.h"
#include "ui/ui_loader.h"

namespace Qorbin::App {
namespace {

using engine::GameObject;
using engine::ParticleBurst;
using engine::Scene;

// Effects are created first and placed by whoever spawns them, so they burst
// once their first frame comes, where they were put (particles live in world
// space and would otherwise start at the origin).
class BurstWhenPlaced : public engine::Behaviour {
protected:
    void Start() override {
        if (auto* burst = gameObject().GetBehaviour<ParticleBurst>()) burst->Play();
    }
};

std::shared_ptr<engine::Sprite> EffectSprite(const char* path) {
    return engine::Resources::Current().Exists(path) ? engine::Sprite::Load(path) : nullptr;
}

struct EffectLook {
    const char* sprite;
    engine::Color color;
    int count;
    int sortingOrder;
    float size;
    float minSpeed, maxSpeed;
    float lifetime;
    float spawnRadius;
    float gravity;
};

GameObject* BuildEffect(Scene& scene, GameObject* parent, const char* name, const EffectLook& look) {
    GameObject* root = scene.CreateObject(name, parent);
    auto* burst = root->AddBehaviour<ParticleBurst>();
    burst->sprite = EffectSprite(look.sprite);
    burst->sortingOrder = look.sortingOrder;
    burst->settings.count = look.count;
    burst->settings.startSize = look.size;
    burst->settings.endScale = 0.2f;
    burst->settings.minSpeed = look.minSpeed;
    burst->settings.maxSpeed = look.maxSpeed;
    burst->settings.minLifetime = look.lifetime * 0.6f;
    burst->settings.maxLifetime = look.lifetime;
    burst->settings.spawnRadius = look.spawnRadius;
    burst->settings.gravity = look.gravity;
    burst->settings.maxAngularSpeed = 240;
    burst->settings.startColor = look.color;
    burst->settings.destroyObjectWhenDone = true;
    root->AddBehaviour<BurstWhenPlaced>();
    return root;
}

// A letter joins the word: sugar sparkles puff out from behind the ball (the
// balls draw at order 2, their letters at 3).
constexpr EffectLook kLetterClick{"Sprites/Effects/sparkle", Palette::kGold, 7, 1, 0.28f, 1.2f, 2.2f, 0.45f, 0.2f, 0};
// A letter lands on its tile: crumbs jump off the tile and fall, over the board.
constexpr EffectLook kTileComplete{"Sprites/Effects/crumb", Palette::kCaramel, 9, 30, 0.22f, 1.5f, 3.2f, 0.6f, 0.3f, 6};
// An answer traced again: a few small stars over its tiles.
constexpr EffectLook kAlreadyFound{"Sprites/Effects/star_small", Palette::kGold, 5, 30, 0.22f, 0.6f, 1.4f, 0.4f, 0.3f,
                                   0};

}  // namespace

void RegisterGameTemplates(Scene& scene) {
    scene.RegisterTemplate("Tile", [](Scene& s, GameObject* parent) { return Tile::Build(s, parent); });
    scene.RegisterTemplate("LetterBall", [](Scene& s, GameObject* parent) { return LetterBall::Build(s, parent); });
    scene.RegisterTemplate("Effects/LetterClick", [](Scene& s, GameObject* parent) {
        return BuildEffect(s, parent, "LetterClick", kLetterClick);
    });
    scene.RegisterTemplate("Effects/TileComplete", [](Scene& s, GameObject* parent) {
        return BuildEffect(s, parent, "TileComplete", kTileComplete);
    });
    scene.RegisterTemplate("Effects/TileAlreadyFound", [](Scene& s, GameObject* parent) {
        return BuildEffect(s, parent, "TileAlreadyFound", kAlreadyFound);
    });
    // The level-end popups and the dialog framework register their own trees.
    SuccessPopup::RegisterTemplates(scene);
    // Rewards: the flying items; areas: the backgrounds.
    RewardManager::RegisterTemplates(scene);
    // Collectibles on tiles and the shared effects.
    Collectible::RegisterTemplates(scene);
    ParticleContainer::RegisterTemplates(scene);
    AreaManager::RegisterTemplates(scene);
    PictureUnlockLevel::RegisterTemplates(scene);
    BakeryManager::RegisterTemplates(scene);
    UILoader::RegisterTemplate(scene);
    DialogInfo::RegisterTemplate(scene);
    DeliciousWeekDialog::RegisterTemplate(scene);
    WonderfulWeekendDialog::RegisterTemplate(scene);
    ChefsCupDialog::RegisterTemplate(scene);
    BoosterTemplates::Register(scene);
    // The rate-us popup and the store review behind it.
    RatePanel::RegisterTemplate(scene);
    DailyPuzzleDialog::RegisterTemplate(scene);
    RateHelper::RegisterTemplate(scene);
    TutorialTemplates::Register(scene);
}

}  // namespace Qorbin::App
