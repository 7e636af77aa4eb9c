#pragma once
// The reward tiers as the "giftier" resource holds them: cumulative goals of
// reward progress, each with the gifts paid when it is reached.

#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace Qorbin {

struct GiftTier {
    struct Gift {
        enum class GiftType : int { Gem = 0, TastyLetter = 1, Spatula = 2, Hint = 3, Rocket = 4 };
        int GiftAmount = 0;
        GiftType giftType = GiftType::Gem;  // Gem: coins
    };
    struct Tier {
        int tierLevel = 0;  // the tier index reached once this goal is met (entry i carries i + 1)
        int tierGoal = 0;   // total reward progress at which the gifts are earned
        std::vector<Gift> giftList;
    };
    struct TierLists {
        std::vector<Tier> tierlist;
    };
};

CRUMBELLE_RECORD(GiftTier::Gift, GiftAmount, giftType)
CRUMBELLE_RECORD(GiftTier::Tier, tierLevel, tierGoal, giftList)
CRUMBELLE_RECORD(GiftTier::TierLists, tierlist)

}  // namespace Qorbin
