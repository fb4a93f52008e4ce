#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;
class Scene;

// Progress of an asynchronous scene load; it completes at the end of a later frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool isDone_ = false;
    bool allowSceneActivation_ = true;
    int64_t requestFrame_ = 0;
};

// Scenes are named builders. Loading replaces the active scene; objects moved into the
// persistent scene (DontDestroyOnLoad) stay.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);

    // Outside a frame the load happens at once; during a frame it happens at its end.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();
    // The active scene and the persistent one.
    static std::vector<Scene*> LoadedScenes();

    static Event<Scene&>& onSceneLoaded();

    // Called by the runtime at the end of each frame.
    static void ProcessPendingLoads();
    // Tears down every scene (with OnDestroy) and forgets the builders.
    static void ResetStatics();

private:
    friend void DontDestroyOnLoad(GameObject*);
    static void MoveToPersistent(GameObject* root);
    static void DoLoad(const std::string& name);
};

}  // namespace engine
