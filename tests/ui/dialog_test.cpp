/*
 * Opens dialogs through UILoader's stack in a test scene and checks what showing, hiding and the
 * back button do to that stack, to DialogManager's count, to the sounds and to the callbacks. A
 * test registers or reuses a template, pushes it by path, moves time on with Run or Frame, and
 * then reads the result. Templates have to be registered before the push that names them. Objects
 * expected to die are watched through engine::Handle, which turns false after destruction, where a
 * raw pointer would dangle.
 */
#include <stdexcept>
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_info.h"
#include "ui/dialog_manager.h"
#include "ui/info_popup.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"
#include "ui_test_fixture.h"

namespace Qorbin::testing {
namespace {

constexpr const char* kClick = "Sounds/button_click";
constexpr const char* kScaled = "UIPrefabs/Test/Scaled";
constexpr const char* kPlain = "UIPrefabs/Test/Plain";  // AnimationType::None

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UILoader::RegisterTemplate(*scene);
        DialogInfo::RegisterTemplate(*scene);
        RegisterDialog(kScaled, Dialog::AnimationType::Scale);
        RegisterDialog(kPlain, Dialog::AnimationType::None);
        // A stand-in HUD back button: by default it leaves the level.
        backButton = MakeImage("backButton")->gameObject().AddBehaviour<engine::Button>();
        backButton->onClick.AddListener([this] { ++leftLevel; });
        // Taken by reference so that the assignments below land in the loader's own hooks and not
        // in a copy.
        UILoader::BackButtonHooks& hooks = UILoader::backButtonHooks();
        hooks.setAction = [this](std::function<void()> action) {
            // The old listener goes first; otherwise one press would both close a dialog and add
            // to leftLevel.
            backButton->onClick.RemoveAllListeners();
            backButton->onClick.AddListener(std::move(action));
        };
        hooks.resetAction = [this] {
            backButton->onClick.RemoveAllListeners();
            backButton->onClick.AddListener([this] { ++leftLevel; });
        };
        hooks.press = [this] { backButton->Press(); };
    }

    // A scaleToTablet of 0 means no tablet scale: the panel then grows to 1 on a tablet as well.
    void RegisterDialog(const std::string& path, Dialog::AnimationType type, float scaleToTablet = 0) {
        // The builder runs at push time, after this method has returned, so it captures its
        // settings by value. The panel is a child of the stretched root because the animation
        // changes the panel alone, while the root keeps scale 1.
        scene->RegisterTemplate(path, [type, scaleToTablet](engine::Scene& s, engine::GameObject* parent) {
            auto* rootRect = engine::RectTransform::Create(s, "dialog", parent);
            rootRect->Stretch();
            auto* panel = engine::RectTransform::Create(s, "panel", &rootRect->gameObject());
            auto* d = rootRect->gameObject().AddBehaviour<Dialog>();
            d->animationPart = &panel->gameObject();
            d->animationType = type;
            d->scaleToTablet = scaleToTablet;
            return &rootRect->gameObject();
        });
    }

    Dialog* Push(const std::string& path) {
        engine::GameObject* o = UILoader::Instance()->PushDialog(path);
        return o ? o->GetBehaviour<Dialog>() : nullptr;
    }
    static float PanelScale(const Dialog* d) { return d->animationPart->transform().localScale().x; }
    // Needs an earlier push: Existing() is dereferenced unchecked and, unlike Instance(), is not
    // used to make the loader.
    std::size_t StackSize() const { return UILoader::Existing()->dialogStack.size(); }
    int Registered() const { return DialogManager::Instance()->CurrentDialogCount(); }

    engine::Button* backButton = nullptr;
    // Counts presses that reached the default action, so 0 after a press means that a dialog took
    // it.
    int leftLevel = 0;
};

TEST_F(DialogTest, LoadedDialogFillsTheCanvasAndGrowsIn) {
    Dialog* d = Push(kScaled);
    ASSERT_NE(d, nullptr);
    UILoader* loader = UILoader::Existing();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->gameObject().name(), "CanvasDialogs");
    EXPECT_EQ(d->gameObject().parent(), &loader->gameObject());
    EXPECT_NEAR(d->transform().localScale().x, 1, 1e-5f);
    auto* rect = d->gameObject().GetBehaviour<engine::RectTransform>();
    EXPECT_EQ(rect->offsetMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->offsetMax(), engine::Vec2(0, 0));
    EXPECT_EQ(Registered(), 1);
    EXPECT_NEAR(PanelScale(d), 0.6f, 1e-5f);

    int started = 0;
    d->SetOnStartEndAction([&] { ++started; });
    // The start callback has to fall between 0.25 s and 0.35 s after the push: the first run ends
    // inside the grow-in, the next 0.1 s carries it past the end.
    Run(0.25f);
    EXPECT_EQ(started, 0);
    Run(0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(PanelScale(d), 1, 1e-5f);
}

TEST_F(DialogTest, BackClosesTheTopDialogFirstThenLeavesTheLevel) {
    Dialog* first = Push(kScaled);
    Dialog* second = Push(kScaled);
    ASSERT_TRUE(first && second);
    EXPECT_GT(second->gameObject().GetSiblingIndex(), first->gameObject().GetSiblingIndex());
    engine::Handle<Dialog> a(first), b(second);
    Run(0.35f);

    // Escape marks the top dialog as hiding but leaves it alive for its scale-out; the 0.25 s that
    // follow cover the animation and the destruction.
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(b->isHiding);
    EXPECT_FALSE(a->isHiding);
    Run(0.25f);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
    EXPECT_EQ(StackSize(), 1u);

    PressKey(engine::Key::Escape);
    Run(0.25f);
    EXPECT_FALSE(a);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(leftLevel, 0);
    EXPECT_EQ(Played(kClick), 2);

    PressKey(engine::Key::Escape);
    EXPECT_EQ(leftLevel, 1);
}

// Three close requests overlap here. The first one plays the click, and whichever path finishes
// the job, the hide callbacks run once and the stack entry is removed once.
TEST_F(DialogTest, ClosingTwiceGivesOneSoundAndOneCleanUp) {
    Dialog* d = Push(kScaled);
    int cleanedUp = 0;
    d->AddOnHideCompleteAction([&] { ++cleanedUp; });
    engine::Handle<Dialog> h(d);
    Run(0.35f);
    d->Hide();
    d->Hide();
    Frame();
    d->HideAndCleanUp();  // a button that closes at once while the scale-out runs
    Run(0.3f);
    EXPECT_FALSE(h);
    EXPECT_EQ(Played(kClick), 1);
    EXPECT_EQ(cleanedUp, 1);
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(DialogTest, BackWhileTheTopIsHidingDoesNothing) {
    Dialog* first = Push(kScaled);
    Dialog* second = Push(kScaled);
    engine::Handle<Dialog> a(first), b(second);
    PressKey(engine::Key::Escape);
    // This press arrives while the second dialog is still scaling out. It is swallowed and not
    // handed down to the first dialog, hence a single click in total.
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(a->isHiding);
    Run(0.25f);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
    EXPECT_EQ(Played(kClick), 1);
}

// Without an animation there is no grow-in whose end could run the start callbacks, so they stay
// unrun even after 0.5 s. Hide runs the end callbacks and empties the stack before it returns; the
// object itself is checked for destruction a frame later.
TEST_F(DialogTest, PlainDialogClosesAtOnceWithTheClickAndNeverStarts) {
    Dialog* d = Push(kPlain);
    int started = 0, ended = 0;
    d->SetOnStartEndAction([&] { ++started; });
    d->SetOnHideCompleteAction([&] { ++ended; });
    engine::Handle<Dialog> h(d);
    Run(0.5f);
    d->Hide();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(Played(kClick), 1);
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(started, 0);
}

TEST_F(DialogTest, MovingDialogSlidesInAndOut) {
    RegisterDialog("UIPrefabs/Test/Moved", Dialog::AnimationType::Move);
    Dialog* d = Push("UIPrefabs/Test/Moved");
    engine::Handle<Dialog> h(d);
    EXPECT_NEAR(d->animationPart->transform().localPosition().x, Dialog::kMoveOffX, 1e-3f);
    Run(0.35f);
    EXPECT_NEAR(d->animationPart->transform().localPosition().x, 0, 1e-3f);
    d->Hide();
    Run(0.25f);
    EXPECT_FALSE(h);
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(DialogTest, HideAndCleanUpIsSilent) {
    Dialog* d = Push(kScaled);
    engine::Handle<Dialog> h(d);
    // Called during the grow-in, this skips both the click and the scale-out, so one frame is
    // enough for the dialog to go.
    d->HideAndCleanUp();
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(Played(kClick), 0);
    EXPECT_EQ(leftLevel, 0);
    PressKey(engine::Key::Escape);
    EXPECT_EQ(leftLevel, 1);  // the stack emptied, so the back button is the level's again
}

TEST_F(DialogTest, HidingWhileGrowingSkipsTheStartCallbacks) {
    Dialog* d = Push(kScaled);
    int started = 0;
    d->SetOnStartEndAction([&] { ++started; });
    Run(0.1f);
    d->Hide();
    // Brings the total to 0.4 s, beyond the normal end of the grow-in, which shows that the start
    // callbacks were dropped and not merely late.
    Run(0.3f);
    EXPECT_EQ(started, 0);
}

TEST_F(DialogTest, TabletsUseTheirOwnScale) {
    struct Case {
        engine::Vec2 screen;
        float scaleToTablet, expected;
    };
    // The 1536 by 2048 screen has a width to height ratio of 0.75 and counts as a tablet; 1080 by
    // 2340 is about 0.46 and does not, so its 0.9 is ignored. The last case is a tablet with no
    // scale of its own.
    const Case cases[] = {{{1536, 2048}, 0.9f, 0.9f}, {{1080, 2340}, 0.9f, 1.0f}, {{1536, 2048}, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        engine::Canvas::SetScreenSize(c.screen);
        // to_string gives six decimals, so 0.9 becomes "UIPrefabs/Test/Tablet0.900000". The first
        // two cases share that path and register it again with equal settings, while the third
        // gets its own.
        const std::string path = "UIPrefabs/Test/Tablet" + std::to_string(c.scaleToTablet);
        RegisterDialog(path, Dialog::AnimationType::Scale, c.scaleToTablet);
        Dialog* d = Push(path);
        Run(0.35f);
        EXPECT_NEAR(PanelScale(d), c.expected, 1e-5f);
        d->HideAndCleanUp();
        Frame();
    }
}

TEST_F(DialogTest, CallbackListsIgnoreNulls) {
    Dialog* d = Push(kScaled);
    d->AddOnHideCompleteAction([] {});
    // Set replaces the whole list, so a null empties it, whereas Add with a null leaves the list
    // as it was.
    d->SetOnHideCompleteAction(nullptr);
    EXPECT_TRUE(d->OnHideEndActionList.empty());
    d->AddOnHideCompleteAction([] {});
    d->AddOnHideCompleteAction(nullptr);
    EXPECT_EQ(d->OnHideEndActionList.size(), 1u);
    d->SetOnStartEndAction(nullptr);
    EXPECT_TRUE(d->OnStartEndActionList.empty());
}

// The exception is caught and logged inside the hide, but it ends the hide there: later callbacks
// do not run, the dialog stays on the stack, and isHiding stays true.
TEST_F(DialogTest, AFailingHideCallbackLeavesTheDialogUp) {
    Dialog* d = Push(kPlain);
    int later = 0;
    d->AddOnHideCompleteAction([] { throw std::runtime_error("reward missing"); });
    d->AddOnHideCompleteAction([&] { ++later; });
    engine::Handle<Dialog> h(d);
    d->Hide();
    Frame();
    EXPECT_TRUE(engine::Log::RecentContains("hide-end callback failed: reward missing"));
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(h);
    EXPECT_TRUE(h->isHiding);
    EXPECT_EQ(StackSize(), 1u);
}

// The reward that failed is there the second time: the dialog, shown again, closes.
TEST_F(DialogTest, ADialogShownAgainAfterAFailedHideCanClose) {
    for (const char* path : {kPlain, kScaled}) {
        SCOPED_TRACE(path);
        Dialog* d = Push(path);
        bool rewardReady = false;
        int paid = 0;
        d->AddOnHideCompleteAction([&] {
            if (!rewardReady) throw std::runtime_error("reward missing");
            ++paid;
        });
        engine::Handle<Dialog> h(d);
        d->Hide();
        Run(0.25f);
        ASSERT_TRUE(h) << "the failed hide leaves it up";
        // Switching the object off and on clears isHiding. Without that the second Hide would be
        // ignored, as a repeated Hide is on a dialog already hiding. The callback stays in its
        // list meanwhile, so paid reaches 1 without being added again.
        d->gameObject().SetActive(false);
        d->gameObject().SetActive(true);
        EXPECT_FALSE(d->isHiding);
        Run(0.35f);
        rewardReady = true;
        d->Hide();
        Run(0.25f);
        EXPECT_FALSE(h) << "closed and destroyed";
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(StackSize(), 0u);
    }
}

TEST_F(DialogTest, AMissingTemplateIsLoggedAndChangesNothing) {
    Dialog* d = Push(kScaled);
    ASSERT_NE(d, nullptr);
    // Counted before the failed loads, to show that they leave no half-made child under the
    // canvas.
    const std::size_t children = UILoader::Existing()->gameObject().childCount();
    EXPECT_EQ(UILoader::Instance()->PushDialog("UIPrefabs/NoSuchPopup"), nullptr);
    EXPECT_TRUE(engine::Log::RecentContains("load ui failed , obj load null: UIPrefabs/NoSuchPopup"));
    EXPECT_EQ(UILoader::LoadUIStatic("UIPrefabs/NoSuchPanel"), nullptr);
    EXPECT_TRUE(engine::Log::RecentContains("load ui static failed , obj load null: UIPrefabs/NoSuchPanel"));
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_EQ(UILoader::Existing()->gameObject().childCount(), children);
    PressKey(engine::Key::Escape);  // the back button still closes the dialog
    EXPECT_TRUE(d->isHiding);
}

TEST_F(DialogTest, NoDialogCanvasTemplateMeansNoLoader) {
    // Replaces the template that SetUp registered, and must do so before anything asks for the
    // loader. The object made here has no loader on it, so Instance() gives null and the reject is
    // gone a frame later.
    scene->RegisterTemplate(std::string(UIPrefabs::canvasDialogs), [](engine::Scene& s, engine::GameObject* parent) {
        return s.CreateObject("NotACanvas", parent);
    });
    EXPECT_EQ(UILoader::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::RecentContains("no dialog canvas could be made"));
    Frame();
    EXPECT_EQ(scene->Find("NotACanvas"), nullptr);
}

TEST_F(DialogTest, DeactivatedDialogStaysStackedAndShowsAgain) {
    Dialog* d = Push(kScaled);
    Run(0.35f);
    // Deactivating takes the dialog out of DialogManager's count but not off the loader's stack,
    // so HasDialogShowing is false with one entry stacked. Activating it counts it again and
    // restarts the grow-in at 0.6.
    d->gameObject().SetActive(false);
    EXPECT_EQ(Registered(), 0);
    EXPECT_FALSE(UILoader::Existing()->HasDialogShowing());
    EXPECT_EQ(StackSize(), 1u);
    d->gameObject().SetActive(true);
    EXPECT_EQ(Registered(), 1);
    EXPECT_NEAR(PanelScale(d), 0.6f, 1e-5f);
    EXPECT_TRUE(UILoader::Existing()->HasDialogShowing());
}

TEST_F(DialogTest, RemoveAllDialogsHidesEveryOne) {
    // The plain dialog in the middle leaves the stack as soon as it hides, while its neighbours
    // still animate, so the removal has to cope with a stack that shrinks under it.
    engine::Handle<Dialog> a(Push(kScaled)), b(Push(kPlain)), c(Push(kScaled));
    UILoader::Existing()->RemoveAllDialogs();
    Run(0.25f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_EQ(Played(kClick), 3);
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(DialogTest, SecondDialogManagerRemovesItself) {
    auto* extra = scene->CreateObject("DialogManager2")->AddBehaviour<DialogManager>();
    engine::Handle<DialogManager> h(extra);
    DialogManager* first = DialogManager::Instance();
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(DialogManager::Instance(), first);
}

TEST_F(DialogTest, InfoPanelPutsTheTitleOnTheRibbonOrPlain) {
    engine::GameObject* o = UILoader::Instance()->PushDialog(std::string(UIPrefabs::panelInfo));
    ASSERT_NE(o, nullptr);
    auto* info = o->GetBehaviour<DialogInfo>();
    ASSERT_NE(info, nullptr);
    // Starts inactive so that the false passed last can be told apart from hiding: false leaves
    // the button alone, true switches it on.
    info->button->gameObject().SetActive(false);
    info->SetTitleAndMessageWithKeys("Oops", "Not enough coins", true, false);
    EXPECT_EQ(info->title->text(), "");
    EXPECT_EQ(info->ribbonTitleText->text(), "Oops");
    EXPECT_TRUE(info->titleRibbon->activeSelf());
    EXPECT_EQ(info->message->text(), "Not enough coins");
    EXPECT_FALSE(info->button->gameObject().activeSelf());  // left as it was
    info->SetTitleAndMessageWithKeys("Hello", "Welcome", false, true);
    EXPECT_EQ(info->title->text(), "Hello");
    EXPECT_FALSE(info->titleRibbon->activeSelf());
    EXPECT_TRUE(info->button->gameObject().activeSelf());

    engine::Handle<engine::GameObject> h(o);
    Run(0.35f);
    info->button->Press();
    Run(0.25f);
    EXPECT_FALSE(h);
    EXPECT_EQ(Played(kClick), 1);
}

TEST_F(DialogTest, InfoPopupClosesAtTheEndOfTheFrame) {
    auto* popup = scene->CreateObject("infoPopup")->AddBehaviour<InfoPopup>();
    engine::Handle<engine::GameObject> h(&popup->gameObject());
    popup->ClosePopup();
    Frame();
    EXPECT_FALSE(h);
}

TEST(UIPrefabsTable, PathsAreTheFolderAndTheName) {
    EXPECT_EQ(UIPrefabs::chefsCupDialog, "UIPrefabs/Events/Chef'sCupCombinedPopup");
}

}  // namespace
}  // namespace Qorbin::testing
