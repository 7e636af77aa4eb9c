// The screen flow: every change of screen as one sequence kept in lastSequence.
// Steps that start together are inserted at 0 (or +0.1 s, +0.2 s); a "then"
// part is a nested sequence appended after them.

#include "ui/ui_manager.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "ui/auto_popup_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_loader.h"

namespace Qorbin {

using engine::Sequence;
using engine::Tweens;
using Side = UIElementAnimator::ScreenPosType;

namespace {

// Matches the slide time in the animator; GameToSuccessPopup uses it to bring the popup in just as
// the slides end, so the two values must change together.
constexpr float kSlideSeconds = 0.5f;
// Matches the scale time of BounceSpawn, and places the afterPlay callback in AppendHomeArrival.
constexpr float kBounceSeconds = 0.6f;

void ResetCamera() {
    if (CameraFitter* fitter = CameraFitter::instance()) fitter->ResetToStartSize();
}

// The automatic popups; without their manager (a bare scene) the event schedule's pass still runs.
void PreparePopups() {
    if (AutoPopupManager* popups = AutoPopupManager::TryInstance()) {
        popups->PreparePopups();
        return;
    }
    EventManager* events = EventManager::instance();
    if (!events) return;
    // Must come before the cup is asked about, since it decides which events are active.
    events->DetermineActiveEvents();
    // The tournament's contestants advance by the time since they last did.
    if (events->IsChefsCupActive()) {
        if (ChefsCupManager* cup = ChefsCupManager::TryInstance()) cup->CalculateProgress();
    }
}

// No further reward waits in the reward queue.
bool NoRewardQueued() {
    RewardManager* rewards = RewardManager::instance();
    // A missing manager counts as an empty queue, so closing a popup still gives the letters back.
    return !rewards || !rewards->IsThereAnotherRewardOnQueue();
}

bool InPictureUnlockLevel() {
    GameManager* game = GameManager::instance();
    // Without a game manager the answer is no, and callers take the ordinary level's route.
    return game && game->GetCurrentLevelType() == LevelType::PictureUnlock;
}

bool InBakeryLevel() {
    GameManager* game = GameManager::instance();
    return game && game->GetCurrentLevelType() == LevelType::Bakery;
}

// The booster column (Hint, Spatula, Cream Whisk) is left out of bakery levels: they
// have no board for a booster to reveal letters on. Hidden, it takes no tap, and any
// slide meant for it (a reward popup closing) moves it unseen.
void ShowBoosterColumn(const UIManager::Element& column, bool shown) {
    if (UIElementAnimator* e = column.Get()) e->gameObject().SetActive(shown);
}

engine::Vec2 LocalXY(UIElementAnimator* element) {
    engine::Vec3 p = element->transform().localPosition();
    return {p.x, p.y};
}

// Writes x and y and keeps the current z, so depth is not disturbed by a stored 2D position.
void SetLocalXY(UIElementAnimator* element, engine::Vec2 p) {
    engine::Vec3 local = element->transform().localPosition();
    element->transform().SetLocalPosition({p.x, p.y, local.z});
}

}  // namespace

UIManager* UIManager::instance() { return Util::FindInstance(inst_, ""); }

const char* UIManager::ScreenName(Screen s) {
    switch (s) {
        case Screen::Start: return "start";
        case Screen::Home: return "home";
        case Screen::Level: return "level";
        case Screen::PictureUnlockLevel: return "pictureUnlock";
        case Screen::SuccessPopup: return "successPopup";
        case Screen::PictureUnlockSuccessPopup: return "pictureUnlockSuccessPopup";
    }
    return "start";
}

void UIManager::Awake() {
    inst_ = this;
    // An empty sequence gives the first NewTransition something to complete.
    lastSequence = Tweens::NewSequence();
    auto& anchors = UIElementAnimator::screenAnchors();
    // The handles are copied once; changing the members after this point does not reach the
    // animators. One left empty is looked up by name when a slide starts.
    anchors.LeftOutPos = LeftOutPos;
    anchors.LeftInPos = LeftInPos;
    anchors.RightOutPos = RightOutPos;
    anchors.RightInPos = RightInPos;
    anchors.TopOutPos = TopOutPos;
    anchors.TopInPos = TopInPos;
}

void UIManager::OnDestroy() {
    if (inst_.Get() == this) {
        inst_.Reset();
        // The hooks are static and would otherwise keep calling into this HUD after it is gone.
        // The instance test spares the hooks of a manager that has already replaced this one.
        UILoader::backButtonHooks() = {};
    }
}

engine::GameObject* UIManager::hudRoot() {
    engine::GameObject* root = hud.Get();
    return root ? root : &gameObject();
}

Sequence UIManager::NewTransition() {
    // Completing first settles the elements and runs the old transition's closing steps, so the
    // new one builds on final positions. Callers set `screen` after this call for the same reason.
    // The returned copy refers to the same sequence as lastSequence, so steps added to it are
    // completed by the next transition.
    lastSequence.Complete();
    lastSequence = Tweens::NewSequence();
    lastSequence.SetTarget(&gameObject());
    return lastSequence;
}

// ---- element motions ----

Sequence UIManager::In(const Element& element) {
    UIElementAnimator* e = element.Get();
    if (!e) return Tweens::NewSequence();
    switch (e->screenPosType) {
        case Side::Left: return e->SwipeRight();
        case Side::Right: return e->SwipeLeft();
        case Side::Top: return e->SwipeDown();
        case Side::Bottom: return e->SwipeUp();
    }
    return Tweens::NewSequence();
}

// The opposite swipe of In for the same side, with the same empty result for a missing element.
Sequence UIManager::Out(const Element& element) {
    UIElementAnimator* e = element.Get();
    if (!e) return Tweens::NewSequence();
    switch (e->screenPosType) {
        case Side::Left: return e->SwipeLeft();
        case Side::Right: return e->SwipeRight();
        case Side::Top: return e->SwipeUp();
        case Side::Bottom: return e->SwipeDown();
    }
    return Tweens::NewSequence();
}

// The bottom bar moves by a distance, not to an anchor: it only moves when it is
// not already where the slide would take it, so a level opened at start-up (the
// bar already away) does not push it a second bar-height off screen.
Sequence UIManager::BottomIn() {
    if (menuBottomIn || !menuBottomElements) return Tweens::NewSequence();
    // Flips when the slide is built, not when it ends, so a second call in between gives an empty
    // sequence and cannot add another 400 units.
    menuBottomIn = true;
    return In(menuBottomElements);
}

Sequence UIManager::BottomOut() {
    if (!menuBottomIn || !menuBottomElements) return Tweens::NewSequence();
    menuBottomIn = false;
    return Out(menuBottomElements);
}

Sequence UIManager::Bounce(const Element& element) {
    UIElementAnimator* e = element.Get();
    if (!e) return Tweens::NewSequence();
    // The earlier Shrink set this flag; left set, it would make HitAnimation ignore the element
    // although it is visible again.
    e->faded = false;
    return e->BounceSpawn(false);
}

Sequence UIManager::Shrink(const Element& element) {
    UIElementAnimator* e = element.Get();
    return e ? e->ScaleDownAndFadeOut() : Tweens::NewSequence();
}

void UIManager::AppendHomeArrival(Sequence& seq, std::function<void()> afterPlay) {
    Sequence arrival = Tweens::NewSequence();
    arrival.Insert(0, Bounce(logo));
    arrival.Insert(0.1f, Bounce(levelButton));
    // Fires at 0.7 s, when the level button's bounce ends and the daily button still has 0.1 s to
    // go.
    if (afterPlay) arrival.InsertCallback(0.1f + kBounceSeconds, std::move(afterPlay));
    arrival.Insert(0.2f, Bounce(dailyPuzzleButton));
    arrival.Insert(0, BottomIn());
    arrival.Insert(0, In(menuRightElements));
    arrival.Insert(0, In(menuLeftElements));
    arrival.Insert(0, In(settings));
    seq.Append(arrival);
}

// Everything leaves together, so the hide lasts 0.5 s, the length of the slides; the shrinking
// takes just 0.2 s of it. The logo is optional because the booster popup leaves it in place.
void UIManager::JoinMenuHide(Sequence& seq, bool withLogo) {
    if (withLogo) seq.Insert(0, Shrink(logo));
    seq.Insert(0, Shrink(levelButton));
    seq.Insert(0, Shrink(dailyPuzzleButton));
    seq.Insert(0, BottomOut());
    seq.Insert(0, Out(menuRightElements));
    seq.Insert(0, Out(menuLeftElements));
    seq.Insert(0, Out(settings));
}

// The common end of the ways home. The blocker is lifted before the popups are prepared. Passing
// false leaves eventButtonsClickable as it was, which suits a path that did not clear it.
void UIManager::ArriveHome(bool eventButtons) {
    screen = Screen::Home;
    SettleCoinCounter();
    SetClickBlockActive(false);
    if (eventButtons) eventButtonsClickable = true;
    PreparePopups();
}

// ---- the click blocker ----

void UIManager::SetClickBlockActive(bool isActive) {
    if (engine::Image* blocker = clickBlockImage.Get()) {
        // Moved to the front on each call, so the blocker also covers siblings added since the
        // last one.
        blocker->gameObject().SetAsLastSibling();
        blocker->raycastTarget = isActive;
    }
    // Recorded even without a blocker image, so the flag still tells the intended state.
    clickBlockActive = isActive;
}

// Call this after the last timed step is in: the unblocking goes to the sequence's end as it
// stands now, and a longer step inserted later would run on with taps allowed.
void UIManager::ClickBlockSequence(Sequence sequence) {
    engine::Handle<UIManager> self(this);
    sequence.InsertCallback(0, [self] {
        if (UIManager* ui = self.Get()) ui->SetClickBlockActive(true);
    });
    sequence.AppendCallback([self] {
        if (UIManager* ui = self.Get()) ui->SetClickBlockActive(false);
    });
}

// ---- transitions ----

void UIManager::StartToMenu() {
    screen = Screen::Home;
    if (engine::Button* play = GetPlayButton()) play->SetInteractable(false);
    // The one transition that leaves the previous sequence running.
    lastSequence = Tweens::NewSequence();
    lastSequence.SetTarget(&gameObject());
    Sequence seq = lastSequence;
    seq.Insert(0, Bounce(logo));
    seq.Insert(0.1f, Bounce(levelButton));
    seq.Insert(0.2f, Bounce(dailyPuzzleButton));
    seq.Insert(0, BottomIn());
    seq.Insert(0, In(menuRightElements));
    seq.Insert(0, In(menuLeftElements));
    seq.Insert(0, In(settings));
    seq.Insert(0, In(counterDummy));
    // Comes at 0.8 s, when the daily button's bounce ends. ArriveHome is not used here, so the
    // coin counter and eventButtonsClickable are left as they are.
    seq.AppendCallback([this] {
        SetClickBlockActive(false);
        if (engine::Button* play = GetPlayButton()) play->SetInteractable(true);
        PreparePopups();
    });
}

void UIManager::MenuElementsHide() {
    // Leaves `screen` alone; a caller that changes screens has to set it.
    Sequence seq = NewTransition();
    JoinMenuHide(seq, true);
}

// The screen is set after the previous transition completes: its end may be an arrival home.
Sequence UIManager::GameElementsAppear() {
    Sequence seq = NewTransition();
    screen = Screen::Level;
    // This sequence turns the blocker on and contains no step that turns it off.
    seq.InsertCallback(0, [this] { SetClickBlockActive(true); });
    seq.Insert(0, In(gameLeftElements));
    seq.Insert(0, In(bagwordCounter));
    // In a bakery level the column is hidden and gets no slide, so it stays where it was until a
    // later transition moves it.
    const bool boosters = !InBakeryLevel();
    ShowBoosterColumn(gameRightElements, boosters);
    if (boosters) seq.Insert(0, In(gameRightElements));
    seq.Insert(0, In(backHome));
    return seq;
}

void UIManager::MenuToPictureUnlockLevel() {
    ShowBoosterColumn(gameRightElements, true);  // the Hint sits in it
    if (UIElementAnimator* h = hint.Get()) {
        // The spot is stored before the shift, because the ways out of the level write it back.
        // With the hint at local y 50, 50 is stored and the slide starts from -150.
        hintOriginalPos = LocalXY(h);
        SetLocalXY(h, hintOriginalPos + engine::Vec2{0, -200});
    }
    if (UIElementAnimator* s = shuffle.Get()) {
        shuffleOriginalPos = LocalXY(s);
        SetLocalXY(s, shuffleOriginalPos + engine::Vec2{0, -200});
    }
    Sequence seq = NewTransition();
    screen = Screen::PictureUnlockLevel;
    JoinMenuHide(seq, true);
    seq.Insert(0, In(hint));
    seq.Insert(0, In(shuffle));
    seq.Insert(0, In(backHome));
}

void UIManager::FirstLevelPictureUnlockTransition() {
    ShowBoosterColumn(gameRightElements, true);
    // Nothing is shifted here, but the spots must still be recorded: the ways out restore them
    // regardless, and would otherwise use values from an earlier level or none at all.
    if (UIElementAnimator* h = hint.Get()) hintOriginalPos = LocalXY(h);
    if (UIElementAnimator* s = shuffle.Get()) shuffleOriginalPos = LocalXY(s);
    Sequence seq = NewTransition();
    screen = Screen::PictureUnlockLevel;
    seq.Insert(0, In(hint));
    seq.Insert(0, In(shuffle));
    seq.Insert(0, In(counterDummy));
    seq.Insert(0, In(backHome));
}

void UIManager::BackButtonOnClick() {
    if (InPictureUnlockLevel()) PictureUnlockToMenu();
    else GameToMenu();
}

void UIManager::GameToMenu() {
    Sequence seq = NewTransition();
    screen = Screen::Home;
    if (PlayerData* profile = PlayerData::instance()) profile->SaveAll();
    // Taps are blocked at the call rather than by a step in the sequence; ArriveHome lifts the
    // block at the end.
    SetClickBlockActive(true);
    // Appended first, so the slides inserted at 0 run beside it and the arrival waits for the
    // longer of the two. If closing took 1 s, the slides would end at 0.5 s, the arrival would
    // start at 1 s, the camera would reset at 1.7 s and ArriveHome would run at 1.8 s.
    if (GameManager* game = GameManager::instance()) seq.Append(game->LevelCloseSequence());
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->OnLevelClose(true);
    seq.Insert(0, Out(gameLeftElements));
    seq.Insert(0, Out(bagwordCounter));
    seq.Insert(0, Out(gameRightElements));
    seq.Insert(0, Out(backHome));
    AppendHomeArrival(seq, ResetCamera);
    seq.AppendCallback([this] { ArriveHome(true); });
}

void UIManager::PictureUnlockToMenu() {
    Sequence seq = NewTransition();
    screen = Screen::Home;
    if (PlayerData* profile = PlayerData::instance()) profile->SaveAll();
    if (PictureUnlockLevelManager* pictures = PictureUnlockLevelManager::instance()) pictures->HideLevel();
    seq.InsertCallback(0, [this] { SetClickBlockActive(true); });
    if (GameManager* game = GameManager::instance()) seq.Append(game->LevelCloseSequence());
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->OnLevelClose(true);
    seq.Insert(0, Out(shuffle));
    seq.Insert(0, Out(hint));
    seq.Insert(0, Out(backHome));
    AppendHomeArrival(seq);
    // The hint and shuffle go back to their stored spots after their slides have ended, since a
    // running slide would overwrite the position. The camera resets here at the very end, not
    // during the arrival as in GameToMenu.
    seq.AppendCallback([this] {
        ArriveHome(false);
        if (UIElementAnimator* h = hint.Get()) SetLocalXY(h, hintOriginalPos);
        if (UIElementAnimator* s = shuffle.Get()) SetLocalXY(s, shuffleOriginalPos);
        ResetCamera();
    });
}

void UIManager::GameToSuccessPopup() {
    // Stays off through the popup and comes back with ArriveHome(true).
    eventButtonsClickable = false;
    Sequence seq = NewTransition();
    screen = Screen::SuccessPopup;
    seq.Insert(0, Out(gameRightElements));
    // Waits until the game elements have left. The result is null when no popup could be made, and
    // MakeSuccessPopup then sees to the way home.
    seq.InsertCallback(kSlideSeconds, [this] { successPopupObject = MakeSuccessPopup(successPopup, false); });
    seq.Insert(0, Out(gameLeftElements));
    seq.Insert(0, Out(backHome));
    // The side columns come in with the popup, so in SuccesPopupToMenu those on the left or right
    // edge are already at their anchors and hardly move.
    seq.Insert(0, In(menuRightElements));
    seq.Insert(0, In(menuLeftElements));
}

void UIManager::SuccesPopupToMenu() {
    Sequence seq = NewTransition();
    screen = Screen::Home;
    seq.Insert(0, Out(bagwordCounter));
    AppendHomeArrival(seq);
    seq.AppendCallback([this] {
        ArriveHome(true);
        ResetCamera();
        // The next level starts last, after the home screen has settled and the camera is back, so
        // its own transition does not cut this one short.
        if (!autoStartNextLevel) return;
        if (GameManager* game = GameManager::instance()) game->OnStart(false);
    });
}

void UIManager::GameToPictureUnlockSuccessPopup() {
    eventButtonsClickable = false;
    Sequence seq = NewTransition();
    screen = Screen::PictureUnlockSuccessPopup;
    seq.Insert(0, Out(hint));
    seq.Insert(0, Out(shuffle));
    seq.Insert(0, Out(backHome));
    // The popup appears at once, beside the slides, where the ordinary level waits for them.
    seq.InsertCallback(0, [this] {
        pictureUnlockSuccessPopupObject = MakeSuccessPopup(pictureUnlockSuccessPopup, true);
    });
    ClickBlockSequence(seq);
    // Added after ClickBlockSequence, so it runs after the unblocking, at the same moment of the
    // timeline. The slides are over by then and no longer hold the positions.
    seq.AppendCallback([this] {
        if (UIElementAnimator* h = hint.Get()) SetLocalXY(h, hintOriginalPos);
        if (UIElementAnimator* s = shuffle.Get()) SetLocalXY(s, shuffleOriginalPos);
    });
}

void UIManager::PictureUnlockSuccessToMenu() {
    Sequence seq = NewTransition();
    screen = Screen::Home;
    // Nothing has to leave first, so the arrival starts at 0 and the closing callback comes at 0.8
    // s.
    AppendHomeArrival(seq);
    seq.AppendCallback([this] {
        ArriveHome(true);
        ResetCamera();
        if (!autoStartNextLevel) return;
        if (GameManager* game = GameManager::instance()) game->OnStart(false);
    });
}

// Instantiates the popup under the HUD, or returns null and schedules the way home after
// successPopupSeconds, so the flow does not stop at a level's end for want of a template.
engine::GameObject* UIManager::MakeSuccessPopup(const std::string& path, bool pictureUnlock) {
    if (scene().HasTemplate(path)) {
        if (engine::GameObject* popup = scene().Instantiate(path, hudRoot())) return popup;
    }
    Util::LogOnce("UIManager: no template \"" + path + "\"; the level-end popup goes home by itself");
    engine::Handle<UIManager> self(this);
    Tweens::DelayedCall(successPopupSeconds, [self, pictureUnlock] {
        UIManager* ui = self.Get();
        if (!ui) return;
        // The flag picks the return that matches the level's kind; just the ordinary one still has
        // the word counter to slide out.
        if (pictureUnlock) ui->PictureUnlockSuccessToMenu();
        else ui->SuccesPopupToMenu();
    }).SetTarget(&gameObject());
    return nullptr;
}

// ---- booster popup ----

void UIManager::EnterPopupUITransition() {
    GameManager* game = GameManager::instance();
    // Being in a game is tested first, so the level type counts only while a level is open.
    // ExitPopupUITransition tests in the same order, which pairs each entry with its exit as long
    // as the state does not change in between.
    if (!game || !game->isInGame) MenuToPopup();
    else if (InPictureUnlockLevel()) PictureUnlockToPopup();
    else GameToPopup();
}

void UIManager::ExitPopupUITransition() {
    GameManager* game = GameManager::instance();
    if (!game || !game->isInGame) PopupToMenu();
    else if (InPictureUnlockLevel()) PopupToPictureUnlock();
    else PopupToGame();
}

void UIManager::MenuToPopup() {
    Sequence seq = NewTransition();
    // The logo stays, and PopupToMenu accordingly does not bounce it back.
    JoinMenuHide(seq, false);
    seq.Insert(0, In(backHome));
    ClickBlockSequence(seq);
}

void UIManager::PopupToMenu() {
    Sequence seq = NewTransition();
    seq.Insert(0.1f, Bounce(levelButton));
    seq.Insert(0.2f, Bounce(dailyPuzzleButton));
    seq.Insert(0, BottomIn());
    seq.Insert(0, In(menuRightElements));
    seq.Insert(0, In(menuLeftElements));
    seq.Insert(0, In(settings));
    seq.Insert(0, Out(backHome));
    // The daily button's bounce ends last, so taps are allowed again at 0.8 s.
    ClickBlockSequence(seq);
}

void UIManager::GameToPopup() {
    // Letters and the image above the text switch off at once, before the slides begin.
    SetLetters(false);
    ToggleAboveTextImage(false);
    Sequence seq = NewTransition();
    seq.Insert(0, Out(gameLeftElements));
    seq.Insert(0, Out(bagwordCounter));
    seq.Insert(0, Out(gameRightElements));
    ClickBlockSequence(seq);
}

void UIManager::PopupToGame() {
    ToggleAboveTextImage(true);
    Sequence seq = NewTransition();
    seq.Insert(0, In(gameLeftElements));
    seq.Insert(0, In(bagwordCounter));
    seq.Insert(0, In(gameRightElements));
    // With more rewards queued the queue turns the letters and the blocker back itself.
    if (NoRewardQueued()) {
        SetLetters(true);
        ClickBlockSequence(seq);
    }
}

// Unlike GameToPopup, this adds no click blocking to its slides.
void UIManager::PictureUnlockToPopup() {
    SetLetters(false);
    ToggleAboveTextImage(false);
    Sequence seq = NewTransition();
    seq.Insert(0, Out(shuffle));
    seq.Insert(0, Out(hint));
}

void UIManager::PopupToPictureUnlock() {
    Sequence seq = NewTransition();
    seq.Insert(0, In(shuffle));
    seq.Insert(0, In(hint));
    if (NoRewardQueued()) {
        ClickBlockSequence(seq);
        SetLetters(true);
    }
    ToggleAboveTextImage(true);
}

void UIManager::SetLetters(bool active) {
    // Without a puzzle manager there are no letter balls to switch, and the call does nothing.
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(active);
}

}  // namespace Qorbin
