#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/framework/TypeName.h"

namespace FrameWork {

// A scene component placed by the scene's builder: the newest one is the instance until it is
// destroyed.
template <class T>
class SingletonScene : public engine::Component {
public:
    SingletonScene() { instance_ = this; }
    ~SingletonScene() override {
        if (instance_ == this) instance_ = nullptr;
    }

    bool dontDestroy() const { return dontDestroy_; }
    // Keeps the object (its root) across scene loads.
    void SetDontDestroy(bool keep) {
        dontDestroy_ = keep;
        if (keep) engine::DontDestroyOnLoad(&gameObject());
    }

    static T* Instance() {
        if (!instance_)
            engine::Log::Warning("[SingletonScene] no instance of " + FullTypeName<T>());
        return static_cast<T*>(instance_);
    }
    static bool haveInstance() { return instance_ != nullptr; }

    static T* Init(engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(FullTypeName<T>(), parent);
        return object->AddComponent<T>();
    }

private:
    bool dontDestroy_ = false;
    // The base type: the derived part is not built yet when the constructor registers it.
    static inline SingletonScene* instance_ = nullptr;
};

}  // namespace FrameWork
