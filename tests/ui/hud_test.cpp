// HUD operations that read the profile: which booster buttons start hidden,
// which one a nudge shakes, the coin counter and the event buttons' gate.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "profile/player_data.h"
#include "profile/settings.h"
#include "ui/dialog.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"
#include "ui/ui_prefabs.h"
#include "ui_test_fixture.h"

namespace Qorbin::testing {
namespace {

class HudTest : public UiTest {
public:
    void SetUp() override {
        // Storage and preferences become current before any scene object exists, so that they are
        // in place when PlayerData is created.
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        UiTest::SetUp();
        profile = scene->CreateObject("playerData")->AddBehaviour<PlayerData>();
        ui = scene->CreateObject("uIManager")->AddBehaviour<UIManager>();
        ui->hud = root();
        ui->hint = Booster("hint");
        ui->targettedHint = Booster("targettedHint");
        ui->rocket = Booster("rocket");
        Frame();
    }
    // Undoes SetUp in reverse: the scene goes while storage and preferences are still current, and
    // the global pointers are cleared before the members they point to are destroyed. GameLevel is
    // static and would otherwise carry over into the next test.
    void TearDown() override {
        UiTest::TearDown();
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
        PlayerData::GameLevel = 1;
    }
    UIManager::Element Booster(const std::string& name) {
        engine::Image* image = MakeImage(name);
        image->gameObject().AddBehaviour<engine::Button>();
        return image->gameObject().AddBehaviour<UIElementAnimator>();
    }
    // The sequence is set while a shake runs and tests false once it has ended, which is why
    // callers let time pass between two nudges.
    static bool Shaking(const UIManager::Element& e) { return bool(e.Get()->vibrateSequnce); }

    // The declaration order matters: storage is built from this directory's path and prefs from
    // storage, and they are destroyed in the opposite order.
    engine::testing::TempDir storageDir;
    engine::Storage storage{storageDir.path()};
    engine::PlayerPrefs prefs{storage};
    PlayerData* profile = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(HudTest, InitHidesTheBoostersNotYetSeen) {
    // Marks one booster as seen and leaves the other two at the fresh profile's default, so both
    // outcomes show up in one Init.
    profile->SetTargettedHintSeen(true);
    ui->Init();
    EXPECT_FALSE(ui->hint.Get()->gameObject().activeSelf());
    EXPECT_TRUE(ui->targettedHint.Get()->gameObject().activeSelf());
    EXPECT_FALSE(ui->rocket.Get()->gameObject().activeSelf());
    EXPECT_EQ(ui->levelLabel, "LEVEL 1");
}

TEST_F(HudTest, ANudgeShakesOnlyASeenBooster) {
    struct Case {
        const char* name;
        bool hint, targetted, rocket, blocked;
        bool hintShakes, targettedShakes, rocketShakes;
    };
    // No case leaves more than one booster able to shake, so the expected result does not depend
    // on the random draw. The last case has all three seen and still expects none, because the
    // click blocker is up.
    const Case cases[] = {
        {"none seen", false, false, false, false, false, false, false},
        {"only the rocket", false, false, true, false, false, false, true},
        {"only the hint", true, false, false, false, true, false, false},
        {"blocked", true, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->SetHintSeen(c.hint);
        profile->SetTargettedHintSeen(c.targetted);
        profile->SetRocketSeen(c.rocket);
        ui->SetClickBlockActive(c.blocked);
        // Seeds 1 to 8 give different draws, so a pick that ignored the seen flags would be
        // unlikely to pass by luck.
        for (int draw = 0; draw < 8; ++draw) {
            engine::Random::Shared().Seed(uint64_t(draw) + 1);
            ui->ShakeRandomBooster();
            EXPECT_EQ(Shaking(ui->hint), c.hintShakes);
            EXPECT_EQ(Shaking(ui->targettedHint), c.targettedShakes);
            EXPECT_EQ(Shaking(ui->rocket), c.rocketShakes);
            // Without this wait a shake would still be running at the next check, for example the
            // rocket's when the case with just the hint begins.
            Run(0.6f);  // the shake ends
        }
    }
}

TEST_F(HudTest, TheCoinCounterStartsAtTheProfileAndCountsChanges) {
    engine::Image* image = MakeImage("coinCounter");
    auto* label = MakeImage("coinAmount", {0, 0}, {100, 100}, &image->gameObject())->gameObject().AddBehaviour<engine::Text>();
    auto* counter = image->gameObject().AddBehaviour<UICounter>();
    counter->counterText = label;
    ui->coinCounter = counter;
    profile->AddCoins(40);
    ui->InitializeCoinCounter();
    EXPECT_EQ(label->text(), "40");
    // The argument is a change and not a new total: 40 - 15 gives the 25 expected below. The label
    // counts towards it over kTextCountSeconds, so it is read after that time.
    ui->UpdateCoinCounter(-15);
    Run(UICounter::kTextCountSeconds);
    EXPECT_EQ(label->text(), "25");
}

TEST_F(HudTest, EventButtonsOpenTheirDialogOnlyWhenClickable) {
    UILoader::RegisterTemplate(*scene);
    // Counts how often the template is built, so 0 proves that the blocked click did not even load
    // the popup.
    int made = 0;
    scene->RegisterTemplate(std::string(UIPrefabs::deliciousWeekPopup), [&made](engine::Scene& s, engine::GameObject* parent) {
        ++made;
        auto* rt = engine::RectTransform::Create(s, "deliciousWeek", parent);
        rt->gameObject().AddBehaviour<Dialog>();
        return &rt->gameObject();
    });
    ui->ToggleClickOnEventButtons(false);
    ui->PushDeliciousWeekPopup();
    EXPECT_EQ(made, 0) << "ignored on the success popup";
    ui->ToggleClickOnEventButtons(true);
    ui->PushDeliciousWeekPopup();
    EXPECT_EQ(made, 1);
    UILoader* loader = UILoader::Existing();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->dialogStack.size(), 1u);
    // The template above leaves resourcePath unset, so the value found here was filled in by the
    // push.
    EXPECT_EQ(loader->dialogStack.back().Get()->resourcePath, UIPrefabs::deliciousWeekPopup);
}

TEST_F(HudTest, TheBackButtonClicksOnceWhetherItClosesADialogOrLeaves) {
    constexpr const char* kClick = "Sounds/button_click";
    UILoader::RegisterTemplate(*scene);
    scene->RegisterTemplate("Dialog", [](engine::Scene& s, engine::GameObject* parent) {
        auto* rt = engine::RectTransform::Create(s, "dialog", parent);
        rt->gameObject().AddBehaviour<Dialog>();
        return &rt->gameObject();
    });
    engine::Button* back = MakeImage("backButton")->gameObject().AddBehaviour<engine::Button>();
    ui->backButton = back;
    ui->Init();
    UILoader* loader = UILoader::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->PushDialog("Dialog"), nullptr);

    // The dialog takes this press and plays the click while hiding. If the button added its own,
    // the count would already be 2 here; that second click belongs to the next press, when the
    // stack is empty.
    back->Press();
    Frame();
    EXPECT_TRUE(loader->dialogStack.empty()) << "back closed the dialog";
    EXPECT_EQ(Played(kClick), 1) << "the hiding dialog's click only";

    back->Press();
    EXPECT_EQ(Played(kClick), 2) << "back to its default action, with its own click";
}

TEST_F(HudTest, BackOnTheHomeScreenAfterTheSettingsClosedThemselvesLeavesNothing) {
    UILoader::RegisterTemplate(*scene);
    Settings::RegisterTemplate(*scene);
    engine::Button* back = MakeImage("backButton")->gameObject().AddBehaviour<engine::Button>();
    ui->backButton = back;
    ui->levelButton = Booster("levelButton");
    ui->Init();
    ui->PushSettingsMenu();
    Run(0.4f);
    ASSERT_TRUE(ui->SettingsMenuOpen());
    // Closes the menu from its own side, without the back button, so UIManager has to notice by
    // itself that SettingsMenuOpen has become false.
    ui->settingsMenu.Get()->GetBehaviour<Settings>()->CloseMenu();  // its own close button
    Run(0.4f);
    ASSERT_FALSE(ui->SettingsMenuOpen());

    // A leftover action would show as a disabled play button or a raised click blocker. Both are
    // checked straight after the key, before time could undo them.
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(ui->GetPlayButton()->interactable()) << "no trip home replayed on the home screen";
    EXPECT_FALSE(ui->clickBlockActive);
}

}  // namespace
}  // namespace Qorbin::testing
