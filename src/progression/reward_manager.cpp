// The reward queue: crediting, showing one reward at a time or all items of one
// at once, fast-forward, and the development keys.

#include "progression/reward_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/reward_item.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "ui/ui_horizontal_layout_positioner.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;

RewardManager* RewardManager::instance() { return Util::FindInstance(inst_, "RewardManager"); }

void RewardManager::Awake() { inst_ = this; }

void RewardManager::OnDestroy() {
    // Clears the handle only while it still points here, so destroying an older manager after a
    // newer one has run Awake leaves the newer one registered.
    if (inst_.Get() == this) inst_.Reset();
}

// ---- the queue ----

void RewardManager::AddReward(const Reward& reward) {
    // The queued copy serves the display only; nothing is credited again when it is shown.
    rewardsInQueue.push_back(reward);
    GiveReward(reward);
}

// Passes on every amount, zeros included, so a reward of coins alone still calls each profile
// method. Without a profile it returns before the event progress as well.
void RewardManager::GiveReward(const Reward& reward) {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return;
    profile->AddCoins(reward.coinAmount);
    profile->IncreaseAreaProgress(reward.areaProgressionPoint);
    profile->IncreaseRewardProgress(reward.rewardProgressionPoint);
    profile->AddHint(reward.hintAmount);
    profile->AddRockets(reward.rocketAmount);
    profile->AddTargettedHint(reward.targettedHintAmount);
    profile->AddSpellingBees(reward.spellingBeesAmount);
    if (EventManager* events = EventManager::instance()) {
        events->AddProgressToEvent(TimedEvent::OccuranceType(reward.eventType), reward.eventProgressItemAmount);
    }
}

// Overwrites the field, so two calls with the same kind keep the second amount: 3 and then 5
// leaves 5.
void RewardManager::AddRewardItemToReward(Reward& reward, RewardType type, int amount) {
    switch (type) {
        case RewardType::Coin: reward.coinAmount = amount; break;
        case RewardType::Hint: reward.hintAmount = amount; break;
        case RewardType::TargettedHint: reward.targettedHintAmount = amount; break;
        case RewardType::Rocket: reward.rocketAmount = amount; break;
        case RewardType::SpellingBees: reward.spellingBeesAmount = amount; break;
        default: break;
    }
}

// Reads the back of the queue while ShowNextReward takes the front: with A queued before B this
// returns B, although A is shown first. The result is a copy, so changing it leaves the queue
// alone.
RewardManager::Reward RewardManager::PeekNextReward() const {
    return rewardsInQueue.empty() ? Reward{} : rewardsInQueue.back();
}

// ---- showing ----

std::vector<RewardManager::Item> RewardManager::SetRewardItems(const Reward& r) const {
    std::vector<Item> items;
    auto add = [&](const std::string& path, RewardType type, int amount) {
        // Amounts of zero or below make no item, so a reward can yield an empty list.
        if (amount > 0) items.push_back({path, type, amount});
    };
    // The first flag that is set wins. counterSpawnedCoin is true by default, so a maker must
    // clear it before spawnPosSet or randomPositions has any effect. showText counts only with
    // randomPositions and selects the template without a label, because the caller then displays
    // the amount itself.
    const std::string& coin = r.counterSpawnedCoin ? counterSpawnedCoinItem
                              : r.spawnPosSet      ? coinRewarItem_SetPosition
                              : r.randomPositions  ? (r.showText ? coinRewardItem_RandomPositions_NoText
                                                                 : coinRewardItem_RandomPositions)
                                                   : coinRewardItem;
    // The order of these calls is the order in which ShowNextRewardItem plays the items and in
    // which ShowAllRewardItems assigns the slots.
    add(coin, RewardType::Coin, r.coinAmount);
    add(areaProgressRewardItem, RewardType::AreaProgress, r.areaProgressionPoint);
    add(rewardProgressRewardItem, RewardType::RewardProgress, r.rewardProgressionPoint);
    add(hintRewardItem_RandomPositions, RewardType::Hint, r.hintAmount);
    add(rocketRewardItem_RandomPositions, RewardType::Rocket, r.rocketAmount);
    add(targettedHintRewardItem_RandomPositions, RewardType::TargettedHint, r.targettedHintAmount);
    add(spellingBeesRewardItem_RandomPositions, RewardType::SpellingBees, r.spellingBeesAmount);
    // Any other event type, kNoEvent included, gives null, and the event amount then gets no item.
    const std::string* event = r.eventType == kDeliciousWeek      ? &deliciousWeekItem
                               : r.eventType == kWonderfulWeekend ? &wonderfulWeekendItem
                               : r.eventType == kChefsCup         ? &chefsCupWeekItem
                                                                  : nullptr;
    if (event) add(*event, RewardType::EventItem, r.eventProgressItemAmount);
    return items;
}

void RewardManager::ShowNextReward() {
    if (rewardsInQueue.empty()) {
        engine::Log::Info("All possible rewards are given");
        return;
    }
    // Two copies of one list: currentRewardItems is used up as items start, while showing stays
    // whole until the reward is finished.
    currentRewardItems = SetRewardItems(rewardsInQueue.front());
    showing = currentRewardItems;
    // Taken off before the first item starts, since ShowNextRewardItem can raise OnRewardComplete
    // within this call when no item can be made. Listeners then see only the rewards still
    // waiting.
    rewardsInQueue.erase(rewardsInQueue.begin());
    ShowNextRewardItem();
}

// Parents the item to the UILoader's object, or to the manager's own object when there is no
// loader. The HasTemplate test keeps unknown paths away from Instantiate, and an object without a
// RewardItem behaviour is destroyed so that it does not stay on the canvas.
RewardItem* RewardManager::MakeItem(const Item& item) {
    UILoader* loader = UILoader::Instance();
    GameObject* canvas = loader ? &loader->gameObject() : &gameObject();
    GameObject* object = scene().HasTemplate(item.templatePath) ? scene().Instantiate(item.templatePath, canvas)
                                                                 : nullptr;
    RewardItem* reward = object ? object->GetBehaviour<RewardItem>() : nullptr;
    if (!reward) {
        engine::Log::Error("RewardManager: no reward item template \"" + item.templatePath + "\"");
        if (object) scene().Destroy(object);
        return nullptr;
    }
    object->SetAsLastSibling();
    return reward;
}

// Starts one item and returns; an item with callNextReward_ set asks for the next one on arrival,
// and this chain walks through the reward. The loop repeats only past items that could not be
// made. An empty list means the reward is finished.
void RewardManager::ShowNextRewardItem() {
    while (!currentRewardItems.empty()) {
        Item item = currentRewardItems.front();
        // The item is copied and removed before Set runs, so a call back into this method finds
        // the following item and not the same one again.
        currentRewardItems.erase(currentRewardItems.begin());
        if (RewardItem* reward = MakeItem(item)) {
            reward->Set(item.templatePath, item.amount);
            return;
        }
        // An item that cannot be made is skipped; its reward was credited already.
    }
    // Cleared before the event, so a listener that starts another reward does not have its new
    // list wiped afterwards.
    showing.clear();
    OnRewardComplete.Invoke();
    UIManager* ui = UIManager::instance();
    engine::Image* fade = ui ? ui->GetFadeImage() : nullptr;
    // Captures nothing and looks both managers up when it runs, as they may be gone by the end of
    // the half-second fade.
    auto done = [] {
        if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(true);
        if (UIManager* u = UIManager::instance()) u->SetClickBlockActive(false);
    };
    if (fade) engine::UiTweens::Fade(fade, 0, 0.5f).OnComplete(done);
    else done();
}

void RewardManager::ShowAllRewardItems() {
    if (rewardsInQueue.empty()) {
        engine::Log::Info("All possible rewards are given");
        return;
    }
    std::vector<Item> items = SetRewardItems(rewardsInQueue.front());
    rewardsInQueue.erase(rewardsInQueue.begin());
    showing = items;
    // Drops items of an earlier reward that have not started, so a later ShowNextRewardItem cannot
    // mix them with this one.
    currentRewardItems.clear();
    // The row of slots, or a row of points across the screen's middle without one.
    std::vector<engine::Vec2> slots;
    if (UIHorizontalLayoutPositioner* row = positionHolder.Get()) {
        // The layout is set for the item count before its holders are read. Holders that no longer
        // exist are skipped, which can leave slots shorter than items.
        row->SetLayout(int(items.size()));
        for (const auto& slot : row->GetPositionHolders()) {
            if (GameObject* o = slot.Get()) slots.push_back({o->transform().position().x, o->transform().position().y});
        }
    }
    const engine::Vec2 screen = engine::Canvas::screenSize();
    // Fills up whatever the row did not provide, so the delayed call can index slots[i] for every
    // item. With no row, three items on a screen 1000 wide land at x = 250, 500 and 750; with one
    // slot found, only the points at 500 and 750 are added.
    for (std::size_t i = slots.size(); i < items.size(); ++i) {
        slots.push_back({screen.x * float(i + 1) / float(items.size() + 1), screen.y * 0.5f});
    }
    UIManager* ui = UIManager::instance();
    engine::Image* fade = ui ? ui->GetFadeImage() : nullptr;
    if (fade) {
        fade->gameObject().SetAsLastSibling();
        engine::UiTweens::Fade(fade, 0.75f, 0.3f);
    }
    if (ui) ui->SetClickBlockActive(true);
    // The delayed call checks this handle instead of using a raw this, because the manager may be
    // destroyed during the wait.
    engine::Handle<RewardManager> self(this);
    // The 0.7 s covers the 0.3 s darkening and leaves 0.4 s before the items appear. The lists are
    // captured by copy, as the locals are gone by then.
    engine::Tweens::DelayedCall(0.7f, [self, items, slots] {
        RewardManager* rm = self.Get();
        if (!rm) return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An item that cannot be made leaves its slot empty; the others keep their places.
            if (RewardItem* reward = rm->MakeItem(items[i])) reward->Set(items[i].templatePath, items[i].amount, slots[i]);
        }
        UIManager* u = UIManager::instance();
        if (engine::Image* f = u ? u->GetFadeImage() : nullptr) {
            // Clicks stay blocked until the fade ends: 0.5 s of delay plus 3 s of fading, about
            // 4.2 s after ShowAllRewardItems was called.
            engine::UiTweens::Fade(f, 0, 3.0f).SetDelay(0.5f).OnComplete([] {
                if (UIManager* v = UIManager::instance()) v->SetClickBlockActive(false);
            });
        } else if (u) {
            u->SetClickBlockActive(false);
        }
    }).SetTarget(&gameObject());
}

void RewardManager::FastForwardCurrentSequence() {
    if (currentItemSequences.empty()) return;
    // This copy of the shared pointer keeps the group alive once it is erased from the list.
    // Erasing before completing also means that a nested call takes the next group, not this one.
    RewardItemGroup group = currentItemSequences.front();
    currentItemSequences.erase(currentItemSequences.begin());
    // Completing runs the end actions, which may start the next item and register its group.
    std::vector<engine::Sequence> sequences = group ? *group : std::vector<engine::Sequence>{};
    // Iterates over a copy, so end actions that change the group's own vector cannot invalidate
    // the loop.
    for (const engine::Sequence& s : sequences) s.Complete();
}

void RewardManager::AddSequence(const RewardItemGroup& group) { currentItemSequences.push_back(group); }

// Groups are compared by pointer, not by content. A group that is no longer listed, for example
// after a fast-forward took it, is ignored.
void RewardManager::RemoveSequence(const RewardItemGroup& group) {
    auto it = std::find(currentItemSequences.begin(), currentItemSequences.end(), group);
    if (it != currentItemSequences.end()) currentItemSequences.erase(it);
}

// ---- development keys ----

void RewardManager::QueueAndShow(const Reward& reward) {
    AddReward(reward);
    // Shows the oldest reward, which is the one just added only if the queue was empty before.
    ShowNextReward();
}

void RewardManager::AddDeliciousWeek() {
    Reward reward;
    reward.eventProgressItemAmount = 1;
    reward.eventType = kDeliciousWeek;
    QueueAndShow(reward);
}

void RewardManager::Update() {
    const engine::Input& input = engine::Input::Get();
    if (input.GetKeyDown(engine::Key::D)) AddDeliciousWeek();
    if (input.GetKeyDown(engine::Key::W)) {
        Reward reward;
        reward.eventProgressItemAmount = 1;
        reward.eventType = kWonderfulWeekend;
        QueueAndShow(reward);
    }
    if (input.GetKeyDown(engine::Key::F1)) {
        Reward reward;
        // By RewardItem's split, ten letters make nine copies of 1 and a main item of 1.
        reward.spellingBeesAmount = 10;
        reward.eventType = kNoEvent;
        QueueAndShow(reward);
    }
}

}  // namespace Qorbin
