/*
 * Works through the layout arithmetic with numbers that can be checked by hand. The first test
 * covers how anchors, pivot and size delta give a rectangle inside its parent, the second how
 * scale and rotation add up along a chain of parents and can be undone again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"

using namespace engine;

TEST(RectTransform, AnchorsPivotAndSize) {
    TestHost host;
    auto* canvas = GameObject::Create("canvas");
    canvas->transform().SetSizeDelta({1080, 2160});
    auto* top = GameObject::Create("top", canvas);
    // Anchored to the top edge, stretched across, 200 high.
    top->transform().SetAnchors({0, 1}, {1, 1});
    top->transform().SetPivot({0.5f, 1});
    top->transform().SetSizeDelta({0, 200});
    // The width is the anchored span of 1080 plus a size delta of 0. The height has no span, so
    // the delta of 200 is all of it. Local positions count from the canvas centre, which puts the
    // top edge at 2160 / 2 = 1080.
    EXPECT_EQ(top->transform().size(), (Vector2{1080, 200}));
    EXPECT_EQ(top->transform().localPosition(), (Vector3{0, 1080, 0}));

    auto* inset = GameObject::Create("inset", canvas);
    inset->transform().SetStretch(10, 20, 30, 40);
    // The arguments are the left, bottom, right and top insets: 1080 - 10 - 30 = 1040 and 2160 -
    // 20 - 40 = 2100. Corner 0 is the lower left at -540 + 10 and -1080 + 20, corner 2 the upper
    // right at 540 - 30 and 1080 - 40.
    EXPECT_EQ(inset->transform().size(), (Vector2{1040, 2100}));
    auto corners = inset->transform().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -530, 1e-3);
    EXPECT_NEAR(corners[0].y, -1060, 1e-3);
    EXPECT_NEAR(corners[2].x, 510, 1e-3);
    EXPECT_NEAR(corners[2].y, 1040, 1e-3);

    // Setting the position keeps the anchors.
    auto* cell = GameObject::Create("cell", canvas);
    cell->transform().SetAnchors({0, 0}, {0, 0});
    cell->transform().SetLocalPosition({100, 50, 0});
    // The anchor sits in the canvas corner at (-540, -1080), so the offset from it is 100 + 540 =
    // 640 and 50 + 1080 = 1130.
    EXPECT_EQ(cell->transform().anchoredPosition(), (Vector2{640, 1130}));
}

TEST(RectTransform, WorldTransformComposesScaleAndRotation) {
    TestHost host;
    auto* root = GameObject::Create("root");
    root->transform().SetLocalScale({0.005f, 0.005f, 1});
    auto* child = GameObject::Create("child", root);
    child->transform().SetAnchoredPosition({120, 0});
    child->transform().SetLocalRotation(90);
    auto* leaf = GameObject::Create("leaf", child);
    leaf->transform().SetAnchoredPosition({10, 0});
    Vector3 p = leaf->transform().position();
    // The child lies at 120 * 0.005 = 0.6. Its rotation by 90 degrees turns the leaf's offset of
    // 10 along x into 10 * 0.005 = 0.05 along y.
    EXPECT_NEAR(p.x, 0.6f, 1e-5);
    EXPECT_NEAR(p.y, 0.05f, 1e-5);
    Vector3 back = child->transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    leaf->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(leaf->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(leaf->transform().lossyScale().x, 0.005f, 1e-7);
}
