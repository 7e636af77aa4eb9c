// Scene services: destruction timing, searches, templates, sibling order,
// re-parenting rules and frame systems.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Handle;
using ::testing::ElementsAre;

// ---- Destroy: end of frame vs after a delay of frame time ----

struct DestroyCase {
    // Becomes part of the generated test name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    // Counted in scaled frame time, which is why timeScale changes the number of steps.
    float delay;
    float timeScale;
    bool fromUpdate;  // asked inside the first frame's Update instead of between frames
    // Steps taken after the setup until the handle is null; -1 means the target outlived the 200
    // steps StepsUntilGone allows.
    int stepsUntilGone;
};

class DestroyTiming : public SceneTest, public ::testing::WithParamInterface<DestroyCase> {};

// Each case makes one destroy request, either between frames or inside an Update, then counts
// steps until the weak handle goes null. The raw pointer can't be used for that, as it would
// dangle.
TEST_P(DestroyTiming, GoesAtTheEndOfTheDueFrame) {
    const DestroyCase& c = GetParam();
    // With the clock already running, a delay wrongly measured from time zero would give a
    // different count.
    for (int i = 0; i < 3; ++i) scene.Step();  // not at time zero
    clock.SetTimeScale(c.timeScale);
    GameObject* target = scene.CreateObject("target");
    Handle<GameObject> h(target);
    if (c.fromUpdate) {
        Recorder* r = Add(scene.CreateObject("asker"), "r");
        scene.Step();  // let it start, so the request lands in the next frame's Update
        // The hook clears itself so the request is made once; repeating it each frame would blur
        // which request set the due time. The frame that runs it counts as step 1 in
        // StepsUntilGone.
        r->onUpdate = [this, target, &c](Recorder& self) {
            scene.Destroy(target, c.delay);
            self.onUpdate = nullptr;
        };
    } else {
        scene.Destroy(target, c.delay);
    }
    EXPECT_EQ(StepsUntilGone(h), c.stepsUntilGone);
}

// Half a second takes 30 steps, so a step is about 1/60 s. Asked from Update, the count is 31,
// because the first step's time has already been added when the request arrives. Half speed
// doubles 30 to 60. At time scale 0 a delayed request never comes due, yet a zero delay still
// takes effect at the end of the frame.
INSTANTIATE_TEST_SUITE_P(
    Delays, DestroyTiming,
    ::testing::Values(DestroyCase{"Now", 0, 1, false, 1},
                      DestroyCase{"NowFromUpdate", 0, 1, true, 1},
                      DestroyCase{"OneFrame", engine::Clock::kFixedStep, 1, false, 1},
                      DestroyCase{"HalfSecond", 0.5f, 1, false, 30},
                      DestroyCase{"HalfSecondFromUpdate", 0.5f, 1, true, 31},
                      DestroyCase{"HalfSecondAtHalfSpeed", 0.5f, 0.5f, false, 60},
                      DestroyCase{"NeverWhilePaused", 0.5f, 0, false, -1},
                      DestroyCase{"NowWhilePaused", 0, 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using Destroying = SceneTest;

// A request without delay marks the object at once but frees it only in the next Step, so reading
// now->destroyed() is still valid here. A delayed request leaves no mark until it is due.
TEST_F(Destroying, DelayedTargetStaysFindableUntilDue) {
    GameObject* now = scene.CreateObject("now");
    GameObject* later = scene.CreateObject("later");
    scene.Destroy(now);
    scene.Destroy(later, 1);
    EXPECT_TRUE(now->destroyed());
    EXPECT_EQ(scene.Find("now"), nullptr) << "marked objects are not found";
    EXPECT_FALSE(later->destroyed());
    EXPECT_EQ(scene.Find("later"), later);
    // The delay of 1 would need many steps, so the single Step below proves that the immediate
    // request took over.
    scene.Destroy(later);  // an earlier request wins over the delayed one
    Handle<GameObject> h(later);
    scene.Step();
    EXPECT_FALSE(h);
}

// Only the tray is destroyed by name; its child and the child's behaviour must go with it, and
// handles of both kinds must notice.
TEST_F(Destroying, HandlesToTheSubtreeAndItsBehavioursGoNull) {
    GameObject* tray = scene.CreateObject("tray");
    GameObject* cake = scene.CreateObject("cake", tray);
    Handle<GameObject> hcake(cake);
    Handle<Recorder> hrec(Add(cake, "c"));
    Handle<GameObject> htray(tray);
    scene.Destroy(tray);
    scene.Step();
    EXPECT_FALSE(htray);
    EXPECT_FALSE(hcake);
    EXPECT_FALSE(hrec);
    EXPECT_EQ(hrec.Get(), nullptr);
}

// ---- Find and FindObjectOfType ----

class Oven : public engine::Behaviour {};
// Empty types, told apart only by the type searches.
class Cookie : public engine::Behaviour {};

// Two trees: kitchen/oven/tray/cookie and pantry/jar. Only tray and pantry are switched off, so
// cookie and jar are inactive through their parents.
class Searching : public SceneTest {
protected:
    void SetUp() override {
        kitchen = scene.CreateObject("kitchen");
        oven = scene.CreateObject("oven", kitchen);
        tray = scene.CreateObject("tray", oven);
        cookie = scene.CreateObject("cookie", tray);
        pantry = scene.CreateObject("pantry");
        jar = scene.CreateObject("jar", pantry);
        kitchenOven = oven->AddBehaviour<Oven>();
        jarOven = jar->AddBehaviour<Oven>();
        cookieBehaviour = cookie->AddBehaviour<Cookie>();
        tray->SetActive(false);
        pantry->SetActive(false);
    }
    GameObject *kitchen, *oven, *tray, *cookie, *pantry, *jar;
    Oven *kitchenOven, *jarOven;
    Cookie* cookieBehaviour;
};

// A plain name matches at any depth, while a query with slashes is a path from a root.
// "kitchen/oven/tray/cookie" fails because tray is off, and "kitchen/jar" would fail anyway, as
// jar is under pantry.
TEST_F(Searching, FindSkipsInactiveObjects) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    const Case cases[] = {
        {"oven", oven},   {"kitchen/oven", oven},   {"tray", nullptr},
        {"cookie", nullptr}, {"kitchen/oven/tray/cookie", nullptr},
        {"jar", nullptr}, {"pantry", nullptr},       {"kitchen/jar", nullptr},
        {"missing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(scene.Find(c.query), c.expected) << c.query;
    // Switching on the parent is enough: cookie was never switched off itself.
    tray->SetActive(true);
    EXPECT_EQ(scene.Find("cookie"), cookie);
    EXPECT_EQ(scene.Find("kitchen/oven/tray/cookie"), cookie);
    // Find on an object takes a path relative to that object, so "kitchen" is left out.
    EXPECT_EQ(kitchen->Find("oven/tray"), tray);
}

TEST_F(Searching, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    EXPECT_EQ(scene.FindObjectOfType<Oven>(), kitchenOven);
    EXPECT_EQ(scene.FindObjectOfType<Cookie>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Cookie>(true), cookieBehaviour);
    EXPECT_THAT(scene.FindObjectsOfType<Oven>(), ElementsAre(kitchenOven));
    // The order is checked too: the kitchen's oven was created first and also comes first in the
    // tree.
    EXPECT_THAT(scene.FindObjectsOfType<Oven>(true), ElementsAre(kitchenOven, jarOven));
}

TEST_F(Searching, ObjectsMarkedForDestructionAreNotFound) {
    // The singleton fallback search must not pick a duplicate that is on its way out.
    scene.Destroy(oven);
    // The kitchen's oven is marked and the jar's is inactive, so the plain search finds nothing.
    // Asking for inactive ones lifts the second rule but not the first.
    EXPECT_EQ(scene.FindObjectOfType<Oven>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Oven>(true), jarOven);
    EXPECT_EQ(scene.Find("oven"), nullptr);
    // This destroys the behaviour alone. The jar stays, but GetBehaviour must stop returning the
    // marked behaviour before any Step has run.
    scene.Destroy(jarOven);
    EXPECT_EQ(jar->GetBehaviour<Oven>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Oven>(true), nullptr);
}

// ---- templates ----

// Looks for its button in Awake, the way dialogs wire themselves.
class Popup : public engine::Behaviour {
public:
    GameObject* button = nullptr;
    bool awoken = false;

protected:
    // Depends on the children being there already: if Awake ran inside AddBehaviour, the search
    // would find no button.
    void Awake() override {
        awoken = true;
        button = gameObject().Find("buyButton");
    }
};

using Templates = SceneTest;

// The template adds Popup before it creates the button, so the button is found only if Instantiate
// holds Awake back until the builder has returned.
TEST_F(Templates, InstantiateBuildsTheWholeTreeBeforeItWakes) {
    scene.RegisterTemplate("UIPrefabs/BoosterPopup", [](engine::Scene& s, GameObject* parent) {
        GameObject* root = s.CreateObject("BoosterPopup", parent);
        root->AddBehaviour<Popup>();
        s.CreateObject("buyButton", root);
        return root;
    });
    GameObject* canvas = scene.CreateObject("canvas");
    EXPECT_TRUE(scene.HasTemplate("UIPrefabs/BoosterPopup"));

    GameObject* first = scene.Instantiate("UIPrefabs/BoosterPopup", canvas);
    GameObject* second = scene.Instantiate("UIPrefabs/BoosterPopup", canvas);
    ASSERT_NE(first, nullptr);
    // Every call runs the builder anew; no instance is shared.
    ASSERT_NE(second, first);
    EXPECT_EQ(first->parent(), canvas);
    EXPECT_EQ(canvas->childCount(), 2u);
    Popup* popup = first->GetBehaviour<Popup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->awoken);
    // Compared with the button under first, since second has one of the same name. The null check
    // below rules out two nulls matching.
    EXPECT_EQ(popup->button, first->Find("buyButton"));
    EXPECT_NE(popup->button, nullptr);
}

// Nothing wakes while the scope is open, even on an object that existed before it. On closing,
// Awake comes before OnEnable; Start is not in the list because no Step has run.
TEST_F(Templates, ABuildScopeHoldsAwakeUntilItCloses) {
    GameObject* go = scene.CreateObject("loader");
    {
        engine::Scene::BuildScope scope(scene);
        Add(go, "a");
        GameObject* hidden = scene.CreateObject("hidden");
        Add(hidden, "h");
        hidden->SetActive(false);  // inactive when the scope closes: stays asleep
        EXPECT_THAT(journal.lines, ::testing::IsEmpty());
    }
    EXPECT_THAT(journal.Take(), ElementsAre("a:Awake", "a:OnEnable"));
}

// The builder creates its object as a root, and Instantiate then moves it under the requested
// parent. A root count of 1 leaves just the counter.
TEST_F(Templates, TemplateIgnoringItsParentIsStillPlacedUnderIt) {
    scene.RegisterTemplate("Bakery/CustomerObject",
                           [](engine::Scene& s, GameObject*) { return s.CreateObject("customer"); });
    GameObject* counter = scene.CreateObject("counter");
    GameObject* made = scene.Instantiate("Bakery/CustomerObject", counter);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), counter);
    EXPECT_EQ(scene.rootCount(), 1u);
}

// An unknown path must leave the scene untouched, with no half-made object among the roots.
TEST_F(Templates, UnknownPathGivesNullAndAnErrorLine) {
    engine::Log::ClearRecent();
    EXPECT_FALSE(scene.HasTemplate("UIPrefabs/Missing"));
    EXPECT_EQ(scene.Instantiate("UIPrefabs/Missing"), nullptr);
    ASSERT_FALSE(engine::Log::Recent().empty());
    EXPECT_EQ(engine::Log::Recent().back().level, engine::LogLevel::Error);
    EXPECT_EQ(engine::Log::Recent().back().text, "Template not found: UIPrefabs/Missing");
    EXPECT_EQ(scene.rootCount(), 0u);
}

// ---- hierarchy ----

class Hierarchy : public SceneTest {
protected:
    void SetUp() override {
        shelf = scene.CreateObject("shelf");
        // Creation order is sibling order, so the shelf starts as abcd.
        for (const char* n : {"a", "b", "c", "d"}) scene.CreateObject(n, shelf);
    }
    GameObject* Named(const char* n) { return shelf->Find(n); }
    // The names are single letters, so joining them gives a string such as "bacd" that shows the
    // whole order.
    std::string Order() const {
        std::string s;
        for (std::size_t i = 0; i < shelf->childCount(); ++i) s += shelf->child(i)->name();
        return s;
    }
    GameObject* shelf = nullptr;
};

TEST_F(Hierarchy, SiblingOrderOperations) {
    struct Case {
        const char* name;
        std::function<void()> op;
        const char* order;
    };
    // SetSiblingIndex names the final place, counted after the object is taken out: a to 2 turns
    // abcd into bcad, not bacd. Indices out of range are clamped, so 99 means last and -5 means
    // first.
    const Case cases[] = {
        {"b first", [this] { Named("b")->SetAsFirstSibling(); }, "bacd"},
        {"b last", [this] { Named("b")->SetAsLastSibling(); }, "acdb"},
        {"a to 2", [this] { Named("a")->SetSiblingIndex(2); }, "bcad"},
        {"d to 0", [this] { Named("d")->SetSiblingIndex(0); }, "dabc"},
        {"c past end", [this] { Named("c")->SetSiblingIndex(99); }, "abdc"},
        {"c below 0", [this] { Named("c")->SetSiblingIndex(-5); }, "cabd"},
        {"a out and back", [this] {
             // The pointer is kept because Named searches under the shelf and can't find a once it
             // is detached. Coming back puts it last, not in its old place.
             GameObject* a = Named("a");
             a->SetParent(nullptr);
             a->SetParent(shelf);
         }, "bcda"},
    };
    for (const Case& c : cases) {
        // Put the shelf back to abcd.
        for (const char* n : {"a", "b", "c", "d"}) Named(n)->SetAsLastSibling();
        // Sending a, b, c and d to the end in turn gives abcd from any earlier order, so cases
        // don't depend on each other.
        ASSERT_EQ(Order(), "abcd");
        c.op();
        EXPECT_EQ(Order(), c.order) << c.name;
        // The index an object reports must agree with its actual place in the parent's list after
        // each move.
        for (std::size_t i = 0; i < shelf->childCount(); ++i) {
            EXPECT_EQ(shelf->child(i)->GetSiblingIndex(), int(i)) << c.name;
        }
    }
}

TEST_F(Hierarchy, RootsHaveASiblingOrderToo) {
    GameObject* other = scene.CreateObject("other");
    // The shelf from SetUp is root 0, so the new root gets index 1.
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(scene.root(0), other);
    EXPECT_EQ(shelf->GetSiblingIndex(), 1);
}

// Both forms are tried: a parent under its own descendant, and an object under itself. Each
// refusal leaves the tree as it was and logs one line, hence the count of 2.
TEST_F(Hierarchy, ParentingIntoOwnSubtreeIsRefusedAndLogged) {
    GameObject* a = Named("a");
    GameObject* leaf = scene.CreateObject("leaf", a);
    engine::Log::ClearRecent();
    shelf->SetParent(leaf);
    a->SetParent(a);
    EXPECT_EQ(shelf->parent(), nullptr);
    EXPECT_EQ(a->parent(), shelf);
    EXPECT_TRUE(leaf->IsChildOf(shelf));
    EXPECT_FALSE(shelf->IsChildOf(leaf));
    EXPECT_EQ(engine::Log::Recent().size(), 2u);
    EXPECT_TRUE(engine::Log::RecentContains("cannot become a child of its own subtree"));
}

// ---- frame systems ----

struct Stepper : engine::FrameSystem {
    Stepper(Journal& j, std::string t) : journal(j), tag(std::move(t)) {}
    // The tag is written before the hook runs, so a system's own line precedes whatever its hook
    // causes.
    void Step(const engine::Clock&) override {
        journal.lines.push_back(tag);
        if (hook) hook();
    }
    Journal& journal;
    std::string tag;
    std::function<void()> hook;
};

using FrameSystems = SceneTest;

// Systems run by ascending order number, not by registration: early is added last but has -1.
TEST_F(FrameSystems, StepBetweenUpdateAndLateUpdateInOrder) {
    Add(scene.CreateObject("a"), "a");
    Stepper early(journal, "early"), late(journal, "late"), gone(journal, "gone");
    scene.AddFrameSystem(&late, 5);
    scene.AddFrameSystem(&gone, 5);
    scene.AddFrameSystem(&early, -1);
    // Removal happens in the middle of the pass, before gone has had its turn, and must already
    // hold for that same frame.
    early.hook = [this, &gone] { scene.RemoveFrameSystem(&gone); };
    // Drops the Awake and OnEnable lines that adding the recorder wrote.
    journal.Take();
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Start", "a:Update", "early", "late", "a:LateUpdate"));
    scene.RemoveFrameSystem(&late);
    scene.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("a:Update", "early", "a:LateUpdate"));
}

}  // namespace
}  // namespace coretest
