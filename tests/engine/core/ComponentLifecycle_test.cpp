/*
 * Steps a test host frame by frame and compares the exact order in which component hooks run.
 * Probe components append each hook to one global list; a test acts, steps the host, then takes
 * the list, which empties it for the next comparison. The later tests turn to sibling order,
 * reparenting and scene loads, both immediate and deferred.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records each hook as its tag plus the hook's name, so that calls from several probes can be told
// apart in one list.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is global and outlives the fixture, so entries left by an earlier test have to go.
    void SetUp() override { g_calls.clear(); }
    // Returns the calls made since the last Take and leaves the list empty, so each expectation
    // covers just the latest step.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
    TestHost host;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, ActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("p");
    // Awake and OnEnable have run inside AddComponent, before any frame; Start waits for the first
    // step.
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable"}));
    host.Step();
    EXPECT_EQ(Take(), (Calls{"p.Start", "p.Update"}));
    host.Step();
    EXPECT_EQ(Take(), (Calls{"p.Update"}));
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeAndStopsUpdates) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    // The parent is switched off before the probe is added. The other way round, Awake would run
    // at once inside AddComponent.
    parent->SetActive(false);
    child->AddComponent<Probe>("c");
    // The child's own flag stays true; it is inactive just because of its parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    host.Step();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
    host.Step();
    EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));  // Awake and Start run once only
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButIsAwake) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>("p");
    // AddComponent has already run Awake and OnEnable, so disabling adds OnDisable. Start is still
    // owed and comes in the first frame after the component is enabled again.
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    host.Step();
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    host.Step();
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* go = GameObject::Create("a");
    GameObject::Create("kid", go)->AddComponent<Probe>("k");
    go->AddComponent<Probe>("p");
    WeakRef<GameObject> ref(go);
    host.Step();
    Take();

    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(go->IsDestroying());
    host.Step();
    EXPECT_FALSE(ref);
    // The doomed object still gets a full frame of updates. Then teardown runs parent before
    // child, although the child's probe was added first, and each probe's OnDisable comes directly
    // before its OnDestroy.
    EXPECT_EQ(Take(), (Calls{"p.Update", "k.Update", "p.OnDisable", "p.OnDestroy", "k.OnDisable",
                             "k.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>("p");
    // The object was inactive when the probe was added, so Awake never ran and there is nothing
    // for OnDisable or OnDestroy to undo.
    Destroy(go);
    host.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without the flag, each frame would add another probe and the second expectation
            // would see extra calls.
            if (done) return;
            done = true;
            gameObject().AddComponent<Probe>("late");
        }
    };
    GameObject::Create("a")->AddComponent<Spawner>();
    host.Step();
    // The new probe wakes in the middle of the frame, inside AddComponent, but its Start and first
    // Update wait for the next step.
    EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable"}));
    host.Step();
    EXPECT_EQ(Take(), (Calls{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad")->AddComponent<Thrower>();
    // Created after the thrower, so its calls show that the frame goes on past the exception.
    GameObject::Create("good")->AddComponent<Probe>("g");
    Take();
    host.Step();
    EXPECT_EQ(Take(), (Calls{"g.Start", "g.Update"}));
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    auto* c = GameObject::Create("c", root);
    // The order a, b, c becomes c, a, b, which puts a at index 1. Moving b to 0 then gives b, c,
    // a.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->Find("c"), c);

    a->transform().SetAnchoredPosition({10, 20});
    root->transform().SetAnchoredPosition({100, 0});
    auto* other = GameObject::Create("other");
    other->transform().SetLocalScale({2, 2, 1});
    // The true keeps the world position: a stood at 100 + 10 = 110 under root, and under a parent
    // scaled by 2 that needs a local x of 110 / 2 = 55.
    a->SetParent(other, true);
    EXPECT_NEAR(a->transform().position().x, 110, 1e-4);
    EXPECT_NEAR(a->transform().localPosition().x, 55, 1e-4);
    EXPECT_EQ(root->childCount(), 2u);
    // A parent cannot move under its own child.
    root->SetParent(b);
    // The refused call changes nothing, so root still has no parent.
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadTearsDownOldSceneAndKeepsPersistentObjects) {
    SceneManager::Register("One",
                           [](Scene&) { GameObject::Create("inOne")->AddComponent<Probe>("one"); });
    SceneManager::Register("Two", [](Scene&) { GameObject::Create("inTwo"); });
    SceneManager::LoadScene("One");
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>("keep");
    DontDestroyOnLoad(keeper);
    Take();

    SceneManager::LoadScene("Two");
    // Outside a frame the load happens at once, with no step needed. The persistent object's probe
    // adds no entry, as it is neither disabled nor destroyed.
    EXPECT_EQ(Take(), (Calls{"one.OnDisable", "one.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    EXPECT_NE(host.Find("keeper"), nullptr);
    EXPECT_EQ(host.Find("inOne"), nullptr);
    EXPECT_NE(host.Find("inTwo"), nullptr);
}

TEST_F(LifecycleTest, LoadDuringAFrameWaitsForItsEndAndAsyncLoadsNextFrame) {
    SceneManager::Register("A", [](Scene&) { GameObject::Create("objA"); });
    SceneManager::Register("B", [](Scene&) { GameObject::Create("objB"); });
    struct Loader : Component {
        void Update() override {
            SceneManager::LoadScene("A");
            // Read straight after the request, so it shows that the old scene is still active
            // until the frame ends.
            seenDuringFrame = SceneManager::GetActiveScene().name();
        }
        std::string seenDuringFrame;
    };
    auto* loader = GameObject::Create("loader");
    // The loader has to survive the load of A, because l is read after it.
    DontDestroyOnLoad(loader);
    auto* l = loader->AddComponent<Loader>();
    host.Step();
    EXPECT_EQ(l->seenDuringFrame, "Untitled");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    // Otherwise its Update would ask for scene A again in the frames below.
    l->SetEnabled(false);

    auto op = SceneManager::LoadSceneAsync("B");
    // With activation held back, the load stops at 0.9 and is not done, however ready the scene
    // is. Once activation is allowed, the next step finishes it and fires completed.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    engine::ScopedConnection c206 = op->completed.Connect([&] { completed = true; });
    host.Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->SetAllowSceneActivation(true);
    host.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_NE(host.Find("objB"), nullptr);

    // An unknown name is reported in the log, not thrown.
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "no scene named Nowhere"));
}
