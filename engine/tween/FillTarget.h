#pragma once

namespace engine {

// Anything with a fill amount in [0, 1] that tweens may change (a filled Image). Like
// IColorTarget, implementers also derive from engine::Object so tweens can see them go.
class IFillTarget {
public:
    virtual ~IFillTarget() = default;
    virtual float fillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine
