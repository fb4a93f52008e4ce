#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Assert.h"

namespace engine {

// Base of scene objects and components: an identity and a token that weak references watch.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint64_t GetInstanceID() const { return id_; }
    std::weak_ptr<const void> AliveToken() const { return alive_; }

private:
    std::shared_ptr<const char> alive_;
    uint64_t id_;
};

// A pointer that turns null once its object is deleted.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}  // NOLINT
    WeakRef(T* p)               // NOLINT: implicit by design
        : ptr_(p) {
        if (p) alive_ = p->AliveToken();
    }
    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    // Dereferencing is for references known to be alive; test with get() or bool first.
    T* operator->() const { return Alive(); }
    T& operator*() const { return *Alive(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

private:
    T* Alive() const {
        T* p = get();
        TILEVO_ASSERT(p != nullptr, "expired or empty WeakRef dereferenced");
        return p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace engine
