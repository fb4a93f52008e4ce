#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A named template: a function that fills a fresh root object with its components and
// children. Instantiate is how every copy of a template is made.
class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string name_;
    Build build_;
};

inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return prefab.Instantiate(parent);
}

// Templates by name, for content that names them (panel catalogues, effects).
class PrefabRegistry {
public:
    static void Register(Prefab prefab);
    static const Prefab* Find(std::string_view name);
    static void ResetStatics();
};

}  // namespace engine
