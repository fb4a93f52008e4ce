#pragma once

#include <memory>

namespace FrameWork {

// A plain object holder: created with its default constructor on first use.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) instance_ = std::make_unique<T>();
        return *instance_;
    }
    static T& GetInstance() { return Instance(); }
    // Forgets the instance; the next use creates a new one.
    static void DestroyInstance() { instance_.reset(); }

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace FrameWork
