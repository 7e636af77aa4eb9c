// The HUD's screens: the anchor points the groups slide between, the home
// screen (logo and title, play button with its label, daily puzzle, side
// columns, bottom bar, settings), the level screen (back button with the level
// title, side columns with the shuffle and booster buttons, the bonus-word
// counter and its popup), the coin counter on both, the warning, the message
// bubble template, the dimming image and the click blocker. Every group that
// moves carries a UIElementAnimator and is named after the UIManager field
// that holds it.
//
// Layout: canvas units of the 1080x2340 reference; on wider screens the canvas
// grows sideways and the columns follow the screen edges through their anchors.
// Everything starts where it waits before the first transition: the home
// screen away (buttons at zero size, groups out), the coin counter in.

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "boosters/booster_counter.h"
#include "boosters/targetted_hint.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/player_data.h"
#include "profile/settings.h"
#include "profile/sound_manager.h"
#include "progression/daily_puzzle.h"
#include "puzzle/answer_feedback.h"
#include "puzzle/bonus_word_popup.h"
#include "puzzle/definition_card.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "tutorial/tutorial_step.h"
#include "ui/dialog.h"
#include "ui/ui_counter.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"
#include "ui/ui_radial_counter.h"
#include "ui/ui_radial_counter_chefs_cup.h"

namespace Qorbin::App {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;
using Side = UIElementAnimator::ScreenPosType;
namespace P = Palette;


// Columns: centre 110 units in from the side edges, 260 out past them.
constexpr float kColumnIn = 110, kColumnOut = 260;
// Top row: centre 120 units below the top edge; away 260 above it.
constexpr float kTopIn = -120, kTopOut = 260;
// Bottom bar: its centre above the bottom edge when in; slides move it 400.
constexpr float kBottomIn = 130, kBottomSlide = 400;
constexpr float kSideButton = 150;

// What the scene's screen flow is handed (WireScreens).
struct Screens {
    Handle<GameObject> LeftOutPos, LeftInPos, RightOutPos, RightInPos, TopOutPos, TopInPos;
    Handle<UIElementAnimator> logo, levelButton, dailyPuzzleButton, menuBottomElements, menuRightElements,
        menuLeftElements, settings, counterDummy, gameLeftElements, gameRightElements, bagwordCounter, backHome,
        hint, targettedHint, rocket, shuffle, spellingBee, warningMessage;
    Handle<engine::Text> bagwordCount;
    Handle<BoosterCounter> hintCount, targettedHintCount, rocketCount, spellingBeeCount;
    Handle<GameObject> hud, targettedHintPopup, dailySolvedMark;
    Handle<engine::Image> clickBlockImage, fadeImage, levelImg;
    Handle<engine::Text> levelText;
    Handle<engine::Button> backButton, dailyButton, settingsButton, bagButton, targettedButton, coinButton, hintButton,
        rocketButton;
    Handle<UICounter> coinCounter;
    Handle<BonusWordPopup> bonuswordPopup;
    Handle<UIRadialCounter> deliciousWeekButton, wonderfulWeekendButton, chefsCupButton;
    std::vector<RectTransform*> sides;  // what trades sides for a left-handed player (while building)
};
Screens gScreens;



engine::Image* Picture(Scene& scene, const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                       const std::string& sprite, engine::Color color = engine::Color::White()) {
    auto* image = AddImage(Make(scene, name, parent, {0.5f, 0.5f}, position, size), sprite, color);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}


engine::Text* Label(Scene& scene, const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize, engine::Color color, const std::string& font = kBoldFont) {
    return AddText(Make(scene, name, parent, {0.5f, 0.5f}, position, size), text, fontSize, color, font);
}

UIElementAnimator* Animate(GameObject* object, Side side) {
    auto* animator = object->AddBehaviour<UIElementAnimator>();
    animator->screenPosType = side;
    return animator;
}

// A round caramel button with an icon and, below it, an optional caption.
RectTransform* RoundButton(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                           float size, const std::string& icon, const std::string& caption = "") {
    auto* rt = Make(scene, name, parent, anchor, position, {size, size});
    AddImage(rt, "Sprites/UI/button_round");
    rt->gameObject().AddBehaviour<engine::Button>();
    Picture(scene, name + "Icon", &rt->gameObject(), {0, 4}, {size * 0.6f, size * 0.6f}, icon);
    if (!caption.empty()) {
        auto* text = Label(scene, name + "Caption", &rt->gameObject(), {0, -size * 0.5f - 26}, {size + 90, 50}, caption,
                           34, P::kChocolate);
        text->SetColor(P::kChocolate);
    }
    return rt;
}

// A small berry badge with a number (or "+") at a button's top-right.
engine::Text* Badge(Scene& scene, const std::string& name, GameObject* button, float buttonSize, const std::string& text,
                    engine::Color color = P::kBerry, engine::Color letter = P::kCreamLight) {
    auto* badge = Make(scene, name + "Badge", button, {0.5f, 0.5f}, {buttonSize * 0.36f, buttonSize * 0.36f}, {64, 64});
    AddImage(badge, "Sprites/UI/badge", color)->raycastTarget = false;
    return Label(scene, name, &badge->gameObject(), {0, 2}, {64, 64}, text, 38, letter);
}

void ClickSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayButtonClick();
}

// A button whose subsystem comes later: it clicks and says once what it would open.
void LaterAction(RectTransform* rt, const std::string& what) {
    if (auto* button = rt->gameObject().GetBehaviour<engine::Button>()) {
        button->onClick.AddListener([what] {
            ClickSound();
            Util::LogOnce("HUD: " + what + " comes later");
        });
    }
}

// A live-event button: ring, icon, claim badge, countdown. Hidden until its event runs.
template <class Counter = UIRadialCounter>
Counter* EventButton(Scene& scene, const std::string& name, GameObject* parent, Vec2 position,
                     const std::string& icon, int eventType) {
    auto* rt = Make(scene, name, parent, {0.5f, 0.5f}, position, {kSideButton, kSideButton});
    AddImage(rt, "Sprites/UI/button_round");
    rt->gameObject().AddBehaviour<engine::Button>();
    auto* ring = AddImage(Make(scene, name + "Ring", &rt->gameObject(), {0.5f, 0.5f}, {0, 0}, {170, 170}),
                          "Sprites/UI/ring", P::kGold);
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->raycastTarget = false;
    Picture(scene, name + "Icon", &rt->gameObject(), {0, 4}, {90, 90}, icon);
    auto* claim = Make(scene, name + "Claim", &rt->gameObject(), {0.5f, 0.5f}, {54, 54}, {60, 60});
    AddImage(claim, "Sprites/UI/badge", P::kBerry)->raycastTarget = false;
    // A mark as well as the berry dot, so a reward waiting reads without its colour.
    AddText(Make(scene, name + "ClaimMark", &claim->gameObject(), {0.5f, 0.5f}, {0, 2}, {60, 60}), "!", 46,
            P::kCreamLight);
    auto* timer = Make(scene, name + "Timer", &rt->gameObject(), {0.5f, 0.5f}, {0, -100}, {200, 48});
    AddImage(timer, "Sprites/UI/toast", P::kChocolate.WithAlpha(0.85f))->raycastTarget = false;
    auto* timerText = AddText(Make(scene, name + "TimerText", &timer->gameObject(), {0.5f, 0.5f}, {0, 2}, {190, 44}),
                              "", 30, P::kCreamLight);
    auto* counter = rt->gameObject().AddBehaviour<Counter>();
    counter->radialFill = ring;
    counter->claimButton = &claim->gameObject();
    counter->timerObject = &timer->gameObject();
    counter->timerText = timerText;
    counter->eventType = eventType;
    return counter;
}

// The Zere'z Ozi button: a full gold ring and, on a berry badge, the player's rank.
UIRadialCounter* ChefsCupButton(Scene& scene, GameObject* parent, Vec2 position) {
    auto* cup = EventButton<UIRadialCounter_ChefsCup>(scene, "chefsCupButton", parent, position,
                                                      "Sprites/Rewards/chefs_cup", 2);
    if (engine::Image* ring = cup->radialFill.Get()) ring->SetFillAmount(1);
    if (GameObject* claim = cup->claimButton.Get()) claim->SetActive(false);
    engine::Text* rank = Badge(scene, "chefsCupRank", &cup->gameObject(), kSideButton, "", P::kBerry, P::kCreamLight);
    rank->autoSize = true;
    cup->rankText = rank;
    cup->rankBadge = rank->gameObject().parent();
    cup->rankBadge.Get()->SetActive(false);
    return cup;
}

void BuildAnchors(Scene& scene, GameObject* root) {
    auto anchor = [&](const char* name, Vec2 a, Vec2 p) -> GameObject* {
        return &Make(scene, name, root, a, p, {10, 10})->gameObject();
    };
    gScreens.LeftOutPos = anchor("LeftOutPos", {0, 0.5f}, {-kColumnOut, 0});
    gScreens.LeftInPos = anchor("LeftInPos", {0, 0.5f}, {kColumnIn, 0});
    gScreens.RightOutPos = anchor("RightOutPos", {1, 0.5f}, {kColumnOut, 0});
    gScreens.RightInPos = anchor("RightInPos", {1, 0.5f}, {-kColumnIn, 0});
    gScreens.TopOutPos = anchor("TopOutPos", {0.5f, 1}, {0, kTopOut});
    gScreens.TopInPos = anchor("TopInPos", {0.5f, 1}, {0, kTopIn});
    // A left-handed player's sides trade these too, so slides keep to their own edge.
    for (auto* side : {&gScreens.LeftOutPos, &gScreens.LeftInPos, &gScreens.RightOutPos, &gScreens.RightInPos})
        gScreens.sides.push_back(side->Get()->GetBehaviour<RectTransform>());
}

// A column group at the left or right edge, out of the screen.
GameObject* Column(Scene& scene, const std::string& name, GameObject* root, bool left, float centreY, float height) {
    auto* rt = Make(scene, name, root, {left ? 0.0f : 1.0f, 0}, {left ? -kColumnOut : kColumnOut, centreY},
                    {kSideButton + 60, height});
    return &rt->gameObject();
}

// Where the home screen's middle column goes on a canvas `height` units tall
// (the canvas is always 1080 wide): the play button a little above the lower
// quarter, the daily puzzle above it (its toast rises from 300 above it, over
// the logo, never over the play button), and the logo filling the room up to
// the top row, shrunk when a short screen leaves less than its full height.
struct HomeLayout {
    float playY, dailyY, logoY, logoScale;  // centres in units from the canvas bottom
};

constexpr float kLogoHeight = 800;
constexpr float kPlayHeight = 220, kDailyHeight = 140;

HomeLayout HomeLayoutFor(float height) {
    HomeLayout l;
    l.playY = std::max(0.265f * height, 300.0f);
    l.dailyY = l.playY + kPlayHeight / 2 + 40 + kDailyHeight / 2;
    const float bottom = l.dailyY + kDailyHeight / 2 + 40;
    const float top = height - (-kTopIn) - 90;  // under the top row's buttons
    l.logoScale = std::clamp((top - bottom) / kLogoHeight, 0.4f, 1.0f);
    l.logoY = (top + bottom) / 2;
    return l;
}

// Controls whose panels come later (rewards, inbox, bakery, chest, shop, buying
// coins) are built but stay hidden, so nothing on screen only clicks.
constexpr bool kLaterControlsShown = false;

void BuildHome(Scene& scene, GameObject* root) {
    const float height = root->GetBehaviour<engine::Canvas>()->canvasSize().y;
    const HomeLayout at = HomeLayoutFor(height);
    const float middle = height / 2;

    // Logo, title and play buttons bounce in: they wait at zero size. The bounce
    // grows the logo to scale 1, so a short screen shrinks its content instead.
    auto* logo = Make(scene, "logo", root, {0.5f, 0.5f}, {0, at.logoY - middle}, {1000, kLogoHeight});
    gScreens.logo = Animate(&logo->gameObject(), Side::Top);
    auto* logoContent = Make(scene, "logoContent", &logo->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, kLogoHeight});
    logoContent->gameObject().transform().SetLocalScale({at.logoScale, at.logoScale, 1});
    Picture(scene, "logoEmblem", &logoContent->gameObject(), {0, 110}, {520, 520}, "Sprites/Logo/logo");
    Label(scene, "logoText", &logoContent->gameObject(), {0, -250}, {1000, 200}, "Crumbelle", 180, P::kChocolate);
    Label(scene, "logoTagline", &logoContent->gameObject(), {0, -365}, {1000, 70}, "a word bakery", 56,
          P::kTagline, kRegularFont);
    logo->gameObject().transform().SetLocalScale({0, 0, 1});

    auto* play = Make(scene, "levelButton", root, {0.5f, 0.5f}, {0, at.playY - middle}, {660, kPlayHeight});
    gScreens.levelImg = AddImage(play, "Sprites/UI/button_play");
    play->gameObject().AddBehaviour<engine::Button>();
    gScreens.levelButton = Animate(&play->gameObject(), Side::Top);
    gScreens.levelText = Label(scene, "levelText", &play->gameObject(), {0, 8}, {600, 160}, "LEVEL 1", 84,
                               P::kCreamLight);
    play->gameObject().transform().SetLocalScale({0, 0, 1});

    auto* daily = Make(scene, "dailyPuzzleButton", root, {0.5f, 0.5f}, {0, at.dailyY - middle}, {500, kDailyHeight});
    AddImage(daily, "Sprites/UI/toast");
    gScreens.dailyButton = daily->gameObject().AddBehaviour<engine::Button>();
    gScreens.dailyPuzzleButton = Animate(&daily->gameObject(), Side::Top);
    Picture(scene, "dailyPuzzleIcon", &daily->gameObject(), {-170, 2}, {84, 84}, "Sprites/Icons/star");
    Label(scene, "dailyPuzzleText", &daily->gameObject(), {40, 4}, {360, 100}, "Daily Puzzle", 54, P::kCreamLight);
    // Today's puzzle solved: a check on the button's corner (DailyPuzzle keeps it in step).
    gScreens.dailySolvedMark = &Picture(scene, "dailySolvedMark", &daily->gameObject(), {225, 50}, {90, 90},
                                        "Sprites/UI/badge")->gameObject();
    Picture(scene, "dailySolvedCheck", gScreens.dailySolvedMark.Get(), {0, 0}, {54, 54}, "Sprites/Icons/check");
    gScreens.dailySolvedMark->SetActive(false);
    daily->gameObject().transform().SetLocalScale({0, 0, 1});

    // Side columns: a reward button each, then the live-event buttons (hidden until an event runs),
    // level with the daily-puzzle and play buttons, so they never meet the logo on short screens.
    // On a short canvas (a tablet) the columns rise, so the lower event button and its
    // timer keep above the bonus-word bag, which stays on screen through the success popup.
    constexpr float kColumnOverBag = 290 + 80 + 40 + 50 + 230 + kSideButton / 2;
    const float columnY = std::max(at.dailyY, kColumnOverBag);
    GameObject* left = Column(scene, "menuLeftElements", root, true, columnY, 640);
    gScreens.sides.push_back(left->GetBehaviour<RectTransform>());
    gScreens.menuLeftElements = Animate(left, Side::Left);
    auto* gift = RoundButton(scene, "giftButton", left, {0.5f, 1}, {0, -90}, kSideButton, "Sprites/Icons/gift", "Rewards");
    LaterAction(gift, "the rewards panel");
    gift->gameObject().SetActive(kLaterControlsShown);
    gScreens.deliciousWeekButton = EventButton(scene, "deliciousWeekButton", left, {0, 0}, "Sprites/Events/cupcake", 0);
    gScreens.wonderfulWeekendButton =
        EventButton(scene, "wonderfulWeekendButton", left, {0, -230}, "Sprites/Events/macaron", 1);

    GameObject* right = Column(scene, "menuRightElements", root, false, columnY, 640);
    gScreens.sides.push_back(right->GetBehaviour<RectTransform>());
    gScreens.menuRightElements = Animate(right, Side::Right);
    auto* mail = RoundButton(scene, "mailButton", right, {0.5f, 1}, {0, -90}, kSideButton, "Sprites/Icons/mail", "Inbox");
    LaterAction(mail, "the inbox");
    mail->gameObject().SetActive(kLaterControlsShown);
    gScreens.chefsCupButton = ChefsCupButton(scene, right, {0, 0});

    // The bottom bar, a bar-height below the screen until the home screen comes.
    // Its buttons stand on their own row, each caption beside its button with a
    // margin from the bar's ends.
    auto* bottom = Make(scene, "menuBottomElements", root, {0.5f, 0}, {0, kBottomIn - kBottomSlide}, {1000, 220});
    gScreens.menuBottomElements = Animate(&bottom->gameObject(), Side::Bottom);
    auto* barRect = Make(scene, "menuBottomBar", &bottom->gameObject(), {0.5f, 0.5f}, {0, -10}, {1000, 190});
    auto* bar = AddImage(barRect, "Sprites/UI/toast", P::kChocolate.WithAlpha(0.9f));
    bar->raycastTarget = false;
    barRect->gameObject().SetActive(kLaterControlsShown);
    const char* names[] = {"bakeryButton", "rewardsButton", "shopButton"};
    const char* icons[] = {"Sprites/Icons/heart", "Sprites/Icons/gift", "Sprites/Icons/coin"};
    const char* captions[] = {"Bakery", "Chest", "Shop"};
    const char* opens[] = {"the bakery", "the reward chest", "the shop"};
    for (int i = 0; i < 3; ++i) {
        auto* b = RoundButton(scene, names[i], &bottom->gameObject(), {0.5f, 0.5f}, {0, 0}, kSideButton, icons[i]);
        Label(scene, std::string(names[i]) + "Caption", &b->gameObject(), {140, -2}, {120, 50}, captions[i], 36,
              P::kCreamLight);
        b->SetAnchoredPosition({-370.0f + 300.0f * i, -10});
        LaterAction(b, opens[i]);
        b->gameObject().SetActive(kLaterControlsShown);
    }

    // Settings, top-left (the back button takes its place in a level).
    auto* settings = RoundButton(scene, "settings", root, {0, 1}, {kColumnIn, kTopOut}, 140, "Sprites/Icons/settings");
    gScreens.settingsButton = settings->gameObject().GetBehaviour<engine::Button>();
    gScreens.settings = Animate(&settings->gameObject(), Side::Top);
}

// The badge of a booster button: its count on a berry badge, or a mint "+" badge at none.
BoosterCounter* Counter(Scene& scene, const std::string& name, GameObject* button, BoosterCounter::BoosterType type) {
    engine::Text* text = Badge(scene, name + "Count", button, kSideButton, "", engine::Color::White(), P::kBadgeCountLetter);
    auto* counter = button->AddBehaviour<BoosterCounter>();
    counter->boosterType = type;
    counter->counterText = text;
    counter->counterBg = text->gameObject().parent()->GetBehaviour<engine::Image>();
    return counter;
}

void BuildBooster(Scene& scene, const std::string& name, GameObject* parent, Vec2 position, const std::string& icon,
                  BoosterCounter::BoosterType type, Handle<UIElementAnimator>& field, Handle<BoosterCounter>& count) {
    auto* b = RoundButton(scene, name, parent, {0.5f, 0.5f}, position, kSideButton, icon);
    field = Animate(&b->gameObject(), Side::Right);
    count = Counter(scene, name, &b->gameObject(), type);
}

void BuildLevel(Scene& scene, GameObject* root, HudObjects& hud) {
    // The top strip: back button at the left, the level's title in the middle.
    auto* backHome = Make(scene, "backHome", root, {0.5f, 1}, {0, kTopOut}, {1080, 160});
    backHome->SetAnchors({0, 1}, {1, 1});
    backHome->SetSizeDelta({0, 160});
    gScreens.backHome = Animate(&backHome->gameObject(), Side::Top);
    auto* back = RoundButton(scene, "backButton", &backHome->gameObject(), {0, 0.5f}, {kColumnIn, 0}, 140,
                             "Sprites/Icons/back");
    gScreens.backButton = back->gameObject().GetBehaviour<engine::Button>();
    hud.backButton = &back->gameObject();
    // Between the back button and the coin counter (its left edge 730 units in), so a
    // title drawn larger stops short of the counter.
    hud.levelTitle = Label(scene, "levelTitle", &backHome->gameObject(), {0, 0}, {360, 120}, "LEVEL 1", 72,
                           P::kChocolate);

    // Left: the shuffle button in the column, the bonus-word counter on its own below it.
    GameObject* left = Column(scene, "gameLeftElements", root, true, 470, 200);
    gScreens.sides.push_back(left->GetBehaviour<RectTransform>());
    gScreens.gameLeftElements = Animate(left, Side::Left);
    auto* shuffle = RoundButton(scene, "shuffleButton", left, {0.5f, 0.5f}, {0, 0}, kSideButton,
                                "Sprites/Icons/shuffle");
    gScreens.shuffle = Animate(&shuffle->gameObject(), Side::Left);
    hud.shuffleButton = &shuffle->gameObject();

    // The counter rests at the holder's origin: its vibration moves it locally about 0.
    auto* bagHolder = Make(scene, "bagwordCounterHolder", root, {0, 0}, {kColumnIn, 290}, {160, 160});
    auto* bag = RoundButton(scene, "bagwordCounter", &bagHolder->gameObject(), {0.5f, 0.5f},
                            {-kColumnOut - kColumnIn, 0}, 160, "Sprites/Icons/bonus_bag");
    gScreens.sides.insert(gScreens.sides.end(), {bagHolder, bag});
    gScreens.bagwordCounter = Animate(&bag->gameObject(), Side::Left);
    gScreens.bagButton = bag->gameObject().GetBehaviour<engine::Button>();
    hud.bagwordCounter = &bag->gameObject();
    hud.bagwordCount = Badge(scene, "bagwordCount", &bag->gameObject(), 160, "0");
    gScreens.bagwordCount = hud.bagwordCount;

    // Right: the boosters, bottom up.
    GameObject* right = Column(scene, "gameRightElements", root, false, 550, 700);
    gScreens.sides.push_back(right->GetBehaviour<RectTransform>());
    gScreens.gameRightElements = Animate(right, Side::Right);
    using Kind = BoosterCounter::BoosterType;
    BuildBooster(scene, "hint", right, {0, -260}, "Sprites/Icons/hint", Kind::Hint, gScreens.hint, gScreens.hintCount);
    BuildBooster(scene, "targettedHint", right, {0, -80}, "Sprites/Icons/spatula", Kind::TargettedHint,
                 gScreens.targettedHint, gScreens.targettedHintCount);
    BuildBooster(scene, "rocket", right, {0, 100}, "Sprites/Icons/cream_whisk", Kind::Rocket, gScreens.rocket,
                 gScreens.rocketCount);
    gScreens.targettedButton = gScreens.targettedHint.Get()->gameObject().GetBehaviour<engine::Button>();
    gScreens.hintButton = gScreens.hint.Get()->gameObject().GetBehaviour<engine::Button>();
    gScreens.rocketButton = gScreens.rocket.Get()->gameObject().GetBehaviour<engine::Button>();

    // The tasty-letter button comes on its own (SpellingBeeAppear), above the column.
    auto* bee = RoundButton(scene, "spellingBee", root, {1, 0}, {kColumnOut, 1010}, kSideButton,
                            "Sprites/Icons/tasty_letter");
    gScreens.sides.push_back(bee);
    gScreens.spellingBee = Animate(&bee->gameObject(), Side::Right);
    // Never pressed: the Tasty Letters fly by themselves at a level's start.
    gScreens.spellingBeeCount = Counter(scene, "spellingBee", &bee->gameObject(), Kind::SpellingBee);

    // The bonus-word popup over the wheel; the Spatula's tile picker: a dimming, a
    // prompt, and a button over the Spatula's own that cancels (as the coin counter does).
    gScreens.bonuswordPopup = BuildBonusWordPopup(scene, root);

    auto* overlay = Make(scene, "targettedHintPopup", root, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    overlay->Stretch();
    // The dimming takes the taps of the controls under it; those on the board reach the tiles.
    AddImage(overlay, "Sprites/UI/blocker", P::kChocolateDark.WithAlpha(0.45f));
    // In the top row the back button and the title leave while choosing, left of the coin counter.
    auto* prompt = Make(scene, "targettedHintPrompt", &overlay->gameObject(), {0, 1}, {375, kTopIn}, {650, 120});
    AddImage(prompt, "Sprites/UI/toast")->raycastTarget = false;
    Label(scene, "targettedHintPromptText", &prompt->gameObject(), {0, 4}, {610, 100}, "Tap a tile to reveal it", 46,
          P::kPromptLetter);
    auto* cancel = Make(scene, "button", &overlay->gameObject(), {0.5f, 0.5f}, {0, 0}, {kSideButton, kSideButton});
    AddImage(cancel, "Sprites/Boosters/cancel_ring");
    auto* cancelButton = cancel->gameObject().AddBehaviour<engine::Button>();
    auto* picker = overlay->gameObject().AddBehaviour<TargettedHint>();
    picker->button = cancelButton;
    cancelButton->onClick.AddListener([] {
        ClickSound();
        if (UIManager* ui = UIManager::instance()) ui->DeactivateTargettedHintPopup();
    });
    overlay->gameObject().SetActive(false);
    gScreens.targettedHintPopup = &overlay->gameObject();
}

void BuildCoinCounter(Scene& scene, GameObject* root) {
    auto* dummy = Make(scene, "counterDummy", root, {1, 1}, {-200, kTopIn}, {300, 130});
    gScreens.counterDummy = Animate(&dummy->gameObject(), Side::Top);
    auto* coins = Make(scene, "coinCounter", &dummy->gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 130});
    AddImage(coins, "Sprites/UI/toast", P::kChocolate.WithAlpha(0.88f));
    gScreens.coinButton = coins->gameObject().AddBehaviour<engine::Button>();
    Picture(scene, "coinIcon", &coins->gameObject(), {-96, 0}, {96, 96}, "Sprites/Icons/coin");
    auto* amount = Label(scene, "coinAmount", &coins->gameObject(), {30, 4}, {190, 100}, "0", 64, P::kCreamLight);
    // Buying coins comes with the shop.
    Picture(scene, "coinPlus", &coins->gameObject(), {128, 30}, {44, 44}, "Sprites/Icons/plus")
        ->gameObject()
        .SetActive(kLaterControlsShown);
    auto* counter = coins->gameObject().AddBehaviour<UICounter>();
    counter->counterType = UICounter::CounterType::Text;
    counter->counterText = amount;
    gScreens.coinCounter = counter;
}

// The message bubble: a chocolate pill with a line of cream text.
void RegisterMessageTemplate(Scene& scene) {
    scene.RegisterTemplate("HUD/MessageBubble", [](Scene& s, GameObject* parent) {
        auto* rt = Make(s, "messageBubble", parent, {0.5f, 0.5f}, {0, 420}, {720, 116});
        auto* image = AddImage(rt, "Sprites/UI/toast");
        image->raycastTarget = false;
        Animate(&rt->gameObject(), Side::Top);
        auto* text = Label(s, "messageText", &rt->gameObject(), {0, 4}, {660, 96}, "", 46, P::kCreamLight);
        text->autoSize = true;
        text->minSize = 28;
        return &rt->gameObject();
    });
}

// ---- dump sections ----

Handle<UIManager> gUi;

nlohmann::json ScreenSection() {
    UIManager* ui = gUi.Get();
    return ui ? nlohmann::json(UIManager::ScreenName(ui->screen)) : nlohmann::json();
}

nlohmann::json ClickBlockedSection() {
    UIManager* ui = gUi.Get();
    return ui ? nlohmann::json(ui->clickBlockActive) : nlohmann::json();
}

nlohmann::json DialogsSection() {
    nlohmann::json out = nlohmann::json::array();
    if (UILoader* loader = UILoader::Existing()) {
        for (const auto& entry : loader->dialogStack) {
            if (Dialog* dialog = entry.Get()) out.push_back(dialog->resourcePath);
        }
    }
    return out;
}

std::string TextOf(const Handle<engine::Text>& text) { return text.Get() ? text.Get()->text() : std::string(); }

nlohmann::json HudSection() {
    UIManager* ui = gUi.Get();
    if (!ui) return nullptr;
    nlohmann::json out;
    out["levelText"] = ui->levelLabel;
    UICounter* coins = ui->coinCounter.Get();
    engine::Text* coinText = coins ? coins->counterText.Get() : nullptr;
    out["coins"] = coinText ? coinText->text() : std::string();
    nlohmann::json boosters = nlohmann::json::object();
    auto booster = [&](const char* name, const Handle<UIElementAnimator>& element, const Handle<BoosterCounter>& count) {
        UIElementAnimator* e = element.Get();
        BoosterCounter* c = count.Get();
        engine::Image* badge = c ? c->counterBg.Get() : nullptr;
        boosters[name] = {{"shown", e && e->gameObject().activeInHierarchy()},
                          {"text", c ? TextOf(c->counterText) : std::string()},
                          {"badge", badge && badge->sprite() == c->plusBg ? "plus" : "count"}};
    };
    booster("hint", ui->hint, gScreens.hintCount);
    booster("targettedHint", ui->targettedHint, gScreens.targettedHintCount);
    booster("rocket", ui->rocket, gScreens.rocketCount);
    booster("spellingBee", ui->spellingBee, gScreens.spellingBeeCount);
    out["boosters"] = boosters;
    out["bonusWords"] = TextOf(gScreens.bagwordCount);
    out["messages"] = ui->VisibleMessages();
    out["settingsOpen"] = ui->SettingsMenuOpen();
    out["bonusWordPopupOpen"] = ui->BonusWordPopupOpen();
    out["eventButtonsClickable"] = ui->eventButtonsClickable;
    return out;
}

// The screen band between the wheel plate's top and the board's lowest tile
// (bottom, top in screen pixels): where a praise covers nothing the player reads.
std::optional<Vec2> BandBetweenBoardAndWheel() {
    GameManager* game = GameManager::TryInstance();
    engine::Camera* camera = engine::Camera::main();
    if (!game || !camera || game->tiles.empty()) return std::nullopt;
    float lowest = std::numeric_limits<float>::infinity();
    for (Tile* tile : game->tiles) {
        const engine::Vec3 p = tile->transform().position();
        const float half = Tile::kSize / 2 * tile->transform().lossyScale().y;
        lowest = std::min(lowest, camera->WorldToScreenPoint(p - engine::Vec3{0, half, 0}).y);
    }
    GameObject* wheel = game->letterBallParent.Get();
    if (!wheel) return std::nullopt;
    const float radius = Layout::kPlateDiameter / 2 * wheel->transform().lossyScale().y;
    const float wheelTop = camera->WorldToScreenPoint(wheel->transform().position() + engine::Vec3{0, radius, 0}).y;
    return Vec2{wheelTop, lowest};
}

}  // namespace

void BuildScreens(Scene& scene, GameObject* root, HudObjects& hud) {
    gScreens = {};
    gScreens.hud = root;
    RegisterMessageTemplate(scene);
    if (!scene.HasTemplate(UIPrefabs::settings)) Settings::RegisterTemplate(scene);
    BuildAnchors(scene, root);
    BuildLevel(scene, root, hud);
    BuildHome(scene, root);
    BuildCoinCounter(scene, root);
    hud.levelButton = &gScreens.levelButton.Get()->gameObject();
    // The praise ribbon draws over both screens and under messages, the dimming and the blocker.
    AnswerFeedback::Build(scene, root, {0, 150})->freeBand = BandBetweenBoardAndWheel;

    auto* warning = Make(scene, "warningMessage", root, {0.5f, 0}, {0, 1240}, {940, 130});
    AddImage(warning, "Sprites/UI/toast")->raycastTarget = false;
    Label(scene, "warningText", &warning->gameObject(), {0, 4}, {900, 110}, "Answers have 4 letters or more", 48,
          P::kCreamLight);
    gScreens.warningMessage = Animate(&warning->gameObject(), Side::Top);
    warning->gameObject().SetActive(false);

    // The meaning card: over the level screen, its popups and the messages.
    DefinitionCard* card = BuildDefinitionCard(scene, root);
    if (BonusWordPopup* bonus = gScreens.bonuswordPopup.Get()) {
        engine::Handle<DefinitionCard> cardHandle(card);
        bonus->onWordTapped = [cardHandle](const std::string& word) {
            if (DefinitionCard* c = cardHandle.Get()) c->Open(word);
        };
    }

    auto* fade = Make(scene, "fadeImage", root, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    fade->Stretch();
    gScreens.fadeImage = AddImage(fade, "Sprites/UI/blocker", P::kChocolateDark.WithAlpha(0));
    gScreens.fadeImage.Get()->raycastTarget = false;

    auto* blocker = Make(scene, "clickBlockImage", root, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    blocker->Stretch();
    gScreens.clickBlockImage = AddImage(blocker, "", engine::Color(0, 0, 0, 0));
    gScreens.clickBlockImage.Get()->raycastTarget = false;

    for (auto* b : {gScreens.dailyButton.Get(), gScreens.settingsButton.Get(), gScreens.bagButton.Get(),
                    gScreens.targettedButton.Get(), gScreens.coinButton.Get()}) {
        b->onClick.AddListener(ClickSound);
    }
}

void WireScreens(UIManager& ui) {
    Screens& s = gScreens;
    ui.LeftOutPos = s.LeftOutPos;
    ui.LeftInPos = s.LeftInPos;
    ui.RightOutPos = s.RightOutPos;
    ui.RightInPos = s.RightInPos;
    ui.TopOutPos = s.TopOutPos;
    ui.TopInPos = s.TopInPos;
    auto& anchors = UIElementAnimator::screenAnchors();
    anchors = {s.LeftOutPos, s.LeftInPos, s.RightOutPos, s.RightInPos, s.TopOutPos, s.TopInPos};
    ui.logo = s.logo;
    ui.levelButton = s.levelButton;
    ui.dailyPuzzleButton = s.dailyPuzzleButton;
    ui.menuBottomElements = s.menuBottomElements;
    ui.menuRightElements = s.menuRightElements;
    ui.menuLeftElements = s.menuLeftElements;
    ui.settings = s.settings;
    ui.counterDummy = s.counterDummy;
    ui.gameLeftElements = s.gameLeftElements;
    ui.gameRightElements = s.gameRightElements;
    ui.bagwordCounter = s.bagwordCounter;
    ui.backHome = s.backHome;
    ui.hint = s.hint;
    ui.targettedHint = s.targettedHint;
    ui.rocket = s.rocket;
    ui.shuffle = s.shuffle;
    ui.spellingBee = s.spellingBee;
    ui.warningMessage = s.warningMessage;
    ui.hud = s.hud;
    ui.targettedHintPopup = s.targettedHintPopup;
    ui.clickBlockImage = s.clickBlockImage;
    ui.fadeImage = s.fadeImage;
    ui.levelImg = s.levelImg;
    ui.levelText = s.levelText;
    ui.backButton = s.backButton;
    ui.coinCounter = s.coinCounter;
    ui.bonuswordPopup = s.bonuswordPopup;
    ui.deliciousWeekButton = s.deliciousWeekButton;
    ui.wonderfulWeekendButton = s.wonderfulWeekendButton;
    ui.chefsCupButton = s.chefsCupButton;
    // Before a bonus level: a chocolate pill with gold stars, its cream letters as readable.
    ui.bonusLevelSprite = "Sprites/PictureUnlock/button_bonus";
    ui.menuBottomIn = false;

    gUi = &ui;
    StateDump::Register("screen", ScreenSection);
    StateDump::Register("clickBlocked", ClickBlockedSection);
    StateDump::Register("dialogs", DialogsSection);
    StateDump::Register("hud", HudSection);

    Handle<UIManager> self(&ui);
    auto on = [self](const Handle<engine::Button>& button, void (UIManager::*action)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.AddListener([self, action] {
                if (UIManager* u = self.Get()) (u->*action)();
            });
        }
    };
    on(s.settingsButton, &UIManager::PushSettingsMenu);
    // Not over a tutorial step: the popup would open under its dimming, out of reach,
    // and hold the wheel still.
    if (engine::Button* bag = s.bagButton.Get()) {
        bag->onClick.AddListener([self] {
            TutorialManager* tutorial = TutorialManager::TryInstance();
            if (tutorial && tutorial->currentStep.Get()) return;
            if (UIManager* u = self.Get()) u->PushBonusWordsPopup();
        });
    }
    on(s.targettedButton, &UIManager::PushTargettedHintPopup);
    auto boost = [](const Handle<engine::Button>& button, void (GameManager::*use)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.AddListener([use] {
                ClickSound();
                if (GameManager* game = GameManager::instance()) (game->*use)();
            });
        }
    };
    boost(s.hintButton, &GameManager::UseHintBooster);
    boost(s.rocketButton, &GameManager::UseRocketBooster);
    if (engine::Button* daily = s.dailyButton.Get()) {
        daily->onClick.AddListener([] {
            ClickSound();
            if (DailyPuzzle* puzzle = DailyPuzzle::instance()) puzzle->OpenScreen();
        });
    }
    if (DailyPuzzle* puzzle = DailyPuzzle::instance()) puzzle->solvedMark = s.dailySolvedMark;
    auto event = [self](const Handle<UIRadialCounter>& counter, void (UIManager::*action)()) {
        if (UIRadialCounter* c = counter.Get()) {
            if (auto* b = c->gameObject().GetBehaviour<engine::Button>()) {
                b->onClick.AddListener([self, action] {
                    if (UIManager* u = self.Get()) (u->*action)();
                });
            }
        }
    };
    event(s.deliciousWeekButton, &UIManager::PushDeliciousWeekPopup);
    event(s.wonderfulWeekendButton, &UIManager::PushWonderfulWeekendPopup);
    event(s.chefsCupButton, &UIManager::PushChefsCup);
    WireHandedness(s.sides);
    s.sides.clear();
}

void UnregisterScreens() {
    for (const char* name : {"screen", "clickBlocked", "dialogs", "hud"}) StateDump::Unregister(name);
    UnwireHandedness();
    gUi.Reset();
    gScreens = {};
}

}  // namespace Qorbin::App
