// The HUD operations of UIManager: start-up, the level label, coins, the back
// button, boosters, the bonus-word popup, the above-text bubble, settings.

#include <algorithm>
#include <climits>

#include "boosters/targetted_hint.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "profile/player_data.h"
#include "profile/settings.h"
#include "profile/sound_manager.h"
#include "progression/collectible.h"
#include "progression/reward_item.h"
#include "progression/reward_manager.h"
#include "puzzle/answer_feedback.h"
#include "puzzle/bonus_word_popup.h"
#include "puzzle/definition_card.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "ui/dialog.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

using engine::Sequence;
using engine::Tweens;

namespace {

// A UI object is moved by its anchored position, any other object by its local position; the
// second keeps its own z, so its depth in the scene does not change.
void PlaceAt(engine::GameObject* object, engine::Vec2 p) {
    if (auto* rect = object->GetBehaviour<engine::RectTransform>()) {
        rect->SetAnchoredPosition(p);
    } else {
        engine::Vec3 local = object->transform().localPosition();
        object->transform().SetLocalPosition({p.x, p.y, local.z});
    }
}

// Replaces x and y rather than multiplying them, so repeated calls do not add up; z is kept.
void ScaleTo(engine::GameObject* object, engine::Vec2 s) {
    engine::Vec3 local = object->transform().localScale();
    object->transform().SetLocalScale({s.x, s.y, local.z});
}

// Null both when the element is gone and when its object carries no Button, so callers of the
// Get...Button methods below must check what they receive.
engine::Button* ButtonOf(const UIManager::Element& element) {
    UIElementAnimator* e = element.Get();
    return e ? e->gameObject().GetBehaviour<engine::Button>() : nullptr;
}

// Looked up anew on each call, so the popups that hang a listener on this button and take it off
// later must test for null both times.
engine::Button* CoinButton(UIManager& ui) {
    UICounter* counter = ui.coinCounter.Get();
    return counter ? counter->gameObject().GetBehaviour<engine::Button>() : nullptr;
}

void Letters(bool active) {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(active);
}

void ClickSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayButtonClick();
}

}  // namespace

// ---- start-up ----

void UIManager::Init() {
    // The back key and BackButtonPressable ask this sequence whether a transition is playing, so
    // it must exist from the start. One that is already there is kept, so a running transition is
    // not dropped.
    if (!lastSequence) lastSequence = Tweens::NewSequence();
    SetLevelText(std::to_string(PlayerData::GameLevel));
    if (PlayerData* profile = PlayerData::instance()) {
        // A booster the profile has not marked as seen starts hidden. This step just hides: a seen
        // booster, or all three when there is no profile, keeps the state it already has.
        if (UIElementAnimator* e = hint.Get(); e && !profile->GetHintSeen()) e->gameObject().SetActive(false);
        if (UIElementAnimator* e = targettedHint.Get(); e && !profile->GetTargettedHintSeen()) {
            e->gameObject().SetActive(false);
        }
        if (UIElementAnimator* e = rocket.Get(); e && !profile->GetRocketSeen()) e->gameObject().SetActive(false);
    }
    // The default action goes in before the hooks, so the first press of the back key already
    // finds a listener on the button.
    ResetBackButtonAction();
    InstallBackButtonHooks();
    // The dialog canvas from the start, so the back key is read before any dialog.
    if (!UILoader::Existing() && scene().HasTemplate(UIPrefabs::canvasDialogs)) UILoader::Instance();
}

// Starts the counter from the saved balance, or from 0 when there is no profile.
void UIManager::InitializeCoinCounter() {
    PlayerData* profile = PlayerData::instance();
    if (UICounter* counter = coinCounter.Get()) counter->InitializeCounter(profile ? profile->GetCoins() : 0, 0);
}

// ---- level label ----

void UIManager::SetLevelText(const std::string& levelNumber) {
    GameManager* game = GameManager::instance();
    // Without a game manager the level counts as a normal one, so "12" still gives "LEVEL 12". A
    // level of type None drops its number and, as `bonus` stays false, wears the normal sprite and
    // colour.
    const LevelType type = game ? game->CheckLevelType(levelNumber) : LevelType::Normal;
    bool bonus = false;
    if (type == LevelType::None) {
        levelLabel = "COMING SOON";
    } else if (type == LevelType::PictureUnlock) {
        levelLabel = "BONUS LEVEL";
        bonus = true;
    } else {
        levelLabel = "LEVEL " + levelNumber;
    }
    if (engine::Text* text = levelText.Get()) text->SetText(levelLabel);
    if (engine::Image* image = levelImg.Get()) {
        image->SetSprite(bonus ? bonusLevelSprite : normalLevelSprite);
        image->SetTint(bonus ? bonusLevelColor : normalLevelColor);
    }
}

// ---- coins ----

void UIManager::UpdateCoinCounter(int amount) {
    // `amount` is a difference, not a new total, and may be negative: SettleCoinCounter passes a
    // negative one when the counter shows too much.
    if (UICounter* counter = coinCounter.Get()) counter->AddToCounter(amount);
}

// Adds up the coins still travelling to the counter: those held by reward items and flying coins
// in the scene, those of rewards still queued, and those of the reward being given now.
// SettleCoinCounter takes the sum off the profile's balance. The sum is kept in a long long and
// capped at INT_MAX, so many large amounts cannot wrap round.
int UIManager::CoinsOnTheWay() {
    long long coins = 0;
    for (const RewardItem* item : scene().FindObjectsOfType<RewardItem>(true)) coins += item->CoinsOnTheWay();
    for (const Coin_Collectible* coin : scene().FindObjectsOfType<Coin_Collectible>(true)) coins += coin->OnTheWay();
    if (RewardManager* rewards = RewardManager::instance()) {
        for (const RewardManager::Reward& r : rewards->rewardsInQueue) coins += r.coinAmount;
        for (const RewardManager::Item& item : rewards->currentRewardItems) {
            // A current item's `amount` counts whatever its type is, so the other types are left
            // out; a queued reward has a field of its own for coins and needs no such test.
            if (item.type == RewardManager::RewardType::Coin) coins += item.amount;
        }
    }
    return int(std::min<long long>(coins, INT_MAX));
}

// Brings the counter to what the player owns less what has yet to land. With 500 coins in the
// profile and 120 on the way, 380 are owed: a counter at 350 gets +30, one at 400 gets -20. With
// 100 owned and 150 on the way the clamp gives 0, so the counter is not sent below zero.
void UIManager::SettleCoinCounter() {
    UICounter* counter = coinCounter.Get();
    PlayerData* profile = PlayerData::instance();
    if (!counter || !profile) return;
    const int owed = int(std::clamp<long long>(static_cast<long long>(profile->GetCoins()) - CoinsOnTheWay(), 0, INT_MAX));
    // Leaving here when the numbers agree keeps the warning below for a real mismatch.
    if (counter->currentAmount == owed) return;
    engine::Log::Warning("Coin counter showed " + std::to_string(counter->currentAmount) + " with " +
                         std::to_string(owed) + " owned and landed; counting it there");
    counter->AddToCounter(owed - counter->currentAmount);
}

engine::Transform* UIManager::GetCoinCounterTransform() {
    UICounter* counter = coinCounter.Get();
    return counter ? &counter->transform() : nullptr;
}

// The coin button stops taking presses at the very start of the swipe and gets them back at the
// end of CoinCounterSwipeDown, so it cannot be pressed while moving or away. The callback holds a
// handle, as the button may be gone by the time it runs.
void UIManager::CoinCounterSwipeUp() {
    UIElementAnimator* holder = counterDummy.Get();
    if (!holder) return;
    engine::Handle<engine::Button> button(CoinButton(*this));
    Sequence seq = holder->SwipeUp();
    seq.InsertCallback(0, [button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(false);
    });
}

void UIManager::CoinCounterSwipeDown() {
    UIElementAnimator* holder = counterDummy.Get();
    if (!holder) return;
    // The number is put right before the counter starts to slide back, so coins that landed or
    // went astray while it was away are accounted for.
    SettleCoinCounter();
    engine::Handle<engine::Button> button(CoinButton(*this));
    holder->SwipeDown().AppendCallback([button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
    });
}

// ---- back button ----

void UIManager::SetBackButtonAction(std::function<void()> callback) {
    engine::Button* button = backButton.Get();
    if (!button) return;
    // The button holds one action at a time: a new one replaces the last, which is not remembered.
    // Whoever sets an action must call ResetBackButtonAction to bring the default back.
    button->onClick.RemoveAllListeners();
    // Tells the back key that something other than the default action is waiting, so it presses
    // the button without the checks made for leaving a level.
    backActionCustom_ = true;
    // No click here: a dialog closed by the back button clicks as it hides.
    button->onClick.AddListener([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void UIManager::ResetBackButtonAction() {
    engine::Handle<UIManager> self(this);
    SetBackButtonAction([self] {
        ClickSound();
        if (UIManager* ui = self.Get()) ui->BackButtonOnClick();
    });
    // SetBackButtonAction has just raised this flag, so it must be lowered after that call, not
    // before.
    backActionCustom_ = false;
}

// Gives UILoader its way to this manager's back button. The hooks live outside the manager and may
// outlast it, so each holds a handle and does nothing once the manager is gone.
void UIManager::InstallBackButtonHooks() {
    engine::Handle<UIManager> self(this);
    auto& hooks = UILoader::backButtonHooks();
    hooks.setAction = [self](std::function<void()> action) {
        if (UIManager* ui = self.Get()) ui->SetBackButtonAction(std::move(action));
    };
    hooks.resetAction = [self] {
        if (UIManager* ui = self.Get()) ui->ResetBackButtonAction();
    };
    // The Android back key closes the bonus-word popup, or taps the button while it
    // has work: a dialog or menu to close, or a level to leave, the last only when a
    // finger could press the button; on the bare home screen it leaves the app.
    hooks.press = [self] {
        UIManager* ui = self.Get();
        // While the click block is on, the key does nothing at all, even with a card or popup
        // open. Past this point each case ends in a return, so one press closes one layer, the
        // topmost first.
        if (!ui || ui->clickBlockActive) return;
        // The meaning card lies over everything of the level screen, the bonus-word popup too.
        if (DefinitionCard* card = DefinitionCard::instance(); card && card->IsOpen()) {
            ClickSound();
            card->Close();
            return;
        }
        if (ui->bonusPopupOpen_) {
            ClickSound();
            ui->DisableBonusWordPopup();
            return;
        }
        engine::Button* button = ui->backButton.Get();
        if (!button) return;
        // A custom action belongs to whatever was opened over the screen, so BackButtonPressable
        // is not asked: its tests of screen and cover are meant for leaving a level.
        if (ui->backActionCustom_) {
            button->Press();
            return;
        }
        // The Spatula's choosing has the back button away: the key cancels it.
        if (ui->TargettedHintPickerOpen()) {
            ClickSound();
            ui->DeactivateTargettedHintPopup();
            return;
        }
        GameManager* game = GameManager::TryInstance();
        if (game && game->isInGame) {
            // Inside a level the key stops here even when the button cannot be pressed, for
            // example during a transition, so it does not fall through to leaving the app.
            if (ui->BackButtonPressable()) button->Press();
            return;
        }
        // The bare home screen: the key leaves the app as any other would, the
        // profile saved first (the system may end the process right after).
        if (ui->screen != Screen::Home || ui->lastSequence.IsPlaying()) return;
        // A dialog that set no back action of its own still keeps the key from leaving the app.
        if (UILoader* loader = UILoader::Existing(); loader && loader->HasDialogShowing()) return;
        if (PlayerData* player = PlayerData::instance()) player->SaveAll();
        engine::Platform::Get().LeaveApp();
    };
}

bool UIManager::BackButtonPressable() {
    engine::Button* button = backButton.Get();
    if (!button || clickBlockActive || !button->interactable()) return false;
    if (!button->gameObject().activeInHierarchy()) return false;
    if (screen != Screen::Level && screen != Screen::PictureUnlockLevel) return false;
    // A transition still moving the screen, or the button's own holder sliding.
    if (lastSequence.IsPlaying()) return false;
    if (UIElementAnimator* holder = backHome.Get(); holder && Tweens::IsTweening(&holder->gameObject())) return false;
    auto* rect = button->gameObject().GetBehaviour<engine::RectTransform>();
    // With no rectangle there is no point on the screen to test, so the state checks above decide
    // alone.
    if (!rect) return true;
    // What a finger at the button's centre would touch: off screen nothing, else maybe a cover.
    engine::GameObject* hit = engine::UiQuery::Raycast(scene(), rect->GetScreenRect().center());
    // The object hit may be a child of the button, such as its picture, so the search climbs
    // through the parents. A cover, or no hit at all, ends at null and the answer is false.
    for (engine::GameObject* o = hit; o; o = o->parent()) {
        if (o == &button->gameObject()) return true;
    }
    return false;
}

// Switches the button's own object on or off. The swipes below move its holder and change whether
// it takes presses, so showing it here does not undo a swipe.
void UIManager::ToggleBackButton(bool show) {
    if (engine::Button* button = backButton.Get()) button->gameObject().SetActive(show);
}

void UIManager::BackHomeButtonSwipeUp() {
    UIElementAnimator* holder = backHome.Get();
    if (!holder) return;
    // A swipe still under way is finished first, so that quick calls up and down do not pull the
    // same holder two ways.
    holder->FinishRunning();
    engine::Handle<engine::Button> button(backButton);
    holder->SwipeUp().InsertCallback(0, [button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(false);
    });
}

// The button takes presses again when the slide has ended, not when it starts. BackButtonPressable
// refuses until then as well.
void UIManager::BackHomeButtonSwipeDown() {
    UIElementAnimator* holder = backHome.Get();
    if (!holder) return;
    holder->FinishRunning();
    engine::Handle<engine::Button> button(backButton);
    holder->SwipeDown().AppendCallback([button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
    });
}

// ---- boosters ----

void UIManager::ShakeRandomBooster() {
    PlayerData* profile = PlayerData::instance();
    if (!profile || clickBlockActive) return;
    const bool seen[3] = {profile->GetHintSeen(), profile->GetTargettedHintSeen(), profile->GetRocketSeen()};
    // The loop below draws until it hits a seen booster, so with none seen it would not end.
    if (!seen[0] && !seen[1] && !seen[2]) return;
    // Same order as `seen`, as one index picks from both.
    const Element* buttons[3] = {&hint, &targettedHint, &rocket};
    for (;;) {
        int r = engine::Random::Shared().Range(0, 3);
        // Draws that fall on an unseen booster are thrown away, so the seen ones share the chance
        // evenly. With the first and third seen, a draw of 1 is repeated until 0 or 2 comes up.
        if (!seen[r]) continue;
        if (UIElementAnimator* e = buttons[r]->Get()) e->VibrateAnimation(true);
        return;
    }
}

engine::Button* UIManager::GetHintButton() { return ButtonOf(hint); }
engine::Button* UIManager::GetTargettedHintButton() { return ButtonOf(targettedHint); }
engine::Button* UIManager::GetRocketButton() { return ButtonOf(rocket); }
engine::Button* UIManager::GetPlayButton() { return ButtonOf(levelButton); }
engine::Button* UIManager::GetSpellingBeeButton() { return ButtonOf(spellingBee); }

// Raises the click block as the sequence starts and leaves it up; the end of SpellingBeeDisappear
// takes it down. With no button the sequence still blocks clicks.
Sequence UIManager::SpellingBeeAppear() {
    Sequence seq = Tweens::NewSequence();
    seq.SetTarget(&gameObject());
    seq.InsertCallback(0, [this] { SetClickBlockActive(true); });
    if (UIElementAnimator* e = spellingBee.Get()) seq.Append(e->SwipeLeft());
    return seq;
}

Sequence UIManager::SpellingBeeDisappear() {
    Sequence seq = Tweens::NewSequence();
    seq.SetTarget(&gameObject());
    engine::Handle<UIElementAnimator> bee(spellingBee);
    seq.InsertCallback(0, [bee] {
        if (UIElementAnimator* e = bee.Get()) e->SwipeRight();
    });
    // The swipe is started from a callback, so its length is not part of this sequence. This
    // interval is what holds the last callback, which frees the clicks and the wheel, back to 0.8
    // seconds.
    seq.AppendInterval(0.5f + 0.3f);
    seq.InsertCallback(0.8f, [bee] {
        if (UIElementAnimator* e = bee.Get()) e->SwipeRight();
    });
    seq.AppendCallback([this] {
        SetClickBlockActive(false);
        Letters(true);
    });
    return seq;
}

void UIManager::PushTargettedHintPopup() {
    GameManager* game = GameManager::instance();
    // Only over a level in play, and once.
    if (!game || !game->isInGame || TargettedHintPickerOpen()) return;
    // The game may refuse. Nothing on the HUD has been touched yet, so returning here leaves the
    // screen as it was.
    if (!game->ActivateTargettedHint()) return;
    BackHomeButtonSwipeUp();
    if (engine::Button* coins = CoinButton(*this)) {
        // An id of 0 means no listener. An old one is taken off first, so a single press on the
        // coins does not cancel the choosing twice.
        if (targettedHintListener_) coins->onClick.RemoveListener(targettedHintListener_);
        engine::Handle<UIManager> self(this);
        targettedHintListener_ = coins->onClick.AddListener([self] {
            if (UIManager* ui = self.Get()) ui->DeactivateTargettedHintPopup();
        });
    }
    if (engine::GameObject* overlay = targettedHintPopup.Get()) {
        overlay->SetActive(true);
        if (auto* picker = overlay->GetBehaviour<TargettedHint>()) {
            // Masks of an earlier choice go before the new tiles are listed. INT_MAX sets no
            // limit, so any empty tile can be chosen.
            picker->DestroyMasks();
            picker->SetClickableTileList(game->GetRandomEmptyTiles(INT_MAX));
        }
    }
    Letters(false);
}

// Either sign is enough: the game letting tiles be clicked, or the overlay being on. The picker
// thus counts as open even where there is no overlay, and PushTargettedHintPopup will not open it
// twice.
bool UIManager::TargettedHintPickerOpen() {
    GameManager* game = GameManager::TryInstance();
    engine::GameObject* overlay = targettedHintPopup.Get();
    return (game && game->tilesClickable) || (overlay && overlay->activeSelf());
}

void UIManager::DeactivateTargettedHintPopup() {
    // A level that has ended takes its controls away itself: the back button and the
    // wheel stay where its close puts them, the button pressable again for the next level.
    GameManager* game = GameManager::TryInstance();
    const bool inPlay = game && game->isInGame;
    if (inPlay) BackHomeButtonSwipeDown();
    else if (engine::Button* back = backButton.Get()) back->SetInteractable(true);
    if (engine::Button* coins = CoinButton(*this); coins && targettedHintListener_) {
        coins->onClick.RemoveListener(targettedHintListener_);
    }
    // Cleared even when the coin button is gone, so the next opening does not try to remove a
    // listener that no longer exists.
    targettedHintListener_ = 0;
    if (engine::GameObject* overlay = targettedHintPopup.Get()) {
        if (auto* picker = overlay->GetBehaviour<TargettedHint>()) picker->DestroyMasks();
        overlay->SetActive(false);
    }
    if (inPlay) Letters(true);
    // Cleared whether or not the level is still in play: left set, it would make
    // TargettedHintPickerOpen answer true and keep the picker from opening again.
    if (game) game->tilesClickable = false;
}

// ---- bonus words ----

engine::Transform* UIManager::GetBonusWordCounterTransform() {
    engine::GameObject* counter = bonusWord.Get();
    return counter ? &counter->transform() : nullptr;
}

engine::GameObject* UIManager::GetBonusWordCounter() { return bonusWord.Get(); }

void UIManager::PushBonusWordsPopup() {
    BackHomeButtonSwipeUp();
    // The back key and the popup's own close request go by this flag, not by the popup's object,
    // which stays active until its hiding animation ends.
    bonusPopupOpen_ = true;
    engine::Handle<UIManager> self(this);
    if (engine::Button* coins = CoinButton(*this)) {
        if (bonusWordListener_) coins->onClick.RemoveListener(bonusWordListener_);
        bonusWordListener_ = coins->onClick.AddListener([self] {
            if (UIManager* ui = self.Get()) ui->DisableBonusWordPopup();
        });
    }
    BonusWordPopup* popup = bonuswordPopup.Get();
    if (popup) {
        PuzzleManager* wheel = PuzzleManager::instance();
        popup->Initialize(wheel ? wheel->BonusWords() : std::string());
        // The flag is tested again at the moment of the request, so a second tap while the popup
        // is already hiding neither clicks nor closes it twice.
        popup->onCloseRequested = [self] {
            UIManager* ui = self.Get();
            if (!ui || !ui->bonusPopupOpen_) return;
            ClickSound();
            ui->DisableBonusWordPopup();
        };
    }
    SetClickBlockActive(false);
    Letters(false);
    if (!popup) return;
    // The object is switched on with its words already filled in, and before its animation is
    // asked for.
    popup->gameObject().SetActive(true);
    popup->AppearAnim().AppendCallback([self] {
        if (UIManager* ui = self.Get()) ui->SetClickBlockActive(false);
    });
}

void UIManager::DisableBonusWordPopup() {
    BackHomeButtonSwipeDown();
    // Lowered at once rather than at the end of the animation, so a press during the hiding does
    // not start it again.
    bonusPopupOpen_ = false;
    if (engine::Button* coins = CoinButton(*this); coins && bonusWordListener_) {
        coins->onClick.RemoveListener(bonusWordListener_);
    }
    bonusWordListener_ = 0;
    engine::Handle<UIManager> self(this);
    if (BonusWordPopup* popup = bonuswordPopup.Get()) {
        engine::Handle<engine::GameObject> object(&popup->gameObject());
        Sequence hide = popup->DisappearAnim();
        // Clicks are blocked from the first moment of the hiding to its last. The object is
        // switched off only at the end, or the animation would not be seen.
        hide.InsertCallback(0, [self] {
            if (UIManager* ui = self.Get()) ui->SetClickBlockActive(true);
        });
        hide.AppendCallback([self, object] {
            if (UIManager* ui = self.Get()) ui->SetClickBlockActive(false);
            if (engine::GameObject* o = object.Get()) o->SetActive(false);
        });
    }
    Letters(true);
}

void UIManager::SetActiveBonusWordButton(bool active) {
    // Hidden, not greyed: a button that cannot be pressed is not shown.
    if (engine::GameObject* counter = bonusWord.Get()) {
        if (auto* button = counter->GetBehaviour<engine::Button>()) button->SetInteractable(active);
        counter->SetActive(active);
    }
}

void UIManager::VibrateBonusWordCounter() {
    if (UIElementAnimator* e = bagwordCounter.Get()) e->VibrateAnimation(true);
}

void UIManager::BonusWordCounterHit() {
    engine::GameObject* counter = bonusWord.Get();
    if (!counter) return;
    // The animator may sit on another object than the counter. Its own hit animation is used when
    // they are the same; otherwise the counter is punched directly.
    if (UIElementAnimator* e = bagwordCounter.Get(); e && &e->gameObject() == counter) {
        e->ItemHit();
        return;
    }
    // A punch still running is completed first; otherwise the new one would start from a swollen
    // scale and could leave the counter at the wrong size.
    Tweens::CompleteTweensOf(counter);
    Tweens::PunchScale(counter, {0.3f, 0.3f, 0}, 0.4f, 10, 1);
}

// ---- above-text bubble ----

engine::GameObject* UIManager::GetAboveTextImage() { return aboveTextImage.Get(); }

void UIManager::ToggleAboveTextImage(bool active) {
    if (engine::GameObject* image = aboveTextImage.Get()) image->SetActive(active);
}

// Moves the bubble to height `y` and keeps its x. The height to return to is fixed at -125, not
// read from the bubble, so after a call with 40 the return goes to -125 wherever the bubble stood
// before.
void UIManager::PlaceAboveTextImage(float y) {
    aboveTextOrPos.y = -125;
    if (engine::GameObject* image = aboveTextImage.Get()) PlaceAt(image, {aboveTextOrPos.x, y});
    aboveTextChanged = true;
}

// As with the position, the scale to return to is fixed, here at 1.6 on both axes, whatever the
// bubble had before the call.
void UIManager::ScaleAboveTextImage(float value) {
    aboveTextOrScale = {1.6f, 1.6f};
    if (engine::GameObject* image = aboveTextImage.Get()) ScaleTo(image, {value, value});
    aboveTextChanged = true;
}

void UIManager::ReturnAboveTextToOriginalState() {
    // A bubble nobody has moved or scaled is left alone. Either change raises the flag, and the
    // return then resets both position and scale.
    if (!aboveTextChanged) return;
    ReturnAboveTextImageToOriginalPosition();
    ReturnAboveTextImageToOriginalScale();
    aboveTextChanged = false;
}

void UIManager::ReturnAboveTextImageToOriginalPosition() {
    if (engine::GameObject* image = aboveTextImage.Get()) PlaceAt(image, aboveTextOrPos);
}

void UIManager::ReturnAboveTextImageToOriginalScale() {
    if (engine::GameObject* image = aboveTextImage.Get()) ScaleTo(image, aboveTextOrScale);
}

void UIManager::PunchAboveTextImage() {
    engine::GameObject* image = aboveTextImage.Get();
    if (!image) return;
    // Completed first for the same reason as in BonusWordCounterHit, so quick punches do not build
    // on each other.
    Tweens::CompleteTweensOf(image);
    Tweens::PunchScale(image, {0.2f, 0.2f, 0}, 0.2f, 1, 0.1f);
}

// ---- answer feedback, tutorial, settings ----

void UIManager::CallAnswerFeedback(bool hype, bool forceFeedback) {
    if (AnswerFeedback* feedback = AnswerFeedback::instance()) feedback->CallFeedback(hype, forceFeedback);
}

void UIManager::DisableFeedback() {
    if (AnswerFeedback* feedback = AnswerFeedback::instance()) feedback->FeedbackVisible(false);
}

// The new step is handed to the caller and not remembered here, so closing it is the caller's
// task.
engine::GameObject* UIManager::PushTutorialStep(const std::string& stepTemplate) {
    return scene().Instantiate(stepTemplate, hudRoot());
}

void UIManager::PushSettingsMenu() {
    const std::string path(UIPrefabs::settings);
    // Checked before anything changes, so a missing template leaves the back button with its
    // present action.
    if (!scene().HasTemplate(path)) {
        engine::Log::Error("load ui failed , obj load null: " + path);
        return;
    }
    engine::GameObject* menu = scene().Instantiate(path, hudRoot());
    if (!menu) return;
    settingsMenu = menu;
    // Over the HUD and a lesson's step, under the blocker.
    menu->SetAsLastSibling();
    if (engine::Image* blocker = clickBlockImage.Get()) blocker->gameObject().SetAsLastSibling();
    engine::Handle<UIManager> self(this);
    Sequence seq = Tweens::NewSequence();
    seq.SetTarget(&gameObject());
    // A menu without a Settings panel has no opening animation, but the back action below is still
    // set for it.
    if (Settings* panel = menu->GetBehaviour<Settings>()) seq.Append(panel->AppearAnim());
    ClickBlockSequence(seq);
    // Back closes the menu, then does its usual work again.
    SetBackButtonAction([self] {
        ClickSound();
        UIManager* ui = self.Get();
        if (!ui) return;
        // The menu is looked up at the time of the press, as it may have closed itself since it
        // was opened.
        engine::GameObject* open = ui->settingsMenu.Get();
        // This takes the running listener itself off the button, so the lines after it use the
        // locals `ui` and `open` and not the captured handle.
        ui->ResetBackButtonAction();
        if (Settings* panel = open ? open->GetBehaviour<Settings>() : nullptr) {
            panel->CloseMenu();
            return;
        }
        // The menu closed itself: the press is the default one, which on the home screen leaves nothing.
        GameManager* game = GameManager::TryInstance();
        // Leaves the level only when the menu is really gone; an open menu that has no Settings
        // panel does not count as closed.
        if (!open && game && game->isInGame) ui->BackButtonOnClick();
    });
}

bool UIManager::SettingsMenuOpen() const {
    engine::GameObject* menu = settingsMenu.Get();
    // A menu that exists but is hidden, itself or through a parent, counts as closed.
    return menu && menu->activeInHierarchy();
}

}  // namespace Qorbin
