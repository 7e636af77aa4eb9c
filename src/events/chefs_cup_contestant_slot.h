#pragma once
// One row of the Zere'z Ozi leaderboard: medal or rank number, profile picture,
// name, score and, on the first ten rows, the gift that shows the rank's rewards
// in the reward bubble. Built from UIPrefabs::chefsCupContestantSlot, or
// UIPrefabs::chefsCupPlayerSlot for the player's own row.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class SpeechBubble_Popup;

class ChefsCupContestantSlot : public engine::Behaviour {
public:
    static constexpr const char* kUIFolder = "ChefsCup/ChefsCupUI/";
    static constexpr float kRowWidth = 880, kRowHeight = 150;

    // What a rank's row shows (pictures by name under kUIFolder).
    struct RankLook {
        bool medalShown = false;
        std::string medal;     // "golden ranking placeholder", ...; empty when hidden
        bool giftShown = false;
        std::string gift;      // "rank 1 giftbox closed 1", "rank 4 giftbox closed"; empty when hidden
        float giftScale = 0.12f;
        bool rankNumberShown = true;
        float rankFontSize = 150;  // the number's size; it shrinks to fit its box
    };
    // Ranks 1-3: medal and their own gift; 4-10: the number and the common gift; 11 on: the number.
    static RankLook LookFor(int rank);

    // ---- layout ----
    engine::Handle<engine::Image> profilePic;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Image> rankHolder;  // the medal
    engine::Handle<engine::Text> rankText;
    engine::Handle<engine::Image> rewardBox;   // the gift (a button)
    engine::Handle<engine::GameObject> boxTopPos;  // where the bubble points
    engine::Handle<engine::Text> scoreText;

    // ---- state ----
    bool isPlayer = false;
    int rank = 0;
    std::string contestantName;
    engine::Handle<SpeechBubble_Popup> bubble;

    void Set(const std::string& name, int rank, int score, const std::string& profilePicName, bool isPlayer);
    // The rank's pictures and number for a new rank (the player's row while it climbs).
    void Reposition(int rank);
    // Registers the row with the bubble: its gift as a reward button, boxTopPos as its pack position.
    void SetRewards(SpeechBubble_Popup* popup);
    // The gift pressed: its rank's rewards in the bubble.
    void ShowRewards();

    // The two row templates.
    static void RegisterTemplates(engine::Scene& scene);
};

}  // namespace Qorbin
