/*
 * Covers how singletons, timed actions and guarded callbacks come and go with the engine objects
 * that own them. Tests that need an engine build a TestHost first, create objects and move time on
 * by stepping frames. After a Destroy the host is stepped before the result is checked, and the
 * delay tests count 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "src/framework/AutoDestroy.h"
#include "src/framework/DelayEx.h"
#include "src/framework/Singleton.h"
#include "src/framework/SingletonAuto.h"
#include "src/framework/SingletonScene.h"
#include "src/persistence/MeMethod.h"

using namespace engine;
using namespace FrameWork;

namespace Tile {
struct Counter {
    int value = 0;
};
// The namespace matters: the tests expect the qualified names Tile.Manager and Tile.Music, with a
// dot.
class Manager : public SingletonScene<Manager> {};
class Music : public SingletonAuto<Music> {};
}  // namespace Tile

TEST(Singleton, CreatesOnFirstUseAndAgainAfterDestroy) {
    Singleton<Tile::Counter>::Instance().value = 7;
    EXPECT_EQ(Singleton<Tile::Counter>::GetInstance().value, 7);
    Singleton<Tile::Counter>::DestroyInstance();
    EXPECT_EQ(Singleton<Tile::Counter>::Instance().value, 0);
}

TEST(SingletonScene, RegistersOnCreationAndClearsOnDestruction) {
    TestHost host;
    // Asking for a missing scene singleton gives null and a warning; unlike SingletonAuto below,
    // it creates nothing.
    EXPECT_EQ(Tile::Manager::Instance(), nullptr);
    EXPECT_TRUE(host.log().Contains(LogLevel::Warning, "Tile.Manager"));
    EXPECT_FALSE(Tile::Manager::haveInstance());

    auto* root = GameObject::Create("root");
    auto* m = Tile::Manager::Init(root);
    EXPECT_EQ(m->gameObject().name(), "Tile.Manager");
    EXPECT_EQ(m->gameObject().parent(), root);
    EXPECT_EQ(Tile::Manager::Instance(), m);
    // Destroying the parent takes the manager with it, and the registration is gone once the frame
    // has run.
    Destroy(root);
    host.Step();
    EXPECT_FALSE(Tile::Manager::haveInstance());
}

TEST(SingletonScene, DontDestroySurvivesASceneLoad) {
    TestHost host;
    SceneManager::Register("Next", [](Scene&) {});
    auto* m = GameObject::Create("keep")->AddComponent<Tile::Manager>();
    m->SetDontDestroy(true);
    SceneManager::LoadScene("Next");
    EXPECT_EQ(Tile::Manager::Instance(), m);
}

TEST(SingletonAuto, CreatesUnderAPersistentHolder) {
    TestHost host;
    EXPECT_FALSE(Tile::Music::haveInstance());
    Tile::Music* music = Tile::Music::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(Tile::Music::haveInstance());
    EXPECT_EQ(music->gameObject().name(), "Tile.Music");
    EXPECT_EQ(music->gameObject().parent()->name(), "SingletonAuto");
    EXPECT_EQ(Tile::Music::GetInstance(), music);

    SceneManager::Register("Other", [](Scene&) {});
    SceneManager::LoadScene("Other");
    EXPECT_EQ(Tile::Music::Instance(), music);
}

TEST(DelayEx, RunsTheActionAfterTheDelayAndEndsWithItsOwner) {
    TestHost host;
    struct Owner : Component {};
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    auto* doomed = GameObject::Create("d")->AddComponent<Owner>();
    int fired = 0, doomedFired = 0;
    DelayEx::DelayDoAction(owner, 0.5f, [&] { ++fired; });
    DelayEx::DelayDoAction(owner, 0.1f, nullptr);  // no action: nothing to call
    DelayEx::DelayDoAction(doomed, 0.5f, [&] { ++doomedFired; });
    Destroy(&doomed->gameObject());
    // 29 frames are 29/60 s, just short of 0.5 s, and the next one reaches it. The doomed action
    // stays at 0 because its owner was destroyed before the delay ran out.
    host.StepFrames(29);
    EXPECT_EQ(fired, 0);
    host.Step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(doomedFired, 0);
}

TEST(AutoDestroy, RemovesItsObjectAfterDelayTime) {
    TestHost host;
    auto* go = GameObject::Create("fx");
    go->AddComponent<AutoDestroy>()->delayTime = 1.0f;
    // A weak reference lets the test ask whether the object is gone without touching a dead
    // pointer.
    WeakRef<GameObject> ref(go);
    host.StepFrames(60);  // starts in frame 1, so the delay ends in frame 61
    EXPECT_TRUE(ref);
    host.Step();
    EXPECT_FALSE(ref);
}

TEST(MeMethod, CallsOnlyWhileItsHostLives) {
    TestHost host;
    auto* go = GameObject::Create("host");
    int calls = 0;
    MeMethod m{go, [&] { ++calls; }};
    // The return value tells whether the action ran, so a call after the host's end gives false
    // and leaves the count at 1.
    EXPECT_TRUE(m.Invoke());
    Destroy(go);
    host.Step();
    EXPECT_FALSE(m.Invoke());
    EXPECT_EQ(calls, 1);
}
