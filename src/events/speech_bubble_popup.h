#pragma once
// The reward bubble of the event dialogs: a row of gift buttons, one per step
// (each with its tick as first child and a glow as its permanent particle), and
// a bubble that shows one step's rewards as icons with their amounts. It pays
// steps through the reward queue and tells its dialog which step was claimed.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "events/timed_event.h"

namespace Qorbin {

class IEventDialog;

class SpeechBubble_Popup : public engine::Behaviour {
public:
    struct RewardBooster {
        enum class BoosterType : int { Hint = 0, TargetedHint = 1, TastyLetter = 2, Rocket = 3, Gem = 4 };
        BoosterType boosterType = BoosterType::Hint;
        int amount = 0;
    };
    using BoosterType = RewardBooster::BoosterType;

    // ---- settings ----
    std::vector<engine::Handle<engine::GameObject>> packPosList;  // gift positions, in step order
    engine::Handle<engine::GameObject> bubbleParent;
    engine::Handle<engine::GameObject> tick;                      // the bubble's pointer
    // Icon sprites, by BoosterType.
    std::string hint = "Sprites/Icons/hint", targetedHint = "Sprites/Icons/spatula",
                tastyLetter = "Sprites/Icons/tasty_letter", rocket = "Sprites/Icons/cream_whisk",
                gem = "Sprites/Icons/coin";
    engine::Handle<engine::Image> bgImg;
    bool hover = false;  // the bubble is moved onto the gift and raised so its pointer points at it

    // ---- state ----
    std::vector<engine::Handle<engine::GameObject>> currentShowingRewards;
    std::vector<bool> rewardButtonsEnabled;  // per step: earned and shown as such
    int latestClaimedReward = -1;
    IEventDialog* dialog = nullptr;
    std::vector<engine::Handle<engine::Button>> rewardButtons;
    std::vector<engine::Handle<engine::GameObject>> rewardButtonsTicks;
    std::vector<std::vector<EventStepReward>> rewardsData;
    std::vector<EventStepData> eventStepDatas;
    int maxRewardIndex = -1;  // the highest step earned

    static BoosterType ConvertEventRewardToBooster(EventStepReward::RewardType type);

    // n gifts; c claimed (ticked, no glow); steps c+1..k earned (glowing).
    void Set(int rewardAmount, int latestClaimedReward, int latestActivatedReward);
    // Pays the next earned step; false when none is left. ShowNextPackAndRestartBar is the same.
    bool ShowNextPack();
    bool ShowNextPackAndRestartBar() { return ShowNextPack(); }
    // Queues step index's rewards (coins and boosters, flying from random places) and marks it claimed.
    void GiveReward(int index);
    // A gift pressed: the rewards of a step not earned yet, in the bubble over the gift.
    void ShowPack(int index);
    // The rewards of step index in the bubble, over the first gift position.
    void ShowPackSingle(int index);
    // The next gift lights up once `current` reaches its requirement.
    void CheckRewardButtons(float current);
    void UnlockReward(int index);
    void DisableRewardButton(int index);
    void Activate();
    void Deactivate();
    void AddReward(BoosterType type, int amount);

    void SetMaxReward(int index) { maxRewardIndex = index; }
    void SetParentPopup(IEventDialog* owner) { dialog = owner; }
    void SetEventStepData(std::vector<EventStepData> steps) { eventStepDatas = std::move(steps); }
    void SetRewards(std::vector<std::vector<EventStepReward>> rewards) { rewardsData = std::move(rewards); }
    void AddToPackPosList(engine::GameObject* position, bool below = false) {
        packPosList.emplace_back(position);
        packBelow.push_back(below);
    }
    std::vector<bool> packBelow;  // per gift: its bubble opens under it (a gift under the bar)
    void AddToRewardButtons(engine::Button* button) { rewardButtons.emplace_back(button); }

    // A press anywhere but on the bubble closes it (a press on a gift then opens that one's).
    void Update() override;

private:
    void ShowTick(int index, bool show);
    void ToggleGlow(int index, bool on);
    void FillBubble(int index);
private:
    // Puts the bubble over the gift with its pointer on it, or beside it when
    // `hover` (the leaderboard: the rows above stay readable), wholly on the screen.
    void PointAt(engine::GameObject& gift, bool below);
};

}  // namespace Qorbin
