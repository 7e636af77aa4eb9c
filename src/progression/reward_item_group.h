#pragma once
// The animation sequences of one flying reward item and of its copies, shared
// by the item and the reward queue (which completes them all on a fast-forward).

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace Qorbin {

using RewardItemGroup = std::shared_ptr<std::vector<engine::Sequence>>;

}  // namespace Qorbin
