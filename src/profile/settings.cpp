/*
 * Runs the settings panel from its first placement to its removal. Start copies the two rates,
 * takes the "on" position from the music knob, then places the knobs and draws icons and tracks
 * from those values. A tap goes through MoveKnob, and the choice changes only in KnobArrived, once
 * the knob has finished travelling; the pictures are then redrawn. Comfort choices have no copy
 * here and are read from ComfortSettings each time. Tween callbacks hold handles instead of raw
 * pointers, since the panel can be gone when they run.
 */
#include "profile/settings.h"

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "profile/feedback_mail.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::Ease;
using engine::GameObject;
using engine::Handle;
using engine::Tweens;

namespace {

void SetClickBlock(bool on) {
    if (UIManager* ui = UIManager::instance()) ui->SetClickBlockActive(on);
}

}  // namespace

void Settings::Start() {
    if (engine::Text* t = txtVersion.Get()) t->SetText("v: " + engine::Platform::version());
    // Without a profile both rates keep their initial 1, so the two switches show as on.
    if (PlayerData* profile = PlayerData::instance()) {
        musicRate = profile->GetMusicRate();
        soundRate = profile->GetSoundRate();
    }
    // Must run before PlaceKnobs, which moves this same knob: read afterwards, a muted profile
    // would give the mirrored x as "on". The template puts the knob at x 62, so on is 62 and off
    // is -62 for all five switches.
    if (GameObject* knob = musicSwitch.Get()) {
        onX_ = knob->transform().localPosition().x;
        knobY_ = knob->transform().localPosition().y;
    }
    PlaceKnobs();
    ShowIcons();
}

void Settings::PlaceKnobs() {
    auto place = [this](GameObject* knob, float rate) {
        if (!knob) return;
        engine::Vec3 p = knob->transform().localPosition();
        // Any rate above 0 counts as on, so a stored volume of 0.3 places the knob at the same
        // spot as 1.
        knob->transform().SetLocalPosition({rate > 0 ? onX_ : -onX_, knobY_, p.z});
    };
    place(soundSwitch.Get(), soundRate);
    place(musicSwitch.Get(), musicRate);
    for (ComfortOption option : ComfortSettings::kAll)
        place(comfortSwitches[std::size_t(option)].Get(), ComfortSettings::Get(option) ? 1.0f : 0.0f);
}

void Settings::ShowIcons() {
    if (engine::Image* icon = soundIcon.Get())
        icon->SetSprite(soundRate > 0 ? "Sprites/Icons/sound_on" : "Sprites/Icons/sound_off");
    if (engine::Image* icon = musicIcon.Get())
        icon->SetSprite(musicRate > 0 ? "Sprites/Icons/music_on" : "Sprites/Icons/music_off");
    // The track of a switch that is on glows gold.
    auto track = [](GameObject* knob, float rate) {
        GameObject* parent = knob ? knob->parent() : nullptr;
        engine::Image* image = parent ? parent->GetBehaviour<engine::Image>() : nullptr;
        if (image) image->SetSprite(rate > 0 ? "Sprites/UI/bar_fill" : "Sprites/UI/bar_back");
    };
    track(soundSwitch.Get(), soundRate);
    track(musicSwitch.Get(), musicRate);
    for (ComfortOption option : ComfortSettings::kAll)
        track(comfortSwitches[std::size_t(option)].Get(), ComfortSettings::Get(option) ? 1.0f : 0.0f);
}

engine::Tween Settings::AppearAnim() {
    GameObject* body = bg.Get();
    if (!body) return {};
    // Set at once so that the tween starts from 0 and the body is not seen at full size first.
    body->transform().SetLocalScale(0.0f);
    return Tweens::Scale(body, 1.0f, kAppearSeconds).SetEase(Ease::OutBack);
}

engine::Button* Settings::SwitchButton(GameObject* knob) {
    if (!knob) return nullptr;
    if (engine::Button* b = knob->GetBehaviour<engine::Button>()) return b;
    GameObject* parent = knob->parent();
    return parent ? parent->GetBehaviour<engine::Button>() : nullptr;
}

void Settings::MoveKnob(int which) {
    GameObject* knob = KnobOf(which);
    if (!knob || closing_) return;
    engine::Button* button = SwitchButton(knob);
    // The button is off while the knob travels; a call in that time is a second tap.
    if (button && !button->interactable()) return;
    if (button) button->SetInteractable(false);
    Handle<Settings> self(this);
    Handle<engine::Button> buttonHandle(button);
    // The two rest positions are mirror images, so negating x gives the other side: 62 goes to -62
    // and back. This holds only for a knob at rest, hence the disabled button during the move.
    const float target = -knob->transform().localPosition().x;
    Tweens::LocalMoveX(knob, target, kKnobSeconds).OnComplete([self, buttonHandle, which] {
        // The choice flips before the button is enabled again, so the next tap finds the new
        // state.
        if (Settings* s = self.Get()) s->KnobArrived(which);
        if (engine::Button* b = buttonHandle.Get()) b->SetInteractable(true);
    });
}

GameObject* Settings::KnobOf(int which) const {
    if (which == kSoundKnob) return soundSwitch.Get();
    if (which == kMusicKnob) return musicSwitch.Get();
    // A number below the first comfort knob wraps to a huge unsigned value, and the bound check
    // then turns it into null.
    const std::size_t comfort = std::size_t(which - kFirstComfortKnob);
    return comfort < comfortSwitches.size() ? comfortSwitches[comfort].Get() : nullptr;
}

void Settings::KnobArrived(int which) {
    PlayerData* profile = PlayerData::instance();
    if (which == kSoundKnob) {
        // The flip goes by the engine's master volume, which SetSoundRate updates, and not by the
        // copy in soundRate. A partial volume is not restored: 0.4 becomes 0, and the next tap
        // gives 1.
        soundRate = engine::Audio::Get().masterVolume() > 0 ? 0.0f : 1.0f;
        if (profile) profile->SetSoundRate(soundRate);
    } else if (which == kMusicKnob) {
        musicRate = musicRate > 0 ? 0.0f : 1.0f;
        if (profile) profile->SetMusicRate(musicRate);
        if (SoundManager* sound = SoundManager::TryInstance()) sound->ApplyMusicRate(musicRate);
    } else {
        const auto option = static_cast<ComfortOption>(which - kFirstComfortKnob);
        ComfortSettings::Set(option, !ComfortSettings::Get(option));
    }
    ShowIcons();
}

void Settings::SwitchSound(bool isSound) { MoveKnob(isSound ? kSoundKnob : kMusicKnob); }

void Settings::SwitchComfort(ComfortOption option) { MoveKnob(kFirstComfortKnob + int(option)); }

void Settings::SupportOnClick() { SendEmail(); }

void Settings::SendEmail() { FeedbackMail::Send(FeedbackMail::kSupportSubject, FeedbackMail::SupportBody()); }

void Settings::CloseMenu() {
    if (closing_) return;
    closing_ = true;
    SetClickBlock(true);
    GameObject* body = bg.Get();
    Handle<GameObject> root(&gameObject());
    // Captures only the root's handle, so it needs no live Settings object; the click block is
    // lifted even if the root is already gone.
    auto finish = [root] {
        SetClickBlock(false);
        if (GameObject* g = root.Get()) g->scene().Destroy(g);
    };
    // With no body there is nothing to shrink, so the panel is removed at once and the block does
    // not stay on.
    if (!body) {
        finish();
        return;
    }
    // Stops an appear animation still running, which would otherwise set the same scale as the
    // closing one.
    Tweens::KillTweensOf(body);
    closeMotion_ = Tweens::Scale(body, 0.0f, kCloseSeconds).OnComplete(finish);
}

}  // namespace Qorbin
