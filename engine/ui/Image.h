#pragma once

#include <string_view>

#include "engine/tween/FillTarget.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A sprite drawn over the rectangle: whole, nine-sliced or partly filled. Its fill amount is a
// tween target (Tweens::DOFillAmount).
class Image : public Graphic, public IFillTarget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { AssignDrawn(sprite_, sprite); }
    // By registry name; an unknown name logs a warning and clears the sprite.
    void SetSprite(std::string_view name);

    Type type() const { return type_; }
    void SetType(Type t) { AssignDrawn(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { AssignDrawn(fillMethod_, m); }
    float fillAmount() const override { return fillAmount_; }
    void SetFillAmount(float v) override { AssignDrawn(fillAmount_, Mathf::Clamp01(v)); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { AssignDrawn(fillClockwise_, v); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { AssignDrawn(preserveAspect_, v); }

    // Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();

    void Draw(DrawList& list, const DrawContext& context) const override;

private:
    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
