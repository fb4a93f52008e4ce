#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The shape of the scene tree as the frame sees it. A version moves on with every change that
// decides which components run (an object made, moved, reordered, switched on or off, a
// component added, enabled or removed, a scene swapped), so a list built from the tree can be
// kept until it moves. While a walk over the tree is running, tree edits that would reorder the
// lists it is walking are held back and applied, in order, when the outermost walk ends.
class SceneTree {
public:
    static uint64_t Version() { return version_; }
    static void Changed() { ++version_; }

    // Marks a walk over the tree for as long as it lives.
    class WalkScope {
    public:
        WalkScope() { ++walkDepth_; }
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };
    static bool Walking() { return walkDepth_ > 0; }
    // Runs the edit after the outermost walk; what (for the log line) names it.
    static void DeferEdit(const std::string& what, std::function<void()> edit);

    static void ResetStatics();

private:
    static inline uint64_t version_ = 0;
    static inline int walkDepth_ = 0;
};

}  // namespace engine
