#pragma once
// BoosterPopup: the buy popup. It offers three boosters of one kind for the
// kind's price in coins; the boosters are paid through the reward queue, so they
// fly to their button once the popup has gone. The buy button looks disabled
// while the player's coins are short (a press then does nothing), and a line
// under it says how many coins are missing.

#include <string>

#include "boosters/booster_manager.h"
#include "engine/core/object.h"
#include "ui/dialog.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class BoosterPopup : public Dialog {
public:
    // Pictures of the three kinds.
    std::string hint = "Sprites/Icons/hint";
    std::string targettedHint = "Sprites/Icons/spatula";
    std::string rocket = "Sprites/Icons/cream_whisk";
    engine::Handle<engine::Image> boosterIcon;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Button> priceButton;  // its face shows whether the coins reach
    engine::Handle<engine::Text> missingText;    // "N more coins needed" while they do not
    engine::Handle<engine::GameObject> fit;      // holds the panel; scaled to the HUD's units

    int currentPrice = 0;
    BoosterManager::BoosterType currentBoosterType = BoosterManager::BoosterType::Hint;

    // Hint 0, Rocket 1, TargettedHint 2: icon, title, price; any other value changes nothing.
    void Set(int boosterType);
    // The dialog's showing, with the screen's controls moved aside.
    void Show() override;
    // The buy button: too few coins -> nothing; else report, queue three boosters,
    // spend the coins and hide (the queued reward shows once the popup has gone).
    void PriceButtonOnClick();
    // True when the profile's coins reach the price.
    bool Affordable() const;
    // The coins still missing for the price (0 when they reach).
    int MissingCoins() const;
    // What the line under the buy button says for `missing` coins ("" for none).
    static std::string MissingLabel(int missing);

    static void RegisterTemplate(engine::Scene& scene);

protected:
    // Once on its canvas: sizes `fit` as the HUD is sized (one unit a pixel of a
    // 1080-wide screen), whatever the dialog canvas's own scale, so the buttons
    // stay finger-sized.
    void Start() override;
    // Keeps the buy button's look in step with the coins.
    void Update() override;

private:
    // The hide step: controls back; a queued reward shows 0.5 s later over the dimming.
    static void OnHidden();
    bool hideStepAdded_ = false;
    int shownMissing_ = -1;
};

}  // namespace Qorbin
