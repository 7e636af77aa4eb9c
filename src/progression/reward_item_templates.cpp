// The reward item templates: an icon with its amount label, as one of the item
// kinds, under the paths RewardManager names by default.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/reward_item.h"
#include "progression/reward_manager.h"

namespace Qorbin {
namespace {

using engine::GameObject;
using engine::Scene;
using RewardType = RewardManager::RewardType;

// Canvas units. The label's height is derived from it too: 150 * 0.62 puts the label 93 above the
// icon's centre, 18 past its top edge at 75.
constexpr float kIconSize = 150;
constexpr engine::Color kLabelColor = engine::Color::Hex(0xC8345E);  // berry: reads on the walls and the dimming

// Builds the object tree every kind shares: a root carrying the Kind behaviour, an optional icon
// on that root, and a hidden label as its child. Kind has to derive from RewardItem, because
// myType, icon and text are filled in here. The behaviour is returned so that callers can set what
// is special to their kind before handing the root to the scene.
template <class Kind>
Kind* BuildItem(Scene& scene, GameObject* parent, const std::string& name, const std::string& sprite,
                RewardType type) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
    GameObject* root = &rt->gameObject();
    auto* item = root->AddBehaviour<Kind>();
    item->myType = type;
    // With an empty sprite name no Image is added and item->icon keeps its default handle, so code
    // that uses the icon has to allow for a missing one.
    if (!sprite.empty()) {
        auto* image = root->AddBehaviour<engine::Image>();
        image->SetSprite(sprite);
        image->preserveAspect = true;
        image->raycastTarget = false;
        item->icon = image;
    }
    auto* labelRt = engine::RectTransform::Create(scene, name + "Label", root);
    labelRt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, kIconSize * 0.62f}, {320, 90});
    auto* label = labelRt->gameObject().AddBehaviour<engine::Text>();
    label->SetFont("Fonts/Quicksand-Bold");
    label->fontSize = 68;
    label->SetColor(kLabelColor);
    label->raycastTarget = false;
    // The label starts switched off; item->text is the handle through which the item can show it
    // later.
    labelRt->gameObject().SetActive(false);
    item->text = label;
    return item;
}

// Registers a factory, not an object: the lambda runs once for each instantiation, long after this
// call has returned. It therefore captures by value, which copies the strings behind the reference
// parameters.
void Basic(Scene& scene, const std::string& path, const std::string& sprite, RewardType type, bool random,
           bool showText, bool setPosition, int eventType = RewardManager::kNoEvent) {
    scene.RegisterTemplate(path, [=](Scene& s, GameObject* parent) {
        auto* item = BuildItem<BasicRewardItem>(s, parent, "rewardItem", sprite, type);
        item->randomPositions = random;
        item->showText = showText;
        item->spawnPosSetted = setPosition;
        item->eventType = eventType;
        return &item->gameObject();
    });
}

}  // namespace

void RewardManager::RegisterTemplates(Scene& scene) {
    // Built only to read its path members. A live manager whose paths were changed would ask for
    // names not registered here, and MakeItem would log an error for them.
    const RewardManager d;  // the default paths
    const std::string coin = "Sprites/Icons/coin";
    Basic(scene, d.coinRewardItem, coin, RewardType::Coin, false, true, false);
    Basic(scene, d.coinRewarItem_SetPosition, coin, RewardType::Coin, false, true, true);
    Basic(scene, d.coinRewardItem_RandomPositions, coin, RewardType::Coin, true, true, false);
    Basic(scene, d.coinRewardItem_RandomPositions_NoText, coin, RewardType::Coin, true, false, false);
    scene.RegisterTemplate(d.counterSpawnedCoinItem, [coin](Scene& s, GameObject* parent) {
        return &BuildItem<CounterSpawnedCoin>(s, parent, "rewardItem", coin, RewardType::Coin)->gameObject();
    });
    scene.RegisterTemplate(d.areaProgressRewardItem, [](Scene& s, GameObject* parent) {
        return &BuildItem<InvisibleReward>(s, parent, "rewardItem", "", RewardType::AreaProgress)->gameObject();
    });
    scene.RegisterTemplate(d.rewardProgressRewardItem, [](Scene& s, GameObject* parent) {
        return &BuildItem<InvisibleReward>(s, parent, "rewardItem", "", RewardType::RewardProgress)->gameObject();
    });
    Basic(scene, d.hintRewardItem_RandomPositions, "Sprites/Icons/hint", RewardType::Hint, true, true, false);
    Basic(scene, d.targettedHintRewardItem_RandomPositions, "Sprites/Icons/spatula", RewardType::TargettedHint, true,
          true, false);
    Basic(scene, d.rocketRewardItem_RandomPositions, "Sprites/Icons/cream_whisk", RewardType::Rocket, true, true,
          false);
    Basic(scene, d.spellingBeesRewardItem_RandomPositions, "Sprites/Icons/tasty_letter", RewardType::SpellingBees,
          true, true, false);
    // The event items share RewardType::EventItem, so eventType is what tells one event's item
    // from another's.
    Basic(scene, d.deliciousWeekItem, "Sprites/Events/cupcake", RewardType::EventItem, true, true, false,
          kDeliciousWeek);
    Basic(scene, d.wonderfulWeekendItem, "Sprites/Events/macaron", RewardType::EventItem, true, true, false,
          kWonderfulWeekend);
    Basic(scene, d.chefsCupWeekItem, "Sprites/Rewards/chefs_cup", RewardType::EventItem, true, true, false,
          kChefsCup);
}

}  // namespace Qorbin
