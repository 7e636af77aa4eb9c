#pragma once
// The level success popup, made fresh for each solved normal or bakery level
// and destroyed when it closes. The level's rewards were decided, credited and
// saved when the level completed (LevelRewards); the popup shows them one after another: level coins,
// bonus-word coins, a step on the tier bar, the gift chest when the bar fills
// (the gift flies once the chest is tapped), a step on the area bar and the
// live-event items. Then it goes home by itself 2 s later, or at once on a tap.
// A tap anywhere presses the awaited chest, or finishes every payout at once:
// the rewards are owned already, so the show is all that is cut short.
//
// The tree is built by RegisterTemplates (success_popup_template.cpp).

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "services/event.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

struct LevelRewards;
class TextWaveAnimation;
class UICounter;
class UIElementAnimator;

// Where the popup's parts go on a canvas `canvasHeight` units tall (1080 wide):
// the title, the card and "Tap to continue" as one block between the top bar
// and the bonus-word button, shrunk on short canvases; the waiting chest and
// its "Tap to open your gift!" centred in the same band. Heights are units
// below the canvas top.
struct SuccessPopupLayout {
    static constexpr float kTopBarBottom = 185;  // the coin counter's lower edge
    static constexpr float kBottomControls = 370;  // the bonus-word button's top, above the canvas bottom
    static constexpr float kMargin = 30;
    // The block at scale 1, from its top: the title, the card, "Tap to continue".
    static constexpr float kTitleY = 100, kTitleHeight = 200;
    static constexpr float kCardY = 510, kCardHeight = 560;
    static constexpr float kContinueY = 890, kContinueHeight = 100;
    static constexpr float kBlockHeight = 940;
    // The chest at the tier bar's end, from the card's centre; its size and its waiting growth.
    static constexpr float kChestX = 265, kChestAboveCard = 110, kChestSize = 150, kChestGrowth = 4.5f;
    static constexpr float kClaimHeight = 120, kClaimGap = 20;

    float blockTop = 0, blockScale = 1;
    float chestWaitY = 0, chestWaitScale = 1;  // the waiting chest's centre, its scale at the end of its growth
    float claimY = 0;                          // "Tap to open your gift!"'s centre

    // `clearTop`: how far down the wall's hanging decorations reach (canvas units
    // from the top, 0 for none); the title keeps below them.
    static SuccessPopupLayout For(float canvasHeight, float clearTop = 0);
};

class SuccessPopup : public engine::Behaviour {
public:
    static constexpr const char* kTitle = "WELL DONE!";

    // ---- elements ----
    engine::Handle<engine::Button> rewardButton;      // the gift chest
    engine::Handle<UIElementAnimator> rewardButtonAnimator;
    engine::Handle<engine::Image> boxImage;
    const char* boxCloseSprite = "Sprites/Rewards/chest_closed";
    const char* boxOpenSprite = "Sprites/Rewards/chest_open";
    const char* glowSprite = "Sprites/Rewards/chest_glow";
    engine::Handle<engine::Image> currentAreaIcon;
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::GameObject> tapToClaimText, tapToContinueText;
    engine::Handle<engine::GameObject> glowParticle;  // made around the chest while it waits
    engine::Handle<UICounter> areaProgressBar, rewardProgressBar;
    engine::Handle<TextWaveAnimation> animatedText;
    engine::Handle<engine::Text> areaTitle;           // "AREA n" over the area bar
    engine::Handle<engine::GameObject> content;       // the title, the card and "Tap to continue"
    engine::Handle<engine::GameObject> chestWaitPoint; // where the chest waits to be tapped
    SuccessPopupLayout layout;

    // ---- state ----
    engine::Sequence sequence, jumpSequence;
    bool rewardProgressWillComplete = false;  // this level fills the tier bar
    int rewardCounter = 0;                    // rewards started so far
    int progressionRewardTurn = 3;            // the reward at which the chest shows (4 with bonus words)
    bool waitingForClick = false;
    engine::Handle<engine::Button> currentWaitingButton;
    bool tapToContinue = false;

    // Registers "SuccessPopup" (this popup) and "PictureUnlockSuccessPopup".
    static void RegisterTemplates(engine::Scene& scene, std::string_view successPath = "SuccessPopup",
                                  std::string_view pictureUnlockPath = "PictureUnlockSuccessPopup");

    // Takes the level's rewards, decided, credited and queued when the level completed
    // (LevelRewards): when the chest comes; empties the bonus-word bag.
    void SetRewards(const LevelRewards& decided);
    // The next queued reward, the chest at its turn, or the end.
    void ShowNextReward();
    void ShowProgressReward();
    // The chest's press: it opens and the gift flies.
    void ProgressRewardOnClick();
    // A tap: the awaited button, else the way home once the rewards are shown, else FinishPayouts.
    void ClickToFastForward();
    // Lands every item in flight and every reward still queued at once (a chest on its
    // way opens by itself), the bars and the coin counter on their totals; then
    // "Tap to continue" as after a payout watched to its end.
    void FinishPayouts();
    // Home at once (forced) or 2 s later; the popup closes once.
    void Hide(bool forceHideImmediate);
    UICounter* GetAreaProgressBar() const;
    UICounter* GetRewardProgressBar() const;
    // The popup now on screen, if any.
    static SuccessPopup* Current();

protected:
    void Start() override;
    // A press on the screen this frame reaches ClickToFastForward.
    void Update() override;
    void OnDestroy() override;

private:
    // Places the block, the chest and the tap texts for the canvas's height.
    void LayOut();
    void Close();
    void Unsubscribe();
    // The wait before the next reward is over: the chest at its turn, else the next reward.
    void ShowQueuedReward();
    // The tier bar moves to the next tier and the tier's gift flies.
    void StartTierGift();

    Util::Event::Id rewardCompleteListener_ = 0;
    engine::Tween hideCall_;
    engine::Tween nextCall_;
    bool nextPending_ = false;  // a reward waits for its turn (the 0.3 s gap, or a finish in progress)
    bool finishing_ = false;    // a tap asked for everything at once
    bool closing_ = false;
    bool closed_ = false;
    inline static engine::Handle<SuccessPopup> current_;
};

}  // namespace Qorbin
