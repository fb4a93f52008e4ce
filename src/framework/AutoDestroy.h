#pragma once

#include "engine/core/Component.h"

namespace FrameWork {

// Destroys its own object delayTime seconds after it starts.
class AutoDestroy : public engine::Component {
public:
    float delayTime = 0;

protected:
    void Start() override;
};

}  // namespace FrameWork
