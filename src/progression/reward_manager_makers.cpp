// The reward makers and the reward tiers of RewardManager.

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "profile/player_data.h"
#include "progression/reward_manager.h"
#include "services/singleton.h"

namespace Qorbin {

// ---- start-up ----

void RewardManager::Init() {
    // The file is parsed into a local first, so tl is replaced only by a list that loaded, parsed
    // and holds at least one tier; each failure logs its own reason and leaves tl as it was.
    std::optional<std::string> text = engine::Resources::Current().LoadText(giftierResource);
    GiftTier::TierLists read;
    if (!text) {
        engine::Log::Error("RewardManager: no \"" + giftierResource + "\"; no gifts are paid");
    } else if (!engine::FromJson(*text, read, giftierResource)) {
        engine::Log::Error("RewardManager: \"" + giftierResource + "\" could not be read; no gifts are paid");
    } else if (read.tierlist.empty()) {
        engine::Log::Error("RewardManager: \"" + giftierResource + "\" holds no tiers; no gifts are paid");
    } else {
        tl = std::move(read);
    }
    // Goals must rise: a tier of width 0 or less would be paid again and again.
    for (std::size_t i = 1; i < tl.tierlist.size(); ++i) {
        // With goals 10, 25, 25, 40 the check stops at index 2 and keeps 10 and 25. The loop
        // starts at 1, so trimming here can't empty the list.
        if (tl.tierlist[i].tierGoal <= tl.tierlist[i - 1].tierGoal) {
            engine::Log::Error("RewardManager: \"" + giftierResource + "\" tier " + std::to_string(i) +
                               " does not rise above the one before; the tiers from there on are dropped");
            tl.tierlist.resize(i);
            break;
        }
    }
    // Runs after the trimming: goals now rise, so checking the first is enough to know that they
    // are all at least 1. Together the two checks keep every tier's width above 0, which the
    // division in UpdateCurrentRewardTier depends on.
    if (!tl.tierlist.empty() && tl.tierlist.front().tierGoal < 1) {
        engine::Log::Error("RewardManager: \"" + giftierResource + "\" starts with a goal below 1; no gifts are paid");
        tl.tierlist.clear();
    }
    // Runs on the failure paths too; with no tiers it sets the profile's tier to 0.
    UpdateCurrentRewardTier();
}

// ---- makers ----

int RewardManager::LevelCompleteCoins(int level) {
    // Bounds are inclusive and tested in rising order: level 10 pays 30, 11 pays 20, 50 pays 15
    // and 51 pays 10.
    if (level <= 10) return 30;
    if (level <= 20) return 20;
    if (level <= 50) return 15;
    return 10;
}

// Inclusive bounds again: level 50 pays 100, 51 and 150 pay 85, 151 pays 50.
int RewardManager::PictureUnlockCoins(int level) {
    if (level <= 50) return 100;
    if (level <= 150) return 85;
    return 50;
}

// The payout follows GameLevel as it stands at the call, so raising the level before or after this
// can change the amount at a bracket's edge.
void RewardManager::CreateRewardFromLevelComplete() {
    Reward reward;
    reward.coinAmount = LevelCompleteCoins(PlayerData::GameLevel);
    reward.counterSpawnedCoin = false;
    reward.randomPositions = true;
    AddReward(reward);
}

// A count of zero or less adds no reward at all, so no empty entry is handed to AddReward.
void RewardManager::CreateRewardFromBonusWordCounter(int amount) {
    if (amount <= 0) return;
    Reward reward;
    reward.coinAmount = amount;
    AddReward(reward);
}

void RewardManager::CreateRewardProgressReward() {
    Reward reward;
    reward.rewardProgressionPoint = 1;
    AddReward(reward);
}

// Packs all gifts of the profile's current tier into a single reward and moves the profile on by
// one tier. Without a profile nothing happens; without tiers the tier still advances and a reward
// holding no gifts is added.
void RewardManager::CreateProgressReward() {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return;
    Reward reward;
    if (const std::vector<GiftTier::Gift>* gifts = GiftsOfTier(profile->GetCurrentRewardTier())) {
        using GiftType = GiftTier::Gift::GiftType;
        for (const GiftTier::Gift& gift : *gifts) {
            switch (gift.giftType) {
                case GiftType::Gem:
                    reward.coinAmount = gift.GiftAmount;
                    reward.randomPositions = true;
                    break;
                case GiftType::TastyLetter: reward.spellingBeesAmount = gift.GiftAmount; break;
                case GiftType::Spatula: reward.targettedHintAmount = gift.GiftAmount; break;
                case GiftType::Hint: reward.hintAmount = gift.GiftAmount; break;
                case GiftType::Rocket: reward.rocketAmount = gift.GiftAmount; break;
                // An unknown type costs only that gift; the others of the tier are still paid.
                default:
                    engine::Log::Warning("RewardManager: unknown gift type " + std::to_string(int(gift.giftType)) +
                                         " skipped");
                    break;
            }
        }
    }
    reward.counterSpawnedCoin = false;
    // Must come after the gifts are looked up: advancing first would pay the next tier's gifts.
    profile->SetCurrentRewardTier(profile->GetCurrentRewardTier() + 1);
    AddReward(reward);
}

void RewardManager::CreateAreaProgressReward() {
    Reward reward;
    reward.areaProgressionPoint = 1;
    AddReward(reward);
}

void RewardManager::CreateEventRewardForLevelSuccess(int amount, int eventType) {
    Reward reward;
    reward.eventProgressItemAmount = amount;
    reward.eventType = eventType;
    reward.counterSpawnedCoin = false;
    reward.randomPositions = true;
    AddReward(reward);
}

void RewardManager::CreatePictureUnlockLevelReward() {
    Reward reward;
    reward.coinAmount = PictureUnlockCoins(PlayerData::GameLevel);
    reward.counterSpawnedCoin = false;
    reward.randomPositions = true;
    reward.showText = true;
    AddReward(reward);
}

// Each known type gives three of one booster. An unknown type returns before AddReward, so nothing
// is added for it.
void RewardManager::CreateRewardFromBoosterPopup(int boosterType) {
    Reward reward;
    switch (boosterType) {
        case 0: reward.hintAmount = 3; break;
        case 1: reward.rocketAmount = 3; break;
        case 2: reward.targettedHintAmount = 3; break;
        default:
            engine::Log::Warning("RewardManager: unknown booster type " + std::to_string(boosterType) +
                                 "; no booster reward");
            return;
    }
    reward.counterSpawnedCoin = false;
    reward.randomPositions = true;
    AddReward(reward);
}

// ---- tiers ----
// Past the last tier of the file the last tier repeats: its width and its gifts.

namespace {

constexpr int kNoTiersWidth = 10;  // a file without tiers still has a bar to fill
// Tiers past the file are counted up to here: tier + 1 and the goals stay in an int.
constexpr long long kMaxRewardTier = std::numeric_limits<int>::max() - 1;

}  // namespace

// The total progress at which a tier, counted from 0, is full. With goals 10, 25, 45, tier 1 gives
// 25; tier 4 lies two past the last, whose width is 20, and gives 45 + 2 * 20 = 85.
int RewardManager::GetRewardGoal(int tier) const {
    const auto& list = tl.tierlist;
    if (tier < 0) return 0;
    if (list.empty()) {
        Util::LogOnce("RewardManager: no gift tiers; every tier is 10 steps wide and pays nothing");
        // Tier 0 ends at 10 and tier 3 at 40; 1LL widens the sum before it can overflow an int.
        return int(std::min<long long>((tier + 1LL) * kNoTiersWidth, std::numeric_limits<int>::max()));
    }
    const int last = int(list.size()) - 1;
    if (tier <= last) return list[tier].tierGoal;
    // Held at the int limit: a progress near it must not make the goal wrap below it.
    const long long goal =
        list[last].tierGoal + static_cast<long long>(tier - last) * GetCurrentRewardGoal(last);
    return int(std::min<long long>(goal, std::numeric_limits<int>::max()));
}

// The width of one tier, not a running total: goals 10, 25, 45 give 10, 15, 20. The first tier
// starts from 0, so its goal is its width, and out-of-range tiers are clamped to the nearest end.
int RewardManager::GetCurrentRewardGoal(int tier) const {
    const auto& list = tl.tierlist;
    if (list.empty()) return kNoTiersWidth;
    const int i = tier < 0 ? 0 : tier >= int(list.size()) ? int(list.size()) - 1 : tier;
    return i == 0 ? list[0].tierGoal : list[i].tierGoal - list[i - 1].tierGoal;
}

int RewardManager::GetProgressBarAmount() const {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return 0;
    const int tier = profile->GetCurrentRewardTier();
    const int progress = profile->GetCurrentRewardProgress();
    // Progress is a running total, so the goal of the tier before is taken off: with goals 10, 25,
    // 45, progress 30 in tier 2 shows 5.
    return tier <= 0 ? progress : progress - GetRewardGoal(tier - 1);
}

// Null only when there are no tiers. The pointer leads into tl, so don't keep it across a change
// to the list, such as another Init.
const std::vector<GiftTier::Gift>* RewardManager::GiftsOfTier(int tier) const {
    const auto& list = tl.tierlist;
    if (list.empty()) return nullptr;
    const int i = tier < 0 ? 0 : tier >= int(list.size()) ? int(list.size()) - 1 : tier;
    return &list[i].giftList;
}

// Works the tier out from progress alone and overwrites the one stored in the profile.
void RewardManager::UpdateCurrentRewardTier() {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return;
    const int progress = profile->GetCurrentRewardProgress();
    int tier = 0;
    for (const GiftTier::Tier& entry : tl.tierlist) {
        // Goals rise, so the last match wins, and reaching a goal exactly completes its tier. The
        // result is the entry's tierLevel, while the lookups above index from 0, so entry i needs
        // tierLevel i + 1 for them to agree.
        if (progress >= entry.tierGoal) tier = entry.tierLevel;
    }
    // Beyond the file, one more tier for every repeated width the progress has passed:
    // the first tier whose goal is above the progress, counted rather than walked to.
    if (!tl.tierlist.empty() && tier >= int(tl.tierlist.size())) {
        const int last = int(tl.tierlist.size()) - 1;
        const long long past = static_cast<long long>(progress) - tl.tierlist[last].tierGoal;
        // With goals 10, 25, 45 and progress 100, past is 55 and the width 20, so first is 2 + 1 +
        // 2 = 5: tier 4 ends at 85, tier 5 at 105.
        const long long first = past < 0 ? last : last + 1 + past / GetCurrentRewardGoal(last);
        tier = int(std::clamp<long long>(std::max<long long>(tier, first), 0, kMaxRewardTier));
    }
    profile->SetCurrentRewardTier(tier);
}

}  // namespace Qorbin
