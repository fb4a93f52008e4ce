#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// The browser build is made without threads: work that would run beside the caller runs on it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// How std::async should run work that may go beside the caller.
inline constexpr std::launch kBesideCaller =
    kHasThreads ? std::launch::async : std::launch::deferred;

// Threads worth using for parallel work, the caller's own among them: 1 to `cap`.
inline size_t WorkerCount(size_t cap) {
    if constexpr (!kHasThreads) return 1;
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(cap, 1));
}

// Threads joined when this goes out of scope (the browser's C++ library has no std::jthread).
class JoinedThreads {
public:
    JoinedThreads() = default;
    JoinedThreads(const JoinedThreads&) = delete;
    JoinedThreads& operator=(const JoinedThreads&) = delete;
    ~JoinedThreads() {
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

    template <typename F>
    void Start(F&& work) {
        threads_.emplace_back(std::forward<F>(work));
    }

private:
    std::vector<std::thread> threads_;
};

}  // namespace engine
