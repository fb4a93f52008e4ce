#pragma once

#include "engine/core/Math.h"

namespace engine {

// Anything with a tint that tweens may change (Image, Text, ...). Implementers also derive from
// engine::Object (every Component does): DOColor and DOFade watch that object and leave the
// target alone once it is destroyed. A target that is not an Object is refused.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
