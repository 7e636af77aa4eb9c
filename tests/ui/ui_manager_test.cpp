// The screen flow: where each transition leaves the HUD's groups and when, the
// last-transition rule, the click blocker, the picture-unlock shift, the
// bottom bar's relative slides, messages and the coin counter's extra listener.

#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/success_popup.h"
#include "puzzle/bonus_word_popup.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"
#include "ui_test_fixture.h"

namespace Qorbin::testing {
namespace {

using engine::GameObject;
using engine::Vec2;
using Side = UIElementAnimator::ScreenPosType;

// Anchor points in world pixels.
constexpr float kLeftIn = 100, kLeftOut = -300, kRightIn = 980, kRightOut = 1400, kTopIn = 2200, kTopOut = 2600;
// Slack in pixels for positions after a slide. Scales are compared with tighter limits, 0.01 or
// less, because their whole range is only 0 to 1.
constexpr float kTol = 0.5f;

// Builds the manager with plain images in place of real artwork and gives each test the same
// start: nothing of the home or level screen is in view except counterDummy, which already sits at
// the top "in" height. Tests call a transition, run frames and compare positions, so the durations
// in the Run calls are part of what is being tested.
class ScreenFlow : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        ui = scene->CreateObject("uIManager")->AddBehaviour<UIManager>();
        ui->hud = root();
        ui->LeftInPos = Anchor("LeftInPos", {kLeftIn, 1170});
        ui->LeftOutPos = Anchor("LeftOutPos", {kLeftOut, 1170});
        ui->RightInPos = Anchor("RightInPos", {kRightIn, 1170});
        ui->RightOutPos = Anchor("RightOutPos", {kRightOut, 1170});
        ui->TopInPos = Anchor("TopInPos", {540, kTopIn});
        ui->TopOutPos = Anchor("TopOutPos", {540, kTopOut});
        // The anchors are static state shared by all animators, so they must be set before a
        // transition runs, and the base TearDown clears them. The order is out before in, for
        // left, right and top. There is no bottom pair, which is why the bottom bar is checked by
        // a relative distance instead.
        auto& anchors = UIElementAnimator::screenAnchors();
        anchors = {ui->LeftOutPos, ui->LeftInPos, ui->RightOutPos, ui->RightInPos, ui->TopOutPos, ui->TopInPos};

        // Everything waits away: buttons at zero size, groups out.
        ui->logo = Element("logo", Side::Top, {0, 500}, 0);
        ui->levelButton = Element("levelButton", Side::Top, {0, -300}, 0, true);
        ui->dailyPuzzleButton = Element("dailyPuzzleButton", Side::Top, {0, -500}, 0, true);
        ui->menuBottomElements = Element("menuBottomElements", Side::Bottom, {0, -1500});
        // The canvas centre is at world (540, 1170) on the 1080x2340 screen, and objects are
        // placed relative to it. Subtracting the centre turns an anchor into a local position:
        // -300 - 540 = -840 here, which reads back as world x -300.
        ui->menuLeftElements = Element("menuLeftElements", Side::Left, {kLeftOut - 540, 0});
        ui->menuRightElements = Element("menuRightElements", Side::Right, {kRightOut - 540, 0});
        ui->settings = Element("settings", Side::Top, {0, kTopOut - 1170});
        ui->counterDummy = Element("counterDummy", Side::Top, {0, kTopIn - 1170});
        ui->gameLeftElements = Element("gameLeftElements", Side::Left, {kLeftOut - 540, -400});
        ui->gameRightElements = Element("gameRightElements", Side::Right, {kRightOut - 540, -400});
        ui->bagwordCounter = Element("bagwordCounter", Side::Left, {kLeftOut - 540, -800}, 1, true);
        ui->backHome = Element("backHome", Side::Top, {0, kTopOut - 1170});
        // A child of the right column at offset zero, so it rides along when the column slides,
        // yet can also be moved alone. Shuffle has the same arrangement in the left column. The
        // picture-unlock tests depend on both.
        ui->hint = Element("hint", Side::Right, {0, 0}, 1, true, &ui->gameRightElements.Get()->gameObject());
        ui->shuffle = Element("shuffle", Side::Left, {0, 0}, 1, true, &ui->gameLeftElements.Get()->gameObject());
        ui->clickBlockImage = MakeImage("clickBlockImage", {0, 0}, {1080, 2340});
        ui->clickBlockImage.Get()->raycastTarget = false;
        // Put behind its siblings on purpose, so that the blocker test can tell a real move to the
        // front from a blocker that was there from the beginning.
        ui->clickBlockImage.Get()->gameObject().SetAsFirstSibling();
        Frame();
    }

    // Created without a parent, outside the canvas, so the position given is the world position
    // with no centre offset to subtract.
    engine::Handle<GameObject> Anchor(const char* name, Vec2 world) {
        GameObject* o = scene->CreateObject(name);
        o->transform().SetPosition({world.x, world.y, 0});
        return o;
    }
    // Makes an image with an animator and returns the animator as the handle the manager stores.
    // The scale is applied before any transition runs, so 0 means an element that must bounce in
    // to be seen. Without a parent the element hangs directly under the canvas root.
    UIManager::Element Element(const std::string& name, Side side, Vec2 position, float scale = 1,
                               bool button = false, GameObject* parent = nullptr) {
        engine::Image* image = MakeImage(name, position, {100, 100}, parent);
        GameObject* o = &image->gameObject();
        if (button) o->AddBehaviour<engine::Button>();
        o->transform().SetLocalScale({scale, scale, 1});
        auto* animator = o->AddBehaviour<UIElementAnimator>();
        animator->screenPosType = side;
        return animator;
    }
    static float X(const UIManager::Element& e) { return e.Get()->transform().position().x; }
    static float Y(const UIManager::Element& e) { return e.Get()->transform().position().y; }
    static float LocalY(const UIManager::Element& e) { return e.Get()->transform().localPosition().y; }
    static float Scale(const UIManager::Element& e) { return e.Get()->transform().localScale().x; }
    // Only for elements made with button = true; the Button is looked up and used without a null
    // check.
    static bool Clickable(const UIManager::Element& e) {
        return e.Get()->gameObject().GetBehaviour<engine::Button>()->interactable();
    }
    // The full resting state of the home screen, shared by the tests that end there. It says
    // nothing about the level's own groups, so a test that leaves a level checks separately that
    // those have gone out.
    void ExpectHome() {
        EXPECT_NEAR(Scale(ui->logo), 1, 0.01f);
        EXPECT_NEAR(Scale(ui->levelButton), 1, 0.01f);
        EXPECT_NEAR(Scale(ui->dailyPuzzleButton), 1, 0.01f);
        EXPECT_NEAR(X(ui->menuLeftElements), kLeftIn, kTol);
        EXPECT_NEAR(X(ui->menuRightElements), kRightIn, kTol);
        EXPECT_NEAR(Y(ui->settings), kTopIn, kTol);
        EXPECT_NEAR(Y(ui->counterDummy), kTopIn, kTol);
        // The bar waits at -1500 and rises 400 to -1100. As the slide is relative, one hide or
        // show too many would shift it for good: a second hide would leave it at -1900, and the
        // next arrival would stop at -1500.
        EXPECT_NEAR(LocalY(ui->menuBottomElements), -1100, kTol) << "one bar-height up from where it waited";
        EXPECT_TRUE(ui->menuBottomIn);
        EXPECT_EQ(ui->screen, UIManager::Screen::Home);
        EXPECT_FALSE(ui->clickBlockActive);
        EXPECT_TRUE(Clickable(ui->levelButton));
    }

    // Owned by the scene, so it is dangling once the base TearDown has reset the scene.
    UIManager* ui = nullptr;
};

TEST_F(ScreenFlow, StartToMenuStaggersTheBouncesAndEnablesPlayAtTheEnd) {
    ui->StartToMenu();
    EXPECT_FALSE(Clickable(ui->levelButton)) << "play waits for the transition";
    // Run adds one frame to the rounded count: 0.05 s gives 3 + 1 = 4 frames, about 0.07 s. That
    // is enough for the logo to have grown and still short of the play button's 0.1 s delay.
    Run(0.05f);
    EXPECT_GT(Scale(ui->logo), 0.0f);
    EXPECT_NEAR(Scale(ui->levelButton), 0, 1e-4f) << "the play button starts 0.1 s later";
    EXPECT_NEAR(Scale(ui->dailyPuzzleButton), 0, 1e-4f);
    // Now 4 + 31 = 35 frames have passed, about 0.58 s: the 0.5 s slides are over but the last
    // bounce is not, so play must still be off. The final step adds 13 frames, making 48, exactly
    // 0.8 s.
    Run(0.5f);
    EXPECT_NEAR(X(ui->menuLeftElements), kLeftIn, kTol) << "slides last 0.5 s";
    EXPECT_FALSE(Clickable(ui->levelButton));
    Run(0.2f);  // 0.8 s: the daily button's bounce ends
    ExpectHome();
}

TEST_F(ScreenFlow, ALevelFromStartUpAndBackKeepsTheBottomBarInPlace) {
    // First start: the home screen never came, the level's screen does.
    ui->MenuElementsHide();
    // The returned sequence can still be extended, so a callback appended here runs after the
    // transition's own steps and serves as a marker for its end. Several tests count transitions
    // this way.
    engine::Sequence appear = ui->GameElementsAppear();
    int started = 0;
    appear.AppendCallback([&] { ++started; });
    Run(0.1f);
    EXPECT_TRUE(ui->clickBlockActive) << "the level screen blocks until the board is in";
    Run(0.5f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(X(ui->gameLeftElements), kLeftIn, kTol);
    EXPECT_NEAR(X(ui->gameRightElements), kRightIn, kTol);
    EXPECT_NEAR(X(ui->bagwordCounter), kLeftIn, kTol);
    EXPECT_NEAR(Y(ui->backHome), kTopIn, kTol);
    // MenuElementsHide was called while the bar was already out. Had it slid down again it would
    // be at -1900, and the ExpectHome after the trip back would fail as well.
    EXPECT_NEAR(LocalY(ui->menuBottomElements), -1500, kTol) << "already away: not pushed further";

    ui->GameToMenu();
    EXPECT_TRUE(ui->clickBlockActive) << "blocked from the first frame of leaving";
    // Two stages in a row: 0.5 s for the level's groups to slide out, then 0.8 s for the home
    // screen to arrive.
    Run(0.5f + 0.8f);
    ExpectHome();
    EXPECT_NEAR(X(ui->gameLeftElements), kLeftOut, kTol);
    EXPECT_NEAR(Y(ui->backHome), kTopOut, kTol);
    EXPECT_TRUE(ui->eventButtonsClickable);
}

TEST_F(ScreenFlow, ATransitionStartedMidwayCompletesThePreviousOneFirst) {
    engine::Sequence appear = ui->GameElementsAppear();
    int ends = 0;
    appear.AppendCallback([&] { ++ends; });
    // Well inside the 0.5 s slides, so the sequence is certainly unfinished when the next
    // transition arrives.
    Run(0.2f);
    ASSERT_EQ(ends, 0);
    // The level is solved while the level screen still slides in.
    ui->PushSuccessPopup();
    // No frame has run since the call, so the earlier sequence was completed inside
    // PushSuccessPopup itself. The later count after 0.6 s shows that the completed sequence does
    // not fire its callback again.
    EXPECT_EQ(ends, 1) << "the previous transition's steps ran at once";
    EXPECT_FALSE(ui->eventButtonsClickable);
    EXPECT_EQ(ui->screen, UIManager::Screen::SuccessPopup);
    Run(0.6f);
    EXPECT_EQ(ends, 1) << "and never again";
    EXPECT_NEAR(X(ui->gameLeftElements), kLeftOut, kTol);
    EXPECT_NEAR(X(ui->gameRightElements), kRightOut, kTol);
    EXPECT_NEAR(X(ui->bagwordCounter), kLeftIn, kTol) << "the bonus-word counter stays";
    EXPECT_NEAR(X(ui->menuLeftElements), kLeftIn, kTol) << "the side columns come back with the popup";
    EXPECT_NEAR(X(ui->menuRightElements), kRightIn, kTol);
}

// The exception to the last-transition rule: the callback count is still 0 right after the call,
// and reaches 1 only when the level screen's sequence has run its normal time beside the new one.
TEST_F(ScreenFlow, StartToMenuLeavesThePreviousTransitionRunning) {
    engine::Sequence appear = ui->GameElementsAppear();
    int ends = 0;
    appear.AppendCallback([&] { ++ends; });
    ui->StartToMenu();
    EXPECT_EQ(ends, 0);
    Run(0.6f);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScreenFlow, TheSuccessPopupComesAfterTheRightColumnAndGoesHomeByItself) {
    // The unregistered case has to come first, since the scene is reused and the templates stay
    // registered once added. It shows that the flow still gets home when no popup object can be
    // made.
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        if (registered) SuccessPopup::RegisterTemplates(*scene);
        ui->GameElementsAppear();
        Run(0.6f);
        ui->PushSuccessPopup();
        // 28 frames, about 0.47 s, stops just before the 0.5 s slide ends. The next Run adds 7
        // frames and reaches about 0.58 s, just after it, so the two checks bracket the moment of
        // creation.
        Run(0.45f);
        EXPECT_EQ(ui->successPopupObject.Get(), nullptr) << "made when the right column's slide ends";
        Run(0.1f);
        EXPECT_EQ(ui->successPopupObject.Get() != nullptr, registered);
        Run(ui->successPopupSeconds + 1.4f);  // then the counter out (0.5 s) and the home arrival (0.8 s)
        ExpectHome();
        EXPECT_TRUE(ui->eventButtonsClickable);
        EXPECT_NEAR(X(ui->bagwordCounter), kLeftOut, kTol);
        Frame();
        EXPECT_EQ(ui->successPopupObject.Get(), nullptr) << "the popup is gone";
        // Sends the home screen away again so the second pass, in the same scene, enters its level
        // from a hidden menu as the first did.
        ui->MenuElementsHide();
        Run(0.3f);
    }
}

TEST_F(ScreenFlow, PictureUnlockLevelsShiftHintAndShuffleAndPutThemBack) {
    const float hintY = LocalY(ui->hint), shuffleY = LocalY(ui->shuffle);
    ui->StartToMenu();
    Run(0.9f);
    ui->MenuToPictureUnlockLevel();
    // Checked before any frame runs, so the 200 px shift is made at once in the call and is not
    // part of the slide. With a starting local y of 0 the expected value is -200.
    EXPECT_NEAR(LocalY(ui->hint), hintY - 200, kTol);
    EXPECT_NEAR(LocalY(ui->shuffle), shuffleY - 200, kTol);
    Run(0.6f);
    // The parent column is still at 1400, so reaching world x 980 means a local offset of -420.
    // Shuffle does the mirror image, +400 from a column at -300.
    EXPECT_NEAR(X(ui->hint), kRightIn, kTol) << "in on its own, its column stays out";
    EXPECT_NEAR(X(ui->gameRightElements), kRightOut, kTol);
    EXPECT_NEAR(X(ui->shuffle), kLeftIn, kTol);
    EXPECT_NEAR(Scale(ui->levelButton), 0, 0.01f);
    EXPECT_EQ(ui->screen, UIManager::Screen::PictureUnlockLevel);

    // Set by hand so that a transition that switched it back on would be noticed. The trip home
    // after a success popup does switch it on; this one must not.
    ui->eventButtonsClickable = false;
    ui->PictureUnlockToMenu();
    Run(1.4f);
    ExpectHome();
    EXPECT_NEAR(LocalY(ui->hint), hintY, kTol);
    EXPECT_NEAR(LocalY(ui->shuffle), shuffleY, kTol);
    EXPECT_FALSE(ui->eventButtonsClickable) << "leaving a picture-unlock level leaves it alone";
}

TEST_F(ScreenFlow, TheFirstPictureUnlockLevelHasNoShift) {
    const float hintY = LocalY(ui->hint);
    ui->FirstLevelPictureUnlockTransition();
    EXPECT_NEAR(LocalY(ui->hint), hintY, kTol);
    // Leaving must undo only a shift that was made. Putting back 200 px here would leave hint at
    // +200 instead of its starting height.
    ui->GameToPictureUnlockSuccessPopup();
    // One frame is needed because this block comes with the start of the sequence, whereas
    // GameToMenu is checked for its block straight after the call.
    Frame();
    EXPECT_TRUE(ui->clickBlockActive) << "blocked from the sequence's start";
    Run(0.6f);
    EXPECT_FALSE(ui->clickBlockActive);
    EXPECT_NEAR(LocalY(ui->hint), hintY, kTol);
    EXPECT_EQ(ui->screen, UIManager::Screen::PictureUnlockSuccessPopup);
}

// A level entered while the trip home still runs: the trip's end (the arrival
// home) runs first, and the screen is the level's afterwards.
TEST_F(ScreenFlow, ALevelEnteredDuringTheTripHomeEndsOnTheLevel) {
    struct Case {
        const char* name;
        std::function<void(UIManager&)> enter;
        UIManager::Screen screen;
    };
    const Case cases[] = {
        {"GameElementsAppear", [](UIManager& u) { u.GameElementsAppear(); }, UIManager::Screen::Level},
        {"MenuToPictureUnlockLevel", [](UIManager& u) { u.MenuToPictureUnlockLevel(); },
         UIManager::Screen::PictureUnlockLevel},
        {"FirstLevelPictureUnlockTransition", [](UIManager& u) { u.FirstLevelPictureUnlockTransition(); },
         UIManager::Screen::PictureUnlockLevel},
    };
    // The passes share one manager, so each trip home after the first starts from the level screen
    // the previous case ended on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->GameToMenu();
        Run(0.2f);
        c.enter(*ui);
        EXPECT_EQ(ui->screen, c.screen);
        // Longer than the whole 1.3 s trip home, so if the old sequence were still alive it would
        // have arrived and set the screen back to Home by now.
        Run(1.5f);
        EXPECT_EQ(ui->screen, c.screen);
    }
}

TEST_F(ScreenFlow, TheBlockerComesToTheFrontAndOnlyItsTouchesChange) {
    engine::Image* blocker = ui->clickBlockImage.Get();
    ui->SetClickBlockActive(true);
    // The last sibling is the front one. The blocker began as the first, so the index proves that
    // it was moved when switched on.
    EXPECT_EQ(blocker->gameObject().GetSiblingIndex(), int(root()->childCount()) - 1);
    EXPECT_TRUE(blocker->raycastTarget);
    EXPECT_TRUE(blocker->gameObject().activeSelf());
    ui->SetClickBlockActive(false);
    EXPECT_FALSE(blocker->raycastTarget);
    EXPECT_TRUE(blocker->gameObject().activeSelf()) << "never hidden";

    // A blocked sequence: on from its start to its end.
    ui->StartToMenu();
    Run(0.9f);
    ui->MenuToPopup();
    Run(0.1f);
    EXPECT_TRUE(ui->clickBlockActive);
    EXPECT_NEAR(Scale(ui->logo), 1, 0.01f) << "the logo stays for the booster popup";
    Run(0.5f);
    EXPECT_FALSE(ui->clickBlockActive);
    EXPECT_NEAR(Y(ui->backHome), kTopIn, kTol);
    ui->PopupToMenu();
    Run(0.9f);
    ExpectHome();
    EXPECT_NEAR(Y(ui->backHome), kTopOut, kTol);
}

TEST_F(ScreenFlow, TheCoinCounterAlsoClosesTheBonusWordPopupOnce) {
    engine::Image* coinImage = MakeImage("coinCounter");
    auto* coinButton = coinImage->gameObject().AddBehaviour<engine::Button>();
    int own = 0;
    // Added before the popup opens, so it stands for a listener that the popup must neither
    // replace nor remove.
    coinButton->onClick.AddListener([&] { ++own; });
    ui->coinCounter = coinImage->gameObject().AddBehaviour<UICounter>();
    engine::Image* popupImage = MakeImage("bonuswordPopup");
    auto* popup = popupImage->gameObject().AddBehaviour<BonusWordPopup>();
    popup->popupBg = &popupImage->gameObject();
    popupImage->gameObject().SetActive(false);
    ui->bonuswordPopup = popup;
    Frame();

    ui->PushBonusWordsPopup();
    Run(0.3f);
    EXPECT_TRUE(popupImage->gameObject().activeSelf());
    coinButton->Press();
    EXPECT_EQ(own, 1) << "the counter's own action runs too";
    Run(0.3f);
    EXPECT_FALSE(popupImage->gameObject().activeSelf());
    // Only the test's own listener is left. If the popup's stayed behind, each opening would add
    // another and one press would close the popup several times.
    EXPECT_EQ(coinButton->onClick.listenerCount(), 1u) << "the popup's listener is gone";
    EXPECT_FALSE(ui->clickBlockActive);
}

TEST_F(ScreenFlow, MessagesShowTheirTextAndGo) {
    // Message popups are made from a template registered under the manager's own key. This one
    // supplies a minimal bubble: an image and an animator on the root, with the text on a child.
    // The root is what must be returned.
    scene->RegisterTemplate(ui->oneLetterMessagePopup, [](engine::Scene& s, GameObject* parent) {
        auto* rt = engine::RectTransform::Create(s, "bubble", parent);
        rt->gameObject().AddBehaviour<engine::Image>();
        rt->gameObject().AddBehaviour<UIElementAnimator>();
        auto* label = engine::RectTransform::Create(s, "label", &rt->gameObject());
        label->gameObject().AddBehaviour<engine::Text>();
        return &rt->gameObject();
    });
    ui->StartToMenu();
    Run(0.9f);
    ui->ComingSoonToastMessage(false);
    Frame();
    EXPECT_FALSE(Clickable(ui->levelButton));
    // With the single frame before it this is 44 frames, about 0.73 s, while the toast is up. The
    // next Run brings the total to 111 frames, 1.85 s, by which time it has gone and play is on
    // again.
    Run(0.7f);
    EXPECT_EQ(ui->VisibleMessages(), std::vector<std::string>{"More Levels Coming Soon"});
    EXPECT_FALSE(Clickable(ui->levelButton)) << "off until the toast has gone";
    Run(1.1f);
    EXPECT_TRUE(ui->VisibleMessages().empty());
    EXPECT_TRUE(Clickable(ui->levelButton));

    ui->PushOneLetterMessagePopup();
    // The toast is already gone, so the count of 1 can only be this popup. 43 frames, about 0.72
    // s, fall inside its 1 s life, and 25 more, about 1.13 s in total, fall outside it.
    Run(0.7f);
    EXPECT_EQ(ui->VisibleMessages().size(), 1u);
    Run(0.4f);
    EXPECT_TRUE(ui->VisibleMessages().empty()) << "gone after 1 s";
}

}  // namespace
}  // namespace Qorbin::testing
