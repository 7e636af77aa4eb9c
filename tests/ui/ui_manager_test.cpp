// The stand-in screen flow: a solved level's popup returns home by itself.

#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "progression/success_popup.h"

namespace Qorbin {
namespace {

class UIManagerFlow : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) scene->Step();
    }
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    UIManager* ui = scene->CreateObject("uiManager")->AddBehaviour<UIManager>();

    ~UIManagerFlow() override {
        tweens.reset();
        scene.reset();
    }
};

TEST_F(UIManagerFlow, TheSuccessPopupReturnsHomeByItself) {
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        if (registered) SuccessPopup::RegisterTemplates(*scene);
        ui->autoStartNextLevel = false;
        ui->PushSuccessPopup();
        EXPECT_EQ(ui->screen, UIManager::Screen::SuccessPopup);
        EXPECT_FALSE(ui->eventButtonsClickable);
        Run(0.6f);
        EXPECT_EQ(ui->successPopupObject.Get() != nullptr, registered);
        Run(ui->successPopupSeconds + 0.6f);
        EXPECT_EQ(ui->screen, UIManager::Screen::Home);
        EXPECT_TRUE(ui->eventButtonsClickable);
        EXPECT_FALSE(ui->clickBlockActive);
        EXPECT_EQ(ui->successPopupObject.Get(), nullptr) << "the popup is gone";
        scene->Step();
    }
}

}  // namespace
}  // namespace Qorbin
