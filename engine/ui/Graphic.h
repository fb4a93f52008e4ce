#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

class DrawList;
struct DrawContext;

// Everything the render system draws and the raycaster can hit: a coloured rectangle. Its
// colour is a tween target (Tweens::DOColor, DOFade).
class Graphic : public Component, public IColorTarget {
public:
    static constexpr Kind kKind = kGraphic;
    Graphic() : Component(kKind) {}

    Color color() const override { return color_; }
    void SetColor(Color c) override { AssignDrawn(color_, c); }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { AssignDrawn(color_, color_.WithAlpha(a)); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // True when the screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Appends this graphic's commands to the frame's list.
    virtual void Draw(DrawList& list, const DrawContext& context) const = 0;

protected:
    // A local rectangle (canvas units, origin at the pivot) as a screen rectangle rotated about
    // its centre; axisScale is screen pixels per local unit along x and y.
    struct ScreenQuad {
        Rect rect;
        float rotation = 0;
        Vector2 axisScale;
    };
    ScreenQuad ToScreen(const Rect& local) const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

// What the tree above a graphic adds to its drawing.
struct DrawContext {
    float alpha = 1;  // accumulated group alpha
};

}  // namespace engine
