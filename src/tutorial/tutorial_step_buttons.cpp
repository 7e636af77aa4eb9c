// The steps that wait for a press: the forced button, with its card and the arrow
// at it, and the panel with its own button.

#include <algorithm>
#include <cmath>
#include <optional>

#include "bakery/bakery_manager.h"
#include "boosters/booster_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "tutorial/tutorial_screen.h"
#include "tutorial/tutorial_step.h"
#include "ui/ui_element_animator.h"

namespace Qorbin {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using TutorialLayout::Bounds;
using TutorialLayout::Grow;
using TutorialScreen::UnitsPerPixel;

// Both steps below call this with false in Initialize, and their CompleteStep is where the letters
// come back on.
void Letters(bool active) { TutorialScreen::SetLetters(active); }

}  // namespace

// ---- the forced button ----

void ForceButton_Step::Configure(const TutorialManager::StepData& data) {
    TutorialStep::Configure(data);
    // The number is pulled into 0 to 4 before the cast, so 7 becomes 4 and -1 becomes 0, and the
    // switches on buttonType never meet a value outside that range.
    buttonType = ButtonType(std::clamp(data.buttonType, 0, 4));
    buttonInitialized = data.buttonInitialized;
    slideIn = data.slideIn;
    give = data.give;
}

void ForceButton_Step::Initialize(TutorialManager::Tutorial* tutorial) {
    TutorialStep::Initialize(tutorial);
    Letters(false);
    DimAround({});
}

// Tops up the booster that the lesson is about, but only for a player who has none of it. With
// give at 3, a count of 0 leads to a gift of 3, while a count of 1 gets nothing. No profile, a
// give of zero or less, or a button type without a booster ends the method early.
void ForceButton_Step::GiveBoosters(engine::Button& button) {
    using Kind = BoosterCounter::BoosterType;
    PlayerData* profile = PlayerData::instance();
    if (give <= 0 || !profile) return;
    Kind kind;
    switch (buttonType) {
        case ButtonType::Hint: kind = Kind::Hint; break;
        case ButtonType::TargettedHint: kind = Kind::TargettedHint; break;
        case ButtonType::CreamWhist: kind = Kind::Rocket; break;
        case ButtonType::TastyLetter: kind = Kind::SpellingBee; break;
        // Returning here also guarantees that kind has been set by the time it is read below.
        default: return;
    }
    if (BoosterCounter::ProfileCount(kind) > 0) return;
    switch (kind) {
        case Kind::Hint: profile->AddHint(give); break;
        case Kind::TargettedHint: profile->AddTargettedHint(give); break;
        case Kind::Rocket: profile->AddRockets(give); break;
        case Kind::SpellingBee: profile->AddSpellingBees(give); break;
    }
    engine::Log::Info("Tutorial: " + std::to_string(give) + " of the booster given for its lesson");
    // The count changed in the profile, so the counter on the button, if there is one, is told to
    // refresh.
    if (auto* counter = button.gameObject().GetBehaviour<BoosterCounter>()) counter->UpdateCounter();
}

// Borrows a button from elsewhere in the scene for the length of the step: it is stocked, shown,
// moved next to the step and listened to. ReleaseButton undoes the move and the listening. A null
// button leaves the step untouched.
void ForceButton_Step::SetButton(engine::Button* button) {
    if (!button) return;
    GiveBoosters(*button);
    myButton = button;
    GameObject& object = button->gameObject();
    object.SetActive(true);
    auto* element = object.GetBehaviour<UIElementAnimator>();
    if (slideIn && element) element->SwipeLeft();
    // The old parent and sibling index must be read before SetParent below, since ReleaseButton
    // needs them to put the button back exactly where it was.
    myButtonTempParent = object.parent();
    myButtonTempSiblingIndex = object.GetSiblingIndex();
    // Above the dimming, in front of everything.
    object.SetParent(gameObject().parent(), true);
    object.SetAsLastSibling();
    engine::Handle<ForceButton_Step> self(this);
    // The card and the arrow wait for the button to stand in its place.
    if (GameObject* card = toastMessage.Get() ? toastMessage.Get()->gameObject().parent() : nullptr) {
        card->SetActive(false);
    }
    if (element) {
        const Vec3 s = object.transform().localScale();
        // Width and height start from nothing so that the bounce has something to grow from; the
        // depth scale is kept.
        object.transform().SetLocalScale({0, 0, s.z});
        engine::Sequence in = element->BounceSpawn(true);
        auto place = [self] {
            // The step may be destroyed or completed while the bounce runs, hence the handle and
            // the completed_ test.
            if (ForceButton_Step* s = self.Get(); s && !s->completed_) s->PlaceCardAndPointer();
        };
        // Both this callback and the delayed call below may fire; placed_ lets only the first one
        // through.
        in.AppendCallback(place);
        // Should another motion of the button cut its bounce short, the card still comes.
        engine::Tweens::DelayedCall(kPlaceAfter, place).SetTarget(&gameObject());
    } else {
        PlaceCardAndPointer();
    }
    // The id is kept because the button is not the step's own, so ReleaseButton must be able to
    // take off this one listener.
    clickId_ = button->onClick.AddListener([self] {
        if (ForceButton_Step* s = self.Get()) s->CompleteStep();
    });
}

void ForceButton_Step::PlaceCardAndPointer() {
    if (placed_) return;
    // Set before the checks below, so a missing root or card is not tried again by the second
    // caller.
    placed_ = true;
    engine::Button* button = myButton.Get();
    auto* root = gameObject().GetBehaviour<engine::RectTransform>();
    GameObject* card = toastMessage.Get() ? toastMessage.Get()->gameObject().parent() : nullptr;
    auto* cardRect = card ? card->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* buttonRect = button ? button->gameObject().GetBehaviour<engine::RectTransform>() : nullptr;
    if (!root || !cardRect) return;
    card->SetActive(true);
    const Rect screen = root->GetScreenRect();
    // Screen rectangles are in pixels while card sizes are in canvas units: dividing by units
    // gives pixels, multiplying goes back. At 2 units per pixel, a card of 820 by 320 is laid out
    // as 410 by 160, and the margin of 30 becomes 15.
    const float units = UnitsPerPixel(gameObject());
    const float margin = 30 / units;
    // Clear of the board, where the booster works: over the wheel, which waits, if need be.
    std::vector<Rect> obstacles;
    std::optional<float> nearBoard;
    if (std::optional<Rect> board = TutorialScreen::BoardRect()) {
        obstacles.push_back(Grow(*board, 10 / units));
        nearBoard = board->center().y;
    }
    std::optional<Rect> target;
    if (buttonRect) target = buttonRect->GetScreenRect();
    // The gap nearest the button that holds the card, so the arrow has little way to go.
    const float minHeight = kCardMinHeight / units;
    const std::optional<float> nearY = target ? std::optional<float>(target->center().y) : std::nullopt;
    // The band has to hold the card's least height plus a margin above and below; when none does,
    // the whole screen is used.
    const Rect band = TutorialLayout::PickBand(TutorialLayout::FreeBands(screen, obstacles), minHeight + 2 * margin,
                                               nearY).value_or(screen);
    const Vec2 size = cardRect->sizeDelta() / units;
    // Next to the board, so the line, the board and the arrow read together.
    const Rect placed = TutorialLayout::CentredCard(screen, band, size, minHeight, margin, target, nearBoard);
    cardRect->SetSizeDelta(placed.size() * units);
    card->transform().SetPosition({placed.center().x, placed.center().y, 0});
    // Without a button there is nothing to point at, so the card stands alone.
    if (!target || !scene().HasTemplate(kPointerTemplate)) return;
    // The arrow, from the card's side, bobbing towards the button.
    GameObject* arrow = scene().Instantiate(kPointerTemplate, &gameObject());
    auto* arrowRect = arrow ? arrow->GetBehaviour<engine::RectTransform>() : nullptr;
    if (!arrowRect) return;
    pointer_ = arrow;
    const Vec2 arrowSize = arrowRect->sizeDelta() / units;
    const float bob = 22 / units;
    // The bob is added to the margin because the arrow travels that far towards the button: at one
    // unit per pixel, 30 + 22 = 52 is asked for, and 30 remains at the near end of the swing.
    const TutorialLayout::Pointer p =
        TutorialLayout::PointAt(*target, placed.center(), screen, Grow(placed, margin), arrowSize, margin + bob);
    arrow->transform().SetPosition({p.centre.x, p.centre.y, 0});
    // The sprite points right at zero degrees, so a direction of (0, 1) turns it by 90 and (0, -1)
    // by -90.
    arrow->transform().SetLocalRotation(std::atan2(p.direction.y, p.direction.x) * 180 / float(M_PI));
    const Vec2 nearer = p.centre + p.direction * bob;
    pointerBob_ = engine::Tweens::NewSequence();
    pointerBob_.SetTarget(arrow);
    pointerBob_.Append(engine::Tweens::Move(arrow, {nearer.x, nearer.y, 0}, 0.45f).SetEase(engine::Ease::InOutSine));
    // Repeats without end, 0.45 seconds each way, until OnDestroy kills it.
    pointerBob_.SetLoops(-1, engine::LoopType::Yoyo);
}

// Reached from both CompleteStep and OnDestroy; clearing myButton at the end makes the second call
// do nothing.
void ForceButton_Step::ReleaseButton() {
    engine::Button* button = myButton.Get();
    if (!button) return;
    button->onClick.RemoveListener(clickId_);
    clickId_ = 0;
    // The parent comes first, as the sibling index only has meaning under it. If the old parent is
    // gone, the button stays where the step put it.
    if (GameObject* parent = myButtonTempParent.Get()) {
        button->gameObject().SetParent(parent, true);
        button->gameObject().SetSiblingIndex(myButtonTempSiblingIndex);
    }
    myButton.Reset();
}

void ForceButton_Step::CompleteStep() {
    if (completed_) return;
    // With buttonInitialized set, no booster is marked as seen and the button is not handed back
    // here; that waits for OnDestroy.
    if (!buttonInitialized) {
        if (PlayerData* profile = PlayerData::instance()) {
            switch (buttonType) {
                case ButtonType::Hint: profile->SetHintSeen(true); break;
                case ButtonType::TargettedHint: profile->SetTargettedHintSeen(true); break;
                case ButtonType::CreamWhist: profile->SetRocketSeen(true); break;
                case ButtonType::TastyLetter: profile->SetSpellingBeesSeen(true); break;
                case ButtonType::None: break;
            }
        }
        engine::Button* button = myButton.Get();
        if (slideIn && button) {
            // The counterpart of the SwipeLeft in SetButton, under the same slideIn condition.
            if (auto* element = button->gameObject().GetBehaviour<UIElementAnimator>()) element->SwipeRight();
        }
        ReleaseButton();
    }
    // The Spatula's picker keeps the wheel still until a tile is chosen.
    GameManager* game = GameManager::TryInstance();
    if (!game || !game->tilesClickable) Letters(true);
    TutorialStep::CompleteStep();
}

void ForceButton_Step::OnDestroy() {
    pointerBob_.Kill();
    // Covers a step destroyed before its button was pressed, which would otherwise leave the
    // button out of its place with the listener still on it.
    ReleaseButton();
    TutorialStep::OnDestroy();
}

// ---- the panel ----

void ButtonClickInfo_Step::Initialize(TutorialManager::Tutorial* tutorial) {
    TutorialStep::Initialize(tutorial);
    Letters(false);
    DimAround({});
    PlaceCard();
    if (engine::Button* button = gotItButton.Get()) {
        engine::Handle<ButtonClickInfo_Step> self(this);
        // This button is built inside the step's own card, so unlike the forced button it needs no
        // stored id and no handing back.
        button->onClick.AddListener([self] {
            if (ButtonClickInfo_Step* s = self.Get()) s->CompleteStep();
        });
    }
}

void ButtonClickInfo_Step::PlaceCard() {
    BakeryManager* bakery = BakeryManager::Existing();
    GameObject* panel = card.Get();
    auto* rt = panel ? panel->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* root = gameObject().GetBehaviour<engine::RectTransform>();
    // On this return and the next one the card keeps the place and size its template gave it.
    if (!bakery || !rt || !root) return;
    const std::vector<Rect> customers = bakery->CustomerScreenRects();
    if (customers.empty()) return;
    const Rect screen = root->GetScreenRect();
    const float units = UnitsPerPixel(gameObject());
    const float margin = 30 / units;
    // Above or below the customers, where there is more room.
    const Rect band = TutorialLayout::PickBand(TutorialLayout::FreeBands(screen, {Grow(Bounds(customers), margin)}),
                                               0, std::nullopt).value_or(screen);
    // The margin passed is 0 because the customers' bounds were already grown by it when the band
    // was chosen. Their centre height draws the card towards them.
    const Rect placed = TutorialLayout::CentredCard(screen, band, rt->sizeDelta() / units, kMinHeight / units, 0,
                                                    std::nullopt, Bounds(customers).center().y);
    rt->SetSizeDelta(placed.size() * units);
    panel->transform().SetPosition({placed.center().x, placed.center().y, 0});
}

void ButtonClickInfo_Step::CompleteStep() {
    if (completed_) return;
    // Unlike the forced button, the panel turns the letters on whatever state the game is in.
    Letters(true);
    TutorialStep::CompleteStep();
}

}  // namespace Qorbin
