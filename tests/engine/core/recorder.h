#pragma once
// Test helpers for the core: a behaviour that writes every callback it gets to
// a journal ("tag:Event"), with hooks to act from inside a callback, and a
// fixture whose scene is torn down before checking that no Object outlived it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"

namespace coretest {

struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Recorder : public engine::Behaviour {
public:
    using Hook = std::function<void(Recorder&)>;
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    Hook onAwake, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)", {}); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)", {}); }
    void OnApplicationQuit() override { Note("Quit", {}); }

private:
    void Note(const char* what, Hook hook) {  // by value: a hook may reset itself
        journal_.lines.push_back(tag_ + ":" + what);
        if (hook) hook(*this);
    }
    Journal& journal_;
    std::string tag_;
};

// Keeps only the teardown lines (OnDisable / OnDestroy).
inline std::vector<std::string> Teardown(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.find(":OnD") != std::string::npos) out.push_back(l);
    }
    return out;
}

class SceneTest : public ::testing::Test {
protected:
    void TearDown() override {
        sceneHolder_.reset();
        EXPECT_EQ(engine::Object::LiveCount(), liveBefore_) << "objects outlived their scene";
    }
    Recorder* Add(engine::GameObject* object, std::string tag) {
        return object->AddBehaviour<Recorder>(journal, std::move(tag));
    }
    // Steps until the handle goes null; the number of steps, or -1 if it survives `limit`.
    template <class T>
    int StepsUntilGone(engine::Handle<T> h, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            scene.Step();
            if (!h) return i;
        }
        return -1;
    }

    std::size_t liveBefore_ = engine::Object::LiveCount();
    engine::Clock clock;
    Journal journal;
    std::optional<engine::Scene> sceneHolder_{std::in_place, clock};
    engine::Scene& scene = *sceneHolder_;
};

}  // namespace coretest
