/*
 * Creates one component per type on first use and hands out the same one until it is destroyed.
 * The persistent holder is shared by all these types, and being a template each type has its own
 * instance_, so the holder is looked up by name.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "src/framework/TypeName.h"

namespace FrameWork {

// A scene component created on demand: its object is named after the type, kept across scene
// loads, under a holder object "SingletonAuto" that also survives loads.
template <class T>
class SingletonAuto : public engine::Component {
public:
    static constexpr const char* kHolderName = "SingletonAuto";

    static T* Instance() {
        if (instance_) return instance_;
        engine::GameObject* holder = FindHolder();
        if (!holder) {
            holder = engine::GameObject::Create(kHolderName);
            engine::DontDestroyOnLoad(holder);
        }
        // Only the holder is marked to survive loads; the object persists as its child.
        engine::GameObject* object = engine::GameObject::Create(FullTypeName<T>(), holder);
        instance_ = object->AddComponent<T>();
        return instance_;
    }
    static T* GetInstance() { return Instance(); }

    // Looks for the named object without creating anything, so asking does not bring the singleton
    // to life.
    static bool haveInstance() {
        engine::GameObject* holder = FindHolder();
        return holder && holder->Find(FullTypeName<T>()) != nullptr;
    }

    ~SingletonAuto() override {
        // Only the registered component clears the pointer; a second one of the type leaves it
        // alone.
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static engine::GameObject* FindHolder() {
        for (auto* root : engine::SceneManager::PersistentScene().GetRootGameObjects()) {
            // A holder already being destroyed is passed over, so Instance makes a new one.
            if (root->name() == kHolderName && !root->IsDestroying()) return root;
        }
        return nullptr;
    }

    static inline T* instance_ = nullptr;
};

}  // namespace FrameWork
