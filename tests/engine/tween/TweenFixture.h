#pragma once

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/FillTarget.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

// A tinted, fillable component, as Image will be.
struct Swatch : engine::Component, engine::IColorTarget, engine::IFillTarget {
    engine::Color tint = engine::Color::white();
    float fill = 1;
    engine::Color color() const override { return tint; }
    void SetColor(engine::Color c) override { tint = c; }
    float fillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
};

// A host at 60 frames per second and one object to move.
class TweenTest : public ::testing::Test {
protected:
    engine::TestHost host;
    engine::GameObject* box = engine::GameObject::Create("box");
    engine::RectTransform& t = box->transform();
};

}  // namespace tween_test
