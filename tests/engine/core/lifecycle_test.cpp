// The behaviour lifecycle: order, exactly-once callbacks, activation through
// the hierarchy, destruction (also from inside callbacks) and app events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Handle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = SceneTest;

TEST_F(Lifecycle, RunsInOrderFromCreationToDestruction) {
    GameObject* go = scene.CreateObject("baker");
    // Awake and OnEnable run inside the call that adds the behaviour, before any step.
    Recorder* a = Add(go, "a");
    EXPECT_THAT(journal.Take(), ElementsAre("a:Awake", "a:OnEnable"));

    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Update", "a:LateUpdate"));

    // Handles turn false once their object is freed. The raw pointers dangle after the next step,
    // so from there on only the handles may be tested.
    Handle<Recorder> ha(a);
    Handle<GameObject> hgo(go);
    scene.Destroy(go);
    scene.Destroy(go);  // asking twice changes nothing
    EXPECT_TRUE(go->destroyed());
    EXPECT_THAT(journal.Take(), IsEmpty()) << "destruction waits for the end of the frame";
    EXPECT_TRUE(hgo);

    // An object marked for destruction still gets this frame's Update and LateUpdate; OnDisable
    // and OnDestroy follow at its end.
    scene.Step();
    EXPECT_THAT(journal.Take(),
                ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hgo);
    scene.Step();
    EXPECT_THAT(journal.Take(), IsEmpty());
}

// An object created inside a frame callback is awoken at once but gets its
// Start and first Update on the next frame, whatever the phase it came from.
enum class Phase { Start, Update, LateUpdate };
struct SpawnCase {
    const char* name;
    Phase phase;
    std::vector<std::string> firstFrame;
};

// Each case creates "b" from a different phase of a's first frame and lists the journal expected
// for that frame.
class CreatedDuringFrame : public SceneTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(CreatedDuringFrame, WaitsForTheNextFrame) {
    Recorder* a = Add(scene.CreateObject("spawner"), "a");
    Recorder::Hook spawn = [this](Recorder& self) {
        Add(scene.CreateObject("late"), "b");
        // Clears whichever hook holds this function. Left in place, the Update and LateUpdate
        // cases would create another "b" in every frame.
        self.onStart = self.onUpdate = self.onLateUpdate = nullptr;
    };
    switch (GetParam().phase) {
        case Phase::Start: a->onStart = spawn; break;
        case Phase::Update: a->onUpdate = spawn; break;
        case Phase::LateUpdate: a->onLateUpdate = spawn; break;
    }
    // Drops a's own Awake and OnEnable, so the next Take holds the first frame alone.
    journal.Take();

    scene.Step();
    EXPECT_EQ(journal.Take(), GetParam().firstFrame);
    // The second frame is the same for the three cases: b's Start comes before any Update, then
    // both run in order of creation.
    scene.Step();
    EXPECT_THAT(journal.Take(),
                ElementsAre("b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
}

// None of the first frames contains b:Start. Even in "InStart", where the Update phase is still to
// come, "b" is left out of it.
INSTANTIATE_TEST_SUITE_P(
    Phases, CreatedDuringFrame,
    ::testing::Values(
        SpawnCase{"InStart", Phase::Start,
                  {"a:Start", "b:Awake", "b:OnEnable", "a:Update", "a:LateUpdate"}},
        SpawnCase{"InUpdate", Phase::Update,
                  {"a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}},
        SpawnCase{"InLateUpdate", Phase::LateUpdate,
                  {"a:Start", "a:Update", "a:LateUpdate", "b:Awake", "b:OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, StartRunsOnceThroughDisableAndDeactivate) {
    GameObject* go = scene.CreateObject("oven");
    Recorder* a = Add(go, "a");
    scene.Step();
    journal.Take();

    a->SetEnabled(false);
    EXPECT_THAT(journal.Take(), ElementsAre("a:OnDisable"));
    scene.Step();
    EXPECT_THAT(journal.Take(), IsEmpty());
    a->SetEnabled(true);
    // Four calls give three entries, because the repeated SetActive(false) changes nothing. The
    // frame after them shows no second Start.
    go->SetActive(false);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("a:OnEnable", "a:OnDisable", "a:OnEnable"));
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Update", "a:LateUpdate"));
}

// Start is put off, not lost: two frames pass without it while the behaviour is disabled, and it
// runs in the first frame after enabling, ahead of Update.
TEST_F(Lifecycle, DisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Recorder* a = Add(scene.CreateObject("mixer"), "a");
    a->SetEnabled(false);
    EXPECT_THAT(journal.Take(), ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
    scene.Step();
    scene.Step();
    EXPECT_THAT(journal.Take(), IsEmpty());
    a->SetEnabled(true);
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsSubtreeAndReactivatingEnablesIt) {
    GameObject* tray = scene.CreateObject("tray");
    GameObject* cake = scene.CreateObject("cake", tray);
    GameObject* cherry = scene.CreateObject("cherry", cake);
    // Set before the behaviour is added, so "g" is neither awoken nor enabled until cherry becomes
    // active itself.
    cherry->SetActive(false);
    Add(tray, "p");
    Add(cake, "c");
    Add(cherry, "g");  // inactive: not awoken yet
    scene.Step();
    journal.Take();

    // Only the effective state of the children changes. The cake keeps its own active flag, which
    // is why turning the tray back on is enough to enable it again.
    tray->SetActive(false);
    EXPECT_THAT(journal.Take(), ElementsAre("p:OnDisable", "c:OnDisable"));
    EXPECT_TRUE(cake->activeSelf());
    EXPECT_FALSE(cake->activeInHierarchy());
    scene.Step();
    EXPECT_THAT(journal.Take(), IsEmpty());

    // Cherry's own flag is still off, so reactivating the tray does not wake "g".
    tray->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("p:OnEnable", "c:OnEnable"));
    cherry->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("g:Awake", "g:OnEnable"));
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("g:Start", "p:Update", "c:Update", "g:Update",
                                            "p:LateUpdate", "c:LateUpdate", "g:LateUpdate"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* shelf = scene.CreateObject("shelf");
    shelf->SetActive(false);
    GameObject* jar = scene.CreateObject("jar");
    Add(jar, "j");
    journal.Take();
    // Moving an object can change whether it is active in the hierarchy, and the callbacks run
    // within SetParent, without waiting for a step.
    jar->SetParent(shelf);
    EXPECT_THAT(journal.Take(), ElementsAre("j:OnDisable"));
    jar->SetParent(nullptr);
    EXPECT_THAT(journal.Take(), ElementsAre("j:OnEnable"));
}

TEST_F(Lifecycle, BehaviourOnAnInactiveObjectWakesWhenTheHierarchyFirstBecomesActive) {
    GameObject* box = scene.CreateObject("box");
    GameObject* lid = scene.CreateObject("lid", box);
    box->SetActive(false);
    Add(lid, "l");
    scene.Step();
    EXPECT_THAT(journal.Take(), IsEmpty());

    // Swaps which of the two is inactive. The lid needs its own flag and its parent's at the same
    // time, and Awake waits for the first moment when both are on.
    lid->SetActive(false);
    box->SetActive(true);
    EXPECT_THAT(journal.Take(), IsEmpty()) << "lid itself is still inactive";
    lid->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("l:Awake", "l:OnEnable"));
}

// A behaviour that never got Awake gets neither OnDisable nor OnDestroy, but it is freed all the
// same, as the handle shows.
TEST_F(Lifecycle, NeverAwokenBehaviourIsDestroyedSilently) {
    GameObject* crate = scene.CreateObject("crate");
    crate->SetActive(false);
    Handle<Recorder> h(Add(crate, "z"));
    scene.Destroy(crate);
    scene.Step();
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyDisablesTheWholeSubtreeBeforeDestroyingIt) {
    GameObject* tray = scene.CreateObject("tray");
    GameObject* cake = scene.CreateObject("cake", tray);
    Add(tray, "p");
    Add(cake, "c");
    Add(cake, "d")->SetEnabled(false);
    scene.Step();
    journal.Take();

    // Teardown goes over the tree twice, parents first: once to disable, once to destroy. "d" was
    // disabled already, so it has no second OnDisable, yet it still gets OnDestroy because it had
    // been awoken.
    scene.Destroy(tray);
    scene.Step();
    EXPECT_THAT(Teardown(journal.Take()),
                ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy", "d:OnDestroy"));
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(Lifecycle, AppEventsReachOnlyActiveEnabledBehaviours) {
    Add(scene.CreateObject("on"), "a");
    Add(scene.CreateObject("off"), "d")->SetEnabled(false);
    GameObject* asleep = scene.CreateObject("asleep");
    Add(asleep, "i");
    asleep->SetActive(false);
    journal.Take();

    // No frame has run yet, so an event needs an awoken, enabled behaviour but not one that has
    // started. "d" is disabled and "i" sits on an inactive object.
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    scene.SendApplicationFocus(false);
    scene.SendApplicationFocus(true);
    scene.SendApplicationQuit();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Pause(true)", "a:Pause(false)", "a:Focus(false)",
                                            "a:Focus(true)", "a:Quit"));
}

// ---- destruction asked for from inside callbacks ----

using DestroyFromCallback = SceneTest;

TEST_F(DestroyFromCallback, UpdateDestroyingItsOwnObjectFinishesTheFrame) {
    Recorder* a = Add(scene.CreateObject("a"), "a");
    Recorder* b = Add(scene.CreateObject("b"), "b");
    // Destroying the object from Update does not cut its frame short: "a" still gets LateUpdate,
    // and "b" is not skipped.
    a->onUpdate = [this](Recorder& self) { scene.Destroy(&self.gameObject()); };
    Handle<Recorder> ha(a), hb(b);
    journal.Take();
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate",
                                            "b:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
}

TEST_F(DestroyFromCallback, OnDestroyCanDestroyAnotherObjectInTheSamePass) {
    GameObject* bread = scene.CreateObject("bread");
    GameObject* crumbs = scene.CreateObject("crumbs");
    // This request arrives while destruction is already under way. It is carried out in the same
    // step, but only after a's own teardown, so b's callbacks come last.
    Add(bread, "a")->onDestroy = [this, crumbs](Recorder&) { scene.Destroy(crumbs); };
    Add(crumbs, "b");
    Handle<GameObject> hc(crumbs);
    journal.Take();
    scene.Destroy(bread);
    scene.Step();
    EXPECT_THAT(Teardown(journal.Take()),
                ElementsAre("a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"));
    EXPECT_FALSE(hc);
}

TEST_F(DestroyFromCallback, ChildrenAddedToTheDyingTreeAreNotifiedAndFreed) {
    GameObject* bread = scene.CreateObject("bread");
    // Both additions land on a tree that is already being destroyed. They wake at once, since the
    // bread is still active, and then get a disable and destroy round of their own: "m" on the
    // bread first, then "k" on its child.
    Add(bread, "a")->onDestroy = [this](Recorder& self) {
        Add(scene.CreateObject("late", &self.gameObject()), "k");
        Add(&self.gameObject(), "m");
    };
    scene.Step();
    journal.Take();
    scene.Destroy(bread);
    scene.Step();
    EXPECT_THAT(journal.Take(),
                ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy", "k:Awake",
                            "k:OnEnable", "m:Awake", "m:OnEnable", "m:OnDisable", "k:OnDisable",
                            "m:OnDestroy", "k:OnDestroy"));
    // Compares the number of live objects with the fixture's starting value, so a late child left
    // behind would show up here.
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore_);
    scene.Step();  // nothing dangling is left in the frame lists
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(DestroyFromCallback, ObjectSpawnedByOnDestroyOutsideTheTreeSurvives) {
    GameObject* bread = scene.CreateObject("bread");
    // Created without a parent, so the crumbs are a root of their own and are not taken down with
    // the bread. They start in the following frame, like any object created during one.
    Add(bread, "a")->onDestroy = [this](Recorder&) { Add(scene.CreateObject("crumbs"), "c"); };
    scene.Destroy(bread);
    scene.Step();
    journal.Take();
    ASSERT_NE(scene.Find("crumbs"), nullptr);
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("c:Start", "c:Update", "c:LateUpdate"));
}

TEST_F(DestroyFromCallback, ABehaviourDestroyingItselfLeavesItsObject) {
    GameObject* go = scene.CreateObject("timer");
    Recorder* a = Add(go, "a");
    // Destroying only the behaviour differs from destroying its object: no LateUpdate follows, and
    // the object lives on with no behaviours.
    a->onUpdate = [this](Recorder& self) { scene.Destroy(&self); };
    Handle<Recorder> ha(a);
    Handle<GameObject> hgo(go);
    journal.Take();
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Start", "a:Update", "a:OnDisable", "a:OnDestroy"));
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hgo);
    EXPECT_EQ(go->GetBehaviour<Recorder>(), nullptr);
    EXPECT_EQ(go->behaviourCount(), 0u);
}

TEST_F(DestroyFromCallback, ClearingTheSceneFromUpdateEndsTheFrameSafely) {
    Recorder* a = Add(scene.CreateObject("a"), "a");
    Add(scene.CreateObject("b"), "b");
    // Clear takes effect at once instead of waiting for the end of the frame, so "b" is torn down
    // without its Update and no LateUpdate runs. The scene can be filled and stepped again
    // afterwards.
    a->onUpdate = [this](Recorder&) { scene.Clear(); };
    journal.Take();
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Start", "b:Start", "a:Update", "a:OnDisable",
                                            "a:OnDestroy", "b:OnDisable", "b:OnDestroy"));
    EXPECT_EQ(scene.rootCount(), 0u);
    Add(scene.CreateObject("c"), "c");
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"));
}

TEST_F(DestroyFromCallback, SteppingFromInsideAFrameIsRefused) {
    Recorder* a = Add(scene.CreateObject("a"), "a");
    // The inner Step returns after logging a message. One Update and a frame count of 1 show that
    // neither the callbacks nor the clock ran twice.
    a->onUpdate = [this](Recorder&) { scene.Step(); };
    // Empties the recent log first, so the message found below must come from this test.
    engine::Log::ClearRecent();
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
    EXPECT_EQ(clock.frameCount(), 1);
    EXPECT_TRUE(engine::Log::RecentContains("inside a frame"));
}

// ---- scene teardown ----

TEST(SceneTeardown, DeletingASceneWithLiveObjectsRunsTheirCallbacksAndFreesThem) {
    const std::size_t before = engine::Object::LiveCount();
    // The journal and the handle are declared outside the inner block because they are read after
    // the scene is gone.
    Journal journal;
    Handle<Recorder> child;
    {
        engine::Clock clock;
        engine::Scene scene(clock);
        GameObject* root = scene.CreateObject("root");
        child = scene.CreateObject("child", root)->AddBehaviour<Recorder>(journal, "c");
        // Added after the child's behaviour, yet "r" comes first in the teardown: the order
        // follows the hierarchy, not the time of adding.
        root->AddBehaviour<Recorder>(journal, "r");
        GameObject* asleep = scene.CreateObject("asleep");
        asleep->SetActive(false);
        asleep->AddBehaviour<Recorder>(journal, "z");
        GameObject* doomed = scene.CreateObject("doomed");
        doomed->AddBehaviour<Recorder>(journal, "d");
        scene.Step();
        // The ten-second delay is still running when the scene dies. The object is torn down then,
        // without waiting for it.
        scene.Destroy(doomed, 10);
        journal.Take();
        EXPECT_GT(engine::Object::LiveCount(), before);
    }
    // Each root's tree is finished before the next begins. "z" is absent because it was never
    // awoken, though the live count shows that it was freed too.
    EXPECT_THAT(journal.Take(), ElementsAre("r:OnDisable", "c:OnDisable", "r:OnDestroy", "c:OnDestroy",
                                            "d:OnDisable", "d:OnDestroy"));
    EXPECT_FALSE(child);
    EXPECT_EQ(engine::Object::LiveCount(), before);
}

TEST(SceneTeardown, CurrentFollowsTheNewestLiveSceneWhateverTheOrderTheyDie) {
    engine::Clock clock;
    auto first = std::make_unique<engine::Scene>(clock);
    auto second = std::make_unique<engine::Scene>(clock);
    EXPECT_EQ(engine::Scene::Current(), second.get());
    // Destroying the older scene must not clear the current pointer, which belongs to the newer
    // one.
    first.reset();
    EXPECT_EQ(engine::Scene::Current(), second.get());
    second.reset();
    EXPECT_EQ(engine::Scene::Current(), nullptr);
}

}  // namespace
}  // namespace coretest
