#pragma once
// A scene on the fixed clock with a tween engine, an overlay canvas on a
// 1080x2340 screen, the dialog registry and the sound player, and helpers that
// build UI objects and run whole seconds of frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "profile/sound_manager.h"
#include "ui/dialog_manager.h"
#include "ui/ui_effect_hooks.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_loader.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin::testing {

class UiTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        scene = std::make_unique<engine::Scene>(clock);
        tweens = std::make_unique<engine::TweenManager>(scene.get());
        scene->CreateObject("DialogManager")->AddBehaviour<DialogManager>();
        scene->CreateObject("SoundManager")->AddBehaviour<SoundManager>();
        canvas = engine::Canvas::Create(*scene, "Canvas");
        engine::Audio::Get().ClearHistory();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        tweens.reset();
        scene.reset();
        UILoader::backButtonHooks() = {};
        UIEffectHooks::Get() = {};
        UIRadialCounter::eventHooks() = {};
        UIElementAnimator::screenAnchors() = {};
        engine::Canvas::SetScreenSize({0, 0});
        engine::Input::Get().Reset();
    }

    engine::GameObject* root() { return &canvas->gameObject(); }

    // A centred UI object with an image.
    engine::Image* MakeImage(const std::string& name, engine::Vec2 position = {0, 0},
                             engine::Vec2 size = {100, 100}, engine::GameObject* parent = nullptr) {
        engine::RectTransform* rt = engine::RectTransform::Create(*scene, name, parent ? parent : root());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->gameObject().AddBehaviour<engine::Image>();
    }

    void Frame() {
        scene->Step();
        engine::Input::Get().EndFrame();
    }
    // Frames covering `seconds`, plus one for the tween that starts on the first of them.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f) + 1; ++i) Frame();
    }
    // A key press seen during one frame.
    void PressKey(engine::Key key) {
        engine::Input::Get().KeyDown(key);
        Frame();
    }

    // How many times `clip` was played since the test began.
    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& s : engine::Audio::Get().history()) n += s.clip == clip;
        return n;
    }

    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::TweenManager> tweens;
    engine::Canvas* canvas = nullptr;
};

}  // namespace Qorbin::testing
