#include "ui/ui_manager.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "ui/camera_fitter.h"

namespace Qorbin {

namespace {

// How long the stand-in's slides would take: transitions keep their length so the
// callers' timings stay those of the finished screens.
constexpr float kSlideSeconds = 0.5f;

void SkippedMotions() { Util::LogOnce("UIManager stand-in: screen transitions change state only; no element motions"); }

void ResetCamera() {
    if (CameraFitter* fitter = CameraFitter::instance()) fitter->ResetToStartSize();
}

}  // namespace

UIManager* UIManager::instance() { return Util::FindInstance(inst_, ""); }

void UIManager::Awake() {
    inst_ = this;
    lastSequence = engine::Tweens::NewSequence();
}

void UIManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

engine::Sequence UIManager::NewTransition() {
    lastSequence.Complete();
    lastSequence = engine::Tweens::NewSequence();
    lastSequence.SetTarget(&gameObject());
    return lastSequence;
}

void UIManager::SetClickBlockActive(bool isActive) { clickBlockActive = isActive; }

void UIManager::StartToMenu() {
    SkippedMotions();
    screen = Screen::Home;
    // Keeps the previous sequence running (the one transition that does not complete it).
    lastSequence = engine::Tweens::NewSequence();
    lastSequence.SetTarget(&gameObject());
    lastSequence.AppendInterval(kSlideSeconds).AppendCallback([this] { SetClickBlockActive(false); });
}

void UIManager::MenuElementsHide() {
    SkippedMotions();
    NewTransition().AppendInterval(kSlideSeconds);
}

engine::Sequence UIManager::GameElementsAppear() {
    SkippedMotions();
    screen = Screen::Level;
    engine::Sequence seq = NewTransition();
    seq.AppendCallback([this] { SetClickBlockActive(true); });
    seq.AppendInterval(kSlideSeconds);
    return seq;
}

void UIManager::MenuToPictureUnlockLevel() {
    SkippedMotions();
    screen = Screen::PictureUnlockLevel;
    NewTransition().AppendInterval(kSlideSeconds);
}

void UIManager::FirstLevelPictureUnlockTransition() {
    SkippedMotions();
    screen = Screen::PictureUnlockLevel;
    NewTransition().AppendInterval(kSlideSeconds);
}

void UIManager::BackButtonOnClick() {
    GameManager* game = GameManager::instance();
    if (game && game->GetCurrentLevelType() == LevelType::PictureUnlock) {
        PictureUnlockToMenu();
    } else {
        GameToMenu();
    }
}

void UIManager::GameToMenu() {
    SkippedMotions();
    engine::Sequence seq = NewTransition();
    if (PlayerData* profile = PlayerData::instance()) profile->SaveAll();
    SetClickBlockActive(true);
    if (GameManager* game = GameManager::instance()) seq.Append(game->LevelCloseSequence());
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->OnLevelClose(true);
    seq.AppendInterval(kSlideSeconds);
    seq.AppendCallback([this] {
        screen = Screen::Home;
        ResetCamera();
        SetClickBlockActive(false);
        eventButtonsClickable = true;
    });
}

void UIManager::PictureUnlockToMenu() {
    SkippedMotions();
    engine::Sequence seq = NewTransition();
    if (PlayerData* profile = PlayerData::instance()) profile->SaveAll();
    if (PictureUnlockLevelManager* pictures = PictureUnlockLevelManager::instance()) pictures->HideLevel();
    seq.AppendCallback([this] { SetClickBlockActive(true); });
    if (GameManager* game = GameManager::instance()) seq.Append(game->LevelCloseSequence());
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->OnLevelClose(true);
    seq.AppendInterval(kSlideSeconds);
    seq.AppendCallback([this] {
        screen = Screen::Home;
        SetClickBlockActive(false);
        ResetCamera();
    });
}

void UIManager::PushSuccessPopup() {
    SkippedMotions();
    eventButtonsClickable = false;
    screen = Screen::SuccessPopup;
    NewTransition().AppendInterval(kSlideSeconds).AppendCallback([this] {
        successPopupObject = MakeSuccessPopup(successPopup, false);
    });
}

void UIManager::PushPictureUnlockSuccessPopup() {
    SkippedMotions();
    eventButtonsClickable = false;
    screen = Screen::PictureUnlockSuccessPopup;
    engine::Sequence seq = NewTransition();
    seq.AppendCallback([this] {
        SetClickBlockActive(true);
        pictureUnlockSuccessPopupObject = MakeSuccessPopup(pictureUnlockSuccessPopup, true);
    });
    seq.AppendInterval(kSlideSeconds).AppendCallback([this] { SetClickBlockActive(false); });
}

engine::GameObject* UIManager::MakeSuccessPopup(const std::string& path, bool pictureUnlock) {
    if (engine::GameObject* popup = scene().Instantiate(path, &gameObject())) return popup;
    // Instantiate has logged the missing template; keep the game going without the popup.
    engine::Tweens::DelayedCall(successPopupSeconds, [this, pictureUnlock] {
        if (pictureUnlock) PictureUnlockSuccessToMenu();
        else SuccesPopupToMenu();
    }).SetTarget(&gameObject());
    return nullptr;
}

void UIManager::SuccesPopupToMenu() { ReturnHomeFromSuccess(); }

void UIManager::PictureUnlockSuccessToMenu() { ReturnHomeFromSuccess(); }

void UIManager::ReturnHomeFromSuccess() {
    SkippedMotions();
    NewTransition().AppendInterval(kSlideSeconds).AppendCallback([this] {
        screen = Screen::Home;
        SetClickBlockActive(false);
        eventButtonsClickable = true;
        ResetCamera();
        if (!autoStartNextLevel) return;
        // No play button yet: the next level starts as if the player pressed play.
        Util::LogOnce("UIManager stand-in: the next level starts without the home screen's play button");
        if (GameManager* game = GameManager::instance()) game->OnStart(false);
    });
}

}  // namespace Qorbin
