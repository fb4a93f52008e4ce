#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of tweens and callbacks. Its children are played by position on that timeline,
// so each starts exactly where it was placed however the frames fall.
class SequenceTween final : public TweenCore {
public:
    bool IsSequence() const override { return true; }

    // Places a child (or a callback when child is null) at that time; the timeline grows.
    void Insert(double at, TweenCore* child, std::function<void()> callback = nullptr);
    void Append(TweenCore* child);
    void Join(TweenCore* child);
    void AppendInterval(double seconds) { duration += seconds; }
    double lastStart() const { return lastStart_; }
    std::vector<TweenCore*> Children() const;

protected:
    void Render(double position) override;
    void OnLoop() override;

private:
    struct Item {
        double at;
        TweenCore* child;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items_;  // ordered by start time
    double lastStart_ = 0;
};

}  // namespace engine::detail
