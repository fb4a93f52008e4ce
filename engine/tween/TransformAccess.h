/*
 * Gives ValueTween a uniform Get and Set over transforms, colours and fills. Each struct is a bare
 * pointer without ownership or a null check, so whoever builds one must pass a live target and
 * have the tween watch it. Once the watched token expires, TweenCore ends the tween before
 * rendering, so Set is not called on a deleted target.
 */
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/FillTarget.h"

// The properties tweens reach, one accessor each, for ValueTween.
namespace engine::detail {

struct PositionAccess {
    RectTransform* t;
    Vector3 Get() const { return t->position(); }
    void Set(Vector3 v) const { t->SetPosition(v); }
};

struct LocalPositionAccess {
    RectTransform* t;
    Vector3 Get() const { return t->localPosition(); }
    void Set(Vector3 v) const { t->SetLocalPosition(v); }
};

struct AnchorPosAccess {
    RectTransform* t;
    Vector2 Get() const { return t->anchoredPosition(); }
    void Set(Vector2 v) const { t->SetAnchoredPosition(v); }
};

// Set reads y back at every call, so an x tween and a y tween can share a transform: at (3, 7),
// Set(5) writes (5, 7).
struct AnchorPosXAccess {
    RectTransform* t;
    float Get() const { return t->anchoredPosition().x; }
    void Set(float x) const { t->SetAnchoredPosition({x, t->anchoredPosition().y}); }
};

struct AnchorPosYAccess {
    RectTransform* t;
    float Get() const { return t->anchoredPosition().y; }
    void Set(float y) const { t->SetAnchoredPosition({t->anchoredPosition().x, y}); }
};

struct ScaleAccess {
    RectTransform* t;
    Vector3 Get() const { return t->localScale(); }
    void Set(Vector3 v) const { t->SetLocalScale(v); }
};

struct RotationAccess {
    RectTransform* t;
    float Get() const { return t->rotation(); }
    void Set(float v) const { t->SetRotation(v); }
};

struct LocalRotationAccess {
    RectTransform* t;
    float Get() const { return t->localRotation(); }
    void Set(float v) const { t->SetLocalRotation(v); }
};

struct SizeDeltaAccess {
    RectTransform* t;
    Vector2 Get() const { return t->sizeDelta(); }
    void Set(Vector2 v) const { t->SetSizeDelta(v); }
};

struct ColorAccess {
    IColorTarget* c;
    Color Get() const { return c->color(); }
    void Set(Color v) const { c->SetColor(v); }
};

// Rereads the colour at every Set and replaces alpha alone, so other channels changed during a
// fade keep their new values. A ColorAccess tween on the same target writes alpha too, and the
// later write wins.
struct AlphaAccess {
    IColorTarget* c;
    float Get() const { return c->color().a; }
    void Set(float a) const { c->SetColor(c->color().WithAlpha(a)); }
};

struct FillAccess {
    IFillTarget* f;
    float Get() const { return f->fillAmount(); }
    void Set(float v) const { f->SetFillAmount(v); }
};

}  // namespace engine::detail
