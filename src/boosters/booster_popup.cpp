/*
 * Runs the popup that sells a booster for coins. Set chooses the booster and its price, and Update
 * compares that price with the profile's coins each frame and switches the button's look. A tap on
 * the price button makes the reward, takes the coins, saves and hides the popup. Once it is
 * hidden, by purchase or not, OnHidden ends the popup transition and starts the next reward if one
 * is queued.
 */
#include "boosters/booster_popup.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "progression/reward_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/game_log.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"
#include "ui/ui_manager.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

using engine::GameObject;
using engine::RectTransform;
using Type = BoosterManager::BoosterType;

namespace {

// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;
using DialogParts::BoldLabel;
using DialogParts::Picture;

}  // namespace

// Takes BoosterManager's numbers, where 1 is Rocket and 2 is TargettedHint. BoosterCounter's enum
// has these two the other way round, so a plain cast between them would sell the wrong booster. An
// unknown number returns before any field is changed.
void BoosterPopup::Set(int boosterType) {
    const char* name = nullptr;
    const std::string* picture = nullptr;
    int price = 0;
    switch (boosterType) {
        case int(Type::Hint): name = "Hint", picture = &hint, price = Constants::hintPrice; break;
        case int(Type::Rocket): name = "Cream Whisk", picture = &rocket, price = Constants::rocketPrice; break;
        case int(Type::TargettedHint):
            name = "Spatula", picture = &targettedHint, price = Constants::targettedHintPrice;
            break;
        default:
            engine::Log::Warning("BoosterPopup: unknown booster type " + std::to_string(boosterType) +
                                 "; the popup stays as it was");
            return;
    }
    currentBoosterType = Type(boosterType);
    currentPrice = price;
    if (engine::Image* icon = boosterIcon.Get()) icon->SetSprite(*picture);
    if (engine::Text* t = title.Get()) t->SetText(name);
    if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(price));
    // MissingCoins never returns -1, so the next Update sees a change and redraws the label and
    // button for the new price.
    shownMissing_ = -1;
}

void BoosterPopup::Show() {
    Dialog::Show();
    if (UIManager* ui = UIManager::instance()) ui->EnterPopupUITransition();
    // Show can run more than once on the same popup; the flag keeps OnHidden from being added
    // again and running several times for one hide.
    if (!hideStepAdded_) {
        hideStepAdded_ = true;
        AddOnHideCompleteAction([] { BoosterPopup::OnHidden(); });
    }
}

void BoosterPopup::Start() { DialogParts::FitToScreenWidth(gameObject(), fit.Get()); }

bool BoosterPopup::Affordable() const {
    PlayerData* profile = PlayerData::instance();
    return profile && profile->GetCoins() >= currentPrice;
}

// The sum is done in long long and clamped to 0..INT_MAX, so a large balance cannot overflow it.
// At a price of 1900, 1850 coins leave 50 missing, while 2500 coins give -600, which becomes 0. No
// profile counts as no coins.
int BoosterPopup::MissingCoins() const {
    PlayerData* profile = PlayerData::instance();
    const long long have = profile ? profile->GetCoins() : 0;
    return int(std::clamp<long long>(static_cast<long long>(currentPrice) - have, 0, INT_MAX));
}

std::string BoosterPopup::MissingLabel(int missing) {
    if (missing <= 0) return "";
    return std::to_string(missing) + (missing == 1 ? " more coin needed" : " more coins needed");
}

void BoosterPopup::PriceButtonOnClick() {
    // Keeps a second tap from paying again while isClickedHide is set.
    if (isClickedHide) return;
    PlayerData* profile = PlayerData::instance();
    // Update changes only the button's picture and colour and leaves it clickable, so this check
    // is what turns down a purchase the player cannot pay for.
    if (!profile || profile->GetCoins() < currentPrice) return;
    GameLog* log = GameLog::Instance();
    switch (currentBoosterType) {
        case Type::Hint: log->LogHintBuy(); break;
        case Type::Rocket: log->LogWhiskBuy(); break;
        case Type::TargettedHint: log->LogSpatulaBuy(); break;
    }
    // The reward is made and the coins are taken before SaveAll, so one save holds both sides of
    // the purchase.
    if (RewardManager* rewards = RewardManager::instance()) rewards->CreateRewardFromBoosterPopup(int(currentBoosterType));
    profile->SpendCoins(currentPrice);
    // The boosters are the player's from the tap: a kill before the next save point must
    // not take them back. A whole save point, so the level in play is saved with the coins
    // its tiles paid (the profile alone would pay them again from the old level save).
    profile->SaveAll();
    // UpdateCoinCounter takes the change, not the new total, hence the minus sign; a bakery win
    // passes its coins as a plus.
    if (UIManager* ui = UIManager::instance()) ui->UpdateCoinCounter(-currentPrice);
    Hide();
}

// Static and without any use of the popup's own fields, so it does not depend on the popup still
// being there after the hide.
void BoosterPopup::OnHidden() {
    UIManager* ui = UIManager::instance();
    if (!ui) return;
    ui->ExitPopupUITransition();
    RewardManager* rewards = RewardManager::instance();
    // Closing without a purchase usually ends here, with just the transition undone; a reward
    // already waiting in the queue is shown either way.
    if (!rewards || !rewards->IsThereAnotherRewardOnQueue()) return;
    if (engine::Image* fade = ui->GetFadeImage()) {
        // The last sibling is drawn on top, so the fade darkens what lies beside it in the same
        // parent.
        fade->gameObject().SetAsLastSibling();
        engine::UiTweens::Fade(fade, 0.75f, 0.25f);
    }
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(false);
    // Blocks taps during the half second before the reward shows.
    ui->SetClickBlockActive(true);
    engine::Handle<RewardManager> queue(rewards);
    // The 0.5 s leave time for the 0.25 s fade to finish. The call is tied to the reward manager's
    // object, and the handle is checked again when it fires.
    engine::Tweens::DelayedCall(0.5f, [queue] {
        if (RewardManager* r = queue.Get()) r->ShowNextReward();
    }).SetTarget(&rewards->gameObject());
}

// Polls instead of listening for coin changes, so coins that arrive while the popup is open count
// at once. When the missing amount is the same as last time, nothing is touched.
void BoosterPopup::Update() {
    const int missing = MissingCoins();
    if (missing == shownMissing_) return;
    const bool affordable = missing == 0;
    // True on the first pass after Set or when the amount crosses zero. From 50 to 30 missing only
    // the label changes; from 30 to 0 the button changes too. It needs the old shownMissing_, so
    // it is worked out before that is overwritten.
    const bool changedLook = shownMissing_ < 0 || (shownMissing_ == 0) != affordable;
    shownMissing_ = missing;
    if (engine::Text* t = missingText.Get()) {
        t->SetText(MissingLabel(missing));
        t->gameObject().SetActive(!affordable);
    }
    if (!changedLook) return;
    engine::Button* button = priceButton.Get();
    if (!button) return;
    if (auto* face = button->gameObject().GetBehaviour<engine::Image>()) {
        face->SetSprite(affordable ? "Sprites/Boosters/buy_button" : "Sprites/Boosters/buy_button_off");
    }
    if (engine::Text* t = priceText.Get()) t->SetColor(affordable ? Palette::kBuyLetter : Palette::kBuyLetterOff);
}

void BoosterPopup::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::boosterPopup), [](engine::Scene& s, GameObject* parent) {
        RectTransform* root = DialogParts::ModalRoot(s, "BoosterPopup", parent);
        // A full-size layer between root and panel. Start hands it to FitToScreenWidth while the
        // show animation works on the panel, so the two do not act on the same object.
        RectTransform* fit = RectTransform::Create(s, "fit", &root->gameObject());
        fit->Stretch();
        GameObject* panel = &Box(s, "panel", &fit->gameObject(), {0, 40}, {860, 1000})->gameObject();
        auto* panelImage = panel->AddBehaviour<engine::Image>();
        panelImage->SetSprite("Sprites/UI/panel");
        panelImage->type = engine::Image::Type::Sliced;
        panelImage->border = {60, 60, 60, 60};
        engine::Text* title = BoldLabel(s, "title", panel, {0, 390}, {620, 120}, 80, Palette::kPanelHeading, "Hint");
        Picture(s, "iconGlow", panel, {0, 130}, {400, 400}, "Sprites/Boosters/popup_glow");
        engine::Image* icon = Picture(s, "boosterIcon", panel, {0, 130}, {300, 300}, "Sprites/Icons/hint");
        // Set does not touch this text or the caption below it, so both must hold for every
        // booster sold here.
        BoldLabel(s, "amountText", panel, {150, 0}, {200, 100}, 72, Palette::kPopupLetter, "x3");
        BoldLabel(s, "caption", panel, {0, -120}, {760, 80}, 44, Palette::kPopupLetter, "Three to use in any level");

        RectTransform* buy = Box(s, "priceButton", panel, {0, -300}, {520, 160});
        buy->gameObject().AddBehaviour<engine::Image>()->SetSprite("Sprites/Boosters/buy_button");
        auto* buyButton = buy->gameObject().AddBehaviour<engine::Button>();
        Picture(s, "priceCoin", &buy->gameObject(), {-150, 6}, {96, 96}, "Sprites/Icons/coin");
        // The figure stands here only until Set writes the real price, further down in this
        // builder.
        engine::Text* price = BoldLabel(s, "priceText", &buy->gameObject(), {50, 8}, {300, 120}, 68,
                                    Palette::kBuyLetter, "1900");
        engine::Text* missing = BoldLabel(s, "missingText", panel, {0, -435}, {760, 70}, 42, Palette::kPopupLetter, "");
        missing->gameObject().SetActive(false);

        // The panel reaches 430 to the right and 500 up from its centre, so the button sits 75 in
        // from both edges, at (355, 425).
        engine::Button* closeButton = DialogParts::CloseButton(s, panel, {430 - 75, 500 - 75});

        auto* popup = root->gameObject().AddBehaviour<BoosterPopup>();
        popup->animationPart = panel;
        popup->fit = &fit->gameObject();
        popup->animationType = AnimationType::Scale;
        popup->boosterIcon = icon;
        popup->title = title;
        popup->priceText = price;
        popup->priceButton = buyButton;
        popup->missingText = missing;
        // Has to follow the assignments above, since Set writes through these handles and skips
        // empty ones. It also gives the popup a valid type and price before a caller picks
        // another.
        popup->Set(int(Type::Hint));
        engine::Handle<BoosterPopup> self(popup);
        buyButton->onClick.AddListener([self] {
            if (BoosterPopup* p = self.Get()) p->PriceButtonOnClick();
        });
        closeButton->onClick.AddListener([self] {
            if (BoosterPopup* p = self.Get()) p->Hide();
        });
        return &root->gameObject();
    });
}

}  // namespace Qorbin
