#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
};

// Never destroyed at exit: components reach other systems' state from their destructors, and
// by then that state may be gone (a lost display ends the process from inside Xlib). Hosts
// tear the tree down in order before a normal exit, so only that path leaves it standing.
SceneState& Scenes() {
    static SceneState& state = *new SceneState;
    return state;
}

void TearDownScene(Scene& scene) {
    auto roots = scene.GetRootGameObjects();
    for (GameObject* r : roots) ComponentLifecycle::TearDown(*r);
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    Scenes().builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
    return Scenes().builders.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("[SceneManager] no scene named " + name);
        return;
    }
    // Loading deletes the old scene's objects, so it never runs under a frame or a tree walk.
    if (Runtime::InFrame() || SceneTree::Walking()) {
        Scenes().pending = name;
    } else {
        DoLoad(name);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->requestFrame_ = Time::frameCount();
    if (!Has(name)) {
        Log::Error("[SceneManager] no scene named " + name);
        op->isDone_ = true;
        op->progress_ = 1;
        return op;
    }
    Scenes().async.push_back(op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return *Scenes().active;
}
Scene& SceneManager::PersistentScene() {
    return *Scenes().persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return {Scenes().active.get(), Scenes().persistent.get()};
}

Event<Scene&>& SceneManager::onSceneLoaded() {
    static Event<Scene&> event;
    return event;
}

void SceneManager::ProcessPendingLoads() {
    auto& s = Scenes();
    if (!s.pending.empty()) {
        DoLoad(std::exchange(s.pending, {}));
    }
    // An asynchronous load is ready in the frame after the request and activates when allowed.
    auto ops = s.async;
    for (auto& op : ops) {
        if (Time::frameCount() <= op->requestFrame_) continue;
        op->progress_ = 0.9f;
        if (!op->allowSceneActivation_) continue;
        std::erase(s.async, op);
        DoLoad(op->sceneName_);
        op->progress_ = 1;
        op->isDone_ = true;
        op->completed.Invoke();
    }
}

void SceneManager::DoLoad(const std::string& name) {
    auto& s = Scenes();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    TearDownScene(*s.active);
    ComponentLifecycle::ProcessDestroys();
    s.active = std::make_unique<Scene>(name);
    it->second(*s.active);
    onSceneLoaded().Invoke(*s.active);
}

void SceneManager::MoveToPersistent(GameObject* root) {
    auto& s = Scenes();
    if (root->scene_ == s.persistent.get()) return;
    std::unique_ptr<GameObject> owned;
    root->DetachFromOwner(owned);
    root->scene_ = s.persistent.get();
    s.persistent->roots_.push_back(std::move(owned));
}

void SceneManager::ResetStatics() {
    auto& s = Scenes();
    TearDownScene(*s.active);
    TearDownScene(*s.persistent);
    ComponentLifecycle::ResetStatics();
    s.active = std::make_unique<Scene>("Untitled");
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    s.builders.clear();
    s.pending.clear();
    s.async.clear();
    onSceneLoaded().Clear();
}

}  // namespace engine
