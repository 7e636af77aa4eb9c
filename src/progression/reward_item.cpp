/*
 * Runs a reward icon from its first appearance to its landing on a counter. The Set overloads
 * store the template path, choose a start and, where there is one, a target, then call SetItem,
 * which lines up the steps on one sequence. When that sequence completes, the amount is counted,
 * the queue may be asked for the next item, and the icon is destroyed. Copies come from the same
 * template, run through SetItem too and share connectedSequences with the main item. The landed_
 * flag keeps an amount from being counted twice, whether the icon arrives or is destroyed early.
 */
#include "boosters/booster_counter.h"
#include "progression/reward_item.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "profile/sound_manager.h"
#include "progression/reward_targets.h"
#include "services/singleton.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"

namespace Qorbin {

using engine::Ease;
using engine::GameObject;
using engine::Sequence;
using engine::Tweens;
using engine::Vec2;

namespace {

constexpr float kSpawnJitter = 75;     // around an origin counter, canvas units
constexpr float kFlySeconds = 0.4f;
constexpr float kFloatUp = 300;        // canvas units
constexpr float kLabelWait = 0.5f;

// Where icons scatter is only looks: its own stream, so flights never shift the
// draws that decide letters and boards.
float Random(float a, float b) {
    // The stream is static, so successive items continue it instead of repeating the same scatter.
    static engine::Random scatter(0x5ca77e5);
    return scatter.Range(a, b);
}

}  // namespace

// Without a RectTransform or canvas the factor is 1, so canvas units then count as pixels.
float RewardItem::UnitScale() const {
    const engine::RectTransform* rt = gameObject().GetBehaviour<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Vec2 RewardItem::Position() const {
    engine::Vec3 p = transform().position();
    return {p.x, p.y};
}

// A target without a UICounter is still flown to; only targetCounter stays null. Null clears both.
void RewardItem::SetTarget(GameObject* target) {
    targetTransform = target;
    targetCounter = target ? target->GetBehaviour<UICounter>() : nullptr;
}

// With no target given, and the base FindAndSetTarget doing nothing, this run ends in FlyUp.
void RewardItem::Set(const std::string& path, int value, Vec2 spawnPos) {
    templatePath = path;
    SetItem(value, spawnPos, nullptr, nullptr, true, true, true, 0, true);
}

void RewardItem::Set(const std::string& path, int value) {
    templatePath = path;
    Vec2 centre = engine::Canvas::screenSize() * 0.5f;
    SetItem(value, centre, RewardTargets::CoinCounter(), nullptr, true, true, true, 0, true);
}

// Builds the whole run up front; the steps play later. Position and target must be settled first,
// because the copies and the flight read both. With no delay, a labelled item waits 0.5 s, grows
// for 0.3 s and flies for 0.4 s, landing at 1.2 s.
void RewardItem::SetItem(int value, Vec2 spawnPos, GameObject* target, GameObject* origin, bool showText,
                         bool spawnCopies, bool callNextReward, float delay, bool isMain) {
    showText_ = showText;
    spawnCopies_ = spawnCopies;
    callNextReward_ = callNextReward;
    mainItem = isMain;
    started_ = true;
    // 1. The run, after its delay.
    if (!connectedSequences) connectedSequences = std::make_shared<std::vector<Sequence>>();
    sequence = Tweens::NewSequence();
    sequence.SetTarget(&gameObject());
    connectedSequences->push_back(sequence);
    if (delay > 0) sequence.AppendInterval(delay);
    // 2. Where it starts: an event item at its event's button.
    originCounter = origin;
    // An origin counter wins over the event button, and the button wins over spawnPos, which is
    // used only when neither exists.
    if (origin) {
        SpawnAtCounter(origin);
    } else if (GameObject* button = myType == RewardType::EventItem ? RewardTargets::EventButton(eventType) : nullptr) {
        engine::Vec3 p = button->transform().position();
        SpawnAtPosition({p.x, p.y});
    } else {
        SpawnAtPosition(spawnPos);
    }
    // 3. Where it goes.
    if (target) SetTarget(target);
    else FindAndSetTarget();
    // 4.-5. What it carries and its label.
    amount = value;
    if (showText) {
        // Must run before SpawnCopies, which cuts amount down to the main item's share; the label
        // has to count up to the whole.
        SetText();
        // This pause is appended before the growth, so a labelled icon stays at its small starting
        // scale while the number begins to count.
        SetDelay(kLabelWait);
    } else if (engine::Text* label = text.Get()) {
        label->gameObject().SetActive(false);
    }
    // 6.-8. Appear, the cloud, the flight.
    SpawnAnimation();
    if (spawnCopies) SpawnCopies();
    if (targetTransform.Get()) FlyToTarget();
    else FlyUp();
    // 9. Arrival.
    engine::Handle<RewardItem> self(this);
    // Holds a handle rather than this, as the item may be gone by the time the sequence completes.
    // The amount is counted first and OnReach comes last because it destroys the item.
    sequence.OnComplete([self] {
        RewardItem* item = self.Get();
        if (!item) return;
        item->OnReachingCounter();
        if (item->callNextReward_) {
            if (RewardManager* rewards = RewardManager::instance()) rewards->ShowNextRewardItem();
        }
        item->OnReach();
    });
    // 10. The queue may fast-forward the whole cloud.
    if (isMain) {
        // Copies skip this because they add their sequences to the same shared group. SpawnCopies
        // has already run, so the group is complete when it is registered.
        if (RewardManager* rewards = RewardManager::instance()) rewards->AddSequence(connectedSequences);
    }
    if (SoundManager* sound = SoundManager::instance()) sound->PlayQuickRewardAppear();
}

void RewardItem::SpawnAtPosition(Vec2 screenPos) {
    // Keeps the item's own z; only x and y move.
    engine::Vec3 p = transform().position();
    transform().SetPosition({screenPos.x, screenPos.y, p.z});
}

// The jitter is scaled to pixels: at a scale factor of 2, each axis moves by up to 150 px.
void RewardItem::SpawnAtCounter(GameObject* origin) {
    engine::Vec3 o = origin->transform().position();
    float s = UnitScale();
    SpawnAtPosition({o.x + Random(-kSpawnJitter, kSpawnJitter) * s, o.y + Random(-kSpawnJitter, kSpawnJitter) * s});
}

void RewardItem::SpawnAnimation() {
    GameObject* self = &gameObject();
    // Set at once, while the growth waits its turn in the sequence, so a delayed copy is already
    // small before it starts to grow.
    self->transform().SetLocalScale(0.3f);
    sequence.Append(Tweens::Scale(self, 1.0f, 0.3f).SetEase(Ease::OutBack));
}

void RewardItem::CompleteAnimation() { sequence.Complete(); }

void RewardItem::SetDelay(float seconds) { sequence.AppendInterval(seconds); }

// Splits the amount so that the parts add up to it. For 100, 14 copies carry 100 / 15 = 6 each, 84
// together, and the main item keeps 16. For 5, four copies and the main item carry 1 each. An
// amount of 1 makes no copies.
void RewardItem::SpawnCopies() {
    const int whole = amount;
    const int count = CopyCount(whole);
    GameObject* parent = gameObject().parent();
    const float spread = offSet * UnitScale();
    for (int i = 0; i < count; ++i) {
        GameObject* copy = scene().Instantiate(templatePath, parent);
        RewardItem* item = copy ? copy->GetBehaviour<RewardItem>() : nullptr;
        if (!item) {
            if (copy) scene().Destroy(copy);
            continue;
        }
        Vec2 at = Position();
        if (randomPositionedCopies) at = at + Vec2{Random(-spread, spread), Random(-spread, spread)};
        item->templatePath = templatePath;
        item->eventType = eventType;
        // Must be set before SetItem, which would otherwise create a separate group that the queue
        // does not know.
        item->connectedSequences = connectedSequences;
        // Copies start 0.1 s apart and carry no label. They spawn no copies of their own, which
        // would recurse, and do not ask for the next reward, so the cloud asks at most once. The
        // last of 14 starts at 1.3 s and lands at 2.0 s, after a labelled main item has landed at
        // 1.2 s.
        item->SetItem(CopyAmount(whole), at, targetTransform.Get(), nullptr, false, false, false, 0.1f * float(i),
                      false);
        copies.push_back(copy);
    }
    amount = MainAmount(whole);
    // The item with its label draws over its copies.
    gameObject().SetAsLastSibling();
    if (engine::Text* label = text.Get()) label->gameObject().SetAsLastSibling();
}

void RewardItem::SetText() {
    engine::Text* label = text.Get();
    if (!label) return;
    label->gameObject().SetActive(true);
    // Out of the icon, so it stays where it is while the icon flies.
    if (GameObject* parent = gameObject().parent()) label->gameObject().SetParent(parent, true);
    const int total = amount;
    label->SetText("0");
    engine::Handle<engine::Text> handle(label);
    // Runs outside the item's sequence: a 1.2 s count is still going when the icon takes off at
    // 0.8 s. The cast drops the fraction, so whole numbers are shown.
    Tweens::Float(0, float(total), total < 11 ? 0.3f : 1.2f, [handle](float v) {
        if (engine::Text* t = handle.Get()) t->SetText(std::string("+").append(std::to_string(int(v))));
    }).SetTarget(&label->gameObject());
}

// Uses a sequence of its own, targeted at the label: the label needs 1.7 s to go, but the icon is
// destroyed on landing, 0.4 s into a normal flight. It is not in connectedSequences, so completing
// the group does not include it.
void RewardItem::LabelAway() {
    engine::Text* label = text.Get();
    if (!label || !showText_) return;
    GameObject* object = &label->gameObject();
    engine::Vec3 p = object->transform().position();
    engine::Handle<GameObject> handle(object);
    Sequence away = Tweens::NewSequence();
    away.SetTarget(object);
    away.AppendInterval(0.7f);
    away.Append(Tweens::MoveY(object, p.y + kFloatUp * UnitScale(), 1.0f));
    away.Join(engine::UiTweens::Fade(label, 0, 1.0f));
    away.AppendCallback([handle] {
        if (GameObject* o = handle.Get()) o->scene().Destroy(o);
    });
}

void RewardItem::PlayFlySound() const {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayQuickFly();
}

void RewardItem::FlyToTarget() {
    GameObject* self = &gameObject();
    GameObject* target = targetTransform.Get();
    // The end point is read while the run is being built, so a target that moves afterwards is not
    // followed.
    engine::Vec3 end = target->transform().position();
    end.z = self->transform().position().z;
    engine::Handle<RewardItem> handle(this);
    const bool jump = myType == RewardType::EventItem;
    // Waits in the sequence so that the sound and the label's exit begin with the flight, not when
    // SetItem runs.
    sequence.AppendCallback([handle, jump] {
        RewardItem* item = handle.Get();
        if (!item) return;
        if (!jump) item->PlayFlySound();
        item->LabelAway();
    });
    if (jump) sequence.Append(Tweens::Jump(self, end, 25 * UnitScale(), 1, 0.5f));
    else sequence.Append(Tweens::Move(self, end, kFlySeconds).SetEase(Ease::InCubic));
}

void RewardItem::FlyUp() {
    GameObject* self = &gameObject();
    engine::Handle<RewardItem> handle(this);
    sequence.AppendCallback([handle] {
        if (RewardItem* item = handle.Get()) {
            item->PlayFlySound();
            item->LabelAway();
        }
    });
    // The height is taken from the position SetItem has already given the item, so placing must
    // come first.
    sequence.Append(Tweens::MoveY(self, transform().position().y + kFloatUp * UnitScale(), 1.0f));
    if (engine::Image* image = icon.Get()) sequence.Join(engine::UiTweens::Fade(image, 0, 1.0f));
}

void RewardItem::OnReachingCounter() {
    // A second call adds nothing. Setting the flag here also makes CoinsOnTheWay return 0, so
    // OnDestroy does not pay the same coins again.
    if (landed_) return;
    landed_ = true;
    UICounter* counter = targetCounter.Get();
    if (counter) counter->AddToCounter(amount);
    // Coins that had no coin counter to fly to (it was off the screen) still count on it.
    if (myType == RewardType::Coin && counter != RewardTargets::HudCoinCounter()) {
        if (UICounter* coins = RewardTargets::HudCoinCounter()) coins->AddToCounter(amount);
    }
    if (GameObject* target = targetTransform.Get()) {
        if (auto* booster = target->GetBehaviour<BoosterCounter>()) booster->AddToCounter(amount);
        RewardTargets::Hit(target);
    }
}

void RewardItem::OnDestroy() {
    // Zero for other kinds, for items not started and for those already landed. Each copy hands
    // over only its own share, so a cloud cut short still adds up.
    if (CoinsOnTheWay() == 0) return;
    landed_ = true;
    if (UICounter* coins = RewardTargets::HudCoinCounter()) coins->AddToCounter(amount);
}

void RewardItem::OnReach() {
    // Only the main item removes the group, even if some copies are still flying.
    if (mainItem) {
        if (RewardManager* rewards = RewardManager::instance()) rewards->RemoveSequence(connectedSequences);
    }
    scene().Destroy(&gameObject());
}

// ---- kinds ----

void BasicRewardItem::Set(const std::string& path, int value, Vec2 spawnPos) {
    templatePath = path;
    // Replaces the base default of true; when false, the copies start exactly on the item.
    randomPositionedCopies = randomPositions;
    // Coins go to the coin counter when it is on the screen, as the level's coins do.
    GameObject* target = myType == RewardType::Coin ? RewardTargets::CoinCounter() : nullptr;
    // Other kinds pass a null target here and float up, even where FindTarget would find one.
    SetItem(value, spawnPos, target, nullptr, showText, true, true, 0, true);
}

void BasicRewardItem::Set(const std::string& path, int value) {
    templatePath = path;
    randomPositionedCopies = randomPositions;
    Vec2 screen = engine::Canvas::screenSize();
    // The origin is at the bottom left, so on a 1000 by 2000 screen the fixed start is (500, 500)
    // and the centre (500, 1000).
    Vec2 start = spawnPosSetted ? Vec2{screen.x / 2, screen.y / 4} : screen * 0.5f;
    SetItem(value, start, FindTarget(), nullptr, showText, true, true, 0, true);
}

GameObject* BasicRewardItem::FindTarget() { return RewardTargets::ForKind(myType, eventType); }

void CounterSpawnedCoin::Set(const std::string& path, int value) {
    templatePath = path;
    randomPositionedCopies = true;
    // If this is null, SetItem falls back to the screen centre.
    GameObject* origin = RewardTargets::BonusWordCounter();
    Vec2 centre = engine::Canvas::screenSize() * 0.5f;
    SetItem(value, centre, RewardTargets::CoinCounter(), origin, true, true, true, 0, true);
}

void CounterSpawnedCoin::SpawnAnimation() {
    GameObject* self = &gameObject();
    self->transform().SetLocalScale(0.3f);
    // Read after SetItem has placed the coin at its origin, so the slide ends 100 canvas units to
    // the right of the jittered start.
    const float right = transform().position().x + 100 * UnitScale();
    sequence.Append(Tweens::Scale(self, 1.0f, 0.3f).SetEase(Ease::OutBack));
    sequence.Join(Tweens::MoveX(self, right, 0.3f).SetEase(Ease::OutCubic));
}

void InvisibleReward::Set(const std::string& path, int value) {
    templatePath = path;
    // Every kind other than AreaProgress goes to the reward progress bar.
    GameObject* bar = myType == RewardType::AreaProgress ? RewardTargets::AreaProgressBar()
                                                          : RewardTargets::RewardProgressBar();
    SetItem(value, engine::Canvas::screenSize() * 0.5f, bar, nullptr, false, false, true, 0, true);
}

// Ignores position, origin, label, copies and delay. It leaves started_ false, so InFlight does
// not report these items.
void InvisibleReward::SetItem(int value, Vec2, GameObject* target, GameObject*, bool, bool, bool callNextReward,
                              float, bool isMain) {
    showText_ = false;
    callNextReward_ = callNextReward;
    mainItem = isMain;
    amount = value;
    SetTarget(target);
    if (!connectedSequences) connectedSequences = std::make_shared<std::vector<Sequence>>();
    if (engine::Image* image = icon.Get()) image->gameObject().SetActive(false);
    if (engine::Text* label = text.Get()) label->gameObject().SetActive(false);
    // An empty run: it ends on the next step, the bar grows and the next item follows.
    sequence = Tweens::NewSequence();
    sequence.SetTarget(&gameObject());
    connectedSequences->push_back(sequence);
    engine::Handle<RewardItem> self(this);
    // Same arrival order as the visible items: count, ask for the next item, then destroy.
    sequence.OnComplete([self] {
        RewardItem* item = self.Get();
        if (!item) return;
        item->OnReachingCounter();
        if (item->callNextReward_) {
            if (RewardManager* rewards = RewardManager::instance()) rewards->ShowNextRewardItem();
        }
        item->OnReach();
    });
    if (isMain) {
        if (RewardManager* rewards = RewardManager::instance()) rewards->AddSequence(connectedSequences);
    }
}

}  // namespace Qorbin
