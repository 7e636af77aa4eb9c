#pragma once
// The profile's scene (profile, areas, reward queue) with a canvas on a
// 1080x2340 screen, the reward item and popup templates, the wheel's
// bonus-word bag, and a small tier table: goals 6 and 16.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "profile/profile_fixture.h"
#include "progression/reward_manager.h"
#include "progression/success_popup.h"
#include "puzzle/puzzle_manager.h"

namespace Qorbin::testing {

class ProgressionTest : public ProfileTest {
protected:
    ProgressionTest() {
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        canvas = engine::Canvas::Create(*scene, "canvas");
        wheel = scene->CreateObject("letterBallParent")->AddBehaviour<PuzzleManager>();
        RewardManager::RegisterTemplates(*scene);
        SuccessPopup::RegisterTemplates(*scene);
        Rewards().tl = Tiers({{6, 100, 5}, {16, 200, 0}});
        Frame();
    }
    ~ProgressionTest() override {
        engine::Canvas::SetScreenSize({0, 0});
        engine::Input::Get().Reset();
    }

    RewardManager& Rewards() { return *RewardManager::instance(); }

    // Tiers of {goal, coins, Tasty Letters}.
    struct TierSpec {
        int goal, coins, tastyLetters;
    };
    static GiftTier::TierLists Tiers(const std::vector<TierSpec>& specs) {
        GiftTier::TierLists lists;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            GiftTier::Tier tier{int(i) + 1, specs[i].goal, {}};
            tier.giftList.push_back({specs[i].coins, GiftTier::Gift::GiftType::Gem});
            if (specs[i].tastyLetters > 0) {
                tier.giftList.push_back({specs[i].tastyLetters, GiftTier::Gift::GiftType::TastyLetter});
            }
            lists.tierlist.push_back(tier);
        }
        return lists;
    }

    void Frame() {
        scene->Step();
        engine::Input::Get().EndFrame();
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Frame();
    }

    engine::Canvas* canvas = nullptr;
    PuzzleManager* wheel = nullptr;
};

}  // namespace Qorbin::testing
