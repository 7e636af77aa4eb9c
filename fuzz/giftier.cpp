// The gift tiers (giftier.json, a shipped resource): read whole with rising goals from 1,
// or no gifts, with a log line naming the file.
#include "fuzz/world.h"
#include "progression/reward_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::Get();
    world.Begin();
    world.PutResource("giftier.json", fuzz::Text(data, size));
    Qorbin::RewardManager* rewards = Qorbin::RewardManager::instance();
    rewards->Init();
    const auto& tiers = rewards->tl.tierlist;
    fuzz::Check(tiers.empty() || tiers.front().tierGoal >= 1, "the first tier's goal is below 1");
    for (std::size_t i = 1; i < tiers.size(); ++i)
        fuzz::Check(tiers[i].tierGoal > tiers[i - 1].tierGoal, "the tier goals do not rise");
    if (tiers.empty()) fuzz::Check(fuzz::Logged("giftier"), "no gifts without a log line naming the file");
    world.End();
    return 0;
}
